/*
 * Stores guests and the room tokens that let them act without an account. A guest is found by a
 * hash of its installation's client key, and each token is tied to one guest and one room and kept
 * only as a hash. Promotion marks the guest row instead of deleting it and ends the guest's
 * tokens. The functions work on the caller's Connection, so several of them can be combined in one
 * write.
 */
#include "server/auth/guest_store.h"

#include "server/auth/token_store.h"
#include "server/core/crypto.h"

namespace quorvy::server {

namespace {

// readGuest reads these columns by position, so a change in their order has to be made in both
// places. The trailing space lets a WHERE literal be joined on.
#define QUORVY_GUEST_COLUMNS "SELECT id, display_name, avatar_key, promoted_user_id, promoted_at FROM guests "

std::optional<GuestRecord> readGuest(const std::optional<SqlRow>& row)
{
    if (!row) return std::nullopt;
    GuestRecord g;
    g.id = row->text(0);
    g.displayName = row->text(1);
    g.avatarKey = row->text(2);
    g.promotedUserId = row->optionalText(3);
    // promoted_at decides the state, not promoted_user_id, in line with the test in
    // checkGuestToken.
    g.promoted = !row->isNull(4);
    return g;
}

// Client keys are 32 random bytes: an unkeyed hash is enough to make a stolen row useless.
std::string clientKeyHash(const std::string& clientKey)
{
    // The fixed prefix is part of each stored hash; changing it would make every existing guest
    // impossible to find by key.
    return sha256Hex("guest-client-key:" + clientKey);
}

}  // namespace

nlohmann::json guestJson(const GuestRecord& guest)
{
    return {{"id", guest.id}, {"displayName", guest.displayName}, {"avatarKey", guest.avatarKey}};
}

std::optional<GuestRecord> findGuestByClientKey(Connection& c, const std::string& clientKey)
{
    return readGuest(c.queryOne(QUORVY_GUEST_COLUMNS "WHERE client_key_hash = ?", {clientKeyHash(clientKey)}));
}

std::optional<GuestRecord> findGuestById(Connection& c, const std::string& guestId)
{
    return readGuest(c.queryOne(QUORVY_GUEST_COLUMNS "WHERE id = ?", {guestId}));
}

// Returns the guest for this client key, updated if it is still active and newly created if the
// key is unknown or its guest was promoted. So an installation whose guest became an account can
// start again as a fresh guest.
GuestRecord upsertGuest(Connection& c, const std::string& clientKey, const std::string& displayName,
                        const std::string& avatarKey, std::int64_t nowMs)
{
    const std::string hash = clientKeyHash(clientKey);
    if (auto existing = findGuestByClientKey(c, clientKey)) {
        if (!existing->promoted) {
            c.execute("UPDATE guests SET display_name = ?, avatar_key = ?, last_seen_at = ? WHERE id = ?",
                      {displayName, avatarKey, nowMs, existing->id});
            existing->displayName = displayName;
            existing->avatarKey = avatarKey;
            return *existing;
        }
        // The old guest became an account; keep its row (and history) under a retired key.
        c.execute("UPDATE guests SET client_key_hash = ? WHERE id = ?", {"retired:" + existing->id, existing->id});
    }
    // Positional initialisation, so the values follow the field order of GuestRecord.
    GuestRecord g{randomId("g_"), displayName, avatarKey, std::nullopt, false};
    c.execute(
        "INSERT INTO guests (id, client_key_hash, display_name, avatar_key, created_at, last_seen_at,"
        " promoted_user_id, promoted_at) VALUES (?, ?, ?, ?, ?, ?, NULL, NULL)",
        {g.id, hash, displayName, avatarKey, nowMs, nowMs});
    return g;
}

std::string mintGuestRoomToken(Connection& c, const std::string& guestId, const std::string& roomId, std::int64_t nowMs,
                               std::int64_t ttlMs)
{
    // Leaves at most one token per guest and room: joining the same room again ends the previous
    // token there but not those for other rooms.
    c.execute("DELETE FROM guest_tokens WHERE guest_id = ? AND room_id = ?", {guestId, roomId});
    const std::string token = randomToken(kGuestTokenPrefix);
    c.execute("INSERT INTO guest_tokens (token_hash, guest_id, room_id, created_at, expires_at) VALUES (?, ?, ?, ?, ?)",
              {sha256Hex(token), guestId, roomId, nowMs, nowMs + ttlMs});
    // The only moment the plain token is available; the table cannot give it back, which is why
    // resuming mints new ones.
    return token;
}

// Live tokens serve as the record of where the guest may return, so a room whose token has expired
// is no longer listed.
std::vector<std::string> guestTokenRooms(Connection& c, const std::string& guestId, std::int64_t nowMs)
{
    std::vector<std::string> rooms;
    for (const auto& row : c.query("SELECT DISTINCT room_id FROM guest_tokens WHERE guest_id = ? AND expires_at > ?"
                                   " ORDER BY room_id",
                                   {guestId, nowMs})) {
        rooms.push_back(row.text(0));
    }
    return rooms;
}

void revokeGuestTokens(Connection& c, const std::string& guestId)
{
    c.execute("DELETE FROM guest_tokens WHERE guest_id = ?", {guestId});
}

void markGuestPromoted(Connection& c, const std::string& guestId, const std::string& userId, std::int64_t nowMs)
{
    c.execute("UPDATE guests SET promoted_user_id = ?, promoted_at = ? WHERE id = ?", {userId, nowMs, guestId});
    // Needed so that a promoted guest cannot go on acting in its rooms beside the new account.
    revokeGuestTokens(c, guestId);
}

void touchGuest(Connection& c, const std::string& guestId, std::int64_t nowMs)
{
    c.execute("UPDATE guests SET last_seen_at = ? WHERE id = ?", {nowMs, guestId});
}

GuestCheck checkGuestToken(Connection& c, const std::string& token, std::int64_t nowMs)
{
    GuestCheck out;
    // Tokens of another kind are turned away without a query.
    if (token.rfind(kGuestTokenPrefix, 0) != 0) return out;
    const auto row = c.queryOne(
        "SELECT t.guest_id, t.room_id, t.expires_at FROM guest_tokens t JOIN guests g ON g.id = t.guest_id"
        " WHERE t.token_hash = ? AND g.promoted_at IS NULL",
        {sha256Hex(token)});
    if (!row) return out;
    // Filled in for an expired token too, so the caller can still tell which guest and room it
    // belonged to.
    out.grant = GuestGrant{row->text(0), row->text(1)};
    // A token is expired at the exact millisecond of expires_at, the same limit the sweep uses.
    out.kind = row->integer(2) > nowMs ? GuestCheck::Kind::Valid : GuestCheck::Kind::Expired;
    return out;
}

// Once swept, an old token is no longer reported as Expired by checkGuestToken but gets the same
// answer as one that never existed.
std::int64_t sweepExpiredGuestTokens(Connection& c, std::int64_t nowMs)
{
    return c.execute("DELETE FROM guest_tokens WHERE expires_at <= ?", {nowMs});
}

}  // namespace quorvy::server
