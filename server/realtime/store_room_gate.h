#pragma once
// The realtime hub's view of the rooms store: socket tokens checked with the
// same lookup as the room endpoints, and the room state read from storage.

#include "server/core/clock.h"
#include "server/realtime/room_gate.h"
#include "server/storage/database.h"

namespace quorvy::server {

/// RoomGate over the server's database.
class StoreRoomGate final : public RoomGate {
public:
    StoreRoomGate(Database& database, const Clock& clock) : database_(database), clock_(clock) {}
    SocketAdmission admit(const std::string& token, const std::string& roomId) override;
    std::optional<nlohmann::json> snapshot(const std::string& roomId, const std::string& viewerMemberId,
                                           const std::set<std::string>& onlineMemberIds) override;
    void memberSeen(const std::string& roomId, const std::string& memberId, std::int64_t nowMs) override;

private:
    Database& database_;
    const Clock& clock_;
};

}  // namespace quorvy::server
