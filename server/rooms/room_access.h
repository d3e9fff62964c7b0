#pragma once
// Who is asking, for one room: the lookup the realtime hub uses to
// authenticate a socket (and the room endpoints use for every call), plus
// the room state the hub sends as `roomState`.
//
// Every function runs inside the caller's transaction (Database::read or
// write) and never throws for bad input: a token of any form gives a refusal.

#include "server/storage/database.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace quorvy::server {

/// A member of one room.
struct RoomMember {
    std::string memberId;
    std::string roomId;
    std::string displayName;
    std::string avatarKey;
    std::string role;                   ///< "admin" or "member"
    std::optional<std::string> userId;  ///< set for an account's membership
    std::optional<std::string> guestId; ///< set for a guest's membership

    bool isGuest() const { return guestId.has_value(); }
    bool isAdmin() const { return role == "admin"; }
};

/// Why a token does not give access to a room.
enum class AccessRefusal {
    None,          ///< access granted
    BadToken,      ///< no token, an unknown or revoked one, or a guest token for another room
    TokenExpired,  ///< a known token past its lifetime (the client refreshes and tries again)
    NoSuchRoom,    ///< no room has that id
    NotMember,     ///< the token is good but its holder is not a member of the room
    Blocked,       ///< the holder was blocked from this room
};

/// The outcome of a lookup: the member, or a refusal.
struct RoomAccess {
    AccessRefusal refusal = AccessRefusal::BadToken;
    std::optional<RoomMember> member;  ///< set exactly when refusal is None

    bool granted() const { return refusal == AccessRefusal::None; }
};

/// Who holds a token, whatever the room: an account or a guest (with the one room its token serves).
struct TokenHolder {
    AccessRefusal refusal = AccessRefusal::BadToken;  ///< None, BadToken or TokenExpired
    std::optional<std::string> userId;
    std::optional<std::string> guestId;
    std::optional<std::string> guestRoomId;
};

/// Resolves a bearer token: an account access token ("qa_...") or a room guest token ("qg_...").
TokenHolder resolveRoomToken(Connection& c, const std::string& token, std::int64_t nowMs);

/// The member of roomId that the token belongs to, or the reason it does not.
/// A guest token only ever opens the room it was made for.
RoomAccess lookupRoomMember(Connection& c, const std::string& roomId, const std::string& token, std::int64_t nowMs);

/// The member with that id in that room (nothing when it is not, or no longer, in it).
std::optional<RoomMember> findRoomMember(Connection& c, const std::string& roomId, const std::string& memberId);

/// A short code for a refusal, for `authResult.error` codes and logs:
/// "TOKEN_EXPIRED", "UNAUTHORIZED", "NOT_FOUND", "NOT_MEMBER", "BLOCKED" ("" for None).
const char* refusalCode(AccessRefusal refusal);
/// The user-facing sentence for a refusal ("" for None).
const char* refusalMessage(AccessRefusal refusal);

/// The room part of `roomState`, as seen by one member:
/// {
///   "room":    {id, name, code, iconKey, accentColor, isLocked, memberCount, onlineCount,
///               defaultGameId, settings: {allowGuestChallenges}, adminUserId, role},
///   "members": [ {memberId, displayName, avatarKey, role, isGuest, isOnline, lastSeenAt,
///                 plays, wins}, ... ]   (in the order members joined; the admin first)
/// }
/// `role` is the viewer's role; `onlineCount` and each `isOnline` come from onlineMemberIds.
/// The hub adds `challenges` and `activeSessions` (empty lists until matches exist).
/// Nothing when the room does not exist.
std::optional<nlohmann::json> roomSnapshot(Connection& c, const std::string& roomId, const std::string& viewerMemberId,
                                           const std::set<std::string>& onlineMemberIds);

/// Records when a member was last seen (the hub calls this when the member's socket closes), so the
/// roster can say "Seen 5 minutes ago". Needs a write transaction.
void markMemberSeen(Connection& c, const std::string& memberId, std::int64_t nowMs);

}  // namespace quorvy::server
