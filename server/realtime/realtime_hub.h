#pragma once
// The realtime channel of rooms: one WebSocket per member and room, speaking
// JSON envelopes {action, requestId?, payload}.
//
// A socket must send `auth` {token, roomId} first. The hub answers
// `authResult` {ok, memberId} and then `roomState`; a refusal is
// `authResult` {ok: false, error, code} followed by the close. The token is
// read from that message only (never from the URL). `code` is
// "TOKEN_EXPIRED" for an expired access token (the client refreshes and
// comes back) and "ACCESS_DENIED" for every final refusal.
//
// Every message the hub sends to the members of a room carries `seq`, the
// room's running order: messages of one room reach every socket in the
// same order, and `roomState` carries the number of the last message it
// already contains.
//
// Actions after auth go through a table (registerAction), so challenges and
// matches plug in without touching the core. The core registers `ping` and
// `requestResync` (scope "room"); a later module may register its own
// `requestResync` that handles `sessionId` and calls sendRoomState for the rest.
//
// Threads: calls for one socket never overlap (the transport's promise), but
// different sockets and the REST endpoints (through the room events) run on
// different threads. Each room has one lock; a room's admissions, snapshots
// and broadcasts happen under it, so a socket can never miss an event that
// committed after its snapshot nor stay connected after an eviction that raced
// its auth. The room events must be called after their transaction commits;
// onlineMemberIds never waits for a room's lock, so it may be asked from inside one.
//
// Several instances (attachBus): every message of a room is published on the
// bus as an event and applied by the hub of each instance to its own sockets,
// so `seq` is the bus's one order of the room across instances. Presence is
// the bus's claims: one socket per member and room in the whole cluster
// (a newer socket on another instance takes over), and onlineMemberIds asks
// the bus. Events are published outside the room locks; an admission reads
// the room's last seq before its snapshot, so the socket gets every later
// event and none it already saw. The events:
//   {k:"send", action, payload, to?}     a message to the room (or one member)
//   {k:"member", member}                 memberJoined (role kept for the member's socket)
//   {k:"removed", memberId, kind, message}  as memberRemoved below, then that socket closes
//   {k:"roomUpdated", room}              with each recipient's role
//   {k:"deleted"}                        as roomDeleted below
//   {k:"online", memberId, connectionId, first}  takeover elsewhere; rosterUpdate when first
//   {k:"offline", memberId}              rosterUpdate {isOnline: false}

#include "server/core/clock.h"
#include "server/http/realtime.h"
#include "server/realtime/room_bus.h"
#include "server/realtime/room_gate.h"
#include "server/rooms/room_events.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace quorvy::server {

class RealtimeHub;

/// One authenticated action, as a registered handler sees it.
struct RealtimeAction {
    RealtimeHub& hub;
    std::shared_ptr<RealtimePeer> peer;
    std::string roomId;
    std::string memberId;
    std::string action;
    std::optional<std::string> requestId;
    const nlohmann::json& payload;  ///< always an object (empty when the message had none)
};

/// Handles one action; may throw (the sender then gets a generic `error`).
using RealtimeActionHandler = std::function<void(const RealtimeAction&)>;

/// Adds a field to every `roomState` (for example "challenges"): its value for that room. Runs under
/// the room's lock, so it must not call back into the hub; what it returns goes out as it is, so it
/// must already be redacted for members.
using RoomStatePart = std::function<nlohmann::json(const std::string& roomId)>;

/// The realtime channel of the rooms.
class RealtimeHub final : public RealtimeHandler, public RoomEvents, public ReclaimEvents, public RoomBusSubscriber {
public:
    RealtimeHub(RoomGate& gate, const Clock& clock, std::size_t maxJsonDepth);
    ~RealtimeHub() override;
    RealtimeHub(const RealtimeHub&) = delete;
    RealtimeHub& operator=(const RealtimeHub&) = delete;

    // The transport's side.
    void onOpen(const std::shared_ptr<RealtimePeer>& peer) override;
    void onMessage(const std::shared_ptr<RealtimePeer>& peer, const std::string& text) override;
    void onClose(const std::shared_ptr<RealtimePeer>& peer) override;

    /// Sets (or replaces) the handler of an action. Meant for start-up, before sockets arrive.
    void registerAction(const std::string& action, RealtimeActionHandler handler);
    /// Shares the rooms with other instances through the bus (start-up, before sockets arrive).
    void attachBus(std::shared_ptr<RoomBus> bus);
    /// Adds (or replaces) a field of `roomState`; "challenges" and "activeSessions" start as [].
    void addRoomStatePart(const std::string& key, RoomStatePart part);

    /// Sends `roomState` to the socket (its room's snapshot, presence and parts).
    void sendRoomState(const std::shared_ptr<RealtimePeer>& peer);
    /// Sends an `error` {code, action?, message?} to one socket; give a message only for a toast.
    static void sendError(RealtimePeer& peer, const std::string& code, const std::string& action = {},
                          const std::string& message = {});

    /// Sends a message to every connected member of the room, in the room's order. The payload goes
    /// out as given: hidden state (seeds, decks) must already be redacted.
    void broadcast(const std::string& roomId, const std::string& action, const nlohmann::json& payload);
    /// Sends a message to one member's socket in the room, in the room's order; false when not connected.
    bool sendToMember(const std::string& roomId, const std::string& memberId, const std::string& action,
                      const nlohmann::json& payload);

    // What the room endpoints tell the hub (after their transaction commits).
    /// A member joined: `memberJoined` with the member (online as the hub knows it).
    void memberJoined(const std::string& roomId, const nlohmann::json& member) override;
    /// A member's name, avatar or role changed: the roster entry is replaced.
    void memberUpdated(const std::string& roomId, const nlohmann::json& member) override;
    /// Left or Gone: `memberLeft` to the room. Removed or Reclaimed: `memberRemoved` with the message
    /// to that member, without it to the others. Blocked: `memberRemoved` with the message to that
    /// member, `memberBlocked` to the others. Then that member's socket closes.
    void memberRemoved(const std::string& roomId, const MemberRemoval& removal) override;
    /// New room settings: `roomUpdated` with the room (role and online count set per recipient).
    void roomUpdated(const std::string& roomId, const nlohmann::json& room) override;
    /// The room is gone: every connected member gets `memberRemoved` with "This room was deleted.",
    /// then every socket closes.
    void roomDeleted(const std::string& roomId, const std::vector<std::string>& memberIds) override;
    /// Members with an open, authenticated socket in the room.
    std::set<std::string> onlineMemberIds(const std::string& roomId) override;
    /// A name reclaim request opened or settled: `reclaimCreated` / `reclaimUpdated` {reclaim} to the room.
    void reclaimCreated(const std::string& roomId, const nlohmann::json& reclaim) override;
    void reclaimUpdated(const std::string& roomId, const nlohmann::json& reclaim) override;

    // The bus's side (several instances).
    void deliver(const std::string& roomId, std::uint64_t seq, const nlohmann::json& event) override;
    std::optional<std::uint64_t> deliveredSeq(const std::string& roomId) override;
    std::vector<std::string> hostedRooms() override;
    void resync(const std::string& roomId) override;
    void presenceExpired(const std::string& roomId, const std::string& memberId) override;
    void reclaimAll() override;

private:
    struct Link;
    struct Room;
    struct Online {
        std::shared_ptr<RealtimePeer> peer;
        std::string role;
        // With a bus: the seq the socket's room state contained, and its name in the claims.
        std::uint64_t fromSeq = 0;
        std::string connectionId;
    };

    std::shared_ptr<Link> linkOf(const RealtimePeer* peer) const;
    std::shared_ptr<Room> roomFor(const std::string& roomId, bool create);
    void retireIfEmpty(const std::string& roomId, const std::shared_ptr<Room>& room);
    void authenticate(const std::shared_ptr<RealtimePeer>& peer, Link& link, const nlohmann::json& payload);
    nlohmann::json roomStateLocked(Room& room, const std::string& roomId, const std::string& role,
                                   const nlohmann::json& snapshot, const std::set<std::string>& online);
    // The paths with a bus.
    void authenticateShared(const std::shared_ptr<RealtimePeer>& peer, Link& link, const std::string& token,
                            const std::string& roomId);
    void closeShared(const std::shared_ptr<RealtimePeer>& peer, const Link& link);
    /// Publishes an event of the room; failures are logged (the room's sockets resync on their next reconnect).
    bool publish(const std::string& roomId, const nlohmann::json& event);
    /// Applies one event to this instance's sockets of the room (room->mutex held).
    void applyLocked(Room& room, const std::string& roomId, std::uint64_t seq, const nlohmann::json& event);
    /// The room's online members: the bus's when there is one (never throws: empty set on failure).
    std::set<std::string> onlineOf(const std::string& roomId, Room* room);
    /// Adjusts one recipient's copy of a message (action and payload).
    using Shape = std::function<void(const std::string& memberId, const Online&, std::string& action, nlohmann::json& payload)>;
    /// Sends one numbered message of the room; `shape` may adjust it per recipient (nullptr: as is).
    void sendLocked(Room& room, const std::string& action, const nlohmann::json& payload, const Shape& shape);
    /// Takes the member off the room and closes their socket (the queued messages go out first).
    void evictLocked(Room& room, const std::string& memberId);
    void runAction(const std::shared_ptr<RealtimePeer>& peer, const Link& link, const nlohmann::json& message);

    RoomGate& gate_;
    const Clock& clock_;
    std::shared_ptr<RoomBus> bus_;
    std::size_t maxJsonDepth_;

    mutable std::mutex linksMutex_;
    std::unordered_map<const RealtimePeer*, std::shared_ptr<Link>> links_;

    mutable std::mutex roomsMutex_;
    std::unordered_map<std::string, std::shared_ptr<Room>> rooms_;

    mutable std::mutex tableMutex_;
    std::unordered_map<std::string, RealtimeActionHandler> actions_;
    std::vector<std::pair<std::string, RoomStatePart>> stateParts_;
};

/// Keeps only the fields of a roster entry that members may see.
nlohmann::json publicMember(const nlohmann::json& member);
/// Keeps only the fields of a room that members may see.
nlohmann::json publicRoom(const nlohmann::json& room);
/// Keeps only the fields of a name reclaim request that members may see.
nlohmann::json publicReclaim(const nlohmann::json& reclaim);

}  // namespace quorvy::server
