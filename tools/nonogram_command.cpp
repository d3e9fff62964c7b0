// quorvy-tools nonogram --size 5|10|15 [--count K] [--seed S]: prints K generated pictures so an
// outside solver can check that each has exactly one solution. Each picture is a header line
// "picture <k> <N>x<N>", N rows of '#' (filled) and '.' (empty), a line "rows", the N row clues
// (run lengths separated by spaces, 0 for an empty line), a line "columns", the N column clues
// top to bottom, and a blank line. Timing figures go to standard error.

#include "games/puzzles/nonogram/nonogram_rules.h"
#include "tools/tool_registry.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace quorvy::nonogram;

std::optional<std::uint64_t> parseNumber(const std::string& text, std::uint64_t min, std::uint64_t max) {
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
    return value;
}

quorvy::Random unseededRandom() {
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [engine]() { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

void printClue(const Clue& clue) {
    for (std::size_t i = 0; i < clue.size(); ++i) std::cout << (i ? " " : "") << clue[i];
    std::cout << '\n';
}

int runNonogram(const quorvy::tools::Args& args) {
    using quorvy::tools::flagValue;
    if (!quorvy::tools::hasFlag(args, "--size")) {
        std::cerr << "nonogram: --size is required (5, 10 or 15)\n";
        return 2;
    }
    const auto size = parseNumber(flagValue(args, "--size"), 1, 100);
    if (!size || !isValidSize(static_cast<int>(*size))) {
        std::cerr << "nonogram: --size must be 5, 10 or 15\n";
        return 2;
    }
    const auto count = parseNumber(flagValue(args, "--count", "1"), 1, 10'000'000);
    if (!count) {
        std::cerr << "nonogram: --count must be a whole number from 1 to 10000000\n";
        return 2;
    }
    quorvy::Random random;
    if (quorvy::tools::hasFlag(args, "--seed")) {
        const auto seed = parseNumber(flagValue(args, "--seed"), 0, UINT64_MAX);
        if (!seed) {
            std::cerr << "nonogram: --seed must be a whole number\n";
            return 2;
        }
        random = quorvy::seededRandom(*seed);
    } else {
        random = unseededRandom();
    }

    const int n = static_cast<int>(*size);
    std::vector<double> millis;
    int unsolved = 0;
    for (std::uint64_t k = 0; k < *count; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        const Puzzle puzzle = generate(n, random);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        if (!isLineSolvable(puzzle)) ++unsolved;
        std::cout << "picture " << (k + 1) << ' ' << n << 'x' << n << '\n';
        for (int r = 0; r < n; ++r) {
            for (int c = 0; c < n; ++c) std::cout << (puzzle.solution[static_cast<std::size_t>(r * n + c)] == Filled ? '#' : '.');
            std::cout << '\n';
        }
        std::cout << "rows\n";
        for (const Clue& clue : puzzle.rowClues) printClue(clue);
        std::cout << "columns\n";
        for (const Clue& clue : puzzle.colClues) printClue(clue);
        std::cout << '\n';
    }
    std::cout.flush();
    std::sort(millis.begin(), millis.end());
    const auto pick = [&](double share) {
        return millis[std::min(millis.size() - 1, static_cast<std::size_t>(share * static_cast<double>(millis.size() - 1) + 0.5))];
    };
    std::cerr << "nonogram: " << *count << " pictures " << n << 'x' << n << "; per picture ms: median " << pick(0.5)
              << ", p99 " << pick(0.99) << ", max " << millis.back() << "; not solvable by line logic: " << unsolved
              << "\n";
    return unsolved == 0 ? 0 : 1;
}

}  // namespace

QUORVY_TOOL("nonogram",
            "print generated pictures and their clues: --size 5|10|15 [--count K] [--seed S] "
            "(defaults 1, unseeded)",
            runNonogram);
