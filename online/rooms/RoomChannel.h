#pragma once
// What the room screen follows live: the connection of the room's realtime channel, the
// viewer's member id, the live room and the roster. The program's channel sits on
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
};

}  // namespace quorvy
