/*
 * Supplies the wording and the small decisions the room screens share, as functions that keep no
 * state of their own between calls. Icon, colour and game lists are taken from RoomService, so
 * pickers and checks agree on one source. Time texts all pass through isoToMs(), whose negative
 * result means "no usable time" and selects the shorter wording. The permission helpers work
 * purely on the flags and room data handed in, so callers must call them again when those change.
 */
#include "online/rooms/room_texts.h"

#include "data/stats/StatsQueries.h"
#include "framework/catalogue/catalogue.h"
#include "online/ApiError.h"
#include "online/RealtimeService.h"
#include "online/RoomService.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace quorvy::rooms {


QVariantList roomIcons() {
    QVariantList out;
    for (const QString& key : RoomService::iconKeys())
        out << QVariantMap{{QStringLiteral("key"), key}, {QStringLiteral("emoji"), RoomService::iconEmoji(key)}};
    return out;
}

QString roomEmoji(const QString& iconKey) { return RoomService::iconEmoji(iconKey); }
QStringList roomAccents() { return RoomService::accentColors(); }
QStringList onlineGameIds() { return RoomService::onlineGameIds(); }

QVariantList defaultGameChoices() {
    // The first row's empty id is the value the dialog stores for a room without a default game.
    QVariantList out{QVariantMap{{QStringLiteral("id"), QString()}, {QStringLiteral("name"), QStringLiteral("No default game")}}};
    for (const QString& id : RoomService::onlineGameIds()) {
        const GameEntry* g = findGame(id.toStdString());
        // A game the catalogue doesn't know still gets a row, labelled with its id.
        const QString name = g ? QString::fromStdString(g->name) : id;
        out << QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
    }
    return out;
}

// Accepts only # and six hex digits, and lower-cases them so equal colours compare equal:
// "#A1B2C3" becomes "#a1b2c3", while the short form "#abc" gives the default accent.
QString safeAccent(const QString& accent) {
    static const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    return hex.match(accent).hasMatch() ? accent.toLower() : QString::fromLatin1(kDefaultAccent);
}

QString roomNameError(const QString& name) {
    // Surrounding spaces don't count: "  a " trims to one character and is refused.
    return name.trimmed().size() < 2 ? QStringLiteral("Room name must be at least 2 characters") : QString();
}

QString memberCountText(int n) {
    return n == 1 ? QStringLiteral("1 member") : QStringLiteral("%1 members").arg(n);
}

QString playersInsideText(int n) {
    return QStringLiteral("%1 %2 inside").arg(n).arg(n == 1 ? QStringLiteral("player") : QStringLiteral("players"));
}

QString onlineOfTotalText(int online, int total) { return QStringLiteral("%1 of %2 online").arg(online).arg(total); }

// Returns -1 for an empty or unreadable time. Callers test the sign, so they need no separate
// validity flag.
qint64 isoToMs(const QString& isoTime) {
    if (isoTime.isEmpty()) return -1;
    QDateTime t = QDateTime::fromString(isoTime, Qt::ISODateWithMs);
    if (!t.isValid()) t = QDateTime::fromString(isoTime, Qt::ISODate);
    return t.isValid() ? t.toMSecsSinceEpoch() : -1;
}

// Builds the state first, then adds the score only if games were played: an online member with 3
// wins in 5 plays reads "Online · 3/5 wins", one with 0 plays just "Online". Offline members
// without a readable last visit read "Offline".
QString presenceLine(const QVariantMap& member, qint64 nowMs) {
    QString line;
    if (member.value(QStringLiteral("isOnline")).toBool()) {
        line = QStringLiteral("Online");
    } else {
        const qint64 seen = isoToMs(member.value(QStringLiteral("lastSeenAt")).toString());
        line = seen < 0 ? QStringLiteral("Offline") : QStringLiteral("Seen ") + relativeTimeText(seen, nowMs);
    }
    const int plays = member.value(QStringLiteral("plays")).toInt();
    if (plays > 0)
        line += QStringLiteral(" · %1/%2 wins").arg(member.value(QStringLiteral("wins")).toInt()).arg(plays);
    return line;
}

QString expiresText(const QString& isoTime, qint64 nowMs) {
    const qint64 at = isoToMs(isoTime);
    // No readable time gives an empty text, so no half sentence is left on the row.
    return at < 0 ? QString() : QStringLiteral("Expires ") + relativeTimeText(at, nowMs);
}

QString blockedLine(const QString& isoTime, const QString& reason) {
    const qint64 at = isoToMs(isoTime);
    QString line = QStringLiteral("Blocked");
    // The date is the viewer's local day, so a block at 23:30 UTC shows the next day two hours
    // further east. The English locale keeps the month name in the language of the other texts.
    if (at >= 0)
        line += QLatin1Char(' ') +
                QLocale(QLocale::English).toString(QDateTime::fromMSecsSinceEpoch(at).toLocalTime().date(), QStringLiteral("d MMM yyyy"));
    if (!reason.trimmed().isEmpty()) line += QStringLiteral(" · ") + reason.trimmed();
    return line;
}

// Nobody can act on their own row. Being offline rules out only the challenge: an admin can still
// remove or block an offline member.
MemberActions memberActions(bool viewerIsAdminFlag, bool isViewer, bool memberOnline, bool challengingAllowedFlag) {
    MemberActions a;
    a.challenge = challengingAllowedFlag && !isViewer && memberOnline;
    a.remove = viewerIsAdminFlag && !isViewer;
    a.block = viewerIsAdminFlag && !isViewer;
    return a;
}

bool viewerIsAdmin(const QString& viewerRosterRole, bool signedIn, const QString& accountId, const QString& adminUserId) {
    if (viewerRosterRole == QLatin1String("admin")) return true;
    // The empty check matters: without it a missing account id would equal a missing adminUserId
    // and make the viewer an admin.
    return signedIn && !accountId.isEmpty() && accountId == adminUserId;
}

bool challengingAllowed(bool hasAccess, bool live, bool signedIn, const QJsonObject& room) {
    if (!hasAccess || !live) return false;
    // The room's guest setting is read only for viewers who aren't signed in; access and a live
    // connection are required of everyone.
    if (signedIn) return true;
    const QJsonValue allow = room.value(QStringLiteral("settings")).toObject().value(QStringLiteral("allowGuestChallenges"));
    // Only an explicit false forbids it; a missing or non-bool value allows the challenge.
    return !allow.isBool() || allow.toBool();
}

// Shows an API error's own message only for a network failure or when the response body carries a
// non-blank message. Any other error gets the caller's fallback, so technical text goes to the log
// and not to the screen.
QString screenError(const std::exception& error, const QString& fallback) {
    if (const auto* api = dynamic_cast<const ApiError*>(&error)) {
        if (api->statusFlag() == QLatin1String("NETWORK_ERROR")) return api->message();
        const QJsonValue text = api->body() ? api->body()->value(QStringLiteral("message")) : QJsonValue();
        if (text.isString() && !text.toString().trimmed().isEmpty()) return api->message();
    }
    return fallback;
}

// Missing access wins over any state. The state name is matched back to its enum value to find the
// label, so a state added to the enum must join this list too, or it will read as offline.
QString connectionLabel(const QString& state, bool hasAccess) {
    if (!hasAccess) return QStringLiteral("Not connected");
    for (ConnectionState s : {ConnectionState::Offline, ConnectionState::Connecting, ConnectionState::Live,
                              ConnectionState::Reconnecting, ConnectionState::TakenOver, ConnectionState::Evicted})
        if (connectionStateName(s) == state) return connectionStateLabel(s);
    return connectionStateLabel(ConnectionState::Offline);
}

}  // namespace quorvy::rooms
