#pragma once
// The one random source the rules layer draws from: screens pass the platform's uniform
// source, tests, tools and benchmarks pass a seeded one so every choice can be replayed.

#include <cstdint>
#include <functional>

namespace quorvy {

/// Returns a uniform number in [0, 1) on each call.
using Random = std::function<double()>;

/// An index in [0, count): floor(r × count), kept in range whatever the source returns (NaN too).
int randomIndex(const Random& random, int count);

/// An integer in [a, b]: a + floor(r × (b − a + 1)).
int randomInt(const Random& random, int a, int b);

/// A deterministic source (SplitMix64) for tests, tools and benchmarks.
Random seededRandom(std::uint64_t seed);

}  // namespace quorvy
