// Rooms: create, list, read, update and delete; join by invite code for
// accounts and guests (with the name-conflict and reclaim flow); members,
// blocks, leaving; results and the room leaderboard.
//
// Every /rooms/{roomId}/... call checks membership first: the caller's token
// (an account access token, or the guest token made for that very room) must
// belong to a current member; otherwise the room is "not found", so its
// existence is not revealed. Ids in paths and bodies are only ever looked up
// inside the caller's room.

#include "server/rooms/room_routes.h"

#include "server/auth/validation.h"
#include "server/core/crypto.h"
#include "server/core/logger.h"
#include "server/core/text.h"
#include "server/http/api_error.h"
#include "server/http/json_body.h"
#include "server/rooms/room_access.h"
#include "server/rooms/room_store.h"

#include <algorithm>

namespace quorvy::server {

// Moves the queue into a local before running it, so an event that adds to the same queue cannot
// disturb the loop. The clear() is needed because a moved-from container is left in an unspecified
// state. RoomServices::write and the directory's publishPendingEvents both send through here, so
// calling it twice in a row sends nothing the second time.
void PendingRoomEvents::deliver(RoomEvents& target)
{
    auto events = std::move(events_);
    events_.clear();
    for (const auto& event : events) {
        // The try sits inside the loop so that one failing event costs only itself. The change is
        // already committed by now, so letting the exception out would turn a successful request
        // into an error and lose the events behind it.
        try {
            event(target);
        } catch (const std::exception& e) {
            logError(std::string("Room event delivery failed: ") + e.what());
        } catch (...) {
            logError("Room event delivery failed with an unknown error");
        }
    }
}

// Runs one endpoint's change and then sends what it queued. The lock covers both the transaction
// and the delivery, so a second writer cannot commit and send its events in between. An exception
// that leaves db.write skips the delivery, and the local queue dies with it. Because work may run
// more than once, what it writes to its captured variables must be set afresh on each run.
void RoomServices::write(const std::function<void(Connection&, PendingRoomEvents&)>& work)
{
    std::lock_guard<std::mutex> lock(writeLock);
    PendingRoomEvents pending;
    accounts.db.write([&](Connection& c) {
        pending.clear();  // a retried transaction starts over
        work(c, pending);
    });
    pending.deliver(events);
}

namespace {

// Counted in UTF-16 units, the unit utf16Length returns. The number 40 is also spelled out in the
// message of checkRoomName, so both have to change together; the same goes for the 200 below and
// the messages in addBlock.
constexpr std::size_t kMaxRoomNameUnits = 40;
constexpr std::size_t kMaxReasonUnits = 200;
constexpr const char* kLockedMessage = "This room is locked and not accepting new players right now.";

// Builds the identity in the field order of MemberRemoval::Who. It works from the caller's
// RoomMember copy rather than the database, so it still gives the right answer after deleteMember
// has run.
MemberRemoval::Who whoWas(const RoomMember& m)
{
    return {m.userId, m.guestId, m.displayName, m.avatarKey};
}

ApiError roomNotFound()
{
    return {404, "NOT_FOUND", "We could not find this room."};
}

// Serves both a code that cannot be normalised and a well-formed code that no room has, so the
// caller cannot tell the two apart.
ApiError inviteNotFound()
{
    return {404, "NOT_FOUND", "This invite link does not match any room."};
}

ApiError adminOnly()
{
    return {403, "NOT_ALLOWED", "Only the room admin can do this."};
}

ApiError playerNotFound()
{
    return {404, "NOT_FOUND", "This player is not in the room."};
}

// Server-made ids are short runs of letters, digits, "_" and "-"; anything else cannot name a record.
bool plausibleId(const std::string& id)
{
    // The ranges are spelled out instead of using isalnum, so neither the locale nor the sign of
    // char matters. "rm_a1-B" passes, while "", "a b", "a/b" and the bytes of "é" fail, as does a
    // text of 65 characters.
    if (id.empty() || id.size() > 64) return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == '-';
    });
}

// Called before a transaction is opened, so a request without a token is turned away without
// waiting for the write lock. The token is returned by value and can be captured by the
// transaction's lambda.
std::string bearerOrThrow(RequestContext& ctx)
{
    const auto token = ctx.bearerToken();
    if (!token) throw errors::unauthorized();
    return *token;
}

// The member behind the request for the room in the path, or the matching error.
RoomMember requireMember(RoomServices& s, Connection& c, const std::string& roomId, const std::string& token)
{
    // A malformed id gets the same answer as an unknown room, and no lookup is made for it.
    if (!plausibleId(roomId)) throw roomNotFound();
    const RoomAccess access = lookupRoomMember(c, roomId, token, s.accounts.now());
    switch (access.refusal) {
    // The dereference relies on the rule of RoomAccess that member is set exactly when the refusal
    // is None.
    case AccessRefusal::None: return *access.member;
    case AccessRefusal::TokenExpired: throw errors::sessionExpired();
    case AccessRefusal::BadToken: throw errors::unauthorized();
    case AccessRefusal::Blocked: throw ApiError(403, "NOT_ALLOWED", "You can no longer open this room.");
    // These two leave the switch and share the throw below, which keeps "no such room" and "not
    // your room" identical to the caller. A refusal added to the enum without a case here would
    // also end up as not found.
    case AccessRefusal::NoSuchRoom:
    case AccessRefusal::NotMember: break;
    }
    throw roomNotFound();
}

// Membership is settled before the role, so an outsider gets the not-found answer and only a real
// member of the room can be told that the action is for the admin.
RoomMember requireAdmin(RoomServices& s, Connection& c, const std::string& roomId, const std::string& token)
{
    RoomMember member = requireMember(s, c, roomId, token);
    if (!member.isAdmin()) throw adminOnly();
    return member;
}

// Reads the room (it exists: the caller is one of its members).
RoomRow roomOf(Connection& c, const RoomMember& member)
{
    auto room = loadRoom(c, member.roomId);
    if (!room) throw roomNotFound();
    return *room;
}

// ---- Room fields -------------------------------------------------------------------------------

struct RoomFields {
    // In these fields an unset optional means that the body did not give the value.
    // applyRoomFields then leaves the room's own value alone, which is what makes a partial update
    // possible.
    std::optional<std::string> name;
    std::optional<std::string> iconKey;
    std::optional<std::string> accentColor;
    // Has three states: the outer optional unset leaves the default game as it is, the outer set
    // with an empty inner one removes it, and both set choose that game. Flattening it to one
    // optional would lose the difference between "not mentioned" and "none".
    std::optional<std::optional<std::string>> defaultGameId;  // present: set (a game or none)
    std::optional<bool> allowGuestChallenges;
    std::optional<bool> isLocked;
};

// Returns the message to show, or nothing when the name is acceptable. Lengths are in UTF-16
// units, so a character outside the basic plane, as many emoji are, counts as two: one such emoji
// meets the minimum of 2, and 20 of them reach the maximum of 40. The caller trims first, so "  A
// " is measured as one unit and refused.
std::optional<std::string> checkRoomName(const std::string& name)
{
    const std::size_t length = utf16Length(name);
    if (length < 2) return "Room name must be at least 2 characters";
    if (length > kMaxRoomNameUnits) return "Room name must be 40 characters or fewer";
    if (hasControlCharacters(name) || hasFormatCharacters(name)) {
        return "Room name can only use letters, numbers, spaces and symbols";
    }
    return std::nullopt;
}

// An exact, case-sensitive search. T is deduced from both arguments, so a list of std::string
// needs a std::string value; a bare string literal would not compile.
template <typename T>
bool contains(const std::vector<T>& list, const T& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Reads and checks the create/update body; on create every missing field takes its default.
RoomFields readRoomFields(const nlohmann::json& body, bool creating)
{
    RoomFields f;
    // Problems are gathered field by field and thrown together at the end, so the client can mark
    // all the bad fields at once. No RoomFields is returned if even one check failed.
    FieldErrors errors;
    // Unlike the icon and colour below, a null name is not treated as missing: if the key is
    // present it must hold a string, on update as well. On create the key is required.
    if (body.contains("name") || creating) {
        const auto it = body.find("name");
        if (it == body.end() || !it->is_string()) {
            errors.check("name", std::string("Room name must be at least 2 characters"));
        } else {
            f.name = trimText(it->get<std::string>());
            errors.check("name", checkRoomName(*f.name));
        }
    }
    // Null counts as absent: on create it falls through to the default icon, on update it leaves
    // the icon unchanged. A present value has to match a listed key exactly.
    if (const auto it = body.find("iconKey"); it != body.end() && !it->is_null()) {
        if (it->is_string() && contains(roomIconKeys(), it->get<std::string>())) {
            f.iconKey = it->get<std::string>();
        } else {
            errors.check("iconKey", std::string("Choose one of the room icons"));
        }
    } else if (creating) {
        f.iconKey = kDefaultRoomIcon;
    }
    if (const auto it = body.find("accentColor"); it != body.end() && !it->is_null()) {
        // Lower-casing comes before the search because contains is case-sensitive, and the
        // lower-case form is also what gets stored. A colour sent as "#AABBCC" is therefore
        // compared and kept as "#aabbcc".
        const std::string colour = it->is_string() ? toLowerAscii(it->get<std::string>()) : "";
        if (contains(roomAccentColors(), colour)) {
            f.accentColor = colour;
        } else {
            errors.check("accentColor", std::string("Choose one of the room colors"));
        }
    } else if (creating) {
        f.accentColor = kDefaultRoomAccent;
    }
    // There is no null test in this condition, because here null carries a meaning: null and ""
    // both ask for no default game. An absent key leaves the game alone on update and means no
    // game on create.
    if (const auto it = body.find("defaultGameId"); it != body.end()) {
        if (it->is_null() || (it->is_string() && it->get<std::string>().empty())) {
            f.defaultGameId = std::optional<std::string>();
        } else if (it->is_string() && contains(onlineGameIds(), it->get<std::string>())) {
            f.defaultGameId = std::optional<std::string>(it->get<std::string>());
        } else {
            errors.check("defaultGameId", std::string("Choose one of the online games, or no default game"));
        }
    } else if (creating) {
        f.defaultGameId = std::optional<std::string>();
    }
    // The setting sits one level down in the body, but its error is filed under its own name
    // rather than under "settings". An empty settings object is accepted and changes nothing on
    // update.
    if (const auto it = body.find("settings"); it != body.end() && !it->is_null()) {
        if (!it->is_object()) {
            errors.check("settings", std::string("The room settings could not be read"));
        } else if (const auto g = it->find("allowGuestChallenges"); g != it->end() && !g->is_null()) {
            if (g->is_boolean()) f.allowGuestChallenges = g->get<bool>();
            else errors.check("allowGuestChallenges", std::string("Guest challenges must be switched on or off"));
        }
    }
    // Guest challenges are on in a new room unless the body switches them off. This also fills the
    // field after a wrongly typed value, which does no harm because throwIfAny then stops the
    // request.
    if (creating && !f.allowGuestChallenges) f.allowGuestChallenges = true;
    // The lock is read on update only. An isLocked sent with a create request is ignored, and the
    // new room keeps the starting value of RoomRow.
    if (!creating) {
        if (const auto it = body.find("isLocked"); it != body.end() && !it->is_null()) {
            if (it->is_boolean()) f.isLocked = it->get<bool>();
            else errors.check("isLocked", std::string("The room lock must be switched on or off"));
        }
    }
    errors.throwIfAny();
    return f;
}

// Used for a fresh RoomRow, where readRoomFields has filled in the defaults, and for a loaded one,
// where unset fields keep what was stored. Callers must pass a row holding the current values,
// since putRoom writes the whole row back.
void applyRoomFields(RoomRow& room, const RoomFields& f)
{
    if (f.name) room.name = *f.name;
    if (f.iconKey) room.iconKey = *f.iconKey;
    if (f.accentColor) room.accentColor = *f.accentColor;
    // The dereference removes the outer optional only. An empty inner one is then assigned as it
    // is, which clears the room's default game.
    if (f.defaultGameId) room.defaultGameId = *f.defaultGameId;
    if (f.allowGuestChallenges) room.allowGuestChallenges = *f.allowGuestChallenges;
    if (f.isLocked) room.isLocked = *f.isLocked;
}

// ---- Rooms -------------------------------------------------------------------------------------

HttpResponse createRoom(RoomServices& s, RequestContext& ctx)
{
    const AccessGrant grant = requireAccount(s.accounts, ctx);
    // The body is checked before s.write, so bad input is answered without taking the write lock.
    // putRoom does it the other way round, after its admin check, so that callers without the
    // right get the refusal and not a list of field errors.
    const RoomFields fields = readRoomFields(ctx.body(), true);
    nlohmann::json answer;
    s.write([&](Connection& c, PendingRoomEvents&) {
        // The access check ran before this transaction, so the account is looked up again here: it
        // may have been deleted in between, and its current name and avatar are needed for the
        // membership.
        const auto user = findUserById(c, grant.userId);
        if (!user) throw errors::unauthorized();
        // Counting and inserting happen in one transaction under the write lock, so two parallel
        // requests cannot both take the last place. With a limit of 3, an account owning 2 rooms
        // passes (2 >= 3 is false) and one owning 3 is refused.
        if (ownedRoomCount(c, user->id) >= s.settings.maxOwnedRooms) {
            throw ApiError(409, "CONFLICT", "You have reached the most rooms one account can own. Delete one first.");
        }
        RoomRow room;
        room.id = randomId("rm_");
        room.adminUserId = user->id;
        applyRoomFields(room, fields);
        // 31^8 codes: a clash is rare, but a code must never name two rooms.
        for (int attempt = 0; attempt < 16 && room.code.empty(); ++attempt) {
            std::string code = newRoomCode();
            // The code is set only if no room has it, and a non-empty code is also what ends the
            // loop. After 16 clashes in a row it is still empty and the request fails as busy,
            // with nothing inserted.
            if (!loadRoomByCode(c, code)) room.code = std::move(code);
        }
        if (room.code.empty()) throw errors::serverBusy();
        insertRoom(c, room, s.accounts.now());
        // The owner gets an ordinary membership row besides being named in the room row. listRooms
        // searches room_members, so without this row the room would be missing from its creator's
        // own list.
        insertMember(c, room.id, user->id, std::nullopt, user->displayName, user->avatarKey, "admin", std::nullopt,
                     s.accounts.now());
        // The empty set is the online members: nobody can have a socket in a room that this
        // transaction is still creating. No event is queued either, since there is no other member
        // to tell.
        answer = roomJsonFor(c, room, "admin", {});
    });
    logInfo("Room created: " + answer["id"].get<std::string>());
    return HttpResponse::json(201, answer);
}

HttpResponse listRooms(RoomServices& s, RequestContext& ctx)
{
    const AccessGrant grant = requireAccount(s.accounts, ctx);
    nlohmann::json out = nlohmann::json::array();
    s.accounts.db.read([&](Connection& c) {
        // The role comes from the membership row, so each summary shows the caller's own role in
        // that room. room_id breaks ties between rooms joined in the same instant and keeps the
        // order stable from call to call.
        for (const auto& row : c.query("SELECT room_id, role FROM room_members WHERE user_id = ? ORDER BY joined_at, room_id",
                                       {grant.userId})) {
            if (const auto room = loadRoom(c, row.text(0))) out.push_back(roomSummaryJson(c, *room, row.text(1)));
        }
    });
    return HttpResponse::json(200, out);
}

HttpResponse getRoom(RoomServices& s, RequestContext& ctx)
{
    const std::string token = bearerOrThrow(ctx);
    const std::string roomId = ctx.param("roomId");
    // Presence is fetched before the membership check because it must not be asked for inside the
    // transaction. Nothing of it reaches a stranger: requireMember throws before the answer is
    // built.
    const auto online = s.events.onlineMemberIds(roomId);
    nlohmann::json answer;
    s.accounts.db.read([&](Connection& c) {
        const RoomMember me = requireMember(s, c, roomId, token);
        answer = roomJsonFor(c, roomOf(c, me), me.role, online);
    });
    return HttpResponse::json(200, answer);
}

HttpResponse putRoom(RoomServices& s, RequestContext& ctx)
{
    const std::string token = bearerOrThrow(ctx);
    const std::string roomId = ctx.param("roomId");
    const auto& body = ctx.body();
    const auto online = s.events.onlineMemberIds(roomId);
    nlohmann::json answer;
    s.write([&](Connection& c, PendingRoomEvents& events) {
        // The order matters here: the right to change the room comes first, then the body, and
        // then the current row is loaded in the same transaction, so fields the body leaves out
        // are written back with their latest values.
        const RoomMember me = requireAdmin(s, c, roomId, token);
        const RoomFields fields = readRoomFields(body, false);
        RoomRow room = roomOf(c, me);
        applyRoomFields(room, fields);
        updateRoom(c, room, s.accounts.now());
        // The shared record goes to the whole room and so carries no role. The role is added only
        // to the copy that answers this caller.
        nlohmann::json shared = roomJson(c, room, online);
        answer = shared;
        answer["role"] = me.role;
        // Captured by value because the event runs after the commit, when the locals of this
        // lambda are gone.
        events.add([roomId, shared](RoomEvents& e) { e.roomUpdated(roomId, shared); });
    });
    return HttpResponse::json(200, answer);
}

HttpResponse deleteRoomRoute(RoomServices& s, RequestContext& ctx)
{
    const std::string token = bearerOrThrow(ctx);
    const std::string roomId = ctx.param("roomId");
    s.write([&](Connection& c, PendingRoomEvents& events) {
        requireAdmin(s, c, roomId, token);
        // The ids are collected before deleteRoom, because afterwards there is no roster to read
        // them from and the hub needs them to reach the members' sockets.
        std::vector<std::string> memberIds;
        for (const auto& m : roomMembers(c, roomId)) memberIds.push_back(m.memberId);
        deleteRoom(c, roomId);
        events.add([roomId, memberIds](RoomEvents& e) { e.roomDeleted(roomId, memberIds); });
    });
    logInfo("Room deleted: " + roomId);
    return HttpResponse::noContent();
}

// ---- Invite codes and joining ------------------------------------------------------------------

HttpResponse previewRoom(RoomServices& s, RequestContext& ctx)
{
    // This endpoint asks for no token, so the limit per client address is what slows down
    // guessing. It is applied before the code is looked at, so malformed codes use up the
    // allowance too.
    enforceClientRateLimit(s.accounts, "room-preview", s.settings.ratePreview, ctx.clientAddress());
    const auto code = normaliseRoomCode(ctx.param("roomCode"));
    if (!code) throw inviteNotFound();
    nlohmann::json answer;
    s.accounts.db.read([&](Connection& c) {
        const auto room = loadRoomByCode(c, *code);
        if (room) answer = roomPreviewJson(c, *room);
    });
    // The answer stays null when no room has the code, and this test turns that into the same
    // error as for a malformed code.
    if (answer.is_null()) throw inviteNotFound();
    return HttpResponse::json(200, answer);
}

// The first free "{name} {n}" for a guest who joins under a name that is taken, to ask for it back.
std::optional<std::string> standInName(Connection& c, const std::string& roomId, const std::string& wanted)
{
    // Starts at 2 because the taken name counts as the first, so "Sam" becomes "Sam 2", then "Sam
    // 3". The result stays within 24 units: " 2" leaves 22 for the base and " 10" leaves 21.
    // Trimming after the cut avoids a double space when the cut falls right behind a word.
    // Candidates are compared by nameKey, as joining does, and when all 98 numbers are taken there
    // is no name to give.
    for (int n = 2; n <= 99; ++n) {
        const std::string suffix = " " + std::to_string(n);
        const std::string base = trimText(truncateUtf16(wanted, 24 - suffix.size()));
        const std::string candidate = base + suffix;
        if (!memberByNameKey(c, roomId, nameKey(candidate))) return candidate;
    }
    return std::nullopt;
}

// Called for new members only: joinByCode answers existing ones earlier, so locking or filling a
// room does not shut them out. An account passes userId, a guest passes guestId and the hash of
// its client key. The block is tested first, so a blocked caller hears that and not that the room
// is locked or full.
void refuseNewJoin(Connection& c, const RoomServices& s, const RoomRow& room, const std::optional<std::string>& userId,
                   const std::optional<std::string>& guestId, const std::optional<std::string>& keyHash)
{
    if (isBlocked(c, room.id, userId, guestId, keyHash)) {
        throw ApiError(403, "NOT_ALLOWED", "You can no longer join this room.");
    }
    if (room.isLocked) throw ApiError(403, "NOT_ALLOWED", kLockedMessage);
    // The count is taken in the transaction that inserts the member, under the write lock, so the
    // limit holds for simultaneous joins. With a limit of 10, the tenth member gets in at a count
    // of 9 and the next is refused at 10.
    if (roomMemberCount(c, room.id) >= s.settings.maxMembers) {
        throw ApiError(403, "NOT_ALLOWED", "This room is full right now.");
    }
}

// Ends in one of three answers, all sent with status 200: "alreadyMember", "nameConflict" or
// "joined". Only the last one stores a member and queues an event. The token is resolved and the
// guest's fields are checked first, and the write transaction then decides which answer applies.
HttpResponse joinByCode(RoomServices& s, RequestContext& ctx)
{
    const std::string token = bearerOrThrow(ctx);
    enforceClientRateLimit(s.accounts, "room-join", s.settings.rateJoin, ctx.clientAddress());
    const auto code = normaliseRoomCode(ctx.param("roomCode"));
    if (!code) throw inviteNotFound();

    TokenHolder holder;
    // A short read of its own, so a bad token or a bad body never takes the write lock. The holder
    // also has to be known before the body is read, since only guests send one that matters.
    s.accounts.db.read([&](Connection& c) { holder = resolveRoomToken(c, token, s.accounts.now()); });
    if (holder.refusal == AccessRefusal::TokenExpired) throw errors::sessionExpired();
    if (holder.refusal != AccessRefusal::None) throw errors::unauthorized();

    // A guest says who they want to be in the room; an account joins as itself.
    std::string displayName;
    std::string avatarKey;
    std::string clientKey;
    bool confirmReclaim = false;
    if (holder.guestId) {
        const auto& body = ctx.body();
        displayName = trimText(textField(body, "displayName"));
        avatarKey = textField(body, "avatarKey");
        clientKey = textField(body, "clientKey");
        // Absent or null means not confirmed. Any other type than a boolean is refused instead of
        // being converted, because a true here leads to joining under a different name from the
        // one asked for.
        if (const auto it = body.find("confirmNameReclaim"); it != body.end() && !it->is_null()) {
            if (!it->is_boolean()) {
                throw ApiError(400, "VALIDATION_ERROR", "The request could not be read. Please try again.");
            }
            confirmReclaim = it->get<bool>();
        }
        FieldErrors errors;
        errors.check("displayName", checkDisplayName(displayName));
        errors.check("avatarKey", checkAvatarKey(avatarKey));
        errors.check("clientKey", checkClientKey(clientKey));
        errors.throwIfAny();
    }

    nlohmann::json answer;
    std::string joinedRoomId;
    s.write([&](Connection& c, PendingRoomEvents& events) {
        const auto room = loadRoomByCode(c, *code);
        if (!room) throw inviteNotFound();
        joinedRoomId = room->id;
        std::optional<RoomMember> existing;
        if (holder.userId) {
            existing = memberByUser(c, room->id, *holder.userId);
        } else {
            // guestRoomId is optional, and an unset one never equals a string, so a guest token
            // without a room is refused here as well.
            if (holder.guestRoomId != room->id) {
                throw ApiError(403, "NOT_ALLOWED", "This invite is for another room. Open that room's own link.");
            }
            // The token alone is not enough for a guest: the client key in the body must lead to
            // that same guest record, and one that has been promoted to an account no longer
            // counts.
            const auto guest = findGuestByClientKey(c, clientKey);
            if (!guest || guest->promoted || guest->id != *holder.guestId) {
                throw ApiError(403, "NOT_ALLOWED", "This device could not be recognised. Please try again.");
            }
            existing = memberByGuest(c, room->id, *holder.guestId);
        }
        // Makes joining repeatable: a second call gives back the same membership, with no second
        // row and no event. It keeps the stored name and avatar, even if a guest sent different
        // ones this time.
        if (existing) {
            answer = {{"status", "alreadyMember"},
                      {"room", roomJsonFor(c, *room, existing->role, {})},
                      {"member", memberJson(c, *existing, false)}};
            return;
        }

        RoomMember member;
        if (holder.userId) {
            const auto user = findUserById(c, *holder.userId);
            if (!user) throw errors::unauthorized();
            refuseNewJoin(c, s, *room, user->id, std::nullopt, std::nullopt);
            member = insertMember(c, room->id, user->id, std::nullopt, user->displayName, user->avatarKey, "member",
                                  std::nullopt, s.accounts.now());
        } else {
            // Runs before the name search, so a guest who may not join does not learn who holds
            // the name.
            refuseNewJoin(c, s, *room, std::nullopt, holder.guestId, guestClientKeyHash(c, *holder.guestId));
            const std::string key = nameKey(displayName);
            const auto conflict = memberByNameKey(c, room->id, key);
            // Nothing is stored at this point. The client can call again with another name, or
            // with confirmNameReclaim set to true to join now and ask for this one.
            if (conflict && !confirmReclaim) {
                answer = {{"status", "nameConflict"},
                          {"conflictMemberId", conflict->memberId},
                          {"conflictDisplayName", conflict->displayName}};
                return;
            }
            std::string name = displayName;
            std::optional<std::string> claimed;
            if (conflict) {
                // Joins under a stand-in name until the reclaim is approved.
                const auto standIn = standInName(c, room->id, displayName);
                if (!standIn) {
                    throw ApiError(409, "CONFLICT", "Too many players in this room use that name. Try a different name.");
                }
                name = *standIn;
                // Remembers which name was asked for: a guest who wanted "Sam" and got "Sam 2"
                // keeps the key of "Sam". createReclaim later compares it with the target's name.
                // Without a conflict it stays unset, even if the client sent the confirmation.
                claimed = key;
            }
            member = insertMember(c, room->id, std::nullopt, holder.guestId, name, avatarKey, "member", claimed,
                                  s.accounts.now());
        }
        // One record serves both the event and the answer. It is marked offline because presence
        // belongs to the hub, which learns of the new member from this event.
        const nlohmann::json record = memberJson(c, member, false);
        const std::string roomId = room->id;
        events.add([roomId, record](RoomEvents& e) { e.memberJoined(roomId, record); });
        answer = {{"status", "joined"},
                  {"room", roomJsonFor(c, *room, "member", {})},
                  {"member", record}};
    });
    // Presence is asked for outside the transaction (the hub may be waiting on the database itself).
    if (answer.contains("room")) answer["room"]["onlineCount"] = s.events.onlineMemberIds(joinedRoomId).size();
    if (answer["status"] == "joined") logInfo("Member joined room " + joinedRoomId);
    return HttpResponse::json(200, answer);
}

// ---- Members -----------------------------------------------------------------------------------

HttpResponse listMembers(RoomServices& s, RequestContext& ctx)
{
    const std::string token = bearerOrThrow(ctx);
    const std::string roomId = ctx.param("roomId");
    const auto online = s.events.onlineMemberIds(roomId);
    nlohmann::json answer;
    s.accounts.db.read([&](Connection& c) {
        requireMember(s, c, roomId, token);
        answer = rosterJson(c, roomId, online);
    });
    return HttpResponse::json(200, answer);
}

HttpResponse leaveRoom(RoomServices& s, RequestContext& ctx)
{
    const std::string token = bearerOrThrow(ctx);
    const std::string roomId = ctx.param("roomId");
    s.write([&](Connection& c, PendingRoomEvents& events) {
        const RoomMember me = requireMember(s, c, roomId, token);
        // A room must keep its admin, since settings, blocks and removals all depend on one and
        // nothing here passes the role on. The admin's way out is to delete the room.
        if (me.isAdmin()) {
            throw ApiError(409, "CONFLICT", "The room admin cannot leave. Delete the room instead.");
        }
        deleteMember(c, me);
        // Built from the copy that requireMember returned, so the name and avatar are still
        // available although the row has been deleted.
        const MemberRemoval removal{me.memberId, RemovalKind::Left, "", whoWas(me)};
        events.add([roomId, removal](RoomEvents& e) { e.memberRemoved(roomId, removal); });
    });
    return HttpResponse::noContent();
}

// The other member named in the path or body, who must be in the caller's room and not the caller.
RoomMember requireOtherMember(Connection& c, const RoomMember& me, const std::string& memberId, const char* selfMessage)
{
    // The search is limited to the caller's own room, so an id from another room looks the same as
    // an unknown one. Refusing the caller's own id also keeps an admin from deleting their own
    // membership through removeMember or addBlock, which would get round the rule in leaveRoom.
    if (!plausibleId(memberId)) throw playerNotFound();
    auto target = findRoomMember(c, me.roomId, memberId);
    if (!target) throw playerNotFound();
    if (target->memberId == me.memberId) throw ApiError(409, "CONFLICT", selfMessage);
    return *target;
}

HttpResponse removeMember(RoomServices& s, RequestContext& ctx)
{
    const std::string token = bearerOrThrow(ctx);
    const std::string roomId = ctx.param("roomId");
    s.write([&](Connection& c, PendingRoomEvents& events) {
        const RoomMember me = requireAdmin(s, c, roomId, token);
        const RoomMember target =
            requireOtherMember(c, me, ctx.param("memberId"), "You cannot remove yourself from your own room.");
        // Records no block, unlike addBlock, so the removed player can come back with the invite
        // code as long as the room is open and has space.
        deleteMember(c, target);
        const MemberRemoval removal{target.memberId, RemovalKind::Removed, "You were removed from this room.",
                                    whoWas(target)};
        events.add([roomId, removal](RoomEvents& e) { e.memberRemoved(roomId, removal); });
    });
    return HttpResponse::noContent();
}

// ---- Blocks ------------------------------------------------------------------------------------

HttpResponse listBlocks(RoomServices& s, RequestContext& ctx)
{
    const std::string token = bearerOrThrow(ctx);
    const std::string roomId = ctx.param("roomId");
    nlohmann::json answer;
    s.accounts.db.read([&](Connection& c) {
        requireAdmin(s, c, roomId, token);
        answer = blocksJson(c, roomId);
    });
    return HttpResponse::json(200, answer);
}

HttpResponse addBlock(RoomServices& s, RequestContext& ctx)
{
    const std::string token = bearerOrThrow(ctx);
    const std::string roomId = ctx.param("roomId");
    const auto& body = ctx.body();
    const std::string memberId = textField(body, "memberId");
    std::optional<std::string> reason;
    if (const auto it = body.find("reason"); it != body.end() && !it->is_null()) {
        if (!it->is_string()) throw ApiError(400, "VALIDATION_ERROR", "The reason could not be read.");
        const std::string text = trimText(it->get<std::string>());
        // Measured after trimming, so surrounding spaces do not count towards the 200 units. These
        // checks come before the transaction, and a blank reason is stored as none.
        if (utf16Length(text) > kMaxReasonUnits) {
            throw ApiError(400, "VALIDATION_ERROR", "Keep the reason to 200 characters or fewer.",
                           {{"fields", {{"reason", "Keep the reason to 200 characters or fewer."}}}});
        }
        if (hasControlCharacters(text) || hasFormatCharacters(text)) {
            throw ApiError(400, "VALIDATION_ERROR", "The reason can only use letters, numbers, spaces and symbols.");
        }
        if (!text.empty()) reason = text;
    }
    nlohmann::json answer;
    s.write([&](Connection& c, PendingRoomEvents& events) {
        const RoomMember me = requireAdmin(s, c, roomId, token);
        const RoomMember target = requireOtherMember(c, me, memberId, "You cannot block yourself from your own room.");
        // The target must still be a member, as requireOtherMember demands. The whole record is
        // handed over because its row is about to go, and the block must still recognise the
        // account or guest when refuseNewJoin asks later.
        answer = blockMember(c, target, reason, s.accounts.now());
        const MemberRemoval removal{target.memberId, RemovalKind::Blocked, "You were blocked from this room.",
                                    whoWas(target)};
        events.add([roomId, removal](RoomEvents& e) { e.memberRemoved(roomId, removal); });
    });
    return HttpResponse::json(201, answer);
}

HttpResponse removeBlock(RoomServices& s, RequestContext& ctx)
{
    const std::string token = bearerOrThrow(ctx);
    const std::string roomId = ctx.param("roomId");
    const std::string memberId = ctx.param("memberId");
    s.write([&](Connection& c, PendingRoomEvents&) {
        requireAdmin(s, c, roomId, token);
        // The id is that of the former member, whose row no longer exists, so requireOtherMember
        // would be no use here. A malformed id and an id without a block in this room give the
        // same answer.
        if (!plausibleId(memberId) || !unblockMember(c, roomId, memberId)) {
            throw ApiError(404, "NOT_FOUND", "This player is not blocked.");
        }
    });
    return HttpResponse::noContent();
}

// ---- Name reclaims -----------------------------------------------------------------------------

nlohmann::json reclaimJson(const SqlRow& row)
{
    // id, status, requester_display_name, target_display_name, expires_at, requester_member_id, target_member_id
    return {{"requestId", row.text(0)},
            {"status", row.text(1)},
            {"requesterDisplayName", row.text(2)},
            {"targetDisplayName", row.text(3)},
            {"expiresAt", isoTime(row.integer(4))},
            {"requesterMemberId", row.text(5)},
            {"targetMemberId", row.text(6)}};
}

// The order of the columns is a contract: reclaimJson reads all seven by position, and
// settleReclaim takes the status from 1, the requester from 5 and the target from 6. It is a macro
// so that it joins with the literal that follows it, which is why the trailing space is needed.
#define QUORVY_RECLAIM_COLUMNS                                                                                  \
    "SELECT id, status, requester_display_name, target_display_name, expires_at, requester_member_id,"          \
    " target_member_id FROM room_reclaims "

// Requests expire when somebody next looks: listing, creating and settling each call this before
// they read. The deadline itself counts as past, so a request with expires_at 1000 is open at 999
// and expired at 1000. It needs a write transaction, and resolved_by stays empty because no member
// settled it.
void expireReclaims(Connection& c, const std::string& roomId, std::int64_t nowMs)
{
    c.execute("UPDATE room_reclaims SET status = 'expired', resolved_at = ? WHERE room_id = ? AND status = 'pending'"
              " AND expires_at <= ?",
              {nowMs, roomId, nowMs});
}

HttpResponse listReclaims(RoomServices& s, RequestContext& ctx)
{
    const std::string token = bearerOrThrow(ctx);
    const std::string roomId = ctx.param("roomId");
    nlohmann::json answer = nlohmann::json::array();
    // Listing goes through write rather than read because the sweep below updates rows. The sweep
    // has to come before the query, or requests past their deadline would still be listed as
    // pending.
    s.write([&](Connection& c, PendingRoomEvents&) {
        requireMember(s, c, roomId, token);
        expireReclaims(c, roomId, s.accounts.now());
        for (const auto& row : c.query(QUORVY_RECLAIM_COLUMNS "WHERE room_id = ? AND status = 'pending'"
                                                              " ORDER BY created_at, id",
                                       {roomId})) {
            answer.push_back(reclaimJson(row));
        }
    });
    return HttpResponse::json(200, answer);
}

HttpResponse createReclaim(RoomServices& s, RequestContext& ctx)
{
    const std::string token = bearerOrThrow(ctx);
    const std::string roomId = ctx.param("roomId");
    const std::string targetId = textField(ctx.body(), "memberId");
    nlohmann::json answer;
    int status = 201;
    s.write([&](Connection& c, PendingRoomEvents& events) {
        const RoomMember me = requireMember(s, c, roomId, token);
        const RoomMember target = requireOtherMember(c, me, targetId, "You cannot reclaim your own name.");
        // RoomMember does not carry this column, so it is read separately. It is NULL for a member
        // who joined without a name conflict, and such a member has nothing to reclaim. The
        // comparison uses the target's current name, so the claim stops matching once the target
        // is called something else.
        const auto claimed = c.queryOne("SELECT claimed_name_key FROM room_members WHERE id = ?", {me.memberId});
        if (!claimed || claimed->isNull(0) || claimed->text(0) != nameKey(target.displayName)) {
            throw ApiError(409, "CONFLICT", "You can only reclaim the name you joined this room with.");
        }
        if (!target.isGuest()) {
            // An account's place (and its results) is not handed to another device: its owner signs in instead.
            throw ApiError(409, "CONFLICT", "This name belongs to a signed-in player. They can sign in on this device instead.");
        }
        const std::int64_t now = s.accounts.now();
        // Sweeping first means that an old request past its deadline is not handed back as open by
        // the next query, and a new one can be made in its place.
        expireReclaims(c, roomId, now);
        // Asking twice for the same name returns the open request with status 200 instead of
        // creating another, and the room is not told again.
        if (const auto open = c.queryOne(QUORVY_RECLAIM_COLUMNS "WHERE room_id = ? AND requester_member_id = ?"
                                                                " AND target_member_id = ? AND status = 'pending'",
                                         {roomId, me.memberId, target.memberId})) {
            answer = reclaimJson(*open);
            status = 200;
            return;
        }
        const std::string id = randomId("rc_");
        c.execute(
            "INSERT INTO room_reclaims (id, room_id, requester_member_id, target_member_id, requester_display_name,"
            " target_display_name, status, created_at, expires_at, resolved_at, resolved_by)"
            " VALUES (?, ?, ?, ?, ?, ?, 'pending', ?, ?, NULL, NULL)",
            {id, roomId, me.memberId, target.memberId, me.displayName, target.displayName, now, now + kReclaimLifetimeMs});
        // Read back instead of put together by hand, so the answer has the same form as in
        // listReclaims. The dereference holds because the row was inserted just above in this same
        // transaction.
        answer = reclaimJson(*c.queryOne(QUORVY_RECLAIM_COLUMNS "WHERE id = ?", {id}));
        // Queued with the room events although it goes to a different receiver, which keeps its
        // place in the commit order. The receiver is optional, hence the test. Capturing s by
        // reference is sound because s.write delivers the event before it returns.
        events.add([&s, roomId, answer](RoomEvents&) { if (s.reclaimEvents) s.reclaimEvents->reclaimCreated(roomId, answer); });
    });
    return HttpResponse::json(status, answer);
}

// Serves both approve and reject, which share every check up to the state of the request. Approval
// then moves the target's results, removes the target and renames the requester in one
// transaction, so a failure part way cannot leave the name with nobody.
HttpResponse settleReclaim(RoomServices& s, RequestContext& ctx, bool approve)
{
    const std::string token = bearerOrThrow(ctx);
    const std::string roomId = ctx.param("roomId");
    const std::string requestId = ctx.param("requestId");
    const auto online = s.events.onlineMemberIds(roomId);
    nlohmann::json answer;
    s.write([&](Connection& c, PendingRoomEvents& events) {
        const RoomMember me = requireMember(s, c, roomId, token);
        const std::int64_t now = s.accounts.now();
        const ApiError missing(404, "NOT_FOUND", "This request is no longer open.");
        if (!plausibleId(requestId)) throw missing;
        // Runs before the row is loaded, so a request whose time is up is seen as expired below
        // and can no longer be approved.
        expireReclaims(c, roomId, now);
        const auto row = c.queryOne(QUORVY_RECLAIM_COLUMNS "WHERE id = ? AND room_id = ?", {requestId, roomId});
        if (!row) throw missing;
        const std::string targetId = row->text(6);
        const std::string requesterId = row->text(5);
        // Either the admin or the player whose name is wanted may decide. A requester who is
        // neither cannot approve their own request. The test comes before the state is examined,
        // so others are not told how the request stands.
        if (!me.isAdmin() && me.memberId != targetId) throw adminOnly();
        const std::string state = row->text(1);
        if (state == "expired") throw ApiError(409, "CONFLICT", "This request has expired.");
        if (state != "pending") throw ApiError(409, "CONFLICT", "This request was already settled.");
        // A rejection takes nothing from the target, so it is allowed while they are online; the
        // presence rule below applies to approval alone.
        if (!approve) {
            c.execute("UPDATE room_reclaims SET status = 'rejected', resolved_at = ?, resolved_by = ? WHERE id = ?",
                      {now, me.memberId, requestId});
            answer = reclaimJson(*c.queryOne(QUORVY_RECLAIM_COLUMNS "WHERE id = ?", {requestId}));
            events.add([&s, roomId, answer](RoomEvents&) { if (s.reclaimEvents) s.reclaimEvents->reclaimUpdated(roomId, answer); });
            return;
        }
        // The rule protects a player who is online from losing their name unawares; they may hand it over themself.
        if (online.count(targetId) && me.memberId != targetId) {
            throw ApiError(409, "CONFLICT", "This name cannot be handed over while its player is online.");
        }
        // Both are read again because either may have left the room since the request was made.
        // The request is then treated as no longer open.
        const auto target = findRoomMember(c, roomId, targetId);
        auto requester = findRoomMember(c, roomId, requesterId);
        if (!target || !requester) throw missing;
        c.execute("UPDATE room_reclaims SET status = 'approved', resolved_at = ?, resolved_by = ? WHERE id = ?",
                  {now, me.memberId, requestId});
        answer = reclaimJson(*c.queryOne(QUORVY_RECLAIM_COLUMNS "WHERE id = ?", {requestId}));
        // The requester takes over the name and the game history; the old membership (and its token) ends.
        c.execute(
            "UPDATE room_result_players SET member_id = ?, user_id = ?, guest_id = ?"
            " WHERE session_id IN (SELECT session_id FROM room_results WHERE room_id = ?)"
            " AND (member_id = ? OR (guest_id IS NOT NULL AND guest_id = ?))",
            {requester->memberId, sqlText(requester->userId), sqlText(requester->guestId), roomId, target->memberId,
             sqlText(target->guestId)});
        // Comes after the results have moved to the requester and before the requester gets the
        // name, so the two rows never hold the same name key at once. target is a copy and can
        // still be used afterwards.
        deleteMember(c, *target);
        // Clears the claim along with the rename, since the requester now holds the name and has
        // nothing left to reclaim.
        c.execute("UPDATE room_members SET display_name = ?, name_key = ?, claimed_name_key = NULL WHERE id = ?",
                  {target->displayName, nameKey(target->displayName), requester->memberId});
        // The local copy is brought in line with the row by hand, because the record sent to the
        // room is built from this copy.
        requester->displayName = target->displayName;
        const nlohmann::json record = memberJson(c, *requester, online.count(requester->memberId) > 0);
        events.add([&s, roomId, answer](RoomEvents&) { if (s.reclaimEvents) s.reclaimEvents->reclaimUpdated(roomId, answer); });
        // The identity is left unset and the successor is named instead: the player has not given
        // up, so their seats in running games pass to the requester. The events are queued in the
        // order settled request, removal, new name, so the old holder is gone before the requester
        // appears under that name.
        const MemberRemoval removal{target->memberId, RemovalKind::Reclaimed,
                                    "Your name in this room was handed over to your other device.", std::nullopt,
                                    requester->memberId};
        events.add([roomId, removal](RoomEvents& e) { e.memberRemoved(roomId, removal); });
        events.add([roomId, record](RoomEvents& e) { e.memberUpdated(roomId, record); });
    });
    return HttpResponse::json(200, answer);
}

// ---- Results -----------------------------------------------------------------------------------

HttpResponse roomResults(RoomServices& s, RequestContext& ctx)
{
    const std::string token = bearerOrThrow(ctx);
    const std::string roomId = ctx.param("roomId");
    nlohmann::json answer;
    s.accounts.db.read([&](Connection& c) {
        requireMember(s, c, roomId, token);
        answer = roomResultsJson(c, roomId, s.settings.resultsLimit);
    });
    return HttpResponse::json(200, answer);
}

HttpResponse myResults(RoomServices& s, RequestContext& ctx)
{
    const AccessGrant grant = requireAccount(s.accounts, ctx);
    nlohmann::json answer;
    // Asks for twice the limit used for a single room, so a setting of 50 gives up to 100 here. No
    // membership check is needed, because the query is tied to the caller's own account id.
    s.accounts.db.read([&](Connection& c) { answer = userResultsJson(c, grant.userId, s.settings.resultsLimit * 2); });
    return HttpResponse::json(200, answer);
}

HttpResponse leaderboard(RoomServices& s, RequestContext& ctx)
{
    const std::string token = bearerOrThrow(ctx);
    // The room comes from the query string here and not from the path, so it can be missing and is
    // tested by hand. requireMember below still applies the same membership rule as in the other
    // room endpoints.
    const std::string roomId = ctx.query("roomId").value_or("");
    if (roomId.empty()) throw ApiError(400, "VALIDATION_ERROR", "Choose a room to see its leaderboard.");
    std::optional<std::string> gameId = ctx.query("gameId");
    // "gameId=" with nothing behind it is treated like leaving the parameter out, instead of being
    // refused as an unknown game.
    if (gameId && gameId->empty()) gameId.reset();
    if (gameId && !contains(onlineGameIds(), *gameId)) {
        throw ApiError(400, "VALIDATION_ERROR", "This game has no online leaderboard.");
    }
    nlohmann::json answer;
    s.accounts.db.read([&](Connection& c) {
        requireMember(s, c, roomId, token);
        answer = leaderboardJson(c, roomId, gameId);
    });
    return HttpResponse::json(200, answer);
}

// ---- The directory (accounts and guests) -------------------------------------------------------

// Events of the directory's calls, made inside another endpoint's transaction on this thread.
thread_local PendingRoomEvents directoryEvents;

}  // namespace

void addRoomRoutes(Router& router, RoomServices& s)
{
    // Turns a plain endpoint function into the one-argument handler that the router takes. The
    // function pointer is copied but s is held by reference, so the services must outlive the
    // router. The two settle routes need an extra flag and therefore have lambdas of their own.
    const auto bind = [&s](HttpResponse (*fn)(RoomServices&, RequestContext&)) {
        return [&s, fn](RequestContext& ctx) { return fn(s, ctx); };
    };
    router.add("POST", "/rooms", bind(createRoom));
    router.add("GET", "/rooms", bind(listRooms));
    router.add("GET", "/rooms/code/{roomCode}", bind(previewRoom));
    router.add("POST", "/rooms/code/{roomCode}/join", bind(joinByCode));
    router.add("GET", "/rooms/{roomId}", bind(getRoom));
    router.add("PUT", "/rooms/{roomId}", bind(putRoom));
    router.add("DELETE", "/rooms/{roomId}", bind(deleteRoomRoute));
    router.add("POST", "/rooms/{roomId}/leave", bind(leaveRoom));
    router.add("GET", "/rooms/{roomId}/members", bind(listMembers));
    router.add("DELETE", "/rooms/{roomId}/members/{memberId}", bind(removeMember));
    router.add("GET", "/rooms/{roomId}/blocks", bind(listBlocks));
    router.add("POST", "/rooms/{roomId}/blocks", bind(addBlock));
    router.add("DELETE", "/rooms/{roomId}/blocks/{memberId}", bind(removeBlock));
    router.add("GET", "/rooms/{roomId}/reclaim", bind(listReclaims));
    router.add("POST", "/rooms/{roomId}/reclaim", bind(createReclaim));
    router.add("POST", "/rooms/{roomId}/reclaim/{requestId}/approve",
               [&s](RequestContext& ctx) { return settleReclaim(s, ctx, true); });
    router.add("POST", "/rooms/{roomId}/reclaim/{requestId}/reject",
               [&s](RequestContext& ctx) { return settleReclaim(s, ctx, false); });
    router.add("GET", "/rooms/{roomId}/results", bind(roomResults));
    router.add("GET", "/results/me", bind(myResults));
    router.add("GET", "/results/leaderboard", bind(leaderboard));
}

// The code goes to the lookup as given. previewRoom and joinByCode run normaliseRoomCode first,
// which this method does not do for its caller.
std::optional<RoomRef> SqlRoomDirectory::findByCode(Connection& c, const std::string& code)
{
    const auto room = loadRoomByCode(c, code);
    if (!room) return std::nullopt;
    return RoomRef{room->id, room->isLocked};
}

// Keeps the order of roomIds and leaves out rooms that are gone or that the guest no longer
// belongs to, so the result can be shorter than the list. An id listed twice gives two summaries.
std::vector<nlohmann::json> SqlRoomDirectory::guestRoomSummaries(Connection& c, const std::string& guestId,
                                                                 const std::vector<std::string>& roomIds)
{
    std::vector<nlohmann::json> out;
    for (const auto& roomId : roomIds) {
        const auto member = memberByGuest(c, roomId, guestId);
        if (!member) continue;
        if (const auto room = loadRoom(c, roomId)) out.push_back(roomSummaryJson(c, *room, member->role));
    }
    return out;
}

// Moves blocks, results and memberships to the account and queues the news on this thread's
// directoryEvents. The caller must publish or drop that queue on the same thread once its
// transaction has ended, and before the next call that changes something, since each of those
// starts by clearing the queue.
void SqlRoomDirectory::transferGuestToUser(Connection& c, const std::string& guestId, const std::string& userId)
{
    directoryEvents.clear();  // left over from a transaction that was rolled back
    // Blocks of the guest now hold the account too, so promotion is no way back into a room.
    c.execute("UPDATE room_blocks SET user_id = ? WHERE guest_id = ? AND user_id IS NULL", {userId, guestId});
    // Only rows without an account are filled in, so a result already tied to an account keeps it.
    // guest_id is left in place.
    c.execute("UPDATE room_result_players SET user_id = ? WHERE guest_id = ? AND user_id IS NULL", {userId, guestId});
    for (const auto& row : c.query("SELECT room_id, id FROM room_members WHERE guest_id = ?", {guestId})) {
        const std::string roomId = row.text(0);
        auto member = findRoomMember(c, roomId, row.text(1));
        if (!member) continue;
        // An account holds one membership per room. If it already has its own, the guest's row is
        // removed; otherwise that row changes hands and keeps its member id, so whatever refers to
        // the id stays valid.
        if (memberByUser(c, roomId, userId)) {
            // The account is in the room already: the guest's place goes.
            deleteMember(c, *member);
            const MemberRemoval removal{member->memberId, RemovalKind::Gone, ""};
            directoryEvents.add([roomId, removal](RoomEvents& e) { e.memberRemoved(roomId, removal); });
            continue;
        }
        c.execute("UPDATE room_members SET user_id = ?, guest_id = NULL WHERE id = ?", {userId, member->memberId});
        // The copy gets the same change as the row, so that memberJson describes an account's
        // member. With guestId still set, isGuest() would go on saying guest.
        member->userId = userId;
        member->guestId.reset();
        const nlohmann::json record = memberJson(c, *member, false);
        directoryEvents.add([roomId, record](RoomEvents& e) { e.memberUpdated(roomId, record); });
    }
}

RoomImpact SqlRoomDirectory::impactOfDeletingUser(Connection& c, const std::string& userId)
{
    RoomImpact impact;
    for (const auto& row : c.query("SELECT name FROM rooms WHERE admin_user_id = ? ORDER BY created_at, id", {userId})) {
        impact.ownedRoomNames.push_back(row.text(0));
    }
    impact.ownedRoomCount = static_cast<int>(impact.ownedRoomNames.size());
    // The owner is also a member of their own rooms, so those are left out here to avoid counting
    // them twice. An account with 5 memberships, 2 of them in rooms it owns, gives 2 owned and 3
    // joined.
    const auto joined = c.queryOne(
        "SELECT COUNT(*) FROM room_members m JOIN rooms r ON r.id = m.room_id WHERE m.user_id = ? AND r.admin_user_id <> ?",
        {userId, userId});
    impact.joinedRoomCount = joined ? static_cast<int>(joined->integer(0)) : 0;
    return impact;
}

// Owned rooms go first, members and all, and then the account leaves the rooms of others. The
// order keeps the owner's own memberships out of the second loop, so an owned room sends one
// roomDeleted and no separate departure. The return value counts deleted rooms, not rooms left.
int SqlRoomDirectory::removeUser(Connection& c, const std::string& userId)
{
    directoryEvents.clear();  // left over from a transaction that was rolled back
    int deleted = 0;
    for (const auto& row : c.query("SELECT id FROM rooms WHERE admin_user_id = ?", {userId})) {
        const std::string roomId = row.text(0);
        std::vector<std::string> memberIds;
        for (const auto& m : roomMembers(c, roomId)) memberIds.push_back(m.memberId);
        deleteRoom(c, roomId);
        directoryEvents.add([roomId, memberIds](RoomEvents& e) { e.roomDeleted(roomId, memberIds); });
        ++deleted;
    }
    for (const auto& row : c.query("SELECT room_id, id FROM room_members WHERE user_id = ?", {userId})) {
        const std::string roomId = row.text(0);
        if (auto member = findRoomMember(c, roomId, row.text(1))) {
            deleteMember(c, *member);
            // The identity stays unset on purpose: for a deleted account the name is not kept, so
            // the results of games this ends carry none.
            const MemberRemoval removal{member->memberId, RemovalKind::Gone, ""};
            directoryEvents.add([roomId, removal](RoomEvents& e) { e.memberRemoved(roomId, removal); });
        }
    }
    return deleted;
}

void SqlRoomDirectory::userProfileChanged(Connection& c, const std::string& userId, const std::string& displayName,
                                          const std::string& avatarKey)
{
    directoryEvents.clear();  // left over from a transaction that was rolled back
    // The name key is rewritten together with the display name. memberByNameKey searches by key,
    // so a stale one would keep the old name reserved and miss clashes with the new one.
    c.execute("UPDATE room_members SET display_name = ?, name_key = ?, avatar_key = ? WHERE user_id = ?",
              {displayName, nameKey(displayName), avatarKey, userId});
    for (const auto& row : c.query("SELECT room_id, id FROM room_members WHERE user_id = ?", {userId})) {
        const std::string roomId = row.text(0);
        // Read again after the update, so the record that goes out carries the new name and avatar
        // along with the role in this particular room.
        if (const auto member = findRoomMember(c, roomId, row.text(1))) {
            const nlohmann::json record = memberJson(c, *member, false);
            directoryEvents.add([roomId, record](RoomEvents& e) { e.memberUpdated(roomId, record); });
        }
    }
}

void SqlRoomDirectory::publishPendingEvents()
{
    // Sends what this thread's last directory call queued, so it must run on the thread that made
    // the call and after its commit. deliver empties the queue, so nothing is sent twice.
    // RoomServices::writeLock is not taken here.
    directoryEvents.deliver(events_);
}

void SqlRoomDirectory::dropPendingEvents()
{
    // Also works on the calling thread's queue alone, so events that another request is gathering
    // on its own thread are not touched.
    directoryEvents.clear();
}

}  // namespace quorvy::server
