#pragma once
// Which database the server tests store in. By default every test gets its
// own SQLite file in its temporary folder. When ctest runs a suite's
// PostgreSQL variant (QUORVY_TEST_POSTGRES names the state file of the
// throw-away cluster), every test gets a fresh schema on that cluster
// instead, and without a cluster the tests report themselves skipped.

#include "server/core/config.h"
#include "server/storage/database.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvy::server::testing {

/// True when this run stores in PostgreSQL.
bool onPostgres();

/// Points the config at a fresh, empty database of this run (SQLite: the config's data folder keeps it).
void useFreshDatabase(Config& config);

/// Opens the database a config points at, as the server would.
std::unique_ptr<Database> openDatabaseOf(const Config& config, int poolSize = 2);

/// A fresh database opened directly: an SQLite file in the folder, or a new PostgreSQL schema.
std::unique_ptr<Database> openFreshDatabase(const std::string& folder, int poolSize = 4);

/// The names of the tables in the database (without the migrations' own table).
std::vector<std::string> tableNames(Connection& c);

/// Arguments and environment for a server started as a child process on this run's database.
struct ChildDatabase {
    std::vector<std::string> args;                             ///< e.g. {"--db", url}
    std::vector<std::pair<std::string, std::string>> environment;  ///< e.g. {"QUORVY_DB_PASSWORD", …}
};
ChildDatabase childDatabase();

}  // namespace quorvy::server::testing
