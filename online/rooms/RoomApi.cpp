/*
 * Turns room operations into REST requests and their JSON answers into typed futures. Each method
 * builds a path with encoded ids, picks the request options and passes the answer through
 * object(), array() or nothing(), or returns the raw value. A wrong shape becomes an ApiError
 * inside the future, so callers handle it in the same failure handler as a failed request. The
 * object keeps only the shared client and the link base, with no state between calls.
 */
#include "online/rooms/RoomApi.h"

#include "app/core/AppContext.h"

namespace quorvy {

namespace {
// An answer of the wrong shape is a server fault, shown with the default text.
QJsonObject asObject(const QJsonValue& v) {
    // The status is 200 because the request itself went through and only its content is unusable.
    // Thrown inside a continuation, this fails the returned future instead of reaching the caller
    // directly.
    if (!v.isObject()) throw ApiError(ApiError::defaultText(), QStringLiteral("SERVER_ERROR"), 200);
    return v.toObject();
}
QJsonArray asArray(const QJsonValue& v) {
    if (!v.isArray()) throw ApiError(ApiError::defaultText(), QStringLiteral("SERVER_ERROR"), 200);
    return v.toArray();
}
// If the request has already failed, the continuation is skipped and the original error passes
// through unchanged; the same holds for array() and nothing().
QFuture<QJsonObject> object(QFuture<QJsonValue> f) { return f.then([](const QJsonValue& v) { return asObject(v); }); }
QFuture<QJsonArray> array(QFuture<QJsonValue> f) { return f.then([](const QJsonValue& v) { return asArray(v); }); }
// The answer's content is dropped unchecked, so an empty body or any JSON counts as success.
QFuture<void> nothing(QFuture<QJsonValue> f) { return f.then([](const QJsonValue&) {}); }
}  // namespace

// All trailing slashes are cut, because shareLink() adds its own: a base ending in "//" would
// otherwise give "///join/".
RoomApi::RoomApi(std::shared_ptr<AjaxService> ajax, QString shareBaseUrl)
    : ajax_(std::move(ajax)), shareBaseUrl_(std::move(shareBaseUrl)) {
    while (shareBaseUrl_.endsWith(QLatin1Char('/'))) shareBaseUrl_.chop(1);
}

// Needs a running application context; there is no fallback here when none exists.
RoomApi RoomApi::fromContext() {
    AppContext& app = AppContext::current();
    return RoomApi(app.services().get<AjaxService>("AjaxService"), app.config().shareBaseUrl);
}

// The code is encoded as a single path segment, so a slash or a space in it cannot change the
// link's structure. Code AB12 gives the base followed by /join/AB12.
QString RoomApi::shareLink(const QString& roomCode) const {
    return shareBaseUrl_ + QStringLiteral("/join/") + AjaxService::segment(roomCode);
}

QFuture<QJsonObject> RoomApi::createRoom(const QJsonObject& body) { return object(ajax_->post(QStringLiteral("/rooms"), body)); }
QFuture<QJsonArray> RoomApi::listRooms() { return array(ajax_->get(QStringLiteral("/rooms"))); }
// The room id is used twice: encoded in the path, and unencoded in the request options through
// inRoom(). Calls on a known room follow this pattern.
QFuture<QJsonObject> RoomApi::getRoom(const QString& roomId) { return object(ajax_->get(roomPath(roomId), inRoom(roomId))); }
QFuture<QJsonObject> RoomApi::updateRoom(const QString& roomId, const QJsonObject& body) {
    return object(ajax_->put(roomPath(roomId), body, inRoom(roomId)));
}
QFuture<void> RoomApi::deleteRoom(const QString& roomId) { return nothing(ajax_->del(roomPath(roomId), std::nullopt, inRoom(roomId))); }

// Authentication is switched off for this request, so a preview does not depend on a session.
QFuture<QJsonObject> RoomApi::previewByCode(const QString& roomCode) {
    RequestOptions o;
    o.auth = false;
    return object(ajax_->get(QStringLiteral("/rooms/code/") + AjaxService::segment(roomCode), o));
}

// The options carry a token and no room id, since the caller knows the room only by its code at
// this point.
QFuture<QJsonObject> RoomApi::joinByCode(const QString& roomCode, const QJsonObject& body, const QString& guestToken) {
    RequestOptions o;
    o.token = guestToken;
    return object(ajax_->post(QStringLiteral("/rooms/code/") + AjaxService::segment(roomCode) + QStringLiteral("/join"), body, o));
}

QFuture<void> RoomApi::leaveRoom(const QString& roomId) {
    return nothing(ajax_->post(roomPath(roomId) + QStringLiteral("/leave"), std::nullopt, inRoom(roomId)));
}
QFuture<void> RoomApi::removeMember(const QString& roomId, const QString& memberId) {
    return nothing(ajax_->del(roomPath(roomId) + QStringLiteral("/members/") + AjaxService::segment(memberId), std::nullopt, inRoom(roomId)));
}
QFuture<QJsonArray> RoomApi::listBlocks(const QString& roomId) {
    return array(ajax_->get(roomPath(roomId) + QStringLiteral("/blocks"), inRoom(roomId)));
}
// Without a reason the key is left out altogether, whereas an empty reason is still sent as "".
// The answer is returned raw, so its shape is not checked.
QFuture<QJsonValue> RoomApi::blockMember(const QString& roomId, const QString& memberId, const std::optional<QString>& reason) {
    QJsonObject body{{QStringLiteral("memberId"), memberId}};
    if (reason) body.insert(QStringLiteral("reason"), *reason);
    return ajax_->post(roomPath(roomId) + QStringLiteral("/blocks"), body, inRoom(roomId));
}
// The block is addressed by the member's id, not by an id of its own.
QFuture<void> RoomApi::unblockMember(const QString& roomId, const QString& memberId) {
    return nothing(ajax_->del(roomPath(roomId) + QStringLiteral("/blocks/") + AjaxService::segment(memberId), std::nullopt, inRoom(roomId)));
}
QFuture<QJsonArray> RoomApi::listReclaims(const QString& roomId) {
    return array(ajax_->get(roomPath(roomId) + QStringLiteral("/reclaim"), inRoom(roomId)));
}
QFuture<QJsonValue> RoomApi::createReclaim(const QString& roomId, const QString& memberId) {
    return ajax_->post(roomPath(roomId) + QStringLiteral("/reclaim"), QJsonObject{{QStringLiteral("memberId"), memberId}}, inRoom(roomId));
}
// The decision is in the path and there is no body: room r1 and request q7 give
// /rooms/r1/reclaim/q7/approve. rejectReclaim() differs only in the last segment.
QFuture<QJsonValue> RoomApi::approveReclaim(const QString& roomId, const QString& requestId) {
    return ajax_->post(roomPath(roomId) + QStringLiteral("/reclaim/") + AjaxService::segment(requestId) + QStringLiteral("/approve"),
                       std::nullopt, inRoom(roomId));
}
QFuture<QJsonValue> RoomApi::rejectReclaim(const QString& roomId, const QString& requestId) {
    return ajax_->post(roomPath(roomId) + QStringLiteral("/reclaim/") + AjaxService::segment(requestId) + QStringLiteral("/reject"),
                       std::nullopt, inRoom(roomId));
}

}  // namespace quorvy
