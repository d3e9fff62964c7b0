#pragma once
// How the room endpoints tell the realtime hub what happened. Each endpoint
// changes storage in one transaction and, once that has committed, calls the
// matching RoomEvents method; the hub turns the calls into realtime messages
// for the room's sockets.
//
// Threading and order: calls come from the HTTP worker threads. The room
// endpoints hold one lock from the start of their transaction until their
// events have been delivered, so events reach the hub in commit order, one
// call at a time. (Changes made by account endpoints, a renamed account, a
// deleted one or a guest turned into an account, are delivered right after
// their own transaction, outside that lock.) An implementation must therefore
// only queue its work (it
// must not block, and must not call back into the room endpoints); it may
// use the database, since no transaction of the endpoints is open then.
// onlineMemberIds is likewise never called inside a transaction.
//
// Records passed here use the names of the realtime messages:
//   member: {memberId, displayName, avatarKey, role ("admin" | "member"),
//            isGuest, isOnline (always false here: presence is the hub's),
//            lastSeenAt (ISO text or null), plays, wins}
//   room:   {id, name, code, iconKey, accentColor, isLocked, memberCount,
//            onlineCount, defaultGameId (text or null),
//            settings: {allowGuestChallenges}, adminUserId}
//           (no `role`: that field depends on who looks; the hub may add the
//            receiver's role before sending)

#include <nlohmann/json.hpp>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace quorvy::server {

/// Why a member is no longer in the room; decides what the hub sends.
enum class RemovalKind {
    Left,       ///< left by themself: `memberLeft{memberId}` to the room
    Removed,    ///< removed by the admin: `memberRemoved{memberId, message}` to the room, then that socket closes
    Blocked,    ///< blocked by the admin: `memberBlocked{memberId}` to the others,
                ///< `memberRemoved{memberId, message}` to that member's socket, then it closes
    Reclaimed,  ///< their name was reclaimed by another device (approved): as Removed
    Gone,       ///< their account was deleted: as Left
};

/// One member leaving the room.
struct MemberRemoval {
    std::string memberId;
    RemovalKind kind = RemovalKind::Left;
    /// The sentence for that member's own screen (the `message` of `memberRemoved`), e.g.
    /// "You were blocked from this room."; empty for Left and Gone.
    std::string message;
    /// Who they were, for the results of the games their leaving ends (their row is gone by then);
    /// unset when their account was deleted, whose name is not kept.
    struct Who {
        std::optional<std::string> userId;
        std::optional<std::string> guestId;
        std::string displayName;
        std::string avatarKey;
    };
    std::optional<Who> who{};
    /// The member who takes this one's place (an approved reclaim): their seats in running games
    /// pass to them instead of being given up.
    std::string successorId{};
};

/// The text every connected member gets when the room is deleted.
inline constexpr const char* kRoomDeletedMessage = "This room was deleted.";

/// Receives what the room endpoints did, after it committed.
class RoomEvents {
public:
    virtual ~RoomEvents() = default;

    /// A member joined the room (a new member record).
    virtual void memberJoined(const std::string& roomId, const nlohmann::json& member) = 0;
    /// A member's name, role or avatar changed (the whole new member record).
    virtual void memberUpdated(const std::string& roomId, const nlohmann::json& member) = 0;
    /// A member is no longer in the room (see RemovalKind for the messages).
    virtual void memberRemoved(const std::string& roomId, const MemberRemoval& removal) = 0;
    /// The room's name, look, lock or settings changed (the whole new room record).
    virtual void roomUpdated(const std::string& roomId, const nlohmann::json& room) = 0;
    /// The room is gone: every connected member gets
    /// `memberRemoved{memberId, message: kRoomDeletedMessage}` and their sockets close.
    /// memberIds lists the members the room had.
    virtual void roomDeleted(const std::string& roomId, const std::vector<std::string>& memberIds) = 0;

    /// Presence, read by the endpoints for `onlineCount` and `isOnline` and for the rule that a name
    /// cannot be reclaimed while its holder is online: the ids of the room's members with a live,
    /// authenticated socket.
    virtual std::set<std::string> onlineMemberIds(const std::string& roomId) = 0;
};

/// Name reclaim requests as they open and settle, for the room's admin (who approves them) and the
/// requester (who waits on them) to see at once; every member may list them, so the whole room hears.
/// Kept apart from RoomEvents so that wrappers of those need not pass it on. Same threading as
/// RoomEvents: called after the commit, in commit order; must only queue its work.
///   reclaim: {requestId, status ("pending" | "approved" | "rejected" | "expired"),
///             requesterDisplayName, targetDisplayName, expiresAt (ISO text),
///             requesterMemberId, targetMemberId}
class ReclaimEvents {
public:
    virtual ~ReclaimEvents() = default;

    /// A new request: `reclaimCreated {reclaim}` to the room.
    virtual void reclaimCreated(const std::string& roomId, const nlohmann::json& reclaim) = 0;
    /// A request was settled (approved or rejected): `reclaimUpdated {reclaim}` to the room.
    virtual void reclaimUpdated(const std::string& roomId, const nlohmann::json& reclaim) = 0;
};

/// The events of a server without a realtime hub: nothing is sent and nobody is online.
class NoRoomEvents final : public RoomEvents {
public:
    void memberJoined(const std::string&, const nlohmann::json&) override {}
    void memberUpdated(const std::string&, const nlohmann::json&) override {}
    void memberRemoved(const std::string&, const MemberRemoval&) override {}
    void roomUpdated(const std::string&, const nlohmann::json&) override {}
    void roomDeleted(const std::string&, const std::vector<std::string>&) override {}
    std::set<std::string> onlineMemberIds(const std::string&) override { return {}; }
};

}  // namespace quorvy::server
