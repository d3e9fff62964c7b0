#pragma once
// What the realtime hub needs from the rooms store: who a socket's token
// belongs to in a room, and the room as its members see it. The hub calls
// these from worker threads, one call per socket at a time, outside any
// transaction of its own.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace quorvy::server {

/// The answer to "may this token go live in this room?".
struct SocketAdmission {
    enum class Kind {
        Admitted,      ///< memberId and role are set
        Refused,       ///< final: no such room, not a member, blocked, unknown token
        TokenExpired,  ///< an account's access token that has expired: the client refreshes and tries again
    } kind = Kind::Refused;
    std::string memberId;
    std::string role;     ///< the member's role ("admin" or "member")
    std::string code;     ///< for a refusal: a short code for `authResult.code` and logs
    std::string message;  ///< for a refusal: a short sentence shown to the user as it is
};

/// The rooms side of the realtime channel.
class RoomGate {
public:
    virtual ~RoomGate() = default;

    /// Checks a bearer token (account access token or this room's guest token) for the room.
    virtual SocketAdmission admit(const std::string& token, const std::string& roomId) = 0;

    /// The room and its roster as the viewer sees them (onlineMemberIds: who has a live socket),
    /// or nothing when the room is gone:
    ///   {"room": Room, "members": [Member]}
    /// Room: id, name, code, iconKey, accentColor, isLocked, memberCount, role (the viewer's),
    /// onlineCount, defaultGameId, settings {allowGuestChallenges}, adminUserId.
    /// Member: memberId, displayName, avatarKey, role, isGuest, isOnline,
    /// lastSeenAt (ISO time or null), plays, wins.
    /// The hub sets presence itself and drops any other field before anything leaves the server.
    virtual std::optional<nlohmann::json> snapshot(const std::string& roomId, const std::string& viewerMemberId,
                                                   const std::set<std::string>& onlineMemberIds) = 0;

    /// The member's last socket in the room closed at nowMs (best effort; failures are the gate's to log).
    virtual void memberSeen(const std::string& roomId, const std::string& memberId, std::int64_t nowMs)
    {
        (void)roomId;
        (void)memberId;
        (void)nowMs;
    }
};

}  // namespace quorvy::server
