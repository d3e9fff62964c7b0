#pragma once
// The room bus of several server instances on one PostgreSQL.
//
// Order: a room's events are numbered by one row per room (room_bus_seq),
// stored in room_bus_events and announced with NOTIFY on one channel whose
// payload is only the room id (NOTIFY payloads are small; the events are not).
// Numbering, storing and notifying is one statement, so the row lock on the
// counter is held until commit: events become visible in seq order, and a
// listener that reads "everything after the last seq I applied" never skips
// one. Each instance keeps a dedicated connection that LISTENs; when it is
// lost it reconnects, LISTENs again and catches up every room it hosts from
// the stored events (kept `retentionMs`; older gaps make the hub resync).
//
// Presence: room_presence holds one claim per member and room (the socket's
// connection id and instance); server_instances holds each instance's beat.
// An instance beats every `heartbeatMs`; a claim counts only while its
// instance beat within `expiryMs`, and every instance reaps claims of expired
// instances and tells their rooms the members went offline. So a crashed
// instance's sockets go offline everywhere within expiryMs + heartbeatMs.
// Times are the database's clock, so the instances' clocks need not agree.

#include "server/realtime/room_bus.h"
#include "server/storage/postgres_database.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorvy::server {

/// Timings of the shared presence and the stored events.
struct PostgresRoomBusOptions {
    std::int64_t heartbeatMs = 5'000;
    std::int64_t expiryMs = 20'000;
    std::int64_t retentionMs = 15 * 60'000;
    int poolSize = 4;  ///< connections for publishing and presence (the listener has its own)
};

/// Several instances' rooms through PostgreSQL's LISTEN/NOTIFY and a few small tables.
class PostgresRoomBus final : public RoomBus {
public:
    /// Connects and beats once (throws DatabaseError when the database cannot be reached).
    PostgresRoomBus(PostgresOptions database, PostgresRoomBusOptions options = {});
    ~PostgresRoomBus() override;
    PostgresRoomBus(const PostgresRoomBus&) = delete;
    PostgresRoomBus& operator=(const PostgresRoomBus&) = delete;

    /// Starts listening and beating; events go to the subscriber from the listener's thread.
    void subscribe(RoomBusSubscriber* subscriber) override;
    void stop() override;
    /// Stops every thread without releasing anything, as a crash would leave it (tests).
    void abandon();

    std::string newConnectionId() override;
    std::uint64_t lastSeq(const std::string& roomId) override;
    void publish(const std::string& roomId, const nlohmann::json& event) override;
    bool claim(const std::string& roomId, const std::string& memberId, const std::string& connectionId) override;
    bool release(const std::string& roomId, const std::string& memberId, const std::string& connectionId) override;
    std::optional<std::string> holder(const std::string& roomId, const std::string& memberId) override;
    std::set<std::string> online(const std::string& roomId) override;

    const std::string& instanceId() const { return instanceId_; }
    /// Times the listening connection was (re)established, for tests and logs.
    int listenCount() const { return listens_; }
    /// Drops the listening connection as a network fault would (tests): it reconnects and catches up.
    void dropListener();

private:
    class Session;
    std::unique_ptr<Session> acquire();
    void giveBack(std::unique_ptr<Session> session);
    void listenLoop();
    void beatLoop();
    /// True when the instance's row had to be made again (it had been reaped).
    bool beat(Session& session);
    void reap(Session& session);
    void catchUp(Session& session, const std::string& roomId);
    void wake();

    PostgresOptions database_;
    PostgresRoomBusOptions options_;
    std::string instanceId_;
    std::atomic<std::uint64_t> connections_{0};

    std::mutex poolMutex_;
    std::condition_variable poolReady_;
    std::vector<std::unique_ptr<Session>> idle_;
    int open_ = 0;

    std::atomic<RoomBusSubscriber*> subscriber_{nullptr};
    std::atomic<bool> stopping_{false};
    std::atomic<bool> dropListener_{false};
    std::atomic<int> listens_{0};
    int wakeFds_[2] = {-1, -1};
    std::mutex beatMutex_;
    std::condition_variable beatWake_;
    std::thread listener_;
    std::thread beater_;
    bool stopped_ = false;
};

}  // namespace quorvy::server
