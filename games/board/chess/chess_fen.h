#pragma once
// FEN text for positions: the save format of unfinished games and the input of the perft tool.
// Parsing validates everything and never throws or crashes on garbage.

#include "games/board/chess/chess_position.h"

#include <optional>
#include <string>
#include <string_view>

namespace quorvy::chess {

/// How many kings a position must have per colour.
enum class KingRule {
    ExactlyOne,  // games: one king each
    AtMostOne,   // academy exercises: kings may be missing
};

/// Outcome of reading a FEN text: the position, or a reason why it was refused.
struct FenResult {
    std::optional<Position> position;
    std::string error;  // empty on success
    int halfmoveClock = 0;
    int fullmoveNumber = 1;

    explicit operator bool() const { return position.has_value(); }
};

/// Why a position could not arise in a game (kings, pawns on the end rows, too many pieces,
/// castling rights without king and rook at home, an impossible en-passant target, the side
/// not to move in check); nothing when it is sound.
std::optional<std::string> validatePosition(const Position& pos, KingRule kings = KingRule::ExactlyOne);

/// Reads a FEN text (four to six fields) and validates the position.
FenResult parseFen(std::string_view fen, KingRule kings = KingRule::ExactlyOne);

/// Writes a position as FEN, with the given move counters.
std::string toFen(const Position& pos, int halfmoveClock = 0, int fullmoveNumber = 1);

/// The FEN of the start position.
inline constexpr std::string_view StartFen = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";

}  // namespace quorvy::chess
