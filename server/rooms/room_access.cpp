/*
 * Decides who a token belongs to and whether that holder is a member of a room, and builds the
 * room state a member sees. lookupRoomMember first resolves the token to an account or a guest,
 * then checks the room, the membership and finally the blocks, stopping at the first refusal. The
 * functions work on the caller's connection and open no transaction themselves, so the caller
 * decides which reads belong together.
 */
#include "server/rooms/room_access.h"

#include "server/auth/guest_store.h"
#include "server/auth/token_store.h"
#include "server/rooms/room_store.h"

namespace quorvy::server {

// The token's prefix picks the store to ask. On success the refusal is None and exactly one of
// userId and guestId is set, which lookupRoomMember relies on.
TokenHolder resolveRoomToken(Connection& c, const std::string& token, std::int64_t nowMs)
{
    TokenHolder holder;
    // Searching backwards from position 0 can match only at the start, so this is a prefix test
    // that does not scan the rest of the token.
    if (token.rfind(kAccessTokenPrefix, 0) == 0) {
        const AccessCheck check = checkAccessToken(c, token, nowMs);
        // Expiry alone gets its own refusal, since the client can act on it by refreshing. Other
        // failures return the holder's initial refusal.
        if (check.kind == AccessCheck::Kind::Expired) holder.refusal = AccessRefusal::TokenExpired;
        if (check.kind != AccessCheck::Kind::Valid) return holder;
        holder.refusal = AccessRefusal::None;
        holder.userId = check.grant.userId;
        return holder;
    }
    if (token.rfind(kGuestTokenPrefix, 0) == 0) {
        const GuestCheck check = checkGuestToken(c, token, nowMs);
        if (check.kind == GuestCheck::Kind::Expired) holder.refusal = AccessRefusal::TokenExpired;
        if (check.kind != GuestCheck::Kind::Valid) return holder;
        holder.refusal = AccessRefusal::None;
        holder.guestId = check.grant.guestId;
        // Kept so the caller can hold the guest to the one room the token was issued for.
        holder.guestRoomId = check.grant.roomId;
        return holder;
    }
    return holder;
}

RoomAccess lookupRoomMember(Connection& c, const std::string& roomId, const std::string& token, std::int64_t nowMs)
{
    RoomAccess access;
    const TokenHolder holder = resolveRoomToken(c, token, nowMs);
    if (holder.refusal != AccessRefusal::None) {
        access.refusal = holder.refusal;
        return access;
    }
    // A guest token serves exactly one room; for any other it is no token at all.
    if (holder.guestId && holder.guestRoomId != roomId) {
        access.refusal = AccessRefusal::BadToken;
        return access;
    }
    // Comes after the token checks, so a caller with a bad token gets the same answer whether or
    // not the room exists.
    if (!loadRoom(c, roomId)) {
        access.refusal = AccessRefusal::NoSuchRoom;
        return access;
    }
    std::optional<RoomMember> member;
    if (holder.userId) {
        member = memberByUser(c, roomId, *holder.userId);
    } else {
        // Safe to dereference: the refusal is None and there is no userId, so guestId is set.
        member = memberByGuest(c, roomId, *holder.guestId);
    }
    if (!member) {
        // Blocks are looked up only once no membership is found, so they choose between two
        // refusals and never affect a granted member. The key hash exists for guests only;
        // accounts pass none.
        const auto keyHash = holder.guestId ? guestClientKeyHash(c, *holder.guestId) : std::nullopt;
        access.refusal = isBlocked(c, roomId, holder.userId, holder.guestId, keyHash) ? AccessRefusal::Blocked
                                                                                      : AccessRefusal::NotMember;
        return access;
    }
    access.refusal = AccessRefusal::None;
    access.member = std::move(member);
    return access;
}

std::optional<RoomMember> findRoomMember(Connection& c, const std::string& roomId, const std::string& memberId)
{
    return memberById(c, roomId, memberId);
}

// Returns string literals, so callers neither free nor copy them to keep them valid.
const char* refusalCode(AccessRefusal refusal)
{
    switch (refusal) {
    case AccessRefusal::None: return "";
    case AccessRefusal::BadToken: return "UNAUTHORIZED";
    case AccessRefusal::TokenExpired: return "TOKEN_EXPIRED";
    case AccessRefusal::NoSuchRoom: return "NOT_FOUND";
    case AccessRefusal::NotMember: return "NOT_MEMBER";
    case AccessRefusal::Blocked: return "BLOCKED";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new refusal lacks a case.
    return "UNAUTHORIZED";
}

const char* refusalMessage(AccessRefusal refusal)
{
    switch (refusal) {
    case AccessRefusal::None: return "";
    case AccessRefusal::BadToken: return "Please sign in to continue.";
    case AccessRefusal::TokenExpired: return "Your session has expired. Please sign in again.";
    case AccessRefusal::NoSuchRoom: return "We could not find this room.";
    case AccessRefusal::NotMember: return "You are not a member of this room. Join it with its invite link.";
    case AccessRefusal::Blocked: return "You can no longer join this room.";
    }
    return "Please sign in to continue.";
}

std::optional<nlohmann::json> roomSnapshot(Connection& c, const std::string& roomId, const std::string& viewerMemberId,
                                           const std::set<std::string>& onlineMemberIds)
{
    const auto room = loadRoom(c, roomId);
    if (!room) return std::nullopt;
    const auto viewer = findRoomMember(c, roomId, viewerMemberId);
    // A viewer no longer on the roster still gets a state, shown with the plain "member" role, so
    // losing the row between admission and snapshot grants no admin view. Both parts use the same
    // online set and so agree on presence.
    return nlohmann::json{{"room", roomJsonFor(c, *room, viewer ? viewer->role : "member", onlineMemberIds)},
                          {"members", rosterJson(c, roomId, onlineMemberIds)}};
}

void markMemberSeen(Connection& c, const std::string& memberId, std::int64_t nowMs)
{
    // Overwrites the stored time without comparing, so the last call wins. An id with no row
    // changes nothing.
    c.execute("UPDATE room_members SET last_seen_at = ? WHERE id = ?", {nowMs, memberId});
}

}  // namespace quorvy::server
