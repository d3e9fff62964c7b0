// SQLite storage, migrations, sessions with rotating refresh tokens, and e-mail codes.

#include "server/auth/email_codes.h"
#include "server/auth/token_store.h"
#include "server/auth/user_store.h"
#include "server/core/crypto.h"
#include "server/storage/migrations.h"
#include "server/storage/postgres_database.h"
#include "server/storage/sqlite_database.h"
#include "server/tests/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

namespace quorvy::server {
namespace {

using testing::TempDir;

class StorageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        initCrypto();
        db = testing::openFreshDatabase(dir.path(), 4);
        migrate(*db, serverMigrations(), now);
        db->write([&](Connection& c) {
            insertUser(c, UserRecord{"u_1", "sam@example.com", true, "Sam", "cat", "hash", std::nullopt}, now);
        });
    }

    TempDir dir;
    std::unique_ptr<Database> db;
    // A fixed time in milliseconds. Tests pass offsets from it instead of sleeping, so expiry can
    // be checked to the exact millisecond.
    std::int64_t now = 1'700'000'000'000;
    // One minute and one hour, in milliseconds.
    TokenLifetimes ttl{60'000, 3'600'000};
};

TEST_F(StorageTest, MigrationsRunOnceAndRefuseANewerSchema)
{
    // SetUp has already migrated, so this second run has nothing new to apply and must still
    // report the latest version.
    EXPECT_EQ(migrate(*db, serverMigrations(), now), serverMigrations().back().version);
    const std::vector<Migration> older = {{1, "SELECT 1"}};
    // Version 99 plays a schema from a newer server. The list in older ends at 1, so migrate must
    // refuse to go on.
    db->write([](Connection& c) { c.execute("INSERT INTO schema_migrations (version, applied_at) VALUES (99, 0)"); });
    EXPECT_THROW(migrate(*db, older, now), DatabaseError);
}

TEST_F(StorageTest, TransactionsRollBackOnFailureAndUniqueKeysAreReported)
{
    // The insert succeeds before the throw. The exception must come out of write(), and the row
    // must be gone afterwards.
    EXPECT_THROW(db->write([&](Connection& c) {
        insertUser(c, UserRecord{"u_2", "kim@example.com", false, "Kim", "owl", std::nullopt, std::nullopt}, now);
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    db->read([&](Connection& c) { EXPECT_FALSE(findUserById(c, "u_2").has_value()); });
    EXPECT_THROW(db->write([&](Connection& c) {
        // The id u_3 is new, so the clash comes from the e-mail address that u_1 already holds.
        insertUser(c, UserRecord{"u_3", "sam@example.com", false, "Sam", "owl", std::nullopt, std::nullopt}, now);
    }),
                 UniqueViolation);
}

TEST_F(StorageTest, ConcurrentWritersAllCommit)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop changes it while the threads run.
        threads.emplace_back([&, t] {
            for (int i = 0; i < 25; ++i) {
                db->write([&](Connection& c) { startSession(c, "u_1", now + t * 100 + i, ttl); });
            }
        });
    }
    for (auto& t : threads) t.join();
    // Four threads with 25 sessions each make 100 rows; a write lost to a lock conflict would
    // lower the count.
    db->read([](Connection& c) { EXPECT_EQ(c.queryOne("SELECT COUNT(*) FROM auth_sessions")->integer(0), 100); });
}

// All steps lie within three seconds, far below both lifetimes, so no Unknown result here can come
// from expiry.
TEST_F(StorageTest, RefreshRotatesAndAReusedTokenEndsTheFamily)
{
    SessionTokens first;
    db->write([&](Connection& c) { first = startSession(c, "u_1", now, ttl); });
    RefreshOutcome second;
    db->write([&](Connection& c) { second = rotateRefreshToken(c, first.refreshToken, now + 1000, ttl); });
    ASSERT_EQ(second.kind, RefreshOutcome::Kind::Rotated);
    EXPECT_NE(second.tokens.refreshToken, first.refreshToken);
    db->read([&](Connection& c) {
        // Rotation replaces the access token as well, even though the first one still had time
        // left.
        EXPECT_EQ(checkAccessToken(c, first.accessToken, now + 1000).kind, AccessCheck::Kind::Unknown);
        EXPECT_EQ(checkAccessToken(c, second.tokens.accessToken, now + 1000).kind, AccessCheck::Kind::Valid);
    });
    RefreshOutcome reuse;
    // Presenting a spent refresh token suggests that two parties hold it, so the newer tokens from
    // the same session must stop working too.
    db->write([&](Connection& c) { reuse = rotateRefreshToken(c, first.refreshToken, now + 2000, ttl); });
    EXPECT_EQ(reuse.kind, RefreshOutcome::Kind::Reused);
    RefreshOutcome after;
    db->write([&](Connection& c) { after = rotateRefreshToken(c, second.tokens.refreshToken, now + 3000, ttl); });
    EXPECT_EQ(after.kind, RefreshOutcome::Kind::Unknown);  // the whole family is gone
    db->read([&](Connection& c) {
        EXPECT_EQ(checkAccessToken(c, second.tokens.accessToken, now + 3000).kind, AccessCheck::Kind::Unknown);
    });
}

TEST_F(StorageTest, ReadThenWriteStaysExactUnderConcurrentWriters)
{
    // Each write reads the counter and writes it back one higher: only writes that behave as if they ran
    // alone (SQLite's single writer, PostgreSQL's serialisable retries) lose no increment.
    db->write([](Connection& c) {
        c.executeScript("CREATE TABLE counters (id TEXT PRIMARY KEY, n BIGINT NOT NULL)");
        c.execute("INSERT INTO counters (id, n) VALUES (?, ?)", {std::string("a"), std::int64_t{0}});
    });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 40; ++i) {
                db->write([](Connection& c) {
                    const std::int64_t n = c.queryOne("SELECT n FROM counters WHERE id = ?", {std::string("a")})->integer(0);
                    c.execute("UPDATE counters SET n = ? WHERE id = ?", {n + 1, std::string("a")});
                });
            }
        });
    }
    for (auto& t : threads) t.join();
    db->read([](Connection& c) { EXPECT_EQ(c.queryOne("SELECT n FROM counters")->integer(0), 160); });
}

TEST_F(StorageTest, WritersThatCommitTogetherFailAlone)
{
    // Writers that arrive while another write is in progress may share its successor's commit; one
    // that throws, or whose statement fails, must still roll back alone and get its own error.
    db->write([](Connection& c) { c.executeScript("CREATE TABLE marks (id TEXT PRIMARY KEY, n BIGINT NOT NULL)"); });
    constexpr int kWriters = 24;
    std::atomic<int> started{0};
    std::atomic<bool> holding{false};
    std::thread blocker([&] {
        db->write([&](Connection& c) {
            c.execute("INSERT INTO marks (id, n) VALUES (?, ?)", {std::string("first"), std::int64_t{0}});
            holding = true;
            // Hold the writer until every other writer is on its way, so that they queue up behind it.
            while (started.load() < kWriters) std::this_thread::yield();
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        });
    });
    std::vector<std::string> errors(kWriters);
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i) {
        writers.emplace_back([&, i] {
            while (!holding.load()) std::this_thread::yield();
            started.fetch_add(1);
            try {
                db->write([&](Connection& c) {
                    c.execute("INSERT INTO marks (id, n) VALUES (?, ?)", {"w" + std::to_string(i), std::int64_t{i}});
                    if (i % 6 == 1) throw std::runtime_error("writer " + std::to_string(i) + " gave up");
                    if (i % 6 == 3) c.execute("INSERT INTO marks (id, n) VALUES (?, ?)", {std::string("first"), std::int64_t{i}});
                });
            } catch (const UniqueViolation&) {
                errors[static_cast<std::size_t>(i)] = "unique";
            } catch (const std::exception& e) {
                errors[static_cast<std::size_t>(i)] = e.what();
            }
        });
    }
    blocker.join();
    for (auto& t : writers) t.join();
    int kept = 0;
    for (int i = 0; i < kWriters; ++i) {
        const std::string& error = errors[static_cast<std::size_t>(i)];
        if (i % 6 == 1) EXPECT_EQ(error, "writer " + std::to_string(i) + " gave up");
        else if (i % 6 == 3) EXPECT_EQ(error, "unique") << i;
        else EXPECT_EQ(error, "") << i;
        db->read([&](Connection& c) {
            const auto row = c.queryOne("SELECT n FROM marks WHERE id = ?", {"w" + std::to_string(i)});
            EXPECT_EQ(row.has_value(), i % 6 != 1 && i % 6 != 3) << i;
            if (row) {
                EXPECT_EQ(row->integer(0), i);
                ++kept;
            }
        });
    }
    EXPECT_EQ(kept, kWriters - 2 * (kWriters / 6));
    db->read([](Connection& c) {
        EXPECT_EQ(c.queryOne("SELECT n FROM marks WHERE id = ?", {std::string("first")})->integer(0), 0);
    });
}

TEST_F(StorageTest, ValuesRoundTripWithTheirTypes)
{
    db->write([](Connection& c) {
        c.executeScript("CREATE TABLE mixed (id TEXT PRIMARY KEY, n BIGINT, flag INTEGER, note TEXT)");
        c.execute("INSERT INTO mixed (id, n, flag, note) VALUES (?, ?, ?, ?)",
                  {std::string("it's ? here"), std::int64_t{-9'000'000'000'000}, std::int64_t{1}, nullptr});
    });
    db->read([](Connection& c) {
        const auto row = c.queryOne("SELECT id, n, flag, note, (SELECT SUM(n) FROM mixed), (SELECT COUNT(*) FROM mixed) FROM mixed WHERE id = ? AND note IS NULL",
                                    {std::string("it's ? here")});
        ASSERT_TRUE(row.has_value());
        EXPECT_EQ(row->text(0), "it's ? here");
        EXPECT_EQ(row->integer(1), -9'000'000'000'000);
        EXPECT_EQ(row->integer(2), 1);
        EXPECT_TRUE(row->isNull(3));
        EXPECT_EQ(row->integer(4), -9'000'000'000'000);  // PostgreSQL sums BIGINTs as NUMERIC
        EXPECT_EQ(row->integer(5), 1);
        EXPECT_THROW(c.query("SELECT id FROM mixed WHERE id = ?"), DatabaseError);  // a parameter missing
    });
}

TEST(PostgresTextTest, PlaceholdersUrlsAndLogs)
{
    struct Case {
        const char* sql;
        const char* numbered;
        int params;
    };
    for (const Case& c : {Case{"SELECT 1", "SELECT 1", 0},
                          Case{"UPDATE t SET a = ?, b = ? WHERE c = ?", "UPDATE t SET a = $1, b = $2 WHERE c = $3", 3},
                          Case{"SELECT '?', \"wh?t\" FROM t WHERE x = ?", "SELECT '?', \"wh?t\" FROM t WHERE x = $1", 1},
                          Case{"SELECT 'it''s ?' || ?", "SELECT 'it''s ?' || $1", 1}}) {
        int params = -1;
        EXPECT_EQ(numberPlaceholders(c.sql, params), c.numbered) << c.sql;
        EXPECT_EQ(params, c.params) << c.sql;
    }
    struct Url {
        const char* url;
        bool hasPassword;
        const char* shown;
    };
    for (const Url& u : {Url{"postgresql://quorvy@db.example:5432/quorvy", false, "postgresql://quorvy@db.example:5432/quorvy"},
                         Url{"postgresql://quorvy:s3cret@db.example/quorvy", true, "postgresql://quorvy:***@db.example/quorvy"},
                         Url{"postgres://u@h/d?sslmode=require&password=s3cret", true, "postgres://u@h/d"},
                         Url{"postgresql://h/d?application_name=x", false, "postgresql://h/d"},
                         Url{"/var/lib/quorvy/quorvy.db", false, "/var/lib/quorvy/quorvy.db"}}) {
        EXPECT_EQ(postgresUrlHasPassword(u.url), u.hasPassword) << u.url;
        EXPECT_EQ(describeDatabaseLocation(u.url), u.shown) << u.url;
    }
}

TEST_F(StorageTest, TokensExpireAndAreStoredOnlyAsHashes)
{
    SessionTokens tokens;
    db->write([&](Connection& c) { tokens = startSession(c, "u_1", now, ttl); });
    db->read([&](Connection& c) {
        EXPECT_EQ(checkAccessToken(c, tokens.accessToken, now + ttl.accessMs).kind, AccessCheck::Kind::Expired);
        EXPECT_EQ(checkAccessToken(c, tokens.refreshToken, now).kind, AccessCheck::Kind::Unknown);  // wrong kind
    });
    RefreshOutcome late;
    db->write([&](Connection& c) { late = rotateRefreshToken(c, tokens.refreshToken, now + ttl.refreshMs, ttl); });
    EXPECT_EQ(late.kind, RefreshOutcome::Kind::Expired);
    db->close();
    if (testing::onPostgres()) return;  // the byte scan below reads SQLite's files
    for (const char* suffix : {"", "-wal"}) {
        std::ifstream in(dir.file("test.db") + suffix, std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        EXPECT_EQ(bytes.str().find(tokens.accessToken), std::string::npos);
        EXPECT_EQ(bytes.str().find(tokens.refreshToken), std::string::npos);
    }
}

TEST_F(StorageTest, RevokingKeepsOnlyTheNamedSession)
{
    SessionTokens a;
    SessionTokens b;
    db->write([&](Connection& c) {
        a = startSession(c, "u_1", now, ttl);
        b = startSession(c, "u_1", now, ttl);
        // The session id passed here is the one to keep. The call shares a transaction with both
        // starts, so it must also see rows that are not yet committed.
        revokeUserSessions(c, "u_1", a.sessionId, now);
    });
    db->read([&](Connection& c) {
        EXPECT_EQ(checkAccessToken(c, a.accessToken, now).kind, AccessCheck::Kind::Valid);
        EXPECT_EQ(checkAccessToken(c, b.accessToken, now).kind, AccessCheck::Kind::Unknown);
    });
}

TEST_F(StorageTest, CodesAllowFiveWrongTriesExpireAndWorkOnce)
{
    const SecretKey key = randomSecretKey();
    std::string code;
    const auto issue = [&] { db->write([&](Connection& c) { code = issueEmailCode(c, key, "u_1", CodePurpose::VerifyEmail, now); }); };
    // Each try runs in its own write transaction, so the count of wrong tries has to be stored
    // between calls.
    const auto consume = [&](const std::string& attempt, std::int64_t at) {
        CodeCheck result{};
        db->write([&](Connection& c) { result = consumeEmailCode(c, key, "u_1", CodePurpose::VerifyEmail, attempt, at); });
        return result;
    };
    // Issues the first code and picks a guess that cannot match it: "000000", or "111111" if the
    // code happens to be "000000".
    const std::string wrong = [&] { issue(); return code == "000000" ? std::string("111111") : std::string("000000"); }();
    for (int i = 0; i < 4; ++i) EXPECT_EQ(consume(wrong, now), CodeCheck::Wrong);
    // The fifth wrong try is the one that voids the code, so even the right code fails on the next
    // line.
    EXPECT_EQ(consume(wrong, now), CodeCheck::TooManyTries);
    EXPECT_EQ(consume(code, now), CodeCheck::Missing);  // void after five wrong tries

    issue();
    // A code is already expired at exactly its lifetime, as with tokens.
    EXPECT_EQ(consume(code, now + kCodeLifetimeMs), CodeCheck::Expired);

    issue();
    const std::string old = code;
    issue();
    // Two random codes can be equal by chance, and then the old digits would rightly be accepted.
    if (old != code) {
        EXPECT_EQ(consume(old, now), CodeCheck::Wrong);  // a new code voids the old one
    }
    EXPECT_EQ(consume(code, now), CodeCheck::Accepted);
    EXPECT_EQ(consume(code, now), CodeCheck::Missing);  // single use

    issue();  // a reset code is a different code
    CodeCheck other{};
    // Digits that are right for VerifyEmail must not be found under ResetPassword.
    db->write([&](Connection& c) { other = consumeEmailCode(c, key, "u_1", CodePurpose::ResetPassword, code, now); });
    EXPECT_EQ(other, CodeCheck::Missing);
}

}  // namespace
}  // namespace quorvy::server
