#pragma once
// What the room screen follows live: the connection of the room's realtime channel, the
// viewer's member id, the live room, the roster and the room's name reclaim requests. The program's channel sits on
// RealtimeService and PresenceService; tests drive a scripted one.

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <functional>
#include <memory>

namespace quorvy {

class RoomChannel : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~RoomChannel() override = default;

    /// Holds the room's channel (connects); one hold per channel object.
    virtual void acquire(const QString& roomId) = 0;
    /// Lets go of the hold taken by acquire(); a second call does nothing.
    virtual void release() = 0;
    /// offline, connecting, live, reconnecting, takenOver or evicted
    virtual QString state() const = 0;
    virtual QString memberId() const = 0;
    virtual QString evictionReason() const = 0;
    /// The room as the channel last described it (roomState, roomUpdated); empty before.
    virtual QJsonObject liveRoom() const = 0;
    /// The sorted roster: maps with the member fields.
    virtual QVariantList roster() const = 0;

    using Factory = std::function<std::unique_ptr<RoomChannel>()>;
    /// The channel room screens use; tests install their own.
    static void setFactory(Factory factory);
    /// A new channel from the installed factory (none when there is none).
    static std::unique_ptr<RoomChannel> make();

signals:
    void changed();
    /// A name reclaim request of the room opened or was settled (`reclaimCreated`,
    /// `reclaimUpdated`): the request record, whose `status` says which.
    void reclaimChanged(const QJsonObject& reclaim);
    /// A member is no longer in the room (left, removed or blocked); requests naming them
    /// end with them on the server, without a message of their own.
    void memberGone(const QString& memberId);
    /// A fresh room state arrived (each authentication, each resync): what was missed while
    /// the channel was down has to be read again.
    void resynced();
};

}  // namespace quorvy
