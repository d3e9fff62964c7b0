// The signed-in account: read and change it, preview and carry out its deletion.

#include "server/auth/account_services.h"
#include "server/auth/validation.h"
#include "server/core/logger.h"
#include "server/core/text.h"
#include "server/http/api_error.h"
#include "server/http/json_body.h"

namespace quorvy::server {

namespace {

// A Google sign-in older than this does not count as "just now" for deleting an account.
constexpr std::int64_t kFreshSignInMs = 10 * 60 * 1000;

// Loads the row behind an access grant. A grant can outlast its account, so a missing row is
// answered as unauthorized, not as not found.
UserRecord currentUser(AccountServices& s, const AccessGrant& grant)
{
    std::optional<UserRecord> user;
    s.db.read([&](Connection& c) { user = findUserById(c, grant.userId); });
    if (!user) throw errors::unauthorized();
    return *user;
}

HttpResponse getProfile(AccountServices& s, RequestContext& ctx)
{
    return HttpResponse::json(200, accountJson(currentUser(s, requireAccount(s, ctx))));
}

// Changes only the fields that were sent. The row is read again inside the write, so a field left
// out keeps its current value, not one from an earlier read.
HttpResponse putProfile(AccountServices& s, RequestContext& ctx)
{
    const AccessGrant grant = requireAccount(s, ctx);
    const auto& body = ctx.body();
    const auto name = optionalTextField(body, "displayName");
    const auto avatar = optionalTextField(body, "avatarKey");
    FieldErrors errors;
    // A key that is absent means "leave as it is". A key that is present without usable text is
    // checked as an empty string instead of being passed over in silence.
    if (name || body.contains("displayName")) errors.check("displayName", checkDisplayName(name.value_or("")));
    if (avatar || body.contains("avatarKey")) errors.check("avatarKey", checkAvatarKey(avatar.value_or("")));
    errors.throwIfAny();
    std::optional<UserRecord> user;
    try {
        s.db.write([&](Connection& c) {
            user = findUserById(c, grant.userId);
            if (!user) return;
            if (name) user->displayName = trimText(*name);
            if (avatar) user->avatarKey = *avatar;
            // Both columns are written each time, the one not sent with the value just read.
            updateUserProfile(c, user->id, user->displayName, user->avatarKey, s.now());
            s.rooms.userProfileChanged(c, user->id, user->displayName, user->avatarKey);
        });
    } catch (...) {
        // Whatever went wrong, waiting events must not survive to be published by a later request,
        // since they would announce a change that failed.
        s.rooms.dropPendingEvents();
        throw;
    }
    if (!user) throw errors::unauthorized();
    s.rooms.publishPendingEvents();  // rooms show the new name and avatar
    return HttpResponse::json(200, accountJson(*user));
}

HttpResponse deletionPreview(AccountServices& s, RequestContext& ctx)
{
    const AccessGrant grant = requireAccount(s, ctx);
    std::optional<UserRecord> user;
    RoomImpact impact;
    // The account and the impact come from one read call, and the impact is worked out only if the
    // account still exists.
    s.db.read([&](Connection& c) {
        user = findUserById(c, grant.userId);
        if (user) impact = s.rooms.impactOfDeletingUser(c, user->id);
    });
    if (!user) throw errors::unauthorized();
    // An account with both a password and a Google link is reported as "password"; "google" is
    // given only when there is no password hash.
    return HttpResponse::json(200, {{"ownedRoomCount", impact.ownedRoomCount},
                                    {"joinedRoomCount", impact.joinedRoomCount},
                                    {"ownedRoomNames", impact.ownedRoomNames},
                                    {"reauthMethod", user->passwordHash ? "password" : "google"}});
}

// Asks for fresh proof of identity on top of the access grant, then removes the account's room
// data and its row in one write. A password, when sent, decides alone: if it is wrong, an ID token
// in the same request is not tried.
HttpResponse deleteProfile(AccountServices& s, RequestContext& ctx)
{
    const AccessGrant grant = requireAccount(s, ctx);
    const auto& body = ctx.body();
    const UserRecord user = currentUser(s, grant);
    const std::string password = textField(body, "password");
    const std::string idToken = textField(body, "idToken");
    // Counted before the proof is checked, so wrong guesses use up the allowance. The key is the
    // account id, so the limit follows the account.
    enforceRateLimit(s, "login", s.settings.rateLogin, "account:" + user.id, ctx.clientAddress());

    if (!password.empty()) {
        // The order matters: the hash must exist before it is dereferenced, and the length is
        // tested before the costly verify. A password of 4097 bytes is refused without hashing.
        if (!user.passwordHash || password.size() > 4096 || !s.hasher.verify(*user.passwordHash, password)) {
            throw ApiError(403, "REAUTH_FAILED", "That password is not right. Your account was not deleted.");
        }
    } else if (!idToken.empty()) {
        const ApiError refused(403, "REAUTH_FAILED",
                               "We could not confirm it's you with Google. Sign in with Google again and retry.");
        std::optional<GoogleIdentity> identity;
        try {
            identity = requireGoogleIdentity(s, idToken, optionalTextField(body, "nonce"));
        } catch (const ApiError& e) {
            // A 503 means Google sign-in is not set up here, which another try by the user would
            // not cure, so it passes unchanged. Other API errors become the one re-authentication
            // answer.
            if (e.httpStatus() == 503) throw;
            throw refused;
        }
        // The token must be for the Google account linked to this very user, and recent. Issued 9
        // minutes ago gives 540000 ms and passes; 11 minutes gives 660000 ms, above the limit of
        // 600000, and is refused.
        if (!user.googleSubject || identity->subject != *user.googleSubject ||
            s.now() - identity->issuedAtMs > kFreshSignInMs) {
            throw refused;
        }
    } else {
        // No proof was sent, so the message and the marked field follow what the account has: the
        // password if there is a hash, otherwise the ID token.
        const std::string message = user.passwordHash ? "Enter your password to delete your account."
                                                      : "Sign in with Google again to delete your account.";
        throw ApiError(400, "VALIDATION_ERROR", message,
                       {{"fields", {{user.passwordHash ? "password" : "idToken", message}}}});
    }

    int deletedRooms = 0;
    try {
        s.db.write([&](Connection& c) {
            // Rooms are dealt with while the user row still exists; the count goes into the
            // answer.
            deletedRooms = s.rooms.removeUser(c, user.id);
            deleteUser(c, user.id);
        });
    } catch (...) {
        s.rooms.dropPendingEvents();
        throw;
    }
    s.rooms.publishPendingEvents();  // the realtime hub evicts the members of deleted rooms
    logInfo("Account deleted: " + user.id);
    return HttpResponse::json(200, {{"deletedRoomCount", deletedRooms}});
}

}  // namespace

void addProfileRoutes(Router& router, AccountServices& s)
{
    const auto bind = [&s](HttpResponse (*fn)(AccountServices&, RequestContext&)) {
        return [&s, fn](RequestContext& ctx) { return fn(s, ctx); };
    };
    router.add("GET", "/profile", bind(getProfile));
    router.add("PUT", "/profile", bind(putProfile));
    router.add("DELETE", "/profile", bind(deleteProfile));
    router.add("GET", "/profile/deletion-preview", bind(deletionPreview));
}

}  // namespace quorvy::server
