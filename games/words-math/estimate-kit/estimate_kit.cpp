/*
 * Works out slider positions and party winners in whole numbers, so rounding carries no
 * floating-point error. Midpoints and moves both end in clamp, which puts a value on the slider's
 * grid and inside its bounds. A party round stores one guess per seat and, once full, passes them
 * to closestPlayers; singleTop then works on win counts gathered over many rounds.
 */
#include "games/words-math/estimate-kit/estimate_kit.h"

#include <algorithm>
#include <cstdlib>

namespace quorvy::estimate {

namespace {

// floor(a / b) for b > 0, also for negative a.
int floorDiv(int a, int b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

}  // namespace

int SliderRange::midpoint() const {
    const int s = std::max(1, step);
    // round(x) with halves upward is floor(x + 1/2): (min + max + s) / (2s), in whole numbers.
    return clamp(floorDiv(min + max + s, 2 * s) * s);
}

int SliderRange::clamp(int value) const {
    const int s = std::max(1, step);
    // Steps are counted from min, not from zero: on 10..135 by 5, 77 gives (134 + 5) / 10 = 13
    // steps, so 75.
    const int snapped = min + floorDiv(2 * (value - min) + s, 2 * s) * s;
    // std::clamp requires ordered bounds, so a max below min collapses the range to min.
    return std::clamp(snapped, min, std::max(min, max));
}

int SliderRange::moveBy(int value, int steps) const { return clamp(clamp(value) + steps * std::max(1, step)); }

int SliderRange::pageSteps() const {
    const int s = std::max(1, step);
    return std::max(1, (max - min) / s / 10);
}

std::vector<int> closestPlayers(const std::vector<Guess>& guesses, int actual) {
    std::vector<int> out;
    if (guesses.empty()) return out;
    int best = std::abs(guesses.front().value - actual);
    for (const Guess& g : guesses) best = std::min(best, std::abs(g.value - actual));
    for (const Guess& g : guesses)
        if (std::abs(g.value - actual) == best) out.push_back(g.player);
    return out;
}

bool PartyRound::lock(int value) {
    if (complete()) return false;
    // The seat number is the count of guesses already stored, so seats fill as 0, 1, 2 without a
    // separate counter.
    guesses_.push_back({active(), value});
    return true;
}

std::vector<int> PartyRound::winners(int actual) const {
    if (!complete()) return {};
    return closestPlayers(guesses_, actual);
}

std::optional<int> singleTop(const std::vector<int>& wins) {
    if (wins.empty()) return std::nullopt;
    const auto top = std::max_element(wins.begin(), wins.end());
    if (std::count(wins.begin(), wins.end(), *top) != 1) return std::nullopt;
    return static_cast<int>(top - wins.begin());
}

}  // namespace quorvy::estimate
