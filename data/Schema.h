#pragma once
// The local database's schema: three versions, each adding tables and leaving the earlier
// ones alone. The file's `PRAGMA user_version` says which version it holds.

#include "data/Sqlite.h"

#include <QStringList>

namespace quorvy {

/// The schema version this program writes.
constexpr int kSchemaVersion = 3;

/// The tables of the newest schema, in the order their versions added them.
const QStringList& schemaTables();

/// The file's schema version (`PRAGMA user_version`); 0 for an empty database.
int schemaVersion(SqliteConnection& db);

/// Upgrades from the file's version to `target`, one `BEGIN IMMEDIATE` transaction per
/// step, so a failure leaves the file at the last complete version. Existing rows are
/// kept. Throws SqliteError; refuses (std::runtime_error) a file newer than `target`.
void migrateSchema(SqliteConnection& db, int target = kSchemaVersion);

}  // namespace quorvy
