#pragma once
// Rush Hour without any UI: the 6 × 6 lot, the three packs of hand-made jams, the vehicle
// list reader, sliding with its move count, the solved test, the score and stars, the
// vehicle colours and the breadth-first solver the level checks use.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::rushhour {

/// The lot is kSize × kSize cells; the exit is on the right edge of row kExitRow.
constexpr int kSize = 6;
constexpr int kExitRow = 2;

/// A car or truck: its top-left cell, its length (2 or 3) and its axis.
struct Vehicle {
    int row = 0;
    int col = 0;
    int len = 2;
    bool horizontal = true;
    bool operator==(const Vehicle&) const = default;
};

/// One hand-made jam: name, par and the vehicles written "row,col,len,dir · …" (the first
/// is the red car).
struct Level {
    std::string_view name;
    int par = 0;
    std::string_view vehicles;
};

/// A puzzle pack of the menu: key, label, what its levels are called, and the levels in order.
struct Pack {
    std::string_view id;
    std::string_view label;
    std::string_view noun;
    std::vector<Level> levels;
};

/// The three packs in menu order (easy, medium, hard); the first is the default.
const std::array<Pack, 3>& packs();
const Pack* findPack(std::string_view id);
/// The menu description: the level count and the noun, e.g. "5 warm-up jams".
std::string description(const Pack& pack);

/// The vehicles of a list such as "2,0,2,h · 1,3,2,v", or why it cannot be read. A lot is
/// valid when every vehicle lies inside it with length 2 or 3, none overlaps another, and
/// the first is a horizontal car on the exit row that has not escaped yet.
struct Parsed {
    std::vector<Vehicle> vehicles;
    std::string error;  ///< empty when the lot is playable
};
Parsed parseVehicles(std::string_view text);
/// The vehicles written back in the same form.
std::string formatVehicles(const std::vector<Vehicle>& vehicles);

/// Each cell (row-major) holds the index of the vehicle on it, or -1.
std::array<int, kSize * kSize> occupancy(const std::vector<Vehicle>& vehicles);

/// True when the red car's last cell is in the last column.
bool isSolved(const std::vector<Vehicle>& vehicles);

/// Slides vehicle `index` one cell along its axis (+1 right/down, −1 left/up) when the cell
/// just beyond its front is inside the lot and empty. False, and nothing changes, otherwise.
bool slide(std::vector<Vehicle>& vehicles, int index, int delta);

/// A level in play: the vehicles, the selected one, the moves and who moved last.
struct Game {
    std::vector<Vehicle> vehicles;
    int selected = 0;
    int moves = 0;
    int lastMoved = -1;

    /// Selects a vehicle; false for an index that is not on the lot.
    bool select(int index);
    /// Slides the selected vehicle; consecutive slides of one vehicle count as one move.
    bool slideSelected(int delta);
};

/// A fresh game: the level's vehicles with the red car selected and no moves.
Game startGame(const std::vector<Vehicle>& vehicles);

/// max(50, round(350 × par / max(moves, par))).
int score(int par, int moves);
/// 3 at or under par, 2 up to par + 3 moves, else 1.
int stars(int par, int moves);

/// The colour of vehicle `index` ≥ 1: entry index mod 10 of the palette. The red car (0)
/// has its own style and gets the palette's red.
std::string_view vehicleColour(int index);

/// One move of a solution: vehicle `vehicle` slid `cells` cells (negative: left or up).
struct SolutionMove {
    int vehicle = 0;
    int cells = 0;
};
/// A shortest way to free the red car, a move being one vehicle slid any distance in one
/// direction, or nothing when it cannot be freed. Sliding one vehicle back and forth still
/// ends where a single slide would, so its length is also the fewest moves the game counts.
std::optional<std::vector<SolutionMove>> solve(const std::vector<Vehicle>& vehicles);
/// The length of a shortest solution.
std::optional<int> optimalMoves(const std::vector<Vehicle>& vehicles);

}  // namespace quorvy::rushhour
