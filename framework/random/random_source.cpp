/*
 * Turns a source of doubles into bounded indexes and integers, and builds a replayable seeded
 * source. The integer function delegates to the index function, so each call takes at most one
 * draw.
 */
#include "framework/random/random_source.h"

#include <cmath>
#include <memory>

namespace quorvy {

int randomIndex(const Random& random, int count) {
    if (count <= 1) return 0;
    const double scaled = std::floor(random() * count);
    // NaN and out-of-range sources fall back to the nearest valid index.
    if (!(scaled >= 0)) return 0;
    return scaled >= count ? count - 1 : static_cast<int>(scaled);
}

int randomInt(const Random& random, int a, int b) {
    if (b < a) return a;
    return a + randomIndex(random, b - a + 1);
}

Random seededRandom(std::uint64_t seed) {
    // Copies of the returned function share this state, so drawing from one copy advances the
    // others.
    auto state = std::make_shared<std::uint64_t>(seed);
    return [state]() {
        std::uint64_t z = (*state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        // Dropping 11 bits leaves 53, which a double holds exactly, so the result stays below 1.
        return static_cast<double>(z >> 11) * 0x1.0p-53;
    };
}

}  // namespace quorvy
