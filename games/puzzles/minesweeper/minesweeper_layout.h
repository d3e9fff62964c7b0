#pragma once
// How big the minefield's cells are drawn, and whether a level fits the window at all.

namespace quorvy::minesweeper {

/// Smallest and largest cell side in pixels.
inline constexpr int MinCell = 26;
inline constexpr int MaxCell = 42;

/// Pixels around n cells: 2 px gaps between them, 10 px padding and a 1 px border each side.
int frameFor(int n);

/// Height left for the board: max(200, window height − the board's top offset − 130).
int availableHeight(int windowHeight, int boardTop);

/// Cell side: max(26, min(42, floor((width − frame(cols)) / cols), floor((height − frame(rows)) / rows)));
/// a height of 0 or less means none is known and leaves only the width limit.
int cellSize(int width, int height, int rows, int cols);

/// True when rows × cols cells of the smallest size fit: cols × 26 + frame(cols) of width and
/// rows × 26 + frame(rows) of window height.
bool fits(int width, int windowHeight, int rows, int cols);

}  // namespace quorvy::minesweeper
