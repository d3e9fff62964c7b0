// Guests: created when someone joins a room by invite code without an
// account, resumed on the same installation by its client key, and turned
// into an account (promotion) with e-mail and password or with Google.

#include "server/auth/account_services.h"
#include "server/auth/email_codes.h"
#include "server/auth/validation.h"
#include "server/core/logger.h"
#include "server/core/text.h"
#include "server/http/api_error.h"
#include "server/http/json_body.h"

namespace quorvy::server {

namespace {

// Gives players without an account an identity tied to a client key, with one token per room, and
// lets them turn it into an account. Creating and resuming start from the client key, while both
// promotions need a guest token and look at the guest again inside the write. Room places move in
// the same write as the account change, and the room events wait until that write is done before
// they are published. Handlers carry results out of the write in outer variables and choose the
// HTTP answer afterwards.
bool plausibleRoomCode(const std::string& code)
{
    if (code.empty() || code.size() > 32) return false;
    for (const char c : code) {
        const bool ok = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
        if (!ok) return false;
    }
    return true;
}

// Shared by codes of impossible form and codes that match nothing, so both get the same answer.
ApiError roomNotFound()
{
    return {404, "NOT_FOUND", "This invite link does not match any room."};
}

HttpResponse createGuest(AccountServices& s, RequestContext& ctx)
{
    const auto& body = ctx.body();
    const std::string roomCode = trimText(textField(body, "roomCode"));
    const std::string displayName = textField(body, "displayName");
    const std::string avatarKey = textField(body, "avatarKey");
    const std::string clientKey = textField(body, "clientKey");
    FieldErrors errors;
    errors.check("displayName", checkDisplayName(displayName));
    errors.check("avatarKey", checkAvatarKey(avatarKey));
    errors.check("clientKey", checkClientKey(clientKey));
    errors.throwIfAny();
    // Placed between the two kinds of check: a form with bad fields costs the client none of its
    // allowance, but each try at a room code counts, malformed ones included.
    enforceClientRateLimit(s, "guest", s.settings.rateGuest, ctx.clientAddress());
    if (!plausibleRoomCode(roomCode)) throw roomNotFound();

    std::optional<RoomRef> room;
    GuestRecord guest;
    std::string token;
    s.db.write([&](Connection& c) {
        room = s.rooms.findByCode(c, roomCode);
        // Returning early leaves the guest and token unwritten. The room stays set when it is
        // locked, which is how the code after the write tells 403 from 404.
        if (!room || room->isLocked) return;
        guest = upsertGuest(c, clientKey, trimText(displayName), avatarKey, s.now());
        token = mintGuestRoomToken(c, guest.id, room->id, s.now(), s.settings.guestTokenTtlMs);
    });
    if (!room) throw roomNotFound();
    if (room->isLocked) {
        throw ApiError(403, "NOT_ALLOWED", "This room is locked and not accepting new players right now.");
    }
    return HttpResponse::json(201, {{"guest", guestJson(guest)}, {"room", {{"id", room->id}}}, {"token", token}});
}

// Trades the client key for a new set of room tokens. An unknown or promoted guest is not an error
// here: the answer is still 200, and its status field tells the client what to do next.
HttpResponse resumeGuest(AccountServices& s, RequestContext& ctx)
{
    const std::string clientKey = textField(ctx.body(), "clientKey");
    FieldErrors errors;
    errors.check("clientKey", checkClientKey(clientKey));
    errors.throwIfAny();
    enforceClientRateLimit(s, "guest", s.settings.rateGuest, ctx.clientAddress());

    std::optional<GuestRecord> guest;
    nlohmann::json tokens = nlohmann::json::object();
    nlohmann::json rooms = nlohmann::json::array();
    s.db.write([&](Connection& c) {
        guest = findGuestByClientKey(c, clientKey);
        if (!guest || guest->promoted) return;
        // Fresh tokens for the rooms the guest still belongs to; every earlier token ends here.
        const auto summaries = s.rooms.guestRoomSummaries(c, guest->id, guestTokenRooms(c, guest->id, s.now()));
        // The room list has to be read before this line, because it is built from the tokens that
        // are still live. With live tokens for rooms A and B but a summary for A only, both old
        // tokens end and just A gets a new one.
        revokeGuestTokens(c, guest->id);
        for (const auto& summary : summaries) {
            const std::string roomId = textField(summary, "id");
            if (roomId.empty()) continue;
            tokens[roomId] = mintGuestRoomToken(c, guest->id, roomId, s.now(), s.settings.guestTokenTtlMs);
            rooms.push_back(summary);
        }
        touchGuest(c, guest->id, s.now());
    });
    // The missing guest is tested first, since the second test dereferences it. For "unknown" and
    // "promoted" the guest stays null and the tokens and rooms stay empty.
    const char* status = !guest ? "unknown" : guest->promoted ? "promoted" : "active";
    nlohmann::json answer = {{"status", status}, {"guest", nullptr}, {"tokens", tokens}, {"rooms", rooms}};
    if (guest && !guest->promoted) answer["guest"] = guestJson(*guest);
    return HttpResponse::json(200, answer);
}

// Loads the guest behind a token and refuses one that is gone or already promoted. The result is a
// copy from an earlier read, so the promotions check again within their write.
GuestRecord activeGuest(AccountServices& s, const GuestGrant& grant)
{
    std::optional<GuestRecord> guest;
    s.db.read([&](Connection& c) { guest = findGuestById(c, grant.guestId); });
    if (!guest || guest->promoted) throw errors::unauthorized();
    return *guest;
}

HttpResponse promoteGuest(AccountServices& s, RequestContext& ctx)
{
    const GuestGrant grant = requireGuest(s, ctx);
    const GuestRecord guest = activeGuest(s, grant);
    const auto& body = ctx.body();
    const std::string email = textField(body, "email");
    const std::string password = textField(body, "password");
    // A name or avatar left out of the request is taken from the guest, then goes through the same
    // checks as one that was sent.
    const std::string displayName = optionalTextField(body, "displayName").value_or(guest.displayName);
    const std::string avatarKey = optionalTextField(body, "avatarKey").value_or(guest.avatarKey);
    FieldErrors errors;
    errors.check("displayName", checkDisplayName(displayName));
    errors.check("email", checkEmail(email));
    errors.check("password", checkPassword(password));
    errors.check("avatarKey", checkAvatarKey(avatarKey));
    errors.throwIfAny();
    const std::string address = normaliseEmail(email);
    // Keyed by the normalised address, so spellings that normalise alike draw on one allowance.
    enforceRateLimit(s, "mail", s.settings.rateMail, address, ctx.clientAddress());

    const ApiError taken(409, "CONFLICT", "An account with this email already exists. Sign in or reset your password.");
    std::optional<UserRecord> existing;
    // An early look that spares the password hashing for an address already in use. It cannot
    // settle a race; the UniqueViolation below does that with the same answer.
    s.db.read([&](Connection& c) { existing = findUserByEmail(c, address); });
    if (existing) throw taken;

    UserRecord user;
    user.id = randomId("u_");
    user.email = address;
    user.displayName = trimText(displayName);
    user.avatarKey = avatarKey;
    // Hashed before the write begins, so that deliberately slow work does not prolong it.
    user.passwordHash = s.hasher.hash(password);
    std::string code;
    bool stillGuest = false;
    try {
        s.db.write([&](Connection& c) {
            // Another request may have promoted the guest since activeGuest read it. Without this
            // second look, two promotions could each create an account for one guest.
            const auto current = findGuestById(c, guest.id);
            stillGuest = current && !current->promoted;
            if (!stillGuest) return;
            insertUser(c, user, s.now());
            s.rooms.transferGuestToUser(c, guest.id, user.id);
            markGuestPromoted(c, guest.id, user.id, s.now());
            code = issueEmailCode(c, s.codeKey, user.id, CodePurpose::VerifyEmail, s.now());
        });
    } catch (const UniqueViolation&) {
        // The transfer may have left events waiting; dropped here, they cannot be published later
        // for a move that did not take place.
        s.rooms.dropPendingEvents();
        throw taken;
    }
    if (!stillGuest) throw errors::unauthorized();
    s.rooms.publishPendingEvents();  // the rooms show the guest's places as the account's
    // Mailed only once the write has succeeded, so no code goes out for an account that was not
    // stored.
    sendCodeMail(s, user, code, false);
    logInfo("Guest " + guest.id + " became account " + user.id);
    return HttpResponse::json(201, {{"status", "verificationRequired"}, {"email", address}});
}

// Unlike promotion by password, this may end in an account that already exists, and it signs the
// person in at once, because Google has confirmed the address or the subject was linked before.
HttpResponse promoteGuestWithGoogle(AccountServices& s, RequestContext& ctx)
{
    const GuestGrant grant = requireGuest(s, ctx);
    const GuestRecord guest = activeGuest(s, grant);
    const auto& body = ctx.body();
    enforceClientRateLimit(s, "google", s.settings.rateLogin.perClient, ctx.clientAddress());
    const GoogleIdentity identity = requireGoogleSignIn(s, textField(body, "idToken"), optionalTextField(body, "nonce"));
    UserRecord user;
    SessionTokens tokens;
    bool stillGuest = false;
    try {
        s.db.write([&](Connection& c) {
            const auto current = findGuestById(c, guest.id);
            stillGuest = current && !current->promoted;
            if (!stillGuest) return;
            // When this returns an existing account, the guest's places are added to that account
            // instead of a new one.
            user = findOrCreateGoogleAccount(s, c, identity);
            s.rooms.transferGuestToUser(c, guest.id, user.id);
            markGuestPromoted(c, guest.id, user.id, s.now());
            tokens = startSession(c, user.id, s.now(), s.settings.tokens);
        });
    } catch (const UniqueViolation&) {
        s.rooms.dropPendingEvents();
        throw ApiError(409, "CONFLICT", "This account is being set up already. Please try again.");
    }
    // Reached without an exception when the guest was promoted meanwhile: nothing was written and
    // user and tokens are still blank, so this must come before they are used.
    if (!stillGuest) throw errors::unauthorized();
    s.rooms.publishPendingEvents();  // the rooms show the guest's places as the account's
    logInfo("Guest " + guest.id + " joined account " + user.id + " with Google");
    return HttpResponse::json(200, sessionJson(tokens, user, s.settings.tokens));
}

}  // namespace

void addGuestRoutes(Router& router, AccountServices& s)
{
    // The handler keeps a reference to s, so the services must outlive the router; fn is copied
    // because it is a parameter that ends with this call.
    const auto bind = [&s](HttpResponse (*fn)(AccountServices&, RequestContext&)) {
        return [&s, fn](RequestContext& ctx) { return fn(s, ctx); };
    };
    router.add("POST", "/auth/guest", bind(createGuest));
    router.add("POST", "/auth/guest/resume", bind(resumeGuest));
    router.add("POST", "/auth/guest/promote", bind(promoteGuest));
    router.add("POST", "/auth/guest/promote-google", bind(promoteGuestWithGoogle));
}

}  // namespace quorvy::server
