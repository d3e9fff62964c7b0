#pragma once
// The room endpoints (/rooms..., /results...) and the real RoomDirectory that
// the account and guest endpoints use. Every change to a room happens in one
// write transaction under one lock, and its RoomEvents are delivered after the
// commit, before the lock is released, so the hub sees them in commit order.

#include "server/auth/account_services.h"
#include "server/rooms/room_directory.h"
#include "server/rooms/room_events.h"

#include <functional>
#include <mutex>
#include <vector>

namespace quorvy::server {

/// Limits of the room endpoints.
struct RoomSettings {
    int ratePreview = 60;    ///< invite-code previews per client and rate window
    int rateJoin = 30;       ///< joins by code per client and rate window
    int maxOwnedRooms = 50;  ///< rooms one account may own
    int maxMembers = 100;    ///< members of one room
    int resultsLimit = 100;  ///< results per answer
};

/// Events collected inside a transaction, delivered once it has committed.
class PendingRoomEvents {
public:
    void add(std::function<void(RoomEvents&)> event) { events_.push_back(std::move(event)); }
    /// Delivers and forgets the events (each failure is logged; the others still go out).
    void deliver(RoomEvents& target);
    void clear() { events_.clear(); }
    bool empty() const { return events_.empty(); }

private:
    std::vector<std::function<void(RoomEvents&)>> events_;
};

/// What the room endpoints share.
struct RoomServices {
    AccountServices& accounts;
    RoomEvents& events;
    RoomSettings settings;
    std::mutex writeLock;  ///< held across each room write and the delivery of its events
    /// Where reclaim requests are announced (the realtime hub; none: not announced).
    ReclaimEvents* reclaimEvents = nullptr;

    RoomServices(AccountServices& a, RoomEvents& e, RoomSettings s = {}) : accounts(a), events(e), settings(s) {}

    /// Runs work in a write transaction under the lock, then delivers the events it collected.
    void write(const std::function<void(Connection&, PendingRoomEvents&)>& work);
};

/// Registers every /rooms and /results route.
void addRoomRoutes(Router& router, RoomServices& s);

/// The rooms side of accounts and guests, on the room tables. Its changes run inside the caller's
/// transaction, so their events wait until publishPendingEvents() is called after the commit.
class SqlRoomDirectory final : public RoomDirectory {
public:
    explicit SqlRoomDirectory(RoomEvents& events) : events_(events) {}

    std::optional<RoomRef> findByCode(Connection& c, const std::string& code) override;
    std::vector<nlohmann::json> guestRoomSummaries(Connection& c, const std::string& guestId,
                                                   const std::vector<std::string>& roomIds) override;
    void transferGuestToUser(Connection& c, const std::string& guestId, const std::string& userId) override;
    RoomImpact impactOfDeletingUser(Connection& c, const std::string& userId) override;
    int removeUser(Connection& c, const std::string& userId) override;
    void userProfileChanged(Connection& c, const std::string& userId, const std::string& displayName,
                            const std::string& avatarKey) override;
    void publishPendingEvents() override;
    void dropPendingEvents() override;

private:
    RoomEvents& events_;
};

}  // namespace quorvy::server
