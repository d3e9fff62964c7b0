/*
 * Counts attempts per key in windows that start with a key's first attempt.
 */
#include "server/core/rate_limiter.h"

namespace quorvy::server {

namespace {
// Not a hard cap: a sweep removes only windows that have ended.
constexpr std::size_t kPruneAbove = 100000;  // keys kept before old windows are swept out
}

RateLimiter::RateLimiter(const Clock& clock, std::int64_t windowMs) : clock_(clock), windowMs_(windowMs)
{
}

bool RateLimiter::allow(const std::string& key, int limit, std::int64_t& retryAfterMs)
{
    const std::int64_t now = clock_.nowMs();
    std::lock_guard lock(mutex_);
    if (windows_.size() > kPruneAbove || now - lastPruneMs_ > windowMs_) pruneLocked(now);
    auto [it, inserted] = windows_.try_emplace(key, Window{now, 0});
    Window& w = it->second;
    // A sweep may not have run yet, so an ended window is restarted here.
    if (now - w.startMs >= windowMs_) w = Window{now, 0};
    retryAfterMs = w.startMs + windowMs_ - now;
    // Refused attempts are not counted and do not extend the window.
    if (w.count >= limit) return false;
    ++w.count;
    return true;
}

void RateLimiter::clear()
{
    std::lock_guard lock(mutex_);
    windows_.clear();
}

// The caller must hold mutex_.
void RateLimiter::pruneLocked(std::int64_t now)
{
    lastPruneMs_ = now;
    for (auto it = windows_.begin(); it != windows_.end();) {
        if (now - it->second.startMs >= windowMs_) it = windows_.erase(it);
        else ++it;
    }
}

}  // namespace quorvy::server
