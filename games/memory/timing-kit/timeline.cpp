/*
 * Holds the steps in an unsorted vector and searches it for the earliest one each time, so adding
 * and cancelling need no ordering work.
 */
#include "games/memory/timing-kit/timeline.h"

#include <algorithm>
#include <cmath>

namespace quorvy::timing {

Timeline::Id Timeline::at(double atMs, std::function<void()> action) {
    const Id id = next_++;
    steps_.push_back({atMs, id, std::move(action)});
    return id;
}

bool Timeline::cancel(Id id) {
    return std::erase_if(steps_, [id](const Step& s) { return s.id == id; }) > 0;
}

std::optional<double> Timeline::nextDue() const {
    if (steps_.empty()) return std::nullopt;
    return std::min_element(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) { return a.at < b.at; })->at;
}

void Timeline::runDue(double nowMs, const std::function<void(double)>& onStep) {
    for (;;) {
        auto it = std::min_element(steps_.begin(), steps_.end(), [](const Step& a, const Step& b) {
            // Ids only grow, so the lower id is the step added first.
            return a.at < b.at || (a.at == b.at && a.id < b.id);
        });
        if (it == steps_.end() || it->at > nowMs) return;
        // Taken out before it runs, because its action may add, cancel or clear steps and so
        // invalidate the iterator; the next turn searches afresh.
        Step step = std::move(*it);
        steps_.erase(it);
        if (onStep) onStep(step.at);
        step.action();
    }
}

double lerp(double a, double b, double f) { return a + (b - a) * std::clamp(f, 0.0, 1.0); }

// Halves go towards the larger number, also below zero: -2.5 gives -2.
long long roundHalfUp(double x) { return static_cast<long long>(std::floor(x + 0.5)); }

}  // namespace quorvy::timing
