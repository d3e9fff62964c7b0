#pragma once
// Minesweeper without any UI: the three standard fields, mine placement that keeps the first
// dig safe, digging with flood fill, flags, chords, the end of a game, scores and stars.
// Every action takes a board and returns a new one, so saved games and tests see plain values.

#include "framework/random/random_source.h"

#include <optional>
#include <string_view>
#include <vector>

namespace quorvy::minesweeper {

using quorvy::Random;

/// One of the three fields a game can be played on.
struct Level {
    std::string_view id;           ///< also the key results are kept under
    std::string_view label;
    std::string_view description;
    int rows = 0;
    int cols = 0;
    int mines = 0;
    int parSeconds = 0;
};

/// Beginner, Intermediate and Expert, in menu order.
const std::vector<Level>& levels();

/// The level with that id ("easy", "medium", "expert"), or nothing.
const Level* findLevel(std::string_view id);

/// What the player knows of a cell.
enum class Status { Hidden, Flagged, Revealed, WrongFlag };

/// "hidden", "flagged", "revealed" or "wrongFlag".
std::string_view statusName(Status status);

/// The status with that name, or nothing.
std::optional<Status> parseStatus(std::string_view name);

/// One square of the field; `adjacent` counts mines among the 8 neighbours (0 on a mine).
struct Cell {
    bool mine = false;
    int adjacent = 0;
    Status status = Status::Hidden;

    bool operator==(const Cell&) const = default;
};

/// The field: cells in row-major order; no mines until the first dig.
struct Board {
    int rows = 0;
    int cols = 0;
    int mines = 0;
    bool minesPlaced = false;
    std::vector<Cell> cells;

    bool operator==(const Board&) const = default;
};

/// The board after an action, the mine that was uncovered (if any) and how many cells opened.
struct Step {
    Board board;
    std::optional<int> exploded;
    int revealed = 0;
};

/// An empty field of rows × cols with `mines` to place at the first dig. Throws
/// std::invalid_argument unless rows, cols ≥ 1 and 0 ≤ mines < rows × cols.
Board newBoard(int rows, int cols, int mines);

/// The up to 8 cells around `cell`, row by row from the top left.
std::vector<int> neighbours(const Board& board, int cell);

/// Places the mines for a first dig on `safeCell`: that cell and its neighbours stay clear when
/// the other cells can hold all mines, otherwise only that cell. The remaining cells are shuffled
/// (Fisher–Yates) and the first `mines` of them get a mine; `adjacent` is then counted.
Board placeMines(const Board& board, int safeCell, const Random& random);

/// Digs a hidden cell (placing the mines first when there are none yet). A mine is revealed and
/// reported; otherwise a flood fill opens the cell and, through cells with no adjacent mine,
/// their hidden neighbours. Flags are never opened. Anything but a hidden cell: no change.
Step dig(const Board& board, int cell, const Random& random);

/// Chords a revealed number whose flagged neighbours equal its count: digs every still-hidden
/// neighbour in neighbour order; the first mine found is reported. Otherwise no change.
Step chord(const Board& board, int cell);

/// Flags a hidden cell or unflags a flagged one; other cells: no change.
Board toggleFlag(const Board& board, int cell);

/// Number of flagged cells.
int flagCount(const Board& board);

/// Cells without a mine: rows × cols − mines.
int safeCells(const Board& board);

/// Safe cells revealed so far.
int clearedCells(const Board& board);

/// True when every safe cell is revealed.
bool isCleared(const Board& board);

/// The board shown at the end: a win flags every hidden mine; a loss reveals every hidden mine
/// and marks each flag on a safe cell as a wrong flag.
Board finishBoard(const Board& board, bool won);

/// Points for a level: mines × 45 + rows × cols × 3.
int baseScore(const Level& level);

/// A win scores max(100, round(base − 2 × elapsed seconds)).
int winScore(const Level& level, int elapsedSeconds);

/// A loss scores max(0, round(base × 0.3 × cleared / safe cells)).
int lossScore(const Level& level, int cleared);

/// Stars for a win: 3 within par, 2 within 1.7 × par, else 1.
int starRating(const Level& level, int elapsedSeconds);

/// True when a board could have come from play on `level` and is still going: the level's shape
/// and mine count, consistent mine counts around every cell, no mine or wrong flag showing,
/// nothing revealed before the mines were placed, and not every safe cell open yet.
bool isPlayableBoard(const Board& board, const Level& level);

}  // namespace quorvy::minesweeper
