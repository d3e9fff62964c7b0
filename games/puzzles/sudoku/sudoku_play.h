#pragma once
// A Sudoku being played: entering and erasing digits, hints, mistakes and conflicts, the
// finishing score and stars, and the check that a saved game still fits together. No UI here.

#include "games/puzzles/sudoku/sudoku_rules.h"

#include <optional>
#include <vector>

namespace quorvy::sudoku {

/// Hints a player may use in one puzzle.
inline constexpr int MaxHints = 3;

/// The puzzle, the grid as the player has filled it so far, and the counters of the round.
struct PlayState {
    Puzzle puzzle;
    Grid grid;
    std::vector<int> conflicts;  ///< cells whose digit clashes with another, ascending
    int hintsUsed = 0;
    int mistakes = 0;
};

/// What an entry or a hint did to the grid.
enum class Effect {
    Ignored,  ///< refused: fixed cell, cell out of range, digit out of range, hint not allowed
    Correct,  ///< the solution's digit was entered
    Wrong,    ///< a digit other than the solution's was entered (counted as a mistake)
    Erased,   ///< the cell was emptied
    Hinted,   ///< a hint filled the cell with its solution digit
};

/// The effect of one action and whether the grid now equals the solution.
struct Outcome {
    Effect effect = Effect::Ignored;
    bool solved = false;
};

/// The state at the start of a puzzle: the starting grid, no conflicts, no hints, no mistakes.
PlayState startPlay(const Puzzle& puzzle);

/// Puts `digit` (1..N, or 0 to erase) into a non-fixed cell. A non-zero digit that differs from
/// the solution counts a mistake, also when the same wrong digit is entered again; erasing never
/// takes a mistake back. Conflicts are recomputed after every accepted entry.
Outcome enterDigit(PlayState& state, int cell, int digit);

/// True when a hint may be used on `cell`: a non-fixed cell not already holding its solution
/// digit, with fewer than MaxHints hints used.
bool canHint(const PlayState& state, int cell);

/// Fills `cell` with its solution digit when canHint(); otherwise nothing changes.
Outcome useHint(PlayState& state, int cell);

/// Score at the finish: max(100, round(1200 × size factor × difficulty factor −
/// (1.5 × elapsed + 150 × hints + 60 × mistakes))), size factor 1 / 2 / 4 for 4 / 6 / 9,
/// difficulty factor 1 / 1.5 / 2.
int finishScore(int size, Difficulty difficulty, int elapsedSeconds, int hintsUsed, int mistakes);

/// Stars: 3 with no hint and at most 1 mistake, else 2 with at most 1 hint and at most
/// 4 mistakes, else 1.
int starRating(int hintsUsed, int mistakes);

/// A saved game as numbers, before it is trusted.
struct SavedPlay {
    int size = 0;
    Grid board;               ///< the grid as the player left it
    std::vector<bool> fixed;  ///< the given cells
    Grid solution;
    int hintsUsed = 0;
    int mistakes = 0;
    int elapsedSeconds = 0;
};

/// The play state of a saved game, or nothing when it does not fit together: unsupported size,
/// lists of the wrong length, digits out of range, a solution that is not a solved grid, a given
/// cell that is empty or differs from the solution, counters out of range, or a grid that is
/// already solved.
std::optional<PlayState> restorePlay(const SavedPlay& saved);

}  // namespace quorvy::sudoku
