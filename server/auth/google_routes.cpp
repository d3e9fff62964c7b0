// Google sign-in by ID token, and the account lookup shared with guest promotion.

#include "server/auth/account_services.h"
#include "server/auth/validation.h"
#include "server/core/logger.h"
#include "server/http/api_error.h"
#include "server/http/json_body.h"

namespace quorvy::server {

// Turns a Google ID token into an account row and, on the sign-in route, a session. The route here
// and guest promotion go through requireGoogleSignIn, which insists on a nonce and spends each
// token once; it builds on requireGoogleIdentity, which maps setup, input and verification
// failures to API errors. The checked identity then goes to findOrCreateGoogleAccount, which works
// on the caller's connection so that its changes share one write with whatever else the caller
// stores.
GoogleIdentity requireGoogleIdentity(AccountServices& s, const std::string& idToken,
                                     const std::optional<std::string>& nonce)
{
    if (!s.google.enabled()) {
        throw ApiError(503, "NOT_CONFIGURED", "Google sign-in is not available on this server.");
    }
    if (idToken.empty()) {
        throw ApiError(400, "VALIDATION_ERROR", "Google sign-in was not completed. Please try again.",
                       {{"fields", {{"idToken", "Google sign-in was not completed. Please try again."}}}});
    }
    std::string failure;
    auto identity = s.google.verify(idToken, nonce, failure);
    if (!identity) {
        logInfo("Google ID token refused: " + failure);
        throw ApiError(400, "GOOGLE_TOKEN_INVALID", "Google sign-in could not be confirmed. Please try again.");
    }
    return *identity;
}

GoogleIdentity requireGoogleSignIn(AccountServices& s, const std::string& idToken,
                                   const std::optional<std::string>& nonce)
{
    const ApiError refused(400, "GOOGLE_TOKEN_INVALID", "Google sign-in could not be confirmed. Please try again.");
    // With Google sign-in switched off or an empty token this test is skipped, so that
    // requireGoogleIdentity answers with its own 503 or field error. A nonce that is present but
    // empty counts as missing.
    if (s.google.enabled() && !idToken.empty() && (!nonce || nonce->empty())) {
        // Without a nonce of its own, a token copied from anywhere would sign in as its owner.
        logInfo("Google ID token refused: no nonce");
        throw refused;
    }
    GoogleIdentity identity = requireGoogleIdentity(s, idToken, nonce);
    // Claiming comes after verification, so a refused token uses nothing up. The claim is not
    // undone when a later database write fails: a retry then needs a new token.
    if (!s.google.claimOnce(identity)) {
        logInfo("Google ID token refused: already used");
        throw refused;
    }
    return identity;
}

UserRecord findOrCreateGoogleAccount(AccountServices& s, Connection& c, const GoogleIdentity& identity)
{
    // The subject is looked up before the address, so a linked account is found even after its
    // Google email changed; the email rules below apply only to linking and creating.
    if (auto user = findUserByGoogleSubject(c, identity.subject)) return *user;
    if (!identity.emailVerified || checkEmail(identity.email)) {
        throw ApiError(403, "GOOGLE_EMAIL_UNVERIFIED",
                       "Google has not confirmed the email address of this account. Sign up with your email instead.");
    }
    const std::string address = normaliseEmail(identity.email);
    if (auto user = findUserByEmail(c, address)) {
        // The subject lookup found nothing, so a subject stored on this row must be a different
        // one.
        if (user->googleSubject) {
            throw ApiError(409, "CONFLICT", "This email address belongs to a different Google account.");
        }
        linkGoogleSubject(c, user->id, identity.subject, s.now());
        user->googleSubject = identity.subject;
        if (!user->emailVerified) {
            // Nobody proved this address before Google did: a password set by whoever signed up
            // with it is not trusted.
            setUserPassword(c, user->id, std::nullopt, s.now());
            user->passwordHash.reset();
            markUserVerified(c, user->id, s.now());
            user->emailVerified = true;
        }
        return *user;
    }
    UserRecord user;
    user.id = randomId("u_");
    user.email = address;
    user.emailVerified = true;
    user.displayName = fittingDisplayName(identity.name, address);
    user.avatarKey = "cat";
    user.googleSubject = identity.subject;
    // Two first sign-ins at once can both get this far; the loser's UniqueViolation is left for
    // the caller, which answers 409.
    insertUser(c, user, s.now());
    logInfo("Account created with Google: " + user.id);
    return user;
}

namespace {

HttpResponse googleSignIn(AccountServices& s, RequestContext& ctx)
{
    const auto& body = ctx.body();
    enforceClientRateLimit(s, "google", s.settings.rateLogin.perClient, ctx.clientAddress());
    const GoogleIdentity identity = requireGoogleSignIn(s, textField(body, "idToken"), optionalTextField(body, "nonce"));
    UserRecord user;
    SessionTokens tokens;
    try {
        s.db.write([&](Connection& c) {
            user = findOrCreateGoogleAccount(s, c, identity);
            tokens = startSession(c, user.id, s.now(), s.settings.tokens);
        });
    } catch (const UniqueViolation&) {
        throw ApiError(409, "CONFLICT", "This account is being set up already. Please try again.");
    }
    return HttpResponse::json(200, sessionJson(tokens, user, s.settings.tokens));
}

}  // namespace

void addGoogleRoutes(Router& router, AccountServices& s)
{
    router.add("POST", "/auth/google", [&s](RequestContext& ctx) { return googleSignIn(s, ctx); });
}

}  // namespace quorvy::server
