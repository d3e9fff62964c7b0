/*
 * Keeps the history stack and decides which location is really shown. Each move changes the stack
 * first, then applyGuards may overwrite the top entry and refresh match_, and settle sends the
 * signals last, so listeners see only the final location. The guards also run again when the
 * store's start-up state or profiles change. The stack is never empty, which current() relies on.
 */
#include "app/routing/Router.h"

#include "app/core/AppContext.h"
#include "app/store/AppStore.h"
#include "framework/catalogue/catalogue.h"

namespace quorvy {

Router::Router(AppStore* store, const QString& initialPath, QObject* parent) : QObject(parent), store_(store) {
    history_.push_back(Location::parse(initialPath));
    match_ = matchRoute(current().path, store_->onlineAvailable());
    // The guards depend on what start-up and the profile screens change.
    auto recheck = [this] {
        // Taken before the guards run, because a redirect overwrites the entry that path() reads.
        const QString before = path();
        if (applyGuards()) settle(before);
    };
    connect(store_, &AppStore::initializedChanged, this, recheck);
    connect(store_, &AppStore::activeProfileChanged, this, recheck);
    connect(store_, &AppStore::profilesChanged, this, recheck);
}

Router* Router::create(QQmlEngine*, QJSEngine*) { return AppContext::exposeToQml(AppContext::current().router()); }

QStringList Router::history() const {
    QStringList out;
    for (const auto& l : history_) out << l.toString();
    return out;
}

void Router::navigate(const QString& target, bool replace, const QVariantMap& state) {
    const QString before = path();
    Location next = Location::parse(target);
    next.state = state;
    if (replace)
        history_.back() = next;
    else
        history_.push_back(next);
    applyGuards();
    settle(before);
}

bool Router::back() {
    // The last entry must stay, since current() reads history_.back().
    if (history_.size() < 2) return false;
    const QString before = path();
    history_.pop_back();
    // The entry was allowed when it was visited, but the active profile may have changed since
    // then.
    applyGuards();
    settle(before);
    return true;
}

void Router::settle(const QString& previousPath) {
    emit locationChanged();
    if (path() != previousPath) emit pathChanged();
}

// Redirects (always replacing the current entry) until the location is allowed.
// Returns true when it changed anything.
bool Router::applyGuards() {
    bool changed = false;
    // Each pass matches again after a redirect, so match_ describes the new entry: /game/chess
    // without profiles becomes /welcome in the first pass and is accepted in the second. The limit
    // stops redirects that point at each other.
    for (int guard = 0; guard < 4; ++guard) {
        match_ = matchRoute(current().path, store_->onlineAvailable());
        // Before start-up has finished the profiles are not known yet, so nothing is redirected. A
        // path without a route is left as it is.
        if (!store_->initialized() || !match_) break;
        QString redirect;
        if (match_->needsProfile && !store_->hasActiveProfile())
            redirect = store_->profiles().isEmpty() ? QStringLiteral("/welcome") : QStringLiteral("/profiles");
        else if (match_->name == QLatin1String("game") && !findGame(gameId().toStdString()))
            redirect = QStringLiteral("/");
        else if (match_->name == QLatin1String("welcome") && store_->hasActiveProfile())
            redirect = QStringLiteral("/");
        if (redirect.isEmpty()) break;
        history_.back() = Location::parse(redirect);
        changed = true;
    }
    return changed;
}

}  // namespace quorvy
