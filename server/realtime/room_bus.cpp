/*
 * Runs a room bus inside one process: handles from connect() share one State holding each room's
 * event counter, the presence claims and the subscribers. publish() numbers an event under the
 * state mutex, then calls the subscribers with only the delivery lock held, so they may ask for
 * claims or lastSeq() but must not publish from within deliver(). A handle has to subscribe before
 * it publishes; after stop() or expire() its publishes throw.
 */
#include "server/realtime/room_bus.h"

#include <atomic>
#include <map>

namespace quorvy::server {

struct LocalRoomBus::State {
    struct Claim {
        std::string connectionId;
        std::string instanceId;
    };
    // Lock order: delivery, then a hub's room, then `mutex` (held only briefly, never across a call out).
    std::mutex delivery;
    std::mutex mutex;
    // A room without an entry counts as 0. Entries stay when a room empties, so its numbers keep
    // rising.
    std::unordered_map<std::string, std::uint64_t> seq;
    // Keyed by room, then member: one claim per pair, and a room's members lie next to each other
    // for online().
    std::map<std::pair<std::string, std::string>, Claim> claims;
    std::map<std::string, RoomBusSubscriber*> subscribers;  // live instances only
};

namespace {

class LocalHandle final : public RoomBus {
public:
    LocalHandle(std::shared_ptr<LocalRoomBus::State> state, std::string instanceId)
        : state_(std::move(state)), instanceId_(std::move(instanceId))
    {
    }
    // Stopping twice is harmless, because the second pass finds nothing left to erase.
    ~LocalHandle() override { stop(); }

    void subscribe(RoomBusSubscriber* subscriber) override
    {
        std::lock_guard lock(state_->mutex);
        // The pointer is borrowed, so the subscriber must outlive its registration. A second call
        // for the same instance id replaces the first.
        state_->subscribers[instanceId_] = subscriber;
    }

    void stop() override
    {
        // Waits for a publish in progress, so once this returns no publish still uses the
        // subscriber pointer. Calling stop() from inside deliver() would lock this mutex twice on
        // one thread.
        std::lock_guard delivery(state_->delivery);
        std::lock_guard lock(state_->mutex);
        state_->subscribers.erase(instanceId_);
        for (auto it = state_->claims.begin(); it != state_->claims.end();) {
            if (it->second.instanceId == instanceId_) it = state_->claims.erase(it);
            else ++it;
        }
    }

    std::string newConnectionId() override { return instanceId_ + ":" + std::to_string(++connections_); }

    std::uint64_t lastSeq(const std::string& roomId) override
    {
        std::lock_guard lock(state_->mutex);
        const auto it = state_->seq.find(roomId);
        return it == state_->seq.end() ? 0 : it->second;
    }

    void publish(const std::string& roomId, const nlohmann::json& event) override
    {
        // Held from numbering to the last delivery; otherwise two publishers could number 5 and 6
        // but deliver 6 first.
        std::lock_guard delivery(state_->delivery);
        std::uint64_t seq = 0;
        std::vector<RoomBusSubscriber*> targets;
        {
            std::lock_guard lock(state_->mutex);
            // Checked before the counter moves, so a refused event leaves no gap in the room's
            // numbers.
            if (!state_->subscribers.count(instanceId_)) throw std::runtime_error("room bus: instance stopped");
            seq = ++state_->seq[roomId];
            for (const auto& [id, subscriber] : state_->subscribers) targets.push_back(subscriber);
        }
        for (RoomBusSubscriber* subscriber : targets) {
            // Tests whether a number is present, not its value: a hosted room still at 0 gets the
            // event, a room the instance does not host is skipped.
            if (subscriber->deliveredSeq(roomId)) subscriber->deliver(roomId, seq, event);
        }
    }

    bool claim(const std::string& roomId, const std::string& memberId, const std::string& connectionId) override
    {
        std::lock_guard lock(state_->mutex);
        // Creates an empty slot when nobody holds the member, which the next line reads as first.
        // With no claim, "a:1" gets true; "b:1" then takes over and gets false.
        auto& slot = state_->claims[{roomId, memberId}];
        const bool first = slot.connectionId.empty();
        slot = {connectionId, instanceId_};
        return first;
    }

    bool release(const std::string& roomId, const std::string& memberId, const std::string& connectionId) override
    {
        std::lock_guard lock(state_->mutex);
        const auto it = state_->claims.find({roomId, memberId});
        // After a takeover the older socket still closes and releases. Comparing ids keeps that
        // late release from dropping the newer claim.
        if (it == state_->claims.end() || it->second.connectionId != connectionId) return false;
        state_->claims.erase(it);
        return true;
    }

    std::optional<std::string> holder(const std::string& roomId, const std::string& memberId) override
    {
        std::lock_guard lock(state_->mutex);
        const auto it = state_->claims.find({roomId, memberId});
        if (it == state_->claims.end()) return std::nullopt;
        return it->second.connectionId;
    }

    std::set<std::string> online(const std::string& roomId) override
    {
        std::lock_guard lock(state_->mutex);
        std::set<std::string> ids;
        // The empty string sorts before every member id, so the scan starts at the room's first
        // claim and ends at the next room.
        for (auto it = state_->claims.lower_bound({roomId, std::string()});
             it != state_->claims.end() && it->first.first == roomId; ++it) {
            ids.insert(it->first.second);
        }
        return ids;
    }

private:
    std::shared_ptr<LocalRoomBus::State> state_;
    std::string instanceId_;
    std::atomic<std::uint64_t> connections_{0};
};

}  // namespace

LocalRoomBus::LocalRoomBus() : state_(std::make_shared<State>()) {}

std::shared_ptr<RoomBus> LocalRoomBus::connect(const std::string& instanceId)
{
    return std::make_shared<LocalHandle>(state_, instanceId);
}

void LocalRoomBus::expire(const std::string& instanceId)
{
    std::vector<std::pair<std::string, std::string>> expired;
    RoomBusSubscriber* reaper = nullptr;
    {
        std::lock_guard delivery(state_->delivery);
        std::lock_guard lock(state_->mutex);
        state_->subscribers.erase(instanceId);
        for (auto it = state_->claims.begin(); it != state_->claims.end();) {
            if (it->second.instanceId == instanceId) {
                expired.push_back(it->first);
                it = state_->claims.erase(it);
            } else {
                ++it;
            }
        }
        // Picks the lowest surviving instance id. With no survivor the claims are still gone, but
        // nobody is told.
        if (!state_->subscribers.empty()) reaper = state_->subscribers.begin()->second;
    }
    // One surviving instance reaps, as with the database's claims.
    if (reaper) {
        // Both locks are free by now, so the subscriber may publish from this call without
        // deadlock.
        for (const auto& [roomId, memberId] : expired) reaper->presenceExpired(roomId, memberId);
    }
}

}  // namespace quorvy::server
