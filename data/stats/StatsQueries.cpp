/*
 * Turns what GameStatsService returns into the maps, lists and short texts that QML shows.
 * ProgressStore holds a snapshot: load() fetches the active profile's progress, swaps it in and
 * emits changed, and statusOf and triedCount answer from that snapshot without another read.
 * StatsQueries keeps no results, so its lists come from the service at the time of the call. A
 * failed read arrives here as an empty list, and only the service's failure counter tells it from
 * a game without results.
 */
#include "data/stats/StatsQueries.h"

#include "app/core/AppContext.h"
#include "app/core/Log.h"
#include "app/store/AppStore.h"
#include "data/stats/GameStatsService.h"
#include "framework/catalogue/catalogue.h"

#include <QDateTime>
#include <cmath>

namespace quorvy {

namespace {

// Looked up again on every call through the current AppContext, so a caller needs an existing
// context first.
std::shared_ptr<GameStatsService> statsService() {
    return AppContext::current().services().get<GameStatsService>("GameStatsService");
}

// None both without an AppContext and without an active profile. The exists() test has to stay
// first, because current() is used right after it.
std::optional<qint64> activeProfileId() {
    if (!AppContext::exists() || !AppContext::current().appStore()->hasActiveProfile()) return std::nullopt;
    return AppContext::current().appStore()->activeProfile().toMap().value(QStringLiteral("id")).toLongLong();
}

// A guest has no profile id and becomes an invalid QVariant, which keeps it distinct from a real
// id of 0.
QVariant optionalId(const std::optional<std::int64_t>& id) { return id ? QVariant(qint64(*id)) : QVariant(); }

QVariantList toList(const std::vector<stats::Play>& plays) {
    QVariantList out;
    for (const auto& p : plays)
        out << QVariantMap{{QStringLiteral("id"), qint64(p.id)},
                           {QStringLiteral("profileId"), optionalId(p.profileId)},
                           {QStringLiteral("playerName"), QString::fromStdString(p.playerName)},
                           {QStringLiteral("avatarKey"), QString::fromStdString(p.avatarKey)},
                           {QStringLiteral("gameId"), QString::fromStdString(p.gameId)},
                           {QStringLiteral("variant"), QString::fromStdString(p.variant)},
                           {QStringLiteral("difficulty"), QString::fromStdString(p.difficulty)},
                           {QStringLiteral("score"), p.score},
                           {QStringLiteral("outcome"), QString::fromStdString(p.outcome)},
                           {QStringLiteral("isWinner"), p.isWinner},
                           {QStringLiteral("playedAt"), qint64(p.playedAt)},
                           {QStringLiteral("timeMs"), qint64(p.timeMs)},
                           {QStringLiteral("sessionId"), QString::fromStdString(p.sessionId)}};
    return out;
}

}  // namespace

ProgressStore* ProgressStore::create(QQmlEngine*, QJSEngine*) {
    return AppContext::exposeToQml(AppContext::current().progress());
}

// Walks the catalogue rather than the map's keys, so progress stored under an id that the
// catalogue lacks does not raise the count.
int ProgressStore::triedCount() const {
    int n = 0;
    for (const auto& g : gameCatalogue()) n += progress_.contains(QString::fromStdString(g.id)) ? 1 : 0;
    return n;
}

QString ProgressStore::statusOf(const QString& gameId) const {
    const auto it = progress_.find(gameId);
    return it == progress_.end() ? QStringLiteral("unplayed") : it->toMap().value(QStringLiteral("status")).toString();
}

// Builds the new map aside and assigns the three fields before the single changed signal, so
// bindings never see one profile's id with another's progress. Without an active profile the map
// is empty and profileId_ invalid, yet loaded_ still becomes true.
void ProgressStore::load() {
    QVariantMap next;
    const auto profile = activeProfileId();
    if (profile) {
        try {
            for (const auto& [id, p] : statsService()->getProgressForProfile(*profile))
                next.insert(QString::fromStdString(id),
                            QVariantMap{{QStringLiteral("gameId"), QString::fromStdString(p.gameId)},
                                        {QStringLiteral("status"), QString::fromStdString(p.status)},
                                        {QStringLiteral("timesPlayed"), qint64(p.timesPlayed)},
                                        {QStringLiteral("bestScore"), p.bestScore},
                                        {QStringLiteral("lastPlayedAt"), qint64(p.lastPlayedAt)}});
        } catch (const std::exception& e) {
            logFailure(QStringLiteral("loadProgress failed"), QString::fromUtf8(e.what()));
            // An exception can strike midway through the loop; dropping the partial map avoids
            // showing some games as unplayed beside others with progress.
            next.clear();
        }
    }
    loaded_ = true;
    profileId_ = profile ? QVariant(*profile) : QVariant();
    progress_ = next;
    emit changed();
}

QVariantList StatsQueries::leaderboard(const QString& gameId, const QString& variant) const {
    QVariantList out;
    // An empty variant means no filter and is passed as nullopt; an empty string would ask for a
    // variant with that very name.
    const auto entries = statsService()->getLeaderboard(
        gameId.toStdString(), variant.isEmpty() ? std::nullopt : std::optional<std::string>(variant.toStdString()));
    for (const auto& e : entries)
        out << QVariantMap{{QStringLiteral("profileId"), optionalId(e.profileId)},
                           {QStringLiteral("playerName"), QString::fromStdString(e.playerName)},
                           {QStringLiteral("avatarKey"), QString::fromStdString(e.avatarKey)},
                           {QStringLiteral("bestScore"), e.bestScore},
                           {QStringLiteral("wins"), qint64(e.wins)},
                           {QStringLiteral("plays"), qint64(e.plays)},
                           {QStringLiteral("lastPlayedAt"), qint64(e.lastPlayedAt)}};
    return out;
}

QVariantList StatsQueries::historyForGame(const QString& gameId, int limit) const {
    // Clamped before the cast, since a negative int would turn into a huge std::size_t and lift
    // the limit; -1 gives 0.
    return toList(statsService()->getHistoryForGame(gameId.toStdString(), static_cast<std::size_t>(std::max(0, limit))));
}

QVariantList StatsQueries::historyForProfile(int limit) const {
    const auto profile = activeProfileId();
    if (!profile) return {};
    return toList(statsService()->getHistoryForProfile(*profile, static_cast<std::size_t>(std::max(0, limit))));
}

QVariantMap StatsQueries::gameStats(const QString& gameId) const {
    // The counter only grows, so a difference after both reads means that at least one failed in
    // between. It must be taken before the map is built, as the reads run inside that initializer.
    const std::uint64_t before = readFailures();
    QVariantMap out{{QStringLiteral("leaderboard"), leaderboard(gameId)}, {QStringLiteral("history"), historyForGame(gameId, 40)}};
    if (readFailures() != before) logFailure(QStringLiteral("Failed to load game stats modal"), gameId);
    return out;
}

std::uint64_t StatsQueries::readFailures() { return AppContext::exists() ? statsService()->readFailures() : 0; }

QStringList StatsQueries::variantsForGame(const QString& gameId) const {
    QStringList out;
    for (const auto& v : statsService()->getVariantsForGame(gameId.toStdString())) out << QString::fromStdString(v);
    return out;
}

// Picks the largest unit that rounds to at least 1 and is at least three quarters filled. 12 hours
// (43200 s) rounds to 1 day but is below 64800 s, so it reads "12 hours ago"; 18 hours reads "1
// day ago". A whenMs later than nowMs gives the "in ..." form.
QString relativeTimeText(qint64 whenMs, qint64 nowMs) {
    const double seconds = (nowMs - whenMs) / 1000.0;
    const bool future = seconds < 0;
    const double s = std::abs(seconds);
    struct Unit { const char* name; double size; };
    // Must run from largest to smallest, because the loop stops at the first fit. Months count as
    // 30 days and years as 365.
    const Unit units[] = {{"year", 31536000}, {"month", 2592000}, {"week", 604800}, {"day", 86400},
                          {"hour", 3600},     {"minute", 60},     {"second", 1}};
    if (s < 45) return future ? QStringLiteral("in a few seconds") : QStringLiteral("just now");
    for (const auto& u : units) {
        const long long n = std::llround(s / u.size);
        // llround rounds halves up, so 90 minutes (1.5 hours) becomes "2 hours ago".
        if (n >= 1 && s >= u.size * 0.75) {
            const QString amount = QStringLiteral("%1 %2%3").arg(n).arg(QLatin1String(u.name)).arg(n == 1 ? "" : "s");
            return future ? QStringLiteral("in ") + amount : amount + QStringLiteral(" ago");
        }
    }
    return QStringLiteral("just now");
}

QString StatsQueries::relativeTime(qint64 whenMs) { return relativeTimeText(whenMs, QDateTime::currentMSecsSinceEpoch()); }

// Any outcome text other than the three tested, an empty one included, gets the completed wording.
QString StatsQueries::outcomeLabel(const QString& outcome, bool longForm) {
    if (outcome == QLatin1String("win")) return QStringLiteral("Win");
    if (outcome == QLatin1String("lose")) return QStringLiteral("Try again");
    if (outcome == QLatin1String("draw")) return QStringLiteral("Draw");
    return longForm ? QStringLiteral("Completed") : QStringLiteral("Done");
}

}  // namespace quorvy
