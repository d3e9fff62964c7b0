/*
 * Keeps the fixed list of icon names and turns a name and a colour into an address that
 * SvgImageProvider can draw.
 */
#include "app/icons/IconSet.h"

#include "app/core/Log.h"

#include <QUrl>

namespace quorvy {

const QStringList& IconSet::allNames() {
    // A name added here also needs its .svg file in the icon resources.
    static const QStringList names{
        "alert",  "arrow-left", "ban",   "brain",   "check",    "close",     "copy",      "crown",   "dots",
        "filter", "flag",       "gamepad", "globe", "google",   "home",      "key",       "link",    "lock",
        "logout", "mail",       "moon",  "pencil",  "play",     "plus",      "refresh",   "search",  "send",
        "shield", "sound-off",  "sound-on", "sparkles", "star", "sun",       "swords",    "timer",   "trash",
        "trophy", "unlock",     "user-plus", "users", "wifi-off", "wifi"};
    return names;
}

bool IconSet::has(const QString& name) const {
    if (allNames().contains(name)) return true;
    qCWarning(lcQuorvy).noquote() << QStringLiteral("Icon not found: %1").arg(name);
    return false;
}

// An unknown name gives an empty string without logging. The colour is percent-encoded because a
// bare "#" would start a URL fragment: "#ff0000" becomes "%23ff0000".
QString IconSet::source(const QString& name, const QString& color) const {
    if (!allNames().contains(name)) return {};
    return QStringLiteral("image://svg/icons/%1?color=%2").arg(name, QString::fromLatin1(QUrl::toPercentEncoding(color)));
}

}  // namespace quorvy
