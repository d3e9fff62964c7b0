/*
 * Mints, checks, rotates and revokes session tokens with SQL on the caller's connection.
 * startSession writes an auth_sessions row with the refresh token's hash, and access_tokens rows
 * point to it by session_id. rotateRefreshToken moves the hash from refresh_hash to previous_hash,
 * so a presented token is the current one, the one just before it, or neither, and each case takes
 * its own path. revokeSession ends a session both for a reused token and for an account-wide
 * revoke. Time comes in as nowMs, in milliseconds.
 */
#include "server/auth/token_store.h"

#include "server/core/crypto.h"

#include <nlohmann/json.hpp>

namespace quorvy::server {

namespace {

// Longer refresh tokens are refused before they are hashed or used in a query, which bounds the
// work one request can cause.
constexpr std::size_t kMaxRefreshTokenLength = 128;

// The plain token exists only in the return value, since the row keeps its hash; a lost token can
// be replaced but not read back. The session must have its own row, or the join in
// checkAccessToken finds nothing.
std::string mintAccessToken(Connection& c, const std::string& sessionId, std::int64_t nowMs, const TokenLifetimes& ttl)
{
    std::string token = randomToken(kAccessTokenPrefix);
    c.execute("INSERT INTO access_tokens (token_hash, session_id, expires_at) VALUES (?, ?, ?)",
              {sha256Hex(token), sessionId, nowMs + ttl.accessMs});
    return token;
}

std::string mintRefreshToken(const std::string& sessionId)
{
    // The dot marks the end of the session id, so refreshTokenFamily can cut the id out without a
    // query.
    return randomToken(std::string(kRefreshTokenPrefix) + sessionId + ".");
}

bool plausibleSessionId(std::string_view id)
{
    // 26 is the two characters of "s_" plus 24 lower-case hex digits. Testing the size first keeps
    // substr(2) from throwing on a shorter id.
    if (id.size() != 26 || id.substr(0, 2) != "s_") return false;
    for (const char ch : id.substr(2)) {
        if (!((ch >= '0' && ch <= '9') || (ch >= 'a' && ch <= 'f'))) return false;
    }
    return true;
}

}  // namespace

std::optional<std::string> refreshTokenFamily(const std::string& refreshToken)
{
    if (refreshToken.rfind(kRefreshTokenPrefix, 0) != 0 || refreshToken.size() > kMaxRefreshTokenLength) return std::nullopt;
    const std::size_t start = std::string_view(kRefreshTokenPrefix).size();
    const auto dot = refreshToken.find('.', start);
    if (dot == std::string::npos) return std::nullopt;
    // The prefix "qr_" makes start 3, so a 26-character id puts the dot at 29 and substr(3, 26)
    // gives the id.
    std::string id = refreshToken.substr(start, dot - start);
    if (!plausibleSessionId(id)) return std::nullopt;
    return id;
}

SessionTokens startSession(Connection& c, const std::string& userId, std::int64_t nowMs, const TokenLifetimes& ttl)
{
    SessionTokens t;
    t.sessionId = randomId("s_");
    t.refreshToken = mintRefreshToken(t.sessionId);
    // The session row goes in before the access token that refers to it.
    c.execute(
        "INSERT INTO auth_sessions (id, user_id, created_at, last_used_at, revoked_at, refresh_hash, refresh_expires_at)"
        " VALUES (?, ?, ?, ?, NULL, ?, ?)",
        {t.sessionId, userId, nowMs, nowMs, sha256Hex(t.refreshToken), nowMs + ttl.refreshMs});
    t.accessToken = mintAccessToken(c, t.sessionId, nowMs, ttl);
    return t;
}

RefreshOutcome rotateRefreshToken(Connection& c, const std::string& refreshToken, std::int64_t nowMs,
                                  const TokenLifetimes& ttl, const RefreshGrace& grace)
{
    RefreshOutcome out;
    if (refreshToken.rfind(kRefreshTokenPrefix, 0) != 0 || refreshToken.size() > kMaxRefreshTokenLength) return out;
    const std::string hash = sha256Hex(refreshToken);
    const auto family = refreshTokenFamily(refreshToken);
    // Tokens issued before they named their family are found by their hash.
    const char* columns =
        "SELECT id, user_id, revoked_at, refresh_hash, refresh_expires_at, previous_hash, rotated_at, grace_box"
        " FROM auth_sessions WHERE ";
    // Looking up by id finds the row even when the presented token's hash is no longer stored,
    // which is what lets the steps below recognise an old token.
    const auto row = family ? c.queryOne(std::string(columns) + "id = ?", {*family})
                            : c.queryOne(std::string(columns) + "refresh_hash = ?", {hash});
    if (!row) return out;
    const std::string sessionId = row->text(0);
    // Set before the revoked check, so the caller learns the account even when the outcome stays
    // Unknown.
    out.userId = row->text(1);
    if (!row->isNull(2)) return out;  // revoked family: Unknown

    if (!row->isNull(3) && constantTimeEquals(row->text(3), hash)) {
        // The expiry millisecond itself already counts as expired. The row is left as it is, for
        // the sweep to remove.
        if (row->integer(4) <= nowMs) {
            out.kind = RefreshOutcome::Kind::Expired;
            return out;
        }
        SessionTokens t;
        t.sessionId = sessionId;
        t.refreshToken = mintRefreshToken(sessionId);
        // The old access tokens of this session end with the rotation.
        c.execute("DELETE FROM access_tokens WHERE session_id = ?", {sessionId});
        // Minted after the DELETE, which would otherwise remove the new token as well.
        t.accessToken = mintAccessToken(c, sessionId, nowMs, ttl);
        // With no grace period this stays NULL and overwrites the box of the rotation before.
        SqlValue box = nullptr;
        if (grace.ms > 0) {
            box = sealWithSecret(grace.key, refreshToken,
                                 nlohmann::json{{"a", t.accessToken}, {"r", t.refreshToken}}.dump());
        }
        // SQL takes the right-hand sides from the row as it was, so previous_hash receives the old
        // hash although the same statement replaces refresh_hash.
        c.execute(
            "UPDATE auth_sessions SET previous_hash = refresh_hash, refresh_hash = ?, refresh_expires_at = ?,"
            " rotated_at = ?, grace_box = ?, last_used_at = ? WHERE id = ?",
            {sha256Hex(t.refreshToken), nowMs + ttl.refreshMs, nowMs, box, nowMs, sessionId});
        out.tokens = std::move(t);
        out.kind = RefreshOutcome::Kind::Rotated;
        return out;
    }

    const bool justRotated = !row->isNull(5) && constantTimeEquals(row->text(5), hash);
    // The limit is strict: with a grace of 30000 ms and a rotation at 1000000, a repeat at 1029999
    // gets the pair, and one at 1030000 falls through to the revoke.
    if (justRotated && grace.ms > 0 && !row->isNull(7) && nowMs - row->integer(6) < grace.ms) {
        // Two refreshes raced, or the answer was lost: the same pair again, while it is still the latest.
        if (const auto opened = openWithSecret(grace.key, refreshToken, row->text(7))) {
            // With exceptions off, bad JSON gives a discarded value that is not an object, so it
            // falls through instead of throwing.
            const auto pair = nlohmann::json::parse(*opened, nullptr, false);
            if (pair.is_object() && pair.contains("a") && pair.contains("r")) {
                out.tokens = SessionTokens{sessionId, pair["a"].get<std::string>(), pair["r"].get<std::string>()};
                out.kind = RefreshOutcome::Kind::Rotated;
                out.repeated = true;
                return out;
            }
        }
    }
    if (!family && !justRotated) return out;  // a hash match above is the only way in without a family
    // An older token of this family is back: someone holds a copy. End the family.
    revokeSession(c, sessionId, nowMs);
    out.kind = RefreshOutcome::Kind::Reused;
    return out;
}

AccessCheck checkAccessToken(Connection& c, const std::string& accessToken, std::int64_t nowMs)
{
    AccessCheck out;
    if (accessToken.rfind(kAccessTokenPrefix, 0) != 0) return out;
    // A revoked session is filtered out here, so its tokens come back as Unknown, not Expired.
    const auto row = c.queryOne(
        "SELECT s.user_id, s.id, a.expires_at FROM access_tokens a JOIN auth_sessions s ON s.id = a.session_id"
        " WHERE a.token_hash = ? AND s.revoked_at IS NULL",
        {sha256Hex(accessToken)});
    if (!row) return out;
    // The grant is filled for an expired token too, so callers must look at kind before using it.
    out.grant = AccessGrant{row->text(0), row->text(1)};
    out.kind = row->integer(2) > nowMs ? AccessCheck::Kind::Valid : AccessCheck::Kind::Expired;
    return out;
}

void revokeSession(Connection& c, const std::string& sessionId, std::int64_t nowMs)
{
    // The IS NULL guard keeps the first revocation time when a session is revoked twice; the sweep
    // counts its day from that time.
    c.execute("UPDATE auth_sessions SET revoked_at = ?, grace_box = NULL WHERE id = ? AND revoked_at IS NULL",
              {nowMs, sessionId});
    c.execute("DELETE FROM access_tokens WHERE session_id = ?", {sessionId});
}

void revokeUserSessions(Connection& c, const std::string& userId, const std::optional<std::string>& keepSessionId,
                        std::int64_t nowMs)
{
    const auto rows = c.query("SELECT id FROM auth_sessions WHERE user_id = ? AND revoked_at IS NULL", {userId});
    for (const auto& row : rows) {
        const std::string id = row.text(0);
        if (keepSessionId && id == *keepSessionId) continue;
        revokeSession(c, id, nowMs);
    }
}

std::int64_t sweepExpiredTokens(Connection& c, std::int64_t nowMs)
{
    // Sessions are kept for at least a day after their last use. A 30-day refresh token was last
    // renewed 30 days before it expires, so the day matters only for shorter lifetimes and for
    // revoked sessions.
    const std::int64_t dayAgo = nowMs - 24LL * 3600 * 1000;
    std::int64_t removed = 0;
    removed += c.execute("DELETE FROM access_tokens WHERE expires_at <= ?", {nowMs});
    // A session whose refresh token has expired, or that was revoked, can never be used again.
    removed += c.execute(
        "DELETE FROM auth_sessions WHERE last_used_at <= ? AND"
        " ((refresh_expires_at IS NULL OR refresh_expires_at <= ?) OR (revoked_at IS NOT NULL AND revoked_at <= ?))",
        {dayAgo, nowMs, dayAgo});
    // Sealed pairs outlive their grace period only until the next sweep.
    c.execute("UPDATE auth_sessions SET grace_box = NULL WHERE grace_box IS NOT NULL AND rotated_at <= ?",
              {nowMs - kMaxRefreshGraceMs});
    // Wiped boxes are not counted, because their rows stay.
    return removed;
}

}  // namespace quorvy::server
