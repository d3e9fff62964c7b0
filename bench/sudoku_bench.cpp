// Sudoku generation speed per size and difficulty: the mean time per puzzle from Google
// Benchmark, plus the median and 99th percentile of single generations as counters (the tail
// is what the player waits for while "Building puzzle…" shows).

#include "games/puzzles/sudoku/sudoku_rules.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace quorvy::sudoku;

double percentileMs(std::vector<double>& sorted, double share) {
    if (sorted.empty()) return 0;
    const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

void BM_SudokuGenerate(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const auto difficulty = static_cast<Difficulty>(state.range(1));
    const Random random = seededRandom(20261215);
    std::vector<double> millis;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Puzzle puzzle = generatePuzzle(size, difficulty, random);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        benchmark::DoNotOptimize(puzzle.board.data());
    }
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = percentileMs(millis, 0.5);
    state.counters["p99_ms"] = percentileMs(millis, 0.99);
    state.counters["max_ms"] = millis.empty() ? 0 : millis.back();
    state.SetLabel(variantKey(size, difficulty));
}

void allSizesAndLevels(benchmark::internal::Benchmark* b) {
    for (int size : {4, 6, 9}) {
        for (Difficulty d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
            b->Args({size, static_cast<long>(d)});
        }
    }
}
BENCHMARK(BM_SudokuGenerate)->Apply(allSizesAndLevels)->Unit(benchmark::kMicrosecond);

// A fixed, large sample of 9 × 9 hard puzzles, so the tail figure rests on enough draws.
BENCHMARK(BM_SudokuGenerate)->Args({9, static_cast<long>(Difficulty::Hard)})->Iterations(5000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
