#pragma once
// The room screen: the room (loaded, then followed live), the connection and its
// banners, the invite link, the players with the viewer's actions on them, pending name
// reclaims and, for the admin, the blocked players; leaving and the settings' results.

#include "online/RoomService.h"
#include "online/rooms/RoomChannel.h"

#include <QJsonObject>
#include <QObject>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>

namespace quorvy {

class RoomController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString roomId READ roomId WRITE setRoomId NOTIFY changed)
    /// loading, error or ready
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    /// The shown room: the live one when the channel has it, else the loaded one.
    Q_PROPERTY(QVariantMap room READ room NOTIFY changed)
    Q_PROPERTY(QString roomName READ roomName NOTIFY changed)
    Q_PROPERTY(QString roomEmoji READ roomEmoji NOTIFY changed)
    Q_PROPERTY(QString accent READ accent NOTIFY changed)
    Q_PROPERTY(bool isLocked READ isLocked NOTIFY changed)
    Q_PROPERTY(bool hasAccess READ hasAccess NOTIFY changed)
    Q_PROPERTY(QString connectionState READ connectionState NOTIFY changed)
    Q_PROPERTY(QString connectionLabel READ connectionLabel NOTIFY changed)
    Q_PROPERTY(QString onlineText READ onlineText NOTIFY changed)
    Q_PROPERTY(bool isAdmin READ isAdmin NOTIFY changed)
    Q_PROPERTY(bool canChallenge READ canChallenge NOTIFY changed)
    /// none, takenOver or evicted
    Q_PROPERTY(QString banner READ banner NOTIFY changed)
    Q_PROPERTY(QString evictionText READ evictionText NOTIFY changed)
    Q_PROPERTY(QString shareLink READ shareLink NOTIFY changed)
    Q_PROPERTY(bool copied READ copied NOTIFY changed)
    /// Rows: {memberId, displayName, avatarKey, isViewer, isAdmin, isGuest, isOnline, line,
    /// canChallenge, canRemove, canBlock, hasActions}
    Q_PROPERTY(QVariantList members READ members NOTIFY membersChanged)
    /// Pending requests: {requestId, text, expires}
    Q_PROPERTY(QVariantList reclaims READ reclaims NOTIFY listsChanged)
    /// Admin only: {memberId, name, line}
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY listsChanged)
    Q_PROPERTY(bool blocksLoaded READ blocksLoaded NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
public:
    static constexpr int kCopiedMs = 2200;

    explicit RoomController(QObject* parent = nullptr);
    ~RoomController() override;

    QString roomId() const { return roomId_; }
    void setRoomId(const QString& id);
    QString status() const { return status_; }
    QString errorText() const { return errorText_; }
    QVariantMap room() const { return shownRoom().toVariantMap(); }
    QString roomName() const;
    QString roomEmoji() const;
    QString accent() const;
    bool isLocked() const;
    bool hasAccess() const;
    QString connectionState() const;
    QString connectionLabel() const;
    QString onlineText() const;
    bool isAdmin() const;
    bool canChallenge() const;
    QString banner() const;
    QString evictionText() const;
    QString shareLink() const;
    bool copied() const { return copied_; }
    QVariantList members() const { return members_; }
    QVariantList reclaims() const { return reclaims_; }
    QVariantList blocks() const { return blocks_; }
    bool blocksLoaded() const { return blocksLoaded_; }
    bool busy() const { return busy_; }
    /// The viewer's roster entry ({} while unknown).
    QVariantMap viewer() const;

    /// Loads the room again (the error panel has no retry, but a new room id does this).
    Q_INVOKABLE void reload();
    /// Writes the invite link to the clipboard; "Copied!" for 2200 ms.
    Q_INVOKABLE void copyLink();
    /// "Use this tab": takes the room over again from the other window.
    Q_INVOKABLE void useThisTab();
    Q_INVOKABLE void removeMember(const QString& memberId);
    Q_INVOKABLE void blockMember(const QString& memberId);
    Q_INVOKABLE void unblockMember(const QString& memberId);
    Q_INVOKABLE void approveReclaim(const QString& requestId);
    Q_INVOKABLE void rejectReclaim(const QString& requestId);
    /// Leaves (after the screen has asked), then the room list.
    Q_INVOKABLE void leave();
    /// The settings dialog saved: its room merges into the shown one.
    Q_INVOKABLE void roomSaved(const QVariantMap& room);
    /// The settings dialog deleted the room.
    Q_INVOKABLE void roomDeleted();

    /// The clock used for relative times (tests pin it).
    void setClock(std::function<qint64()> nowMs) { now_ = std::move(nowMs); }

signals:
    void changed();
    /// Only when a row would look different: a redrawn list closes an open row menu.
    void membersChanged();
    void listsChanged();

private:
    QJsonObject shownRoom() const;
    QVariantList computeMembers() const;
    void refreshMembers();
    QString memberName(const QString& memberId) const;
    void startChannel();
    void channelChanged();
    void stopChannel();
    void loadSideLists();
    void loadBlocks();
    void loadReclaims();
    void settleReclaim(const QString& requestId, bool approve);
    // Live requests: a change heard on the channel, or learnt from our own approve/reject.
    void reclaimChanged(const QJsonObject& reclaim);
    void reclaimMemberGone(const QString& memberId);
    void applyReclaimChange(const QJsonObject& change);
    void refreshReclaims();
    void dropRow(QVariantList& list, const char* key, const QString& id);
    qint64 now() const;

    std::shared_ptr<RoomService> api_;
    std::unique_ptr<RoomChannel> channel_;
    QString roomId_;
    QString status_ = QStringLiteral("loading");
    QString errorText_;
    QJsonObject room_;      // loaded, then merged with each live change and each save: the latest wins
    QJsonObject lastLive_;  // the channel's room as last merged
    QVariantList members_, reclaims_, blocks_;
    // The pending requests as records, oldest first; reclaims_ are their rows.
    QList<QJsonObject> reclaimRecords_;
    // Changes heard while a list is being read, numbered: a list answer is the server's state at
    // some moment after it was asked for, so the changes heard since asking are applied on top of
    // it (each change is idempotent, a settled request never turns pending again).
    QList<QPair<quint64, QJsonObject>> reclaimLog_;
    quint64 reclaimChanges_ = 0;
    int reclaimLoads_ = 0;
    int roomGeneration_ = 0;
    bool blocksLoaded_ = false;
    bool blocksRequested_ = false;
    bool copied_ = false;
    bool busy_ = false;
    QTimer copiedTimer_;
    QTimer clockTimer_;
    std::function<qint64()> now_;
    int generation_ = 0;
};

}  // namespace quorvy
