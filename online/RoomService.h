#pragma once
// Rooms on the server: every /rooms… and /results… request, through the REST client.
// Ids and codes from the user or the server are percent-encoded as one path segment each,
// so a crafted code or id can never reach another endpoint.
//
// Token modes (the REST client's token rule):
//   account   createRoom, listRooms, getMyResults                 the access token
//   room      everything naming a room                            the access token, else
//                                                                 the guest's token for it
//   none      previewByCode                                       no token
//   join      joinByCode                                          the guest token when given,
//                                                                 else the access token
//
// Every future fails with ApiError (show it with errorText / notifyError); answers that are
// not the expected JSON shape fail with SERVER_ERROR and the default text.
//
//     room->getRoom(id).then(this, [](const QJsonObject& room) { ... })
//                      .onFailed(this, [](const ApiError& e) { ... });
//
// Records (fields as the server sends them):
//   summary   id, name, code, iconKey, accentColor, isLocked, memberCount, role
//   room      summary + onlineCount, defaultGameId (or null), settings {allowGuestChallenges},
//             sometimes adminUserId
//   preview   name, iconKey, accentColor, memberCount, isLocked
//   member    memberId, displayName, avatarKey, role, isGuest, isOnline, lastSeenAt, plays, wins
//   block     memberId, displayNameAtBlock, blockedAt, reason
//   reclaim   requestId, status, requesterDisplayName, targetDisplayName, expiresAt
//   leader    userId, displayName, avatarKey, plays, wins, winRate

#include "app/container/service_container.h"
#include "online/AjaxService.h"

#include <QFuture>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <optional>

namespace quorvy {

/// The body of createRoom and updateRoom.
struct RoomDraft {
    QString name;  ///< trimmed when sent
    QString iconKey = QStringLiteral("dice");
    QString accentColor = QStringLiteral("#6366f1");
    QString defaultGameId;  ///< empty: none (left out of the body)
    bool allowGuestChallenges = true;
    std::optional<bool> isLocked;  ///< sent by updateRoom only

    /// {name, iconKey, accentColor, defaultGameId?, settings: {allowGuestChallenges}, isLocked?}
    QJsonObject toJson(bool forUpdate) const;
    /// The room's current values (for the settings dialog).
    static RoomDraft fromRoom(const QJsonObject& room);
};

/// The answer of a join by code.
struct JoinAnswer {
    QString status;  ///< "nameConflict", else the server's success status
    QString conflictMemberId;
    QString conflictDisplayName;
    QJsonObject room;  ///< at least its id on success

    bool isNameConflict() const { return status == QLatin1String("nameConflict"); }
    QString roomId() const { return room.value(QStringLiteral("id")).toString(); }
    static JoinAnswer fromJson(const QJsonValue& value);
};

class RoomService : public QObject {
    Q_OBJECT
public:
    static constexpr const char* serviceName = "RoomService";
    using Dependencies = DependsOn<AjaxService>;

    /// `shareBaseUrl`: the public origin of invite links (trailing "/" removed).
    explicit RoomService(std::shared_ptr<AjaxService> ajax, QString shareBaseUrl = {});

    /// "{shareBaseUrl}/join/{roomCode}" (the code percent-encoded); "/join/{roomCode}" when
    /// no share origin is configured.
    Q_INVOKABLE QString shareLink(const QString& roomCode) const;

    QFuture<QJsonObject> createRoom(const RoomDraft& draft);                     // POST /rooms
    QFuture<QJsonArray> listRooms();                                             // GET /rooms
    QFuture<QJsonObject> getRoom(const QString& roomId);                         // GET /rooms/{id}
    QFuture<QJsonObject> updateRoom(const QString& roomId, const RoomDraft& draft);  // PUT /rooms/{id}
    QFuture<void> deleteRoom(const QString& roomId);                             // DELETE /rooms/{id}
    QFuture<QJsonObject> previewByCode(const QString& roomCode);                 // GET /rooms/code/{code}
    /// POST /rooms/code/{code}/join. `body` is {} for a signed-in player, guestJoinBody() for a guest.
    QFuture<JoinAnswer> joinByCode(const QString& roomCode, const QJsonObject& body = {},
                                   const QString& guestToken = {});
    QFuture<void> leaveRoom(const QString& roomId);                              // POST /rooms/{id}/leave
    QFuture<QJsonArray> getMembers(const QString& roomId);                       // GET /rooms/{id}/members
    QFuture<void> removeMember(const QString& roomId, const QString& memberId);  // DELETE …/members/{m}
    QFuture<QJsonArray> listBlocks(const QString& roomId);                       // GET …/blocks
    /// POST …/blocks {memberId, reason?} (no reason when empty); the server's answer.
    QFuture<QJsonValue> blockMember(const QString& roomId, const QString& memberId, const QString& reason = {});
    QFuture<void> unblockMember(const QString& roomId, const QString& memberId);  // DELETE …/blocks/{m}
    QFuture<QJsonArray> listReclaims(const QString& roomId);                     // GET …/reclaim
    /// POST …/reclaim {memberId}: the member whose name is claimed; the server's answer.
    QFuture<QJsonValue> createReclaim(const QString& roomId, const QString& memberId);
    QFuture<QJsonValue> approveReclaim(const QString& roomId, const QString& requestId);  // POST …/approve
    QFuture<QJsonValue> rejectReclaim(const QString& roomId, const QString& requestId);   // POST …/reject
    QFuture<QJsonValue> getRoomResults(const QString& roomId);                   // GET …/results
    QFuture<QJsonArray> getMyResults();                                          // GET /results/me
    /// GET /results/leaderboard?roomId={id}[&gameId={game}] (both encoded).
    QFuture<QJsonArray> getLeaderboard(const QString& roomId, const QString& gameId = {});

    /// The guest join body: {displayName, avatarKey, clientKey, confirmNameReclaim}.
    static QJsonObject guestJoinBody(const QString& displayName, const QString& avatarKey, const QString& clientKey,
                                     bool confirmNameReclaim);

    /// The 16 room icon keys in picker order, and the emoji each shows (🎲 for an unknown key).
    static const QStringList& iconKeys();
    Q_INVOKABLE static QString iconEmoji(const QString& iconKey);
    /// The 24 accent colours in picker order.
    static const QStringList& accentColors();
    /// The games that can be played online, in this order.
    static const QStringList& onlineGameIds();
    /// Room names: at least 2 characters after trimming, at most 40.
    static constexpr int kMinNameLength = 2;
    static constexpr int kMaxNameLength = 40;

private:
    std::shared_ptr<AjaxService> ajax_;
    QString shareBaseUrl_;
};

}  // namespace quorvy
