/*
 * Prepares what the home screen shows: the games that pass the current filter, the games to
 * continue, and the greeting and summary texts. A filter setter stores its value, copies it to a
 * memory shared by the whole run, signals, and rebuilds the game list. A change of profile goes
 * through refresh(), which reloads progress before both lists are built from it. Without an
 * application context the games are still listed, as unplayed, and nothing is offered to continue.
 */
#include "screens/home/HomeController.h"

#include "app/core/AppContext.h"
#include "app/store/AppStore.h"
#include "data/stats/StatsQueries.h"
#include "framework/catalogue/CatalogueModel.h"
#include "framework/catalogue/continue_playing.h"
#include "framework/catalogue/game_filter.h"
#include "data/stats/GameStatsService.h"

#include <QDateTime>


namespace quorvy {

namespace {

// What the home screen showed last in this run, so coming back from a game finds the
// same filter and search.
struct HomeMemory {
    QString category = QStringLiteral("all");
    bool newOnly = false;
    QString search;
    int screens = 0;
};
// One instance for the whole process, created on first use, so it outlives each controller that
// reads or writes it.
HomeMemory& memory() {
    static HomeMemory m;
    return m;
}

}  // namespace

HomeController::HomeController(QObject* parent) : QObject(parent) {
    // The count is raised after the comparison: the first controller sees 0 and is a first visit,
    // the next sees 1 and is not.
    firstVisit_ = memory().screens++ == 0;
    category_ = memory().category;
    newOnly_ = memory().newOnly;
    search_ = memory().search;
    if (AppContext::exists())
        connect(AppContext::current().appStore(), &AppStore::activeProfileChanged, this, &HomeController::refresh);
    refresh();
}

void HomeController::setCategory(const QString& c) {
    // An unchanged value stops here, so a control that writes back what it was just told causes no
    // further signal or rebuild.
    if (c == category_) return;
    category_ = c;
    remember();
    // Sent before the rebuild: a slot connected directly to it still finds the old game list, and
    // gamesChanged follows with the new one.
    emit filterChanged();
    recompute();
}

void HomeController::setNewOnly(bool on) {
    if (on == newOnly_) return;
    newOnly_ = on;
    remember();
    emit filterChanged();
    recompute();
}

void HomeController::setSearch(const QString& s) {
    if (s == search_) return;
    search_ = s;
    remember();
    emit filterChanged();
    recompute();
}

void HomeController::remember() const {
    memory().category = category_;
    memory().newOnly = newOnly_;
    memory().search = search_;
}

void HomeController::refresh() {
    // Comes first because recompute() reads the played games and their status from it.
    if (AppContext::exists()) AppContext::current().progress()->load();
    loadContinue();
    recompute();
}

// Emits no signal itself; in refresh() the recompute() that follows does. Without an active
// profile the list is left empty.
void HomeController::loadContinue() {
    CatalogueModel catalogue;
    continue_.clear();
    if (AppContext::exists() && AppContext::current().appStore()->hasActiveProfile()) {
        const qint64 profile = AppContext::current().appStore()->activeProfile().toMap().value(QStringLiteral("id")).toLongLong();
        auto& services = AppContext::current().services();
        auto stats = services.get<GameStatsService>("GameStatsService");
        std::vector<GameMoment> saved, played;
        for (const auto& [id, when] : stats->savedGames(profile)) saved.push_back({id, when});
        for (const auto& p : stats->getHistoryForProfile(profile, 40)) played.push_back({p.gameId, p.playedAt});
        for (const auto& e : continuePlaying(saved, played, 6)) {
            QVariantMap game = catalogue.find(QString::fromStdString(e.gameId));
            const QString when = StatsQueries::relativeTime(e.when);
            // The same flag picks the wording, "Resume" for a saved game and "Played" for one that
            // is only in the history.
            game.insert(QStringLiteral("saved"), e.saved);
            game.insert(QStringLiteral("detail"), e.saved ? QStringLiteral("Resume · saved %1").arg(when)
                                                          : QStringLiteral("Played %1").arg(when));
            continue_ << game;
        }
    }
}

QString HomeController::greeting() const {
    // Stays as it is when no profile is active, giving "Hey there!"; a profile named Sam gives
    // "Hey Sam!".
    QString name = QStringLiteral("there");
    if (AppContext::exists() && AppContext::current().appStore()->hasActiveProfile())
        name = AppContext::current().appStore()->activeProfile().toMap().value(QStringLiteral("name")).toString();
    return QStringLiteral("Hey %1!").arg(name);
}

QString HomeController::summary() const {
    QString text = QStringLiteral("%1 games across memory, logic, math, language and more.").arg(gameCatalogue().size());
    const int tried = AppContext::exists() ? AppContext::current().progress()->triedCount() : 0;
    // With 3 games tried the sentence is added with that number; with none it is left out.
    if (tried >= 1) text += QStringLiteral(" You've tried %1 so far.").arg(tried);
    return text;
}

void HomeController::recompute() {
    std::set<std::string> played;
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
    // The list and the empty text are both in place before the signal, so a listener never sees
    // one without the other.
    games_ = next;
    emptyText_ = next.isEmpty() ? QString::fromStdString(emptyFilterText(filter)) : QString();

    emit gamesChanged();
}

}  // namespace quorvy
