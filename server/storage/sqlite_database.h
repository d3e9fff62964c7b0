#pragma once
// The embedded storage backend: one SQLite file in WAL mode with a small pool
// of connections. Writers are serialised in-process (SQLite has one writer),
// concurrent writers share one commit (group commit, each in its own
// savepoint), and a write returns only after its commit's log is synced to
// disk, so committed data survives a crash or a kill.

#include "server/storage/database.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quorvy::server {

class SqliteConnection;

/// SQLite behind the Database interface.
class SqliteDatabase final : public Database {
public:
    /// Opens (creating when missing, with owner-only permissions) the file at path; ":memory:" is not supported.
    SqliteDatabase(const std::string& path, int poolSize);
    ~SqliteDatabase() override;

    void write(const std::function<void(Connection&)>& work) override;
    void read(const std::function<void(Connection&)>& work) override;
    void close() override;

private:
    std::unique_ptr<SqliteConnection> acquire();
    void release(std::unique_ptr<SqliteConnection> connection);
    void run(const char* begin, const std::function<void(Connection&)>& work);

    // Group commit of concurrent writes (see write()).
    struct PendingWrite;
    bool commitGroup(const std::vector<PendingWrite*>& group);  ///< true when something was committed
    void syncLog(const std::vector<PendingWrite*>& group);
    void checkpointIfLong();
    std::atomic<int> logPages_{0};  ///< pages in the log after the last commit
    std::atomic<bool> checkpointing_{false};
    std::mutex groupMutex_;
    std::vector<PendingWrite*> waiting_;
    bool leading_ = false;  ///< a writer is committing a group, or has been handed the next one

    std::string path_;
    std::mutex poolMutex_;
    std::condition_variable poolReady_;
    std::vector<std::unique_ptr<SqliteConnection>> idle_;
    int open_ = 0;
    int poolSize_;
    bool closed_ = false;
    std::mutex writeMutex_;
};

}  // namespace quorvy::server
