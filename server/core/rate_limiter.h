#pragma once
// Fixed-window counters in memory, keyed by text such as "login:addr:a@b.c".
// One server process keeps its own counts; several instances on one
// PostgreSQL use DatabaseRateLimiter (server/storage/shared_rate_limiter.h)
// instead, which keeps the same counts in the database.
//
// The table is split into shards, each with its own lock, so one busy key
// never holds up the others. Every window has the same length, so the entries
// of a shard expire in the order they were opened: each call drops at most a
// few expired entries from the front of that order, which keeps expiry at a
// constant cost per call. The table has a hard entry cap; when it is full the
// oldest window is dropped to make room, so junk keys cannot grow it.

#include "server/core/clock.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace quorvy::server {

/// What a key has used in its current window.
struct RateUsage {
    int count = 0;              ///< attempts (or failures) counted in the window
    std::int64_t lastMs = 0;    ///< when the last one was counted (0 when none)
    std::int64_t windowEndMs = 0;  ///< when the window closes (0 when none is open)
};

/// Counts attempts per key and window.
class RateLimiter {
public:
    /// maxEntries bounds the whole table (keys kept at once).
    RateLimiter(const Clock& clock, std::int64_t windowMs, std::size_t maxEntries = 200'000);
    virtual ~RateLimiter() = default;
    RateLimiter(const RateLimiter&) = delete;
    RateLimiter& operator=(const RateLimiter&) = delete;

    /// Counts one attempt; true when it is within the limit. retryAfterMs tells when the window ends.
    /// A refused attempt is not counted.
    virtual bool allow(const std::string& key, int limit, std::int64_t& retryAfterMs);
    /// Counts one event without a limit (for example a failed password); returns the usage after it.
    virtual RateUsage record(const std::string& key);
    /// The key's usage in its open window, without counting anything.
    virtual RateUsage peek(const std::string& key);
    /// Forgets all counts (tests).
    virtual void clear();
    /// Keys held at the moment (expired ones may linger until calls sweep them).
    virtual std::size_t size() const;
    /// The window length.
    std::int64_t windowMs() const { return windowMs_; }

private:
    static constexpr std::size_t kShards = 16;
    struct Window {
        std::int64_t startMs;
        int count;
        std::int64_t lastMs;
    };
    struct Opened {
        std::string key;
        std::int64_t startMs;
    };
    struct Shard {
        mutable std::mutex mutex;
        std::unordered_map<std::string, Window> windows;
        std::deque<Opened> order;  // windows in the order they were opened
    };

    Shard& shardFor(std::string_view key);
    // Finds the key's open window, opening a new one when needed (under the shard lock).
    Window& windowLocked(Shard& shard, const std::string& key, std::int64_t now);
    void sweepLocked(Shard& shard, std::int64_t now, std::size_t budget);

    const Clock& clock_;
    std::int64_t windowMs_;
    std::size_t maxPerShard_;
    std::array<Shard, kShards> shards_;
};

/// The part of a client address that rate limits and connection caps count by: an IPv4 address
/// as it is (also when written as IPv4-mapped IPv6), an IPv6 address by its /64 network, since one
/// machine usually holds a whole /64. Anything else is returned unchanged.
std::string addressBucket(const std::string& address);

}  // namespace quorvy::server
