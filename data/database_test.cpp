// The local database file: schema versions and upgrades, files that cannot be used
// (newer, damaged, nowhere to write), transactions, and a program killed mid-write.

#include "data/DatabaseService.h"
#include "data/test_support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quorvy;
using namespace quorvy::testing;

namespace {

// Each test gets a temporary folder of its own, and open() builds a new service on the same path,
// so a test plays a program restart by resetting one service and calling open() again. The message
// service is shared by the services a test opens this way, so toast counts add up over the whole
// test.
class DatabaseFile : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::shared_ptr<MessageService> messages = std::make_shared<MessageService>(false);
    QString path() const { return dir.filePath(DatabaseService::kFileName); }
    std::unique_ptr<DatabaseService> open() { return std::make_unique<DatabaseService>(messages, path()); }
};

// Gives an empty result when the path cannot be opened as a file, which is also what a folder
// gives.
QByteArray digest(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// ReadWrite creates a missing file but does not cut an existing one, so the bytes patch the file
// in place from `at` on. Empty bytes simply create a file of length zero.
void writeBytes(const QString& file, const QByteArray& bytes, qint64 at = 0) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(at);
    f.write(bytes);
}

// The column lists of every index of a table, e.g. "profileId+gameId".
QStringList indexColumns(SqliteConnection& db, const QString& table) {
    // Origin 'c' keeps the indexes made by CREATE INDEX and drops the ones SQLite adds by itself
    // for UNIQUE and PRIMARY KEY constraints. The list is sorted at the end, so expected lists
    // must be written in sorted order too.
    QStringList out;
    auto list = db.prepare(QStringLiteral("SELECT name FROM pragma_index_list(?) WHERE origin = 'c'"));
    list.bind(1, table);
    while (list.step()) {
        QStringList columns;
        // Ordering by seqno matters, because an index on profileId+gameId serves other queries
        // than one on gameId+profileId.
        auto info = db.prepare(QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"));
        info.bind(1, list.columnText(0));
        while (info.step()) columns << info.columnText(0);
        out << columns.join('+');
    }
    out.sort();
    return out;
}

// The name filter drops SQLite's internal tables, such as the sqlite_sequence it adds for
// AUTOINCREMENT columns.
QStringList tables(SqliteConnection& db) {
    QStringList out;
    auto s = db.prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY name"));
    while (s.step()) out << s.columnText(0);
    return out;
}

// Writes a file at `version` holding one row in each table that version has.
void writeFileAtVersion(const QString& file, int version) {
    // Uses a bare connection, not DatabaseService, because the service would upgrade the file to
    // the newest version at once.
    SqliteConnection db = SqliteConnection::open(file);
    migrateSchema(db, version);
    if (version >= 1) {
        // The profile is the first row of an empty table and so gets id 1, the value the other
        // rows carry as profileId and activeProfileId. The upgrade test reads several of these
        // values back, so change both together.
        db.exec(QStringLiteral(
            "INSERT INTO profiles (name, nameKey, avatarKey, ageGroup, createdAt) VALUES ('Maya', 'maya', 'owl', 'teen', 100);"
            "INSERT INTO gameStats (profileId, gameId, variant, bestScore, timesPlayed, lastPlayedAt, totalTimeMs)"
            "  VALUES (1, 'sudoku', '9x9-hard', 420, 3, 200, 9000);"
            "INSERT INTO gameState (profileId, gameId, savedState, updatedAt) VALUES (1, 'chess', '{\"fen\":\"x\"}', 300);"
            "INSERT INTO gamePlays (profileId, playerName, avatarKey, gameId, variant, difficulty, score, outcome,"
            "  isWinner, playedAt, timeMs, sessionId) VALUES (1, 'Maya', 'owl', 'sudoku', '9x9-hard', 'hard', 420,"
            "  'complete', 1, 200, 3000, 's1');"
            "INSERT INTO appSettings (id, activeProfileId, theme, soundEnabled) VALUES ('app', 1, 'dark', 0);"));
    }
    if (version >= 2)
        db.exec(QStringLiteral("INSERT INTO onlineIdentity (id, clientKey, guestTokens) VALUES ('identity', 'k', '{}')"));
}

}  // namespace

TEST_F(DatabaseFile, NewestSchemaHasTheSevenTablesWithTheirIndexes) {
    auto service = open();
    ASSERT_EQ(service->openState(), DatabaseOpenState::Created);
    SqliteConnection& db = service->connection();
    // The literal 3 is the newest schema version. A new schema step means changing it in this
    // file's tests, along with the table lists and the version 4 that stands for a newer file.
    EXPECT_EQ(schemaVersion(db), 3);
    EXPECT_EQ(tables(db), (QStringList{"appSettings", "gamePlays", "gameState", "gameStats", "onlineIdentity",
                                       "profiles", "quizPacks"}));
    struct Case {
        const char* table;
        QStringList indexes;
    };
    const Case cases[] = {
        {"profiles", {"createdAt", "name", "nameKey"}},
        {"gameStats", {"gameId", "profileId", "profileId+gameId", "profileId+gameId+variant"}},
        {"gameState", {"gameId", "profileId", "profileId+gameId"}},
        {"gamePlays", {"gameId", "gameId+variant", "playedAt", "profileId", "profileId+gameId", "sessionId"}},
        {"appSettings", {}},
        {"onlineIdentity", {}},
        {"quizPacks", {"fetchedAt", "gameId", "gameId+category+difficulty"}},
    };
    for (const auto& c : cases) EXPECT_EQ(indexColumns(db, c.table), c.indexes) << c.table;
    // In WAL mode commits go to a "-wal" file beside the database until they are copied back,
    // which is why other tests here look at that file too.
    EXPECT_EQ(db.scalar("PRAGMA journal_mode").toString(), "wal");
}

TEST_F(DatabaseFile, OlderFilesGainTheNewTablesAndKeepTheirRows) {
    // The three turns share one folder, so each starts by removing the file of the turn before. On
    // the first turn there is nothing to remove, and that does no harm.
    for (int version : {0, 1, 2}) {
        SCOPED_TRACE(version);
        QFile::remove(path());
        if (version == 0)
            writeBytes(path(), {});  // an empty file is an empty database
        else
            writeFileAtVersion(path(), version);
        auto service = open();
        // Even the empty file counts as Opened, not Created, because a file was already there.
        ASSERT_EQ(service->openState(), DatabaseOpenState::Opened);
        EXPECT_EQ(service->lastingNotice(), "") << "saved data needs no notice";
        SqliteConnection& db = service->connection();
        EXPECT_EQ(schemaVersion(db), 3);
        EXPECT_EQ(tables(db).size(), 7);
        const int rows = version >= 1 ? 1 : 0;
        for (const char* table : {"profiles", "gameStats", "gameState", "gamePlays", "appSettings"})
            EXPECT_EQ(db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt(), rows) << table;
        // The identity row is written from version 2 on, so versions 0, 1 and 2 expect 0, 0 and 1
        // rows.
        EXPECT_EQ(db.scalar("SELECT count(*) FROM onlineIdentity").toInt(), version >= 2 ? 1 : 0);
        EXPECT_EQ(db.scalar("SELECT count(*) FROM quizPacks").toInt(), 0);
        if (version >= 1) {
            // Joining the columns checks four of them at once: 'Maya', 'owl', 'teen' and 100
            // become "Mayaowlteen100".
            EXPECT_EQ(db.scalar("SELECT name || avatarKey || ageGroup || createdAt FROM profiles").toString(), "Mayaowlteen100");
            EXPECT_EQ(db.scalar("SELECT savedState FROM gameState").toString(), "{\"fen\":\"x\"}");
            EXPECT_EQ(db.scalar("SELECT theme FROM appSettings").toString(), "dark");
        }
        EXPECT_EQ(messages->count(), 0);
        // The first service is closed before the second opens. The second is a temporary that ends
        // with its statement, so nothing holds the file when the next turn removes it.
        service.reset();
        EXPECT_TRUE(open()->openState() == DatabaseOpenState::Opened) << "reopening an upgraded file";
    }
}

// The three rows get ids 1, 2 and 3. With a plain rowid SQLite would hand out 3 again once row 3
// is deleted, being the highest id left plus one. Expecting 4 after a reopen shows that the
// highest id ever used is kept in the file.
TEST_F(DatabaseFile, IdsAreNeverReused) {
    auto service = open();
    SqliteConnection& db = service->connection();
    db.exec("INSERT INTO gamePlays (gameId) VALUES ('a'), ('b'), ('c')");
    db.exec("DELETE FROM gamePlays WHERE id = 3");
    // Without this reset, the assignment would build the second service while the first is still
    // open. It also ends the life of `db`, so the code below asks the new service for its
    // connection.
    service.reset();
    service = open();
    service->connection().exec("INSERT INTO gamePlays (gameId) VALUES ('d')");
    EXPECT_EQ(service->connection().lastInsertRowId(), 4);
}

TEST_F(DatabaseFile, NewerFileIsLeftUntouchedAndNothingIsSaved) {
    {
        // The inner block closes this connection before the digest is taken, so the digest covers
        // the finished file.
        SqliteConnection db = SqliteConnection::open(path());
        migrateSchema(db);
        // Version 4 is one above the newest this program writes, and that number, not the extra
        // table, is what marks the file as newer.
        db.exec("CREATE TABLE futureThings (x); INSERT INTO futureThings VALUES (1); PRAGMA user_version = 4");
    }
    const QByteArray before = digest(path());
    auto service = open();
    EXPECT_EQ(service->openState(), DatabaseOpenState::NewerVersion);
    EXPECT_FALSE(service->isPersistent());
    // A lasting notice, not a toast that is gone in a few seconds.
    EXPECT_EQ(messages->count(), 0);
    EXPECT_EQ(service->lastingNotice(), "This data folder was written by a newer version of Quorvy: nothing you do now is saved");
    // The program plays on with an in-memory database.
    service->transaction([&] { service->connection().exec("INSERT INTO profiles (name, nameKey, createdAt) VALUES ('A', 'a', 1)"); });
    // The second digest waits until the service is closed, so anything written on closing would
    // show up as well.
    service.reset();
    EXPECT_EQ(digest(path()), before);
    // The folder must hold the database and nothing else: no journal left behind and no copy moved
    // aside.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{DatabaseService::kFileName});
}

TEST_F(DatabaseFile, UnreadableFileIsMovedAsideAndAFreshOneMade) {
    struct Case {
        const char* name;
        std::function<void(const QString&)> damage;
    };
    const Case cases[] = {
        {"not a database", [](const QString& f) {
             // Plain text fails at the very start, where SQLite expects its own signature. The
             // journal beside it is there to check that the two files are moved together.
             writeBytes(f, "these are not the bytes of a database, just some text that happens to be long enough");
             writeBytes(f + "-wal", "a journal that belongs to the damaged file");
         }},
        {"schema page overwritten", [](const QString& f) {
             // SQLite's file header takes the first 100 bytes. Overwriting bytes 100 to 3099
             // leaves the header intact and ruins the schema table behind it, so the file still
             // looks like a database at first.
             writeFileAtVersion(f, 3);
             writeBytes(f, QByteArray(3000, '\x55'), 100);
         }},
        {"table pages overwritten", [](const QString& f) {
             writeFileAtVersion(f, 3);
             // Steps through the file by 4096 bytes, SQLite's default page size, and starts at the
             // second page. The first page, with header and schema, stays readable, so the damage
             // shows only when the table pages themselves are looked at.
             const qint64 size = QFileInfo(f).size();
             for (qint64 page = 4096; page < size; page += 4096) writeBytes(f, QByteArray(64, '\x7f'), page);
         }},
        {"a folder where the file should be", [](const QString& f) { QDir().mkpath(f + "/inside"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case has its own folder and message service, so moved files and toasts of one case
        // cannot count towards the next.
        QTemporaryDir local;
        const QString file = local.filePath(DatabaseService::kFileName);
        c.damage(file);
        // For the folder case this digest is empty, and the check that the moved path exists
        // carries that case.
        const QByteArray before = digest(file);
        const bool hadWal = QFileInfo::exists(file + "-wal");
        auto toasts = std::make_shared<MessageService>(false);
        auto service = std::make_unique<DatabaseService>(toasts, file);
        ASSERT_EQ(service->openState(), DatabaseOpenState::Recovered);
        EXPECT_TRUE(service->isPersistent());
        const QString aside = service->movedAsidePath();
        EXPECT_TRUE(QFileInfo(aside).fileName().startsWith("quorvy.sqlite3.unreadable-")) << aside.toStdString();
        EXPECT_TRUE(QFileInfo::exists(aside));
        EXPECT_EQ(digest(aside), before) << "moved, not changed";
        // The journal must go with its database. Left behind, it would sit beside the fresh file
        // under the very name SQLite looks for.
        EXPECT_EQ(QFileInfo::exists(aside + "-wal"), hadWal);
        EXPECT_EQ(schemaVersion(service->connection()), 3);
        EXPECT_EQ(service->connection().scalar("SELECT count(*) FROM profiles").toInt(), 0);
        ASSERT_EQ(toasts->count(), 1);
        EXPECT_EQ(toastType(*toasts, 0), "warning");
        EXPECT_TRUE(toastText(*toasts, 0).contains(QFileInfo(aside).fileName()));
        // The fresh file is kept: the next start opens it normally.
        service->connection().exec("INSERT INTO profiles (name, nameKey, createdAt) VALUES ('A', 'a', 1)");
        service.reset();
        EXPECT_EQ(std::make_unique<DatabaseService>(toasts, file)->openState(), DatabaseOpenState::Opened);
    }
}

// A folder cannot be made below a plain file, whoever runs the test. Taking away write permission
// would not stop a root user.
TEST_F(DatabaseFile, NowhereToWriteRunsInMemory) {
    writeBytes(dir.filePath("plain-file"), "x");
    DatabaseService service(messages, dir.filePath("plain-file/sub/quorvy.sqlite3"));
    EXPECT_EQ(service.openState(), DatabaseOpenState::Unavailable);
    EXPECT_FALSE(service.isPersistent());
    EXPECT_EQ(messages->count(), 0);
    EXPECT_EQ(service.lastingNotice(), "Quorvy cannot save on this device right now. Nothing you do now will be saved.");
    // The in-memory database has the full schema, so the rest of the program can use the same
    // statements.
    EXPECT_EQ(schemaVersion(service.connection()), 3);
}

TEST_F(DatabaseFile, FailedUpgradeStepLeavesTheFileAtItsVersion) {
    writeFileAtVersion(path(), 1);
    {
        // A table in the way of version 2: that step cannot run.
        SqliteConnection db = SqliteConnection::open(path());
        // The file still says version 1 but already has a table with the name the version 2 step
        // wants to create.
        db.exec("CREATE TABLE onlineIdentity (somethingElse)");
    }
    auto service = open();
    EXPECT_EQ(service->openState(), DatabaseOpenState::Unavailable) << "not moved aside: the file is fine";
    service.reset();
    SqliteConnection db = SqliteConnection::open(path());
    // The version number, the old row and the absence of quizPacks together show that the upgrade
    // stopped at the failing step and left nothing half done.
    EXPECT_EQ(schemaVersion(db), 1);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM profiles").toInt(), 1);
    EXPECT_FALSE(tables(db).contains("quizPacks"));
}

TEST_F(DatabaseFile, FailedTransactionLeavesTablesUnchangedAndTellsTheUser) {
    auto service = open();
    SqliteConnection& db = service->connection();
    db.exec("INSERT INTO profiles (name, nameKey, createdAt) VALUES ('Maya', 'maya', 1)");
    LogCapture log;
    // An exception type known only to this test proves that transaction() passes on the very error
    // it was thrown, after rolling back.
    struct Boom : std::runtime_error {
        Boom() : std::runtime_error("boom") {}
    };
    EXPECT_THROW(service->transaction([&] {
        db.exec("UPDATE profiles SET name = 'Changed'");
        db.exec("INSERT INTO gamePlays (profileId, gameId) VALUES (1, 'sudoku')");
        // A nested transaction joins the outer one: one rollback, one toast.
        service->transaction([&] {
            db.exec("DELETE FROM profiles");
            throw Boom();
        });
    }),
                 Boom);
    // Still being in a transaction here would mean that the rollback did not happen.
    EXPECT_FALSE(db.inTransaction());
    // group_concat puts all names into one string, so "Maya" alone shows that the rename and the
    // nested delete were both undone.
    EXPECT_EQ(db.scalar("SELECT group_concat(name) FROM profiles").toString(), "Maya");
    EXPECT_EQ(db.scalar("SELECT count(*) FROM gamePlays").toInt(), 0);
    EXPECT_EQ(log.count("DatabaseService transaction failed"), 1);
    ASSERT_EQ(messages->count(), 1);
    EXPECT_EQ(toastType(*messages, 0), "error");
    EXPECT_EQ(toastText(*messages, 0), "Something went wrong while saving your data");

    // A failing statement (not just a thrown error) rolls back too, and the next transaction works.
    EXPECT_THROW(service->transaction([&] {
        // The first insert succeeds and the second breaks the rule that a name cannot be NULL, so
        // the first must disappear with it.
        db.exec("INSERT INTO gamePlays (profileId, gameId) VALUES (1, 'chess')");
        db.exec("INSERT INTO profiles (name) VALUES (NULL)");
    }),
                 SqliteError);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM gamePlays").toInt(), 0);
    // transaction() hands back what its function returns, here the id of the new row.
    const qint64 id = service->transaction([&] {
        db.exec("INSERT INTO gamePlays (profileId, gameId) VALUES (1, 'chess')");
        return db.lastInsertRowId();
    });
    EXPECT_EQ(id, db.scalar("SELECT max(id) FROM gamePlays").toLongLong());
    EXPECT_EQ(messages->count(), 2) << "one toast per failed transaction";
}

TEST_F(DatabaseFile, KilledWriterLeavesEveryCommittedRow) {
    // Creates the schema the child relies on. The service is also closed before the fork, because
    // an SQLite connection must not be carried into a child process.
    open().reset();  // make the file
    constexpr int kCommitted = 40;
    const QByteArray file = path().toUtf8();
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child writes with the bare C API and dies without any clean-up.
        sqlite3* db = nullptr;
        // _exit skips the exit handlers inherited from the test program. Codes 2 and 3 are normal
        // exits, so the parent's check for SIGKILL fails on them.
        if (sqlite3_open(file.constData(), &db) != SQLITE_OK) _exit(2);
        // With room for just two pages, SQLite has to write out pages of the open transaction
        // before any commit, so the parent finds unfinished data on disk.
        sqlite3_exec(db, "PRAGMA cache_size = 2", nullptr, nullptr, nullptr);  // spill pages early
        // Outside BEGIN each insert is a transaction of its own, committed by the time the call
        // returns.
        for (int i = 0; i < kCommitted; ++i)
            sqlite3_exec(db, "INSERT INTO gamePlays (profileId, gameId, sessionId) VALUES (1, 'sudoku', 'done')",
                         nullptr, nullptr, nullptr);
        // These 3000 rows share one transaction that is not committed before the kill, so none of
        // them may be seen afterwards.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        for (int i = 0; i < 3000; ++i)
            sqlite3_exec(db, "INSERT INTO gamePlays (profileId, gameId, sessionId, playerName) VALUES (1, 'chess', "
                             "'half', 'a fairly long player name to fill pages quickly')",
                         nullptr, nullptr, nullptr);
        raise(SIGKILL);
        _exit(3);
    }
    int status = 0;
    // Waits until the child is gone, and its file locks with it, before the database is opened
    // again.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    auto service = open();
    // A journal left by a killed program is an ordinary state that SQLite recovers from, so the
    // file must not be treated as damaged and moved aside.
    ASSERT_EQ(service->openState(), DatabaseOpenState::Opened);
    SqliteConnection& db = service->connection();
    EXPECT_EQ(db.scalar("SELECT count(*) FROM gamePlays WHERE sessionId = 'done'").toInt(), kCommitted);
    EXPECT_EQ(db.scalar("SELECT count(*) FROM gamePlays WHERE sessionId = 'half'").toInt(), 0);
    EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), "ok");
}
