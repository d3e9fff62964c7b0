#pragma once
// The 15 Puzzle without any UI: board sizes with their shuffle length and par, sliding a
// tile into the gap, the random-walk scramble, the solvability test and the score.

#include "framework/random/random_source.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvy::fifteen {

/// One board size of the menu: key (also the variant), label, description, side,
/// number of scramble steps and par.
struct SizeOption {
    std::string_view id;
    std::string_view label;
    std::string_view description;
    int size = 0;
    int shuffleSteps = 0;
    int par = 0;
};

/// The three sizes in menu order; the first is the default.
const std::array<SizeOption, 3>& sizeOptions();

/// The size with key `id` ("3x3", "4x4", "5x5"), or nullptr.
const SizeOption* findSize(std::string_view id);

/// A direction on the board, as the arrow keys name it.
enum class Direction { Up, Down, Left, Right };

/// size² cells in row-major order; 0 is the gap.
struct Board {
    int size = 0;
    std::vector<int> cells;

    /// Number of cells, size².
    int cellCount() const { return size * size; }
    /// Where the gap is (-1 on a malformed board).
    int gap() const;
    /// Tiles 1 … size² − 1 in order with the gap last.
    bool isSolved() const;
    /// True when `cell` holds the tile that belongs there (the gap never counts).
    bool atHome(int cell) const;
};

/// The solved board of the given side.
Board solvedBoard(int size);

/// True when `cell` holds a tile orthogonally next to the gap.
bool canSlide(const Board& board, int cell);

/// Slides the tile at `cell` into the gap; false (and nothing changes) when it is not next to it.
bool slide(Board& board, int cell);

/// The cell whose tile would move in `direction` into the gap (the tile below the gap for
/// Up, and so on), or nothing at the edge.
std::optional<int> tileMovingToward(const Board& board, Direction direction);

/// True when the board can be brought back to order by sliding: the inversion count's
/// parity, with the gap's row for even sides, matches the solved board's.
bool isSolvable(const Board& board);

/// From the solved board the gap takes `steps` random steps, each to a uniformly chosen
/// orthogonal neighbour other than the cell it just left; repeated while the result is solved.
Board scramble(int size, int steps, const Random& random);

/// The score of a solved board: max(100, round(60 × size² × par / max(moves, par) − seconds)).
int score(int size, int par, int moves, int elapsedSeconds);

/// 3 stars within par, 2 within 1.6 × par, else 1.
int stars(int par, int moves);

}  // namespace quorvy::fifteen
