/*
 * Counts attempts per key in fixed time windows, choosing the store by the key's prefix: shared
 * keys use a database row, the others fall through to the in-memory base class. A shared call
 * hashes the key and reads the clock once, then loads the row and, when it counts, updates it in
 * the same transaction. No other instance can therefore slip in between the check and the
 * increment.
 */
#include "server/storage/shared_rate_limiter.h"

#include "server/core/crypto.h"

namespace quorvy::server {

namespace {

struct Stored {
    bool open = false;  ///< a window that has not closed yet
    std::int64_t startMs = 0;
    int count = 0;
    std::int64_t lastMs = 0;
};

Stored readWindow(Connection& c, const std::string& hash, std::int64_t now, std::int64_t windowMs)
{
    Stored s;
    const auto row = c.queryOne("SELECT started_at, count, last_at FROM rate_windows WHERE key_hash = ?", {hash});
    if (!row) return s;
    s.startMs = row->integer(0);
    s.count = static_cast<int>(row->integer(1));
    s.lastMs = row->integer(2);
    // The end is exclusive: a window of 60000 ms started at 1000 is open at 60999 and closed at
    // 61000, the same moment from which sweep() may delete it.
    s.open = now - s.startMs < windowMs;
    return s;
}

// Opens a new window with one count, or adds one to the open window.
void countOne(Connection& c, const std::string& hash, const Stored& s, std::int64_t now)
{
    if (s.open) {
        c.execute("UPDATE rate_windows SET count = count + 1, last_at = ? WHERE key_hash = ?", {now, hash});
        return;
    }
    // A closed window's row stays until it is swept, so a plain INSERT would hit the primary key;
    // the conflict branch restarts that row at one.
    c.execute("INSERT INTO rate_windows (key_hash, started_at, count, last_at) VALUES (?, ?, 1, ?) "
              "ON CONFLICT (key_hash) DO UPDATE SET started_at = excluded.started_at, count = 1, last_at = excluded.last_at",
              {hash, now, now});
}

}  // namespace

bool DatabaseRateLimiter::isShared(const std::string& key)
{
    static const char* const prefixes[] = {"login:", "google:", "code:", "mail:"};
    for (const char* prefix : prefixes) {
        if (key.rfind(prefix, 0) == 0) return true;
    }
    return false;
}

DatabaseRateLimiter::DatabaseRateLimiter(Database& database, const Clock& clock, std::int64_t windowMs)
    : RateLimiter(clock, windowMs), database_(database), clock_(clock)
{
}

bool DatabaseRateLimiter::allow(const std::string& key, int limit, std::int64_t& retryAfterMs)
{
    if (!isShared(key)) return RateLimiter::allow(key, limit, retryAfterMs);
    const std::string hash = sha256Hex(key);
    const std::int64_t now = clock_.nowMs();
    bool allowed = false;
    database_.write([&](Connection& c) {
        const Stored s = readWindow(c, hash, now, windowMs());
        // With limit 5, the fifth call sees count 4 and passes; the sixth sees 5 and is refused
        // without being counted, so retrying does not raise the count.
        allowed = !s.open || s.count < limit;
        retryAfterMs = s.open ? s.startMs + windowMs() - now : windowMs();
        if (allowed) countOne(c, hash, s, now);
    });
    return allowed;
}

RateUsage DatabaseRateLimiter::record(const std::string& key)
{
    if (!isShared(key)) return RateLimiter::record(key);
    const std::string hash = sha256Hex(key);
    const std::int64_t now = clock_.nowMs();
    RateUsage usage;
    database_.write([&](Connection& c) {
        const Stored s = readWindow(c, hash, now, windowMs());
        countOne(c, hash, s, now);
        // The row was read before countOne(), so this attempt is added by hand.
        usage.count = s.open ? s.count + 1 : 1;
        usage.lastMs = now;
        usage.windowEndMs = (s.open ? s.startMs : now) + windowMs();
    });
    return usage;
}

RateUsage DatabaseRateLimiter::peek(const std::string& key)
{
    if (!isShared(key)) return RateLimiter::peek(key);
    const std::string hash = sha256Hex(key);
    const std::int64_t now = clock_.nowMs();
    RateUsage usage;
    database_.read([&](Connection& c) {
        const Stored s = readWindow(c, hash, now, windowMs());
        if (!s.open) return;
        usage.count = s.count;
        usage.lastMs = s.lastMs;
        usage.windowEndMs = s.startMs + windowMs();
    });
    return usage;
}

void DatabaseRateLimiter::clear()
{
    RateLimiter::clear();
    database_.write([](Connection& c) { c.execute("DELETE FROM rate_windows"); });
}

std::size_t DatabaseRateLimiter::size() const
{
    // Closed windows not yet swept are counted too.
    std::size_t n = RateLimiter::size();
    database_.read([&](Connection& c) {
        const auto row = c.queryOne("SELECT COUNT(*) FROM rate_windows");
        if (row) n += static_cast<std::size_t>(row->integer(0));
    });
    return n;
}

// Runs in the caller's transaction. A windowMs shorter than the limiter's own would delete windows
// still open and reset their counts.
std::int64_t DatabaseRateLimiter::sweep(Connection& c, std::int64_t nowMs, std::int64_t windowMs)
{
    return c.execute("DELETE FROM rate_windows WHERE started_at <= ?", {nowMs - windowMs});
}

}  // namespace quorvy::server
