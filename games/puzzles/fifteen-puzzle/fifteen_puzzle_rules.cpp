/*
 * Works on a board stored as a row-major list in which 0 is the gap, and finds that gap afresh for
 * each query instead of storing its position. Row and column arithmetic on the gap drives sliding,
 * arrow lookup and the parity test. The scramble walks the gap away from the solved board, so
 * whatever it returns can be slid back into order. Apart from the constant size table nothing is
 * kept between calls.
 */
#include "games/puzzles/fifteen-puzzle/fifteen_puzzle_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace quorvy::fifteen {

const std::array<SizeOption, 3>& sizeOptions() {
    static const std::array<SizeOption, 3> options{{
        {"3x3", "3 × 3", "8 tiles · quick", 3, 60, 40},
        {"4x4", "4 × 4", "15 tiles · classic", 4, 140, 120},
        {"5x5", "5 × 5", "24 tiles · marathon", 5, 260, 260},
    }};
    return options;
}

const SizeOption* findSize(std::string_view id) {
    for (const SizeOption& option : sizeOptions())
        if (option.id == id) return &option;
    return nullptr;
}

int Board::gap() const {
    const auto it = std::find(cells.begin(), cells.end(), 0);
    return it == cells.end() ? -1 : static_cast<int>(it - cells.begin());
}

bool Board::isSolved() const {
    // This check also guarantees a last cell for back() below.
    if (size <= 0 || static_cast<int>(cells.size()) != cellCount()) return false;
    for (int i = 0; i + 1 < cellCount(); ++i)
        if (cells[static_cast<std::size_t>(i)] != i + 1) return false;
    return cells.back() == 0;
}

bool Board::atHome(int cell) const {
    if (cell < 0 || cell >= static_cast<int>(cells.size())) return false;
    // The gap holds 0 while cell + 1 is at least 1, so the gap can't match.
    return cells[static_cast<std::size_t>(cell)] == cell + 1;
}

Board solvedBoard(int size) {
    Board board{std::max(0, size), {}};
    for (int i = 1; i < board.cellCount(); ++i) board.cells.push_back(i);
    if (board.cellCount() > 0) board.cells.push_back(0);
    return board;
}

bool canSlide(const Board& board, int cell) {
    const int gap = board.gap();
    // With a side of 0 the range test turns away every cell, so the divisions below never divide
    // by zero.
    if (gap < 0 || cell < 0 || cell >= board.cellCount() || cell == gap) return false;
    // Rows and columns are compared separately so that edges don't wrap: on side 3, cells 2 and 3
    // differ by one row and two columns, giving 3 instead of 1.
    const int dr = std::abs(cell / board.size - gap / board.size);
    const int dc = std::abs(cell % board.size - gap % board.size);
    return dr + dc == 1;
}

bool slide(Board& board, int cell) {
    if (!canSlide(board, cell)) return false;
    std::swap(board.cells[static_cast<std::size_t>(cell)], board.cells[static_cast<std::size_t>(board.gap())]);
    return true;
}

std::optional<int> tileMovingToward(const Board& board, Direction direction) {
    const int gap = board.gap();
    if (gap < 0) return std::nullopt;
    int row = gap / board.size, col = gap % board.size;
    // The tile that moves up sits below the gap, and so on.
    switch (direction) {
        case Direction::Up: ++row; break;
        case Direction::Down: --row; break;
        case Direction::Left: ++col; break;
        case Direction::Right: --col; break;
    }
    if (row < 0 || col < 0 || row >= board.size || col >= board.size) return std::nullopt;
    return row * board.size + col;
}

bool isSolvable(const Board& board) {
    const int gap = board.gap();
    if (board.size <= 0 || static_cast<int>(board.cells.size()) != board.cellCount() || gap < 0) return false;
    std::vector<int> tiles;
    for (int v : board.cells)
        if (v != 0) tiles.push_back(v);
    long inversions = 0;
    for (std::size_t i = 0; i < tiles.size(); ++i)
        for (std::size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[i] > tiles[j]) ++inversions;
    // A horizontal slide keeps the tile order; a vertical one jumps a tile over size − 1
    // others, which on even sides flips the parity along with the gap's row.
    if (board.size % 2 == 1) return inversions % 2 == 0;
    const int gapRow = gap / board.size;
    // The solved board has no inversions and its gap in row size − 1, which gives the target
    // parity. On 4 × 4, sliding tile 12 down puts it behind 13, 14 and 15: 3 inversions plus gap
    // row 2 is 5, odd like 3.
    return (inversions + gapRow) % 2 == (board.size - 1) % 2;
}

Board scramble(int size, int steps, const Random& random) {
    Board board = solvedBoard(size);
    // A side below 2 gives the gap no neighbour to step to.
    if (board.cellCount() < 2) return board;
    // A walk can end where it began, so it is repeated; the test on steps keeps a walk of zero
    // steps from looping forever.
    do {
        int gap = board.gap();
        int previous = -1;
        for (int step = 0; step < steps; ++step) {
            const int row = gap / board.size, col = gap % board.size;
            int candidates[4];
            int count = 0;
            auto consider = [&](int r, int c) {
                if (r < 0 || c < 0 || r >= board.size || c >= board.size) return;
                const int cell = r * board.size + c;
                if (cell != previous) candidates[count++] = cell;
            };
            consider(row - 1, col);
            consider(row + 1, col);
            consider(row, col - 1);
            consider(row, col + 1);
            // From side 2 up a cell has at least two neighbours and only one can be excluded, so
            // count is at least 1.
            const int next = candidates[randomIndex(random, count)];
            std::swap(board.cells[static_cast<std::size_t>(gap)], board.cells[static_cast<std::size_t>(next)]);
            previous = gap;
            gap = next;
        }
    } while (board.isSolved() && steps > 0);
    return board;
}

int score(int size, int par, int moves, int elapsedSeconds) {
    // For 3 × 3 with par 40, 64 moves and 0 seconds this is 540 × 40 / 64 = 337.5, which rounds to
    // 338. The 1 in the maximum prevents a division by zero.
    const double raw = 60.0 * size * size * par / std::max({moves, par, 1}) - elapsedSeconds;
    return std::max(100, static_cast<int>(std::floor(raw + 0.5)));
}

int stars(int par, int moves) {
    if (moves <= par) return 3;
    return moves * 10 <= par * 16 ? 2 : 1;  // within 1.6 × par, in whole numbers
}

}  // namespace quorvy::fifteen
