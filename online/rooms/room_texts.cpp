#include "online/rooms/room_texts.h"

#include "data/stats/StatsQueries.h"
#include "framework/catalogue/catalogue.h"
#include "online/ApiError.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace quorvy::rooms {

namespace {
struct IconDef {
    const char* key;
    const char* emoji;
};
// Picker order.
const IconDef kIcons[] = {
    {"dice", "🎲"},    {"chess", "♟️"},    {"joystick", "🕹️"}, {"trophy", "🏆"},
    {"puzzle", "🧩"},  {"rocket", "🚀"},   {"star", "⭐"},     {"heart", "💖"},
    {"crown", "👑"},   {"lightning", "⚡"}, {"target", "🎯"},   {"balloon", "🎈"},
    {"cake", "🎂"},    {"campfire", "🔥"},  {"globe", "🌍"},    {"medal", "🏅"},
};
const char* const kAccents[] = {"#2563eb", "#3b82f6", "#0ea5e9", "#22d3ee", "#14b8a6", "#0d9488",
                                "#10b981", "#22c55e", "#16a34a", "#eab308", "#f59e0b", "#d97706",
                                "#f97316", "#ef4444", "#dc2626", "#f43f5e", "#ec4899", "#db2777",
                                "#d946ef", "#a855f7", "#8b5cf6", "#7c3aed", "#6366f1", "#64748b"};
const char* const kOnlineGames[] = {"tic-tac-toe", "connect-four", "memory-match", "ludo", "chess"};
}  // namespace

QVariantList roomIcons() {
    QVariantList out;
    for (const auto& i : kIcons)
        out << QVariantMap{{QStringLiteral("key"), QString::fromUtf8(i.key)}, {QStringLiteral("emoji"), QString::fromUtf8(i.emoji)}};
    return out;
}

QString roomEmoji(const QString& iconKey) {
    for (const auto& i : kIcons)
        if (iconKey == QLatin1String(i.key)) return QString::fromUtf8(i.emoji);
    return QString::fromUtf8(kIcons[0].emoji);
}

QStringList roomAccents() {
    QStringList out;
    for (const char* a : kAccents) out << QString::fromLatin1(a);
    return out;
}

QStringList onlineGameIds() {
    QStringList out;
    for (const char* g : kOnlineGames) out << QString::fromLatin1(g);
    return out;
}

QVariantList defaultGameChoices() {
    QVariantList out{QVariantMap{{QStringLiteral("id"), QString()}, {QStringLiteral("name"), QStringLiteral("No default game")}}};
    for (const char* id : kOnlineGames) {
        const GameEntry* g = findGame(id);
        const QString name = g ? QString::fromStdString(g->name) : QString::fromLatin1(id);
        out << QVariantMap{{QStringLiteral("id"), QString::fromLatin1(id)}, {QStringLiteral("name"), name}};
    }
    return out;
}

QString safeAccent(const QString& accent) {
    static const QRegularExpression hex(QStringLiteral("^#[0-9a-fA-F]{6}$"));
    return hex.match(accent).hasMatch() ? accent.toLower() : QString::fromLatin1(kDefaultAccent);
}

QString roomNameError(const QString& name) {
    return name.trimmed().size() < 2 ? QStringLiteral("Room name must be at least 2 characters") : QString();
}

QJsonObject roomBody(const QString& name, const QString& iconKey, const QString& accentColor,
                     const QString& defaultGameId, bool allowGuestChallenges, const bool* isLocked) {
    QJsonObject body{{QStringLiteral("name"), name.trimmed()},
                     {QStringLiteral("iconKey"), iconKey},
                     {QStringLiteral("accentColor"), accentColor},
                     {QStringLiteral("settings"), QJsonObject{{QStringLiteral("allowGuestChallenges"), allowGuestChallenges}}}};
    if (!defaultGameId.isEmpty()) body.insert(QStringLiteral("defaultGameId"), defaultGameId);
    if (isLocked) body.insert(QStringLiteral("isLocked"), *isLocked);
    return body;
}

QString memberCountText(int n) {
    return n == 1 ? QStringLiteral("1 member") : QStringLiteral("%1 members").arg(n);
}

QString playersInsideText(int n) {
    return QStringLiteral("%1 %2 inside").arg(n).arg(n == 1 ? QStringLiteral("player") : QStringLiteral("players"));
}

QString onlineOfTotalText(int online, int total) { return QStringLiteral("%1 of %2 online").arg(online).arg(total); }

qint64 isoToMs(const QString& isoTime) {
    if (isoTime.isEmpty()) return -1;
    QDateTime t = QDateTime::fromString(isoTime, Qt::ISODateWithMs);
    if (!t.isValid()) t = QDateTime::fromString(isoTime, Qt::ISODate);
    return t.isValid() ? t.toMSecsSinceEpoch() : -1;
}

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
    return at < 0 ? QString() : QStringLiteral("Expires ") + relativeTimeText(at, nowMs);
}

QString blockedLine(const QString& isoTime, const QString& reason) {
    const qint64 at = isoToMs(isoTime);
    QString line = QStringLiteral("Blocked");
    if (at >= 0)
        line += QLatin1Char(' ') +
                QLocale(QLocale::English).toString(QDateTime::fromMSecsSinceEpoch(at).toLocalTime().date(), QStringLiteral("d MMM yyyy"));
    if (!reason.trimmed().isEmpty()) line += QStringLiteral(" · ") + reason.trimmed();
    return line;
}

MemberActions memberActions(bool viewerIsAdminFlag, bool isViewer, bool memberOnline, bool challengingAllowedFlag) {
    MemberActions a;
    a.challenge = challengingAllowedFlag && !isViewer && memberOnline;
    a.remove = viewerIsAdminFlag && !isViewer;
    a.block = viewerIsAdminFlag && !isViewer;
    return a;
}

bool viewerIsAdmin(const QString& viewerRosterRole, bool signedIn, const QString& accountId, const QString& adminUserId) {
    if (viewerRosterRole == QLatin1String("admin")) return true;
    return signedIn && !accountId.isEmpty() && accountId == adminUserId;
}

bool challengingAllowed(bool hasAccess, bool live, bool signedIn, const QJsonObject& room) {
    if (!hasAccess || !live) return false;
    if (signedIn) return true;
    const QJsonValue allow = room.value(QStringLiteral("settings")).toObject().value(QStringLiteral("allowGuestChallenges"));
    return !allow.isBool() || allow.toBool();
}

QString screenError(const std::exception& error, const QString& fallback) {
    if (const auto* api = dynamic_cast<const ApiError*>(&error)) {
        if (api->statusFlag() == QLatin1String("NETWORK_ERROR")) return api->message();
        const QJsonValue text = api->body() ? api->body()->value(QStringLiteral("message")) : QJsonValue();
        if (text.isString() && !text.toString().trimmed().isEmpty()) return api->message();
    }
    return fallback;
}

QString connectionLabel(const QString& state, bool hasAccess) {
    if (!hasAccess) return QStringLiteral("Not connected");
    if (state == QLatin1String("connecting")) return QStringLiteral("Connecting…");
    if (state == QLatin1String("live")) return QStringLiteral("Live");
    if (state == QLatin1String("reconnecting")) return QStringLiteral("Reconnecting…");
    if (state == QLatin1String("takenOver")) return QStringLiteral("Opened in another tab");
    if (state == QLatin1String("evicted")) return QStringLiteral("No longer in this room");
    return QStringLiteral("Offline");
}

}  // namespace quorvy::rooms
