#pragma once
// Versioned schema migrations: each step runs once, in its own transaction,
// and records its version in schema_migrations.

#include "server/storage/database.h"

#include <string_view>
#include <vector>

namespace quorvy::server {

/// One schema step.
struct Migration {
    int version;
    std::string_view sql;
};

/// The server's schema, oldest first.
const std::vector<Migration>& serverMigrations();

/// Applies every step newer than the stored version; returns the resulting version.
/// Throws DatabaseError when the stored version is newer than the newest step known here.
int migrate(Database& database, const std::vector<Migration>& migrations, std::int64_t nowMs);

/// The version recorded in the database (0 for a new one).
int schemaVersion(Database& database);

}  // namespace quorvy::server
