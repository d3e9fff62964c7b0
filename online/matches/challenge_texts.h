#pragma once
// The texts of a challenge card and of an incoming-challenge notice, worked out from the
// challenge record, the viewer's member id and the clock (so tests pin them all).

#include <QJsonObject>
#include <QString>

namespace quorvy::challenges {

/// "You challenged a player", "Your open challenge", "{name} challenged you",
/// "{name} challenged someone" or "{name} is looking to play"; an empty name reads "A player".
QString whoLine(const QJsonObject& challenge, const QString& viewerId, const QString& challengerName);
/// "{taken}/{requiredPlayers}", taken = min(requiredPlayers, accepted + 1).
QString seatsText(const QJsonObject& challenge);
/// "{m}m {s}s left" from one minute up, else "{s}s left"; "" once expired or unreadable.
QString timeLeftText(const QJsonObject& challenge, qint64 nowMs);
/// expiresAt lies after nowMs.
bool isLive(const QJsonObject& challenge, qint64 nowMs);

/// What a card offers the viewer.
struct CardActions {
    bool accept = false;
    QString secondary;  ///< "Decline" (targeted) or "Dismiss" (open), with accept; else ""
    bool cancel = false;
    bool waiting = false;  ///< "Waiting for players…"
};
CardActions cardActions(const QJsonObject& challenge, const QString& viewerId);

/// The notice's line: "{name} challenged you to {game}" or "{name} is looking to play {game}".
QString noticeLine(const QJsonObject& challenge, const QString& challengerName, const QString& gameName);
/// A challengeCreated this viewer should be told about: aimed at them or open, not their own.
bool concernsViewer(const QJsonObject& challenge, const QString& viewerId);

}  // namespace quorvy::challenges
