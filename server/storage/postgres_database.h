#pragma once
// PostgreSQL behind the Database interface, for several server instances on
// one shared database. Statements keep the portable "?" placeholders and are
// rewritten to $1, $2 … and prepared once per connection.
//
// Write transactions run SERIALIZABLE: the code above was written against
// SQLite's single writer, so every write must behave as if it ran alone.
// A write that loses a serialisation race is rolled back and run again, so
// the work given to write() must not act outside the database (send mail,
// wake sockets) before it returns: do that after write() comes back.
// A failed statement aborts the whole transaction (PostgreSQL allows nothing
// after it), so catch database errors around write(), not inside it.

#include "server/storage/database.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace quorvy::server {

class PostgresConnection;

/// Settings for a PostgreSQL database.
struct PostgresOptions {
    std::string url;       ///< postgresql://user@host:port/name?… (libpq connection URI or key=value string)
    std::string password;  ///< empty: libpq's own sources (PGPASSWORD, ~/.pgpass)
    int poolSize = 8;
    int writeRetries = 10;  ///< attempts of a write that keeps losing serialisation races
};

/// A pool of libpq connections.
class PostgresDatabase final : public Database {
public:
    explicit PostgresDatabase(PostgresOptions options);
    ~PostgresDatabase() override;

    void write(const std::function<void(Connection&)>& work) override;
    void read(const std::function<void(Connection&)>& work) override;
    void close() override;

    /// The connection string without any password, for logs.
    std::string describe() const;

private:
    std::unique_ptr<PostgresConnection> acquire();
    void release(std::unique_ptr<PostgresConnection> connection);
    bool runOnce(const char* begin, const std::function<void(Connection&)>& work);

    PostgresOptions options_;
    std::mutex poolMutex_;
    std::condition_variable poolReady_;
    std::vector<std::unique_ptr<PostgresConnection>> idle_;
    int open_ = 0;
    bool closed_ = false;
};

/// True for "postgres://…" and "postgresql://…" locations.
bool isPostgresUrl(const std::string& location);

/// Whether a PostgreSQL URL carries a password in its user part (user:secret@host).
bool postgresUrlHasPassword(const std::string& url);

/// The location fit for a log: a PostgreSQL URL without its password and parameters, a file path as is.
std::string describeDatabaseLocation(const std::string& location);

/// Rewrites "?" placeholders outside quotes to $1, $2 …; returns the count in params.
std::string numberPlaceholders(std::string_view sql, int& params);

}  // namespace quorvy::server
