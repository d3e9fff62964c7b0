#pragma once
// The route table: which screen a path shows, and whether it needs a profile.

#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

namespace quorvy {

/// A path split into its parts (the query without "?", the fragment without "#").
struct Location {
    QString path;
    QString query;
    QString fragment;
    /// The navigation state given with this entry (e.g. {from: "/rooms"}); not part of the URL.
    QVariantMap state;
    /// Splits "/a/b?x=1#y"; an empty path becomes "/".
    static Location parse(const QString& target);
    QString toString() const;
    bool operator==(const Location&) const = default;
};

/// The screen a path matched, with its parameters.
struct RouteMatch {
    QString name;          ///< welcome, profiles, signin, ..., home, stats, game, rooms, room
    QVariantMap params;    ///< e.g. {gameId: "chess"}
    bool needsProfile = false;
};

/// Matches a path against the route table; online routes exist only when online is available.
/// There is no catch-all: an unknown path matches nothing.
std::optional<RouteMatch> matchRoute(const QString& path, bool onlineAvailable);

/// Names of every route, for tests that visit them all.
QStringList routeNames(bool onlineAvailable);

}  // namespace quorvy
