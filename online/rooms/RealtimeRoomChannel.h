#pragma once
// The room screen's live side in the program: the realtime channel holds the room, the
// presence service keeps its roster.

#include "online/PresenceService.h"
#include "online/RealtimeService.h"
#include "online/rooms/RoomChannel.h"

#include <memory>
#include <vector>

namespace quorvy {

class RealtimeRoomChannel : public RoomChannel {
    Q_OBJECT
public:
    RealtimeRoomChannel(std::shared_ptr<RealtimeService> realtime, std::shared_ptr<PresenceService> presence);
    ~RealtimeRoomChannel() override;

    void acquire(const QString& roomId) override;
    void release() override;
    QString state() const override;
    QString memberId() const override;
    QString evictionReason() const override;
    QJsonObject liveRoom() const override;
    QVariantList roster() const override;

private:
    bool serving() const;

    std::shared_ptr<RealtimeService> realtime_;
    std::shared_ptr<PresenceService> presence_;
    QString roomId_;
    RealtimeService::Release release_;
    std::vector<RealtimeService::Unsubscribe> subscriptions_;
    QJsonObject updatedRoom_;  // the last roomUpdated of this room
};

}  // namespace quorvy
