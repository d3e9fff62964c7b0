#pragma once
// Sudoku rules without any UI: grid shapes for 4 × 4, 6 × 6 and 9 × 9, the placement test,
// conflict detection, a solution counter and the puzzle generator. Everything here is
// reentrant (no shared state), so the screen can build a puzzle on a worker thread.

#include "games/puzzles/sudoku/sudoku_random.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::sudoku {

/// N² digits in row-major order (index = row · N + column); 0 is an empty cell.
using Grid = std::vector<int>;

/// The side of a grid and the rows × columns of each of its boxes.
struct Shape {
    int size = 0;
    int boxRows = 0;
    int boxCols = 0;

    /// Number of cells, N².
    int cellCount() const { return size * size; }
    /// Index of the box holding the cell at (row, col), counted row-major over the boxes.
    int boxOf(int row, int col) const { return (row / boxRows) * (size / boxCols) + col / boxCols; }
};

/// True for the supported sides: 4, 6 and 9.
bool isSupportedSize(int size);

/// The shape for a side: 2 × 2 boxes for 4, 2 rows × 3 columns for 6, 3 × 3 for 9.
/// Throws std::invalid_argument for any other side.
Shape shapeFor(int size);

/// How many clues the player removes: the three difficulty levels.
enum class Difficulty { Easy, Medium, Hard };

/// "easy", "medium" or "hard".
std::string_view difficultyName(Difficulty difficulty);

/// The level named "easy", "medium" or "hard"; nothing for any other text.
std::optional<Difficulty> parseDifficulty(std::string_view name);

/// The key results are kept under, "{N}x{N}-{difficulty}" (for instance "9x9-hard").
std::string variantKey(int size, Difficulty difficulty);

/// Number of cells the generator aims to empty: floor(N² × share), share 0.42 / 0.54 / 0.64.
int holeTarget(int size, Difficulty difficulty);

/// True when `grid` has N² cells each holding 0..N. Every function below that takes a grid
/// throws std::invalid_argument when this is false.
bool isWellFormed(const Grid& grid, int size);

/// The placement test: no other cell in the row, column or box of `cell` holds `digit`.
bool canPlace(const Grid& grid, int size, int cell, int digit);

/// Every filled cell whose digit clashes with another cell of its row, column or box,
/// in ascending order.
std::vector<int> conflictingCells(const Grid& grid, int size);

/// True when the grid is full and every row, column and box holds each digit exactly once.
bool isSolvedGrid(const Grid& grid, int size);

/// Number of solutions of `grid`, counted up to `limit` (the search stops there). A grid whose
/// clues already clash has none.
int countSolutions(const Grid& grid, int size, int limit);

/// One solution of `grid`, or nothing when it has none.
std::optional<Grid> solve(const Grid& grid, int size);

/// A generated puzzle: the starting grid, which cells are given, and the full solution.
struct Puzzle {
    int size = 0;
    Grid board;
    std::vector<bool> fixed;
    Grid solution;
};

/// A complete random grid: backtracking over the cells in row-major order, trying the digits of
/// each cell in a fresh random order.
Grid fillRandomGrid(int size, const Random& random);

/// One draw with exactly one solution: a random full grid, then the cells in random order are
/// emptied one by one while the solution stays unique, until holeTarget() cells are empty or
/// every cell has been tried (so a puzzle may keep more clues than the target).
Puzzle generateCandidate(int size, Difficulty difficulty, const Random& random);

/// Candidates drawn at most per puzzle before settling for the closest one: a draw costs about
/// 0.01 / 0.04 / 0.3 ms at 4 / 6 / 9, and a 6 × 6 "hard" is rare (about one draw in 3,000),
/// while a six-clue 4 × 4 never needed more than singles in our runs.
int maxRatedDraws(int size);

/// A puzzle for the level: candidates are drawn until the human-style rater (sudoku_rating.h)
/// puts one inside the level's band. Where a grid size cannot reach a band (a 4 × 4 with six
/// clues rarely needs more than singles) the candidate closest to it after maxRatedDraws() is
/// kept, never one that needs guessing while another was drawn.
Puzzle generatePuzzle(int size, Difficulty difficulty, const Random& random);

}  // namespace quorvy::sudoku
