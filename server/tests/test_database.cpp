#include "server/tests/test_database.h"

#include "server/storage/postgres_database.h"
#include "server/storage/sqlite_database.h"

#include <gtest/gtest.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

namespace quorvy::server::testing {

namespace {

struct Cluster {
    bool requested = false;
    std::string unavailable;  // why the cluster cannot be used, or ""
    std::string url;
    std::string password;
};

const Cluster& cluster()
{
    static const Cluster c = [] {
        Cluster out;
        const char* state = std::getenv("QUORVY_TEST_POSTGRES");
        if (!state || !*state) return out;
        out.requested = true;
        std::ifstream in(state);
        if (!in) {
            out.unavailable = std::string("the PostgreSQL test cluster was not started (no state file ") + state + ")";
            return out;
        }
        std::map<std::string, std::string> values;
        for (std::string line; std::getline(in, line);) {
            const auto eq = line.find('=');
            if (eq != std::string::npos) values[line.substr(0, eq)] = line.substr(eq + 1);
        }
        out.unavailable = values["unavailable"];
        out.url = values["url"];
        out.password = values["password"];
        if (out.unavailable.empty() && out.url.empty()) out.unavailable = "the PostgreSQL state file is incomplete";
        return out;
    }();
    return c;
}

// When the PostgreSQL run was asked for but no cluster is there, the binary ends before any test with
// the exit code ctest counts as skipped (a plain gtest skip here would still be reported as passed).
constexpr int kSkippedExitCode = 77;

class PostgresGate final : public ::testing::Environment {
public:
    void SetUp() override
    {
        if (cluster().requested && !cluster().unavailable.empty()) {
            std::fprintf(stderr, "Skipped on PostgreSQL: %s\n", cluster().unavailable.c_str());
            std::fflush(stderr);
            std::_Exit(kSkippedExitCode);
        }
    }
};

[[maybe_unused]] const bool gateInstalled = [] {
    ::testing::AddGlobalTestEnvironment(new PostgresGate);
    return true;
}();

// A schema of its own for every test, on the one cluster of the whole ctest run.
std::string freshSchemaUrl()
{
    static std::atomic<int> counter{0};
    const Cluster& c = cluster();
    const std::string schema = "t" + std::to_string(::getpid()) + "_" + std::to_string(++counter);
    const char* keys[] = {"dbname", "password", nullptr};
    const char* values[] = {c.url.c_str(), c.password.c_str(), nullptr};
    PGconn* conn = PQconnectdbParams(keys, values, 1);
    if (PQstatus(conn) != CONNECTION_OK) {
        const std::string message = PQerrorMessage(conn);
        PQfinish(conn);
        throw std::runtime_error("cannot reach the PostgreSQL test cluster: " + message);
    }
    PGresult* res = PQexec(conn, ("CREATE SCHEMA " + schema).c_str());
    const bool ok = PQresultStatus(res) == PGRES_COMMAND_OK;
    const std::string message = PQresultErrorMessage(res);
    PQclear(res);
    PQfinish(conn);
    if (!ok) throw std::runtime_error("cannot make a test schema: " + message);
    return c.url + "?options=-c%20search_path%3D" + schema;
}

}  // namespace

bool onPostgres()
{
    return cluster().requested && cluster().unavailable.empty();
}

void useFreshDatabase(Config& config)
{
    if (!onPostgres()) return;
    config.dbPath = freshSchemaUrl();
    config.dbPassword = cluster().password;
}

std::unique_ptr<Database> openDatabaseOf(const Config& config, int poolSize)
{
    const std::string location = config.effectiveDbPath();
    if (isPostgresUrl(location)) {
        PostgresOptions options;
        options.url = location;
        options.password = config.dbPassword;
        options.poolSize = poolSize;
        return std::make_unique<PostgresDatabase>(options);
    }
    return std::make_unique<SqliteDatabase>(location, poolSize);
}

std::unique_ptr<Database> openFreshDatabase(const std::string& folder, int poolSize)
{
    Config config;
    config.dataDir = folder;
    useFreshDatabase(config);
    return openDatabaseOf(config, poolSize);
}

std::vector<std::string> tableNames(Connection& c)
{
    const char* sql = onPostgres()
        ? "SELECT table_name FROM information_schema.tables WHERE table_schema = current_schema()"
          " AND table_type = 'BASE TABLE' AND table_name <> 'schema_migrations' ORDER BY 1"
        : "SELECT name FROM sqlite_master WHERE type = 'table' AND name <> 'schema_migrations'"
          " AND name NOT LIKE 'sqlite_%' ORDER BY 1";
    std::vector<std::string> names;
    for (const auto& row : c.query(sql)) names.push_back(row.text(0));
    return names;
}

ChildDatabase childDatabase()
{
    ChildDatabase child;
    if (!onPostgres()) return child;
    child.args = {"--db", freshSchemaUrl()};
    child.environment = {{"QUORVY_DB_PASSWORD", cluster().password}};
    return child;
}

}  // namespace quorvy::server::testing
