/*
 * Brings a database's schema up to the newest known step and records each applied version in
 * schema_migrations. migrate() first compares the stored version with the newest step, then gives
 * each step its own write transaction, where the schema lock and a fresh read of the version
 * decide whether it runs.
 */
#include "server/storage/migrations.h"

#include <string>

namespace quorvy::server {

namespace {

constexpr std::string_view kCreateVersionTable =
    "CREATE TABLE IF NOT EXISTS schema_migrations ("
    " version INTEGER PRIMARY KEY,"
    " applied_at BIGINT NOT NULL)";

int storedVersion(Connection& c)
{
    const auto row = c.queryOne("SELECT COALESCE(MAX(version), 0) FROM schema_migrations");
    return row ? static_cast<int>(row->integer(0)) : 0;
}

}  // namespace

int schemaVersion(Database& database)
{
    int version = 0;
    database.write([&](Connection& c) {
        c.lockSchema();
        c.executeScript(kCreateVersionTable);
        version = storedVersion(c);
    });
    return version;
}

int migrate(Database& database, const std::vector<Migration>& migrations, std::int64_t nowMs)
{
    int newest = 0;
    for (const Migration& m : migrations) newest = std::max(newest, m.version);
    int version = schemaVersion(database);
    if (version > newest) {
        throw DatabaseError("the database has schema version " + std::to_string(version) +
                            ", newer than this server knows (" + std::to_string(newest) + ")");
    }
    // Steps must be listed in ascending order: with version 3 ahead of 2, the stored maximum would
    // be 3 by the time 2 is reached, and 2 would be skipped.
    for (const Migration& m : migrations) {
        database.write([&](Connection& c) {
            // Read again inside the transaction: another process may have migrated meanwhile.
            c.lockSchema();
            if (storedVersion(c) >= m.version) return;
            c.executeScript(m.sql);
            c.execute("INSERT INTO schema_migrations (version, applied_at) VALUES (?, ?)",
                      {std::int64_t{m.version}, nowMs});
        });
    }
    return schemaVersion(database);
}

}  // namespace quorvy::server
