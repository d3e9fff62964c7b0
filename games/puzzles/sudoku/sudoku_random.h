#pragma once
// The random source the Sudoku generator draws from: the screen passes the platform's uniform
// source, tests, tools and benchmarks pass a seeded one so every puzzle can be rebuilt.

#include <cstdint>
#include <functional>

namespace quorvy::sudoku {

/// Returns a uniform number in [0, 1) on each call.
using Random = std::function<double()>;

/// An index in [0, count): floor(r × count), kept in range whatever the source returns.
int randomIndex(const Random& random, int count);

/// A deterministic source (SplitMix64) for tests, tools and benchmarks.
Random seededRandom(std::uint64_t seed);

}  // namespace quorvy::sudoku
