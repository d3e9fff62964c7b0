#pragma once
// How the realtime hubs of several server instances share their rooms.
//
// With one process (SQLite) the hub has no bus: it numbers and delivers a
// room's messages itself, as it always did. With several instances on one
// PostgreSQL every hub is given a RoomBus. The hub then publishes what would
// have gone to its own sockets as an event (a small JSON record, see
// RealtimeHub); the bus gives the event the room's next `seq` and hands it,
// in that order, to the hub of every instance (the publishing one too), which
// applies it to the sockets it holds. Presence lives on the bus as well: a
// member is online while one instance holds a claim for them, and an
// instance's claims expire when it stops beating (it crashed or lost its
// database), so their sockets go offline everywhere within a bounded time.
//
// Rules for implementations:
// - deliver() calls for one room come one at a time, in `seq` order, never
//   from inside publish() while the publisher holds a hub lock: the hub
//   publishes outside its room locks, and a bus may deliver from the
//   publishing thread (LocalRoomBus) or its own thread (PostgresRoomBus).
// - lastSeq() is the number of the last event of the room the bus has
//   accepted; every event published after it returns gets a higher number.
// - Events of a room the subscriber does not host may be dropped; when the
//   bus cannot deliver a hosted room's events (they expired while it was
//   cut off) it calls resync() so the hub sends fresh room states.
//
// Thread safety: every method may be called from any thread.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorvy::server {

/// The side of a hub that receives a bus's events.
class RoomBusSubscriber {
public:
    virtual ~RoomBusSubscriber() = default;
    /// One event of the room, numbered in the room's order.
    virtual void deliver(const std::string& roomId, std::uint64_t seq, const nlohmann::json& event) = 0;
    /// The last seq applied to a room this instance has sockets in; nothing when it has none.
    virtual std::optional<std::uint64_t> deliveredSeq(const std::string& roomId) = 0;
    /// The rooms this instance has sockets in (for catching up after the bus was cut off).
    virtual std::vector<std::string> hostedRooms() = 0;
    /// Events of the room were lost: send every socket of the room a fresh room state.
    virtual void resync(const std::string& roomId) = 0;
    /// A member's claim expired (their instance stopped beating); the hub tells the room they went offline.
    virtual void presenceExpired(const std::string& roomId, const std::string& memberId) = 0;
    /// This instance was taken for dead (cut off from the database longer than the expiry) and its
    /// claims were reaped: claim every socket it still holds again.
    virtual void reclaimAll() = 0;
};

/// The shared order and presence of rooms across instances.
class RoomBus {
public:
    virtual ~RoomBus() = default;

    /// Where events go (one subscriber per bus); set before the first socket arrives.
    virtual void subscribe(RoomBusSubscriber* subscriber) = 0;
    /// Stops delivering and releases this instance's claims (a clean shutdown).
    virtual void stop() = 0;

    /// Names the sockets of this instance in claims ("<instance>:<n>").
    virtual std::string newConnectionId() = 0;

    /// The seq of the room's last accepted event (0 when it has none).
    virtual std::uint64_t lastSeq(const std::string& roomId) = 0;
    /// Gives the event the room's next seq and delivers it to every instance. Throws on failure.
    virtual void publish(const std::string& roomId, const nlohmann::json& event) = 0;

    /// Makes this connection the member's one socket in the room; true when nobody held the member
    /// online before (their first socket: the room hears they came online).
    virtual bool claim(const std::string& roomId, const std::string& memberId, const std::string& connectionId) = 0;
    /// Drops the claim if this connection still holds it; true when it did.
    virtual bool release(const std::string& roomId, const std::string& memberId, const std::string& connectionId) = 0;
    /// The connection that holds the member's claim, if a live instance holds one.
    virtual std::optional<std::string> holder(const std::string& roomId, const std::string& memberId) = 0;
    /// The room's members with a live claim.
    virtual std::set<std::string> online(const std::string& roomId) = 0;
};

/// A bus inside one process: several hubs (the tests' instances) on one shared order and presence.
/// Delivery happens on the publishing thread; expiry only when expire() is called.
class LocalRoomBus {
public:
    LocalRoomBus();
    /// One instance's handle on the shared bus.
    std::shared_ptr<RoomBus> connect(const std::string& instanceId);
    /// Every claim held by the instance expires, as if it had crashed (its hub is left alone).
    void expire(const std::string& instanceId);

    struct State;

private:
    std::shared_ptr<State> state_;
};

}  // namespace quorvy::server
