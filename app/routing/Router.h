#pragma once
// Navigation with a history stack, the route table and the guards: screens inside the
// shell need an active profile, and a game path needs a game the catalogue knows.

#include "app/routing/Routes.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quorvy {

class AppStore;

class Router : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(QString path READ path NOTIFY locationChanged)
    Q_PROPERTY(QString query READ query NOTIFY locationChanged)
    Q_PROPERTY(QString fragment READ fragment NOTIFY locationChanged)
    Q_PROPERTY(QString routeName READ routeName NOTIFY locationChanged)
    Q_PROPERTY(QVariantMap params READ params NOTIFY locationChanged)
    Q_PROPERTY(QString gameId READ gameId NOTIFY locationChanged)
    Q_PROPERTY(bool inShell READ inShell NOTIFY locationChanged)
    Q_PROPERTY(bool canGoBack READ canGoBack NOTIFY locationChanged)
    /// The navigation state of the current entry (the sign-in screen reads `from` from it).
    Q_PROPERTY(QVariantMap state READ state NOTIFY locationChanged)

public:
    Router(AppStore* store, const QString& initialPath, QObject* parent = nullptr);
    static Router* create(QQmlEngine*, QJSEngine*);

    QString location() const { return current().toString(); }
    QString path() const { return current().path; }
    QString query() const { return current().query; }
    QString fragment() const { return current().fragment; }
    /// The matched route's name, or empty when the path matches nothing.
    QString routeName() const { return match_ ? match_->name : QString(); }
    QVariantMap params() const { return match_ ? match_->params : QVariantMap(); }
    QString gameId() const { return params().value(QStringLiteral("gameId")).toString(); }
    /// True for routes shown inside the shell (header + main area).
    bool inShell() const { return match_ && match_->needsProfile; }
    bool canGoBack() const { return history_.size() > 1; }
    QVariantMap state() const { return current().state; }
    /// The history stack, oldest first (for tests).
    QStringList history() const;

    /// Goes to `target` (path with optional query and fragment); `replace` overwrites the current entry.
    /// `state` travels with the new entry (e.g. {from: "/join/ABC123"} for the sign-in screen).
    Q_INVOKABLE void navigate(const QString& target, bool replace = false, const QVariantMap& state = {});
    /// Returns to the previous entry; false when there is none.
    Q_INVOKABLE bool back();
    /// Asks the current screen to scroll to the top left at once (a new round starts).
    Q_INVOKABLE void requestScrollReset() { emit scrollResetRequested(); }

signals:
    void locationChanged();
    /// Only when the path part changes (not the query or fragment): screens scroll to the top.
    void pathChanged();
    void scrollResetRequested();

private:
    const Location& current() const { return history_.back(); }
    void settle(const QString& previousPath);
    bool applyGuards();

    AppStore* store_;
    std::vector<Location> history_;
    std::optional<RouteMatch> match_;
};

}  // namespace quorvy
