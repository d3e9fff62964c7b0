#pragma once
// Word Ladder: the levels, the puzzle generator (a start and a goal whose shortest ladder is
// the par), the climb's rungs and the score. No Qt here.

#include "framework/random/random_source.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::ladder {

struct Level {
    const char* id;
    const char* label;
    const char* description;
    int length;
    int par;
};

/// easy, medium, hard.
const std::vector<Level>& levels();
/// The level with this id; anything unknown is easy.
const Level& findLevel(std::string_view id);

struct Puzzle {
    std::string start;
    std::string target;
    int par = 0;
};

/// A puzzle for the level: up to 60 draws of a start with a word exactly par steps away;
/// else the farthest word (at least 2 steps) from one more start, drawing again while that
/// start reaches nothing so far. Always returns a puzzle.
Puzzle generate(const Level& level, const Random& random);

enum class Rung { Ignored, Rejected, Step, Goal };

/// One climb from the start towards the goal.
class Climb {
public:
    Climb() = default;
    explicit Climb(Puzzle puzzle) : puzzle_(std::move(puzzle)), path_{puzzle_.start} {}

    const Puzzle& puzzle() const { return puzzle_; }
    const std::vector<std::string>& path() const { return path_; }
    const std::string& current() const { return path_.back(); }
    int steps() const { return static_cast<int>(path_.size()) - 1; }
    int selected() const { return selected_; }
    bool finished() const { return finished_; }
    bool gaveUp() const { return gaveUp_; }

    /// Selects a letter position (again: clears it); false once finished or out of range.
    bool select(int position);
    /// A letter for the selected position: rejected when it leaves the word as it is, changes
    /// other than one letter or is not a word (the selection stays); else a rung, or the goal.
    Rung type(char letter);
    /// Takes back the last rung (never the start); false when there is none.
    bool undo();
    /// Ends the climb as given up.
    void giveUp();

private:
    Puzzle puzzle_;
    std::vector<std::string> path_;
    int selected_ = -1;
    bool finished_ = false;
    bool gaveUp_ = false;
};

/// A candidate rung from `current`: one position changed and a dictionary word.
bool validRung(std::string_view current, std::string_view candidate);

/// max(10, 100 − 8 × (steps − par) − floor(seconds / 10)); 0 when given up.
int score(int steps, int par, int seconds, bool gaveUp);
/// Stars: steps − par ≤ 0 → 3, ≤ 2 → 2, else 1; 0 when given up.
int stars(int steps, int par, bool gaveUp);
/// The two-player winner: the higher score when it is above 0; none on equal scores.
std::optional<int> winner(int first, int second);
/// The solo panel's title.
const char* endTitle(int steps, int par, bool gaveUp);

}  // namespace quorvy::ladder
