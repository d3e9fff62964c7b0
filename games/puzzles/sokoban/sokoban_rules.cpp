/*
 * Turns drawn rows into a fixed grid plus a changeable position, plays moves on them and searches
 * for shortest solutions. parse numbers the cells row by row and leaves the boxes sorted; move,
 * format and the solver's keys depend on both. Game::apply and solve share move, so play and
 * search follow the same rules. startGame copies a parsed level without looking at its error, so
 * the caller checks that first, while solve checks it itself.
 */
#include "games/puzzles/sokoban/sokoban_rules.h"

#include "games/puzzles/sokoban/level_progress.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace quorvy::sokoban {

const Pack* findPack(std::string_view id) {
    for (const Pack& pack : packs())
        if (pack.id == id) return &pack;
    return nullptr;
}

// Matching is exact and case-sensitive; other text gives nullopt.
std::optional<Direction> parseDirection(std::string_view name) {
    if (name == "up") return Direction::Up;
    if (name == "down") return Direction::Down;
    if (name == "left") return Direction::Left;
    if (name == "right") return Direction::Right;
    return std::nullopt;
}

Parsed parse(const std::vector<std::string_view>& rows) {
    Parsed out;
    Warehouse& w = out.warehouse;
    w.height = static_cast<int>(rows.size());
    for (std::string_view row : rows) w.width = std::max(w.width, static_cast<int>(row.size()));
    // Both grids cover the full rectangle before any character is read, so cells past the end of a
    // short row stay plain floor.
    w.walls.assign(static_cast<std::size_t>(w.cellCount()), false);
    w.goals.assign(static_cast<std::size_t>(w.cellCount()), false);
    if (w.cellCount() == 0) {
        out.error = "the level has no rows";
        return out;
    }
    int players = 0;
    for (int r = 0; r < w.height; ++r) {
        const std::string_view row = rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < static_cast<int>(row.size()); ++c) {
            const int cell = r * w.width + c;
            const auto at = static_cast<std::size_t>(cell);
            switch (row[static_cast<std::size_t>(c)]) {
                case '#': w.walls[at] = true; break;
                case ' ': break;
                case '.': w.goals[at] = true; break;
                case '$': out.start.boxes.push_back(cell); break;
                case '*': w.goals[at] = true; out.start.boxes.push_back(cell); break;
                case '@': out.start.player = cell; ++players; break;
                case '+': w.goals[at] = true; out.start.player = cell; ++players; break;
                default:
                    // Reading goes on after an unknown character, but the first one found is the
                    // one reported, with its row counted from 1.
                    if (out.error.empty())
                        out.error = "unknown character '" + std::string(1, row[static_cast<std::size_t>(c)]) + "' in row " +
                                    std::to_string(r + 1);
            }
        }
    }
    // move and format look boxes up by binary search, which needs ascending cells.
    std::sort(out.start.boxes.begin(), out.start.boxes.end());
    const auto goals = std::count(w.goals.begin(), w.goals.end(), true);
    // An unknown character outranks the counts below, which may be off only because of it.
    if (!out.error.empty()) return out;
    if (players != 1) out.error = "a level needs exactly one player, found " + std::to_string(players);
    else if (out.start.boxes.empty()) out.error = "a level needs at least one box";
    else if (goals != static_cast<long>(out.start.boxes.size()))
        out.error = std::to_string(out.start.boxes.size()) + " boxes but " + std::to_string(goals) + " goals";
    return out;
}

std::vector<std::string> format(const Warehouse& warehouse, const Position& position) {
    std::vector<std::string> rows(static_cast<std::size_t>(warehouse.height), std::string(static_cast<std::size_t>(warehouse.width), ' '));
    for (int cell = 0; cell < warehouse.cellCount(); ++cell) {
        const auto at = static_cast<std::size_t>(cell);
        const bool goal = warehouse.goals[at];
        const bool box = std::binary_search(position.boxes.begin(), position.boxes.end(), cell);
        char ch = warehouse.walls[at] ? '#' : goal ? '.' : ' ';
        // A box or player replaces the floor or goal character, and the combined symbols * and +
        // keep the goal visible, so parse can read the rows back.
        if (box) ch = goal ? '*' : '$';
        else if (cell == position.player) ch = goal ? '+' : '@';
        rows[static_cast<std::size_t>(cell / warehouse.width)][static_cast<std::size_t>(cell % warehouse.width)] = ch;
    }
    return rows;
}

bool isSolved(const Warehouse& warehouse, const Position& position) {
    // The emptiness test is needed because all_of is true for an empty range.
    return !position.boxes.empty() && std::all_of(position.boxes.begin(), position.boxes.end(), [&](int cell) {
        return warehouse.goals[static_cast<std::size_t>(cell)];
    });
}

namespace {

// The neighbour of `cell` in `direction`, or -1 beyond the grid.
int neighbour(const Warehouse& w, int cell, Direction direction) {
    const int r = cell / w.width, c = cell % w.width;
    switch (direction) {
        case Direction::Up: return r > 0 ? cell - w.width : -1;
        case Direction::Down: return r + 1 < w.height ? cell + w.width : -1;
        // The column test stops a wrap into the row above: in a grid 5 wide, cell 5 is row 1,
        // column 0, so Left gives -1 and not 4.
        case Direction::Left: return c > 0 ? cell - 1 : -1;
        case Direction::Right: return c + 1 < w.width ? cell + 1 : -1;
    }
    return -1;
}

// The solver tries directions in this order, which decides which of several equally short
// solutions it returns.
constexpr Direction kDirections[] = {Direction::Up, Direction::Down, Direction::Left, Direction::Right};

// Counts the -1 from neighbour as closed, so the grid edge blocks like a wall. Boxes are not
// considered here.
bool open(const Warehouse& w, int cell) { return cell >= 0 && !w.walls[static_cast<std::size_t>(cell)]; }

}  // namespace

std::vector<bool> insideCells(const Warehouse& warehouse, int player) {
    std::vector<bool> inside(static_cast<std::size_t>(warehouse.cellCount()), false);
    if (!open(warehouse, player) || player >= warehouse.cellCount()) return inside;
    // Flood fill with an explicit stack. A cell is marked when it is pushed, so it enters the
    // stack once and the loop ends.
    std::vector<int> stack{player};
    inside[static_cast<std::size_t>(player)] = true;
    while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        for (Direction d : kDirections) {
            const int next = neighbour(warehouse, cell, d);
            if (!open(warehouse, next) || inside[static_cast<std::size_t>(next)]) continue;
            inside[static_cast<std::size_t>(next)] = true;
            stack.push_back(next);
        }
    }
    return inside;
}

MoveResult move(const Warehouse& warehouse, Position& position, Direction direction) {
    const int target = neighbour(warehouse, position.player, direction);
    if (!open(warehouse, target)) return MoveResult::Blocked;
    auto box = std::lower_bound(position.boxes.begin(), position.boxes.end(), target);
    if (box == position.boxes.end() || *box != target) {
        position.player = target;
        return MoveResult::Step;
    }
    const int beyond = neighbour(warehouse, target, direction);
    // Only one box can be pushed at a time. This test comes before the first write, so a blocked
    // push leaves the position as it was.
    if (!open(warehouse, beyond) || std::binary_search(position.boxes.begin(), position.boxes.end(), beyond))
        return MoveResult::Blocked;
    *box = beyond;
    // A vertical push can carry a box past another in cell order: with width 7 and boxes {16, 18},
    // pushing 16 down gives 23, and the list must become {18, 23}.
    std::sort(position.boxes.begin(), position.boxes.end());
    position.player = target;
    return MoveResult::Push;
}

MoveResult Game::apply(Direction direction) {
    // Moving a copy keeps the old position intact for the history.
    Position next = position;
    const MoveResult result = move(warehouse, next, direction);
    if (result == MoveResult::Blocked) return result;
    history.push_back(position);
    position = std::move(next);
    ++moves;
    return result;
}

bool Game::undo() {
    if (history.empty()) return false;
    position = std::move(history.back());
    history.pop_back();
    ++moves;  // taking a move back is a move too
    return true;
}

Game startGame(const Parsed& parsed) {
    Game game;
    game.warehouse = parsed.warehouse;
    game.position = parsed.start;
    return game;
}

// For par 5 and 9 moves this is 400 × 5 / 9 = 222.2, so 222.
int score(int par, int moves) { return levels::parScore(400, 50, par, moves); }

int stars(int par, int moves) {
    if (moves <= par) return 3;
    // ceil(1.6 × par) in whole numbers: 1.6 × 5 must give 8, not 9.
    if (moves <= (16 * par + 9) / 10) return 2;
    return 1;
}

std::optional<std::vector<Direction>> solve(const Parsed& parsed, std::size_t maxStates) {
    if (!parsed.error.empty()) return std::nullopt;
    const Warehouse& w = parsed.warehouse;
    // A position as one key: the player's cell, then the box cells.
    const auto key = [](const Position& p) {
        std::string k;
        k.reserve((p.boxes.size() + 1) * 2);
        // Two bytes per cell, low byte first, so cell 300 is stored as 44 and 1. Sorted boxes give
        // the same arrangement the same key, whichever box went where.
        const auto put = [&](int v) { k.push_back(static_cast<char>(v & 0xff)); k.push_back(static_cast<char>(v >> 8)); };
        put(p.player);
        for (int b : p.boxes) put(b);
        return k;
    };
    // Each position reached: where it came from and by which move.
    struct Step {
        std::string from;
        Direction direction;
    };
    std::unordered_map<std::string, Step> cameFrom;
    std::deque<Position> queue{parsed.start};
    const std::string startKey = key(parsed.start);
    // The start is entered as well, so a route back to it is not taken as new. Its direction is a
    // filler: the walk back stops before reading it.
    cameFrom.emplace(startKey, Step{{}, Direction::Up});
    while (!queue.empty()) {
        const Position here = std::move(queue.front());
        queue.pop_front();
        // The queue yields positions in order of distance, so the first solved one taken out has a
        // shortest route. A start that is already solved gives an empty path.
        if (isSolved(w, here)) {
            std::vector<Direction> path;
            // Follows the stored predecessors from the goal to the start, which collects the moves
            // last to first; the return reverses them.
            for (std::string at = key(here); at != startKey;) {
                const Step& step = cameFrom.at(at);
                path.push_back(step.direction);
                at = step.from;
            }
            return std::vector<Direction>(path.rbegin(), path.rend());
        }
        const std::string hereKey = key(here);
        for (Direction dir : kDirections) {
            Position next = here;
            if (move(w, next, dir) == MoveResult::Blocked) continue;
            // emplace keeps an existing entry and reports false, so the first and shortest route
            // to a position stands.
            if (!cameFrom.emplace(key(next), Step{hereKey, dir}).second) continue;
            // The count includes the start. Hitting the limit gives the same nullopt as a level
            // without a solution, so callers cannot tell the two apart.
            if (cameFrom.size() > maxStates) return std::nullopt;
            queue.push_back(std::move(next));
        }
    }
    return std::nullopt;
}

std::optional<int> optimalMoves(const Parsed& parsed, std::size_t maxStates) {
    const auto path = solve(parsed, maxStates);
    if (!path) return std::nullopt;
    return static_cast<int>(path->size());
}

}  // namespace quorvy::sokoban
