/*
 * Turns a path into a screen name, parameters and a profile flag by comparing it, segment by
 * segment, with a constant table. Location::parse first separates query and fragment, since
 * matchRoute expects the bare path. Nothing here keeps state between calls.
 */
#include "app/routing/Routes.h"

#include <QUrl>
#include <array>

namespace quorvy {

namespace {

struct RouteDef {
    const char* pattern;
    const char* name;
    bool needsProfile;
    bool online;
};

// Searched from top to bottom, and the first match wins. A segment starting with a colon captures
// a parameter under the name after the colon. Adding a row means raising the array size too.
constexpr std::array<RouteDef, 13> kRoutes{{
    {"/welcome", "welcome", false, false},
    {"/profiles", "profiles", false, false},
    {"/signin", "signin", false, true},
    {"/signup", "signup", false, true},
    {"/verify-email", "verify-email", false, true},
    {"/forgot-password", "forgot-password", false, true},
    {"/reset-password", "reset-password", false, true},
    {"/join/:roomCode", "join", false, true},
    {"/", "home", true, false},
    {"/stats", "stats", true, false},
    {"/game/:gameId", "game", true, false},
    {"/rooms", "rooms", true, true},
    {"/rooms/:roomId", "room", true, true},
}};

// Empty parts are dropped, so "/" has no segments and "/stats/" equals "/stats".
QStringList segments(const QString& path) {
    QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    return parts;
}

std::optional<QVariantMap> matchPattern(const QString& pattern, const QString& path) {
    const QStringList want = segments(pattern);
    const QStringList have = segments(path);
    // Patterns match whole paths only: "/game" and "/game/chess/extra" both fail against
    // "/game/:gameId".
    if (want.size() != have.size()) return std::nullopt;
    QVariantMap params;
    for (qsizetype i = 0; i < want.size(); ++i) {
        if (want[i].startsWith(u':')) {
            // Decoding happens after the split, so an encoded slash stays inside its value;
            // "AB%20C" becomes "AB C". Literal segments are compared undecoded and
            // case-sensitively.
            const QString value = QUrl::fromPercentEncoding(have[i].toUtf8());
            if (value.isEmpty()) return std::nullopt;
            params.insert(want[i].mid(1), value);
        } else if (want[i] != have[i]) {
            return std::nullopt;
        }
    }
    return params;
}

}  // namespace

Location Location::parse(const QString& target) {
    Location loc;
    QString rest = target;
    // The fragment is cut off first, so a question mark after the hash belongs to the fragment and
    // not to the query.
    if (const auto hash = rest.indexOf(u'#'); hash >= 0) {
        loc.fragment = rest.mid(hash + 1);
        rest.truncate(hash);
    }
    if (const auto q = rest.indexOf(u'?'); q >= 0) {
        loc.query = rest.mid(q + 1);
        rest.truncate(q);
    }
    loc.path = rest.isEmpty() ? QStringLiteral("/") : rest;
    // A relative target such as "stats" becomes "/stats".
    if (!loc.path.startsWith(u'/')) loc.path.prepend(u'/');
    return loc;
}

// Empty parts lose their separator, so "/a?" parsed and written back gives "/a".
QString Location::toString() const {
    QString s = path;
    if (!query.isEmpty()) s += u'?' + query;
    if (!fragment.isEmpty()) s += u'#' + fragment;
    return s;
}

std::optional<RouteMatch> matchRoute(const QString& path, bool onlineAvailable) {
    for (const auto& r : kRoutes) {
        // With online unavailable, an online path gives the same empty result as an unknown one.
        if (r.online && !onlineAvailable) continue;
        if (auto params = matchPattern(QString::fromLatin1(r.pattern), path))
            return RouteMatch{QString::fromLatin1(r.name), *params, r.needsProfile};
    }
    return std::nullopt;
}

QStringList routeNames(bool onlineAvailable) {
    QStringList names;
    for (const auto& r : kRoutes)
        if (!r.online || onlineAvailable) names << QString::fromLatin1(r.name);
    return names;
}

}  // namespace quorvy
