/*
 * Turns each room operation into one REST request through the shared AjaxService and hands back a
 * future of the answer. A method builds the path from escaped pieces, usually adds the room id to
 * the request options, then passes the raw JSON future through a small adapter that checks its
 * shape or drops the value. Wrong shapes and failed requests both reach the caller as a failed
 * future, not as a thrown call. Methods returning QFuture<QJsonValue> skip that check, so their
 * callers must test the shape. The remaining code converts room drafts and join answers to and
 * from JSON and supplies fixed lists of icons, colours and game ids.
 */
#include "online/RoomService.h"

#include <QUrl>

namespace quorvy {

namespace {

// For path pieces only; values placed after a "?" go through AjaxService::queryValue instead, as
// in getLeaderboard.
QString seg(const QString& value) { return AjaxService::segment(value); }

// Carries the room id beside the path, so the request layer learns which room a call concerns
// without parsing the address.
RequestOptions roomOptions(const QString& roomId) {
    RequestOptions o;
    o.roomId = roomId;
    return o;
}

RequestOptions noToken() {
    RequestOptions o;
    o.auth = false;
    return o;
}

// One error for every answer of the wrong shape, so callers handle it like any other ApiError.
ApiError badAnswer() { return ApiError(ApiError::defaultText(), QStringLiteral("SERVER_ERROR"), 200); }

// The throw happens inside the continuation, so it is stored in the returned future and surfaces
// when the result is read. If the request itself failed, the continuation is skipped and the
// original error passes through unchanged. An empty object is accepted; null or an array is not.
QFuture<QJsonObject> asObject(QFuture<QJsonValue> f) {
    return f.then([](const QJsonValue& v) {
        if (!v.isObject()) throw badAnswer();
        return v.toObject();
    });
}

// Same rule as asObject: an empty list is a valid answer, while null or an object fails the
// future.
QFuture<QJsonArray> asArray(QFuture<QJsonValue> f) {
    return f.then([](const QJsonValue& v) {
        if (!v.isArray()) throw badAnswer();
        return v.toArray();
    });
}

// Ignores whatever value came back, but still waits for it and still fails when the request fails,
// because the continuation takes a value and not a future.
QFuture<void> asNothing(QFuture<QJsonValue> f) {
    return f.then([](const QJsonValue&) {});
}

}  // namespace

QJsonObject RoomDraft::toJson(bool forUpdate) const {
    QJsonObject body{
        {QStringLiteral("name"), name.trimmed()},
        {QStringLiteral("iconKey"), iconKey},
        {QStringLiteral("accentColor"), accentColor},
        {QStringLiteral("settings"), QJsonObject{{QStringLiteral("allowGuestChallenges"), allowGuestChallenges}}},
    };
    // With no default game the key is left out altogether, rather than sent as an empty text.
    if (!defaultGameId.isEmpty()) body.insert(QStringLiteral("defaultGameId"), defaultGameId);
    // The condition tests whether isLocked holds a value, not whether that value is true: an
    // update with isLocked set to false sends "isLocked": false, and an unset one sends no key. A
    // creation never sends it.
    if (forUpdate && isLocked) body.insert(QStringLiteral("isLocked"), *isLocked);
    return body;
}

// Reads a room leniently: a missing or non-text icon or colour leaves the draft's own default in
// place instead of overwriting it with an empty text.
RoomDraft RoomDraft::fromRoom(const QJsonObject& room) {
    RoomDraft d;
    d.name = room.value(QStringLiteral("name")).toString();
    if (room.value(QStringLiteral("iconKey")).isString()) d.iconKey = room.value(QStringLiteral("iconKey")).toString();
    if (room.value(QStringLiteral("accentColor")).isString())
        d.accentColor = room.value(QStringLiteral("accentColor")).toString();
    d.defaultGameId = room.value(QStringLiteral("defaultGameId")).toString();
    const QJsonValue allow = room.value(QStringLiteral("settings")).toObject().value(QStringLiteral("allowGuestChallenges"));
    // Only a real JSON false turns guest challenges off; a missing, null or non-boolean setting
    // counts as allowed.
    d.allowGuestChallenges = allow.isBool() ? allow.toBool() : true;
    // Strict comparison, so absent, null, 1 or "true" all give false. The field always ends up
    // holding a value, which means a draft made here and passed to updateRoom always sends
    // isLocked.
    d.isLocked = room.value(QStringLiteral("isLocked")) == QJsonValue(true);
    return d;
}

// Only the outer shape is enforced. Missing fields become empty texts or an empty room, so callers
// must look at status before relying on the rest.
JoinAnswer JoinAnswer::fromJson(const QJsonValue& value) {
    if (!value.isObject()) throw badAnswer();
    const QJsonObject o = value.toObject();
    JoinAnswer a;
    a.status = o.value(QStringLiteral("status")).toString();
    a.conflictMemberId = o.value(QStringLiteral("conflictMemberId")).toString();
    a.conflictDisplayName = o.value(QStringLiteral("conflictDisplayName")).toString();
    a.room = o.value(QStringLiteral("room")).toObject();
    return a;
}

// Trimming comes first, since a trailing space would hide the slashes from the loop: " base// "
// becomes "base//", then "base". shareLink can then add "/join/" without doubling a slash.
RoomService::RoomService(std::shared_ptr<AjaxService> ajax, QString shareBaseUrl)
    : ajax_(std::move(ajax)), shareBaseUrl_(std::move(shareBaseUrl).trimmed()) {
    while (shareBaseUrl_.endsWith(u'/')) shareBaseUrl_.chop(1);
}

QString RoomService::shareLink(const QString& roomCode) const {
    return shareBaseUrl_ + QStringLiteral("/join/") + seg(roomCode);
}

QFuture<QJsonObject> RoomService::createRoom(const RoomDraft& draft) {
    return asObject(ajax_->post(QStringLiteral("/rooms"), QJsonValue(draft.toJson(false))));
}

QFuture<QJsonArray> RoomService::listRooms() { return asArray(ajax_->get(QStringLiteral("/rooms"))); }

QFuture<QJsonObject> RoomService::getRoom(const QString& roomId) {
    return asObject(ajax_->get(QStringLiteral("/rooms/") + seg(roomId), roomOptions(roomId)));
}

QFuture<QJsonObject> RoomService::updateRoom(const QString& roomId, const RoomDraft& draft) {
    return asObject(ajax_->put(QStringLiteral("/rooms/") + seg(roomId), draft.toJson(true), roomOptions(roomId)));
}

QFuture<void> RoomService::deleteRoom(const QString& roomId) {
    return asNothing(ajax_->del(QStringLiteral("/rooms/") + seg(roomId), std::nullopt, roomOptions(roomId)));
}

// Sent with auth off, and without room options because only the code is known at this point.
QFuture<QJsonObject> RoomService::previewByCode(const QString& roomCode) {
    return asObject(ajax_->get(QStringLiteral("/rooms/code/") + seg(roomCode), noToken()));
}

// Uses the token given by the caller and leaves auth at its default, unlike previewByCode.
// JoinAnswer::fromJson does its own shape check, so asObject is not needed; its throw fails the
// returned future.
QFuture<JoinAnswer> RoomService::joinByCode(const QString& roomCode, const QJsonObject& body, const QString& guestToken) {
    RequestOptions o;
    o.token = guestToken;
    return ajax_->post(QStringLiteral("/rooms/code/") + seg(roomCode) + QStringLiteral("/join"), QJsonValue(body), o)
        .then([](const QJsonValue& v) { return JoinAnswer::fromJson(v); });
}

QFuture<void> RoomService::leaveRoom(const QString& roomId) {
    return asNothing(ajax_->post(QStringLiteral("/rooms/") + seg(roomId) + QStringLiteral("/leave"), std::nullopt,
                                 roomOptions(roomId)));
}

QFuture<QJsonArray> RoomService::getMembers(const QString& roomId) {
    return asArray(ajax_->get(QStringLiteral("/rooms/") + seg(roomId) + QStringLiteral("/members"), roomOptions(roomId)));
}

QFuture<void> RoomService::removeMember(const QString& roomId, const QString& memberId) {
    return asNothing(ajax_->del(QStringLiteral("/rooms/") + seg(roomId) + QStringLiteral("/members/") + seg(memberId),
                                std::nullopt, roomOptions(roomId)));
}

QFuture<QJsonArray> RoomService::listBlocks(const QString& roomId) {
    return asArray(ajax_->get(QStringLiteral("/rooms/") + seg(roomId) + QStringLiteral("/blocks"), roomOptions(roomId)));
}

QFuture<QJsonValue> RoomService::blockMember(const QString& roomId, const QString& memberId, const QString& reason) {
    QJsonObject body{{QStringLiteral("memberId"), memberId}};
    // A reason of spaces only is treated as none and the key is omitted; " spam " is sent as
    // "spam".
    if (!reason.trimmed().isEmpty()) body.insert(QStringLiteral("reason"), reason.trimmed());
    return ajax_->post(QStringLiteral("/rooms/") + seg(roomId) + QStringLiteral("/blocks"), QJsonValue(body),
                       roomOptions(roomId));
}

QFuture<void> RoomService::unblockMember(const QString& roomId, const QString& memberId) {
    return asNothing(ajax_->del(QStringLiteral("/rooms/") + seg(roomId) + QStringLiteral("/blocks/") + seg(memberId),
                                std::nullopt, roomOptions(roomId)));
}

QFuture<QJsonArray> RoomService::listReclaims(const QString& roomId) {
    return asArray(ajax_->get(QStringLiteral("/rooms/") + seg(roomId) + QStringLiteral("/reclaim"), roomOptions(roomId)));
}

QFuture<QJsonValue> RoomService::createReclaim(const QString& roomId, const QString& memberId) {
    return ajax_->post(QStringLiteral("/rooms/") + seg(roomId) + QStringLiteral("/reclaim"),
                       QJsonValue(QJsonObject{{QStringLiteral("memberId"), memberId}}), roomOptions(roomId));
}

// The decision lies in the last path piece, so no body is sent; rejectReclaim differs only there.
QFuture<QJsonValue> RoomService::approveReclaim(const QString& roomId, const QString& requestId) {
    return ajax_->post(QStringLiteral("/rooms/") + seg(roomId) + QStringLiteral("/reclaim/") + seg(requestId) +
                           QStringLiteral("/approve"),
                       std::nullopt, roomOptions(roomId));
}

QFuture<QJsonValue> RoomService::rejectReclaim(const QString& roomId, const QString& requestId) {
    return ajax_->post(QStringLiteral("/rooms/") + seg(roomId) + QStringLiteral("/reclaim/") + seg(requestId) +
                           QStringLiteral("/reject"),
                       std::nullopt, roomOptions(roomId));
}

QFuture<QJsonValue> RoomService::getRoomResults(const QString& roomId) {
    return ajax_->get(QStringLiteral("/rooms/") + seg(roomId) + QStringLiteral("/results"), roomOptions(roomId));
}

QFuture<QJsonArray> RoomService::getMyResults() { return asArray(ajax_->get(QStringLiteral("/results/me"))); }

// The room id goes both into the query and into the request options. An empty gameId drops the
// filter from the query instead of sending it blank.
QFuture<QJsonArray> RoomService::getLeaderboard(const QString& roomId, const QString& gameId) {
    QString path = QStringLiteral("/results/leaderboard?roomId=") + AjaxService::queryValue(roomId);
    if (!gameId.isEmpty()) path += QStringLiteral("&gameId=") + AjaxService::queryValue(gameId);
    return asArray(ajax_->get(path, roomOptions(roomId)));
}

QJsonObject RoomService::guestJoinBody(const QString& displayName, const QString& avatarKey, const QString& clientKey,
                                       bool confirmNameReclaim) {
    return {{QStringLiteral("displayName"), displayName.trimmed()},
            {QStringLiteral("avatarKey"), avatarKey},
            {QStringLiteral("clientKey"), clientKey},
            {QStringLiteral("confirmNameReclaim"), confirmNameReclaim}};
}

// The order matters: iconEmoji looks up its symbol by position in this list, so a key added,
// removed or moved here needs the same change there. The list is built on first use and the
// returned reference stays valid afterwards, as with the two lists below.
const QStringList& RoomService::iconKeys() {
    static const QStringList keys{
        QStringLiteral("dice"),    QStringLiteral("chess"),     QStringLiteral("joystick"), QStringLiteral("trophy"),
        QStringLiteral("puzzle"),  QStringLiteral("rocket"),    QStringLiteral("star"),     QStringLiteral("heart"),
        QStringLiteral("crown"),   QStringLiteral("lightning"), QStringLiteral("target"),   QStringLiteral("balloon"),
        QStringLiteral("cake"),    QStringLiteral("campfire"),  QStringLiteral("globe"),    QStringLiteral("medal"),
    };
    return keys;
}

QString RoomService::iconEmoji(const QString& iconKey) {
    static const QStringList emoji{
        QStringLiteral("🎲"), QStringLiteral("♟️"), QStringLiteral("🕹️"), QStringLiteral("🏆"),
        QStringLiteral("🧩"), QStringLiteral("🚀"), QStringLiteral("⭐"), QStringLiteral("💖"),
        QStringLiteral("👑"), QStringLiteral("⚡"), QStringLiteral("🎯"), QStringLiteral("🎈"),
        QStringLiteral("🎂"), QStringLiteral("🔥"), QStringLiteral("🌍"), QStringLiteral("🏅"),
    };
    // For example "chess" is at index 1 and gives the pawn; an unknown or empty key gives -1 and
    // falls back to the first symbol, the die. The emoji list must be at least as long as the key
    // list, or at() would be called out of range.
    const qsizetype i = iconKeys().indexOf(iconKey);
    return i < 0 ? emoji.front() : emoji.at(i);
}

const QStringList& RoomService::accentColors() {
    static const QStringList colors{
        QStringLiteral("#2563eb"), QStringLiteral("#3b82f6"), QStringLiteral("#0ea5e9"), QStringLiteral("#22d3ee"),
        QStringLiteral("#14b8a6"), QStringLiteral("#0d9488"), QStringLiteral("#10b981"), QStringLiteral("#22c55e"),
        QStringLiteral("#16a34a"), QStringLiteral("#eab308"), QStringLiteral("#f59e0b"), QStringLiteral("#d97706"),
        QStringLiteral("#f97316"), QStringLiteral("#ef4444"), QStringLiteral("#dc2626"), QStringLiteral("#f43f5e"),
        QStringLiteral("#ec4899"), QStringLiteral("#db2777"), QStringLiteral("#d946ef"), QStringLiteral("#a855f7"),
        QStringLiteral("#8b5cf6"), QStringLiteral("#7c3aed"), QStringLiteral("#6366f1"), QStringLiteral("#64748b"),
    };
    return colors;
}

const QStringList& RoomService::onlineGameIds() {
    static const QStringList ids{QStringLiteral("tic-tac-toe"), QStringLiteral("connect-four"),
                                 QStringLiteral("memory-match"), QStringLiteral("ludo"), QStringLiteral("chess")};
    return ids;
}

}  // namespace quorvy
