/*
 * Works out the words and buttons of a challenge from three inputs: the JSON record, the viewer's
 * member id and the current time in milliseconds. Nothing is kept between calls, so the same
 * inputs give the same answer. String fields go through field, where a missing or non-string value
 * reads as empty, and an empty targetMemberId means the challenge is open to the room. Expiry goes
 * through expiresMs, so isLive and timeLeftText agree on when a challenge ends.
 */
#include "online/matches/challenge_texts.h"

#include <QDateTime>
#include <QJsonArray>
#include <algorithm>

namespace quorvy::challenges {

namespace {
QString field(const QJsonObject& c, const char* key) { return c.value(QLatin1String(key)).toString(); }
QString nameOr(const QString& name) { return name.trimmed().isEmpty() ? QStringLiteral("A player") : name; }
bool isTargeted(const QJsonObject& c) { return !field(c, "targetMemberId").isEmpty(); }
// Returns -1 for a missing or unreadable time; isLive tests for that before comparing with the
// clock.
qint64 expiresMs(const QJsonObject& c) {
    const QDateTime at = QDateTime::fromString(field(c, "expiresAt"), Qt::ISODateWithMs);
    return at.isValid() ? at.toMSecsSinceEpoch() : -1;
}
}  // namespace

QString whoLine(const QJsonObject& c, const QString& viewerId, const QString& challengerName) {
    // Without the empty check, a viewer with no id would match a record that has no fromMemberId.
    const bool mine = !viewerId.isEmpty() && field(c, "fromMemberId") == viewerId;
    if (mine) return isTargeted(c) ? QStringLiteral("You challenged a player") : QStringLiteral("Your open challenge");
    const QString name = nameOr(challengerName);
    if (!isTargeted(c)) return QStringLiteral("%1 is looking to play").arg(name);
    return field(c, "targetMemberId") == viewerId ? QStringLiteral("%1 challenged you").arg(name)
                                                  : QStringLiteral("%1 challenged someone").arg(name);
}

QString seatsText(const QJsonObject& c) {
    // A missing count reads as 2 and a smaller one is raised to 2. The challenger takes a seat
    // without being listed, hence the + 1: two accepted for two seats gives min(2, 3), "2/2".
    const int required = std::max(2, c.value(QStringLiteral("requiredPlayers")).toInt(2));
    const int accepted = static_cast<int>(c.value(QStringLiteral("acceptedMemberIds")).toArray().size());
    return QStringLiteral("%1/%2").arg(std::min(required, accepted + 1)).arg(required);
}

bool isLive(const QJsonObject& c, qint64 nowMs) {
    const qint64 at = expiresMs(c);
    return at >= 0 && at > nowMs;
}

QString timeLeftText(const QJsonObject& c, qint64 nowMs) {
    if (!isLive(c, nowMs)) return {};
    // Rounds down, so 999 ms reads "0s left" while the challenge is still live.
    const qint64 seconds = (expiresMs(c) - nowMs) / 1000;
    if (seconds >= 60) return QStringLiteral("%1m %2s left").arg(seconds / 60).arg(seconds % 60);
    return QStringLiteral("%1s left").arg(seconds);
}

CardActions cardActions(const QJsonObject& c, const QString& viewerId) {
    CardActions a;
    if (viewerId.isEmpty()) return a;
    const bool open = field(c, "status") == QLatin1String("open");
    // The challenger's branch returns first, so a viewer is not offered their own challenge, and a
    // closed one offers them nothing.
    if (field(c, "fromMemberId") == viewerId) {
        a.cancel = open;
        return a;
    }
    if (c.value(QStringLiteral("acceptedMemberIds")).toArray().contains(viewerId)) {
        a.waiting = true;
        return a;
    }
    if (open && (!isTargeted(c) || field(c, "targetMemberId") == viewerId)) {
        a.accept = true;
        a.secondary = isTargeted(c) ? QStringLiteral("Decline") : QStringLiteral("Dismiss");
    }
    return a;
}

QString noticeLine(const QJsonObject& c, const QString& challengerName, const QString& gameName) {
    const QString name = nameOr(challengerName);
    return isTargeted(c) ? QStringLiteral("%1 challenged you to %2").arg(name, gameName)
                         : QStringLiteral("%1 is looking to play %2").arg(name, gameName);
}

bool concernsViewer(const QJsonObject& c, const QString& viewerId) {
    if (viewerId.isEmpty() || field(c, "fromMemberId") == viewerId) return false;
    return !isTargeted(c) || field(c, "targetMemberId") == viewerId;
}

}  // namespace quorvy::challenges
