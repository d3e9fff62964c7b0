/*
 * Keeps the live sockets of each room, admits them, runs their actions and sends them the room's
 * changes as numbered messages. A socket passes through onOpen, an "auth" message in onMessage,
 * runAction for what follows, and onClose. Without a bus, a change is sent straight to the room
 * under its mutex; with one, it is published as an event and comes back through deliver, where
 * applyLocked sends it to the sockets held here. A room's mutex is taken before the locks of the
 * maps. An emptied room is marked retired, so code that locks a room checks that flag first.
 */
#include "server/realtime/realtime_hub.h"

#include "server/core/logger.h"
#include "server/http/json_body.h"

#include <atomic>
#include <initializer_list>

namespace quorvy::server {

namespace json = nlohmann;

namespace {

// Also the fallback text when a refused admission brings no message of its own.
constexpr const char* kAuthMissing = "Could not connect to this room. Please try again.";
constexpr const char* kRoomUnavailable = "This room is no longer available.";
constexpr const char* kServerTrouble = "Something went wrong. Please try again.";
// Ids the server made are short; anything longer is garbage and never reaches storage.
constexpr std::size_t kMaxIdLength = 128;
// Longer tokens are refused before the gate is asked.
constexpr std::size_t kMaxTokenLength = 512;
// A longer request id is dropped, and the action still runs without it.
constexpr std::size_t kMaxRequestIdLength = 64;
// An unknown action is echoed back to its sender only, and only this much of it.
constexpr std::size_t kMaxActionEcho = 64;

// Replaces invalid UTF-8 instead of throwing, so a bad string from storage or a client cannot
// break off a send to a whole room.
std::string serialise(const json::json& message)
{
    return message.dump(-1, ' ', false, json::json::error_handler_t::replace);
}

// For messages outside the room's order: authResult, errors and sessionTakenOver go to one socket
// and carry no number.
std::string envelope(const std::string& action, const json::json& payload)
{
    return serialise(json::json{{"action", action}, {"payload", payload}});
}

// For messages in the room's order. A roomState carries the number of the last message it already
// includes, so what follows has a higher one.
std::string numbered(const std::string& action, const json::json& payload, std::uint64_t seq)
{
    return serialise(json::json{{"action", action}, {"payload", payload}, {"seq", seq}});
}

// Copies only the listed keys. A missing key stays missing rather than becoming null, and a value
// that is no object gives an empty object.
json::json pick(const json::json& from, std::initializer_list<const char*> keys)
{
    json::json out = json::json::object();
    if (!from.is_object()) return out;
    for (const char* key : keys) {
        const auto it = from.find(key);
        if (it != from.end()) out[key] = *it;
    }
    return out;
}

std::string memberIdOf(const json::json& member)
{
    return member.is_object() ? textField(member, "memberId") : std::string();
}

}  // namespace

// The list decides what clients may see of a member: a new storage field stays on the server until
// it is added here.
json::json publicMember(const json::json& member)
{
    return pick(member, {"memberId", "displayName", "avatarKey", "role", "isGuest", "isOnline", "lastSeenAt", "plays", "wins"});
}

json::json publicRoom(const json::json& room)
{
    json::json out = pick(room, {"id", "name", "code", "iconKey", "accentColor", "isLocked", "memberCount", "role",
                                 "onlineCount", "defaultGameId", "settings", "adminUserId"});
    // Settings are filtered by a list of their own, since pick copies a nested object whole.
    if (out.contains("settings")) out["settings"] = pick(out["settings"], {"allowGuestChallenges"});
    return out;
}

json::json publicReclaim(const json::json& reclaim)
{
    return pick(reclaim, {"requestId", "status", "requesterDisplayName", "targetDisplayName", "expiresAt",
                          "requesterMemberId", "targetMemberId"});
}

/// What the hub knows of one socket.
struct RealtimeHub::Link {
    // Weak, so an entry in links_ does not keep the socket alive.
    std::weak_ptr<RealtimePeer> peer;
    // Written only by the socket's own calls (which never overlap): roomId and memberId once,
    // before `authenticated` is set; other threads read them only after seeing it set.
    std::atomic<bool> authenticated{false};
    std::string roomId;
    std::string memberId;
    // Set by other threads: the socket was taken over or evicted and is closing.
    std::atomic<bool> retired{false};
};

/// One room with live sockets. Everything in it is guarded by `mutex`.
struct RealtimeHub::Room {
    std::mutex mutex;
    // Used when there is no bus; with one, the numbers come from the event counter in the bus.
    std::uint64_t seq = 0;  ///< number of the last message sent to the room
    // deliver skips events up to this number, and the bus asks for the ones after it.
    std::uint64_t delivered = 0;  ///< with a bus: the last event applied to the room
    bool retired = false;   ///< taken off the hub's map; a new entry stands for the room
    std::unordered_map<std::string, Online> online;  ///< by member id: that member's current socket

    // A copy of the online ids under a lock of its own, for the room endpoints: they ask from
    // inside their transactions, and the room's lock may be held across a storage read.
    mutable std::mutex presenceMutex;
    std::set<std::string> presence;

    std::set<std::string> onlineIds() const
    {
        std::set<std::string> ids;
        for (const auto& [id, entry] : online) ids.insert(id);
        return ids;
    }
    /// Call after every change to `online`.
    void publishPresence()
    {
        // The new set is built before presenceMutex is taken and the old one is freed after its
        // release, so readers wait for no more than the swap.
        std::set<std::string> ids = onlineIds();
        std::lock_guard lock(presenceMutex);
        presence.swap(ids);
    }
};

RealtimeHub::RealtimeHub(RoomGate& gate, const Clock& clock, std::size_t maxJsonDepth)
    : gate_(gate), clock_(clock), maxJsonDepth_(maxJsonDepth)
{
    // An empty handler makes ping a known action: it is accepted without a reply instead of
    // earning UNKNOWN_ACTION.
    registerAction("ping", [](const RealtimeAction&) {});
    registerAction("requestResync", [](const RealtimeAction& a) {
        if (textField(a.payload, "scope") == "room") {
            a.hub.sendRoomState(a.peer);
            return;
        }
        // Match sessions plug in their own requestResync; until then there is nothing else to resync.
        sendError(*a.peer, a.payload.contains("sessionId") ? "SESSION_NOT_FOUND" : "BAD_REQUEST", a.action);
    });
    // Placeholders, so that both keys are in each room state as arrays. A later addRoomStatePart
    // with the same key takes the place of the placeholder.
    addRoomStatePart("challenges", [](const std::string&) { return json::json::array(); });
    addRoomStatePart("activeSessions", [](const std::string&) { return json::json::array(); });
}

RealtimeHub::~RealtimeHub() = default;

void RealtimeHub::attachBus(std::shared_ptr<RoomBus> bus)
{
    // bus_ is read without a lock throughout, so the bus has to be attached before sockets or
    // other threads use the hub. It is stored before subscribing because the bus may call back
    // from its own thread at once.
    bus_ = std::move(bus);
    if (bus_) bus_->subscribe(this);
}

void RealtimeHub::registerAction(const std::string& action, RealtimeActionHandler handler)
{
    std::lock_guard lock(tableMutex_);
    actions_[action] = std::move(handler);
}

void RealtimeHub::addRoomStatePart(const std::string& key, RoomStatePart part)
{
    std::lock_guard lock(tableMutex_);
    // A known key is replaced in place, so there is one part per key and the order of the parts
    // holds.
    for (auto& [name, existing] : stateParts_) {
        if (name == key) {
            existing = std::move(part);
            return;
        }
    }
    stateParts_.emplace_back(key, std::move(part));
}

void RealtimeHub::sendError(RealtimePeer& peer, const std::string& code, const std::string& action, const std::string& message)
{
    // Action and message appear only when given; an error without a message leaves it to the
    // client what to show.
    json::json payload{{"code", code}};
    if (!action.empty()) payload["action"] = action;
    if (!message.empty()) payload["message"] = message;
    peer.send(envelope("error", payload));
}

std::shared_ptr<RealtimeHub::Link> RealtimeHub::linkOf(const RealtimePeer* peer) const
{
    std::lock_guard lock(linksMutex_);
    const auto it = links_.find(peer);
    // Hands out a shared pointer, so the Link stays valid for the caller even if onClose drops the
    // entry meanwhile.
    return it == links_.end() ? nullptr : it->second;
}

// The result may be retired by the time the caller locks it, as the map's lock is released on
// return. Without create, null means that the room has no sockets here.
std::shared_ptr<RealtimeHub::Room> RealtimeHub::roomFor(const std::string& roomId, bool create)
{
    std::lock_guard lock(roomsMutex_);
    const auto it = rooms_.find(roomId);
    if (it != rooms_.end()) return it->second;
    if (!create) return nullptr;
    auto room = std::make_shared<Room>();
    rooms_.emplace(roomId, room);
    return room;
}

// Called with room->mutex held (lock order: a room, then the map).
void RealtimeHub::retireIfEmpty(const std::string& roomId, const std::shared_ptr<Room>& room)
{
    if (!room->online.empty() || room->retired) return;
    std::lock_guard lock(roomsMutex_);
    const auto it = rooms_.find(roomId);
    // Erases the entry only if it still stands for this very room; a newer Room under the same id
    // must stay.
    if (it != rooms_.end() && it->second == room) rooms_.erase(it);
    // Tells threads that got this pointer before the erase, and now wait for its mutex, that the
    // room is dead. Adding a socket to it would put the socket where no broadcast looks.
    room->retired = true;
}

void RealtimeHub::onOpen(const std::shared_ptr<RealtimePeer>& peer)
{
    auto link = std::make_shared<Link>();
    link->peer = peer;
    std::lock_guard lock(linksMutex_);
    // Keyed by the raw address, which onClose must remove before the socket is freed, or a new
    // socket at the same address would meet the old link.
    links_[peer.get()] = std::move(link);
}

void RealtimeHub::onMessage(const std::shared_ptr<RealtimePeer>& peer, const std::string& text)
{
    std::shared_ptr<Link> link = linkOf(peer.get());
    if (!link) {
        // A socket the hub never saw open (cannot happen with the transport): treat it as fresh.
        onOpen(peer);
        link = linkOf(peer.get());
    }
    if (link->retired) return;  // taken over or evicted: its close is on the way

    const auto message = parseJsonLimited(text, maxJsonDepth_);
    // The order of the tests matters: each one relies on those before it, down to payload, which
    // may be absent but must be an object if present.
    const bool wellFormed = message && message->is_object() && message->contains("action") &&
                            (*message)["action"].is_string() &&
                            (!message->contains("payload") || (*message)["payload"].is_object());
    if (!link->authenticated) {
        if (!wellFormed || (*message)["action"] != "auth") {
            // No code path reads anything before auth; no message either, so the client shows no toast.
            sendError(*peer, "UNAUTHENTICATED",
                      wellFormed ? (*message)["action"].get<std::string>().substr(0, kMaxActionEcho) : std::string());
            peer->closeForViolation();
            return;
        }
        // Without a payload the token and room id come out empty, and authenticate refuses them.
        authenticate(peer, *link, message->value("payload", json::json::object()));
        return;
    }
    // After authentication a malformed message costs only an error reply; the socket stays open.
    if (!wellFormed) {
        sendError(*peer, "BAD_MESSAGE", {}, "The server could not read that message.");
        return;
    }
    runAction(peer, *link, *message);
}

void RealtimeHub::authenticate(const std::shared_ptr<RealtimePeer>& peer, Link& link, const json::json& payload)
{
    const std::string token = textField(payload, "token");
    const std::string roomId = textField(payload, "roomId");
    const auto refuse = [&](const std::string& code, const std::string& message) {
        peer->send(envelope("authResult", {{"ok", false}, {"error", message}, {"code", code}}));
        peer->close();
    };
    // Checked before a Room is made or the gate is asked, so nonsense leaves no trace in the map.
    if (token.empty() || roomId.empty() || token.size() > kMaxTokenLength || roomId.size() > kMaxIdLength) {
        refuse("ACCESS_DENIED", kAuthMissing);
        return;
    }
    if (bus_) {
        authenticateShared(peer, link, token, roomId);
        return;
    }

    for (;;) {
        // Creates the room even for a socket that may be refused; the refusal paths call
        // retireIfEmpty to take an unused one away again.
        const std::shared_ptr<Room> room = roomFor(roomId, true);
        std::lock_guard lock(room->mutex);
        if (room->retired) continue;  // emptied and dropped between the lookup and the lock

        // The check runs under the room's lock: an eviction that commits meanwhile is either seen
        // here or delivered to this socket once it is in the room.
        SocketAdmission admission;
        std::optional<json::json> snapshot;
        try {
            admission = gate_.admit(token, roomId);
        } catch (const std::exception& e) {
            logError(std::string("Realtime auth lookup failed: ") + e.what());
            admission = {};
            admission.code = "SERVER_ERROR";
            admission.message = kServerTrouble;
        }
        if (admission.kind != SocketAdmission::Kind::Admitted || admission.memberId.empty()) {
            // An expired token keeps its own code, so the client can tell it from a refusal. Other
            // refusals use the gate's code, or ACCESS_DENIED when it gave none.
            const bool expired = admission.kind == SocketAdmission::Kind::TokenExpired;
            refuse(expired ? "TOKEN_EXPIRED" : (admission.code.empty() ? "ACCESS_DENIED" : admission.code),
                   admission.message.empty() ? kAuthMissing : admission.message);
            retireIfEmpty(roomId, room);
            return;
        }

        const std::string& memberId = admission.memberId;
        // The member's older socket, if there is one: put back if the snapshot fails, told to
        // close if it succeeds.
        Online previous;
        if (const auto it = room->online.find(memberId); it != room->online.end()) previous = it->second;
        // Entered before the snapshot is read, so that the set handed to the gate already counts
        // the new member as online.
        room->online[memberId] = Online{peer, admission.role, 0, {}};
        room->publishPresence();
        try {
            snapshot = gate_.snapshot(roomId, memberId, room->onlineIds());
        } catch (const std::exception& e) {
            logError(std::string("Realtime room snapshot failed: ") + e.what());
        }
        // Undo the entry above: the older socket gets its place back, or the member goes offline
        // again. The room was told nothing yet, so it needs no correction.
        if (!snapshot) {
            // Gone between the two reads (the deletion's event follows), or storage trouble.
            if (previous.peer) room->online[memberId] = previous;
            else room->online.erase(memberId);
            room->publishPresence();
            refuse("ACCESS_DENIED", kRoomUnavailable);
            retireIfEmpty(roomId, room);
            return;
        }

        link.roomId = roomId;
        link.memberId = memberId;
        link.authenticated = true;
        peer->markAuthenticated();
        // The result goes first and the room state after it, both under the room's lock, so no
        // broadcast gets between them. With room->seq at 41 the state carries 41 and the next
        // message is 42.
        peer->send(envelope("authResult", {{"ok", true}, {"memberId", memberId}}));
        peer->send(numbered("roomState", roomStateLocked(*room, roomId, admission.role, *snapshot, room->onlineIds()),
                            room->seq));

        if (previous.peer && previous.peer != peer) {
            // One window per member and room: the older socket hears why and closes. The member
            // stays online, so the room hears nothing.
            if (auto old = linkOf(previous.peer.get())) old->retired = true;
            previous.peer->send(envelope("sessionTakenOver", json::json::object()));
            previous.peer->close();
        } else if (!previous.peer) {
            // The new socket is already in the room and gets this update too, right after its room
            // state.
            sendLocked(*room, "rosterUpdate", {{"memberId", memberId}, {"isOnline", true}}, nullptr);
        }
        return;
    }
}

// Called with the room's mutex held. Presence comes from the online set passed in and not from the
// room, because with a bus that set also covers members on other instances.
json::json RealtimeHub::roomStateLocked(Room&, const std::string& roomId, const std::string& role, const json::json& snapshot,
                                        const std::set<std::string>& online)
{
    json::json state = json::json::object();
    json::json roomRecord = publicRoom(snapshot.value("room", json::json::object()));
    roomRecord["onlineCount"] = online.size();
    // The role of the member who receives this state, which replaces the one in the snapshot's
    // record.
    if (!role.empty()) roomRecord["role"] = role;
    state["room"] = std::move(roomRecord);

    json::json members = json::json::array();
    if (const auto it = snapshot.find("members"); it != snapshot.end() && it->is_array()) {
        for (const auto& entry : *it) {
            json::json member = publicMember(entry);
            const std::string id = memberIdOf(member);
            // An entry without an id is left out, as clients and the online set know members by id
            // only.
            if (id.empty()) continue;
            // Overrides what the snapshot says, so the roster agrees with onlineCount above.
            member["isOnline"] = online.count(id) > 0;
            members.push_back(std::move(member));
        }
    }
    state["members"] = std::move(members);

    // Copied so that the parts run without tableMutex_. They do run under the room's mutex, which
    // is not recursive, so a part must not call a hub method that locks the same room.
    std::vector<std::pair<std::string, RoomStatePart>> parts;
    {
        std::lock_guard lock(tableMutex_);
        parts = stateParts_;
    }
    for (const auto& [key, part] : parts) {
        try {
            state[key] = part(roomId);
        } catch (const std::exception& e) {
            logError("Realtime room state part '" + key + "' failed: " + e.what());
            // A failing part becomes an empty list and the rest of the state is still sent.
            state[key] = json::json::array();
        }
    }
    return state;
}

// Sends the whole room state again, for a client's request or after the bus lost events. The
// room's lock is held throughout, so no message slips in between the state and its number.
void RealtimeHub::sendRoomState(const std::shared_ptr<RealtimePeer>& peer)
{
    const auto link = linkOf(peer.get());
    if (!link || !link->authenticated || link->retired) return;
    const auto room = roomFor(link->roomId, false);
    if (!room) return;
    std::lock_guard lock(room->mutex);
    const auto it = room->online.find(link->memberId);
    // Only the member's current socket gets a state. One that was taken over or evicted after the
    // first check no longer stands in online.
    if (room->retired || it == room->online.end() || it->second.peer != peer) return;
    std::optional<json::json> snapshot;
    std::uint64_t seq = room->seq;
    std::set<std::string> online;
    try {
        // With a bus the last seq is read before the snapshot: later events still reach the socket.
        if (bus_) seq = bus_->lastSeq(link->roomId);
        online = onlineOf(link->roomId, room.get());
        snapshot = gate_.snapshot(link->roomId, link->memberId, online);
    } catch (const std::exception& e) {
        logError(std::string("Realtime room snapshot failed: ") + e.what());
        sendError(*peer, "SERVER_ERROR", "requestResync", kServerTrouble);
        return;
    }
    if (!snapshot) return;  // the room is being deleted; its event evicts this socket
    // Events up to seq are already in the snapshot. With seq at 20, events 18 to 20 that still
    // arrive skip this socket and 21 reaches it. The maximum keeps the mark from moving back.
    if (bus_) it->second.fromSeq = std::max(it->second.fromSeq, seq);
    peer->send(numbered("roomState", roomStateLocked(*room, link->roomId, it->second.role, *snapshot, online), seq));
}

void RealtimeHub::runAction(const std::shared_ptr<RealtimePeer>& peer, const Link& link, const json::json& message)
{
    const std::string action = message["action"].get<std::string>();
    if (action == "auth") {
        sendError(*peer, "ALREADY_AUTHENTICATED", action);
        return;
    }
    // The handler is copied and runs without tableMutex_, so a slow one holds up nobody and may
    // itself register actions.
    RealtimeActionHandler handler;
    {
        std::lock_guard lock(tableMutex_);
        if (const auto it = actions_.find(action); it != actions_.end()) handler = it->second;
    }
    if (!handler) {
        sendError(*peer, "UNKNOWN_ACTION", action.substr(0, kMaxActionEcho));
        return;
    }
    std::optional<std::string> requestId = optionalTextField(message, "requestId");
    // The length check only drops the id; the handler then sees a request without one.
    if (requestId && requestId->size() > kMaxRequestIdLength) requestId.reset();
    const json::json payload = message.value("payload", json::json::object());
    try {
        // A handler reports trouble by throwing: the sender gets SERVER_ERROR, the details stay in
        // the log, and the socket stays open.
        handler(RealtimeAction{*this, peer, link.roomId, link.memberId, action, requestId, payload});
    } catch (const std::exception& e) {
        logError("Realtime action '" + action + "' failed: " + e.what());
        sendError(*peer, "SERVER_ERROR", action, kServerTrouble);
    }
}

void RealtimeHub::onClose(const std::shared_ptr<RealtimePeer>& peer)
{
    std::shared_ptr<Link> link;
    {
        // Removing the link first makes a second close of the same socket return at once.
        std::lock_guard lock(linksMutex_);
        const auto it = links_.find(peer.get());
        if (it == links_.end()) return;
        link = it->second;
        links_.erase(it);
    }
    // A socket that never authenticated is in no room, so there is nothing to announce.
    if (!link->authenticated) return;
    if (bus_) {
        closeShared(peer, *link);
        return;
    }
    const auto room = roomFor(link->roomId, false);
    if (!room) return;
    bool wentOffline = false;
    {
        std::lock_guard lock(room->mutex);
        const auto it = room->online.find(link->memberId);
        // Only the current socket takes its member offline. After a takeover the entry holds the
        // newer peer, and after an eviction there is no entry; in both cases the close stays
        // silent.
        if (it != room->online.end() && it->second.peer == peer) {
            room->online.erase(it);
            room->publishPresence();
            wentOffline = true;
            sendLocked(*room, "rosterUpdate", {{"memberId", link->memberId}, {"isOnline", false}}, nullptr);
            retireIfEmpty(link->roomId, room);
        }
    }
    // Written after the room's lock is released, so a slow storage write does not hold up the
    // room's messages.
    if (wentOffline) {
        try {
            gate_.memberSeen(link->roomId, link->memberId, clock_.nowMs());
        } catch (const std::exception& e) {
            logWarn(std::string("Realtime could not record when a member was last seen: ") + e.what());
        }
    }
}

// Needs the room's mutex, which keeps the numbers in the order of sending. One call uses one
// number, even when shape gives members different texts. Without a shape the text is made once and
// shared.
void RealtimeHub::sendLocked(Room& room, const std::string& action, const json::json& payload,
                             const Shape& shape)
{
    const std::uint64_t seq = ++room.seq;
    if (!shape) {
        const std::string text = numbered(action, payload, seq);
        for (const auto& [memberId, entry] : room.online) entry.peer->send(text);
        return;
    }
    for (const auto& [memberId, entry] : room.online) {
        // Fresh copies for each member, so what shape adds for one, such as a private message,
        // does not reach the next.
        std::string ownAction = action;
        json::json own = payload;
        shape(memberId, entry, ownAction, own);
        entry.peer->send(numbered(ownAction, own, seq));
    }
}

// Called with the room's mutex held, after the farewell message was sent. Does nothing if the
// member has no socket here.
void RealtimeHub::evictLocked(Room& room, const std::string& memberId)
{
    const auto it = room.online.find(memberId);
    if (it == room.online.end()) return;
    // Copied before the erase, which destroys the entry they come from.
    const std::shared_ptr<RealtimePeer> peer = it->second.peer;
    const std::string connectionId = it->second.connectionId;
    room.online.erase(it);
    room.publishPresence();
    const auto link = linkOf(peer.get());
    if (link) link->retired = true;
    if (bus_ && link) {
        // The member is no longer in the room: their claim goes with the socket (nobody hears it).
        try {
            // Releases only the claim of this connection, so a claim made since by another socket
            // of the member stays.
            bus_->release(link->roomId, memberId, connectionId);
        } catch (const std::exception& e) {
            logWarn(std::string("Realtime could not release an evicted member's presence: ") + e.what());
        }
    }
    peer->close();  // after the messages already queued to it
}

void RealtimeHub::broadcast(const std::string& roomId, const std::string& action, const json::json& payload)
{
    if (bus_) {
        // Nothing is sent here even to local sockets: the event comes back through deliver like
        // those of other instances, so each instance sends in the same order.
        publish(roomId, {{"k", "send"}, {"action", action}, {"payload", payload}});
        return;
    }
    const auto room = roomFor(roomId, false);
    if (!room) return;
    std::lock_guard lock(room->mutex);
    if (room->retired) return;
    sendLocked(*room, action, payload, nullptr);
}

bool RealtimeHub::sendToMember(const std::string& roomId, const std::string& memberId, const std::string& action,
                               const json::json& payload)
{
    if (bus_) {
        // Asks the shared presence, as the member's socket may be on another instance. True then
        // means the event was stored, not that the socket has received it.
        if (!onlineOf(roomId, nullptr).count(memberId)) return false;
        return publish(roomId, {{"k", "send"}, {"action", action}, {"payload", payload}, {"to", memberId}});
    }
    const auto room = roomFor(roomId, false);
    if (!room) return false;
    std::lock_guard lock(room->mutex);
    const auto it = room->online.find(memberId);
    // False tells the caller that nothing was sent and no number was used.
    if (room->retired || it == room->online.end()) return false;
    // Takes a number in the room's order, so it never overtakes an earlier broadcast.
    it->second.peer->send(numbered(action, payload, ++room->seq));
    return true;
}

std::set<std::string> RealtimeHub::onlineMemberIds(const std::string& roomId)
{
    // Reads the shared presence; the lines below serve a hub without a bus.
    if (bus_) return onlineOf(roomId, nullptr);
    const auto room = roomFor(roomId, false);
    if (!room) return {};
    std::lock_guard lock(room->presenceMutex);  // never waits for a storage read
    return room->presence;
}

void RealtimeHub::memberJoined(const std::string& roomId, const json::json& member)
{
    if (bus_) {
        const std::set<std::string> online = onlineOf(roomId, nullptr);
        if (online.empty()) return;  // nobody to tell: a socket that opens later reads it in its snapshot
        json::json entry = publicMember(member);
        const std::string memberId = memberIdOf(entry);
        if (memberId.empty()) return;
        const bool isOnline = online.count(memberId) > 0;
        entry["isOnline"] = isOnline;
        // The presence update makes sense only after the member event, so it is skipped if that
        // one could not be published, and it is not needed for a member who is online.
        if (!publish(roomId, {{"k", "member"}, {"member", entry}}) || isOnline) return;
        json::json presence{{"memberId", memberId}, {"isOnline", false},
                            {"lastSeenAt", entry.contains("lastSeenAt") ? entry["lastSeenAt"] : json::json()}};
        // Clients take memberJoined as coming online, so this second event puts an offline member
        // right, with a null lastSeenAt when none is known.
        publish(roomId, {{"k", "send"}, {"action", "presenceUpdate"}, {"payload", json::json::array({presence})}});
        return;
    }
    const auto room = roomFor(roomId, false);
    if (!room) return;
    std::lock_guard lock(room->mutex);
    if (room->retired) return;
    json::json entry = publicMember(member);
    const std::string memberId = memberIdOf(entry);
    if (memberId.empty()) return;
    const bool online = room->online.count(memberId) > 0;
    // Set from the live sockets, whatever the caller's record says.
    entry["isOnline"] = online;
    sendLocked(*room, "memberJoined", {{"member", entry}}, nullptr);
    if (!online) {
        // Clients add a joined member as online; until their socket opens, say how it really is.
        json::json presence{{"memberId", memberId}, {"isOnline", false},
                            {"lastSeenAt", entry.contains("lastSeenAt") ? entry["lastSeenAt"] : json::json()}};
        sendLocked(*room, "presenceUpdate", json::json::array({presence}), nullptr);
    }
}

void RealtimeHub::memberUpdated(const std::string& roomId, const json::json& member)
{
    if (bus_) {
        memberJoined(roomId, member);  // applying the event keeps the member's role on their socket
        return;
    }
    {
        // The inner block releases the room's lock before memberJoined takes it again; the mutex
        // is not recursive, so holding on would block for ever.
        const auto room = roomFor(roomId, false);
        if (!room) return;
        std::lock_guard lock(room->mutex);
        const std::string memberId = memberIdOf(member);
        const auto it = room->online.find(memberId);
        if (it != room->online.end() && member.contains("role") && member["role"].is_string()) {
            // The role is kept with the socket because roomUpdated and later room states fill it
            // in for each member from here.
            it->second.role = member["role"].get<std::string>();
        }
    }
    // Clients replace a roster entry on memberJoined.
    memberJoined(roomId, member);
}

void RealtimeHub::memberRemoved(const std::string& roomId, const MemberRemoval& removal)
{
    if (bus_) {
        // With nobody online there is no socket to tell or evict, so no event is stored.
        if (onlineOf(roomId, nullptr).empty()) return;
        publish(roomId, {{"k", "removed"},
                         {"memberId", removal.memberId},
                         {"kind", static_cast<int>(removal.kind)},
                         {"message", removal.message}});
        return;
    }
    const auto room = roomFor(roomId, false);
    if (!room) return;
    std::lock_guard lock(room->mutex);
    if (room->retired) return;
    const std::string& memberId = removal.memberId;
    switch (removal.kind) {
    case RemovalKind::Left:
    case RemovalKind::Gone:
        sendLocked(*room, "memberLeft", {{"memberId", memberId}}, nullptr);
        break;
    case RemovalKind::Removed:
    case RemovalKind::Reclaimed:
        // The whole room hears of the removal, but only the removed member gets the message that
        // goes with it.
        sendLocked(*room, "memberRemoved", {{"memberId", memberId}}, [&](const std::string& to, const Online&, std::string&, json::json& p) {
            if (to == memberId && !removal.message.empty()) p["message"] = removal.message;
        });
        break;
    case RemovalKind::Blocked:
        // The blocked member must leave the room on their screen too, so they get memberRemoved.
        sendLocked(*room, "memberBlocked", {{"memberId", memberId}}, [&](const std::string& to, const Online&, std::string& action, json::json& p) {
            if (to != memberId) return;
            action = "memberRemoved";
            p = json::json{{"memberId", memberId}};
            if (!removal.message.empty()) p["message"] = removal.message;
        });
        break;
    }
    // After the sends, so the leaving member's own socket still gets its message before it closes.
    evictLocked(*room, memberId);
    retireIfEmpty(roomId, room);
}

void RealtimeHub::roomUpdated(const std::string& roomId, const json::json& room)
{
    if (bus_) {
        const std::set<std::string> online = onlineOf(roomId, nullptr);
        if (online.empty()) return;
        json::json record = publicRoom(room);
        record["onlineCount"] = online.size();
        // The role in the record belongs to whoever made the change; each instance puts in the
        // role of the receiving member instead.
        record.erase("role");
        publish(roomId, {{"k", "roomUpdated"}, {"room", record}});
        return;
    }
    const auto entry = roomFor(roomId, false);
    if (!entry) return;
    std::lock_guard lock(entry->mutex);
    if (entry->retired) return;
    json::json record = publicRoom(room);
    record["onlineCount"] = entry->online.size();
    record.erase("role");
    // Adds the receiver's own role and leaves it out when none is known.
    sendLocked(*entry, "roomUpdated", {{"room", record}}, [](const std::string&, const Online& to, std::string&, json::json& p) {
        if (!to.role.empty()) p["room"]["role"] = to.role;
    });
}

// The sockets now in the room decide who is told and evicted, not the caller's list, which stays
// unused.
void RealtimeHub::roomDeleted(const std::string& roomId, const std::vector<std::string>&)
{
    if (bus_) {
        if (!onlineOf(roomId, nullptr).empty()) publish(roomId, {{"k", "deleted"}});
        return;
    }
    std::shared_ptr<Room> room;
    {
        std::lock_guard lock(roomsMutex_);
        const auto it = rooms_.find(roomId);
        if (it == rooms_.end()) return;
        room = it->second;
    }
    std::lock_guard lock(room->mutex);
    if (room->retired) return;
    sendLocked(*room, "memberRemoved", json::json::object(), [](const std::string& to, const Online&, std::string&, json::json& p) {
        // Each member is told of their own removal, so the payload differs for each one though the
        // number is the same.
        p = json::json{{"memberId", to}, {"message", kRoomDeletedMessage}};
    });
    // The ids are collected first, because evictLocked erases from the map that the loop would be
    // walking.
    std::vector<std::string> members;
    for (const auto& [memberId, entry] : room->online) members.push_back(memberId);
    for (const auto& memberId : members) evictLocked(*room, memberId);
    retireIfEmpty(roomId, room);
}

void RealtimeHub::reclaimCreated(const std::string& roomId, const json::json& reclaim)
{
    // Only the fields publicReclaim lists go out, as the whole room gets this message.
    broadcast(roomId, "reclaimCreated", {{"reclaim", publicReclaim(reclaim)}});
}

void RealtimeHub::reclaimUpdated(const std::string& roomId, const json::json& reclaim)
{
    broadcast(roomId, "reclaimUpdated", {{"reclaim", publicReclaim(reclaim)}});
}

// ---- Several instances: the same messages, through the bus ----

std::set<std::string> RealtimeHub::onlineOf(const std::string& roomId, Room* room)
{
    // A failed read is logged and falls through to this instance's own sockets, which may miss
    // members held by other instances.
    if (bus_) {
        try {
            return bus_->online(roomId);
        } catch (const std::exception& e) {
            logError(std::string("Realtime could not read the room's presence: ") + e.what());
        }
    }
    // Without the shared presence, what this instance holds is the best answer there is.
    std::shared_ptr<Room> held;
    // A caller inside the room's lock passes its room and spares the lookup. Otherwise held keeps
    // the room alive while its set is copied.
    if (!room) {
        held = roomFor(roomId, false);
        room = held.get();
    }
    if (!room) return {};
    // Takes only presenceMutex and not the room's mutex, which the caller may already hold.
    std::lock_guard lock(room->presenceMutex);
    return room->presence;
}

// Needs a bus. Failures are logged and come back as false instead of an exception, so a change
// already made in storage is not reported as failed because the room could not be told.
bool RealtimeHub::publish(const std::string& roomId, const json::json& event)
{
    try {
        bus_->publish(roomId, event);
        return true;
    } catch (const std::exception& e) {
        logError("Realtime could not publish '" + event.value("k", std::string()) + "' to room " + roomId + ": " + e.what());
        return false;
    }
}

// The same steps as authenticate, with the claim in the bus added. The room's lock is held until
// the state is sent, so deliver cannot apply an event to the half-admitted socket.
void RealtimeHub::authenticateShared(const std::shared_ptr<RealtimePeer>& peer, Link& link, const std::string& token,
                                     const std::string& roomId)
{
    const auto refuse = [&](const std::string& code, const std::string& message) {
        peer->send(envelope("authResult", {{"ok", false}, {"error", message}, {"code", code}}));
        peer->close();
    };
    for (;;) {
        const std::shared_ptr<Room> room = roomFor(roomId, true);
        std::unique_lock lock(room->mutex);
        // Another thread can retire the room between lookup and lock, for instance when deliver
        // meets it while it is still empty. The next round makes a new one.
        if (room->retired) continue;

        // The room's last seq is read before the admission and the snapshot: an event that commits
        // meanwhile gets a higher number, so it reaches this socket even if the snapshot missed it.
        SocketAdmission admission;
        std::uint64_t fromSeq = 0;
        try {
            fromSeq = bus_->lastSeq(roomId);
            admission = gate_.admit(token, roomId);
        } catch (const std::exception& e) {
            logError(std::string("Realtime auth lookup failed: ") + e.what());
            admission = {};
            admission.code = "SERVER_ERROR";
            admission.message = kServerTrouble;
        }
        if (admission.kind != SocketAdmission::Kind::Admitted || admission.memberId.empty()) {
            const bool expired = admission.kind == SocketAdmission::Kind::TokenExpired;
            refuse(expired ? "TOKEN_EXPIRED" : (admission.code.empty() ? "ACCESS_DENIED" : admission.code),
                   admission.message.empty() ? kAuthMissing : admission.message);
            retireIfEmpty(roomId, room);
            return;
        }
        // Copied from the admission, as it is used until the event at the end.
        const std::string memberId = admission.memberId;
        const std::string connectionId = bus_->newConnectionId();
        bool first = false;
        try {
            // Replaces the claim of an older socket wherever it is. first is true only if the
            // member had no living claim, and it travels in the online event so that the room
            // hears of a real arrival only.
            first = bus_->claim(roomId, memberId, connectionId);
        } catch (const std::exception& e) {
            logError(std::string("Realtime could not record the member's presence: ") + e.what());
            refuse("SERVER_ERROR", kServerTrouble);
            retireIfEmpty(roomId, room);
            return;
        }

        Online previous;
        if (const auto it = room->online.find(memberId); it != room->online.end()) previous = it->second;
        // An empty room starts at the counter, so with fromSeq 57 old events are not replayed and
        // 58 is next. A room with sockets keeps its mark: at delivered 50 and fromSeq 53, events
        // 51 to 53 still go to the older sockets, while fromSeq spares the new one.
        if (room->online.empty()) room->delivered = std::max(room->delivered, fromSeq);
        room->online[memberId] = Online{peer, admission.role, fromSeq, connectionId};
        room->publishPresence();
        std::optional<json::json> snapshot;
        std::set<std::string> online = onlineOf(roomId, room.get());
        // Added by hand so the member sees themself online whatever the presence read returned.
        online.insert(memberId);
        try {
            snapshot = gate_.snapshot(roomId, memberId, online);
        } catch (const std::exception& e) {
            logError(std::string("Realtime room snapshot failed: ") + e.what());
        }
        if (!snapshot) {
            // Undo here and in the bus, in the same way: the older socket gets back both its entry
            // and its claim under its own connection id.
            if (previous.peer) room->online[memberId] = previous;
            else room->online.erase(memberId);
            room->publishPresence();
            try {
                // Give the claim back to the socket it came from, or drop it.
                if (previous.peer) bus_->claim(roomId, memberId, previous.connectionId);
                else bus_->release(roomId, memberId, connectionId);
            } catch (const std::exception& e) {
                logWarn(std::string("Realtime could not restore the member's presence: ") + e.what());
            }
            refuse("ACCESS_DENIED", kRoomUnavailable);
            retireIfEmpty(roomId, room);
            return;
        }

        link.roomId = roomId;
        link.memberId = memberId;
        link.authenticated = true;
        peer->markAuthenticated();
        peer->send(envelope("authResult", {{"ok", true}, {"memberId", memberId}}));
        // Carries fromSeq, the number read before the snapshot; this socket then gets only events
        // above it.
        peer->send(numbered("roomState", roomStateLocked(*room, roomId, admission.role, *snapshot, online), fromSeq));
        // An older socket on this instance is closed right away. One on another instance closes
        // when that instance applies the online event below.
        if (previous.peer && previous.peer != peer) {
            if (auto old = linkOf(previous.peer.get())) old->retired = true;
            previous.peer->send(envelope("sessionTakenOver", json::json::object()));
            previous.peer->close();
        }
        // The socket is in place by now, so the room need not wait for the database while the
        // event is stored.
        lock.unlock();
        // Other instances close an older socket of the member; the room hears of a first socket.
        publish(roomId, {{"k", "online"}, {"memberId", memberId}, {"connectionId", connectionId}, {"first", first}});
        return;
    }
}

void RealtimeHub::closeShared(const std::shared_ptr<RealtimePeer>& peer, const Link& link)
{
    const auto room = roomFor(link.roomId, false);
    if (!room) return;
    std::string connectionId;
    {
        std::lock_guard lock(room->mutex);
        const auto it = room->online.find(link.memberId);
        // As in onClose: only the socket that still stands for its member may give up the claim.
        if (it == room->online.end() || it->second.peer != peer) return;  // taken over or evicted
        connectionId = it->second.connectionId;
        room->online.erase(it);
        room->publishPresence();
        retireIfEmpty(link.roomId, room);
    }
    bool released = false;
    try {
        // Done before the offline event, because instances that apply it ask for the holder and
        // keep quiet while a claim lives.
        released = bus_->release(link.roomId, link.memberId, connectionId);
    } catch (const std::exception& e) {
        logWarn(std::string("Realtime could not release a member's presence (it expires with this instance): ") + e.what());
    }
    // Also ends here when the release failed. If the member moved to another instance, the claim
    // carries that socket's connection id, nothing is deleted, and the member rightly stays
    // online.
    if (!released) return;  // a newer socket elsewhere holds the member
    publish(link.roomId, {{"k", "offline"}, {"memberId", link.memberId}});
    try {
        gate_.memberSeen(link.roomId, link.memberId, clock_.nowMs());
    } catch (const std::exception& e) {
        logWarn(std::string("Realtime could not record when a member was last seen: ") + e.what());
    }
}

void RealtimeHub::deliver(const std::string& roomId, std::uint64_t seq, const json::json& event)
{
    const auto room = roomFor(roomId, false);
    if (!room) return;
    std::lock_guard lock(room->mutex);
    // Events come in rising order, so a number at or below the mark was already applied; a
    // repeated catch-up does no harm.
    if (room->retired || seq <= room->delivered) return;
    // Moved on before the event is applied, so one that throws is logged and passed over instead
    // of being fetched again without end.
    room->delivered = seq;
    try {
        applyLocked(*room, roomId, seq, event);
    } catch (const std::exception& e) {
        logError("Realtime could not apply an event of room " + roomId + ": " + e.what());
    }
    // Applying a removal, a deletion or a takeover can leave the room without sockets.
    retireIfEmpty(roomId, room);
}

std::optional<std::uint64_t> RealtimeHub::deliveredSeq(const std::string& roomId)
{
    const auto room = roomFor(roomId, false);
    // No value tells the bus that no room is held here, so it reads no events for it.
    if (!room) return std::nullopt;
    std::lock_guard lock(room->mutex);
    if (room->retired) return std::nullopt;
    return room->delivered;
}

std::vector<std::string> RealtimeHub::hostedRooms()
{
    std::lock_guard lock(roomsMutex_);
    // A copy of the ids, so the map is not locked while the caller works through them; a room may
    // be gone by the time its id is used.
    std::vector<std::string> ids;
    ids.reserve(rooms_.size());
    for (const auto& [id, room] : rooms_) ids.push_back(id);
    return ids;
}

void RealtimeHub::resync(const std::string& roomId)
{
    std::vector<std::shared_ptr<RealtimePeer>> peers;
    {
        const auto room = roomFor(roomId, false);
        if (!room) return;
        std::lock_guard lock(room->mutex);
        // Collected first and served after the lock is released, since sendRoomState locks the
        // same room.
        for (const auto& [memberId, entry] : room->online) peers.push_back(entry.peer);
    }
    for (const auto& peer : peers) sendRoomState(peer);
}

void RealtimeHub::presenceExpired(const std::string& roomId, const std::string& memberId)
{
    // Called for claims that reap has deleted from the table. The instance that held the socket
    // cannot report it, so the event and the last-seen time are written on its behalf.
    publish(roomId, {{"k", "offline"}, {"memberId", memberId}});
    try {
        gate_.memberSeen(roomId, memberId, clock_.nowMs());
    } catch (const std::exception& e) {
        logWarn(std::string("Realtime could not record when a member was last seen: ") + e.what());
    }
}

// Run after a beat found this instance's row gone, which means the others treated its members as
// offline.
void RealtimeHub::reclaimAll()
{
    struct Held {
        std::string roomId, memberId, connectionId;
    };
    std::vector<Held> held;
    for (const auto& roomId : hostedRooms()) {
        const auto room = roomFor(roomId, false);
        if (!room) continue;
        std::lock_guard lock(room->mutex);
        // The sockets are only noted under the lock; claiming and publishing talk to the database
        // and follow without it.
        for (const auto& [memberId, entry] : room->online) held.push_back({roomId, memberId, entry.connectionId});
    }
    for (const auto& h : held) {
        try {
            // Uses each socket's old connection id, so closeShared can still release the claim
            // later. If the claim had been reaped, first is true and the room hears that the
            // member is back.
            const bool first = bus_->claim(h.roomId, h.memberId, h.connectionId);
            publish(h.roomId, {{"k", "online"}, {"memberId", h.memberId}, {"connectionId", h.connectionId}, {"first", first}});
        } catch (const std::exception& e) {
            // One member's failure is logged and the loop goes on with the others.
            logWarn(std::string("Realtime could not claim a member's presence again: ") + e.what());
        }
    }
    if (!held.empty()) logWarn("Realtime claimed " + std::to_string(held.size()) + " socket(s) again after this instance was taken for dead");
}

// Called by deliver with the room's mutex held. Turns one event into messages that all carry the
// event's own number, and changes this instance's entries where the event asks for it.
void RealtimeHub::applyLocked(Room& room, const std::string& roomId, std::uint64_t seq, const json::json& event)
{
    const std::string kind = textField(event, "k");
    // Only sockets whose room state is older than the event hear it.
    const auto each = [&](const std::function<void(const std::string&, const Online&)>& visit) {
        std::vector<std::pair<std::string, Online>> targets;
        for (const auto& [memberId, entry] : room.online) {
            // A socket that opened with fromSeq 53 skips event 53, which its snapshot covers, and
            // gets 54.
            if (entry.fromSeq < seq) targets.emplace_back(memberId, entry);
        }
        for (const auto& [memberId, entry] : targets) visit(memberId, entry);
    };
    const auto send = [&](const Online& to, const std::string& action, const json::json& payload) {
        to.peer->send(numbered(action, payload, seq));
    };

    if (kind == "send") {
        // An empty receiver means the whole room; otherwise just that member's socket here, if
        // there is one.
        const std::string to = textField(event, "to");
        const std::string action = textField(event, "action");
        const json::json payload = event.value("payload", json::json::object());
        each([&](const std::string& memberId, const Online& entry) {
            if (to.empty() || memberId == to) send(entry, action, payload);
        });
    } else if (kind == "member") {
        const json::json member = event.value("member", json::json::object());
        // The role is stored even if the socket is too new to hear the event, so later roomUpdated
        // messages carry it.
        const auto it = room.online.find(memberIdOf(member));
        if (it != room.online.end() && member.contains("role") && member["role"].is_string()) {
            it->second.role = member["role"].get<std::string>();
        }
        each([&](const std::string&, const Online& entry) { send(entry, "memberJoined", {{"member", member}}); });
    } else if (kind == "removed") {
        const std::string memberId = textField(event, "memberId");
        const auto removal = static_cast<RemovalKind>(event.value("kind", 0));
        const std::string message = textField(event, "message");
        each([&](const std::string& to, const Online& entry) {
            switch (removal) {
            case RemovalKind::Left:
            case RemovalKind::Gone: send(entry, "memberLeft", {{"memberId", memberId}}); break;
            case RemovalKind::Removed:
            case RemovalKind::Reclaimed: {
                json::json p{{"memberId", memberId}};
                // The event reaches each instance with the message in it; only the removed
                // member's own socket is sent that text.
                if (to == memberId && !message.empty()) p["message"] = message;
                send(entry, "memberRemoved", p);
                break;
            }
            case RemovalKind::Blocked:
                // The others learn of the block. The blocked member gets memberRemoved instead,
                // which makes their own screen leave the room.
                if (to != memberId) {
                    send(entry, "memberBlocked", {{"memberId", memberId}});
                } else {
                    json::json p{{"memberId", memberId}};
                    if (!message.empty()) p["message"] = message;
                    send(entry, "memberRemoved", p);
                }
                break;
            }
        });
        // Follows the sends, so the member's socket has its message queued before it is closed. On
        // instances without that socket this does nothing.
        evictLocked(room, memberId);
    } else if (kind == "roomUpdated") {
        const json::json record = event.value("room", json::json::object());
        each([&](const std::string&, const Online& entry) {
            // A copy for each socket, so that one member's role does not stay in the record for
            // the next.
            json::json own = record;
            if (!entry.role.empty()) own["role"] = entry.role;
            send(entry, "roomUpdated", {{"room", own}});
        });
    } else if (kind == "deleted") {
        each([&](const std::string& to, const Online& entry) {
            send(entry, "memberRemoved", {{"memberId", to}, {"message", kRoomDeletedMessage}});
        });
        // Ids first, evictions after, because evictLocked erases from the map.
        std::vector<std::string> members;
        for (const auto& [memberId, entry] : room.online) members.push_back(memberId);
        for (const auto& memberId : members) evictLocked(room, memberId);
    } else if (kind == "online") {
        const std::string memberId = textField(event, "memberId");
        const std::string connectionId = textField(event, "connectionId");
        const auto it = room.online.find(memberId);
        // Nothing to close if the entry is the very connection the event announces, or if it
        // opened with a state that already covers this event.
        if (it != room.online.end() && it->second.connectionId != connectionId && it->second.fromSeq < seq) {
            // An older socket of the member here, unless it claimed again after this one.
            std::optional<std::string> holder;
            try {
                // If c1 is held here and the event announces c2, the table decides: holder c2, or
                // none, closes c1; holder c1 means it claimed again later and stays.
                holder = bus_->holder(roomId, memberId);
            } catch (const std::exception& e) {
                logWarn(std::string("Realtime could not read a member's presence: ") + e.what());
                // If the table cannot be read, the event is believed and the older socket closes.
                holder = connectionId;
            }
            if (holder != it->second.connectionId) {
                const std::shared_ptr<RealtimePeer> old = it->second.peer;
                room.online.erase(it);
                room.publishPresence();
                // Retired and taken out of online before the close, so its onClose ends without
                // releasing a claim or announcing the member offline.
                if (auto link = linkOf(old.get())) link->retired = true;
                old->send(envelope("sessionTakenOver", json::json::object()));
                old->close();
            }
        }
        // Without first the member was already online somewhere and the socket only changed, so
        // the roster stays as it is.
        if (event.value("first", false)) {
            each([&](const std::string&, const Online& entry) {
                send(entry, "rosterUpdate", {{"memberId", memberId}, {"isOnline", true}});
            });
        }
    } else if (kind == "offline") {
        const std::string memberId = textField(event, "memberId");
        // Stays empty if the read fails, so the member is then announced offline.
        std::optional<std::string> holder;
        try {
            holder = bus_->holder(roomId, memberId);
        } catch (const std::exception& e) {
            logWarn(std::string("Realtime could not read a member's presence: ") + e.what());
        }
        // Back online meanwhile: their `online` event tells the room.
        if (holder) return;
        each([&](const std::string&, const Online& entry) {
            send(entry, "rosterUpdate", {{"memberId", memberId}, {"isOnline", false}});
        });
    } else {
        // An unknown kind is logged and skipped. deliver has already counted it, so the events
        // after it go on as usual.
        logWarn("Realtime ignored an unknown room event '" + kind.substr(0, kMaxActionEcho) + "'");
    }
}

}  // namespace quorvy::server
