/*
 * Holds the rules of a sliding-block puzzle on a square grid, from level text to solution.
 * parseVehicles turns text into a vehicle list whose order matters from then on: a position in it
 * is the vehicle's index, and index 0 is the car that must get out. startGame wraps that list in a
 * Game, whose moves go through slide, the same one-cell step that solve searches with, so play and
 * solver agree on what is legal. Occupancy is rebuilt from the list when a step needs it, not
 * stored.
 */
#include "games/puzzles/rush-hour/rush_hour_rules.h"

#include "games/puzzles/sokoban/level_progress.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <map>

namespace quorvy::rushhour {

const Pack* findPack(std::string_view id) {
    for (const Pack& pack : packs())
        if (pack.id == id) return &pack;
    return nullptr;
}

namespace {

// Two bytes in UTF-8, so the parser skips by its size and not by one character.
constexpr std::string_view kSeparator = "\xC2\xB7";  // the middle dot between vehicles

std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

std::optional<int> number(std::string_view s) {
    int v = 0;
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The end-pointer test rejects trailing characters such as "2x". A minus sign is accepted
    // here, so "-1" fails later, in the bounds check.
    if (s.empty() || ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
    return v;
}

// "row,col,len,dir" → a vehicle.
std::optional<Vehicle> readVehicle(std::string_view text) {
    std::vector<std::string_view> parts;
    for (std::size_t at = 0;;) {
        const std::size_t comma = text.find(',', at);
        // Empty fields are kept: "2,,2,h" still yields four parts and then fails in number().
        parts.push_back(trim(text.substr(at, comma == std::string_view::npos ? std::string_view::npos : comma - at)));
        if (comma == std::string_view::npos) break;
        at = comma + 1;
    }
    // The count must be tested first, since parts[3] exists only when there are enough fields.
    if (parts.size() != 4 || (parts[3] != "h" && parts[3] != "v")) return std::nullopt;
    const auto row = number(parts[0]), col = number(parts[1]), len = number(parts[2]);
    if (!row || !col || !len) return std::nullopt;
    return Vehicle{*row, *col, *len, parts[3] == "h"};
}

int lastRow(const Vehicle& v) { return v.horizontal ? v.row : v.row + v.len - 1; }
int lastCol(const Vehicle& v) { return v.horizontal ? v.col + v.len - 1 : v.col; }

}  // namespace

// Works in two passes, first reading the text and then placing the vehicles on a grid. Vehicles
// read before a failure stay in the result, so callers must look at error and not at the list.
Parsed parseVehicles(std::string_view text) {
    Parsed out;
    std::size_t at = 0;
    for (int n = 1;; ++n) {
        const std::size_t sep = text.find(kSeparator, at);
        const std::string_view item = text.substr(at, sep == std::string_view::npos ? std::string_view::npos : sep - at);
        const auto vehicle = readVehicle(trim(item));
        // Empty text arrives here as one empty item and fails, so the list has at least one
        // vehicle after this loop.
        if (!vehicle) {
            out.error = "vehicle " + std::to_string(n) + " is not row,col,len,dir";
            return out;
        }
        out.vehicles.push_back(*vehicle);
        if (sep == std::string_view::npos) break;
        at = sep + kSeparator.size();
    }
    std::array<int, kSize * kSize> cells;
    cells.fill(-1);
    for (std::size_t i = 0; i < out.vehicles.size(); ++i) {
        const Vehicle& v = out.vehicles[i];
        const std::string which = "vehicle " + std::to_string(i);
        if (v.len != 2 && v.len != 3) out.error = which + " is neither 2 nor 3 cells long";
        else if (v.row < 0 || v.col < 0 || lastRow(v) >= kSize || lastCol(v) >= kSize) out.error = which + " leaves the lot";
        if (!out.error.empty()) return out;
        for (int k = 0; k < v.len; ++k) {
            // Row-major index: the vehicle 1,3,2,v takes cells 1*6+3 = 9 and 2*6+3 = 15.
            int& cell = cells[static_cast<std::size_t>((v.row + (v.horizontal ? 0 : k)) * kSize + v.col + (v.horizontal ? k : 0))];
            if (cell >= 0) {
                out.error = which + " overlaps vehicle " + std::to_string(cell);
                return out;
            }
            cell = static_cast<int>(i);
        }
    }
    const Vehicle& red = out.vehicles.front();
    if (!red.horizontal || red.row != kExitRow || red.len != 2) out.error = "the red car must be a horizontal car on row 2";
    else if (isSolved(out.vehicles)) out.error = "the red car starts at the exit";
    return out;
}

std::string formatVehicles(const std::vector<Vehicle>& vehicles) {
    std::string out;
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        const Vehicle& v = vehicles[i];
        if (i > 0) out += " " + std::string(kSeparator) + " ";
        out += std::to_string(v.row) + "," + std::to_string(v.col) + "," + std::to_string(v.len) + "," + (v.horizontal ? "h" : "v");
    }
    return out;
}

// Cells outside the grid are skipped, and where vehicles overlap the later index wins.
std::array<int, kSize * kSize> occupancy(const std::vector<Vehicle>& vehicles) {
    std::array<int, kSize * kSize> cells;
    cells.fill(-1);
    for (std::size_t i = 0; i < vehicles.size(); ++i) {
        const Vehicle& v = vehicles[i];
        for (int k = 0; k < v.len; ++k) {
            const int r = v.row + (v.horizontal ? 0 : k), c = v.col + (v.horizontal ? k : 0);
            if (r >= 0 && r < kSize && c >= 0 && c < kSize) cells[static_cast<std::size_t>(r * kSize + c)] = static_cast<int>(i);
        }
    }
    return cells;
}

// A red car of length 2 is out at column 4, since 4+2-1 = 5; an empty list counts as unsolved.
bool isSolved(const std::vector<Vehicle>& vehicles) {
    return !vehicles.empty() && vehicles.front().row == kExitRow && lastCol(vehicles.front()) == kSize - 1;
}

bool slide(std::vector<Vehicle>& vehicles, int index, int delta) {
    if (index < 0 || index >= static_cast<int>(vehicles.size()) || (delta != 1 && delta != -1)) return false;
    Vehicle& v = vehicles[static_cast<std::size_t>(index)];
    // The cell just beyond the front in the direction of travel.
    const int r = v.horizontal ? v.row : (delta > 0 ? lastRow(v) + 1 : v.row - 1);
    const int c = v.horizontal ? (delta > 0 ? lastCol(v) + 1 : v.col - 1) : v.col;
    // This must precede the occupancy lookup, which would otherwise index outside the grid. One
    // cell is enough to test, because the rest of the vehicle moves into cells it already covers.
    if (r < 0 || r >= kSize || c < 0 || c >= kSize) return false;
    if (occupancy(vehicles)[static_cast<std::size_t>(r * kSize + c)] >= 0) return false;
    (v.horizontal ? v.col : v.row) += delta;
    return true;
}

bool Game::select(int index) {
    if (index < 0 || index >= static_cast<int>(vehicles.size())) return false;
    selected = index;
    return true;
}

bool Game::slideSelected(int delta) {
    if (!slide(vehicles, selected, delta)) return false;
    // lastMoved starts at -1, so the first slide counts. Red, red, vehicle 1, red makes 3 moves; a
    // blocked slide or a mere change of selection adds none.
    if (lastMoved != selected) ++moves;  // sliding the same vehicle further is still one move
    lastMoved = selected;
    return true;
}

Game startGame(const std::vector<Vehicle>& vehicles) {
    Game game;
    game.vehicles = vehicles;
    return game;
}

int score(int par, int moves) { return levels::parScore(350, 50, par, moves); }

// With par 2, up to 2 moves earn 3 stars, 3 to 5 earn 2, and 6 or more earn 1.
int stars(int par, int moves) { return moves <= par ? 3 : moves <= par + 3 ? 2 : 1; }

std::string_view vehicleColour(int index) {
    static constexpr std::string_view palette[] = {"#dc2626", "#3b82f6", "#22c55e", "#eab308", "#a855f7",
                                                   "#f97316", "#14b8a6", "#ec4899", "#64748b", "#84cc16"};
    // Negative indexes use entry 0, and index 10 wraps round to it too.
    return palette[static_cast<std::size_t>(std::max(0, index) % 10)];
}

std::optional<std::vector<SolutionMove>> solve(const std::vector<Vehicle>& start) {
    if (start.empty()) return std::nullopt;
    // Only the position along each vehicle's axis changes, so that list is the state.
    using Key = std::vector<int>;
    const auto key = [](const std::vector<Vehicle>& vs) {
        Key k;
        k.reserve(vs.size());
        for (const Vehicle& v : vs) k.push_back(v.horizontal ? v.col : v.row);
        return k;
    };
    // Doubles as the visited set: each reached state maps to its predecessor and the move that led
    // from it.
    std::map<Key, std::pair<Key, SolutionMove>> cameFrom;
    const Key startKey = key(start);
    cameFrom.emplace(startKey, std::make_pair(Key{}, SolutionMove{}));
    std::deque<std::vector<Vehicle>> queue{start};
    while (!queue.empty()) {
        const std::vector<Vehicle> here = std::move(queue.front());
        queue.pop_front();
        const Key hereKey = key(here);
        if (isSolved(here)) {
            std::vector<SolutionMove> path;
            // Follows predecessors back to the start, so the moves come out last first and are
            // reversed below. A start that is already solved gives an empty path, not nullopt.
            for (Key at = hereKey; at != startKey; at = cameFrom.at(at).first) path.push_back(cameFrom.at(at).second);
            return std::vector<SolutionMove>(path.rbegin(), path.rend());
        }
        for (int i = 0; i < static_cast<int>(here.size()); ++i) {
            for (int delta : {-1, 1}) {
                std::vector<Vehicle> next = here;
                // Each stopping distance becomes its own state one move away, up to the first
                // obstacle. With two free cells to the right, cells takes the values 1 and 2.
                for (int cells = delta; slide(next, i, delta); cells += delta) {
                    // The queue is first in, first out, so the first arrival at a state uses the
                    // fewest moves; later arrivals fail to insert and are not queued, which also
                    // ends the search.
                    if (cameFrom.emplace(key(next), std::make_pair(hereKey, SolutionMove{i, cells})).second) queue.push_back(next);
                }
            }
        }
    }
    return std::nullopt;
}

std::optional<int> optimalMoves(const std::vector<Vehicle>& vehicles) {
    const auto path = solve(vehicles);
    if (!path) return std::nullopt;
    return static_cast<int>(path->size());
}

}  // namespace quorvy::rushhour
