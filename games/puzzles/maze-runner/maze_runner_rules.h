#pragma once
// Maze Runner without any UI: the three sizes, the recursive-backtracker generator, the
// breadth-first shortest path, a run through the maze, the score and stars, the spanning
// tree check and the text drawing quorvy-tools prints.

#include "framework/random/random_source.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::maze {

/// One maze size of the menu: key (also the variant), label, description and side.
/// `needsLargeScreen` options are disabled on a small screen.
struct SizeOption {
    std::string_view id;
    std::string_view label;
    std::string_view description;
    int side = 0;
    bool needsLargeScreen = false;
};

/// easy 9 × 9 (the default), medium 15 × 15, hard 21 × 21.
const std::array<SizeOption, 3>& sizeOptions();
const SizeOption* findSize(std::string_view id);

enum class Direction { Up, Down, Left, Right };
std::optional<Direction> parseDirection(std::string_view name);

/// The four walls of a cell, true while closed.
struct Cell {
    bool top = true;
    bool right = true;
    bool bottom = true;
    bool left = true;
};

/// A maze: `cols` × `rows` cells in row-major order and the length of its shortest path
/// from cell 0 (top left) to the last cell (bottom right).
struct Maze {
    int cols = 0;
    int rows = 0;
    std::vector<Cell> cells;
    int shortestPath = 0;

    int cellCount() const { return cols * rows; }
    int lastCell() const { return cellCount() - 1; }
    /// The neighbour of `cell` in `direction` when no wall stands between them, else nothing.
    std::optional<int> open(int cell, Direction direction) const;
};

/// Generates a perfect maze with the recursive backtracker: all walls closed, cell 0 visited
/// and pushed; while the stack is not empty, the top cell's unvisited neighbours (in the order
/// up, down, left, right) are shuffled and the first is opened to, visited and pushed; a cell
/// with none is popped. The shortest path is filled in.
Maze generate(int cols, int rows, const Random& random);

/// Breadth-first distances from `from` through open walls (-1 where unreachable).
std::vector<int> distancesFrom(const Maze& maze, int from);
/// The distance from cell 0 to the last cell.
int shortestPath(const Maze& maze);

/// True when the walls agree on both sides, the outer edge is closed, and the open passages
/// form a spanning tree: every cell reachable and exactly cells − 1 passages.
bool isSpanningTree(const Maze& maze);

/// A run through a maze: the position, the visited cells and the moves.
struct Run {
    int position = 0;
    std::vector<bool> trail;
    int moves = 0;

    /// One step; false (and nothing changes) into a wall or off the grid.
    bool step(const Maze& maze, Direction direction);
    bool solved(const Maze& maze) const { return position == maze.lastCell(); }
};
/// The start of a run: cell 0, trail {0}, no moves.
Run startRun(const Maze& maze);

/// max(100, round(1000 × shortest / max(moves, shortest) + max(0, 600 − 4 × seconds))).
int score(int shortest, int moves, int elapsedSeconds);
/// 3 within 1.1 × shortest moves, 2 within 1.5 ×, else 1.
int stars(int shortest, int moves);

/// The maze as text: "+" corners, "---" and "|" walls, "S" the start, "E" the end and "."
/// on the cells of the shortest path when `withPath`.
std::string render(const Maze& maze, bool withPath);

}  // namespace quorvy::maze
