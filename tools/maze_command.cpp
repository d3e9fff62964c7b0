// quorvy-tools maze --size N [--seed S] [--path]: generates one N × N maze as the game does and
// prints it as text ("S" start, "E" end, "." the shortest path with --path), then its shortest
// path length (and to standard error how long it took). Without a seed the maze is unseeded,
// like a player's.

#include "games/puzzles/maze-runner/maze_runner_rules.h"
#include "tools/tool_registry.h"

#include <charconv>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>

namespace {

std::optional<std::uint64_t> parseNumber(const std::string& text, std::uint64_t min, std::uint64_t max) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
    return value;
}

int runMaze(const quorvy::tools::Args& args) {
    using quorvy::tools::flagValue;
    // The game's size names work as well as a side.
    std::string sizeText = flagValue(args, "--size", "9");
    if (const auto* option = quorvy::maze::findSize(sizeText)) sizeText = std::to_string(option->side);
    const auto size = parseNumber(sizeText, 1, 200);
    if (!size) {
        std::cerr << "maze: --size must be a whole number from 1 to 200 (or easy, medium, hard)\n";
        return 2;
    }
    quorvy::Random random;
    if (quorvy::tools::hasFlag(args, "--seed")) {
        const auto seed = parseNumber(flagValue(args, "--seed"), 0, UINT64_MAX);
        if (!seed) {
            std::cerr << "maze: --seed must be a whole number\n";
            return 2;
        }
        random = quorvy::seededRandom(*seed);
    } else {
        auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
        random = [engine]() { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
    }
    const int side = static_cast<int>(*size);
    const auto started = std::chrono::steady_clock::now();
    const quorvy::maze::Maze maze = quorvy::maze::generate(side, side, random);
    const double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count();
    std::cout << quorvy::maze::render(maze, quorvy::tools::hasFlag(args, "--path"));
    std::cout << "shortest path: " << maze.shortestPath << " moves\n";
    // The timing goes to standard error so the maze text stays comparable between runs.
    std::cerr << "maze: " << side << " x " << side << " generated with its shortest path in " << micros << " us\n";
    return quorvy::maze::isSpanningTree(maze) ? 0 : 1;
}

}  // namespace

QUORVY_TOOL("maze", "print a generated maze as text: --size N|easy|medium|hard [--seed S] [--path]", runMaze);
