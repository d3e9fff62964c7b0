/*
 * Holds the steps the endpoints share: turning a bearer token into a grant, limiting attempts, and
 * building session answers and code mails. Refusals are thrown as API errors, so a caller that
 * gets a result can go on without checking it. Sign-in throttling is split in two:
 * checkSignInAllowed runs before the password check and reads the failures that
 * recordSignInFailure stores after a wrong one. Limiter keys start with the action name, so
 * endpoints that use the same action share a count.
 */
#include "server/auth/account_services.h"

#include "server/auth/validation.h"
#include "server/core/text.h"
#include "server/http/api_error.h"

namespace quorvy::server {

AccessGrant requireAccount(AccountServices& s, RequestContext& ctx)
{
    const auto token = ctx.bearerToken();
    if (!token) throw errors::unauthorized();
    // The prefix decides which store is asked. A valid guest is told that an account is needed,
    // while an expired or unknown guest token gets the plain 401.
    if (token->rfind(kGuestTokenPrefix, 0) == 0) {
        GuestCheck guest;
        s.db.read([&](Connection& c) { guest = checkGuestToken(c, *token, s.now()); });
        if (guest.kind == GuestCheck::Kind::Valid) throw errors::accountRequired();
        throw errors::unauthorized();
    }
    AccessCheck check;
    s.db.read([&](Connection& c) { check = checkAccessToken(c, *token, s.now()); });
    // Expired has its own error, so a client can tell a session to refresh from a token that was
    // never good.
    if (check.kind == AccessCheck::Kind::Expired) throw errors::sessionExpired();
    if (check.kind != AccessCheck::Kind::Valid) throw errors::unauthorized();
    return check.grant;
}

GuestGrant requireGuest(AccountServices& s, RequestContext& ctx)
{
    const auto token = ctx.bearerToken();
    if (!token) throw errors::unauthorized();
    // The mirror image of requireAccount: a working account token gets a 403 that explains the
    // refusal, any other token with that prefix a 401.
    if (token->rfind(kAccessTokenPrefix, 0) == 0) {
        AccessCheck account;
        s.db.read([&](Connection& c) { account = checkAccessToken(c, *token, s.now()); });
        if (account.kind == AccessCheck::Kind::Valid) {
            throw ApiError(403, "NOT_ALLOWED", "Only a guest can do this. You are already signed in to an account.");
        }
        throw errors::unauthorized();
    }
    GuestCheck check;
    s.db.read([&](Connection& c) { check = checkGuestToken(c, *token, s.now()); });
    if (check.kind == GuestCheck::Kind::Expired) throw errors::sessionExpired();
    if (check.kind != GuestCheck::Kind::Valid) throw errors::unauthorized();
    return check.grant;
}

void enforceRateLimit(AccountServices& s, const std::string& action, const RateRule& rule,
                      const std::string& normalisedEmail, const std::string& clientAddress)
{
    std::int64_t retry = 0;
    if (!s.limiter.allow(action + ":client:" + addressBucket(clientAddress), rule.perClient, retry)) {
        // Rounds milliseconds up to whole seconds, so a client is not told to come back too early:
        // 1 ms gives 1 s, 1500 ms gives 2 s.
        throw errors::rateLimited((retry + 999) / 1000);
    }
    // An empty email skips this limit, leaving only the client's.
    if (!normalisedEmail.empty() && !s.limiter.allow(action + ":address:" + normalisedEmail, rule.perAddress, retry)) {
        throw errors::rateLimited((retry + 999) / 1000);
    }
}

void enforceClientRateLimit(AccountServices& s, const std::string& action, int limit, const std::string& clientAddress)
{
    std::int64_t retry = 0;
    if (!s.limiter.allow(action + ":client:" + addressBucket(clientAddress), limit, retry)) {
        throw errors::rateLimited((retry + 999) / 1000);
    }
}

void checkSignInAllowed(AccountServices& s, const std::string& accountKey, const std::string& clientAddress)
{
    const std::string client = addressBucket(clientAddress);
    enforceClientRateLimit(s, "login", s.settings.rateLogin.perClient, clientAddress);
    const RateUsage account = s.limiter.peek("login:failed:account:" + accountKey);
    // How far the account is past its threshold. With a threshold of 10, nine failures give -1 and
    // no delay, ten give 0 and a delay of 1 s, thirteen give 3 and 8 s.
    const int over = account.count - s.settings.rateLogin.perAddress;
    if (over < 0) return;
    // 1 s after the first failure past the threshold, doubling with each one after, up to the window.
    const std::int64_t delay = std::min<std::int64_t>(1000LL << std::min(over, 20), s.limiter.windowMs());
    // Counted from the last failure, not from this attempt, so asking again during the wait does
    // not lengthen it.
    const std::int64_t wait = account.lastMs + delay - s.now();
    if (wait <= 0) return;
    if (s.limiter.peek("login:failed:client:" + client).count == 0) return;  // no recent failure: let it try
    throw errors::rateLimited((wait + 999) / 1000);
}

void recordSignInFailure(AccountServices& s, const std::string& accountKey, const std::string& clientAddress)
{
    // The account key is recorded whether or not such an account exists, so unknown addresses slow
    // down just like known ones.
    s.limiter.record("login:failed:account:" + accountKey);
    s.limiter.record("login:failed:client:" + addressBucket(clientAddress));
}

nlohmann::json sessionJson(const SessionTokens& tokens, const UserRecord& user, const TokenLifetimes& ttl)
{
    // The account part comes from the record passed in, so callers must bring it up to date first.
    // The lifetime is turned from milliseconds into seconds: 900000 becomes 900.
    return {{"accessToken", tokens.accessToken},
            {"refreshToken", tokens.refreshToken},
            {"expiresIn", ttl.accessMs / 1000},
            {"account", accountJson(user)}};
}

// The mails state a lifetime of 15 minutes in plain text; it has to be changed together with
// kCodeLifetimeMs.
void sendCodeMail(AccountServices& s, const UserRecord& user, const std::string& code, bool reset)
{
    MailMessage mail;
    mail.to = user.email;
    // The name is chosen by whoever signed up; until the address is proved theirs it stays out of
    // the mail, so nobody can send text of their choosing to someone else's inbox.
    const std::string greeting = user.emailVerified ? "Hi " + user.displayName + ",\n\n" : std::string("Hi,\n\n");
    if (reset) {
        mail.subject = "Your Quorvy password reset code";
        mail.body = greeting +
                    "Your code to set a new Quorvy password is " + code + ".\n" +
                    "It works once and expires in 15 minutes.\n\n" +
                    "If you did not ask for it, you can ignore this email: your password stays as it is.\n";
    } else {
        mail.subject = "Your Quorvy verification code";
        mail.body = greeting +
                    "Welcome to Quorvy! Your verification code is " + code + ".\n" +
                    "It works once and expires in 15 minutes.\n\n" +
                    "If you did not create a Quorvy account, you can ignore this email.\n";
    }
    s.outbox.enqueue(std::move(mail));
}

std::string fittingDisplayName(const std::string& wanted, const std::string& email)
{
    // The wanted name cut to 24 characters, else the part of the address before "@", else "Player".
    std::string name = trimText(truncateUtf16(trimText(wanted), 24));
    // checkDisplayName returns a problem or nothing, so an empty result means the name is
    // acceptable.
    if (!checkDisplayName(name)) return name;
    name = trimText(truncateUtf16(email.substr(0, email.find('@')), 24));
    if (!checkDisplayName(name)) return name;
    return "Player";
}

}  // namespace quorvy::server
