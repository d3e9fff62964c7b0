#pragma once
// The one timer source of the timing games: steps due at times on a monotonic millisecond
// clock, run in time order. The screen wakes it with a single timer; tests drive it on a
// fake clock, so a whole round replays exactly. No Qt here.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace quorvy::timing {

class Timeline {
public:
    using Id = std::uint64_t;

    /// Runs `action` once the clock reaches `atMs`. Steps due at the same time run in the
    /// order they were added.
    Id at(double atMs, std::function<void()> action);
    /// Drops one step; false when it already ran or was dropped.
    bool cancel(Id id);
    /// Drops every step.
    void clear() { steps_.clear(); }
    bool empty() const { return steps_.empty(); }
    std::size_t size() const { return steps_.size(); }
    /// When the earliest step is due.
    std::optional<double> nextDue() const;
    /// Runs every step due at `nowMs` or earlier, earliest first, including steps those
    /// add that are due by then. `onStep` is told each step's own time before it runs.
    void runDue(double nowMs, const std::function<void(double)>& onStep = {});

private:
    struct Step {
        double at = 0;
        Id id = 0;
        std::function<void()> action;
    };
    std::vector<Step> steps_;
    Id next_ = 1;
};

/// a + (b − a) × f with f clamped to [0, 1].
double lerp(double a, double b, double f);

/// floor(x + 0.5): halves round up, as the scores expect.
long long roundHalfUp(double x);

}  // namespace quorvy::timing
