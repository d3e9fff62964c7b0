#pragma once
// The rate limits of several server instances on one database: the same
// fixed windows as RateLimiter, kept in the rate_windows table so that an
// attacker spreading sign-in or code attempts over the instances meets one
// limit. Keys are stored as SHA-256 hashes (they hold e-mail addresses).
// Only keys under the shared prefixes (sign-in, Google sign-in, e-mail codes,
// mail) go to the database; the rest (refreshes, guest sign-ups, which guard
// one instance's load) stay in this process's memory, as with one instance.
// Each call is one short write transaction; a lost serialisation race is run
// again by the database, which is safe because nothing leaves the database.

#include "server/core/rate_limiter.h"
#include "server/storage/database.h"

namespace quorvy::server {

/// RateLimiter over the database.
class DatabaseRateLimiter final : public RateLimiter {
public:
    DatabaseRateLimiter(Database& database, const Clock& clock, std::int64_t windowMs);

    /// Whether a key's counts are kept in the database.
    static bool isShared(const std::string& key);

    bool allow(const std::string& key, int limit, std::int64_t& retryAfterMs) override;
    RateUsage record(const std::string& key) override;
    RateUsage peek(const std::string& key) override;
    void clear() override;
    std::size_t size() const override;

    /// Deletes closed windows; returns how many (maintenance).
    static std::int64_t sweep(Connection& c, std::int64_t nowMs, std::int64_t windowMs);

private:
    Database& database_;
    const Clock& clock_;
};

}  // namespace quorvy::server
