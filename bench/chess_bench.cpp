// Chess speed: perft (the move generator and make-move) in nodes per second, and the time
// the hard computer level takes to choose a move on middlegame positions.

#include "games/board/chess/chess_coach.h"
#include "games/board/chess/chess_engine.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>

namespace {

using namespace quorvy::chess;

const char* const kPositions[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "r1bq1rk1/pppp1ppp/2n2n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 b - - 0 6",
};

Position load(int index) {
    const FenResult r = parseFen(kPositions[index]);
    if (!r) {
        std::fprintf(stderr, "bad benchmark position %d: %s\n", index, r.error.c_str());
        std::abort();
    }
    return *r.position;
}

// Perft as published (the last ply counted from the move list, as every perft tool does).
void BM_Perft(benchmark::State& state) {
    const Position pos = load(static_cast<int>(state.range(0)));
    const int depth = static_cast<int>(state.range(1));
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        nodes += perft(pos, depth);
    }
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Perft)->Args({0, 5})->Args({1, 4})->Args({2, 4})->Unit(benchmark::kMillisecond);

// Every leaf generated and played: the cost of one full node, without the last-ply shortcut.
std::uint64_t perftPlayingLeaves(const Position& pos, int depth) {
    if (depth == 0) return 1;
    MoveList moves;
    generateLegal(pos, moves);
    std::uint64_t nodes = 0;
    for (Move m : moves) {
        Position next = pos;
        next.play(m);
        nodes += perftPlayingLeaves(next, depth - 1);
    }
    return nodes;
}

void BM_PerftPlayingLeaves(benchmark::State& state) {
    const Position pos = load(static_cast<int>(state.range(0)));
    const int depth = static_cast<int>(state.range(1));
    std::uint64_t nodes = 0;
    for (auto _ : state) {
        nodes += perftPlayingLeaves(pos, depth);
    }
    state.counters["nodes"] = benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PerftPlayingLeaves)->Args({0, 5})->Args({1, 4})->Unit(benchmark::kMillisecond);

// The hard level choosing a move (all of its search; no thinking delay).
void BM_HardMove(benchmark::State& state) {
    const Position pos = load(static_cast<int>(state.range(0)));
    const Random random = seededRandom(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(chooseMove(pos, Level::Hard, random));
    }
}
BENCHMARK(BM_HardMove)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

// The coach grading a user move in the learning game (depth 2 for every legal move).
void BM_GradeMove(benchmark::State& state) {
    const Position pos = load(static_cast<int>(state.range(0)));
    const Move move = legalMoves(pos)[0];
    for (auto _ : state) {
        benchmark::DoNotOptimize(gradeMove(pos, move));
    }
}
BENCHMARK(BM_GradeMove)->DenseRange(1, 3)->Unit(benchmark::kMillisecond);

}  // namespace
