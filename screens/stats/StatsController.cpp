#include "screens/stats/StatsController.h"

#include "app/core/Log.h"

#include "app/core/AppContext.h"
#include "app/store/AppStore.h"
#include "data/stats/StatsQueries.h"
#include "framework/catalogue/CatalogueModel.h"
#include "framework/catalogue/catalogue.h"

namespace quorvy {

StatsController::StatsController(QObject* parent) : QObject(parent) {
    if (AppContext::exists())
        connect(AppContext::current().appStore(), &AppStore::activeProfileChanged, this, &StatsController::reload);
    reload();
}

QString StatsController::subtitle() const {
    if (!AppContext::exists() || !AppContext::current().appStore()->hasActiveProfile())
        return QStringLiteral("Select a profile to see progress");
    const QString name = AppContext::current().appStore()->activeProfile().toMap().value(QStringLiteral("name")).toString();
    return QStringLiteral("Tracking %1's progress").arg(name);
}

void StatsController::reload() {
    if (!AppContext::exists()) return;
    const std::uint64_t failuresBefore = StatsQueries::readFailures();
    ProgressStore* progress = AppContext::current().progress();
    progress->load();
    gamesPlayed_ = differentGames_ = cleared_ = 0;
    const QVariantMap map = progress->progress();
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QVariantMap entry = it->toMap();
        gamesPlayed_ += entry.value(QStringLiteral("timesPlayed")).toInt();
        ++differentGames_;
        cleared_ += entry.value(QStringLiteral("status")).toString() == QLatin1String("cleared") ? 1 : 0;
    }
    newToTry_ = static_cast<int>(gameCatalogue().size()) - differentGames_;

    StatsQueries queries;
    CatalogueModel catalogue;
    history_.clear();
    for (const auto& row : queries.historyForProfile(150)) {
        QVariantMap r = row.toMap();
        const QVariantMap game = catalogue.find(r.value(QStringLiteral("gameId")).toString());
        r.insert(QStringLiteral("gameName"), game.isEmpty() ? r.value(QStringLiteral("gameId")) : game.value(QStringLiteral("name")));
        r.insert(QStringLiteral("accent"), game.isEmpty() ? QStringLiteral("#8b5cf6") : game.value(QStringLiteral("accent")));
        r.insert(QStringLiteral("known"), !game.isEmpty());
        r.insert(QStringLiteral("online"), false);
        history_ << r;
    }
    historyLoaded_ = true;
    if (StatsQueries::readFailures() != failuresBefore) logFailure(QStringLiteral("Failed to load stats"));

    boardGames_.clear();
    for (const auto& g : gameCatalogue()) {
        const QString id = QString::fromStdString(g.id);
        if (!queries.variantsForGame(id).isEmpty()) boardGames_ << catalogue.find(id);
    }
    boardsLoaded_ = true;
    const bool stillThere = std::any_of(boardGames_.begin(), boardGames_.end(), [&](const QVariant& g) {
        return g.toMap().value(QStringLiteral("id")).toString() == selectedGame_;
    });
    if (!stillThere) selectedGame_ = boardGames_.isEmpty() ? QString() : boardGames_.first().toMap().value(QStringLiteral("id")).toString();
    variants_ = selectedGame_.isEmpty() ? QStringList() : queries.variantsForGame(selectedGame_);
    if (!variants_.contains(selectedVariant_)) selectedVariant_.clear();
    loadLeaderboard();
    emit changed();
}

void StatsController::selectGame(const QString& gameId) {
    if (gameId == selectedGame_) return;
    selectedGame_ = gameId;
    variants_ = StatsQueries().variantsForGame(gameId);
    selectedVariant_.clear();  // back to all modes
    loadLeaderboard();
    emit changed();
}

void StatsController::selectVariant(const QString& variant) {
    if (variant == selectedVariant_) return;
    selectedVariant_ = variant;
    loadLeaderboard();
    emit changed();
}

void StatsController::loadLeaderboard() {
    leaderboard_ = selectedGame_.isEmpty() ? QVariantList() : StatsQueries().leaderboard(selectedGame_, selectedVariant_);
}

}  // namespace quorvy
