/*
 * Plays one round of a puzzle as free functions over a PlayState that the caller owns. The round
 * starts in startPlay or restorePlay; enterDigit and useHint then either refuse with a default
 * Outcome or write one cell and end in settle, which refreshes the conflicts and tests for the
 * win. The clock stays outside PlayState, so finishScore takes the elapsed seconds from its
 * caller.
 */
#include "games/puzzles/sudoku/sudoku_play.h"

#include <algorithm>
#include <cmath>

namespace quorvy::sudoku {

namespace {

bool validCell(const PlayState& state, int cell) {
    return cell >= 0 && cell < static_cast<int>(state.grid.size());
}

Outcome settle(PlayState& state, Effect effect) {
    state.conflicts = conflictingCells(state.grid, state.puzzle.size);
    // Comparing whole grids needs no separate test for empty cells: a 0 differs from the
    // solution's digit.
    return {effect, state.grid == state.puzzle.solution};
}

}  // namespace

PlayState startPlay(const Puzzle& puzzle) {
    PlayState state;
    state.puzzle = puzzle;
    state.grid = puzzle.board;
    state.conflicts = conflictingCells(state.grid, puzzle.size);
    return state;
}

Outcome enterDigit(PlayState& state, int cell, int digit) {
    // The cell check has to come first, as fixed[cell] is read right after it. The digit range
    // keeps the grid well formed; conflictingCells throws otherwise.
    if (!validCell(state, cell) || state.puzzle.fixed[cell] || digit < 0 || digit > state.puzzle.size) return {};
    state.grid[cell] = digit;
    Effect effect = Effect::Erased;
    if (digit != 0) {
        // Mistakes are judged against the solution, not against what clashes on the grid.
        effect = digit == state.puzzle.solution[cell] ? Effect::Correct : Effect::Wrong;
        if (effect == Effect::Wrong) ++state.mistakes;
    }
    return settle(state, effect);
}

bool canHint(const PlayState& state, int cell) {
    return validCell(state, cell) && !state.puzzle.fixed[cell] && state.grid[cell] != state.puzzle.solution[cell] &&
           state.hintsUsed < MaxHints;
}

Outcome useHint(PlayState& state, int cell) {
    if (!canHint(state, cell)) return {};
    state.grid[cell] = state.puzzle.solution[cell];
    ++state.hintsUsed;
    return settle(state, Effect::Hinted);
}

int finishScore(int size, Difficulty difficulty, int elapsedSeconds, int hintsUsed, int mistakes) {
    const double sizeFactor = size == 9 ? 4 : size == 6 ? 2 : 1;
    const double difficultyFactor = difficulty == Difficulty::Hard ? 2 : difficulty == Difficulty::Medium ? 1.5 : 1;
    const double base = 1200 * sizeFactor * difficultyFactor;
    // A 6 × 6 medium solve has base 1200 × 2 × 1.5 = 3600; at 3000 seconds the time penalty alone
    // is 4500, so the result is lifted to 100.
    const double penalty = 1.5 * elapsedSeconds + 150.0 * hintsUsed + 60.0 * mistakes;
    // Half-up rounding, so .5 scores round towards the higher figure.
    return std::max(100, static_cast<int>(std::floor(base - penalty + 0.5)));
}

int starRating(int hintsUsed, int mistakes) {
    if (hintsUsed == 0 && mistakes <= 1) return 3;
    if (hintsUsed <= 1 && mistakes <= 4) return 2;
    return 1;
}

std::optional<PlayState> restorePlay(const SavedPlay& saved) {
    const int n = saved.size;
    if (!isSupportedSize(n)) return std::nullopt;
    const auto cells = static_cast<std::size_t>(n * n);
    if (saved.board.size() != cells || saved.fixed.size() != cells || saved.solution.size() != cells) return std::nullopt;
    // Order matters: isSolvedGrid throws on a malformed grid, so both grids are checked for form
    // before it runs.
    if (!isWellFormed(saved.board, n) || !isWellFormed(saved.solution, n) || !isSolvedGrid(saved.solution, n))
        return std::nullopt;
    if (saved.hintsUsed < 0 || saved.hintsUsed > MaxHints || saved.mistakes < 0 || saved.elapsedSeconds < 0)
        return std::nullopt;
    Puzzle puzzle;
    puzzle.size = n;
    puzzle.solution = saved.solution;
    puzzle.fixed = saved.fixed;
    // The saved board mixes givens with the player's entries, so the starting board is rebuilt
    // from the givens alone.
    puzzle.board.assign(cells, 0);
    for (std::size_t i = 0; i < cells; ++i) {
        if (!saved.fixed[i]) continue;
        // A given that is missing or differs from the solution means the record was tampered with.
        if (saved.board[i] != saved.solution[i]) return std::nullopt;
        puzzle.board[i] = saved.solution[i];
    }
    if (saved.board == saved.solution) return std::nullopt;  // a finished puzzle is never kept
    PlayState state = startPlay(puzzle);
    // startPlay filled the grid with the givens only, so the player's entries and their conflicts
    // replace that.
    state.grid = saved.board;
    state.conflicts = conflictingCells(state.grid, n);
    state.hintsUsed = saved.hintsUsed;
    state.mistakes = saved.mistakes;
    return state;
}

}  // namespace quorvy::sudoku
