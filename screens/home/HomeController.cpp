/*
 * Turns a filter and the player's progress into the list of games to show. Each setter stores its
 * value, announces the filter change and recomputes; a refresh, also triggered by a change of
 * profile, loads the progress first. All of them end in `recompute()`, the one place that replaces
 * the list and the empty text. Without an application context it still works, treating every game
 * as unplayed.
 */
#include "screens/home/HomeController.h"

#include "app/core/AppContext.h"
#include "app/store/AppStore.h"
#include "data/stats/StatsQueries.h"
#include "framework/catalogue/CatalogueModel.h"
#include "framework/catalogue/game_filter.h"


namespace quorvy {

HomeController::HomeController(QObject* parent) : QObject(parent) {
    if (AppContext::exists())
        connect(AppContext::current().appStore(), &AppStore::activeProfileChanged, this, &HomeController::refresh);
    // The signal only reports later changes, so the first list has to be built here.
    refresh();
}

void HomeController::setCategory(const QString& c) {
    // Setting the same value again does nothing, which saves a recompute and keeps two-way
    // bindings from triggering each other endlessly.
    if (c == category_) return;
    category_ = c;
    emit filterChanged();
    recompute();
}

void HomeController::setNewOnly(bool on) {
    if (on == newOnly_) return;
    newOnly_ = on;
    emit filterChanged();
    recompute();
}

void HomeController::setSearch(const QString& s) {
    if (s == search_) return;
    search_ = s;
    emit filterChanged();
    recompute();
}

void HomeController::refresh() {
    // Must come before recomputing, which reads the played ids and each game's status from the
    // loaded progress.
    if (AppContext::exists()) AppContext::current().progress()->load();
    recompute();
}

QString HomeController::greeting() const {
    QString name = QStringLiteral("there");
    if (AppContext::exists() && AppContext::current().appStore()->hasActiveProfile())
        name = AppContext::current().appStore()->activeProfile().toMap().value(QStringLiteral("name")).toString();
    return QStringLiteral("Hey %1!").arg(name);
}

QString HomeController::summary() const {
    QString text = QStringLiteral("%1 games across memory, logic, math, language and more.").arg(gameCatalogue().size());
    const int tried = AppContext::exists() ? AppContext::current().progress()->triedCount() : 0;
    if (tried >= 1) text += QStringLiteral(" You've tried %1 so far.").arg(tried);
    return text;
}

void HomeController::recompute() {
    std::set<std::string> played;
    // Every game with a progress entry counts as played for the filter, whatever its status.
    if (AppContext::exists())
        for (const auto& id : AppContext::current().progress()->progress().keys()) played.insert(id.toStdString());
    const GameFilter filter{category_.toStdString(), newOnly_, search_.toStdString()};
    const auto ids = filterGames(filter, played);
    CatalogueModel catalogue;
    QVariantList next;
    for (const auto& id : ids) {
        QVariantMap game = catalogue.find(QString::fromStdString(id));
        game.insert(QStringLiteral("status"),
                    AppContext::exists() ? AppContext::current().progress()->statusOf(QString::fromStdString(id)) : QStringLiteral("unplayed"));
        next << game;
    }
    games_ = next;
    emptyText_ = next.isEmpty() ? QString::fromStdString(emptyFilterText(filter)) : QString();
    // Sent even when the list is unchanged, because the greeting and the summary are announced by
    // the same signal and may differ after a change of profile.
    emit gamesChanged();
}

}  // namespace quorvy
