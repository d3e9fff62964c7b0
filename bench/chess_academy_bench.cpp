// Chess academy speed: puzzles built per second for every level of both tracks, each puzzle
// through the whole pick (theme draw, attempts, the check's search), seeded so runs compare.

#include "games/board/chess/academy_generator.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quorvy::chess;
using namespace quorvy::chess::academy;

void BM_AcademyPuzzle(benchmark::State& state) {
    const Track track = state.range(0) == 0 ? Track::Basics : Track::Tactics;
    const LevelInfo& level = levelInfo(track, static_cast<int>(state.range(1)));
    const quorvy::Random random = quorvy::seededRandom(static_cast<std::uint64_t>(state.range(0) * 100 + state.range(1)));
    std::int64_t fallbacks = 0;
    for (auto _ : state) {
        PickReport report;
        benchmark::DoNotOptimize(pickPuzzle(level, random, nullptr, &report));
        fallbacks += report.fallback ? 1 : 0;
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["puzzles"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["fallbacks"] = static_cast<double>(fallbacks);
    state.SetLabel(std::string(trackInfo(track).id) + " " + std::string(level.name));
}
BENCHMARK(BM_AcademyPuzzle)->ArgsProduct({{0, 1}, benchmark::CreateDenseRange(1, 12, 1)})->Unit(benchmark::kMicrosecond);

}  // namespace
