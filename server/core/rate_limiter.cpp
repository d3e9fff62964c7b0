/*
 * Counts events per key in fixed windows and reduces client addresses to the text they are counted
 * under. A call reads the clock, picks the key's shard by hash, locks it and sweeps a few expired
 * windows before it looks at the key. Each shard pairs a map of windows with a queue of opening
 * records, and a record stands for a window only while their start times agree. allow and record
 * open a window when none is running; peek doesn't. The methods ending in Locked expect the caller
 * to hold the shard's mutex.
 */
#include "server/core/rate_limiter.h"

#include <arpa/inet.h>

#include <algorithm>
#include <functional>

namespace quorvy::server {

namespace {
// Expired windows removed per call at most: a little more than one per call,
// so the sweep always keeps pace with the windows being opened.
constexpr std::size_t kSweepPerCall = 4;
}  // namespace

// The cap is split evenly: 200,000 entries over 16 shards is 12,500 each. Every shard may hold at
// least one window, even when maxEntries is below 16.
RateLimiter::RateLimiter(const Clock& clock, std::int64_t windowMs, std::size_t maxEntries)
    : clock_(clock), windowMs_(windowMs), maxPerShard_(std::max<std::size_t>(1, maxEntries / kShards))
{
}

RateLimiter::Shard& RateLimiter::shardFor(std::string_view key)
{
    // A key maps to the same shard each time, so that shard's lock is enough to guard its count.
    return shards_[std::hash<std::string_view>{}(key) % kShards];
}

void RateLimiter::sweepLocked(Shard& shard, std::int64_t now, std::size_t budget)
{
    while (budget > 0 && !shard.order.empty()) {
        const Opened& front = shard.order.front();
        if (now - front.startMs < windowMs_) return;  // everything behind it is younger
        const auto it = shard.windows.find(front.key);
        // The key may have opened a newer window since; then a later record stands for it.
        if (it != shard.windows.end() && it->second.startMs == front.startMs) shard.windows.erase(it);
        // front refers into the deque, so the record may go only after its last use.
        shard.order.pop_front();
        --budget;
    }
}

RateLimiter::Window& RateLimiter::windowLocked(Shard& shard, const std::string& key, std::int64_t now)
{
    sweepLocked(shard, now, kSweepPerCall);
    auto it = shard.windows.find(key);
    // With a window of 900,000 ms, an age of 899,999 is still open and 900,000 is expired.
    if (it != shard.windows.end() && now - it->second.startMs < windowMs_) return it->second;
    if (it == shard.windows.end()) {
        // Full: drop the oldest windows (expired or not) to make room. Their keys start afresh,
        // which is the price of a bounded table; the order record of each is consumed here.
        while (shard.windows.size() >= maxPerShard_ && !shard.order.empty()) {
            const Opened& front = shard.order.front();
            const auto old = shard.windows.find(front.key);
            if (old != shard.windows.end() && old->second.startMs == front.startMs) shard.windows.erase(old);
            shard.order.pop_front();
        }
        it = shard.windows.emplace(key, Window{now, 0, 0}).first;
    } else {
        // An expired window that wasn't swept yet is reused in place, so the table doesn't grow
        // and nothing is evicted. Its old record stays queued and is later skipped because the
        // start times differ.
        it->second = Window{now, 0, 0};
    }
    // Each opened window needs its record here: sweeping and eviction find windows only through
    // this queue.
    shard.order.push_back(Opened{key, now});
    return it->second;
}

bool RateLimiter::allow(const std::string& key, int limit, std::int64_t& retryAfterMs)
{
    const std::int64_t now = clock_.nowMs();
    Shard& shard = shardFor(key);
    std::lock_guard lock(shard.mutex);
    Window& w = windowLocked(shard, key, now);
    // Set for allowed attempts too. A 900,000 ms window opened 1,000 ms ago gives 899,000.
    retryAfterMs = w.startMs + windowMs_ - now;
    // With a limit of 10, attempts one to ten see counts 0 to 9 and pass; the eleventh sees 10 and
    // is refused.
    if (w.count >= limit) return false;
    ++w.count;
    w.lastMs = now;
    return true;
}

RateUsage RateLimiter::record(const std::string& key)
{
    const std::int64_t now = clock_.nowMs();
    Shard& shard = shardFor(key);
    std::lock_guard lock(shard.mutex);
    Window& w = windowLocked(shard, key, now);
    // Keeps counting with no ceiling, so the caller decides what a high count means.
    ++w.count;
    w.lastMs = now;
    return RateUsage{w.count, w.lastMs, w.startMs + windowMs_};
}

RateUsage RateLimiter::peek(const std::string& key)
{
    const std::int64_t now = clock_.nowMs();
    Shard& shard = shardFor(key);
    std::lock_guard lock(shard.mutex);
    sweepLocked(shard, now, kSweepPerCall);
    const auto it = shard.windows.find(key);
    // The small sweep may have left this key's expired window in the map, so its age is checked
    // here as well.
    if (it == shard.windows.end() || now - it->second.startMs >= windowMs_) return {};
    return RateUsage{it->second.count, it->second.lastMs, it->second.startMs + windowMs_};
}

void RateLimiter::clear()
{
    // Locks one shard at a time, so counts made meanwhile in a shard already cleared survive.
    for (Shard& shard : shards_) {
        std::lock_guard lock(shard.mutex);
        shard.windows.clear();
        shard.order.clear();
    }
}

std::size_t RateLimiter::size() const
{
    std::size_t total = 0;
    for (const Shard& shard : shards_) {
        std::lock_guard lock(shard.mutex);
        // Shards are read one after another, so under load the total is not a snapshot of a single
        // moment.
        total += shard.windows.size();
    }
    return total;
}

std::string addressBucket(const std::string& address)
{
    in6_addr v6{};
    // Text without a colon, such as plain IPv4, skips parsing; text with one that isn't valid IPv6
    // also comes back as it was.
    if (address.find(':') == std::string::npos || ::inet_pton(AF_INET6, address.c_str(), &v6) != 1) return address;
    static const unsigned char mappedPrefix[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    if (std::equal(mappedPrefix, mappedPrefix + 12, v6.s6_addr)) {
        char text[INET_ADDRSTRLEN];
        // The last four bytes hold the IPv4 address. Printing them in dotted form puts both
        // spellings of one client in the same bucket.
        if (::inet_ntop(AF_INET, v6.s6_addr + 12, text, sizeof text)) return text;
        return address;
    }
    // Bytes 8 to 15 are the lower 64 bits; clearing them makes all addresses of one /64 print
    // alike.
    for (int i = 8; i < 16; ++i) v6.s6_addr[i] = 0;
    char text[INET6_ADDRSTRLEN];
    if (!::inet_ntop(AF_INET6, &v6, text, sizeof text)) return address;
    return std::string(text) + "/64";
}

}  // namespace quorvy::server
