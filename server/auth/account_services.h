#pragma once
// Everything the account and guest endpoints share: storage, clock, password
// hashing, the code key, the outbox, rate limits, Google checks and rooms,
// plus the small steps several endpoints take (bearer checks, rate limits,
// session answers, code mails).

#include "server/auth/google_id_token.h"
#include "server/auth/guest_store.h"
#include "server/auth/token_store.h"
#include "server/auth/user_store.h"
#include "server/core/clock.h"
#include "server/core/config.h"
#include "server/core/crypto.h"
#include "server/core/rate_limiter.h"
#include "server/core/worker_pool.h"
#include "server/http/router.h"
#include "server/mail/outbox.h"
#include "server/rooms/room_directory.h"
#include "server/storage/database.h"

#include <nlohmann/json.hpp>

namespace quorvy::server {

/// Lifetimes and limits of the account endpoints.
struct AccountSettings {
    TokenLifetimes tokens{15 * 60 * 1000, 30LL * 24 * 3600 * 1000};
    std::int64_t guestTokenTtlMs = 365LL * 24 * 3600 * 1000;
    RateRule rateLogin{10, 100};
    RateRule rateMail{5, 30};
    RateRule rateCode{10, 60};
    RateRule rateRefresh{30, 600};
    int rateGuest = 30;
    std::int64_t refreshGraceMs = 30 * 1000;
};

/// The collaborators of the account and guest endpoints.
struct AccountServices {
    Database& db;
    const Clock& clock;
    const PasswordHasher& hasher;
    SecretKey codeKey;
    SecretKey graceKey;  ///< seals the pair kept for a refresh token's grace period
    Outbox& outbox;
    WorkerPool& background;  ///< work done after answering (so that answers take the same time either way)
    RateLimiter& limiter;
    const GoogleIdTokenVerifier& google;
    RoomDirectory& rooms;
    AccountSettings settings;

    std::int64_t now() const { return clock.nowMs(); }
};

/// The signed-in account behind the request's bearer token; 401 when missing, unknown or expired,
/// 403 for a guest token.
AccessGrant requireAccount(AccountServices& s, RequestContext& ctx);

/// The guest behind the request's bearer token; 401 when missing, unknown or expired, 403 for an account token.
GuestGrant requireGuest(AccountServices& s, RequestContext& ctx);

/// Counts one attempt against the per-client limit, then (only when the client is within it) against
/// the per-address limit; 429 when over either. A client over its own limit never uses up the address's.
void enforceRateLimit(AccountServices& s, const std::string& action, const RateRule& rule,
                      const std::string& normalisedEmail, const std::string& clientAddress);
/// Sign-in throttling. Each attempt counts against the client's limit (429 when over, nothing counted
/// for the account). An account with many recent failed passwords slows down: a client that failed
/// recently must wait a delay that doubles with each further failure, while a client with no recent
/// failure is always let through to the password check, so a correct password still signs in.
void checkSignInAllowed(AccountServices& s, const std::string& accountKey, const std::string& clientAddress);
/// Records a failed password for the account and the client.
void recordSignInFailure(AccountServices& s, const std::string& accountKey, const std::string& clientAddress);

/// Counts one attempt against a per-client limit only.
void enforceClientRateLimit(AccountServices& s, const std::string& action, int limit, const std::string& clientAddress);

/// The session answer: accessToken, refreshToken, expiresIn (seconds), account.
nlohmann::json sessionJson(const SessionTokens& tokens, const UserRecord& user, const TokenLifetimes& ttl);

/// Queues the mail that carries a verification or reset code.
void sendCodeMail(AccountServices& s, const UserRecord& user, const std::string& code, bool reset);

/// The display name to give an account made from a name that may be missing or too long.
std::string fittingDisplayName(const std::string& wanted, const std::string& email);

/// Checks a Google ID token from a request body field (with the optional nonce); throws the user-facing
/// error when Google sign-in is off or the token is not valid.
GoogleIdentity requireGoogleIdentity(AccountServices& s, const std::string& idToken,
                                     const std::optional<std::string>& nonce);

/// The same for signing in or up with Google: the nonce is required, and each token works once.
GoogleIdentity requireGoogleSignIn(AccountServices& s, const std::string& idToken,
                                   const std::optional<std::string>& nonce);

/// The account for a verified Google identity: found by subject, else linked by verified address,
/// else created. Runs inside the caller's write transaction.
UserRecord findOrCreateGoogleAccount(AccountServices& s, Connection& c, const GoogleIdentity& identity);

/// Registers every /auth and /profile route.
void addAccountRoutes(Router& router, AccountServices& s);
void addGoogleRoutes(Router& router, AccountServices& s);
void addProfileRoutes(Router& router, AccountServices& s);
void addGuestRoutes(Router& router, AccountServices& s);

}  // namespace quorvy::server
