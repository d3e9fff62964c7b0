// Nonogram generation speed per size: pictures are redrawn until line logic alone solves them,
// so the tail of a single generation (median, 99th percentile, max) is what "Building puzzle…"
// would wait for.

#include "games/puzzles/nonogram/nonogram_rules.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using namespace quorvy::nonogram;

double percentileMs(const std::vector<double>& sorted, double share) {
    if (sorted.empty()) return 0;
    const auto index = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

void BM_NonogramGenerate(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const quorvy::Random random = quorvy::seededRandom(20270102);
    std::vector<double> millis;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        Puzzle puzzle = generate(size, random);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        benchmark::DoNotOptimize(puzzle.solution.data());
    }
    std::sort(millis.begin(), millis.end());
    state.counters["median_ms"] = percentileMs(millis, 0.5);
    state.counters["p99_ms"] = percentileMs(millis, 0.99);
    state.counters["max_ms"] = millis.empty() ? 0 : millis.back();
}
BENCHMARK(BM_NonogramGenerate)->Arg(5)->Arg(10)->Arg(15)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
