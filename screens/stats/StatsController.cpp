/*
 * Gathers the figures, history rows and boards of one screen from the device's own data and from
 * the online room service, and hands them over as plain Qt values. The local pass reads at once,
 * while the online pass sends requests whose replies arrive later and fill in their part. Both
 * passes keep their rows in separate lists and merge them into the shown history, so either can
 * run again without losing the other's rows. Each kind of online request has a generation counter,
 * which lets a late reply see that a newer request has replaced it. The loaders for the two boards
 * change state without signalling; their callers emit the change signal.
 */
#include "screens/stats/StatsController.h"

#include "app/core/Log.h"

#include "app/core/AppContext.h"
#include "app/store/AppStore.h"
#include "data/stats/StatsQueries.h"
#include "framework/catalogue/CatalogueModel.h"
#include "framework/catalogue/catalogue.h"
#include "framework/session/session_rules.h"
#include "online/RoomService.h"
#include "online/matches/online_results.h"

#include <QJsonObject>

namespace quorvy {

// Profile changes repeat the local pass; changes of sign-in state or guest rooms repeat only the
// online one. Without an application context nothing is connected, and the two calls at the end
// still leave a valid, empty state.
StatsController::StatsController(QObject* parent) : QObject(parent) {
    if (AppContext::exists()) {
        AppStore* store = AppContext::current().appStore();
        connect(store, &AppStore::activeProfileChanged, this, &StatsController::reload);
        connect(store, &AppStore::authStatusChanged, this, &StatsController::loadOnline);
        connect(store, &AppStore::guestRoomsChanged, this, &StatsController::loadOnline);
    }
    reload();
    loadOnline();
}

// Worked out on each read and not stored, so the text follows a profile change only because
// reload() ends with changed().
QString StatsController::subtitle() const {
    if (!AppContext::exists() || !AppContext::current().appStore()->hasActiveProfile())
        return QStringLiteral("Select a profile to see progress");
    const QString name = AppContext::current().appStore()->activeProfile().toMap().value(QStringLiteral("name")).toString();
    return QStringLiteral("Tracking %1's progress").arg(name);
}

void StatsController::reload() {
    if (!AppContext::exists()) return;
    // The queries report no error to this method; a failed read shows only as a higher count,
    // compared after the history is loaded.
    const std::uint64_t failuresBefore = StatsQueries::readFailures();
    ProgressStore* progress = AppContext::current().progress();
    progress->load();
    // The loop below adds to these, so without the reset a second reload would double them.
    gamesPlayed_ = differentGames_ = cleared_ = 0;
    const QVariantMap map = progress->progress();
    for (auto it = map.begin(); it != map.end(); ++it) {
        const QVariantMap entry = it->toMap();
        gamesPlayed_ += entry.value(QStringLiteral("timesPlayed")).toInt();
        ++differentGames_;
        cleared_ += entry.value(QStringLiteral("status")).toString() == QLatin1String("cleared") ? 1 : 0;
    }
    // With 12 games in the catalogue and 5 progress entries this gives 7.
    newToTry_ = static_cast<int>(gameCatalogue().size()) - differentGames_;

    StatsQueries queries;
    CatalogueModel catalogue;
    localHistory_.clear();
    for (const auto& row : queries.historyForProfile(150)) {
        QVariantMap r = row.toMap();
        const QVariantMap game = catalogue.find(r.value(QStringLiteral("gameId")).toString());
        // A game the catalogue doesn't have keeps its row: the raw id stands in for the name, a
        // fixed accent is used, and "known" is false.
        r.insert(QStringLiteral("gameName"), game.isEmpty() ? r.value(QStringLiteral("gameId")) : game.value(QStringLiteral("name")));
        r.insert(QStringLiteral("accent"), game.isEmpty() ? QStringLiteral("#8b5cf6") : game.value(QStringLiteral("accent")));
        r.insert(QStringLiteral("known"), !game.isEmpty());
        r.insert(QStringLiteral("online"), false);
        r.insert(QStringLiteral("variantLabel"), QString::fromStdString(variantLabel(r.value(QStringLiteral("variant")).toString().toStdString())));
        localHistory_ << r;
    }
    // The online rows are those left by the last online load, so a local reload keeps them in the
    // list.
    history_ = onlineresults::mergeHistory(localHistory_, onlineHistory_);
    historyLoaded_ = true;
    if (StatsQueries::readFailures() != failuresBefore) logFailure(QStringLiteral("Failed to load stats"));

    boardGames_.clear();
    // Walking the catalogue gives the choices its order; a game with no recorded variants is left
    // out.
    for (const auto& g : gameCatalogue()) {
        const QString id = QString::fromStdString(g.id);
        if (!queries.variantsForGame(id).isEmpty()) boardGames_ << catalogue.find(id);
    }
    boardsLoaded_ = true;
    // Keeps the chosen game across a reload if it is still offered; otherwise the first game takes
    // its place, or an empty id when there are none.
    const bool stillThere = std::any_of(boardGames_.begin(), boardGames_.end(), [&](const QVariant& g) {
        return g.toMap().value(QStringLiteral("id")).toString() == selectedGame_;
    });
    if (!stillThere) selectedGame_ = boardGames_.isEmpty() ? QString() : boardGames_.first().toMap().value(QStringLiteral("id")).toString();
    variants_ = selectedGame_.isEmpty() ? QStringList() : queries.variantsForGame(selectedGame_);
    // A mode the game no longer lists falls back to the empty string, which means all modes.
    if (!variants_.contains(selectedVariant_)) selectedVariant_.clear();
    loadLeaderboard();
    emit changed();
}

// Choosing the same game again returns early, so the chosen mode survives and no signal goes out.
// For a new game the mode is cleared before the board loads, because modes belong to one game.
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

// Expects the game and mode to be settled already. No game gives an empty board without a query.
void StatsController::loadLeaderboard() {
    leaderboard_ = selectedGame_.isEmpty() ? QVariantList() : StatsQueries().leaderboard(selectedGame_, selectedVariant_);
}

}  // namespace quorvy

namespace quorvy {

namespace {
// Null when there is no application context or online play is unavailable; callers test for it
// before any request.
std::shared_ptr<RoomService> roomService() {
    if (!AppContext::exists() || !AppContext::current().appStore()->onlineAvailable()) return nullptr;
    return AppContext::current().services().get<RoomService>("RoomService");
}
// The empty string matches neither "guest" nor "authenticated", so loadOnline() then asks for
// nothing.
QString authStatus() { return AppContext::exists() ? AppContext::current().appStore()->authStatus() : QString(); }
// Guest rooms and rooms from the service both pass through here, so the screen gets one shape for
// either.
QVariantMap roomSource(const QVariantMap& room) {
    return {{QStringLiteral("id"), room.value(QStringLiteral("id"))},
            {QStringLiteral("name"), room.value(QStringLiteral("name"))},
            {QStringLiteral("emoji"), RoomService::iconEmoji(room.value(QStringLiteral("iconKey")).toString())}};
}
}  // namespace

QString StatsController::accountId() const {
    if (!AppContext::exists()) return {};
    return AppContext::current().appStore()->account().toMap().value(QStringLiteral("id")).toString();
}

void StatsController::loadOnline() {
    // If load 3 is still waiting when load 4 starts, the reply to 3 finds the counter at 4 and is
    // dropped.
    const int generation = ++onlineGeneration_;
    auto api = roomService();
    const QString status = authStatus();
    onlineHistory_.clear();
    rooms_.clear();
    if (api && status == QLatin1String("guest")) {
        for (const QVariant& room : AppContext::current().appStore()->guestRooms()) rooms_ << roomSource(room.toMap());
    }
    if (api && status == QLatin1String("authenticated")) {
        const QString account = accountId();
        // With this as context the handlers run in the controller's thread and are not called once
        // it is destroyed. The account id is captured now, so the rows are built for the account
        // that asked.
        api->getMyResults()
            .then(this,
                  [this, generation, account](const QJsonArray& results) {
                      if (generation != onlineGeneration_) return;
                      onlineHistory_ = onlineresults::historyRows(results, account);
                      CatalogueModel catalogue;
                      for (QVariant& row : onlineHistory_) {
                          QVariantMap r = row.toMap();
                          const QVariantMap game = catalogue.find(r.value(QStringLiteral("gameId")).toString());
                          r.insert(QStringLiteral("gameName"), game.isEmpty() ? r.value(QStringLiteral("gameId")) : game.value(QStringLiteral("name")));
                          r.insert(QStringLiteral("accent"), game.isEmpty() ? QStringLiteral("#8b5cf6") : game.value(QStringLiteral("accent")));
                          r.insert(QStringLiteral("known"), !game.isEmpty());
                          // toMap() gave a copy, so the extended map has to be written back.
                          row = r;
                      }
                      history_ = onlineresults::mergeHistory(localHistory_, onlineHistory_);
                      emit changed();
                  })
            .onFailed(this, [](const std::exception& e) {
                logFailure(QStringLiteral("Failed to load online results"), QString::fromUtf8(e.what()));
            });
        // Independent of the results request: either may finish first or fail without holding up
        // the other.
        api->listRooms()
            .then(this,
                  [this, generation](const QJsonArray& rooms) {
                      if (generation != onlineGeneration_) return;
                      rooms_.clear();
                      for (const auto& room : rooms) rooms_ << roomSource(room.toObject().toVariantMap());
                      emit changed();
                  })
            .onFailed(this, [](const std::exception& e) {
                logFailure(QStringLiteral("Failed to load rooms for leaderboard"), QString::fromUtf8(e.what()));
            });
    }
    const bool sourceKept = std::any_of(rooms_.begin(), rooms_.end(), [&](const QVariant& r) {
        return r.toMap().value(QStringLiteral("id")).toString() == source_;
    });
    // When signed in, the room list may not have arrived yet, so a missing match proves nothing
    // and the choice is kept. In other states the list is already complete.
    if (!sourceKept && status != QLatin1String("authenticated")) source_.clear();
    // Shows the local rows straight away instead of waiting for the replies.
    history_ = onlineresults::mergeHistory(localHistory_, onlineHistory_);
    emit changed();
}

void StatsController::selectSource(const QString& roomId) {
    if (roomId == source_) return;
    source_ = roomId;
    loadRoomBoard();
    emit changed();
}

QVariantList StatsController::roomGames() const {
    CatalogueModel catalogue;
    QVariantList out;
    for (const QString& id : onlineresults::onlineGamesInCatalogueOrder()) out << catalogue.find(id);
    return out;
}

void StatsController::selectRoomGame(const QString& gameId) {
    if (gameId == roomGame_) return;
    roomGame_ = gameId;
    loadRoomBoard();
    emit changed();
}

void StatsController::loadRoomBoard() {
    // Counted up before the early return too, so going back to this device also makes a pending
    // reply stale.
    const int generation = ++boardGeneration_;
    // Emptied first, so the previous room's rows don't stand under the new choice while its board
    // loads.
    roomBoard_.clear();
    auto api = roomService();
    if (source_.isEmpty() || !api) {
        roomBoardLoading_ = false;
        return;
    }
    roomBoardLoading_ = true;
    const QString account = accountId();
    api->getLeaderboard(source_, roomGame_)
        .then(this,
              [this, generation, account](const QJsonArray& entries) {
                  if (generation != boardGeneration_) return;
                  roomBoard_ = onlineresults::leaderboardRows(entries, account);
                  roomBoardLoading_ = false;
                  emit changed();
              })
        .onFailed(this, [this, generation](const std::exception& e) {
            logFailure(QStringLiteral("Failed to load room leaderboard"), QString::fromUtf8(e.what()));
            // The failure is logged even for an outdated request, but only the current one may
            // touch the state; otherwise an old error would end the loading display of a newer
            // request.
            if (generation != boardGeneration_) return;
            roomBoard_.clear();
            roomBoardLoading_ = false;
            emit changed();
        });
}

}  // namespace quorvy
