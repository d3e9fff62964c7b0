#pragma once
// Playing one academy puzzle: taps and moves are judged by the puzzle's acceptance kind and
// answered with the coach's message, a sound and what the screen does next (solve, reset the
// move, let black answer). Also the hints and the level progress rules. No Qt; the screen's
// controller owns the timers.

#include "games/board/chess/academy_check.h"
#include "games/board/chess/chess_coach_feed.h"

#include <optional>
#include <string>
#include <vector>

namespace quorvy::chess::academy {

/// What the screen does after a tap.
enum class Next {
    Nothing,      // keep waiting for input
    Solved,       // the puzzle is solved; `success` holds the text for the solving message
    Reset,        // show the move, block input, then put the position back
    BlackReplies  // mate line: block input, then let black answer
};

struct TapResult {
    std::optional<CoachMessage> message;
    std::string sound;  // "", "tick", "match", "slide", ...
    Next next = Next::Nothing;
    std::string success;  // the solved text (Next::Solved)
};

/// A hint: the message and the squares to mark (none, one square, or a move's two squares).
struct PuzzleHint {
    CoachMessage message;
    std::vector<Square> marks;
};

/// One puzzle being played. White is always to move.
class PuzzlePlay {
public:
    explicit PuzzlePlay(Puzzle puzzle);

    const Puzzle& puzzle() const { return puzzle_; }
    const Position& position() const { return position_; }
    Square selected() const { return selected_; }
    /// Stars still to collect.
    const std::vector<Square>& stars() const { return stars_; }
    /// Squares picked in the reach quiz.
    const std::vector<Square>& picks() const { return picks_; }
    /// Legal targets of the selected piece.
    std::vector<Square> targets() const;
    /// Targets of the selected piece named by distractors that are not legal (the "tempting" marks).
    std::vector<Square> temptingSquares() const;
    /// The goal squares drawn on the board (not in the two quizzes).
    std::vector<Square> goalSquares() const;
    /// The last move played (shown while a reset is pending).
    std::optional<Move> lastMove() const { return lastMove_; }
    /// True once the first move of a mate line is in and black has answered.
    bool afterDefence() const { return stage_ == 2; }

    /// A tap on a square: selection and moves as on the chess board, or a quiz answer.
    TapResult tap(Square square);
    /// Puts back the position before the move that is being reset.
    void undoLastMove();
    /// Mate line: black's answer (the medium choice); the message names the move.
    TapResult blackDefends(const Random& random, const CancelFlag* cancel = nullptr);
    /// The hint for the current state.
    PuzzleHint hint(const Random& random, const CancelFlag* cancel = nullptr) const;

private:
    TapResult playMove(Move move);
    TapResult judgeBest(const Position& before, Move move);
    void apply(Move move);

    Puzzle puzzle_;
    Position position_;
    std::optional<Position> beforeLast_;
    std::optional<Move> lastMove_;
    Square selected_ = NoSquare;
    std::vector<Square> stars_;
    std::vector<Square> picks_;
    int stage_ = 0;  // mate line: 0 first move, 1 black to answer, 2 the mating move
};

/// Level choice of a track: the level unlocked by a progress (levels cleared so far).
int unlockedLevel(int progress);
/// The highest level the user may pick: every level with free browse, else the unlocked one.
int highestSelectable(const TrackInfo& track, int progress);
/// Progress after clearing `level`: the level, but with free browse at most progress + 1.
int progressAfterClear(const TrackInfo& track, int level, int progress);
/// The menu's marker of a level: "🔒" when locked, "✓" below the unlocked level, else its number.
std::string levelMarker(const TrackInfo& track, int level, int progress);

}  // namespace quorvy::chess::academy
