#pragma once
// Coach Olly's judgement: grading a move, explaining it, describing moves, threatened
// pieces, check advice and hints. Pure functions producing the coach's own sentences;
// chess_coach_feed.h turns them into messages.

#include "games/board/chess/chess_engine.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::chess {

/// How good a user's move was.
enum class Quality { Brilliant, Best, Good, Okay, Mistake, Blunder };

/// "brilliant", "best", "good", "okay", "mistake" or "blunder".
std::string_view qualityId(Quality q);

/// Quality of a move from whether it mates, its score and how far it falls short of the best:
/// mate → brilliant; score ≤ −90 000 → blunder; then by the shortfall 25 / 80 / 180 / 420.
Quality gradeQuality(bool givesMate, int score, int delta);

/// Points text of a value in centipawns, at most one decimal, singular only for exactly one:
/// 100 → "1 point", 320 → "3.2 points", 10 → "0.1 points".
std::string formatPoints(int centipawns);

/// Short text of a move: "knight to f3", "pawn takes the bishop on d5", "castling kingside",
/// "pawn to e8 and promotes to a queen", or "e2 to e4" when `from` is empty.
std::string describeMove(const Position& pos, Move move);

/// Result of grading a user's move.
struct MoveGrade {
    Quality quality = Quality::Best;
    int score = 0;      // the played move at depth 2
    int bestScore = 0;  // the best move at depth 2
    int delta = 0;      // bestScore - score
    Move bestMove{};    // the first move reaching bestScore
    std::string explanation;
};

/// Grades a legal move of the side to move (every legal move scored at depth 2); nothing for a
/// move that is not legal or when cancelled.
std::optional<MoveGrade> gradeMove(const Position& pos, Move move, const CancelFlag* cancel = nullptr);

/// The explanation sentences for a graded move.
std::string explainMove(const Position& pos, Move move, Quality quality, int bestScore, Move bestMove);

/// A piece of one colour that is in danger, and the attacker the coach names (the cheapest).
struct Threat {
    Square square = NoSquare;
    PieceType piece = PieceType::None;
    Square attacker = NoSquare;
    PieceType attackerPiece = PieceType::None;
};

/// Pieces of `color` (the king aside) attacked by the other colour that are undefended or
/// whose cheapest attacker is worth less; most valuable first.
std::vector<Threat> threatenedPieces(const Position& pos, Color color);

/// What the side to move can do about a check: its attackers and the three escapes.
/// Empty when the side to move is not in check.
std::string checkAdvice(const Position& pos);

/// A hinted move and why.
struct Hint {
    Move move{};
    std::string reason;  // "it is checkmate!", "it wins the rook on a8.", ...
};

/// One of the best moves at depth 2, picked at random, with its reason; nothing without moves.
std::optional<Hint> findHint(const Position& pos, const Random& random, const CancelFlag* cancel = nullptr);

}  // namespace quorvy::chess
