#pragma once
// Storage of rooms, members, blocks, name reclaims and results, and the
// records the endpoints answer with. Every function runs inside the caller's
// transaction; ids and codes are made here, never taken from clients.

#include "server/core/text.h"
#include "server/rooms/room_access.h"
#include "server/storage/database.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::server {

/// The 16 room icon keys, in picker order.
const std::vector<std::string>& roomIconKeys();
/// The 24 accent colours, in picker order (lower-case "#rrggbb").
const std::vector<std::string>& roomAccentColors();
/// The games with an online rule set, in order.
const std::vector<std::string>& onlineGameIds();

inline constexpr const char* kDefaultRoomIcon = "dice";
inline constexpr const char* kDefaultRoomAccent = "#6366f1";
/// How long a name reclaim request stays open.
inline constexpr std::int64_t kReclaimLifetimeMs = 48LL * 3600 * 1000;

/// The alphabet of invite codes: digits and capitals without look-alikes (0/O, 1/I/L).
inline constexpr std::string_view kRoomCodeAlphabet = "23456789ABCDEFGHJKMNPQRSTUVWXYZ";
inline constexpr std::size_t kRoomCodeLength = 8;

/// An invite code as typed or linked, in the stored form (upper case), or nothing when it cannot be one.
std::optional<std::string> normaliseRoomCode(std::string_view code);
/// A new random invite code (CSPRNG); the caller checks that it is free.
std::string newRoomCode();

/// The key names are compared by: trimmed, inner white space folded to one space, lower-cased.
std::string nameKey(std::string_view displayName);


/// One room row.
struct RoomRow {
    std::string id;
    std::string code;
    std::string name;
    std::string iconKey;
    std::string accentColor;
    bool isLocked = false;
    std::optional<std::string> defaultGameId;
    bool allowGuestChallenges = true;
    std::string adminUserId;
};

std::optional<RoomRow> loadRoom(Connection& c, const std::string& roomId);
std::optional<RoomRow> loadRoomByCode(Connection& c, const std::string& code);
/// Stores a new room (id and code already set).
void insertRoom(Connection& c, const RoomRow& room, std::int64_t nowMs);
/// Writes the changeable fields of the room.
void updateRoom(Connection& c, const RoomRow& room, std::int64_t nowMs);
/// Deletes the room with everything in it (members, blocks, reclaims, results, guest tokens).
void deleteRoom(Connection& c, const std::string& roomId);

int roomMemberCount(Connection& c, const std::string& roomId);
int ownedRoomCount(Connection& c, const std::string& userId);

/// The room record (no viewer role): see room_events.h.
nlohmann::json roomJson(Connection& c, const RoomRow& room, const std::set<std::string>& online);
/// The room record for one viewer (with `role`).
nlohmann::json roomJsonFor(Connection& c, const RoomRow& room, const std::string& role,
                           const std::set<std::string>& online);
/// A room summary: id, name, code, iconKey, accentColor, isLocked, memberCount, role.
nlohmann::json roomSummaryJson(Connection& c, const RoomRow& room, const std::string& role);
/// The preview shown before joining: name, iconKey, accentColor, memberCount, isLocked.
nlohmann::json roomPreviewJson(Connection& c, const RoomRow& room);

/// Members of the room in join order (the admin first).
std::vector<RoomMember> roomMembers(Connection& c, const std::string& roomId);
/// The member record of the realtime messages and GET members.
nlohmann::json memberJson(Connection& c, const RoomMember& member, bool online);
/// Every member's record.
nlohmann::json rosterJson(Connection& c, const std::string& roomId, const std::set<std::string>& online);

/// The membership of an account or a guest in the room, or nothing.
std::optional<RoomMember> memberById(Connection& c, const std::string& roomId, const std::string& memberId);
std::optional<RoomMember> memberByUser(Connection& c, const std::string& roomId, const std::string& userId);
std::optional<RoomMember> memberByGuest(Connection& c, const std::string& roomId, const std::string& guestId);
/// The current member whose name has that key, or nothing.
std::optional<RoomMember> memberByNameKey(Connection& c, const std::string& roomId, const std::string& key);

/// Adds a member and returns it (a new id). claimedNameKey: the name a guest joined to reclaim.
RoomMember insertMember(Connection& c, const std::string& roomId, const std::optional<std::string>& userId,
                        const std::optional<std::string>& guestId, const std::string& displayName,
                        const std::string& avatarKey, const std::string& role,
                        const std::optional<std::string>& claimedNameKey, std::int64_t nowMs);
/// Removes a membership and ends the guest's token for the room (reclaims naming it go with it).
void deleteMember(Connection& c, const RoomMember& member);

/// Blocks: by account, by guest and by the guest's client-key hash.
bool isBlocked(Connection& c, const std::string& roomId, const std::optional<std::string>& userId,
               const std::optional<std::string>& guestId, const std::optional<std::string>& clientKeyHash);
/// Blocks the member (who must still be in the room) and removes the membership; returns the block record.
nlohmann::json blockMember(Connection& c, const RoomMember& member, const std::optional<std::string>& reason,
                           std::int64_t nowMs);
/// Lifts a block; false when there was none.
bool unblockMember(Connection& c, const std::string& roomId, const std::string& memberId);
/// The room's blocks, newest first: memberId, displayNameAtBlock, blockedAt, reason.
nlohmann::json blocksJson(Connection& c, const std::string& roomId);

/// The client-key hash stored for the guest (used to block the installation too).
std::optional<std::string> guestClientKeyHash(Connection& c, const std::string& guestId);

/// One online game's result, as the match code records it.
struct ResultPlayer {
    std::optional<std::string> memberId;
    std::optional<std::string> userId;
    std::optional<std::string> guestId;
    std::string displayName;
    std::string avatarKey;
    std::int64_t score = 0;
    std::string outcome;  ///< "win", "loss", "draw" or "abandoned"
    bool isWinner = false;
};
struct RoomResult {
    std::string sessionId;
    std::string roomId;
    std::string gameId;
    std::string variant;
    std::int64_t playedAtMs = 0;
    std::int64_t timeMs = 0;
    std::vector<ResultPlayer> players;
};
/// Stores a finished game for the room's results and leaderboard.
void recordRoomResult(Connection& c, const RoomResult& result);
/// The room's results, newest first (at most limit).
nlohmann::json roomResultsJson(Connection& c, const std::string& roomId, int limit);
/// The results the account took part in, newest first (at most limit).
nlohmann::json userResultsJson(Connection& c, const std::string& userId, int limit);
/// The room's leaderboard, optionally for one game: userId, displayName, avatarKey, plays, wins, winRate.
nlohmann::json leaderboardJson(Connection& c, const std::string& roomId, const std::optional<std::string>& gameId);

}  // namespace quorvy::server
