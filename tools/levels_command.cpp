// quorvy-tools levels --game sokoban|rush-hour: every hand-made level with its par and the
// fewest moves the breadth-first solver finds, one line each. The exit code is 1 when a level
// cannot be read or solved, or its optimum differs from its par, so it doubles as the level check.

#include "games/puzzles/rush-hour/rush_hour_rules.h"
#include "games/puzzles/sokoban/sokoban_rules.h"
#include "tools/tool_registry.h"

#include <chrono>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>

namespace {

// Checks the hand-made levels of one puzzle game by solving them and comparing each result with
// the stored par. Every level is parsed, solved if the parse gave no error, and handed as a Line
// to print, which writes its row and folds the verdict into one shared flag. That flag decides
// both the closing summary and the exit code. A failing level does not stop the run, so one pass
// shows all failures.
struct Line {
    std::string pack;
    int number = 0;
    std::string name;
    int par = 0;
    std::optional<int> optimum;
    std::string error;
};

void print(const Line& line, bool& allGood) {
    // left and right stay in force until changed, while setw covers only the next item, so both
    // are set again for each column.
    std::cout << std::left << std::setw(7) << line.pack << std::right << std::setw(2) << line.number << "  " << std::left
              << std::setw(18) << line.name << std::right << "  par " << std::setw(3) << line.par << "  optimum ";
    // The parse error is tested first because an unreadable level also has no optimum and would
    // otherwise be shown as unsolvable.
    if (!line.error.empty()) std::cout << "-  unreadable: " << line.error;
    else if (!line.optimum) std::cout << "-  unsolvable";
    else std::cout << std::setw(3) << *line.optimum << (*line.optimum == line.par ? "" : "  differs from par");
    std::cout << "\n";
    // Once false, the flag stays false, so a later good level cannot hide an earlier failure.
    allGood = allGood && line.error.empty() && line.optimum && *line.optimum == line.par;
}

int runLevels(const quorvy::tools::Args& args) {
    const std::string game = quorvy::tools::flagValue(args, "--game");
    if (game != "sokoban" && game != "rush-hour") {
        std::cerr << "levels: --game must be sokoban or rush-hour\n";
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    bool allGood = true;
    int count = 0;
    if (game == "sokoban") {
        for (const auto& pack : quorvy::sokoban::packs()) {
            // Numbering restarts at 1 in each pack, while count runs on across packs for the
            // summary.
            int n = 0;
            for (const auto& level : pack.levels) {
                const auto parsed = quorvy::sokoban::parse(level.rows);
                // The solver runs only on a level that parsed without error; otherwise the optimum
                // stays empty and the error text travels with the line.
                print({std::string(pack.id), ++n, std::string(level.name), level.par,
                       parsed.error.empty() ? quorvy::sokoban::optimalMoves(parsed) : std::nullopt, parsed.error},
                      allGood);
                ++count;
            }
        }
    } else {
        for (const auto& pack : quorvy::rushhour::packs()) {
            int n = 0;
            for (const auto& level : pack.levels) {
                const auto parsed = quorvy::rushhour::parseVehicles(level.vehicles);
                print({std::string(pack.id), ++n, std::string(level.name), level.par,
                       parsed.error.empty() ? quorvy::rushhour::optimalMoves(parsed.vehicles) : std::nullopt, parsed.error},
                      allGood);
                ++count;
            }
        }
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::cerr << "levels: " << count << " " << game << " levels solved in " << ms << " ms; "
              << (allGood ? "every optimum equals its par" : "SOME LEVELS FAIL") << "\n";
    // A failed level gives 1, which scripts can tell apart from the 2 returned for a bad --game.
    return allGood ? 0 : 1;
}

}  // namespace

QUORVY_TOOL("levels", "list every hand-made level with its par and solver optimum: --game sokoban|rush-hour", runLevels);
