/*
 * Answers the hub's questions from the database: each call opens one read or write and leaves the
 * rules to the room access functions. Results are copied into locals declared outside the
 * callback, so they outlive the connection's use.
 */
#include "server/realtime/store_room_gate.h"

#include "server/rooms/room_access.h"

namespace quorvy::server {

SocketAdmission StoreRoomGate::admit(const std::string& token, const std::string& roomId)
{
    RoomAccess access;
    database_.read([&](Connection& c) { access = lookupRoomMember(c, roomId, token, clock_.nowMs()); });
    SocketAdmission admission;
    // Id and role are set on this path only; a refusal leaves them empty.
    if (access.granted() && access.member) {
        admission.kind = SocketAdmission::Kind::Admitted;
        admission.memberId = access.member->memberId;
        admission.role = access.member->role;
        return admission;
    }
    AccessRefusal refusal = access.refusal;
    // A room that does not exist reads like one the caller is not in: room ids are not to be probed.
    if (refusal == AccessRefusal::NoSuchRoom) refusal = AccessRefusal::NotMember;
    admission.kind = refusal == AccessRefusal::TokenExpired ? SocketAdmission::Kind::TokenExpired
                                                            : SocketAdmission::Kind::Refused;
    // Uses the refusal as rewritten above, so a missing room yields NOT_MEMBER here, not
    // NOT_FOUND.
    admission.code = refusalCode(refusal);
    admission.message = refusalMessage(refusal);
    return admission;
}

std::optional<nlohmann::json> StoreRoomGate::snapshot(const std::string& roomId, const std::string& viewerMemberId,
                                                      const std::set<std::string>& onlineMemberIds)
{
    std::optional<nlohmann::json> state;
    database_.read([&](Connection& c) { state = roomSnapshot(c, roomId, viewerMemberId, onlineMemberIds); });
    return state;
}

// The room id goes unused because the member id alone selects the row to update.
void StoreRoomGate::memberSeen(const std::string&, const std::string& memberId, std::int64_t nowMs)
{
    database_.write([&](Connection& c) { markMemberSeen(c, memberId, nowMs); });
}

}  // namespace quorvy::server
