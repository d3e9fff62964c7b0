#pragma once
// Sokoban without any UI: the three packs of hand-made warehouses, the level parser, moves
// and pushes with their history, undo, the solved test, the score and stars, and the
// breadth-first solver the level checks use.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::sokoban {

/// One hand-made level: its name, its par (moves) and its rows, top to bottom. Leading and
/// trailing spaces are part of a row.
struct Level {
    std::string_view name;
    int par = 0;
    std::vector<std::string_view> rows;
};

/// A level pack of the menu: key, label, what its levels are called, and its levels in order.
struct Pack {
    std::string_view id;
    std::string_view label;
    std::string_view noun;
    std::vector<Level> levels;
};

/// The three packs in menu order (easy, medium, hard); the first is the default.
const std::array<Pack, 3>& packs();
/// The pack with key `id`, or nullptr.
const Pack* findPack(std::string_view id);
/// The menu description: the level count and the noun, e.g. "6 starter levels".
std::string description(const Pack& pack);

enum class Direction { Up, Down, Left, Right };
/// "up", "down", "left", "right" → the direction.
std::optional<Direction> parseDirection(std::string_view name);

/// What does not change while a level is played: the grid and its walls and goals.
struct Warehouse {
    int width = 0;
    int height = 0;
    std::vector<bool> walls;  ///< per cell, index = row × width + column
    std::vector<bool> goals;

    int cellCount() const { return width * height; }
};

/// What moves: the player's cell and the box cells (ascending).
struct Position {
    int player = -1;
    std::vector<int> boxes;
    bool operator==(const Position&) const = default;
};

/// A parsed level, or why it could not be parsed.
struct Parsed {
    Warehouse warehouse;
    Position start;
    std::string error;  ///< empty when the level is playable
};

/// Reads rows of `#` wall, space floor, `.` goal, `$` box, `*` box on a goal, `@` player and
/// `+` player on a goal. The width is the longest row; shorter rows are padded with floor.
/// Exactly one player, at least one box and as many goals as boxes are required.
Parsed parse(const std::vector<std::string_view>& rows);
/// The rows of a warehouse with the boxes and player at `position` (every row `width` long).
std::vector<std::string> format(const Warehouse& warehouse, const Position& position);

/// True when every box stands on a goal.
bool isSolved(const Warehouse& warehouse, const Position& position);

/// The cells the player can walk to from the start ignoring boxes: the inside of the
/// warehouse (floor beyond its outer walls is drawn as nothing).
std::vector<bool> insideCells(const Warehouse& warehouse, int player);

enum class MoveResult { Blocked, Step, Push };

/// Moves the player one cell, pushing a box one further when there is one; a wall, or a box
/// with a wall or another box behind it, blocks and nothing changes.
MoveResult move(const Warehouse& warehouse, Position& position, Direction direction);

/// A level in play: the position, the history of earlier positions and the move count.
struct Game {
    Warehouse warehouse;
    Position position;
    std::vector<Position> history;
    int moves = 0;

    /// A successful move saves the previous position and counts 1.
    MoveResult apply(Direction direction);
    /// Back to the previous position; it still counts 1 move. False with no history.
    bool undo();
    bool solved() const { return isSolved(warehouse, position); }
};

/// A fresh game of a parsed level (moves 0, empty history).
Game startGame(const Parsed& parsed);

/// max(50, round(400 × par / max(moves, par))).
int score(int par, int moves);
/// 3 at or under par, 2 up to ceil(1.6 × par) moves, else 1.
int stars(int par, int moves);

/// A shortest solution (steps and pushes alike, breadth-first over the player and box
/// cells), or nothing when the level cannot be solved within `maxStates` positions.
std::optional<std::vector<Direction>> solve(const Parsed& parsed, std::size_t maxStates = 5'000'000);
/// The length of a shortest solution.
std::optional<int> optimalMoves(const Parsed& parsed, std::size_t maxStates = 5'000'000);

}  // namespace quorvy::sokoban
