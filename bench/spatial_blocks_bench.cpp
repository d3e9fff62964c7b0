// The per-input work of the real-time spatial games, which runs on the GUI thread between
// frames: a 2048 move with its spawn, a Block Fit hard drop with row clears, and a Tangram
// Blocks puzzle grown at the start of a round (the slowest, hard, with its retries).

#include "games/puzzles/block-fit/block_fit_rules.h"
#include "games/puzzles/game-2048/game_2048_rules.h"
#include "games/puzzles/tangram/tangram_rules.h"

#include <benchmark/benchmark.h>

namespace {

using namespace quorvy;

void BM_2048Move(benchmark::State& state) {
    const Random random = seededRandom(7);
    g2048::Run run = g2048::newRun(random);
    int d = 0;
    for (auto _ : state) {
        const g2048::Turn turn = g2048::play(run, static_cast<g2048::Direction>(d++ % 4), random);
        if (turn.stuck) run = g2048::newRun(random);
        benchmark::DoNotOptimize(turn.move.grid.data());
    }
}
BENCHMARK(BM_2048Move);

void BM_BlockFitHardDropWithClears(benchmark::State& state) {
    const Random random = seededRandom(8);
    for (auto _ : state) {
        blockfit::Run run;
        for (int r = blockfit::kRows - 4; r < blockfit::kRows; ++r)
            for (int c = 1; c < blockfit::kCols; ++c) run.well[static_cast<std::size_t>(r * blockfit::kCols + c)] = 3;
        run.block = {0, 1, -1, 0};
        const blockfit::Lock lock = blockfit::hardDrop(run, random);
        benchmark::DoNotOptimize(lock.points);
    }
}
BENCHMARK(BM_BlockFitHardDropWithClears);

void BM_TangramGenerate(benchmark::State& state) {
    const Random random = seededRandom(9);
    const int pieces = static_cast<int>(state.range(0));
    for (auto _ : state) {
        auto puzzle = tangram::generate(pieces, random);
        benchmark::DoNotOptimize(puzzle);
    }
}
BENCHMARK(BM_TangramGenerate)->Arg(3)->Arg(5)->Arg(7);

}  // namespace
