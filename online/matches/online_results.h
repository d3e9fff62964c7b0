#pragma once
// The stats screen's online parts, worked out from the server's records: the account's online
// results as history rows, and a room leaderboard's rows.

#include <QJsonArray>
#include <QString>
#include <QVariantList>

namespace quorvy::onlineresults {

/// One history row per result that has a participant with the account's user id:
/// {id "online-{sessionId}", online true, profileId null, playerName, avatarKey, score,
/// isWinner, gameId, variant, variantLabel, sessionId, timeMs, difficulty "none", outcome (win,
/// lose, draw, complete), playedAt (ms)}. Results without the account, or without a readable time, are dropped.
QVariantList historyRows(const QJsonArray& results, const QString& accountId);

/// An online variant key in words: a chess game's time control as the chess screens and the
/// challenge dialog name it ("5 + 0", "No timer"), a Memory Match board and theme ("6 × 6 ·
/// Flags"), any other game's key as a plain variant label ("Classic").
QString variantLabel(const QString& gameId, const QString& variant);

/// Local and online rows together, newest first by playedAt (stable for equal times).
QVariantList mergeHistory(const QVariantList& local, const QVariantList& online);

/// Leaderboard entries as rows: {userId, displayName, avatarKey, plays, wins, rank (1-based),
/// mine (userId is the account's), winRate "{n}%" (rounded)}.
QVariantList leaderboardRows(const QJsonArray& entries, const QString& accountId);

/// The online games in catalogue order (the room leaderboard's game chooser).
QStringList onlineGamesInCatalogueOrder();

}  // namespace quorvy::onlineresults
