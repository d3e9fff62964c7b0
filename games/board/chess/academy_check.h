#pragma once
// The academy's puzzle record, the raw candidate a generator or a hand-made template gives,
// and the check that turns a candidate into a puzzle: mirroring, noise pieces, the king rules
// and the search over every legal move that makes sure the expected answer is clearly best.
// No Qt; the check is cancellable and runs off the GUI thread.

#include "games/board/chess/academy_levels.h"
#include "games/board/chess/chess_engine.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvy::chess::academy {

/// How the screen decides that a puzzle is solved.
enum class Acceptance { SquareQuiz, ReachQuiz, Stars, CaptureAll, AnyLegal, Best, SingleSquare, MateLine };

/// "square-quiz", "reach-quiz", "stars", "capture-all", "any-legal", "best", "single-square", "mate-line".
std::string_view acceptanceId(Acceptance a);

/// A tempting move and why it is wrong. The move need not be legal: a selected piece shows its
/// illegal distractor targets too, and tapping one explains the rule.
struct Distractor {
    Square from = NoSquare;
    Square to = NoSquare;
    std::string reason;
};

/// A from–to pair as templates name moves.
struct SquarePair {
    Square from = NoSquare;
    Square to = NoSquare;
    friend bool operator==(const SquarePair&, const SquarePair&) = default;
};

/// A puzzle as the screen plays it. The position has white to move.
struct Puzzle {
    Theme theme = Theme::Movement;
    Acceptance kind = Acceptance::Stars;
    std::string title;
    std::string goal;
    std::string intro;
    Position position;
    std::vector<Square> stars;
    std::vector<Move> solutions;
    std::optional<Move> trap;
    std::vector<Distractor> distractors;
    std::vector<Square> targets;
    std::optional<Square> quizAnswer;  // square-quiz only
    std::string question;              // square-quiz only
    std::string success;
    std::string missHint;
    bool mirrored = false;
    int noise = 0;          // extra pieces the check added
    bool fallback = false;  // a movement or "Queen tour" puzzle given after every attempt failed
    std::string source;     // "generator", "template N", "fallback" (for logs and tools)
};

/// A position to be checked: from a hand-made template or a random tactical generator.
struct Candidate {
    Theme theme = Theme::Fork;
    Position position;  // white to move, no castling rights
    std::vector<SquarePair> intended;
    std::optional<SquarePair> trap;
    std::vector<Distractor> distractors;
    std::string source;
};

struct CheckOptions {
    /// Mirror left to right; nothing: a coin flip.
    std::optional<bool> mirror;
    int noiseMin = 0;
    int noiseMax = 0;
};

/// The verdict on a candidate: the puzzle when accepted, else why it was rejected.
struct CheckResult {
    std::optional<Puzzle> puzzle;
    std::string reason;
    explicit operator bool() const { return puzzle.has_value(); }
};

/// Search depth used to score the moves of a theme: 3 for pin, skewer, discovered and
/// deflection, 2 otherwise.
int checkDepth(Theme theme);
/// How close to the best score a non-solution may come: 70 for defend, none (0) for
/// bad-capture, 90 otherwise.
int uniquenessMargin(Theme theme);

/// Runs the check. Texts (distractor reasons) are mirrored with the position. A cancelled
/// check is rejected with the reason "cancelled".
CheckResult checkCandidate(const Candidate& candidate, const CheckOptions& options, const Random& random,
                           const CancelFlag* cancel = nullptr);

/// The square seen in a left–right mirror (file a ↔ h).
constexpr Square mirrorSquare(Square s) { return s == NoSquare ? s : makeSquare(rowOf(s), 7 - colOf(s)); }
/// The position mirrored left to right (castling rights are dropped).
Position mirrorPosition(const Position& pos);
/// A text with every square name ("e4") and file name ("d-file") mirrored.
std::string mirrorText(std::string_view text);

/// The move a tap from–to names (a queen for a promotion); nothing when it is not legal.
std::optional<Move> legalPair(const Position& pos, Square from, Square to);
/// True when the move gives check or mate.
bool givesCheck(const Position& pos, Move m);
/// True when the move mates.
bool givesMate(const Position& pos, Move m);

/// Capitalised piece name ("Knight").
std::string capitalName(PieceType t);
/// Whole points of a piece ("3" for a knight, "9" for a queen), as the coach counts trades.
std::string wholePoints(PieceType t);

}  // namespace quorvy::chess::academy
