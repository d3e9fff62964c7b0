#pragma once
// The room calls the room screens make, in one place: each screen controller talks to
// this, never to the REST client directly. Answers are typed like RoomService's.

#include "online/AjaxService.h"

#include <QFuture>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <memory>
#include <optional>

namespace quorvy {

class ServiceContainer;

class RoomApi {
public:
    explicit RoomApi(std::shared_ptr<AjaxService> ajax, QString shareBaseUrl);
    /// From the program's container and configuration.
    static RoomApi fromContext();

    QString shareLink(const QString& roomCode) const;
    QFuture<QJsonObject> createRoom(const QJsonObject& body);
    QFuture<QJsonArray> listRooms();
    QFuture<QJsonObject> getRoom(const QString& roomId);
    QFuture<QJsonObject> updateRoom(const QString& roomId, const QJsonObject& body);
    QFuture<void> deleteRoom(const QString& roomId);
    QFuture<QJsonObject> previewByCode(const QString& roomCode);
    /// With a guest token that exact token is sent; else the signed-in token.
    QFuture<QJsonObject> joinByCode(const QString& roomCode, const QJsonObject& body, const QString& guestToken = {});
    QFuture<void> leaveRoom(const QString& roomId);
    QFuture<void> removeMember(const QString& roomId, const QString& memberId);
    QFuture<QJsonArray> listBlocks(const QString& roomId);
    QFuture<QJsonValue> blockMember(const QString& roomId, const QString& memberId, const std::optional<QString>& reason = std::nullopt);
    QFuture<void> unblockMember(const QString& roomId, const QString& memberId);
    QFuture<QJsonArray> listReclaims(const QString& roomId);
    QFuture<QJsonValue> createReclaim(const QString& roomId, const QString& memberId);
    QFuture<QJsonValue> approveReclaim(const QString& roomId, const QString& requestId);
    QFuture<QJsonValue> rejectReclaim(const QString& roomId, const QString& requestId);

    AjaxService& ajax() const { return *ajax_; }

private:
    static QString roomPath(const QString& roomId) { return QStringLiteral("/rooms/") + AjaxService::segment(roomId); }
    static RequestOptions inRoom(const QString& roomId) {
        RequestOptions o;
        o.roomId = roomId;
        return o;
    }
    std::shared_ptr<AjaxService> ajax_;
    QString shareBaseUrl_;
};

}  // namespace quorvy
