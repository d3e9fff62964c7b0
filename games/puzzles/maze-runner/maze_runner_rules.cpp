/*
 * Builds a maze by depth-first backtracking, measures it breadth first and tracks, scores and
 * draws a run through it. Cells are numbered row by row, and each wall is stored twice, once in
 * each of the two cells it separates, so code that opens a passage has to change both. Movement,
 * distances and the drawn path go through Maze::open, which reads just the wall on the side being
 * left. The generator works with neighbour and wall directly, because it has to look through
 * closed walls.
 */
#include "games/puzzles/maze-runner/maze_runner_rules.h"

#include <algorithm>
#include <deque>

namespace quorvy::maze {

const std::array<SizeOption, 3>& sizeOptions() {
    static const std::array<SizeOption, 3> options{{
        {"easy", "Easy", "9 × 9 corridors", 9, false},
        {"medium", "Medium", "15 × 15 corridors", 15, false},
        {"hard", "Hard", "21 × 21 corridors", 21, true},
    }};
    return options;
}

// Returns a pointer into the static array of sizeOptions, so the caller does not own it and it
// stays valid; an unknown id gives nullptr.
const SizeOption* findSize(std::string_view id) {
    for (const SizeOption& option : sizeOptions())
        if (option.id == id) return &option;
    return nullptr;
}

std::optional<Direction> parseDirection(std::string_view name) {
    if (name == "up") return Direction::Up;
    if (name == "down") return Direction::Down;
    if (name == "left") return Direction::Left;
    if (name == "right") return Direction::Right;
    return std::nullopt;
}

namespace {

// Fixes the order in which the generator lists its candidates before the shuffle, so reordering it
// changes the maze a given seed produces. The breadth-first distances do not depend on it.
constexpr Direction kOrder[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};

// The cell next to `cell` in `direction`, or -1 off the grid.
int neighbour(const Maze& m, int cell, Direction d) {
    // The column tests stop a sideways step from wrapping into another row: with 3 columns, cell 3
    // has column 0, so Left gives -1 and not cell 2.
    const int r = cell / m.cols, c = cell % m.cols;
    switch (d) {
        case Direction::Up: return r > 0 ? cell - m.cols : -1;
        case Direction::Down: return r + 1 < m.rows ? cell + m.cols : -1;
        case Direction::Left: return c > 0 ? cell - 1 : -1;
        case Direction::Right: return c + 1 < m.cols ? cell + 1 : -1;
    }
    return -1;
}

bool& wall(Cell& cell, Direction d) {
    switch (d) {
        case Direction::Up: return cell.top;
        case Direction::Down: return cell.bottom;
        case Direction::Left: return cell.left;
        case Direction::Right: return cell.right;
    }
    return cell.top;
}

bool wallOf(const Cell& cell, Direction d) {
    switch (d) {
        case Direction::Up: return cell.top;
        case Direction::Down: return cell.bottom;
        case Direction::Left: return cell.left;
        case Direction::Right: return cell.right;
    }
    // A value outside the four directions counts as a closed wall.
    return true;
}

Direction opposite(Direction d) {
    switch (d) {
        case Direction::Up: return Direction::Down;
        case Direction::Down: return Direction::Up;
        case Direction::Left: return Direction::Right;
        case Direction::Right: return Direction::Left;
    }
    return d;
}

}  // namespace

std::optional<int> Maze::open(int cell, Direction direction) const {
    // The range is checked before the cell is used as an index, so a caller may pass any integer.
    if (cell < 0 || cell >= cellCount()) return std::nullopt;
    const int next = neighbour(*this, cell, direction);
    if (next < 0 || wallOf(cells[static_cast<std::size_t>(cell)], direction)) return std::nullopt;
    return next;
}

Maze generate(int cols, int rows, const Random& random) {
    Maze m;
    // At least one cell must exist, since cell 0 is marked and pushed unconditionally below; a 0 ×
    // 0 request yields a single closed cell.
    m.cols = std::max(1, cols);
    m.rows = std::max(1, rows);
    m.cells.assign(static_cast<std::size_t>(m.cellCount()), Cell{});
    std::vector<bool> visited(static_cast<std::size_t>(m.cellCount()), false);
    std::vector<int> stack{0};
    visited[0] = true;
    std::vector<std::pair<Direction, int>> choices;
    while (!stack.empty()) {
        const int top = stack.back();
        choices.clear();
        for (Direction d : kOrder) {
            const int next = neighbour(m, top, d);
            if (next >= 0 && !visited[static_cast<std::size_t>(next)]) choices.emplace_back(d, next);
        }
        if (choices.empty()) {
            stack.pop_back();
            continue;
        }
        // Fisher–Yates from the last index down.
        for (int i = static_cast<int>(choices.size()) - 1; i > 0; --i)
            std::swap(choices[static_cast<std::size_t>(i)], choices[static_cast<std::size_t>(randomInt(random, 0, i))]);
        const auto [d, next] = choices.front();
        // Both copies of the wall are opened together; otherwise the passage could be walked in
        // one direction only. As the target was unvisited, this can never close a loop.
        wall(m.cells[static_cast<std::size_t>(top)], d) = false;
        wall(m.cells[static_cast<std::size_t>(next)], opposite(d)) = false;
        visited[static_cast<std::size_t>(next)] = true;
        stack.push_back(next);
    }
    m.shortestPath = shortestPath(m);
    return m;
}

std::vector<int> distancesFrom(const Maze& maze, int from) {
    // The -1 also serves as the "not yet seen" mark. A distance is set when a cell is queued, so
    // no cell is queued twice, and the first-in first-out order makes that first distance the
    // shortest.
    std::vector<int> dist(static_cast<std::size_t>(maze.cellCount()), -1);
    if (from < 0 || from >= maze.cellCount()) return dist;
    std::deque<int> queue{from};
    dist[static_cast<std::size_t>(from)] = 0;
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        for (Direction d : kOrder) {
            const auto next = maze.open(cell, d);
            if (!next || dist[static_cast<std::size_t>(*next)] >= 0) continue;
            dist[static_cast<std::size_t>(*next)] = dist[static_cast<std::size_t>(cell)] + 1;
            queue.push_back(*next);
        }
    }
    return dist;
}

int shortestPath(const Maze& maze) {
    // An empty maze has no last cell to look up. A last cell that cannot be reached gives -1.
    if (maze.cellCount() == 0) return 0;
    return distancesFrom(maze, 0)[static_cast<std::size_t>(maze.lastCell())];
}

bool isSpanningTree(const Maze& maze) {
    // The size must match before the loop indexes cells by number.
    if (maze.cellCount() == 0 || static_cast<int>(maze.cells.size()) != maze.cellCount()) return false;
    int passages = 0;
    for (int cell = 0; cell < maze.cellCount(); ++cell) {
        for (Direction d : kOrder) {
            const bool closed = wallOf(maze.cells[static_cast<std::size_t>(cell)], d);
            const int next = neighbour(maze, cell, d);
            if (next < 0) {
                if (!closed) return false;  // an opening in the outer wall
                continue;
            }
            if (closed != wallOf(maze.cells[static_cast<std::size_t>(next)], opposite(d))) return false;
            // Counting down and right only takes each passage once, from its upper or left cell.
            if (!closed && (d == Direction::Down || d == Direction::Right)) ++passages;
        }
    }
    const std::vector<int> dist = distancesFrom(maze, 0);
    const bool connected = std::none_of(dist.begin(), dist.end(), [](int v) { return v < 0; });
    // Both conditions are needed: a 2 × 2 grid with all inner walls open is connected but has 4
    // passages instead of 3, so it contains a loop.
    return connected && passages == maze.cellCount() - 1;
}

// Indexes trail without a check, so the run must come from startRun with a maze of the same size.
bool Run::step(const Maze& maze, Direction direction) {
    const auto next = maze.open(position, direction);
    if (!next) return false;
    position = *next;
    trail[static_cast<std::size_t>(position)] = true;
    ++moves;  // walking back over the trail counts too
    return true;
}

Run startRun(const Maze& maze) {
    Run run;
    run.trail.assign(static_cast<std::size_t>(maze.cellCount()), false);
    if (!run.trail.empty()) run.trail[0] = true;
    return run;
}

int score(int shortest, int moves, int elapsedSeconds) {
    // Taking the larger value keeps the path part at 1000 or below.
    const long long m = std::max(moves, shortest);
    // round(1000·shortest/m) in whole numbers (halves up); the time bonus is whole already.
    const long long path = m <= 0 ? 1000 : (2000LL * shortest + m) / (2 * m);
    // The bonus loses 4 points a second and reaches 0 at 150 seconds.
    const long long time = std::max(0LL, 600 - 4LL * std::max(0, elapsedSeconds));
    return static_cast<int>(std::max(100LL, path + time));
}

int stars(int shortest, int moves) {
    // 1.1 × and 1.5 × in whole numbers, so 1.1 × 10 is exactly 11.
    if (10LL * moves <= 11LL * shortest) return 3;
    // With shortest 10, 15 moves still pass (30 <= 30) and 16 do not.
    if (2LL * moves <= 3LL * shortest) return 2;
    return 1;
}

std::string render(const Maze& maze, bool withPath) {
    std::vector<bool> onPath(static_cast<std::size_t>(maze.cellCount()), false);
    if (withPath && maze.cellCount() > 0) {
        // Walk back from the end along falling distances.
        const std::vector<int> dist = distancesFrom(maze, 0);
        int cell = maze.lastCell();
        // An unreachable end has no falling distances to follow, so no path is drawn.
        if (dist[static_cast<std::size_t>(cell)] >= 0) {
            while (cell != 0) {
                onPath[static_cast<std::size_t>(cell)] = true;
                for (Direction d : kOrder) {
                    const auto next = maze.open(cell, d);
                    if (next && dist[static_cast<std::size_t>(*next)] == dist[static_cast<std::size_t>(cell)] - 1) {
                        cell = *next;
                        break;
                    }
                }
            }
        }
    }
    std::string out;
    for (int r = 0; r < maze.rows; ++r) {
        std::string top = "+", middle;
        for (int c = 0; c < maze.cols; ++c) {
            const int cell = r * maze.cols + c;
            const Cell& w = maze.cells[static_cast<std::size_t>(cell)];
            // Each row draws its cells' top walls, plus the left wall of its first cell; bottom
            // walls are read just once, for the last row.
            top += w.top ? "---+" : "   +";
            if (c == 0) middle += w.left ? "|" : " ";
            const char mark = cell == 0 ? 'S' : cell == maze.lastCell() ? 'E' : onPath[static_cast<std::size_t>(cell)] ? '.' : ' ';
            middle += std::string(" ") + mark + " ";
            middle += w.right ? "|" : " ";
        }
        out += top + "\n" + middle + "\n";
    }
    std::string bottom = "+";
    for (int c = 0; c < maze.cols; ++c)
        bottom += maze.cells[static_cast<std::size_t>((maze.rows - 1) * maze.cols + c)].bottom ? "---+" : "   +";
    return out + bottom + "\n";
}

}  // namespace quorvy::maze
