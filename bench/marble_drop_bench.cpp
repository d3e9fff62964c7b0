// Marble Drop: the cost of one display frame of physics (four steps against every peg) on
// each board, which must stay far below the 16.7 ms a 60 fps frame allows, and the simulated
// time a whole drop takes at 60 fps.

#include "games/quiz/marble-drop/marble_drop_rules.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quorvy;
using namespace quorvy::marbledrop;

void BM_MarbleFrame(benchmark::State& state) {
    const Board& board = boards()[static_cast<std::size_t>(state.range(0))];
    const auto ps = pegs(board);
    const Random random = seededRandom(7);
    Marble m = newMarble(random);
    for (auto _ : state) {
        if (advanceFrame(m, ps, 1.0 / 60, random)) m = newMarble(random);
        benchmark::DoNotOptimize(m.x);
    }
    state.SetLabel(std::string(board.id));
}
BENCHMARK(BM_MarbleFrame)->DenseRange(0, 2);

void BM_MarbleWholeDrop(benchmark::State& state) {
    const Board& board = boards()[static_cast<std::size_t>(state.range(0))];
    const auto ps = pegs(board);
    const Random random = seededRandom(11);
    double frames = 0, drops = 0, longest = 0;
    for (auto _ : state) {
        Marble m = newMarble(random);
        int n = 1;
        while (!advanceFrame(m, ps, 1.0 / 60, random)) ++n;
        frames += n;
        drops += 1;
        longest = std::max(longest, n / 60.0);
    }
    state.counters["mean_drop_s"] = drops > 0 ? frames / drops / 60 : 0;
    state.counters["longest_drop_s"] = longest;
    state.SetLabel(std::string(board.id));
}
BENCHMARK(BM_MarbleWholeDrop)->DenseRange(0, 2);

}  // namespace
