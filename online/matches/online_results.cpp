/*
 * Converts the server's JSON records into QVariantMap rows and plain labels for display.
 * historyRows picks the account's own participant out of each result and stores the time in
 * milliseconds, the form mergeHistory sorts by when it joins these rows with the local ones.
 * leaderboardRows keeps the order it is given and numbers it. The functions hold no state, and
 * missing JSON fields mostly turn into empty or zero values instead of failing.
 */
#include "online/matches/online_results.h"

#include "framework/catalogue/catalogue.h"
#include "framework/session/session_rules.h"
#include "games/board/chess/time_control.h"
#include "games/memory/memory-match/memory_match_themes.h"
#include "online/RoomService.h"

#include <QDateTime>
#include <QJsonObject>
#include <algorithm>
#include <cmath>

namespace quorvy::onlineresults {

namespace {
// The server's "loss" becomes "lose" here. An unknown or missing outcome becomes "complete".
QString outcomeOf(const QString& participantOutcome) {
    if (participantOutcome == QLatin1String("win")) return QStringLiteral("win");
    if (participantOutcome == QLatin1String("loss")) return QStringLiteral("lose");
    if (participantOutcome == QLatin1String("draw")) return QStringLiteral("draw");
    return QStringLiteral("complete");
}
}  // namespace

QVariantList historyRows(const QJsonArray& results, const QString& accountId) {
    QVariantList rows;
    if (accountId.isEmpty()) return rows;
    for (const auto& value : results) {
        const QJsonObject r = value.toObject();
        // Stays empty when no participant has the account's id, which drops the result below. If
        // the id appears twice, the later entry is used.
        QJsonObject me;
        for (const auto& p : r.value(QStringLiteral("participants")).toArray())
            if (p.toObject().value(QStringLiteral("userId")).toString() == accountId) me = p.toObject();
        if (me.isEmpty()) continue;
        const QDateTime at = QDateTime::fromString(r.value(QStringLiteral("playedAt")).toString(), Qt::ISODateWithMs);
        // mergeHistory would read a missing time as 0 and sort the row as the oldest, so the row
        // is left out instead.
        if (!at.isValid()) continue;
        const QString sessionId = r.value(QStringLiteral("sessionId")).toString();
        rows << QVariantMap{{QStringLiteral("id"), QStringLiteral("online-%1").arg(sessionId)},
                            {QStringLiteral("online"), true},
                            {QStringLiteral("profileId"), QVariant()},
                            {QStringLiteral("playerName"), me.value(QStringLiteral("displayName")).toString()},
                            {QStringLiteral("avatarKey"), me.value(QStringLiteral("avatarKey")).toString()},
                            {QStringLiteral("score"), me.value(QStringLiteral("score")).toDouble()},
                            {QStringLiteral("isWinner"), me.value(QStringLiteral("isWinner")).toBool()},
                            {QStringLiteral("gameId"), r.value(QStringLiteral("gameId")).toString()},
                            {QStringLiteral("variant"), r.value(QStringLiteral("variant")).toString()},
                            {QStringLiteral("variantLabel"), variantLabel(r.value(QStringLiteral("gameId")).toString(),
                                                                          r.value(QStringLiteral("variant")).toString())},
                            {QStringLiteral("sessionId"), sessionId},
                            {QStringLiteral("timeMs"), r.value(QStringLiteral("timeMs")).toDouble()},
                            {QStringLiteral("difficulty"), QStringLiteral("none")},
                            {QStringLiteral("outcome"), outcomeOf(me.value(QStringLiteral("outcome")).toString())},
                            {QStringLiteral("playedAt"), at.toMSecsSinceEpoch()}};
    }
    return rows;
}

// The game id decides how the key is read, since each game packs its choices into the variant
// differently. A Memory Match key without a colon falls through to the plain label.
QString variantLabel(const QString& gameId, const QString& variant) {
    const std::string key = variant.toStdString();
    if (gameId == QLatin1String("chess"))
        return QString::fromStdString(chess::displayLabel(chess::findTimeControl(chess::controlIdFromVariant(key))));
    if (gameId == QLatin1String("memory-match") && variant.contains(QLatin1Char(':'))) {
        // The first section is the board and the rest is the theme: "6x6:flags" splits into "6x6"
        // and "flags".
        const auto& grid = memorymatch::gridById(variant.section(QLatin1Char(':'), 0, 0).toStdString());
        const auto& theme = memorymatch::themeById(variant.section(QLatin1Char(':'), 1).toStdString());
        return QString::fromStdString(grid.label + " · " + theme.label);
    }
    // The quorvy:: prefix is needed: inside this namespace the bare name finds the two-argument
    // function above and hides the general one.
    return QString::fromStdString(quorvy::variantLabel(key));
}

QVariantList mergeHistory(const QVariantList& local, const QVariantList& online) {
    QVariantList all = local + online;
    // Local rows are put first and the sort is stable, so a local row precedes an online row with
    // the same playedAt. The comparison must stay strict (>), because the sort requires that equal
    // rows compare false both ways.
    std::stable_sort(all.begin(), all.end(), [](const QVariant& a, const QVariant& b) {
        return a.toMap().value(QStringLiteral("playedAt")).toLongLong() > b.toMap().value(QStringLiteral("playedAt")).toLongLong();
    });
    return all;
}

QVariantList leaderboardRows(const QJsonArray& entries, const QString& accountId) {
    QVariantList rows;
    // Counts positions only: entries with equal win rates still get different ranks, and the order
    // must already be right in the input.
    int rank = 0;
    for (const auto& value : entries) {
        const QJsonObject e = value.toObject();
        const QString userId = e.value(QStringLiteral("userId")).toString();
        // A missing rate reads as 0 and one outside 0 to 1 is clamped, so the text stays within
        // "0%" to "100%"; 0.125 becomes 12.5 and rounds to "13%".
        const double rate = std::clamp(e.value(QStringLiteral("winRate")).toDouble(), 0.0, 1.0);
        rows << QVariantMap{{QStringLiteral("userId"), userId},
                            {QStringLiteral("displayName"), e.value(QStringLiteral("displayName")).toString()},
                            {QStringLiteral("avatarKey"), e.value(QStringLiteral("avatarKey")).toString(QStringLiteral("cat"))},
                            {QStringLiteral("plays"), e.value(QStringLiteral("plays")).toInt()},
                            {QStringLiteral("wins"), e.value(QStringLiteral("wins")).toInt()},
                            {QStringLiteral("rank"), ++rank},
                            {QStringLiteral("mine"), !accountId.isEmpty() && userId == accountId},
                            {QStringLiteral("winRate"), QStringLiteral("%1%").arg(static_cast<int>(std::lround(rate * 100)))}};
    }
    return rows;
}

QStringList onlineGamesInCatalogueOrder() {
    QStringList out;
    // Walking the catalogue gives the order and the room service's list only filters it, so an
    // online id that the catalogue lacks does not appear.
    for (const auto& g : gameCatalogue()) {
        const QString id = QString::fromStdString(g.id);
        if (RoomService::onlineGameIds().contains(id)) out << id;
    }
    return out;
}

}  // namespace quorvy::onlineresults
