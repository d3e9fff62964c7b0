#pragma once
// Sign-in sessions and their tokens. A session is one refresh-token family:
// each refresh rotates the refresh token and mints a new access token; a
// rotated refresh token presented again means it was copied, so the whole
// family is revoked. Tokens are random and stored only as SHA-256 hashes.
//
// A refresh token names its family ("qr_{sessionId}.{random}"), so the session
// row alone is enough to recognise an old token: it keeps only the latest
// token's hash and the one just before it, and storage stays the same size
// however often a session refreshes. The token just rotated stays good for a
// short grace period, in which it brings back the same new pair (two refreshes
// racing, or an answer lost on the way); that pair is kept sealed under a key
// derived from the server key and the old token itself, so the stored box is
// useless without the token that may open it.

#include "server/core/crypto.h"
#include "server/storage/database.h"

#include <optional>
#include <string>

namespace quorvy::server {

/// Lifetimes of the tokens, in milliseconds.
struct TokenLifetimes {
    std::int64_t accessMs;
    std::int64_t refreshMs;
};

/// A freshly minted pair.
struct SessionTokens {
    std::string sessionId;
    std::string accessToken;
    std::string refreshToken;
};

/// Whose access token this is.
struct AccessGrant {
    std::string userId;
    std::string sessionId;
};

/// The outcome of a refresh.
struct RefreshOutcome {
    enum class Kind { Rotated, Unknown, Expired, Reused } kind = Kind::Unknown;
    std::string userId;
    SessionTokens tokens;  ///< set when Rotated
    bool repeated = false;  ///< Rotated by re-presenting the token just rotated (the same pair again)
};

/// The longest grace period allowed (sealed pairs older than this are wiped by the sweep).
inline constexpr std::int64_t kMaxRefreshGraceMs = 5 * 60 * 1000;

/// The grace period for a token just rotated, and the key that seals the pair kept for it.
struct RefreshGrace {
    std::int64_t ms = 0;  ///< 0: a rotated token never works again
    SecretKey key{};
};

/// Token prefixes: they tell the kinds apart at a glance (and for lookups).
inline constexpr const char* kAccessTokenPrefix = "qa_";
inline constexpr const char* kRefreshTokenPrefix = "qr_";
inline constexpr const char* kGuestTokenPrefix = "qg_";

/// Starts a new session for the account and returns its first tokens.
SessionTokens startSession(Connection& c, const std::string& userId, std::int64_t nowMs, const TokenLifetimes& ttl);

/// Rotates a refresh token (see RefreshOutcome).
RefreshOutcome rotateRefreshToken(Connection& c, const std::string& refreshToken, std::int64_t nowMs,
                                  const TokenLifetimes& ttl, const RefreshGrace& grace = {});

/// The session a refresh token names, or nothing for a token of another form (for per-session limits).
std::optional<std::string> refreshTokenFamily(const std::string& refreshToken);

/// Result of checking an access token.
struct AccessCheck {
    enum class Kind { Valid, Unknown, Expired } kind = Kind::Unknown;
    AccessGrant grant;
};

/// Looks an access token up.
AccessCheck checkAccessToken(Connection& c, const std::string& accessToken, std::int64_t nowMs);

/// Revokes one session: its refresh and access tokens stop working.
void revokeSession(Connection& c, const std::string& sessionId, std::int64_t nowMs);

/// Revokes every session of the account except keepSessionId (when given).
void revokeUserSessions(Connection& c, const std::string& userId, const std::optional<std::string>& keepSessionId,
                        std::int64_t nowMs);

/// Deletes expired tokens and long-dead sessions; returns the rows removed.
std::int64_t sweepExpiredTokens(Connection& c, std::int64_t nowMs);

}  // namespace quorvy::server
