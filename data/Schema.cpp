/*
 * Holds the SQL that builds the database and raises an older one to a wanted version. The version
 * lives in SQLite's user_version, and the script at index v takes a database from v to v + 1.
 * Migration runs the scripts one at a time, each in its own transaction together with its version
 * number, so a failure leaves the last completed version in place.
 */
#include "data/Schema.h"

#include <stdexcept>

namespace quorvy {

namespace {

// Ids use AUTOINCREMENT so a deleted row's id is never handed out again. Fields that are
// searched or sorted by get indexes; the rest are ordinary columns (JSON text where the
// value is a structure). Text keys supplied by the writer are the primary keys.
const char* const kVersion1 = R"sql(
CREATE TABLE profiles (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL,
    nameKey TEXT NOT NULL,          -- the normalised name lower-cased: one profile per name
    avatarKey TEXT NOT NULL DEFAULT 'cat',
    ageGroup TEXT NOT NULL DEFAULT 'kid',
    createdAt INTEGER NOT NULL
);
CREATE INDEX profiles_name ON profiles (name);
CREATE UNIQUE INDEX profiles_nameKey ON profiles (nameKey);
CREATE INDEX profiles_createdAt ON profiles (createdAt);

CREATE TABLE gameStats (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    profileId INTEGER NOT NULL,
    gameId TEXT NOT NULL,
    variant TEXT NOT NULL DEFAULT '',
    bestScore NUMERIC NOT NULL DEFAULT 0,
    timesPlayed INTEGER NOT NULL DEFAULT 0,
    lastPlayedAt INTEGER NOT NULL DEFAULT 0,
    totalTimeMs INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX gameStats_profileId_gameId_variant ON gameStats (profileId, gameId, variant);
CREATE INDEX gameStats_profileId_gameId ON gameStats (profileId, gameId);
CREATE INDEX gameStats_profileId ON gameStats (profileId);
CREATE INDEX gameStats_gameId ON gameStats (gameId);

CREATE TABLE gameState (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    profileId INTEGER NOT NULL,
    gameId TEXT NOT NULL,
    savedState TEXT NOT NULL,       -- the game's own state as JSON text
    updatedAt INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX gameState_profileId_gameId ON gameState (profileId, gameId);
CREATE INDEX gameState_profileId ON gameState (profileId);
CREATE INDEX gameState_gameId ON gameState (gameId);

CREATE TABLE gamePlays (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    profileId INTEGER,              -- NULL for a guest typed at set-up
    playerName TEXT NOT NULL DEFAULT '',
    avatarKey TEXT NOT NULL DEFAULT '',
    gameId TEXT NOT NULL,
    variant TEXT NOT NULL DEFAULT '',
    difficulty TEXT NOT NULL DEFAULT 'none',
    score NUMERIC NOT NULL DEFAULT 0,
    outcome TEXT NOT NULL DEFAULT 'complete',
    isWinner INTEGER NOT NULL DEFAULT 0,
    playedAt INTEGER NOT NULL DEFAULT 0,
    timeMs INTEGER NOT NULL DEFAULT 0,
    sessionId TEXT NOT NULL DEFAULT ''
);
CREATE INDEX gamePlays_profileId_gameId ON gamePlays (profileId, gameId);
CREATE INDEX gamePlays_gameId_variant ON gamePlays (gameId, variant);
CREATE INDEX gamePlays_gameId ON gamePlays (gameId);
CREATE INDEX gamePlays_profileId ON gamePlays (profileId);
CREATE INDEX gamePlays_playedAt ON gamePlays (playedAt);
CREATE INDEX gamePlays_sessionId ON gamePlays (sessionId);

CREATE TABLE appSettings (
    id TEXT PRIMARY KEY NOT NULL,   -- always 'app'
    activeProfileId INTEGER,
    theme TEXT,
    soundEnabled INTEGER
);
)sql";

// The identity's credentials are written already protected by the identity service.
const char* const kVersion2 = R"sql(
CREATE TABLE onlineIdentity (
    id TEXT PRIMARY KEY NOT NULL,   -- always 'identity'
    clientKey TEXT,
    guestId TEXT,
    guestDisplayName TEXT,
    guestAvatarKey TEXT,
    refreshToken TEXT,
    guestTokens TEXT                -- JSON object: room id -> token
);
)sql";

// Only adds a table, so data from version 2 is untouched. The text primary key allows one row per
// pack, and revision is the one column that may be NULL.
const char* const kVersion3 = R"sql(
CREATE TABLE quizPacks (
    packKey TEXT PRIMARY KEY NOT NULL,  -- "{gameId}#{category}#{difficulty}"
    gameId TEXT NOT NULL,
    category TEXT NOT NULL,
    difficulty TEXT NOT NULL,
    revision NUMERIC,
    questions TEXT NOT NULL DEFAULT '[]',  -- JSON list of pack questions
    fetchedAt INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX quizPacks_gameId ON quizPacks (gameId);
CREATE INDEX quizPacks_gameId_category_difficulty ON quizPacks (gameId, category, difficulty);
CREATE INDEX quizPacks_fetchedAt ON quizPacks (fetchedAt);
)sql";

// Released scripts must stay as they are: a database past a step never runs it again, so a change
// of schema needs a new script at the end and a higher kSchemaVersion.
const char* const kSteps[kSchemaVersion] = {kVersion1, kVersion2, kVersion3};

}  // namespace

// Kept by hand in the order the scripts create the tables, so a script that adds a table needs an
// entry here. SQLite's internal tables are not listed.
const QStringList& schemaTables() {
    static const QStringList tables{QStringLiteral("profiles"),    QStringLiteral("gameStats"),
                                    QStringLiteral("gameState"),   QStringLiteral("gamePlays"),
                                    QStringLiteral("appSettings"), QStringLiteral("onlineIdentity"),
                                    QStringLiteral("quizPacks")};
    return tables;
}

// A database that has never been migrated reports 0, which makes migration start with the first
// script.
int schemaVersion(SqliteConnection& db) { return db.scalar(QStringLiteral("PRAGMA user_version")).toInt(); }

// Moves upwards only. From version 1 with target 3 it runs kSteps[1], stores 2, runs kSteps[2] and
// stores 3; at the target already, it changes nothing. Both refusals come before any write.
void migrateSchema(SqliteConnection& db, int target) {
    if (target < 0 || target > kSchemaVersion) throw std::invalid_argument("unknown schema version");
    int version = schemaVersion(db);
    if (version > target) throw std::runtime_error("the database was written by a newer version");
    while (version < target) {
        // IMMEDIATE takes the write lock first, so the version read inside cannot go stale.
        db.exec(QStringLiteral("BEGIN IMMEDIATE"));
        try {
            // Another running copy may have done this step while we waited for the lock. If both
            // read 1 and the other commits 2, this reads 2 and goes on with kSteps[2], where
            // repeating kSteps[1] would fail on an existing table.
            version = schemaVersion(db);
            if (version < target) {
                db.exec(QString::fromUtf8(kSteps[version]));
                db.exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1));
                ++version;
            }
            db.exec(QStringLiteral("COMMIT"));
        } catch (...) {
            // SQLite ends the transaction itself after some errors, such as a full disk; a
            // ROLLBACK then would fail and hide the first exception.
            if (db.inTransaction()) db.exec(QStringLiteral("ROLLBACK"));
            throw;
        }
    }
}

}  // namespace quorvy
