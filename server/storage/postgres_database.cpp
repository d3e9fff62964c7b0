/*
 * Runs transactions against PostgreSQL through libpq, over a pool of connections shared by
 * threads. write() and read() pass the caller's work to runOnce(), which borrows a connection with
 * acquire(), wraps the work in BEGIN and COMMIT or ROLLBACK, and gives the connection back with
 * release(). Statements are prepared once per connection and reused, and check() turns failed
 * results into exceptions. A conflict exception makes the whole transaction run again, up to the
 * configured number of attempts.
 */
#include "server/storage/postgres_database.h"

#include <libpq-fe.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <random>
#include <thread>

namespace quorvy::server {

namespace {

// Type ids from PostgreSQL's catalogue (pg_type.h is not part of libpq's headers).
constexpr Oid kBool = 16;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;
constexpr Oid kOid = 26;
constexpr Oid kNumeric = 1700;

// One key for every instance's schema changes, so two servers starting together migrate one after the
// other. Read committed, so that once the lock is ours the other server's finished steps are visible.
constexpr const char* kSchemaLock =
    "SET TRANSACTION ISOLATION LEVEL READ COMMITTED; SELECT pg_advisory_xact_lock(815470392)";

/// Lost a serialisation race or a deadlock: the transaction may simply be run again.
class RetryableConflict : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// Owns one libpq result and clears it on every way out, exceptions included. Copying is off
// because two owners would clear it twice; PQclear accepts null.
struct Result {
    PGresult* r = nullptr;
    explicit Result(PGresult* result) : r(result) {}
    ~Result() { PQclear(r); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
};

void ignoreNotice(void*, const char*) {}

// The text must be a number to its end: "12.5", "" and a value beyond 64 bits return false and
// leave out untouched. errno is reset first because strtoll sets it on overflow but does not clear
// it.
bool parseInteger(const char* text, std::int64_t& out)
{
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(text, &end, 10);
    if (errno != 0 || end == text || *end != '\0') return false;
    out = value;
    return true;
}

}  // namespace

bool isPostgresUrl(const std::string& location)
{
    return location.rfind("postgresql://", 0) == 0 || location.rfind("postgres://", 0) == 0;
}

bool postgresUrlHasPassword(const std::string& url)
{
    if (!isPostgresUrl(url)) return false;
    const auto start = url.find("://") + 3;
    const auto end = url.find_first_of("/?", start);
    const std::string authority = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    const auto at = authority.rfind('@');
    if (at != std::string::npos && authority.substr(0, at).find(':') != std::string::npos) return true;
    // libpq also takes password=… among the query parameters.
    const auto query = url.find('?');
    if (query == std::string::npos) return false;
    // The added '&' lets the first parameter match like the later ones, and keeps names that
    // merely end in "password=", such as sslpassword, from matching.
    const std::string rest = "&" + url.substr(query + 1);
    return rest.find("&password=") != std::string::npos;
}

std::string describeDatabaseLocation(const std::string& location)
{
    if (!isPostgresUrl(location)) return location;
    std::string url = location;
    if (const auto query = url.find('?'); query != std::string::npos) url.erase(query);
    const auto start = url.find("://") + 3;
    const auto end = url.find('/', start);
    const auto at = url.substr(start, end == std::string::npos ? std::string::npos : end - start).rfind('@');
    if (at != std::string::npos) {
        const auto colon = url.substr(start, at).find(':');
        if (colon != std::string::npos) url.replace(start + colon, at - colon, ":***");
    }
    return url;
}

// Turns each '?' outside quotes into $1, $2 and so on, and counts them in params: "a = ? AND b =
// '?'" becomes "a = $1 AND b = '?'" with a count of 1. A doubled quote inside a literal closes and
// at once reopens it, so it needs no special case.
std::string numberPlaceholders(std::string_view sql, int& params)
{
    std::string out;
    out.reserve(sql.size() + 16);
    params = 0;
    char quote = 0;
    for (const char c : sql) {
        if (quote) {
            if (c == quote) quote = 0;
            out.push_back(c);
        } else if (c == '\'' || c == '"') {
            quote = c;
            out.push_back(c);
        } else if (c == '?') {
            out += "$" + std::to_string(++params);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

/// One libpq connection with the statements it has prepared.
class PostgresConnection final : public Connection {
public:
    explicit PostgresConnection(const PostgresOptions& options)
    {
        const char* keys[] = {"dbname", "password", "connect_timeout", "application_name", "client_encoding", nullptr};
        const char* values[] = {options.url.c_str(), options.password.empty() ? nullptr : options.password.c_str(), "10",
                                "quorvy-server", "UTF8", nullptr};
        // The 1 makes libpq expand the URL given as dbname. Keywords after it override the URL's
        // own settings, and a null value is ignored, so without a separate password the one in the
        // URL still applies.
        conn_ = PQconnectdbParams(keys, values, 1);
        if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
            // The message is copied first because its text belongs to the connection, which must
            // be closed here: the destructor does not run when a constructor throws.
            const std::string message = conn_ ? PQerrorMessage(conn_) : "out of memory";
            PQfinish(conn_);
            conn_ = nullptr;
            throw DatabaseError("cannot connect to PostgreSQL: " + message);
        }
        PQsetNoticeProcessor(conn_, ignoreNotice, nullptr);
    }

    ~PostgresConnection() override { PQfinish(conn_); }

    bool healthy() const { return conn_ && PQstatus(conn_) == CONNECTION_OK; }

    std::vector<SqlRow> query(std::string_view sql, std::initializer_list<SqlValue> params) override
    {
        Result res(run(sql, params));
        std::vector<SqlRow> rows;
        const int count = PQntuples(res.r);
        const int columns = PQnfields(res.r);
        rows.reserve(static_cast<std::size_t>(count));
        for (int row = 0; row < count; ++row) {
            std::vector<SqlValue> values;
            values.reserve(static_cast<std::size_t>(columns));
            for (int col = 0; col < columns; ++col) {
                if (PQgetisnull(res.r, row, col)) {
                    values.emplace_back(nullptr);
                    continue;
                }
                const char* text = PQgetvalue(res.r, row, col);
                std::int64_t n = 0;
                switch (PQftype(res.r, col)) {
                // Booleans arrive as "t" or "f" and become 1 or 0, matching the integer flags of
                // the portable SQL.
                case kBool: values.emplace_back(std::int64_t{text[0] == 't' ? 1 : 0}); break;
                case kInt2:
                case kInt4:
                case kInt8:
                case kOid:
                case kNumeric:  // SUM over BIGINT is NUMERIC; whole numbers come back as integers like SQLite's
                    if (parseInteger(text, n)) values.emplace_back(n);
                    else values.emplace_back(std::string(text));
                    break;
                default:
                    values.emplace_back(std::string(text, static_cast<std::size_t>(PQgetlength(res.r, row, col))));
                }
            }
            rows.emplace_back(std::move(values));
        }
        return rows;
    }

    std::int64_t execute(std::string_view sql, std::initializer_list<SqlValue> params) override
    {
        Result res(run(sql, params));
        std::int64_t n = 0;
        // PQcmdTuples gives an empty text for statements that have no row count, which becomes 0
        // here.
        return parseInteger(PQcmdTuples(res.r), n) ? n : 0;
    }

    void executeScript(std::string_view sql) override
    {
        const std::string text(sql);
        // PQexec takes several statements in one text, which a prepared statement cannot; it stops
        // at the first error and returns that result for check().
        Result res(PQexec(conn_, text.c_str()));
        check(res.r, "SQL script failed");
    }

    // write() opens the transaction as serializable, and PostgreSQL lets the level change only
    // before the first query, so this has to run first. The advisory lock ends with the
    // transaction.
    void lockSchema() override { executeScript(kSchemaLock); }

private:
    // Prepares the statement on first use, then executes it. The caller owns the returned result.
    PGresult* run(std::string_view sql, std::initializer_list<SqlValue> params)
    {
        // Integers are sent as bigint; texts and NULLs untyped, so the server takes the type the context needs.
        std::string key(sql);
        // The key holds the parameter kinds as well as the SQL, because types are fixed when a
        // statement is prepared: the same text called with an integer and then with a text gets
        // two entries, ending in "i" and "t".
        key.push_back('\x1f');
        std::vector<Oid> types;
        types.reserve(params.size());
        for (const SqlValue& value : params) {
            const bool integer = std::holds_alternative<std::int64_t>(value);
            types.push_back(integer ? kInt8 : 0);
            key.push_back(integer ? 'i' : std::holds_alternative<std::string>(value) ? 't' : 'n');
        }
        auto it = prepared_.find(key);
        if (it == prepared_.end()) {
            int count = 0;
            const std::string text = numberPlaceholders(sql, count);
            if (count != static_cast<int>(params.size())) throw DatabaseError("wrong number of SQL parameters");
            // Entries are never removed, so the size gives an unused name. Prepared statements
            // also outlive a rollback in PostgreSQL, so the cache stays valid across transactions.
            const std::string name = "q" + std::to_string(prepared_.size() + 1);
            Result prep(PQprepare(conn_, name.c_str(), text.c_str(), count, types.empty() ? nullptr : types.data()));
            check(prep.r, "cannot prepare a statement");
            it = prepared_.emplace(std::move(key), name).first;
        }
        std::vector<std::string> texts;
        texts.reserve(params.size());
        std::vector<const char*> values;
        values.reserve(params.size());
        for (const SqlValue& value : params) {
            if (const auto* n = std::get_if<std::int64_t>(&value)) {
                texts.push_back(std::to_string(*n));
                values.push_back(nullptr);  // filled below, once texts stops growing
            } else if (const auto* s = std::get_if<std::string>(&value)) {
                texts.push_back(*s);
                values.push_back(nullptr);
            } else {
                texts.emplace_back();
                values.push_back(nullptr);
            }
        }
        std::size_t i = 0;
        for (const SqlValue& value : params) {
            values[i] = std::holds_alternative<std::nullptr_t>(value) ? nullptr : texts[i].c_str();
            ++i;
        }
        // Null lengths and formats send the parameters as NUL-terminated text, and the final 0
        // asks for text results, which query() then parses.
        PGresult* res = PQexecPrepared(conn_, it->second.c_str(), static_cast<int>(values.size()),
                                       values.empty() ? nullptr : values.data(), nullptr, nullptr, 0);
        try {
            check(res, "SQL statement failed");
        } catch (...) {
            // No Result owns this pointer until run() returns, so it has to be cleared here.
            PQclear(res);
            throw;
        }
        return res;
    }

    // Sorts failures by SQLSTATE: a unique violation for callers to handle, a serialisation
    // failure or deadlock for runOnce() to report as retryable, and DatabaseError for the rest. A
    // null result counts as fatal and takes its message from the connection.
    void check(PGresult* res, const char* what)
    {
        const ExecStatusType status = res ? PQresultStatus(res) : PGRES_FATAL_ERROR;
        if (status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK || status == PGRES_EMPTY_QUERY) return;
        const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
        const std::string code = state ? state : "";
        const std::string message = std::string(what) + ": " + (res ? PQresultErrorMessage(res) : PQerrorMessage(conn_));
        if (code == "23505") throw UniqueViolation(message);
        if (code == "40001" || code == "40P01") throw RetryableConflict(message);
        throw DatabaseError(message);
    }

    PGconn* conn_ = nullptr;
    std::map<std::string, std::string, std::less<>> prepared_;
};

PostgresDatabase::PostgresDatabase(PostgresOptions options) : options_(std::move(options))
{
    // With a size of 0, acquire() would wait forever once the first connection was lost.
    // writeRetries counts attempts, the first included, so 1 means no second try.
    if (options_.poolSize < 1) options_.poolSize = 1;
    if (options_.writeRetries < 1) options_.writeRetries = 1;
    // Connect once now, so a wrong address or password stops the start-up with a clear error.
    idle_.push_back(std::make_unique<PostgresConnection>(options_));
    open_ = 1;
}

PostgresDatabase::~PostgresDatabase()
{
    close();
}

std::string PostgresDatabase::describe() const
{
    return describeDatabaseLocation(options_.url);
}

// Hands out an idle connection, opens a new one while the pool has room, or else waits. open_
// counts idle, lent and still connecting ones.
std::unique_ptr<PostgresConnection> PostgresDatabase::acquire()
{
    std::unique_lock lock(poolMutex_);
    for (;;) {
        if (closed_) throw DatabaseError("the database is closed");
        if (!idle_.empty()) {
            auto connection = std::move(idle_.back());
            idle_.pop_back();
            if (connection->healthy()) return connection;
            --open_;  // lost (server restarted, network): open a fresh one instead
            continue;
        }
        if (open_ < options_.poolSize) {
            // The slot is taken before unlocking, so other threads cannot exceed poolSize while
            // this one connects. Connecting can be slow and must not hold the mutex; a failure
            // gives the slot back and wakes a waiter.
            ++open_;
            lock.unlock();
            try {
                return std::make_unique<PostgresConnection>(options_);
            } catch (...) {
                lock.lock();
                --open_;
                poolReady_.notify_one();
                throw;
            }
        }
        poolReady_.wait(lock);
    }
}

void PostgresDatabase::release(std::unique_ptr<PostgresConnection> connection)
{
    std::lock_guard lock(poolMutex_);
    // A connection that is not kept lowers open_, which lets a waiting acquire() open another or
    // brings close() nearer its end.
    if (closed_ || !connection->healthy()) {
        --open_;
        poolReady_.notify_all();
        return;
    }
    idle_.push_back(std::move(connection));
    poolReady_.notify_one();
}

// Returns true once committed and false on a retryable conflict; other errors pass through. The
// connection is released on each of these paths.
bool PostgresDatabase::runOnce(const char* begin, const std::function<void(Connection&)>& work)
{
    auto connection = acquire();
    try {
        connection->executeScript(begin);
        try {
            work(*connection);
            // COMMIT sits inside the try because a serialisation failure may only show up there.
            connection->executeScript("COMMIT");
        } catch (...) {
            try {
                // A failing ROLLBACK is swallowed so that the first error reaches the caller; if
                // the connection broke, release() drops it.
                connection->executeScript("ROLLBACK");
            } catch (...) {
            }
            throw;
        }
    } catch (const RetryableConflict&) {
        release(std::move(connection));
        return false;
    } catch (...) {
        release(std::move(connection));
        throw;
    }
    release(std::move(connection));
    return true;
}

// work may run several times, so effects outside the transaction must bear repeating, and results
// it collects must be reset at its start.
void PostgresDatabase::write(const std::function<void(Connection&)>& work)
{
    thread_local std::minstd_rand jitter{std::random_device{}()};
    for (int attempt = 1;; ++attempt) {
        if (runOnce("BEGIN ISOLATION LEVEL SERIALIZABLE", work)) return;
        if (attempt >= options_.writeRetries) throw DatabaseError("a write kept conflicting with others and was given up");
        // Back off a little, more each time, so the racing writers spread out.
        const int most = std::min(50, 1 << std::min(attempt, 6));
        // The wait is 1 to most milliseconds: 1 to 2 after the first attempt, 1 to 32 after the
        // fifth, and 1 to 50 from the sixth on.
        std::this_thread::sleep_for(std::chrono::milliseconds(1 + static_cast<int>(jitter() % static_cast<unsigned>(most))));
    }
}

void PostgresDatabase::read(const std::function<void(Connection&)>& work)
{
    for (int attempt = 1;; ++attempt) {
        if (runOnce("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", work)) return;
        if (attempt >= options_.writeRetries) throw DatabaseError("a read kept conflicting with writes and was given up");
    }
}

void PostgresDatabase::close()
{
    std::unique_lock lock(poolMutex_);
    if (closed_) return;
    closed_ = true;
    // Waits until the lent connections are back: with three open and one idle, two releases lower
    // open_ to 1, which equals the idle count. Calling close() from inside work would therefore
    // wait forever.
    poolReady_.wait(lock, [&] { return static_cast<int>(idle_.size()) == open_; });
    idle_.clear();
    open_ = 0;
}

}  // namespace quorvy::server
