// Carrom: one computer aim on the opening layout at each difficulty (the search simulates every
// candidate shot on a copy), beside one plain simulated shot, so the two can be read together.

#include "games/board/carrom/carrom_rules.h"

#include <benchmark/benchmark.h>

#include <numbers>

using namespace quorvy;
using namespace quorvy::carrom;

namespace {

void BM_ComputerAimOpening(benchmark::State& state) {
    const auto difficulty = static_cast<Difficulty>(state.range(0));
    Pieces pieces = startLayout();
    placeStriker(pieces, Colour::Dark, 50);
    const Random random = seededRandom(7);
    for (auto _ : state) {
        benchmark::DoNotOptimize(computerAim(pieces, Colour::Dark, difficulty, pocketRadius(difficulty), random));
    }
    state.SetLabel(std::string(difficultyId(difficulty)));
}
BENCHMARK(BM_ComputerAimOpening)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_SimulatedBreak(benchmark::State& state) {
    const Pieces pieces = startLayout();
    for (auto _ : state) {
        benchmark::DoNotOptimize(simulateShot(pieces, {50, -std::numbers::pi / 2, 150}, pocketRadius(Difficulty::Medium), Colour::Light));
    }
}
BENCHMARK(BM_SimulatedBreak)->Unit(benchmark::kMicrosecond);

}  // namespace
