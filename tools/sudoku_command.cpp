// quorvy-tools sudoku [--size 4|6|9] [--difficulty easy|medium|hard] [--count N] [--seed S]:
// prints N generated puzzles, one line of digits each (0 for an empty cell), so the rate can be
// set against other generators (for instance `qqwing --generate N --one-line`). Timing figures
// go to standard error, keeping stdout to the puzzles alone.
//
// With --rate each line is followed by the hardest technique the human-style rater needed, and
// the spread of techniques goes to standard error. `--rate --stdin` rates given puzzles instead,
// one per line (16, 36 or 81 cells; digits, with 0 or '.' for an empty cell).

#include "games/puzzles/sudoku/sudoku_rating.h"
#include "games/puzzles/sudoku/sudoku_rules.h"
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

using namespace quorvy::sudoku;

// A whole decimal number in [min, max], or nothing.
std::optional<std::uint64_t> parseNumber(const std::string& text, std::uint64_t min, std::uint64_t max) {
    // from_chars takes no leading space or sign for an unsigned type and stops at the first other
    // character, so "12x" fails on ptr != end and "-1" on ec. A number too large for 64 bits also
    // sets ec.
    std::uint64_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end || value < min || value > max) return std::nullopt;
    return value;
}

// The platform's unseeded uniform source, as players get it.
Random unseededRandom() {
    // Copies of the lambda share one engine through the pointer, so they continue a single
    // sequence instead of each replaying it.
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [engine]() { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

double percentile(std::vector<double> sorted, double share) {
    const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

void printSpread(const std::vector<int>& tally, std::uint64_t total, const std::string& what) {
    std::cerr << "sudoku: hardest technique over " << total << " " << what << ":";
    for (int t = 0; t < kTechniqueCount; ++t) {
        if (tally[static_cast<std::size_t>(t)] == 0) continue;
        std::cerr << " " << techniqueName(static_cast<Technique>(t)) << " " << tally[static_cast<std::size_t>(t)];
    }
    std::cerr << "\n";
}

// Rates puzzles read from standard input; a line that is not a puzzle is reported and skipped.
int rateGiven() {
    std::vector<int> tally(kTechniqueCount, 0);
    std::uint64_t total = 0;
    int bad = 0;
    std::string text;
    for (int lineNo = 1; std::getline(std::cin, text); ++lineNo) {
        Grid grid;
        bool ok = true;
        for (char ch : text) {
            if (ch == '.' || ch == '0') grid.push_back(0);
            else if (ch >= '1' && ch <= '9') grid.push_back(ch - '0');
            else if (ch == ' ' || ch == '\t' || ch == '\r') continue;
            else ok = false;
        }
        if (grid.empty() && ok) continue;
        const int size = grid.size() == 16 ? 4 : grid.size() == 36 ? 6 : grid.size() == 81 ? 9 : 0;
        if (!ok || size == 0 || !isWellFormed(grid, size)) {
            std::cerr << "sudoku: line " << lineNo << " is not a 4x4, 6x6 or 9x9 puzzle\n";
            ++bad;
            continue;
        }
        const Rating rating = ratePuzzle(grid, size);
        std::cout << text << ' ' << techniqueName(rating.hardest) << '\n';
        ++tally[static_cast<std::size_t>(rating.hardest)];
        ++total;
    }
    std::cout.flush();
    printSpread(tally, total, "given puzzles");
    return bad == 0 ? 0 : 1;
}

int runSudoku(const quorvy::tools::Args& args) {
    using quorvy::tools::flagValue;
    const bool rate = quorvy::tools::hasFlag(args, "--rate");
    if (rate && quorvy::tools::hasFlag(args, "--stdin")) return rateGiven();
    const auto size = parseNumber(flagValue(args, "--size", "9"), 4, 9);
    if (!size || !isSupportedSize(static_cast<int>(*size))) {
        std::cerr << "sudoku: --size must be 4, 6 or 9\n";
        return 2;
    }
    const auto difficulty = parseDifficulty(flagValue(args, "--difficulty", "hard"));
    if (!difficulty) {
        std::cerr << "sudoku: --difficulty must be easy, medium or hard\n";
        return 2;
    }
    const auto count = parseNumber(flagValue(args, "--count", "1"), 1, 100'000'000);
    if (!count) {
        std::cerr << "sudoku: --count must be a whole number from 1 to 100000000\n";
        return 2;
    }
    Random random;
    if (quorvy::tools::hasFlag(args, "--seed")) {
        const auto seed = parseNumber(flagValue(args, "--seed"), 0, UINT64_MAX);
        if (!seed) {
            std::cerr << "sudoku: --seed must be a whole number\n";
            return 2;
        }
        random = seededRandom(*seed);
    } else {
        random = unseededRandom();
    }

    const int n = static_cast<int>(*size);
    std::vector<double> millis;
    millis.reserve(static_cast<std::size_t>(*count));
    std::string line(static_cast<std::size_t>(n * n), '0');
    std::vector<int> tally(kTechniqueCount, 0);
    const auto started = std::chrono::steady_clock::now();
    for (std::uint64_t k = 0; k < *count; ++k) {
        const auto t0 = std::chrono::steady_clock::now();
        const Puzzle puzzle = generatePuzzle(n, *difficulty, random);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        for (std::size_t i = 0; i < puzzle.board.size(); ++i) line[i] = static_cast<char>('0' + puzzle.board[i]);
        std::cout << line;
        if (rate) {
            const Technique hardest = ratePuzzle(puzzle.board, n).hardest;
            ++tally[static_cast<std::size_t>(hardest)];
            std::cout << ' ' << techniqueName(hardest);
        }
        std::cout << '\n';
    }
    std::cout.flush();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::sort(millis.begin(), millis.end());
    std::cerr << "sudoku: " << *count << " puzzles " << variantKey(n, *difficulty) << " in " << seconds << " s ("
              << static_cast<double>(*count) / seconds << " per s); per puzzle ms: median "
              << percentile(millis, 0.5) << ", p99 " << percentile(millis, 0.99) << ", max " << millis.back()
              << "\n";
    if (rate) printSpread(tally, *count, variantKey(n, *difficulty) + " puzzles");
    return 0;
}

}  // namespace

QUORVY_TOOL("sudoku",
            "print generated puzzles, one line each: [--size 4|6|9] [--difficulty easy|medium|hard] "
            "[--count N] [--seed S] (defaults 9, hard, 1, unseeded); --rate adds the hardest technique "
            "needed, --rate --stdin rates given puzzles, one per line",
            runSudoku);
