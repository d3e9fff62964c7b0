// Sign-up, e-mail verification, sign-in, password reset and change, token
// refresh and sign-out.

#include "server/auth/account_services.h"
#include "server/auth/email_codes.h"
#include "server/auth/validation.h"
#include "server/core/logger.h"
#include "server/core/text.h"
#include "server/http/api_error.h"
#include "server/http/json_body.h"

#include <functional>

namespace quorvy::server {

namespace {

// Unknown address, account without a password, wrong password and oversized password all end in
// this one error, so the answer does not tell which of them it was.
ApiError wrongCredentials()
{
    return {400, "INVALID_CREDENTIALS", "Incorrect email or password."};
}

// Turns a rejected code into the answer; an accepted code is not an error.
void throwForCode(CodeCheck check)
{
    switch (check) {
    case CodeCheck::Accepted:
        return;
    case CodeCheck::Expired:
        throw ApiError(400, "CODE_EXPIRED", "This code has expired. Request a new code.");
    case CodeCheck::TooManyTries:
        throw ApiError(400, "TOO_MANY_ATTEMPTS", "Too many wrong codes. Request a new code.");
    // Both leave the switch and share the answer below. Callers start from Missing and keep it
    // when no account has the address, so an unknown address reads the same as a wrong code.
    case CodeCheck::Wrong:
    case CodeCheck::Missing:
        break;
    }
    throw ApiError(400, "INVALID_CODE", "That code is not right. Check the code and try again.");
}

// Carries no tokens: a new account gets its first session from verifyEmail. Both successful paths
// of registerAccount answer with this.
HttpResponse verificationRequired(const std::string& email)
{
    return HttpResponse::json(201, {{"status", "verificationRequired"}, {"email", email}});
}

// Creates an unverified account and mails it a code, or sends a fresh code to an account still
// waiting for verification. The lookup and the insert are separate database steps, so the insert
// has to cope with an address taken in between.
HttpResponse registerAccount(AccountServices& s, RequestContext& ctx)
{
    const auto& body = ctx.body();
    const std::string displayName = textField(body, "displayName");
    const std::string email = textField(body, "email");
    const std::string password = textField(body, "password");
    const std::string avatarKey = textField(body, "avatarKey");
    FieldErrors errors;
    // Every field is checked before throwIfAny, so one answer can report problems in several
    // fields.
    errors.check("displayName", checkDisplayName(displayName));
    errors.check("email", checkEmail(email));
    errors.check("password", checkPassword(password));
    errors.check("avatarKey", checkAvatarKey(avatarKey));
    errors.throwIfAny();
    // The normalised form is used for the limit, the lookup and the stored record alike. Using the
    // raw text in one of them would let two spellings of an address count as different ones.
    const std::string address = normaliseEmail(email);
    // The "mail" count is shared with resendVerification and forgotPassword, so switching between
    // these endpoints gives no extra mails.
    enforceRateLimit(s, "mail", s.settings.rateMail, address, ctx.clientAddress());

    std::optional<UserRecord> existing;
    s.db.read([&](Connection& c) { existing = findUserByEmail(c, address); });
    const ApiError taken(409, "CONFLICT", "An account with this email already exists. Sign in or reset your password.");
    // Only an unverified account whose stored password matches gets past this check. The display
    // name and avatar sent with the repeated sign-up are ignored; the stored ones stay.
    if (existing) {
        // Signing up again before verifying (same password) just sends a fresh code.
        if (existing->emailVerified || !existing->passwordHash || !s.hasher.verify(*existing->passwordHash, password)) {
            throw taken;
        }
        std::string code;
        s.db.write([&](Connection& c) { code = issueEmailCode(c, s.codeKey, existing->id, CodePurpose::VerifyEmail, s.now()); });
        sendCodeMail(s, *existing, code, false);
        return verificationRequired(address);
    }

    UserRecord user;
    user.id = randomId("u_");
    user.email = address;
    user.displayName = trimText(displayName);
    user.avatarKey = avatarKey;
    // Password hashing is slow by design, so it is done before the write transaction opens and
    // does not hold it up.
    user.passwordHash = s.hasher.hash(password);
    std::string code;
    try {
        // The account and its first code are written in one transaction, so an account is not
        // stored without a code to verify it.
        s.db.write([&](Connection& c) {
            insertUser(c, user, s.now());
            code = issueEmailCode(c, s.codeKey, user.id, CodePurpose::VerifyEmail, s.now());
        });
    } catch (const UniqueViolation&) {
        throw taken;  // a sign-up for the same address won the race
    }
    // Mailed only after the transaction has gone through, so no code goes out for an account that
    // lost the race.
    sendCodeMail(s, user, code, false);
    logInfo("Account created: " + user.id);
    return verificationRequired(address);
}

// Uses up a verification code, marks the address as verified and signs the user in, all in one
// transaction. The client gets tokens straight away and needs no separate login.
HttpResponse verifyEmail(AccountServices& s, RequestContext& ctx)
{
    const auto& body = ctx.body();
    const std::string email = textField(body, "email");
    const std::string code = trimText(textField(body, "code"));
    FieldErrors errors;
    errors.check("email", checkEmail(email));
    errors.check("code", checkCode(code));
    errors.throwIfAny();
    const std::string address = normaliseEmail(email);
    // The "code" count is shared with resetPassword, so guesses at either kind of code draw on the
    // same limit.
    enforceRateLimit(s, "code", s.settings.rateCode, address, ctx.clientAddress());

    CodeCheck check = CodeCheck::Missing;
    std::optional<UserRecord> user;
    SessionTokens tokens;
    // Wrong tries must be counted even though the request fails, so the transaction commits first.
    s.db.write([&](Connection& c) {
        user = findUserByEmail(c, address);
        // Returning leaves check at Missing and lets the transaction end normally. The refusal is
        // thrown further down, outside it.
        if (!user) return;
        check = consumeEmailCode(c, s.codeKey, user->id, CodePurpose::VerifyEmail, code, s.now());
        if (check != CodeCheck::Accepted) return;
        markUserVerified(c, user->id, s.now());
        // The record was loaded before the update, and sessionJson describes the account from this
        // copy, so the flag is set by hand to match the database.
        user->emailVerified = true;
        tokens = startSession(c, user->id, s.now(), s.settings.tokens);
    });
    // Throws for everything but Accepted, and Accepted can only come from a found account, so user
    // is set when it is dereferenced below.
    throwForCode(check);
    return HttpResponse::json(200, sessionJson(tokens, *user, s.settings.tokens));
}

// Runs the work after the answer has gone out, so that the answer takes the same time whether or not
// the address is known (only known addresses write to the database and send mail).
void afterAnswering(AccountServices& s, std::function<void()> work)
{
    // A refused submit becomes a "server busy" error. The work may run after the handler has
    // returned, so it must own what it uses: callers copy the address and keep a reference only to
    // the services, which must outlive the pool.
    if (!s.background.submit(std::move(work))) throw errors::serverBusy();
}

// Sends a fresh code only to an account that exists and is not yet verified. Unknown and already
// verified addresses get the same empty answer and no mail.
HttpResponse resendVerification(AccountServices& s, RequestContext& ctx)
{
    const std::string email = textField(ctx.body(), "email");
    FieldErrors errors;
    errors.check("email", checkEmail(email));
    errors.throwIfAny();
    const std::string address = normaliseEmail(email);
    enforceRateLimit(s, "mail", s.settings.rateMail, address, ctx.clientAddress());
    afterAnswering(s, [&s, address] {
        std::optional<UserRecord> user;
        std::string code;
        s.db.write([&](Connection& c) {
            user = findUserByEmail(c, address);
            if (user && !user->emailVerified) code = issueEmailCode(c, s.codeKey, user->id, CodePurpose::VerifyEmail, s.now());
        });
        // An empty code means none was issued. A code is issued only for a found account, so this
        // test also guarantees that user is set.
        if (!code.empty()) sendCodeMail(s, *user, code, false);
    });
    // The same answer whether or not the address is known.
    return HttpResponse::noContent();
}

// Checks the password outside any transaction, then opens the session in a short write. The steps
// go from cheap to costly: field checks, throttling, length, lookup, hashing.
HttpResponse login(AccountServices& s, RequestContext& ctx)
{
    const auto& body = ctx.body();
    const std::string email = textField(body, "email");
    const std::string password = textField(body, "password");
    FieldErrors errors;
    errors.check("email", checkEmail(email));
    // Only presence is checked here, not the checkPassword rules for new passwords, so a stored
    // password that does not meet them can still be used to sign in.
    errors.check("password", password.empty() ? std::optional<std::string>("Password is required") : std::nullopt);
    errors.throwIfAny();
    const std::string address = normaliseEmail(email);
    checkSignInAllowed(s, address, ctx.clientAddress());
    // Records the failure as well as building the error, so it must be called once per refused
    // password. Those records are what checkSignInAllowed reads on later attempts.
    const auto refuse = [&] {
        recordSignInFailure(s, address, ctx.clientAddress());
        return wrongCredentials();
    };
    // Caps the input before it reaches the hasher: 4096 bytes are still tried, 4097 are refused.
    // It comes before the lookup, so the result does not depend on whether the account exists.
    if (password.size() > 4096) throw refuse();

    std::optional<UserRecord> user;
    s.db.read([&](Connection& c) { user = findUserByEmail(c, address); });
    if (!user || !user->passwordHash) {
        s.hasher.verifyDummy(password);  // the same work as a real check, so timing tells nothing
        throw refuse();
    }
    if (!s.hasher.verify(*user->passwordHash, password)) throw refuse();
    // Comes after the password check, so only someone who knows the password learns that the
    // address is unverified. It does not count as a failed sign-in.
    if (!user->emailVerified) {
        throw ApiError(403, "FORBIDDEN", "Please verify your email address before signing in.");
    }
    std::optional<std::string> rehash;
    // The plain password is at hand only during a sign-in, so this is the moment to renew a hash
    // the hasher considers outdated. It is computed here, before the write transaction.
    if (s.hasher.needsRehash(*user->passwordHash)) rehash = s.hasher.hash(password);
    SessionTokens tokens;
    bool stillThere = false;
    s.db.write([&](Connection& c) {
        // The account was read in an earlier step and may have been deleted since. Checking again
        // inside the write keeps a session from being opened for an account that is gone.
        stillThere = findUserById(c, user->id).has_value();
        if (!stillThere) return;
        if (rehash) setUserPassword(c, user->id, rehash, s.now());
        tokens = startSession(c, user->id, s.now(), s.settings.tokens);
    });
    // Uses wrongCredentials and not refuse, because the password was right and no failure should
    // be recorded.
    if (!stillThere) throw wrongCredentials();
    return HttpResponse::json(200, sessionJson(tokens, *user, s.settings.tokens));
}

// Unlike resendVerification, this issues a code for every account found, verified or not, with or
// without a password. That is how an account without one gets its first password.
HttpResponse forgotPassword(AccountServices& s, RequestContext& ctx)
{
    const std::string email = textField(ctx.body(), "email");
    FieldErrors errors;
    errors.check("email", checkEmail(email));
    errors.throwIfAny();
    const std::string address = normaliseEmail(email);
    enforceRateLimit(s, "mail", s.settings.rateMail, address, ctx.clientAddress());
    afterAnswering(s, [&s, address] {
        std::optional<UserRecord> user;
        std::string code;
        s.db.write([&](Connection& c) {
            user = findUserByEmail(c, address);
            if (user) code = issueEmailCode(c, s.codeKey, user->id, CodePurpose::ResetPassword, s.now());
        });
        if (!code.empty()) sendCodeMail(s, *user, code, true);
    });
    return HttpResponse::noContent();
}

// Sets a new password with a mailed code. It gives no tokens, so the user signs in afterwards with
// the new password.
HttpResponse resetPassword(AccountServices& s, RequestContext& ctx)
{
    const auto& body = ctx.body();
    const std::string email = textField(body, "email");
    const std::string code = trimText(textField(body, "code"));
    const std::string password = textField(body, "password");
    FieldErrors errors;
    errors.check("email", checkEmail(email));
    errors.check("code", checkCode(code));
    errors.check("password", checkPassword(password));
    errors.throwIfAny();
    const std::string address = normaliseEmail(email);
    enforceRateLimit(s, "code", s.settings.rateCode, address, ctx.clientAddress());

    // Hashed before the account is looked up, so the cost is the same for unknown addresses and
    // the write transaction stays short.
    const std::string hash = s.hasher.hash(password);
    CodeCheck check = CodeCheck::Missing;
    s.db.write([&](Connection& c) {
        const auto user = findUserByEmail(c, address);
        if (!user) return;
        check = consumeEmailCode(c, s.codeKey, user->id, CodePurpose::ResetPassword, code, s.now());
        if (check != CodeCheck::Accepted) return;
        setUserPassword(c, user->id, hash, s.now());
        // The code proved the mailbox, and whoever knew the old password is signed out everywhere.
        markUserVerified(c, user->id, s.now());
        // The nullopt spares no session, whereas changePassword passes its own session to keep.
        // Being in the same transaction, the new password and the revocation take effect together.
        revokeUserSessions(c, user->id, std::nullopt, s.now());
    });
    throwForCode(check);
    return HttpResponse::noContent();
}

// Trades a refresh token for a new pair. It is limited twice, by client and by session, and the
// outcome is turned into an answer only after the transaction has ended.
HttpResponse refresh(AccountServices& s, RequestContext& ctx)
{
    const std::string token = textField(ctx.body(), "refreshToken");
    if (token.empty()) {
        throw ApiError(400, "VALIDATION_ERROR", "Refresh token is required",
                       {{"fields", {{"refreshToken", "Refresh token is required"}}}});
    }
    enforceClientRateLimit(s, "refresh", s.settings.rateRefresh.perClient, ctx.clientAddress());
    // A token from which no family can be read skips the session limit and is left to
    // rotateRefreshToken. The rule's perAddress number serves here as the limit for each session.
    if (const auto family = refreshTokenFamily(token)) {
        std::int64_t retry = 0;
        if (!s.limiter.allow("refresh:session:" + *family, s.settings.rateRefresh.perAddress, retry)) {
            throw errors::rateLimited((retry + 999) / 1000);
        }
    }
    RefreshOutcome outcome;
    std::optional<UserRecord> user;
    const RefreshGrace grace{s.settings.refreshGraceMs, s.graceKey};
    // Nothing is thrown in here for a refused token, so what rotateRefreshToken writes, such as
    // the revocation after a reuse, is committed before the request fails.
    s.db.write([&](Connection& c) {
        outcome = rotateRefreshToken(c, token, s.now(), s.settings.tokens, grace);
        if (outcome.kind == RefreshOutcome::Kind::Rotated) user = findUserById(c, outcome.userId);
    });
    if (outcome.kind == RefreshOutcome::Kind::Reused) {
        logWarn("A used refresh token came back; its session was revoked (account " + outcome.userId + ")");
    } else if (outcome.repeated) {
        logInfo("A refresh token came back within its grace period; the same pair was given again (account " +
                outcome.userId + ")");
    }
    // Every outcome but Rotated gets the same answer, so the client is not told that a reuse was
    // noticed; only the log says so. A missing account is treated alike.
    if (outcome.kind != RefreshOutcome::Kind::Rotated || !user) throw errors::sessionExpired();
    return HttpResponse::json(200, sessionJson(outcome.tokens, *user, s.settings.tokens));
}

// Ends only the session of the token used; the account's other sessions go on.
HttpResponse logout(AccountServices& s, RequestContext& ctx)
{
    const AccessGrant grant = requireAccount(s, ctx);
    s.db.write([&](Connection& c) { revokeSession(c, grant.sessionId, s.now()); });
    return HttpResponse::noContent();
}

// Replaces the password of a signed-in account after checking the current one. The session making
// the request survives and all the others are revoked.
HttpResponse changePassword(AccountServices& s, RequestContext& ctx)
{
    const AccessGrant grant = requireAccount(s, ctx);
    const auto& body = ctx.body();
    const std::string current = textField(body, "currentPassword");
    const std::string next = textField(body, "newPassword");
    FieldErrors errors;
    errors.check("currentPassword", current.empty() ? std::optional<std::string>("Current password is required") : std::nullopt);
    errors.check("newPassword", checkPassword(next));
    errors.throwIfAny();
    // The client part of this limit has the same key as the one in checkSignInAllowed, so password
    // changes and sign-ins from one client add up. The "account:" prefix keeps the second key
    // apart from those made from email addresses.
    enforceRateLimit(s, "login", s.settings.rateLogin, "account:" + grant.userId, ctx.clientAddress());

    std::optional<UserRecord> user;
    s.db.read([&](Connection& c) { user = findUserById(c, grant.userId); });
    if (!user) throw errors::unauthorized();
    if (!user->passwordHash) {
        throw ApiError(400, "NO_PASSWORD", "This account has no password yet. Use “Forgot password?” to set one.");
    }
    // The length test comes first, so an oversized value never reaches the hasher.
    if (current.size() > 4096 || !s.hasher.verify(*user->passwordHash, current)) {
        throw ApiError(400, "WRONG_PASSWORD", "Your current password is not right.");
    }
    const std::string hash = s.hasher.hash(next);
    s.db.write([&](Connection& c) {
        setUserPassword(c, grant.userId, hash, s.now());
        revokeUserSessions(c, grant.userId, grant.sessionId, s.now());
    });
    return HttpResponse::noContent();
}

}  // namespace

// The handlers keep a reference to the services, so these must live at least as long as the
// router.
void addAccountRoutes(Router& router, AccountServices& s)
{
    // Adapts a handler taking the services and the context to the router's one-argument form. The
    // function pointer is captured by value because the parameter is gone once bind returns.
    const auto bind = [&s](HttpResponse (*fn)(AccountServices&, RequestContext&)) {
        return [&s, fn](RequestContext& ctx) { return fn(s, ctx); };
    };
    router.add("POST", "/auth/register", bind(registerAccount));
    router.add("POST", "/auth/verify-email", bind(verifyEmail));
    router.add("POST", "/auth/resend-verification", bind(resendVerification));
    router.add("POST", "/auth/login", bind(login));
    router.add("POST", "/auth/password/forgot", bind(forgotPassword));
    router.add("POST", "/auth/password/reset", bind(resetPassword));
    router.add("POST", "/auth/password/change", bind(changePassword));
    router.add("POST", "/auth/refresh", bind(refresh));
    router.add("POST", "/auth/logout", bind(logout));
}

}  // namespace quorvy::server
