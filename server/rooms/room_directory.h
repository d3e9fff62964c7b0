#pragma once
// What the account and guest endpoints need to know about rooms. The real
// directory is SqlRoomDirectory (room_routes.h); NoRooms answers for a server
// without any room, and tests may stand in their own directory.

#include "server/storage/database.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace quorvy::server {

/// A room found by its invite code.
struct RoomRef {
    std::string id;
    bool isLocked = false;
};

/// How deleting an account touches rooms.
struct RoomImpact {
    int ownedRoomCount = 0;
    int joinedRoomCount = 0;
    std::vector<std::string> ownedRoomNames;
};

/// The rooms side of accounts and guests; every call runs inside the caller's transaction.
class RoomDirectory {
public:
    virtual ~RoomDirectory() = default;
    /// The room with that invite code, or nothing.
    virtual std::optional<RoomRef> findByCode(Connection& c, const std::string& code) = 0;
    /// Room summaries of the listed rooms that the guest still belongs to.
    virtual std::vector<nlohmann::json> guestRoomSummaries(Connection& c, const std::string& guestId,
                                                           const std::vector<std::string>& roomIds) = 0;
    /// Hands a promoted guest's memberships and results over to the account.
    virtual void transferGuestToUser(Connection& c, const std::string& guestId, const std::string& userId) = 0;
    /// Rooms the account owns and has joined.
    virtual RoomImpact impactOfDeletingUser(Connection& c, const std::string& userId) = 0;
    /// Deletes the rooms the account owns and leaves the others; returns how many rooms were deleted.
    virtual int removeUser(Connection& c, const std::string& userId) = 0;
    /// The account's new name and avatar, for its memberships.
    virtual void userProfileChanged(Connection&, const std::string& /*userId*/, const std::string& /*displayName*/,
                                    const std::string& /*avatarKey*/)
    {
    }
    /// Tells the realtime hub what the calls above changed; called after their transaction committed.
    virtual void publishPendingEvents() {}
    /// Forgets what the calls above would have told (their transaction was rolled back).
    virtual void dropPendingEvents() {}
};

/// The directory of a server that has no rooms yet.
class NoRooms final : public RoomDirectory {
public:
    std::optional<RoomRef> findByCode(Connection&, const std::string&) override { return std::nullopt; }
    std::vector<nlohmann::json> guestRoomSummaries(Connection&, const std::string&,
                                                   const std::vector<std::string>&) override
    {
        return {};
    }
    void transferGuestToUser(Connection&, const std::string&, const std::string&) override {}
    RoomImpact impactOfDeletingUser(Connection&, const std::string&) override { return {}; }
    int removeUser(Connection&, const std::string&) override { return 0; }
};

}  // namespace quorvy::server
