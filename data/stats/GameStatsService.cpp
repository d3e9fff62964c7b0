/*
 * Keeps game results in three tables: each single play, a running best per profile, game and
 * variant, and the saved state of an unfinished game. recordPlay and recordResult write different
 * tables and do not call each other, so a caller that wants both must make both calls. Most reads
 * fetch rows through queryPlays or queryBest and leave folding, ordering and ranking to the stats
 * functions. Reads for progress, history, leaderboards, variants and saved games log an error,
 * count it in readFailures_ and return nothing, while best-score and saved-state calls let it
 * through. No method opens a transaction, so callers must wrap steps that belong together.
 */
#include "data/stats/GameStatsService.h"

#include "app/core/Log.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonDocument>
#include <QJsonParseError>
#include <algorithm>

namespace quorvy {

namespace {

QString q(const std::string& s) { return QString::fromStdString(s); }
// Milliseconds since 1970 in UTC, the unit of the times written here.
std::int64_t now() { return QDateTime::currentMSecsSinceEpoch(); }

// readPlay reads these columns by position, from id at 0 to sessionId at 12. Adding or moving one
// means renumbering there.
const char* kPlayColumns =
    "id, profileId, playerName, avatarKey, gameId, variant, difficulty, score, outcome, isWinner, playedAt, timeMs, "
    "sessionId";
// The order must match both the positions in readBest and the field order of BestRecord, which is
// filled by position without names.
const char* kBestColumns = "id, profileId, gameId, variant, bestScore, timesPlayed, lastPlayedAt, totalTimeMs";

stats::Play readPlay(SqliteStatement& s) {
    stats::Play p;
    p.id = s.columnInt64(0);
    // A play by a guest has NULL here, so the id is optional and must not be read as 0.
    p.profileId = s.columnOptionalInt64(1);
    p.playerName = s.columnText(2).toStdString();
    p.avatarKey = s.columnText(3).toStdString();
    p.gameId = s.columnText(4).toStdString();
    p.variant = s.columnText(5).toStdString();
    p.difficulty = s.columnText(6).toStdString();
    p.score = s.columnDouble(7);
    p.outcome = s.columnText(8).toStdString();
    p.isWinner = s.columnInt64(9) != 0;
    p.playedAt = s.columnInt64(10);
    p.timeMs = s.columnInt64(11);
    p.sessionId = s.columnText(12).toStdString();
    return p;
}

stats::BestRecord readBest(SqliteStatement& s) {
    return {s.columnInt64(0), s.columnInt64(1), s.columnText(2).toStdString(), s.columnText(3).toStdString(),
            s.columnDouble(4), s.columnInt64(5), s.columnInt64(6), s.columnInt64(7)};
}

}  // namespace

// `where` becomes part of the SQL text, so it must be fixed text with a ? for each value, and the
// values themselves go through `bind`. Rows come back by id, which is the order they were recorded
// in.
std::vector<stats::Play> GameStatsService::queryPlays(const QString& where,
                                                      const std::function<void(SqliteStatement&)>& bind) {
    auto s = db_->connection().prepare(QStringLiteral("SELECT %1 FROM gamePlays WHERE %2 ORDER BY id")
                                           .arg(QLatin1String(kPlayColumns), where));
    // Must run before the first step. A ? left without a value counts as NULL, and a comparison
    // with NULL matches no row.
    bind(s);
    std::vector<stats::Play> out;
    while (s.step()) out.push_back(readPlay(s));
    return out;
}

std::vector<stats::BestRecord> GameStatsService::queryBest(const QString& where,
                                                           const std::function<void(SqliteStatement&)>& bind) {
    auto s = db_->connection().prepare(QStringLiteral("SELECT %1 FROM gameStats WHERE %2 ORDER BY id")
                                           .arg(QLatin1String(kBestColumns), where));
    bind(s);
    std::vector<stats::BestRecord> out;
    while (s.step()) out.push_back(readBest(s));
    return out;
}

// Updates the row for this profile, game and variant, or makes it on the first result. A row with
// 3 plays and 9000 ms that gets a result of 3000 ms ends with 4 plays and 12000 ms. Returns the
// record as it now stands in the table.
stats::BestRecord GameStatsService::recordResult(std::int64_t profileId, const Result& r, bool higherIsBetter) {
    auto& db = db_->connection();
    auto found = queryBest(QStringLiteral("profileId = ? AND gameId = ? AND variant = ?"), [&](SqliteStatement& s) {
        s.bind(1, qint64(profileId)).bind(2, q(r.gameId)).bind(3, q(r.variant));
    });
    if (!found.empty()) {
        stats::BestRecord rec = found.front();
        // higherIsBetter matters only here, as for games where a low score wins. A first result
        // has nothing to be compared with and becomes the best as it is.
        rec.bestScore = stats::nextBest(rec.bestScore, r.score, higherIsBetter);
        rec.timesPlayed += 1;
        rec.lastPlayedAt = now();
        rec.totalTimeMs += r.timeMs;
        db.prepare(QStringLiteral("UPDATE gameStats SET bestScore = ?, timesPlayed = ?, lastPlayedAt = ?, totalTimeMs = ? "
                                  "WHERE id = ?"))
            .bind(1, rec.bestScore).bind(2, qint64(rec.timesPlayed)).bind(3, qint64(rec.lastPlayedAt))
            .bind(4, qint64(rec.totalTimeMs)).bind(5, qint64(rec.id)).run();
        return rec;
    }
    // The id stays 0 until the insert below has given the row a real one.
    stats::BestRecord rec{0, profileId, r.gameId, r.variant, r.score, 1, now(), r.timeMs};
    db.prepare(QStringLiteral("INSERT INTO gameStats (profileId, gameId, variant, bestScore, timesPlayed, lastPlayedAt, "
                              "totalTimeMs) VALUES (?, ?, ?, ?, ?, ?, ?)"))
        .bind(1, qint64(profileId)).bind(2, q(r.gameId)).bind(3, q(r.variant)).bind(4, r.score)
        .bind(5, qint64(1)).bind(6, qint64(rec.lastPlayedAt)).bind(7, qint64(r.timeMs)).run();
    // Has to follow the insert directly, because the value belongs to the connection and the next
    // insert on it would change it.
    rec.id = db.lastInsertRowId();
    return rec;
}

// Returns false where recordResult would throw. An enclosing transaction sees no exception and
// would still commit its other writes, so the caller has to look at the result.
bool GameStatsService::recordPlay(const stats::Play& p) {
    try {
        auto s = db_->connection().prepare(QStringLiteral(
            "INSERT INTO gamePlays (profileId, playerName, avatarKey, gameId, variant, difficulty, score, outcome, "
            "isWinner, playedAt, timeMs, sessionId) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // A guest is stored as NULL. Queries with "profileId = ?" do not match NULL, so guest
        // plays stay out of the progress and history of a profile but still count in the game's
        // history and leaderboard.
        if (p.profileId) s.bind(1, qint64(*p.profileId)); else s.bindNull(1);
        // playedAt is taken from the caller, unlike lastPlayedAt in recordResult, which is the
        // moment of writing.
        s.bind(2, q(p.playerName)).bind(3, q(p.avatarKey)).bind(4, q(p.gameId)).bind(5, q(p.variant))
            .bind(6, q(p.difficulty)).bind(7, p.score).bind(8, q(p.outcome)).bind(9, p.isWinner)
            .bind(10, qint64(p.playedAt)).bind(11, qint64(p.timeMs)).bind(12, q(p.sessionId));
        s.run();
        return true;
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("GameStatsService.recordPlay failed"), QString::fromUtf8(e.what()));
        return false;
    }
}

// Gives one record for each variant played. An error is thrown to the caller, so an empty list
// really means no results.
std::vector<stats::BestRecord> GameStatsService::getStatsForGame(std::int64_t profileId, const std::string& gameId) {
    return queryBest(QStringLiteral("profileId = ? AND gameId = ?"),
                     [&](SqliteStatement& s) { s.bind(1, qint64(profileId)).bind(2, q(gameId)); });
}

std::vector<stats::BestRecord> GameStatsService::getStatsForProfile(std::int64_t profileId) {
    return queryBest(QStringLiteral("profileId = ?"), [&](SqliteStatement& s) { s.bind(1, qint64(profileId)); });
}

std::optional<double> GameStatsService::getBestScore(std::int64_t profileId, const std::string& gameId,
                                                     const std::string& variant) {
    auto found = queryBest(QStringLiteral("profileId = ? AND gameId = ? AND variant = ?"), [&](SqliteStatement& s) {
        s.bind(1, qint64(profileId)).bind(2, q(gameId)).bind(3, q(variant));
    });
    // No value means that this variant has no record yet, which differs from a best score of 0.
    if (found.empty()) return std::nullopt;
    return found.front().bestScore;
}

std::map<std::string, stats::Progress> GameStatsService::getProgressForProfile(std::int64_t profileId) {
    try {
        return stats::foldProgress(
            queryPlays(QStringLiteral("profileId = ?"), [&](SqliteStatement& s) { s.bind(1, qint64(profileId)); }));
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("GameStatsService.getProgressForProfile failed"), QString::fromUtf8(e.what()));
        // The empty result looks the same as a profile without plays, and this counter is what
        // tells the two apart.
        ++readFailures_;
        return {};
    }
}

// The limit is applied after all plays of the profile have been read, so it shortens the answer
// but not the query.
std::vector<stats::Play> GameStatsService::getHistoryForProfile(std::int64_t profileId, std::size_t limit) {
    try {
        return stats::newestFirst(
            queryPlays(QStringLiteral("profileId = ?"), [&](SqliteStatement& s) { s.bind(1, qint64(profileId)); }), limit);
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("GameStatsService.getHistoryForProfile failed"), QString::fromUtf8(e.what()));
        ++readFailures_;
        return {};
    }
}

// Covers the plays of all profiles and of guests.
std::vector<stats::Play> GameStatsService::getHistoryForGame(const std::string& gameId, std::size_t limit) {
    try {
        return stats::newestFirst(
            queryPlays(QStringLiteral("gameId = ?"), [&](SqliteStatement& s) { s.bind(1, q(gameId)); }), limit);
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("GameStatsService.getHistoryForGame failed"), QString::fromUtf8(e.what()));
        ++readFailures_;
        return {};
    }
}

std::vector<stats::LeaderboardEntry> GameStatsService::getLeaderboard(const std::string& gameId,
                                                                      const std::optional<std::string>& variant) {
    try {
        // Tests whether a variant was given, not whether its text is empty. No value ranks the
        // plays of all variants together, while an empty string picks only plays stored with an
        // empty variant.
        if (variant)
            return stats::buildLeaderboard(queryPlays(QStringLiteral("gameId = ? AND variant = ?"), [&](SqliteStatement& s) {
                s.bind(1, q(gameId)).bind(2, q(*variant));
            }));
        return stats::buildLeaderboard(
            queryPlays(QStringLiteral("gameId = ?"), [&](SqliteStatement& s) { s.bind(1, q(gameId)); }));
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("GameStatsService.getLeaderboard failed"), QString::fromUtf8(e.what()));
        ++readFailures_;
        return {};
    }
}

std::vector<std::string> GameStatsService::getVariantsForGame(const std::string& gameId) {
    try {
        // Sorted here, not by SQL collation: plain byte order of the UTF-8 keys.
        auto s = db_->connection().prepare(QStringLiteral("SELECT DISTINCT variant FROM gamePlays WHERE gameId = ?"));
        s.bind(1, q(gameId));
        std::vector<std::string> out;
        while (s.step()) out.push_back(s.columnText(0).toStdString());
        // Digits come before capitals and capitals before small letters, so "9x9-hard", "Easy" and
        // "easy" stand in this order.
        std::sort(out.begin(), out.end());
        return out;
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("GameStatsService.getVariantsForGame failed"), QString::fromUtf8(e.what()));
        ++readFailures_;
        return {};
    }
}

void GameStatsService::saveGameState(std::int64_t profileId, const std::string& gameId, const QJsonValue& state) {
    // QJsonDocument holds only an object or an array at the top level, so other values are wrapped
    // in an array and the brackets cut off again: 5 becomes "[5]" and is stored as "5".
    const QString json = state.isObject()  ? QString::fromUtf8(QJsonDocument(state.toObject()).toJson(QJsonDocument::Compact))
                         : state.isArray() ? QString::fromUtf8(QJsonDocument(state.toArray()).toJson(QJsonDocument::Compact))
                                           : QString::fromUtf8(QJsonDocument(QJsonArray{state}).toJson(QJsonDocument::Compact)).mid(1).chopped(1);
    auto& db = db_->connection();
    // Takes the lowest id, just as loadGameState does, so saving and loading use the same row even
    // if there were several.
    auto find = db.prepare(QStringLiteral("SELECT id FROM gameState WHERE profileId = ? AND gameId = ? ORDER BY id LIMIT 1"));
    find.bind(1, qint64(profileId)).bind(2, q(gameId));
    if (find.step()) {
        const qint64 id = find.columnInt64(0);
        db.prepare(QStringLiteral("UPDATE gameState SET savedState = ?, updatedAt = ? WHERE id = ?"))
            .bind(1, json).bind(2, qint64(now())).bind(3, id).run();
        return;
    }
    db.prepare(QStringLiteral("INSERT INTO gameState (profileId, gameId, savedState, updatedAt) VALUES (?, ?, ?, ?)"))
        .bind(1, qint64(profileId)).bind(2, q(gameId)).bind(3, json).bind(4, qint64(now())).run();
}

// Having no saved state and having one that cannot be parsed both give nullopt. A stored JSON null
// is different: it comes back as a value that holds null.
std::optional<QJsonValue> GameStatsService::loadGameState(std::int64_t profileId, const std::string& gameId) {
    auto s = db_->connection().prepare(
        QStringLiteral("SELECT savedState FROM gameState WHERE profileId = ? AND gameId = ? ORDER BY id LIMIT 1"));
    s.bind(1, qint64(profileId)).bind(2, q(gameId));
    if (!s.step()) return std::nullopt;
    // Wrapped in an array so any JSON value (not only objects) reads back.
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson("[" + s.columnText(0).toUtf8() + "]", &error);
    // The size is checked because wrapping can make odd text valid: empty text becomes "[]" and
    // "1,2" becomes "[1,2]". Both parse without an error but are not one value.
    if (error.error != QJsonParseError::NoError || !doc.isArray() || doc.array().size() != 1) {
        logFailure(QStringLiteral("GameStatsService.loadGameState parse failed"), error.errorString());
        return std::nullopt;
    }
    return doc.array().first();
}

// Removes every row for this profile and game, and having none is not an error.
void GameStatsService::clearGameState(std::int64_t profileId, const std::string& gameId) {
    db_->connection()
        .prepare(QStringLiteral("DELETE FROM gameState WHERE profileId = ? AND gameId = ?"))
        .bind(1, qint64(profileId)).bind(2, q(gameId)).run();
}

// Gives each game once with its latest save time. The query sets no order, so a caller that needs
// one has to sort.
std::vector<std::pair<std::string, std::int64_t>> GameStatsService::savedGames(std::int64_t profileId) {
    std::vector<std::pair<std::string, std::int64_t>> out;
    try {
        auto s = db_->connection().prepare(
            QStringLiteral("SELECT gameId, MAX(updatedAt) FROM gameState WHERE profileId = ? GROUP BY gameId"));
        s.bind(1, qint64(profileId));
        while (s.step()) out.emplace_back(s.columnText(0).toStdString(), s.columnInt64(1));
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("GameStatsService.savedGames failed"), QString::fromUtf8(e.what()));
        ++readFailures_;
        // Drops the rows read before the error, so the caller gets the full list or an empty one,
        // not a part.
        out.clear();
    }
    return out;
}

}  // namespace quorvy
