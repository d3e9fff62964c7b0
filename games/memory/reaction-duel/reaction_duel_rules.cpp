/*
 * Holds the level table and the pure functions that turn reaction times into an average, a score,
 * stars and a rating, with no state between calls.
 */
#include "games/memory/reaction-duel/reaction_duel_rules.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quorvy::reaction {

namespace {
constexpr Level kLevels[] = {
    {"easy", "Easy", "steady waits", 1500, 3500},
    {"medium", "Medium", "trickier waits", 1000, 4500},
    {"hard", "Hard", "wildly random waits", 800, 6000},
};
}

std::span<const Level> levels() { return kLevels; }

const Level& level(std::string_view id) {
    for (const Level& l : kLevels)
        if (l.id == id) return l;
    // An unknown id falls back to easy, so callers always get a valid reference into the static
    // table.
    return kLevels[0];
}

double drawWait(const Random& random, const Level& level) {
    return level.minWaitMs + random() * (level.maxWaitMs - level.minWaitMs);
}

int average(const std::vector<int>& times) {
    if (times.empty()) return 0;
    // The 0.0 start value makes the sum a double, so the fraction survives for the rounding below.
    const double mean = std::accumulate(times.begin(), times.end(), 0.0) / static_cast<double>(times.size());
    return static_cast<int>(std::floor(mean + 0.5));
}

int soloScore(int average) { return std::max(0, 1200 - average); }

int stars(int average) {
    // An average of 0 is what average() gives for no times, so it must not earn three stars.
    if (average <= 0) return 0;
    return average <= 300 ? 3 : average <= 420 ? 2 : average <= 600 ? 1 : 0;
}

std::string_view rating(int ms) {
    return ms <= 250 ? "Lightning bolt!" : ms <= 350 ? "Super speedy!" : ms <= 500 ? "Quick fingers!" : "Keep practicing!";
}

}  // namespace quorvy::reaction
