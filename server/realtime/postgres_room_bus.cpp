/*
 * Shares room events and member presence between server instances through PostgreSQL tables and
 * LISTEN/NOTIFY. publish numbers, stores and announces an event; the listener thread, on its own
 * connection, collects the announced room ids and lets catchUp read the stored events after the
 * last one the subscriber applied. A second thread renews this instance's beat and reaps claims of
 * instances whose beat expired. Other calls borrow a Session from a small pool that counts its
 * open connections. The constructor beats before a claim can be made, and stop joins both threads
 * before it deletes this instance's rows.
 */
#include "server/realtime/postgres_room_bus.h"

#include "server/core/crypto.h"
#include "server/core/logger.h"

#include <libpq-fe.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <set>

namespace quorvy::server {

namespace {

// publish and stop spell the channel out inside their SQL, so a change here needs the same change
// there, or the listener waits on a channel that gets no notices.
constexpr const char* kChannel = "quorvy_rooms";
// Database time in milliseconds. clock_timestamp() is read when it is evaluated, unlike now(),
// which stands still at the start of the transaction. It is a macro so that it can be joined to
// the SQL literals around it.
#define NOW_MS "(EXTRACT(EPOCH FROM clock_timestamp()) * 1000)::BIGINT"
constexpr int kFetchBatch = 500;  // the LIMIT of the catch-up query

}  // namespace

/// One libpq connection in autocommit (read committed): every statement below is one transaction.
class PostgresRoomBus::Session {
public:
    explicit Session(const PostgresOptions& options)
    {
        // Later entries override earlier ones, so a password given apart from the URL replaces one
        // inside it. A null value is skipped, which leaves the URL's own password in force.
        const char* keys[] = {"dbname", "password", "connect_timeout", "application_name", "client_encoding", nullptr};
        const char* values[] = {options.url.c_str(), options.password.empty() ? nullptr : options.password.c_str(), "10",
                                "quorvy-server-bus", "UTF8", nullptr};
        // The last argument makes libpq expand dbname, which is how a whole connection URL can
        // travel in that one field.
        conn_ = PQconnectdbParams(keys, values, 1);
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            // A failed attempt still returns an object that holds the message; null comes only
            // when libpq cannot allocate one. The text is copied before PQfinish frees it, and
            // PQfinish is called here because a constructor that throws gets no destructor call.
            const std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
            PQfinish(conn_);
            conn_ = nullptr;
            throw DatabaseError("room bus cannot connect to PostgreSQL: " + message);
        }
    }
    ~Session() { PQfinish(conn_); }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Tells the state libpq last noticed and sends nothing, so a connection that broke while idle
    // still looks healthy until a statement on it fails.
    bool healthy() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }
    PGconn* raw() const { return conn_; }

    /// Runs one statement; rows as texts (NULL as "").
    std::vector<std::vector<std::string>> run(const char* sql, const std::vector<std::string>& params = {})
    {
        // Values travel apart from the SQL as $1, $2 and so on, so they need no quoting. The
        // pointers borrow from params, which outlives the call. No parameter types are passed, so
        // the server infers them unless the statement casts them.
        std::vector<const char*> values;
        values.reserve(params.size());
        for (const auto& p : params) values.push_back(p.c_str());
        PGresult* res = PQexecParams(conn_, sql, static_cast<int>(values.size()), nullptr,
                                     values.empty() ? nullptr : values.data(), nullptr, nullptr, 0);
        // Without a result object there is no status to ask for; it counts as fatal and the
        // message comes from the connection instead.
        const ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
            const std::string message = res ? PQresultErrorMessage(res) : PQerrorMessage(conn_);
            PQclear(res);
            throw DatabaseError("room bus statement failed: " + message);
        }
        std::vector<std::vector<std::string>> rows;
        // A command that returns no rows has zero tuples, so the caller gets an empty vector.
        const int count = PQntuples(res);
        const int columns = PQnfields(res);
        for (int r = 0; r < count; ++r) {
            std::vector<std::string> row;
            for (int c = 0; c < columns; ++c) {
                row.emplace_back(PQgetvalue(res, r, c), static_cast<std::size_t>(PQgetlength(res, r, c)));
            }
            rows.push_back(std::move(row));
        }
        PQclear(res);
        return rows;
    }

private:
    PGconn* conn_ = nullptr;
};

PostgresRoomBus::PostgresRoomBus(PostgresOptions database, PostgresRoomBusOptions options)
    : database_(std::move(database)), options_(options), instanceId_(randomId("i"))
{
    // With a size of 0, acquire would find nothing idle, be allowed to open nothing, and wait for
    // ever.
    if (options_.poolSize < 1) options_.poolSize = 1;
    if (::pipe(wakeFds_) != 0) throw std::runtime_error("room bus: cannot make its wake pipe");
    auto session = std::make_unique<Session>(database_);
    // This session did not come from acquire, so it is counted by hand before giveBack makes it
    // the first idle one.
    open_ = 1;
    // The instance must be alive in the table before its first claim counts.
    beat(*session);
    giveBack(std::move(session));
}

PostgresRoomBus::~PostgresRoomBus()
{
    // Does nothing if stop or abandon already ran. The pipe is closed only afterwards, because the
    // listener polls it until it has been joined.
    stop();
    for (int fd : wakeFds_) {
        if (fd >= 0) ::close(fd);
    }
}

std::unique_ptr<PostgresRoomBus::Session> PostgresRoomBus::acquire()
{
    std::unique_lock lock(poolMutex_);
    for (;;) {
        // Takes the session returned last. One that broke gives up its place in open_ and the loop
        // looks again, so it ends with a healthy idle session, a new one, or a wait.
        if (!idle_.empty()) {
            auto session = std::move(idle_.back());
            idle_.pop_back();
            if (session->healthy()) return session;
            --open_;
            continue;
        }
        if (open_ < options_.poolSize) {
            ++open_;
            // The place is counted before the lock is released, so threads connecting at once
            // cannot exceed poolSize, and others can use the pool during a slow connect.
            lock.unlock();
            try {
                return std::make_unique<Session>(database_);
            } catch (...) {
                lock.lock();
                --open_;
                // The failed attempt freed a place; a waiting thread may now try to open its own.
                poolReady_.notify_one();
                throw;
            }
        }
        poolReady_.wait(lock);
    }
}

void PostgresRoomBus::giveBack(std::unique_ptr<Session> session)
{
    std::lock_guard lock(poolMutex_);
    if (!session->healthy()) {
        --open_;
    } else {
        idle_.push_back(std::move(session));
    }
    // Either a session or a free place has appeared, and each is enough for one waiter to go on.
    poolReady_.notify_one();
}


void PostgresRoomBus::subscribe(RoomBusSubscriber* subscriber)
{
    // Stored before the threads start, since both read it. A second call only swaps the subscriber
    // and starts no more threads.
    subscriber_ = subscriber;
    if (listener_.joinable() || stopped_) return;
    listener_ = std::thread([this] { listenLoop(); });
    beater_ = std::thread([this] { beatLoop(); });
}

void PostgresRoomBus::wake()
{
    const char byte = 1;
    // The byte ends the listener's poll, which cannot wait on a condition variable.
    if (wakeFds_[1] >= 0) (void)!::write(wakeFds_[1], &byte, 1);
    // Taking the mutex closes the gap between the beater's check of stopping_ and its sleep;
    // without it the notification could fall into that gap and be missed until the heartbeat ran
    // out.
    std::lock_guard lock(beatMutex_);
    beatWake_.notify_all();
}

void PostgresRoomBus::abandon()
{
    if (stopped_) return;
    stopped_ = true;
    // Must be set before wake, or the threads would wake, see nothing to do and sleep again. The
    // subscriber is cleared only once both are joined.
    stopping_ = true;
    wake();
    if (listener_.joinable()) listener_.join();
    if (beater_.joinable()) beater_.join();
    subscriber_ = nullptr;
}

void PostgresRoomBus::stop()
{
    if (stopped_) return;
    // Kept because abandon clears the field; below it only decides whether the rooms are told.
    RoomBusSubscriber* subscriber = subscriber_;
    abandon();
    // A clean stop: this instance's members go offline at once instead of at expiry.
    try {
        auto session = acquire();
        // The claims go before the events are published: an instance that applies an offline event
        // looks for a living holder first and stays silent if it finds one.
        const auto rows = session->run("DELETE FROM room_presence WHERE instance_id = $1 RETURNING room_id, member_id",
                                       {instanceId_});
        session->run("DELETE FROM server_instances WHERE instance_id = $1", {instanceId_});
        giveBack(std::move(session));
        if (subscriber) {
            for (const auto& row : rows) {
                // The room hears it from the other instances; this one has stopped delivering.
                auto s = acquire();
                const std::string event = nlohmann::json{{"k", "offline"}, {"memberId", row[1]}}.dump();
                s->run("WITH s AS (INSERT INTO room_bus_seq (room_id, seq) VALUES ($1::text, 1) "
                       "ON CONFLICT (room_id) DO UPDATE SET seq = room_bus_seq.seq + 1 RETURNING seq), "
                       "e AS (INSERT INTO room_bus_events (room_id, seq, body, created_at) "
                       "SELECT $1::text, s.seq, $2::text, " NOW_MS " FROM s RETURNING seq) "
                       "SELECT pg_notify('quorvy_rooms', $1::text) FROM e",
                       {row[0], event});
                giveBack(std::move(s));
            }
        }
    } catch (const std::exception& e) {
        logWarn(std::string("Room bus could not release this instance's presence (it expires instead): ") + e.what());
    }
    std::lock_guard lock(poolMutex_);
    idle_.clear();
    open_ = 0;
}

std::string PostgresRoomBus::newConnectionId()
{
    // The counter is raised first, so the first connection ends in ":1". The instance id in front
    // keeps equal counters of two instances apart.
    return instanceId_ + ":" + std::to_string(++connections_);
}

std::uint64_t PostgresRoomBus::lastSeq(const std::string& roomId)
{
    auto session = acquire();
    std::vector<std::vector<std::string>> rows;
    try {
        rows = session->run("SELECT seq FROM room_bus_seq WHERE room_id = $1", {roomId});
    } catch (...) {
        giveBack(std::move(session));
        throw;
    }
    giveBack(std::move(session));
    // 0 means the room has had no event yet, since publish gives the first one number 1.
    return rows.empty() ? 0 : std::strtoull(rows[0][0].c_str(), nullptr, 10);
}

void PostgresRoomBus::publish(const std::string& roomId, const nlohmann::json& event)
{
    // Invalid UTF-8 is replaced rather than thrown on, so one bad string in a payload does not
    // stop the event.
    const std::string body = event.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    auto session = acquire();
    try {
        // One statement: number, store and announce. The counter row stays locked until it commits, so
        // events of a room become visible strictly in seq order. The notice carries the room id only.
        session->run("WITH s AS (INSERT INTO room_bus_seq (room_id, seq) VALUES ($1::text, 1) "
                     "ON CONFLICT (room_id) DO UPDATE SET seq = room_bus_seq.seq + 1 RETURNING seq), "
                     "e AS (INSERT INTO room_bus_events (room_id, seq, body, created_at) "
                     "SELECT $1::text, s.seq, $2::text, " NOW_MS " FROM s RETURNING seq) "
                     "SELECT pg_notify('quorvy_rooms', $1::text) FROM e",
                     {roomId, body});
    } catch (...) {
        giveBack(std::move(session));
        throw;
    }
    giveBack(std::move(session));
}

bool PostgresRoomBus::claim(const std::string& roomId, const std::string& memberId, const std::string& connectionId)
{
    auto session = acquire();
    std::vector<std::vector<std::string>> rows;
    try {
        // The statement works on one snapshot, so prev sees the claim as it was before the upsert
        // replaces it. With expiryMs at 20000, a claim whose instance beat 5 s ago counts 1, and
        // one whose instance beat 25 s ago counts 0.
        rows = session->run(
            "WITH prev AS (SELECT 1 FROM room_presence p JOIN server_instances i ON i.instance_id = p.instance_id "
            "AND i.beat_at >= " NOW_MS " - $5::bigint WHERE p.room_id = $1::text AND p.member_id = $2::text) "
            "INSERT INTO room_presence (room_id, member_id, connection_id, instance_id, since) "
            "VALUES ($1::text, $2::text, $3::text, $4::text, " NOW_MS ") "
            "ON CONFLICT (room_id, member_id) DO UPDATE SET connection_id = EXCLUDED.connection_id, "
            "instance_id = EXCLUDED.instance_id, since = EXCLUDED.since "
            "RETURNING (SELECT count(*) FROM prev)",
            {roomId, memberId, connectionId, instanceId_, std::to_string(options_.expiryMs)});
    } catch (...) {
        giveBack(std::move(session));
        throw;
    }
    giveBack(std::move(session));
    // True means the member had no living claim before, so the room should hear that they came
    // online. The claim itself is taken over in both cases.
    return rows.empty() || rows[0][0] == "0";
}

bool PostgresRoomBus::release(const std::string& roomId, const std::string& memberId, const std::string& connectionId)
{
    auto session = acquire();
    std::vector<std::vector<std::string>> rows;
    try {
        // Matching the connection id keeps a late close from deleting the claim of a newer socket:
        // then no row matches and the result is false.
        rows = session->run("DELETE FROM room_presence WHERE room_id = $1 AND member_id = $2 AND connection_id = $3 "
                            "RETURNING member_id",
                            {roomId, memberId, connectionId});
    } catch (...) {
        giveBack(std::move(session));
        throw;
    }
    giveBack(std::move(session));
    return !rows.empty();
}

std::optional<std::string> PostgresRoomBus::holder(const std::string& roomId, const std::string& memberId)
{
    auto session = acquire();
    std::vector<std::vector<std::string>> rows;
    try {
        // A claim of an instance with an expired beat counts as no holder, even before reap has
        // deleted it.
        rows = session->run("SELECT p.connection_id FROM room_presence p JOIN server_instances i "
                            "ON i.instance_id = p.instance_id AND i.beat_at >= " NOW_MS " - $3::bigint "
                            "WHERE p.room_id = $1::text AND p.member_id = $2::text",
                            {roomId, memberId, std::to_string(options_.expiryMs)});
    } catch (...) {
        giveBack(std::move(session));
        throw;
    }
    giveBack(std::move(session));
    if (rows.empty()) return std::nullopt;
    return rows[0][0];
}

std::set<std::string> PostgresRoomBus::online(const std::string& roomId)
{
    auto session = acquire();
    std::vector<std::vector<std::string>> rows;
    try {
        rows = session->run("SELECT p.member_id FROM room_presence p JOIN server_instances i "
                            "ON i.instance_id = p.instance_id AND i.beat_at >= " NOW_MS " - $2::bigint "
                            "WHERE p.room_id = $1::text",
                            {roomId, std::to_string(options_.expiryMs)});
    } catch (...) {
        giveBack(std::move(session));
        throw;
    }
    giveBack(std::move(session));
    std::set<std::string> ids;
    for (const auto& row : rows) ids.insert(row[0]);
    return ids;
}

void PostgresRoomBus::dropListener()
{
    // Only sets the flag; the listener closes the connection on its own thread, since libpq
    // connections must not be used by two threads at once.
    dropListener_ = true;
    wake();
}

bool PostgresRoomBus::beat(Session& session)
{
    // A row that was just inserted has xmax 0, while one updated by the conflict branch does not.
    // So "t" tells that the row was missing.
    const auto rows = session.run(
        "INSERT INTO server_instances (instance_id, started_at, beat_at) VALUES ($1::text, " NOW_MS ", " NOW_MS ") "
        "ON CONFLICT (instance_id) DO UPDATE SET beat_at = EXCLUDED.beat_at RETURNING (xmax = 0)",
        {instanceId_});
    return !rows.empty() && rows[0][0] == "t";
}

void PostgresRoomBus::reap(Session& session)
{
    const std::string expiry = std::to_string(options_.expiryMs);
    // Each expired claim is deleted by exactly one instance, which tells its room.
    const auto rows = session.run(
        "DELETE FROM room_presence WHERE instance_id IN (SELECT instance_id FROM server_instances "
        "WHERE beat_at < " NOW_MS " - $1::bigint) RETURNING room_id, member_id",
        {expiry});
    // An expired instance keeps its row while claims still point to it, because the delete above
    // finds expired claims through that row.
    session.run("DELETE FROM server_instances s WHERE s.beat_at < " NOW_MS " - $1::bigint "
                "AND NOT EXISTS (SELECT 1 FROM room_presence p WHERE p.instance_id = s.instance_id)",
                {expiry});
    session.run("DELETE FROM room_bus_events WHERE created_at < " NOW_MS " - $1::bigint",
                {std::to_string(options_.retentionMs)});
    RoomBusSubscriber* subscriber = subscriber_;
    if (!rows.empty()) logInfo("Room bus: " + std::to_string(rows.size()) + " member(s) of a stopped instance went offline");
    if (!subscriber) return;
    for (const auto& row : rows) subscriber->presenceExpired(row[0], row[1]);
}

void PostgresRoomBus::beatLoop()
{
    while (!stopping_) {
        {
            std::unique_lock lock(beatMutex_);
            // Sleeps one heartbeat, or less when wake comes with stopping_ set; other wake-ups go
            // back to sleep for the rest.
            beatWake_.wait_for(lock, std::chrono::milliseconds(options_.heartbeatMs), [&] { return stopping_.load(); });
        }
        if (stopping_) return;
        try {
            auto session = acquire();
            try {
                // Beating comes before reaping, so this instance's own row is fresh when reap
                // looks for expired ones.
                if (beat(*session)) {
                    // Another instance reaped this one while it was cut off: its sockets are still here.
                    logWarn("Room bus: this instance had been taken for dead; claiming its sockets again");
                    if (RoomBusSubscriber* subscriber = subscriber_) subscriber->reclaimAll();
                }
                reap(*session);
            } catch (...) {
                giveBack(std::move(session));
                throw;
            }
            giveBack(std::move(session));
        } catch (const std::exception& e) {
            // A failed round only costs one beat; the loop tries again after the next heartbeat.
            logWarn(std::string("Room bus heartbeat failed: ") + e.what());
        }
    }
}

void PostgresRoomBus::catchUp(Session& session, const std::string& roomId)
{
    RoomBusSubscriber* subscriber = subscriber_;
    if (!subscriber) return;
    for (;;) {
        const std::optional<std::uint64_t> delivered = subscriber->deliveredSeq(roomId);
        if (!delivered) return;  // no socket of the room here
        const auto fetch = [&] {
            return session.run("SELECT seq, body FROM room_bus_events WHERE room_id = $1::text AND seq > $2::bigint "
                               "ORDER BY seq LIMIT 500",
                               {roomId, std::to_string(*delivered)});
        };
        // Numbers of a room have no holes, so with 7 delivered the first row must be 8. Rows that
        // start at 12 mean 8 to 11 are gone.
        const auto startsRight = [&](const std::vector<std::vector<std::string>>& rows) {
            return !rows.empty() && std::strtoull(rows[0][0].c_str(), nullptr, 10) == *delivered + 1;
        };
        auto rows = fetch();
        bool lost = false;
        if (!startsRight(rows)) {
            // Either nothing happened since, or the events expired. The counter is read first and the
            // events after it: every event up to the counter has committed by then, so a gap is real.
            const auto last = session.run("SELECT seq FROM room_bus_seq WHERE room_id = $1", {roomId});
            const std::uint64_t lastSeq = last.empty() ? 0 : std::strtoull(last[0][0].c_str(), nullptr, 10);
            rows = fetch();
            // The second fetch settles the race: if event 8 commits after the first fetch, the
            // counter says 8 and the second fetch finds it. Only a counter ahead of delivered with
            // the next event still absent is a loss.
            lost = lastSeq > *delivered && !startsRight(rows);
        }
        for (const auto& row : rows) {
            const auto event = nlohmann::json::parse(row[1], nullptr, false);
            if (event.is_discarded()) continue;
            subscriber->deliver(roomId, std::strtoull(row[0].c_str(), nullptr, 10), event);
        }
        if (lost) {
            logWarn("Room bus: events of room " + roomId + " expired before they could be applied; its sockets resync");
            // Comes after the remaining events were delivered, so the fresh room state is the last
            // thing the sockets get.
            subscriber->resync(roomId);
        }
        // A short batch means the end was reached. The LIMIT in the query is written out and must
        // equal kFetchBatch: with a smaller LIMIT this would return early and leave events unread.
        if (static_cast<int>(rows.size()) < kFetchBatch) return;
    }
}

void PostgresRoomBus::listenLoop()
{
    std::unique_ptr<Session> session;
    while (!stopping_) {
        if (!session || !session->healthy() || dropListener_) {
            session.reset();
            dropListener_ = false;
            try {
                session = std::make_unique<Session>(database_);
                // LISTEN comes before the catch-up: an event committed earlier is found in the
                // table, and one committed later brings a notice. The other way round, an event in
                // between would be missed.
                session->run((std::string("LISTEN ") + kChannel).c_str());
                ++listens_;
                // Whatever was announced while nobody listened is in the table: catch every hosted room up.
                if (RoomBusSubscriber* subscriber = subscriber_) {
                    for (const auto& roomId : subscriber->hostedRooms()) catchUp(*session, roomId);
                }
            } catch (const std::exception& e) {
                logWarn(std::string("Room bus listener cannot connect (trying again): ") + e.what());
                session.reset();
                // Waits a second before the next attempt, but a byte in the wake pipe ends the
                // wait, so stopping is not held up.
                pollfd wait{wakeFds_[0], POLLIN, 0};
                ::poll(&wait, 1, 1000);
                char drain[64];
                if (wait.revents & POLLIN) (void)!::read(wakeFds_[0], drain, sizeof drain);
                continue;
            }
        }
        // Notices that came in while a catch-up query ran are already in libpq's queue, not on the
        // socket: take those first, and wait on the socket only when none is left.
        std::set<std::string> rooms;
        // The set folds repeated notices: five events in one room cost one catchUp, which reads
        // them together.
        while (PGnotify* notice = PQnotifies(session->raw())) {
            if (notice->extra) rooms.insert(notice->extra);
            PQfreemem(notice);
        }
        if (rooms.empty()) {
            pollfd fds[2] = {{PQsocket(session->raw()), POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
            const int ready = ::poll(fds, 2, 30'000);
            if (ready < 0 && errno != EINTR) {
                session.reset();
                continue;
            }
            if (fds[1].revents & POLLIN) {
                char drain[64];
                (void)!::read(wakeFds_[0], drain, sizeof drain);
            }
            // Back to the loop's head, which ends the thread or replaces the connection.
            if (stopping_ || dropListener_) continue;
            // Hang-ups and errors pass too, so that PQconsumeInput can report the lost connection.
            // A timeout or an interrupted poll leaves revents at 0 and starts another round.
            if (!(fds[0].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            if (!PQconsumeInput(session->raw())) {
                logWarn(std::string("Room bus listener lost its connection: ") + PQerrorMessage(session->raw()));
                session.reset();
                continue;
            }
        }
        while (PGnotify* notice = PQnotifies(session->raw())) {
            if (notice->extra) rooms.insert(notice->extra);
            PQfreemem(notice);
        }
        for (const auto& roomId : rooms) {
            try {
                catchUp(*session, roomId);
            } catch (const std::exception& e) {
                logWarn("Room bus could not read the events of room " + roomId + ": " + e.what());
                // On a live connection the other rooms still get their turn; on a broken one they
                // would fail as well, and the reconnect catches up every hosted room.
                if (!session->healthy()) break;
            }
        }
    }
}

}  // namespace quorvy::server
