#pragma once
// Sign-in sessions and their tokens. A session is one refresh-token family:
// each refresh rotates the refresh token and mints a new access token; a
// rotated refresh token presented again means it was copied, so the whole
// family is revoked. Tokens are random and stored only as SHA-256 hashes.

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
};

/// Token prefixes: they tell the kinds apart at a glance (and for lookups).
inline constexpr const char* kAccessTokenPrefix = "qa_";
inline constexpr const char* kRefreshTokenPrefix = "qr_";
inline constexpr const char* kGuestTokenPrefix = "qg_";

/// Starts a new session for the account and returns its first tokens.
SessionTokens startSession(Connection& c, const std::string& userId, std::int64_t nowMs, const TokenLifetimes& ttl);

/// Rotates a refresh token (see RefreshOutcome).
RefreshOutcome rotateRefreshToken(Connection& c, const std::string& refreshToken, std::int64_t nowMs,
                                  const TokenLifetimes& ttl);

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
