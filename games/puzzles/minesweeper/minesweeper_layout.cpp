/*
 * Works out the drawn cell side from the space left after gaps, padding and borders, and whether a
 * level fits at the smallest side.
 */
#include "games/puzzles/minesweeper/minesweeper_layout.h"

#include <algorithm>

namespace quorvy::minesweeper {

namespace {
// Floor division that stays right for negative numerators (a window narrower than the frame).
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
}  // namespace

int frameFor(int n) { return 2 * (n - 1) + 22; }

int availableHeight(int windowHeight, int boardTop) { return std::max(200, windowHeight - boardTop - 130); }

int cellSize(int width, int height, int rows, int cols) {
    if (rows < 1 || cols < 1) return MaxCell;
    // Nine columns in 360 px give floorDiv(360 - 38, 9) = 35.
    int side = std::min(MaxCell, floorDiv(width - frameFor(cols), cols));
    if (height > 0) side = std::min(side, floorDiv(height - frameFor(rows), rows));
    return std::max(MinCell, side);
}

// Measures against the whole window height, not availableHeight().
bool fits(int width, int windowHeight, int rows, int cols) {
    return cols * MinCell + frameFor(cols) <= width && rows * MinCell + frameFor(rows) <= windowHeight;
}

}  // namespace quorvy::minesweeper
