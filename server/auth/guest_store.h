#pragma once
// Guest identities: one per installation, found by the hash of the
// installation's client key, with one token per room it joined. Tokens are
// stored only as hashes; resuming mints fresh ones and ends the old ones.

#include "server/storage/database.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace quorvy::server {

/// One guest row.
struct GuestRecord {
    std::string id;
    std::string displayName;
    std::string avatarKey;
    std::optional<std::string> promotedUserId;
    bool promoted = false;
};

/// The guest record the client knows: id, displayName, avatarKey.
nlohmann::json guestJson(const GuestRecord& guest);

/// The guest of that client key (promoted or not), or nothing.
std::optional<GuestRecord> findGuestByClientKey(Connection& c, const std::string& clientKey);
/// The guest with that id, or nothing.
std::optional<GuestRecord> findGuestById(Connection& c, const std::string& guestId);

/// The active guest of the client key with the given name and avatar, created when missing.
/// A key whose guest became an account starts a new guest.
GuestRecord upsertGuest(Connection& c, const std::string& clientKey, const std::string& displayName,
                        const std::string& avatarKey, std::int64_t nowMs);

/// Mints the guest's token for one room, ending any earlier token for that room.
std::string mintGuestRoomToken(Connection& c, const std::string& guestId, const std::string& roomId, std::int64_t nowMs,
                               std::int64_t ttlMs);

/// Rooms for which the guest holds a live token.
std::vector<std::string> guestTokenRooms(Connection& c, const std::string& guestId, std::int64_t nowMs);

/// Ends every token of the guest.
void revokeGuestTokens(Connection& c, const std::string& guestId);

/// Records that the guest became the account (its tokens end).
void markGuestPromoted(Connection& c, const std::string& guestId, const std::string& userId, std::int64_t nowMs);

/// Notes that the guest was seen now.
void touchGuest(Connection& c, const std::string& guestId, std::int64_t nowMs);

/// Whose guest token this is.
struct GuestGrant {
    std::string guestId;
    std::string roomId;
};

/// Result of checking a guest token.
struct GuestCheck {
    enum class Kind { Valid, Unknown, Expired } kind = Kind::Unknown;
    GuestGrant grant;
};

/// Looks a guest token up (tokens of promoted guests are unknown).
GuestCheck checkGuestToken(Connection& c, const std::string& token, std::int64_t nowMs);

/// Deletes expired guest tokens; returns how many.
std::int64_t sweepExpiredGuestTokens(Connection& c, std::int64_t nowMs);

}  // namespace quorvy::server
