#include "server/realtime/realtime_hub.h"

#include "server/core/logger.h"
#include "server/http/json_body.h"

#include <atomic>
#include <initializer_list>

namespace quorvy::server {

namespace json = nlohmann;

namespace {

constexpr const char* kAuthMissing = "Could not connect to this room. Please try again.";
constexpr const char* kRoomUnavailable = "This room is no longer available.";
constexpr const char* kServerTrouble = "Something went wrong. Please try again.";
// Ids the server made are short; anything longer is garbage and never reaches storage.
constexpr std::size_t kMaxIdLength = 128;
constexpr std::size_t kMaxTokenLength = 512;
constexpr std::size_t kMaxRequestIdLength = 64;

std::string serialise(const json::json& message)
{
    return message.dump(-1, ' ', false, json::json::error_handler_t::replace);
}

std::string envelope(const std::string& action, const json::json& payload)
{
    return serialise(json::json{{"action", action}, {"payload", payload}});
}

std::string numbered(const std::string& action, const json::json& payload, std::uint64_t seq)
{
    return serialise(json::json{{"action", action}, {"payload", payload}, {"seq", seq}});
}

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

json::json publicMember(const json::json& member)
{
    return pick(member, {"memberId", "displayName", "avatarKey", "role", "isGuest", "isOnline", "lastSeenAt", "plays", "wins"});
}

json::json publicRoom(const json::json& room)
{
    json::json out = pick(room, {"id", "name", "code", "iconKey", "accentColor", "isLocked", "memberCount", "role",
                                 "onlineCount", "defaultGameId", "settings", "adminUserId"});
    if (out.contains("settings")) out["settings"] = pick(out["settings"], {"allowGuestChallenges"});
    return out;
}

/// What the hub knows of one socket.
struct RealtimeHub::Link {
    std::weak_ptr<RealtimePeer> peer;
    // Written only by the socket's own calls (which never overlap).
    bool authenticated = false;
    std::string roomId;
    std::string memberId;
    // Set by other threads: the socket was taken over or evicted and is closing.
    std::atomic<bool> retired{false};
};

/// One room with live sockets. Everything in it is guarded by `mutex`.
struct RealtimeHub::Room {
    std::mutex mutex;
    std::uint64_t seq = 0;  ///< number of the last message sent to the room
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
        std::set<std::string> ids = onlineIds();
        std::lock_guard lock(presenceMutex);
        presence.swap(ids);
    }
};

RealtimeHub::RealtimeHub(RoomGate& gate, const Clock& clock, std::size_t maxJsonDepth)
    : gate_(gate), clock_(clock), maxJsonDepth_(maxJsonDepth)
{
    registerAction("ping", [](const RealtimeAction&) {});
    registerAction("requestResync", [](const RealtimeAction& a) {
        if (textField(a.payload, "scope") == "room") {
            a.hub.sendRoomState(a.peer);
            return;
        }
        // Match sessions plug in their own requestResync; until then there is nothing else to resync.
        sendError(*a.peer, a.payload.contains("sessionId") ? "SESSION_NOT_FOUND" : "BAD_REQUEST", a.action);
    });
    addRoomStatePart("challenges", [](const std::string&) { return json::json::array(); });
    addRoomStatePart("activeSessions", [](const std::string&) { return json::json::array(); });
}

RealtimeHub::~RealtimeHub() = default;

void RealtimeHub::registerAction(const std::string& action, RealtimeActionHandler handler)
{
    std::lock_guard lock(tableMutex_);
    actions_[action] = std::move(handler);
}

void RealtimeHub::addRoomStatePart(const std::string& key, RoomStatePart part)
{
    std::lock_guard lock(tableMutex_);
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
    json::json payload{{"code", code}};
    if (!action.empty()) payload["action"] = action;
    if (!message.empty()) payload["message"] = message;
    peer.send(envelope("error", payload));
}

std::shared_ptr<RealtimeHub::Link> RealtimeHub::linkOf(const RealtimePeer* peer) const
{
    std::lock_guard lock(linksMutex_);
    const auto it = links_.find(peer);
    return it == links_.end() ? nullptr : it->second;
}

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
    if (it != rooms_.end() && it->second == room) rooms_.erase(it);
    room->retired = true;
}

void RealtimeHub::onOpen(const std::shared_ptr<RealtimePeer>& peer)
{
    auto link = std::make_shared<Link>();
    link->peer = peer;
    std::lock_guard lock(linksMutex_);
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
    const bool wellFormed = message && message->is_object() && message->contains("action") &&
                            (*message)["action"].is_string() &&
                            (!message->contains("payload") || (*message)["payload"].is_object());
    if (!link->authenticated) {
        if (!wellFormed || (*message)["action"] != "auth") {
            // No code path reads anything before auth; no message either, so the client shows no toast.
            sendError(*peer, "UNAUTHENTICATED", wellFormed ? (*message)["action"].get<std::string>() : std::string());
            peer->closeForViolation();
            return;
        }
        authenticate(peer, *link, message->value("payload", json::json::object()));
        return;
    }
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
    if (token.empty() || roomId.empty() || token.size() > kMaxTokenLength || roomId.size() > kMaxIdLength) {
        refuse("ACCESS_DENIED", kAuthMissing);
        return;
    }

    for (;;) {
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
            const bool expired = admission.kind == SocketAdmission::Kind::TokenExpired;
            refuse(expired ? "TOKEN_EXPIRED" : (admission.code.empty() ? "ACCESS_DENIED" : admission.code),
                   admission.message.empty() ? kAuthMissing : admission.message);
            retireIfEmpty(roomId, room);
            return;
        }

        const std::string& memberId = admission.memberId;
        Online previous;
        if (const auto it = room->online.find(memberId); it != room->online.end()) previous = it->second;
        room->online[memberId] = Online{peer, admission.role};
        room->publishPresence();
        try {
            snapshot = gate_.snapshot(roomId, memberId, room->onlineIds());
        } catch (const std::exception& e) {
            logError(std::string("Realtime room snapshot failed: ") + e.what());
        }
        if (!snapshot) {
            // Gone between the two reads (the deletion's event follows), or storage trouble.
            if (previous.peer) room->online[memberId] = previous;
            else room->online.erase(memberId);
            room->publishPresence();
            refuse("ACCESS_DENIED", kRoomUnavailable);
            retireIfEmpty(roomId, room);
            return;
        }

        link.authenticated = true;
        link.roomId = roomId;
        link.memberId = memberId;
        peer->markAuthenticated();
        peer->send(envelope("authResult", {{"ok", true}, {"memberId", memberId}}));
        peer->send(numbered("roomState", roomStateLocked(*room, roomId, admission.role, *snapshot), room->seq));

        if (previous.peer && previous.peer != peer) {
            // One window per member and room: the older socket hears why and closes. The member
            // stays online, so the room hears nothing.
            if (auto old = linkOf(previous.peer.get())) old->retired = true;
            previous.peer->send(envelope("sessionTakenOver", json::json::object()));
            previous.peer->close();
        } else if (!previous.peer) {
            sendLocked(*room, "rosterUpdate", {{"memberId", memberId}, {"isOnline", true}}, nullptr);
        }
        return;
    }
}

json::json RealtimeHub::roomStateLocked(Room& room, const std::string& roomId, const std::string& role, const json::json& snapshot)
{
    json::json state = json::json::object();
    json::json roomRecord = publicRoom(snapshot.value("room", json::json::object()));
    roomRecord["onlineCount"] = room.online.size();
    if (!role.empty()) roomRecord["role"] = role;
    state["room"] = std::move(roomRecord);

    json::json members = json::json::array();
    if (const auto it = snapshot.find("members"); it != snapshot.end() && it->is_array()) {
        for (const auto& entry : *it) {
            json::json member = publicMember(entry);
            const std::string id = memberIdOf(member);
            if (id.empty()) continue;
            member["isOnline"] = room.online.count(id) > 0;
            members.push_back(std::move(member));
        }
    }
    state["members"] = std::move(members);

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
            state[key] = json::json::array();
        }
    }
    return state;
}

void RealtimeHub::sendRoomState(const std::shared_ptr<RealtimePeer>& peer)
{
    const auto link = linkOf(peer.get());
    if (!link || !link->authenticated || link->retired) return;
    const auto room = roomFor(link->roomId, false);
    if (!room) return;
    std::lock_guard lock(room->mutex);
    const auto it = room->online.find(link->memberId);
    if (room->retired || it == room->online.end() || it->second.peer != peer) return;
    std::optional<json::json> snapshot;
    try {
        snapshot = gate_.snapshot(link->roomId, link->memberId, room->onlineIds());
    } catch (const std::exception& e) {
        logError(std::string("Realtime room snapshot failed: ") + e.what());
        sendError(*peer, "SERVER_ERROR", "requestResync", kServerTrouble);
        return;
    }
    if (!snapshot) return;  // the room is being deleted; its event evicts this socket
    peer->send(numbered("roomState", roomStateLocked(*room, link->roomId, it->second.role, *snapshot), room->seq));
}

void RealtimeHub::runAction(const std::shared_ptr<RealtimePeer>& peer, const Link& link, const json::json& message)
{
    const std::string action = message["action"].get<std::string>();
    if (action == "auth") {
        sendError(*peer, "ALREADY_AUTHENTICATED", action);
        return;
    }
    RealtimeActionHandler handler;
    {
        std::lock_guard lock(tableMutex_);
        if (const auto it = actions_.find(action); it != actions_.end()) handler = it->second;
    }
    if (!handler) {
        sendError(*peer, "UNKNOWN_ACTION", action.substr(0, 64));
        return;
    }
    std::optional<std::string> requestId = optionalTextField(message, "requestId");
    if (requestId && requestId->size() > kMaxRequestIdLength) requestId.reset();
    const json::json payload = message.value("payload", json::json::object());
    try {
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
        std::lock_guard lock(linksMutex_);
        const auto it = links_.find(peer.get());
        if (it == links_.end()) return;
        link = it->second;
        links_.erase(it);
    }
    if (!link->authenticated) return;
    const auto room = roomFor(link->roomId, false);
    if (!room) return;
    bool wentOffline = false;
    {
        std::lock_guard lock(room->mutex);
        const auto it = room->online.find(link->memberId);
        if (it != room->online.end() && it->second.peer == peer) {
            room->online.erase(it);
            room->publishPresence();
            wentOffline = true;
            sendLocked(*room, "rosterUpdate", {{"memberId", link->memberId}, {"isOnline", false}}, nullptr);
            retireIfEmpty(link->roomId, room);
        }
    }
    if (wentOffline) {
        try {
            gate_.memberSeen(link->roomId, link->memberId, clock_.nowMs());
        } catch (const std::exception& e) {
            logWarn(std::string("Realtime could not record when a member was last seen: ") + e.what());
        }
    }
}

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
        std::string ownAction = action;
        json::json own = payload;
        shape(memberId, entry, ownAction, own);
        entry.peer->send(numbered(ownAction, own, seq));
    }
}

void RealtimeHub::evictLocked(Room& room, const std::string& memberId)
{
    const auto it = room.online.find(memberId);
    if (it == room.online.end()) return;
    const std::shared_ptr<RealtimePeer> peer = it->second.peer;
    room.online.erase(it);
    room.publishPresence();
    if (auto link = linkOf(peer.get())) link->retired = true;
    peer->close();  // after the messages already queued to it
}

void RealtimeHub::broadcast(const std::string& roomId, const std::string& action, const json::json& payload)
{
    const auto room = roomFor(roomId, false);
    if (!room) return;
    std::lock_guard lock(room->mutex);
    if (room->retired) return;
    sendLocked(*room, action, payload, nullptr);
}

bool RealtimeHub::sendToMember(const std::string& roomId, const std::string& memberId, const std::string& action,
                               const json::json& payload)
{
    const auto room = roomFor(roomId, false);
    if (!room) return false;
    std::lock_guard lock(room->mutex);
    const auto it = room->online.find(memberId);
    if (room->retired || it == room->online.end()) return false;
    // Takes a number in the room's order, so it never overtakes an earlier broadcast.
    it->second.peer->send(numbered(action, payload, ++room->seq));
    return true;
}

std::set<std::string> RealtimeHub::onlineMemberIds(const std::string& roomId)
{
    const auto room = roomFor(roomId, false);
    if (!room) return {};
    std::lock_guard lock(room->presenceMutex);  // never waits for a storage read
    return room->presence;
}

void RealtimeHub::memberJoined(const std::string& roomId, const json::json& member)
{
    const auto room = roomFor(roomId, false);
    if (!room) return;
    std::lock_guard lock(room->mutex);
    if (room->retired) return;
    json::json entry = publicMember(member);
    const std::string memberId = memberIdOf(entry);
    if (memberId.empty()) return;
    const bool online = room->online.count(memberId) > 0;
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
    {
        const auto room = roomFor(roomId, false);
        if (!room) return;
        std::lock_guard lock(room->mutex);
        const std::string memberId = memberIdOf(member);
        const auto it = room->online.find(memberId);
        if (it != room->online.end() && member.contains("role") && member["role"].is_string()) {
            it->second.role = member["role"].get<std::string>();
        }
    }
    // Clients replace a roster entry on memberJoined.
    memberJoined(roomId, member);
}

void RealtimeHub::memberRemoved(const std::string& roomId, const MemberRemoval& removal)
{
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
    evictLocked(*room, memberId);
    retireIfEmpty(roomId, room);
}

void RealtimeHub::roomUpdated(const std::string& roomId, const json::json& room)
{
    const auto entry = roomFor(roomId, false);
    if (!entry) return;
    std::lock_guard lock(entry->mutex);
    if (entry->retired) return;
    json::json record = publicRoom(room);
    record["onlineCount"] = entry->online.size();
    record.erase("role");
    sendLocked(*entry, "roomUpdated", {{"room", record}}, [](const std::string&, const Online& to, std::string&, json::json& p) {
        if (!to.role.empty()) p["room"]["role"] = to.role;
    });
}

void RealtimeHub::roomDeleted(const std::string& roomId, const std::vector<std::string>&)
{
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
        p = json::json{{"memberId", to}, {"message", kRoomDeletedMessage}};
    });
    std::vector<std::string> members;
    for (const auto& [memberId, entry] : room->online) members.push_back(memberId);
    for (const auto& memberId : members) evictLocked(*room, memberId);
    retireIfEmpty(roomId, room);
}

}  // namespace quorvy::server
