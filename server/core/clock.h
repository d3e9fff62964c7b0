#pragma once
// Time source of the server: milliseconds since the Unix epoch, injectable so
// that tests can move time forward (code expiry, token lifetimes, rate windows).

#include <atomic>
#include <chrono>
#include <cstdint>

namespace quorvy::server {

/// Gives the current time in milliseconds since the Unix epoch.
class Clock {
public:
    virtual ~Clock() = default;
    /// The current time in milliseconds since the Unix epoch.
    virtual std::int64_t nowMs() const = 0;
};

/// The wall clock.
class SystemClock final : public Clock {
public:
    std::int64_t nowMs() const override
    {
        using namespace std::chrono;
        return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    }
};

/// A clock that only moves when told to (tests).
class ManualClock final : public Clock {
public:
    explicit ManualClock(std::int64_t startMs = 1'700'000'000'000) : now_(startMs) {}
    std::int64_t nowMs() const override { return now_.load(); }
    /// Moves the clock forward by the given milliseconds.
    void advance(std::int64_t ms) { now_ += ms; }

private:
    std::atomic<std::int64_t> now_;
};

}  // namespace quorvy::server
