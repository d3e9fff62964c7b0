#pragma once
// The small texts and rules of the room screens: the pickers' lists as the screens use
// them (from RoomService), counts, presence lines, error texts and which member actions a
// viewer may use. Pure functions, so the screens and their tests share them.

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <exception>

namespace quorvy::rooms {

/// New rooms start with these.
inline constexpr const char* kDefaultIcon = "dice";
inline constexpr const char* kDefaultAccent = "#6366f1";
inline constexpr int kRoomNameMax = 40;
inline constexpr int kGuestNameMax = 24;

/// The 16 room icons in picker order: [{key, emoji}].
QVariantList roomIcons();
/// The emoji shown for an icon key; an unknown key shows the dice.
QString roomEmoji(const QString& iconKey);
/// The 24 accent colours in picker order.
QStringList roomAccents();
/// The games with an online rule set, in order.
QStringList onlineGameIds();
/// "No default game" first, then the online games by catalogue name: [{id, name}] (id "" for none).
QVariantList defaultGameChoices();

/// An accent as the screens may use it: a "#" and six hex digits, else the default accent.
QString safeAccent(const QString& accent);

/// "Room name must be at least 2 characters" for a trimmed name shorter than 2, else empty.
QString roomNameError(const QString& name);
/// "{n} member" / "{n} members".
QString memberCountText(int n);
/// "{n} player inside" / "{n} players inside".
QString playersInsideText(int n);
/// "{online} of {total} online".
QString onlineOfTotalText(int online, int total);

/// A member's presence line: "Online", "Offline" (never seen) or "Seen {time ago}", then
/// " · {wins}/{plays} wins" when plays is above 0. Times are ISO texts; `nowMs` is the clock.
QString presenceLine(const QVariantMap& member, qint64 nowMs);
/// "Expires {time from now}".
QString expiresText(const QString& isoTime, qint64 nowMs);
/// "Blocked {d MMM yyyy}" and " · {reason}" when there is one.
QString blockedLine(const QString& isoTime, const QString& reason);

/// Milliseconds since the epoch of an ISO time text, or -1 when it does not parse.
qint64 isoToMs(const QString& isoTime);

/// What the row menu of a member offers the viewer.
struct MemberActions {
    bool challenge = false;
    bool remove = false;
    bool block = false;
    bool any() const { return challenge || remove || block; }
};
MemberActions memberActions(bool viewerIsAdmin, bool isViewer, bool memberOnline, bool challengingAllowed);

/// The viewer is the room's admin: their roster entry says so, or they are signed in and
/// the room names their account as its admin.
bool viewerIsAdmin(const QString& viewerRosterRole, bool signedIn, const QString& accountId, const QString& adminUserId);
/// Challenging is allowed with access, a live channel, and either an account or a room that
/// lets guests challenge (an unknown setting counts as yes).
bool challengingAllowed(bool hasAccess, bool live, bool signedIn, const QJsonObject& room);

/// The text a screen shows for a failed request: the server's own message when it sent
/// one, the offline text when the server could not be reached, else the screen's fallback.
QString screenError(const std::exception& error, const QString& fallback);

/// The connection label of a channel state; "Not connected" without access.
QString connectionLabel(const QString& state, bool hasAccess);

}  // namespace quorvy::rooms
