#pragma once
// The computer opponent: a material-and-centre evaluation, a plain minimax search with
// alpha-beta and captures first, and the three levels that choose black's move.
// Everything is a pure function; the screen runs chooseMove() on a worker thread and may
// cancel it through the flag.

#include "games/board/chess/chess_random.h"
#include "games/board/chess/chess_rules.h"

#include <atomic>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvy::chess {

/// Computer strength: how many half-moves it looks ahead.
enum class Level { Easy, Medium, Hard };

/// "easy", "medium" or "hard".
std::string_view levelId(Level level);
/// The level with this id; nothing for anything else.
std::optional<Level> parseLevel(std::string_view id);
/// Search depth of a level: 1, 2 or 3.
int levelDepth(Level level);

/// Set to true from another thread to stop a search; the search then returns at once.
using CancelFlag = std::atomic<bool>;

/// Piece values in centipawns: pawn 100, knight 320, bishop 330, rook 500, queen 900, king 0.
int pieceValue(PieceType t);
/// Value used when comparing attackers: the king counts 20 000.
int attackerValue(PieceType t);

inline constexpr int MateScore = 100'000;
/// Scores at or beyond this (either sign) mean a forced mate was found.
inline constexpr int MateThreshold = 90'000;
inline constexpr int ScoreInfinity = 1'000'000'000;

/// Material plus centre bonus, from `color`'s side, in centipawns.
int evaluate(const Position& pos, Color color);

/// Minimax with alpha-beta from `color`'s side; mates score ±(100 000 + depth left).
int search(const Position& pos, int depth, int alpha, int beta, Color color, const CancelFlag* cancel = nullptr);

/// Score of a move: the search of the position after it, one ply shallower, full window,
/// from the mover's side.
int scoreMove(const Position& pos, Move move, int depth, const CancelFlag* cancel = nullptr);

/// A legal move with its score.
struct ScoredMove {
    Move move;
    int score = 0;
};

/// Every legal move (published order) scored at the given depth.
std::vector<ScoredMove> scoreMoves(const Position& pos, int depth, const CancelFlag* cancel = nullptr);

/// The move the computer plays at a level, or nothing when there is no legal move or the
/// search was cancelled. Easy adds noise in [0, 120) to each score; ties are broken at random.
std::optional<Move> chooseMove(const Position& pos, Level level, const Random& random,
                               const CancelFlag* cancel = nullptr);

/// How long the computer waits before it moves: 450 to 950 ms.
int thinkingDelayMs(const Random& random);

}  // namespace quorvy::chess
