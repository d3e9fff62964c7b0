#include "server/storage/sqlite_database.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <exception>
#include <map>

namespace quorvy::server {

/// One SQLite connection with its cache of prepared statements.
class SqliteConnection final : public Connection {
public:
    /// `logPages` receives the log's length in pages after each commit made on this connection.
    SqliteConnection(const std::string& path, std::atomic<int>* logPages)
    {
        const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
            const std::string message = db_ ? sqlite3_errmsg(db_) : "out of memory";
            sqlite3_close(db_);
            db_ = nullptr;
            throw DatabaseError("cannot open the database: " + message);
        }
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_busy_timeout(db_, 5000);
        executeScript(
            "PRAGMA journal_mode=WAL;"
            // The log is synced by SqliteDatabase after each commit (outside the writer's lock), so a
            // write still returns only once it is on disk; see SqliteDatabase::syncLog.
            "PRAGMA synchronous=NORMAL;"
            "PRAGMA foreign_keys=ON;"
            "PRAGMA secure_delete=ON;"
            "PRAGMA trusted_schema=OFF;");
        // Replaces the automatic checkpoint, which would copy the log into the database (and sync both)
        // inside a commit, holding up every writer: SqliteDatabase checkpoints outside the writer's lock.
        sqlite3_wal_hook(
            db_,
            [](void* pages, sqlite3*, const char*, int n) {
                static_cast<std::atomic<int>*>(pages)->store(n, std::memory_order_relaxed);
                return SQLITE_OK;
            },
            logPages);
    }

    ~SqliteConnection() override
    {
        // Statements are finalized first, since an open one would keep the connection alive after
        // sqlite3_close_v2.
        for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
        sqlite3_close_v2(db_);
    }

    std::vector<SqlRow> query(std::string_view sql, std::initializer_list<SqlValue> params) override
    {
        sqlite3_stmt* stmt = prepare(sql, params);
        std::vector<SqlRow> rows;
        for (;;) {
            const int rc = sqlite3_step(stmt);
            if (rc == SQLITE_DONE) break;
            if (rc != SQLITE_ROW) fail(rc, stmt);
            const int columns = sqlite3_column_count(stmt);
            std::vector<SqlValue> values;
            values.reserve(static_cast<std::size_t>(columns));
            for (int c = 0; c < columns; ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_NULL: values.emplace_back(nullptr); break;
                case SQLITE_INTEGER: values.emplace_back(static_cast<std::int64_t>(sqlite3_column_int64(stmt, c))); break;
                default: {
                    // The text call comes before the byte count because it may convert the value,
                    // and the count must be that of the converted text. Floating-point cells
                    // arrive here too and become text.
                    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, c));
                    values.emplace_back(std::string(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))));
                }
                }
            }
            rows.emplace_back(std::move(values));
        }
        sqlite3_reset(stmt);
        return rows;
    }

    std::int64_t execute(std::string_view sql, std::initializer_list<SqlValue> params) override
    {
        sqlite3_stmt* stmt = prepare(sql, params);
        int rc = sqlite3_step(stmt);
        while (rc == SQLITE_ROW) rc = sqlite3_step(stmt);
        if (rc != SQLITE_DONE) fail(rc, stmt);
        sqlite3_reset(stmt);
        return sqlite3_changes64(db_);
    }

    void executeScript(std::string_view sql) override
    {
        // sqlite3_exec needs a terminating zero, which a string_view does not promise.
        const std::string text(sql);
        char* error = nullptr;
        if (sqlite3_exec(db_, text.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error ? error : "unknown error";
            sqlite3_free(error);
            throw DatabaseError("SQL script failed: " + message);
        }
    }

private:
    sqlite3_stmt* prepare(std::string_view sql, std::initializer_list<SqlValue> params)
    {
        auto it = cache_.find(sql);  // no text copy for a statement already prepared
        if (it == cache_.end()) {
            std::string key(sql);
            sqlite3_stmt* stmt = nullptr;
            if (sqlite3_prepare_v3(db_, key.data(), static_cast<int>(key.size()), SQLITE_PREPARE_PERSISTENT, &stmt,
                                   nullptr) != SQLITE_OK) {
                throw DatabaseError(std::string("cannot prepare a statement: ") + sqlite3_errmsg(db_));
            }
            it = cache_.emplace(std::move(key), stmt).first;
        }
        sqlite3_stmt* stmt = it->second;
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(stmt)) {
            throw DatabaseError("wrong number of SQL parameters");
        }
        int index = 1;
        for (const SqlValue& value : params) {
            int rc = SQLITE_OK;
            if (const auto* n = std::get_if<std::int64_t>(&value)) {
                rc = sqlite3_bind_int64(stmt, index, *n);
            } else if (const auto* s = std::get_if<std::string>(&value)) {
                rc = sqlite3_bind_text64(stmt, index, s->data(), s->size(), SQLITE_TRANSIENT, SQLITE_UTF8);
            } else {
                rc = sqlite3_bind_null(stmt, index);
            }
            if (rc != SQLITE_OK) throw DatabaseError("cannot bind an SQL parameter");
            ++index;
        }
        return stmt;
    }

    [[noreturn]] void fail(int rc, sqlite3_stmt* stmt)
    {
        // Copied first, because the reset below may change the connection's message.
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_reset(stmt);
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY) throw UniqueViolation(message);
        throw DatabaseError("SQL statement failed: " + message);
    }

    sqlite3* db_ = nullptr;
    std::map<std::string, sqlite3_stmt*, std::less<>> cache_;
};

SqliteDatabase::SqliteDatabase(const std::string& path, int poolSize) : path_(path), poolSize_(poolSize < 1 ? 1 : poolSize)
{
    // Create the file ourselves so that it (and the WAL files SQLite derives from it) is private.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) throw DatabaseError("cannot create the database file");
    ::close(fd);
    idle_.push_back(std::make_unique<SqliteConnection>(path_, &logPages_));
    open_ = 1;
}

SqliteDatabase::~SqliteDatabase()
{
    close();
}

std::unique_ptr<SqliteConnection> SqliteDatabase::acquire()
{
    std::unique_lock lock(poolMutex_);
    for (;;) {
        if (closed_) throw DatabaseError("the database is closed");
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            return connection;
        }
        if (open_ < poolSize_) {
            ++open_;
            lock.unlock();
            try {
                return std::make_unique<SqliteConnection>(path_, &logPages_);
            } catch (...) {
                lock.lock();
                --open_;
                throw;
            }
        }
        poolReady_.wait(lock);
    }
}

void SqliteDatabase::release(std::unique_ptr<SqliteConnection> connection)
{
    std::lock_guard lock(poolMutex_);
    if (closed_) {
        --open_;
        // Wakes everyone: close() has to recount, and threads waiting in acquire() have to see
        // closed_ and throw.
        poolReady_.notify_all();
        return;  // the connection closes as it goes out of scope
    }
    idle_.push_back(std::move(connection));
    poolReady_.notify_one();
}

void SqliteDatabase::run(const char* begin, const std::function<void(Connection&)>& work)
{
    auto connection = acquire();
    try {
        // Prepared once per connection like every other statement: a parse per transaction shows.
        connection->execute(begin, {});
        try {
            work(*connection);
            connection->execute("COMMIT", {});
        } catch (...) {
            try {
                connection->executeScript("ROLLBACK");
            } catch (...) {
            }
            throw;
        }
    } catch (...) {
        release(std::move(connection));
        throw;
    }
    release(std::move(connection));
}

// Group commit: SQLite has one writer and every commit waits for the disk, so writers that arrive
// while a commit is in progress are committed together in the next transaction, each inside its own
// savepoint (a failing one rolls back alone). The log is synced after the writer's lock is given
// back, so the next group runs while this one waits for the disk. Each caller returns only once its
// work is committed and synced, with its own error, as with a transaction of its own.
struct SqliteDatabase::PendingWrite {
    const std::function<void(Connection&)>* work = nullptr;
    std::exception_ptr error;
    bool lead = false;  // this writer commits the next group
    bool done = false;
    std::condition_variable wake;  // one per writer: a hand-over wakes one thread, not all of them
};

void SqliteDatabase::write(const std::function<void(Connection&)>& work)
{
    PendingWrite mine;
    mine.work = &work;
    std::unique_lock lock(groupMutex_);
    waiting_.push_back(&mine);
    if (!leading_) {
        leading_ = true;
        mine.lead = true;
    }
    mine.wake.wait(lock, [&] { return mine.lead || mine.done; });
    if (!mine.done) {
        // Lead this group: everything that waits, this write included.
        std::vector<PendingWrite*> group;
        group.swap(waiting_);
        lock.unlock();
        const bool committed = commitGroup(group);
        lock.lock();
        // The next group may start while this one syncs.
        if (waiting_.empty()) {
            leading_ = false;
        } else {
            waiting_.front()->lead = true;
            waiting_.front()->wake.notify_one();
        }
        lock.unlock();
        if (committed) syncLog(group);
        lock.lock();
        for (PendingWrite* w : group) {
            w->done = true;
            if (w != &mine) w->wake.notify_one();
        }
    }
    lock.unlock();
    if (mine.error) std::rethrow_exception(mine.error);
}

bool SqliteDatabase::commitGroup(const std::vector<PendingWrite*>& group)
{
    std::lock_guard lock(writeMutex_);
    bool any = false;
    const auto alone = [&](PendingWrite& w) {
        try {
            run("BEGIN IMMEDIATE", *w.work);
            any = true;
        } catch (...) {
            w.error = std::current_exception();
        }
    };
    if (group.size() == 1) {
        alone(*group.front());
        return any;
    }

    std::unique_ptr<SqliteConnection> connection;
    try {
        connection = acquire();
    } catch (...) {
        for (PendingWrite* w : group) w->error = std::current_exception();
        return false;
    }
    bool grouped = false;
    try {
        // Prepared once per connection, like every other statement.
        connection->execute("BEGIN IMMEDIATE", {});
        try {
            for (PendingWrite* w : group) {
                connection->execute("SAVEPOINT group_write", {});
                try {
                    (*w->work)(*connection);
                } catch (...) {
                    w->error = std::current_exception();
                    // Undo this write only; a failure here fails the group (each then runs alone).
                    connection->execute("ROLLBACK TO group_write", {});
                }
                connection->execute("RELEASE group_write", {});
            }
            connection->execute("COMMIT", {});
            grouped = true;
        } catch (...) {
            try {
                connection->executeScript("ROLLBACK");
            } catch (...) {
            }
        }
    } catch (...) {
    }
    release(std::move(connection));
    if (grouped) return true;
    // The group could not commit as one: nothing of it is stored, so each write runs again on its own
    // and gets its own answer (work may run more than once, as after a serialisation conflict).
    for (PendingWrite* w : group) {
        w->error = nullptr;
        alone(*w);
    }
    return any;
}

void SqliteDatabase::syncLog(const std::vector<PendingWrite*>& group)
{
    // Syncing any descriptor of the file flushes all of it, also what later groups appended.
    const int fd = ::open((path_ + "-wal").c_str(), O_RDONLY | O_CLOEXEC);
    const bool synced = fd >= 0 && ::fdatasync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (synced) {
        checkpointIfLong();
        return;
    }
    const auto error = std::make_exception_ptr(DatabaseError("cannot sync the database log to disk"));
    for (PendingWrite* w : group)
        if (!w->error) w->error = error;
}

void SqliteDatabase::checkpointIfLong()
{
    // SQLite's own threshold; a passive checkpoint runs beside the writers and never waits for readers.
    constexpr int kCheckpointPages = 1000;
    if (logPages_.load(std::memory_order_relaxed) < kCheckpointPages || checkpointing_.exchange(true)) return;
    try {
        auto connection = acquire();
        try {
            connection->executeScript("PRAGMA wal_checkpoint(PASSIVE);");
        } catch (...) {
            // The next commit tries again.
        }
        release(std::move(connection));
    } catch (...) {
    }
    checkpointing_ = false;
}

void SqliteDatabase::read(const std::function<void(Connection&)>& work)
{
    run("BEGIN", work);
}

void SqliteDatabase::close()
{
    std::unique_lock lock(poolMutex_);
    // Makes a second call harmless, such as the destructor's after an explicit close.
    if (closed_) return;
    closed_ = true;
    // Wait for the connections in use, then checkpoint the WAL into the main file.
    poolReady_.wait(lock, [&] { return static_cast<int>(idle_.size()) == open_; });
    if (!idle_.empty()) {
        try {
            idle_.front()->executeScript("PRAGMA wal_checkpoint(TRUNCATE);");
        } catch (...) {
        }
    }
    idle_.clear();
    open_ = 0;
}

}  // namespace quorvy::server
