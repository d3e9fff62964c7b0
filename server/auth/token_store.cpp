/*
 * Keeps sign-in sessions in three tables: the session row, its access tokens and its refresh
 * tokens. startSession and rotateRefreshToken both end in mintTokens, which hands out the plain
 * tokens once and stores their hashes, so later lookups hash what the client presents. Revocation
 * is marked on the session row, and both lookups consult it. The caller supplies the connection
 * and the current time.
 */
#include "server/auth/token_store.h"

#include "server/core/crypto.h"

namespace quorvy::server {

namespace {

SessionTokens mintTokens(Connection& c, const std::string& sessionId, std::int64_t nowMs, const TokenLifetimes& ttl)
{
    SessionTokens t;
    t.sessionId = sessionId;
    t.accessToken = randomToken(kAccessTokenPrefix);
    t.refreshToken = randomToken(kRefreshTokenPrefix);
    // The expiry is the first moment the token no longer works: minted at 1000 with a lifetime of
    // 500, it is valid at 1499 and expired at 1500.
    c.execute("INSERT INTO access_tokens (token_hash, session_id, expires_at) VALUES (?, ?, ?)",
              {sha256Hex(t.accessToken), sessionId, nowMs + ttl.accessMs});
    c.execute("INSERT INTO refresh_tokens (token_hash, session_id, expires_at, used_at) VALUES (?, ?, ?, NULL)",
              {sha256Hex(t.refreshToken), sessionId, nowMs + ttl.refreshMs});
    return t;
}

}  // namespace

SessionTokens startSession(Connection& c, const std::string& userId, std::int64_t nowMs, const TokenLifetimes& ttl)
{
    const std::string sessionId = randomId("s_");
    c.execute("INSERT INTO auth_sessions (id, user_id, created_at, last_used_at, revoked_at) VALUES (?, ?, ?, ?, NULL)",
              {sessionId, userId, nowMs, nowMs});
    return mintTokens(c, sessionId, nowMs, ttl);
}

RefreshOutcome rotateRefreshToken(Connection& c, const std::string& refreshToken, std::int64_t nowMs,
                                  const TokenLifetimes& ttl)
{
    RefreshOutcome out;
    // Text with another prefix, such as an access token, stays Unknown without a database lookup.
    if (refreshToken.rfind(kRefreshTokenPrefix, 0) != 0) return out;
    const std::string hash = sha256Hex(refreshToken);
    const auto row = c.queryOne(
        "SELECT r.session_id, r.expires_at, r.used_at, s.user_id, s.revoked_at"
        " FROM refresh_tokens r JOIN auth_sessions s ON s.id = r.session_id WHERE r.token_hash = ?",
        {hash});
    if (!row) return out;
    const std::string sessionId = row->text(0);
    out.userId = row->text(3);
    if (!row->isNull(4)) return out;  // revoked family: Unknown
    // Reuse is tested before expiry, so an exchanged token that has also expired still ends the
    // family. Once the family is revoked, the check above answers Unknown instead.
    if (!row->isNull(2)) {
        // A token that was already exchanged is back: someone holds a copy. End the family.
        revokeSession(c, sessionId, nowMs);
        out.kind = RefreshOutcome::Kind::Reused;
        return out;
    }
    if (row->integer(1) <= nowMs) {
        out.kind = RefreshOutcome::Kind::Expired;
        return out;
    }
    // The used row is marked rather than deleted, because that mark is what reveals a second use.
    c.execute("UPDATE refresh_tokens SET used_at = ? WHERE token_hash = ?", {nowMs, hash});
    // The old access tokens of this session end with the rotation.
    c.execute("DELETE FROM access_tokens WHERE session_id = ?", {sessionId});
    c.execute("UPDATE auth_sessions SET last_used_at = ? WHERE id = ?", {nowMs, sessionId});
    // Must come after the delete above, which would otherwise remove the new access token as well.
    out.tokens = mintTokens(c, sessionId, nowMs, ttl);
    out.kind = RefreshOutcome::Kind::Rotated;
    return out;
}

AccessCheck checkAccessToken(Connection& c, const std::string& accessToken, std::int64_t nowMs)
{
    AccessCheck out;
    if (accessToken.rfind(kAccessTokenPrefix, 0) != 0) return out;
    const auto row = c.queryOne(
        "SELECT s.user_id, s.id, a.expires_at FROM access_tokens a JOIN auth_sessions s ON s.id = a.session_id"
        " WHERE a.token_hash = ? AND s.revoked_at IS NULL",
        {sha256Hex(accessToken)});
    if (!row) return out;
    // The grant is filled in for expired tokens too, so callers must check kind before relying on
    // it. Tokens of revoked sessions never get this far and stay Unknown.
    out.grant = AccessGrant{row->text(0), row->text(1)};
    out.kind = row->integer(2) > nowMs ? AccessCheck::Kind::Valid : AccessCheck::Kind::Expired;
    return out;
}

void revokeSession(Connection& c, const std::string& sessionId, std::int64_t nowMs)
{
    // A repeated call keeps the first revocation time. Refresh token rows stay in place;
    // rotateRefreshToken refuses them because of revoked_at.
    c.execute("UPDATE auth_sessions SET revoked_at = ? WHERE id = ? AND revoked_at IS NULL", {nowMs, sessionId});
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
    std::int64_t removed = 0;
    removed += c.execute("DELETE FROM access_tokens WHERE expires_at <= ?", {nowMs});
    // Runs before the session delete, so a session that loses its last refresh token here can go
    // in the same pass if it was last used at least 24 hours ago.
    removed += c.execute("DELETE FROM refresh_tokens WHERE expires_at <= ?", {nowMs});
    // A session with no refresh token left can never be used again.
    removed += c.execute(
        "DELETE FROM auth_sessions WHERE NOT EXISTS (SELECT 1 FROM refresh_tokens r WHERE r.session_id = auth_sessions.id)"
        " AND last_used_at <= ?",
        {nowMs - 24LL * 3600 * 1000});
    return removed;
}

}  // namespace quorvy::server
