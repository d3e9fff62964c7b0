#pragma once
// Fixed-window counters in memory, keyed by text such as "login:addr:a@b.c".
// One server process keeps its own counts; several processes behind a
// balancer would each allow the limit (a shared store can replace this later).

#include "server/core/clock.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace quorvy::server {

/// Counts attempts per key and window.
class RateLimiter {
public:
    RateLimiter(const Clock& clock, std::int64_t windowMs);

    /// Counts one attempt; true when it is within the limit. retryAfterMs tells when the window ends.
    bool allow(const std::string& key, int limit, std::int64_t& retryAfterMs);
    /// Forgets all counts (tests).
    void clear();

private:
    struct Window {
        std::int64_t startMs;
        int count;
    };
    void pruneLocked(std::int64_t now);

    const Clock& clock_;
    std::int64_t windowMs_;
    std::mutex mutex_;
    std::unordered_map<std::string, Window> windows_;
    std::int64_t lastPruneMs_ = 0;
};

}  // namespace quorvy::server
