/*
 * Stores rooms, members, blocks and results in SQL tables and turns the rows into the JSON that
 * clients receive. Each database function works on the Connection it is handed and neither begins
 * nor commits a transaction, so the ones that run several statements, such as deleteRoom,
 * blockMember and recordRoomResult, need the caller's transaction to take effect as a unit. Room
 * and member rows pass through one reader each, which relies on the column order of the matching
 * SELECT macro. Who is online is not stored here: callers pass in a set of member ids. Results are
 * kept per person, by account or guest id, so they outlast the member row.
 */
#include "server/rooms/room_store.h"

#include "server/core/crypto.h"
#include "server/core/text.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace quorvy::server {

namespace {

// The column order is a contract with readRoom, which reads by position: a new column belongs at
// the end, with a matching read there, or the later indexes shift. The trailing space lets a WHERE
// literal be joined on at compile time.
#define QUORVY_ROOM_COLUMNS                                                                                      \
    "SELECT id, code, name, icon_key, accent_color, is_locked, default_game_id, allow_guest_challenges,"         \
    " admin_user_id FROM rooms "
// Same contract, with readMember. The name key and the join and last-seen times are not loaded,
// which is why memberJson fetches last_seen_at itself.
#define QUORVY_MEMBER_COLUMNS \
    "SELECT id, room_id, display_name, avatar_key, role, user_id, guest_id FROM room_members "

// Passes a missing row through as nullopt, so the loaders can wrap queryOne directly and "no such
// room" reaches their callers as an empty optional.
std::optional<RoomRow> readRoom(const std::optional<SqlRow>& row)
{
    if (!row) return std::nullopt;
    RoomRow r;
    r.id = row->text(0);
    r.code = row->text(1);
    r.name = row->text(2);
    r.iconKey = row->text(3);
    r.accentColor = row->text(4);
    r.isLocked = row->integer(5) != 0;
    r.defaultGameId = row->optionalText(6);
    r.allowGuestChallenges = row->integer(7) != 0;
    r.adminUserId = row->text(8);
    return r;
}

RoomMember readMember(const SqlRow& row)
{
    RoomMember m;
    m.memberId = row.text(0);
    m.roomId = row.text(1);
    m.displayName = row.text(2);
    m.avatarKey = row.text(3);
    m.role = row.text(4);
    m.userId = row.optionalText(5);
    m.guestId = row.optionalText(6);
    return m;
}

std::optional<RoomMember> readOneMember(const std::optional<SqlRow>& row)
{
    if (!row) return std::nullopt;
    return readMember(*row);
}

SqlValue nullable(const std::optional<std::string>& v)
{
    return sqlText(v);
}

// The participants of one stored result.
nlohmann::json participantsJson(Connection& c, const std::string& sessionId)
{
    // Starts as an explicit array, so a result without players is written as [] and not as null.
    nlohmann::json out = nlohmann::json::array();
    for (const auto& row : c.query(
             "SELECT user_id, guest_id, display_name, avatar_key, score, outcome, is_winner"
             " FROM room_result_players WHERE session_id = ? ORDER BY seat",
             {sessionId})) {
        // The account id wins over the guest id. A player stored with neither gives null, even if
        // a member id was recorded.
        nlohmann::json userId = nullptr;
        if (!row.isNull(0)) userId = row.text(0);
        else if (!row.isNull(1)) userId = row.text(1);
        out.push_back({{"userId", userId},
                       {"displayName", row.text(2)},
                       {"avatarKey", row.text(3)},
                       {"score", row.integer(4)},
                       {"outcome", row.text(5)},
                       {"isWinner", row.integer(6) != 0}});
    }
    return out;
}

// Expects the six columns session_id, room_id, game_id, variant, played_at, time_ms in this order;
// both callers must select them so. Each row costs one more query for its participants, so a list
// of 100 results takes 101 queries, and the callers' LIMIT is what bounds the work.
nlohmann::json resultRowsJson(Connection& c, const std::vector<SqlRow>& rows)
{
    nlohmann::json out = nlohmann::json::array();
    for (const auto& row : rows) {
        out.push_back({{"sessionId", row.text(0)},
                       {"roomId", row.text(1)},
                       {"gameId", row.text(2)},
                       {"variant", row.text(3)},
                       {"playedAt", isoTime(row.integer(4))},
                       {"timeMs", row.integer(5)},
                       {"participants", participantsJson(c, row.text(0))}});
    }
    return out;
}

}  // namespace

const std::vector<std::string>& roomIconKeys()
{
    // Built once, on the first call, and kept until the program ends, so callers may hold on to
    // the returned reference. The other two lists below work the same way.
    static const std::vector<std::string> keys = {"dice",   "chess",  "joystick", "trophy",    "puzzle", "rocket",
                                                  "star",   "heart",  "crown",    "lightning", "target", "balloon",
                                                  "cake",   "campfire", "globe",  "medal"};
    return keys;
}

const std::vector<std::string>& roomAccentColors()
{
    static const std::vector<std::string> colours = {
        "#2563eb", "#3b82f6", "#0ea5e9", "#22d3ee", "#14b8a6", "#0d9488", "#10b981", "#22c55e",
        "#16a34a", "#eab308", "#f59e0b", "#d97706", "#f97316", "#ef4444", "#dc2626", "#f43f5e",
        "#ec4899", "#db2777", "#d946ef", "#a855f7", "#8b5cf6", "#7c3aed", "#6366f1", "#64748b"};
    return colours;
}

const std::vector<std::string>& onlineGameIds()
{
    static const std::vector<std::string> ids = {"tic-tac-toe", "connect-four", "memory-match", "ludo", "chess"};
    return ids;
}

// Gives the form in which codes are compared, or nullopt if the text cannot be a code. Lower-case
// letters are folded before the alphabet check, so 'b' is looked up as 'b' - 'a' + 'A' = 'B'. A
// character outside the alphabet rejects the whole code; nothing is skipped or trimmed, so
// surrounding spaces already fail the length check or this one.
std::optional<std::string> normaliseRoomCode(std::string_view code)
{
    if (code.size() != kRoomCodeLength) return std::nullopt;
    std::string out;
    out.reserve(code.size());
    for (char ch : code) {
        if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
        if (kRoomCodeAlphabet.find(ch) == std::string_view::npos) return std::nullopt;
        out.push_back(ch);
    }
    return out;
}

// Draws each character independently, so letters may repeat. The rooms table is not consulted: a
// code that is already in use can come out, and the caller has to deal with that.
std::string newRoomCode()
{
    std::string code;
    for (std::size_t i = 0; i < kRoomCodeLength; ++i) {
        code.push_back(kRoomCodeAlphabet[randomBelow(static_cast<std::uint32_t>(kRoomCodeAlphabet.size()))]);
    }
    return code;
}

// Builds the key under which two spellings of a name count as the same: trimmed, each run of
// Unicode spaces reduced to one plain space, ASCII letters lower-cased. "  Ann   Lee " becomes
// "ann lee". insertMember stores this key, so changing the rule would leave existing rows with
// keys that new lookups no longer match.
std::string nameKey(std::string_view displayName)
{
    const std::string trimmed = trimText(displayName);
    const auto points = decodeUtf8(trimmed);
    // Text that is not valid UTF-8 still gets a key, but its inner spaces are left as they are.
    if (!points) return toLowerAscii(trimmed);
    std::string out;
    bool inSpace = false;
    for (const char32_t cp : *points) {
        if (isUnicodeSpace(cp)) {
            inSpace = true;
            continue;
        }
        // The space is written when the next visible character arrives, not when the space is
        // seen. That is what makes a run count once and keeps a run at the end out of the key.
        if (inSpace) out.push_back(' ');
        inSpace = false;
        // Re-encode the code point as UTF-8.
        if (cp < 0x80) {
            out.push_back(static_cast<char>(cp));
        } else if (cp < 0x800) {
            // Two bytes carry 5 + 6 bits: U+00E9 gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
            out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else if (cp < 0x10000) {
            // Three bytes carry 4 + 6 + 6 bits: U+20AC gives 0xE2, 0x82, 0xAC.
            out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
        }
    }
    return toLowerAscii(out);
}

std::optional<RoomRow> loadRoom(Connection& c, const std::string& roomId)
{
    return readRoom(c.queryOne(QUORVY_ROOM_COLUMNS "WHERE id = ?", {roomId}));
}

// A malformed code gets the same answer as an unknown one, without a query. Callers may pass the
// code as typed, in either case.
std::optional<RoomRow> loadRoomByCode(Connection& c, const std::string& code)
{
    const auto normalised = normaliseRoomCode(code);
    if (!normalised) return std::nullopt;
    return readRoom(c.queryOne(QUORVY_ROOM_COLUMNS "WHERE code = ?", {*normalised}));
}

// Creation and update time start out equal. The flags are stored as 0 or 1, which readRoom turns
// back into bool with != 0.
void insertRoom(Connection& c, const RoomRow& r, std::int64_t nowMs)
{
    c.execute(
        "INSERT INTO rooms (id, code, name, icon_key, accent_color, is_locked, default_game_id,"
        " allow_guest_challenges, admin_user_id, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {r.id, r.code, r.name, r.iconKey, r.accentColor, std::int64_t{r.isLocked}, nullable(r.defaultGameId),
         std::int64_t{r.allowGuestChallenges}, r.adminUserId, nowMs, nowMs});
}

// Writes the editable fields only: a changed code or adminUserId in r is ignored. An id that
// matches no row changes nothing, and the caller is not told.
void updateRoom(Connection& c, const RoomRow& r, std::int64_t nowMs)
{
    c.execute(
        "UPDATE rooms SET name = ?, icon_key = ?, accent_color = ?, is_locked = ?, default_game_id = ?,"
        " allow_guest_challenges = ?, updated_at = ? WHERE id = ?",
        {r.name, r.iconKey, r.accentColor, std::int64_t{r.isLocked}, nullable(r.defaultGameId),
         std::int64_t{r.allowGuestChallenges}, nowMs, r.id});
}

// Removes the rows that refer to the room before the room itself.
void deleteRoom(Connection& c, const std::string& roomId)
{
    c.execute("DELETE FROM guest_tokens WHERE room_id = ?", {roomId});
    c.execute("DELETE FROM room_reclaims WHERE room_id = ?", {roomId});
    // Player rows carry no room id and are found through room_results, so this has to run before
    // the results are deleted; afterwards the subquery would be empty and the player rows would
    // stay behind.
    c.execute("DELETE FROM room_result_players WHERE session_id IN (SELECT session_id FROM room_results WHERE room_id = ?)",
              {roomId});
    c.execute("DELETE FROM room_results WHERE room_id = ?", {roomId});
    c.execute("DELETE FROM room_blocks WHERE room_id = ?", {roomId});
    c.execute("DELETE FROM room_members WHERE room_id = ?", {roomId});
    c.execute("DELETE FROM rooms WHERE id = ?", {roomId});
}

int roomMemberCount(Connection& c, const std::string& roomId)
{
    const auto row = c.queryOne("SELECT COUNT(*) FROM room_members WHERE room_id = ?", {roomId});
    return row ? static_cast<int>(row->integer(0)) : 0;
}

int ownedRoomCount(Connection& c, const std::string& userId)
{
    const auto row = c.queryOne("SELECT COUNT(*) FROM rooms WHERE admin_user_id = ?", {userId});
    return row ? static_cast<int>(row->integer(0)) : 0;
}

// onlineCount counts this room's members that appear in the set, not the size of the set: with
// members A, B, C and online B, C, X it is 2. The set may therefore cover many rooms.
nlohmann::json roomJson(Connection& c, const RoomRow& r, const std::set<std::string>& online)
{
    int onlineCount = 0;
    for (const auto& m : roomMembers(c, r.id)) onlineCount += online.count(m.memberId) ? 1 : 0;
    return {{"id", r.id},
            {"name", r.name},
            {"code", r.code},
            {"iconKey", r.iconKey},
            {"accentColor", r.accentColor},
            {"isLocked", r.isLocked},
            {"memberCount", roomMemberCount(c, r.id)},
            {"onlineCount", onlineCount},
            {"defaultGameId", r.defaultGameId ? nlohmann::json(*r.defaultGameId) : nlohmann::json(nullptr)},
            {"settings", {{"allowGuestChallenges", r.allowGuestChallenges}}},
            {"adminUserId", r.adminUserId}};
}

nlohmann::json roomJsonFor(Connection& c, const RoomRow& room, const std::string& role,
                           const std::set<std::string>& online)
{
    nlohmann::json j = roomJson(c, room, online);
    j["role"] = role;
    return j;
}

nlohmann::json roomSummaryJson(Connection& c, const RoomRow& r, const std::string& role)
{
    return {{"id", r.id},
            {"name", r.name},
            {"code", r.code},
            {"iconKey", r.iconKey},
            {"accentColor", r.accentColor},
            {"isLocked", r.isLocked},
            {"memberCount", roomMemberCount(c, r.id)},
            {"role", role}};
}

// Carries neither the room's id, its code nor its admin, unlike the summary and the full form.
// Keep that in mind before adding a field.
nlohmann::json roomPreviewJson(Connection& c, const RoomRow& r)
{
    return {{"name", r.name},
            {"iconKey", r.iconKey},
            {"accentColor", r.accentColor},
            {"memberCount", roomMemberCount(c, r.id)},
            {"isLocked", r.isLocked}};
}

// Admins come first, then members by time of joining. The id settles equal join times, so the
// order stays the same from one call to the next.
std::vector<RoomMember> roomMembers(Connection& c, const std::string& roomId)
{
    std::vector<RoomMember> out;
    for (const auto& row : c.query(QUORVY_MEMBER_COLUMNS
                                   "WHERE room_id = ? ORDER BY CASE WHEN role = 'admin' THEN 0 ELSE 1 END, joined_at, id",
                                   {roomId})) {
        out.push_back(readMember(row));
    }
    return out;
}

nlohmann::json memberJson(Connection& c, const RoomMember& m, bool online)
{
    // Plays and wins follow the person (account or guest), so they survive leaving and rejoining.
    std::int64_t plays = 0;
    std::int64_t wins = 0;
    // A member with neither an account nor a guest id has no history to look up and keeps 0 and 0.
    if (m.userId || m.guestId) {
        // SUM over no rows is NULL in SQL, so COALESCE is needed for someone who has not played
        // yet. The two ids are joined with OR, and the IS NOT NULL tests keep rows without that id
        // out of the match.
        const auto row = c.queryOne(
            "SELECT COUNT(*), COALESCE(SUM(p.is_winner), 0) FROM room_result_players p"
            " JOIN room_results r ON r.session_id = p.session_id"
            " WHERE r.room_id = ? AND ((p.user_id IS NOT NULL AND p.user_id = ?) OR (p.guest_id IS NOT NULL AND p.guest_id = ?))",
            {m.roomId, nullable(m.userId), nullable(m.guestId)});
        if (row) {
            plays = row->integer(0);
            wins = row->integer(1);
        }
    }
    // RoomMember has no field for this time, hence the separate query. insertMember stores NULL,
    // which is passed on as null until a time has been written.
    const auto seen = c.queryOne("SELECT last_seen_at FROM room_members WHERE id = ?", {m.memberId});
    nlohmann::json lastSeen = nullptr;
    if (seen && !seen->isNull(0)) lastSeen = isoTime(seen->integer(0));
    return {{"memberId", m.memberId},
            {"displayName", m.displayName},
            {"avatarKey", m.avatarKey},
            {"role", m.role},
            {"isGuest", m.isGuest()},
            {"isOnline", online},
            {"lastSeenAt", lastSeen},
            {"plays", plays},
            {"wins", wins}};
}

// Costs one query for the list and up to two per member, so a room of 10 members takes up to 21.
nlohmann::json rosterJson(Connection& c, const std::string& roomId, const std::set<std::string>& online)
{
    nlohmann::json out = nlohmann::json::array();
    for (const auto& m : roomMembers(c, roomId)) out.push_back(memberJson(c, m, online.count(m.memberId) > 0));
    return out;
}

// Asks for the room as well as the member, so an id that belongs to a different room is not found.
std::optional<RoomMember> memberById(Connection& c, const std::string& roomId, const std::string& memberId)
{
    return readOneMember(c.queryOne(QUORVY_MEMBER_COLUMNS "WHERE id = ? AND room_id = ?", {memberId, roomId}));
}

std::optional<RoomMember> memberByUser(Connection& c, const std::string& roomId, const std::string& userId)
{
    return readOneMember(c.queryOne(QUORVY_MEMBER_COLUMNS "WHERE room_id = ? AND user_id = ?", {roomId, userId}));
}

std::optional<RoomMember> memberByGuest(Connection& c, const std::string& roomId, const std::string& guestId)
{
    return readOneMember(c.queryOne(QUORVY_MEMBER_COLUMNS "WHERE room_id = ? AND guest_id = ?", {roomId, guestId}));
}

// The key must already have gone through nameKey; a raw display name would miss. If several
// members share the key, the one who joined first is returned.
std::optional<RoomMember> memberByNameKey(Connection& c, const std::string& roomId, const std::string& key)
{
    return readOneMember(
        c.queryOne(QUORVY_MEMBER_COLUMNS "WHERE room_id = ? AND name_key = ? ORDER BY joined_at LIMIT 1", {roomId, key}));
}

// Adds the row and returns the member under a fresh id, so someone who rejoins gets a new member
// id. Blocks and the member count are not looked at here; the caller has to check them first. The
// name key is derived from displayName at this point, which keeps the two in step.
RoomMember insertMember(Connection& c, const std::string& roomId, const std::optional<std::string>& userId,
                        const std::optional<std::string>& guestId, const std::string& displayName,
                        const std::string& avatarKey, const std::string& role,
                        const std::optional<std::string>& claimedNameKey, std::int64_t nowMs)
{
    RoomMember m{randomId("m_"), roomId, displayName, avatarKey, role, userId, guestId};
    c.execute(
        "INSERT INTO room_members (id, room_id, user_id, guest_id, display_name, name_key, avatar_key, role,"
        " claimed_name_key, joined_at, last_seen_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, NULL)",
        {m.memberId, roomId, nullable(userId), nullable(guestId), displayName, nameKey(displayName), avatarKey, role,
         nullable(claimedNameKey), nowMs});
    return m;
}

// Takes a person out of the room but leaves their results, from which memberJson and the
// leaderboard still count. Reclaim requests go whether the member was asking or being asked. For a
// guest, the tokens of this room are removed and those of other rooms stay.
void deleteMember(Connection& c, const RoomMember& m)
{
    c.execute("DELETE FROM room_reclaims WHERE requester_member_id = ? OR target_member_id = ?", {m.memberId, m.memberId});
    c.execute("DELETE FROM room_members WHERE id = ?", {m.memberId});
    if (m.guestId) c.execute("DELETE FROM guest_tokens WHERE guest_id = ? AND room_id = ?", {*m.guestId, m.roomId});
}

// One matching identity is enough. A guest who comes back under a new guest id is still found if
// the client key hash equals the one stored with the block. Identities missing from the stored
// block cannot match.
bool isBlocked(Connection& c, const std::string& roomId, const std::optional<std::string>& userId,
               const std::optional<std::string>& guestId, const std::optional<std::string>& clientKeyHash)
{
    const auto row = c.queryOne(
        "SELECT 1 FROM room_blocks WHERE room_id = ? AND ((user_id IS NOT NULL AND user_id = ?)"
        " OR (guest_id IS NOT NULL AND guest_id = ?) OR (client_key_hash IS NOT NULL AND client_key_hash = ?)) LIMIT 1",
        {roomId, nullable(userId), nullable(guestId), nullable(clientKeyHash)});
    return row.has_value();
}

// Returns nullopt both for an unknown guest and for a hash with the "retired:" prefix; rfind with
// position 0 tests the start of the string only. blockMember then stores the block without a
// client key.
std::optional<std::string> guestClientKeyHash(Connection& c, const std::string& guestId)
{
    const auto row = c.queryOne("SELECT client_key_hash FROM guests WHERE id = ?", {guestId});
    if (!row) return std::nullopt;
    std::string hash = row->text(0);
    if (hash.rfind("retired:", 0) == 0) return std::nullopt;  // the installation moved on to a new guest
    return hash;
}

// Records the block and then removes the member. The block keeps its own copy of the ids and the
// display name, because the member row is gone afterwards; the member id remains the handle for
// unblockMember.
nlohmann::json blockMember(Connection& c, const RoomMember& m, const std::optional<std::string>& reason, std::int64_t nowMs)
{
    // Only guests get a client key. An account member is blocked by account id alone.
    const std::optional<std::string> keyHash = m.guestId ? guestClientKeyHash(c, *m.guestId) : std::nullopt;
    // Clears an earlier entry for the same member first, so blocking again replaces the reason and
    // time and does not add a second entry.
    c.execute("DELETE FROM room_blocks WHERE room_id = ? AND member_id = ?", {m.roomId, m.memberId});
    c.execute(
        "INSERT INTO room_blocks (room_id, member_id, user_id, guest_id, client_key_hash, display_name_at_block,"
        " blocked_at, reason) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
        {m.roomId, m.memberId, nullable(m.userId), nullable(m.guestId), nullable(keyHash), m.displayName, nowMs,
         nullable(reason)});
    deleteMember(c, m);
    return {{"memberId", m.memberId},
            {"displayNameAtBlock", m.displayName},
            {"blockedAt", isoTime(nowMs)},
            {"reason", reason ? nlohmann::json(*reason) : nlohmann::json(nullptr)}};
}

// Lifts the block but does not bring the member back; they have to join again. False means there
// was no such block.
bool unblockMember(Connection& c, const std::string& roomId, const std::string& memberId)
{
    return c.execute("DELETE FROM room_blocks WHERE room_id = ? AND member_id = ?", {roomId, memberId}) > 0;
}

// Newest first, with the member id settling equal times. The entries have the same shape as the
// one blockMember returns.
nlohmann::json blocksJson(Connection& c, const std::string& roomId)
{
    nlohmann::json out = nlohmann::json::array();
    for (const auto& row : c.query("SELECT member_id, display_name_at_block, blocked_at, reason FROM room_blocks"
                                   " WHERE room_id = ? ORDER BY blocked_at DESC, member_id",
                                   {roomId})) {
        out.push_back({{"memberId", row.text(0)},
                       {"displayNameAtBlock", row.text(1)},
                       {"blockedAt", isoTime(row.integer(2))},
                       {"reason", row.isNull(3) ? nlohmann::json(nullptr) : nlohmann::json(row.text(3))}});
    }
    return out;
}

// Name and avatar are stored as they were when the game was played, so a later change of profile
// does not alter the stored result.
void recordRoomResult(Connection& c, const RoomResult& r)
{
    c.execute("INSERT INTO room_results (session_id, room_id, game_id, variant, played_at, time_ms) VALUES (?, ?, ?, ?, ?, ?)",
              {r.sessionId, r.roomId, r.gameId, r.variant, r.playedAtMs, r.timeMs});
    // The seat is the position in r.players: three players get 0, 1 and 2. participantsJson sorts
    // by it, so the order given here is the order shown later.
    std::int64_t seat = 0;
    for (const auto& p : r.players) {
        c.execute(
            "INSERT INTO room_result_players (session_id, seat, member_id, user_id, guest_id, display_name, avatar_key,"
            " score, outcome, is_winner) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {r.sessionId, seat++, nullable(p.memberId), nullable(p.userId), nullable(p.guestId), p.displayName,
             p.avatarKey, p.score, p.outcome, std::int64_t{p.isWinner}});
    }
}

nlohmann::json roomResultsJson(Connection& c, const std::string& roomId, int limit)
{
    return resultRowsJson(c, c.query("SELECT session_id, room_id, game_id, variant, played_at, time_ms FROM room_results"
                                     " WHERE room_id = ? ORDER BY played_at DESC, session_id LIMIT ?",
                                     {roomId, std::int64_t{limit}}));
}

// Covers the user's results in every room. The session is chosen with IN and not with a join, so a
// game in which the user held two seats is listed once. Rows that carry only a guest id are not
// matched.
nlohmann::json userResultsJson(Connection& c, const std::string& userId, int limit)
{
    return resultRowsJson(
        c, c.query("SELECT r.session_id, r.room_id, r.game_id, r.variant, r.played_at, r.time_ms FROM room_results r"
                   " WHERE r.session_id IN (SELECT session_id FROM room_result_players WHERE user_id = ?)"
                   " ORDER BY r.played_at DESC, r.session_id LIMIT ?",
                   {userId, std::int64_t{limit}}));
}

// Ranks the people who have played in the room, for one game or for all of them. Former members
// are included, since the rows come from the results and not from the member list.
nlohmann::json leaderboardJson(Connection& c, const std::string& roomId, const std::optional<std::string>& gameId)
{
    // One entry per person: the account id, else the guest id; the latest name and avatar they played under.
#define QUORVY_LEADERBOARD_SELECT                                                                       \
    "SELECT COALESCE(p.user_id, p.guest_id, p.member_id) AS who, COUNT(*), SUM(p.is_winner)"              \
    " FROM room_result_players p JOIN room_results r ON r.session_id = p.session_id"                      \
    " WHERE r.room_id = ? AND COALESCE(p.user_id, p.guest_id, p.member_id) IS NOT NULL "
    // The optional game filter has to sit between the WHERE part of the macro and GROUP BY, so
    // each variant adds its own ending. Its value is bound second, after the room id.
    const auto rows = gameId ? c.query(QUORVY_LEADERBOARD_SELECT "AND r.game_id = ? GROUP BY who", {roomId, *gameId})
                             : c.query(QUORVY_LEADERBOARD_SELECT "GROUP BY who", {roomId});
#undef QUORVY_LEADERBOARD_SELECT
    struct Entry {
        std::string who;
        std::int64_t plays;
        std::int64_t wins;
        std::string name;
        std::string avatar;
    };
    std::vector<Entry> entries;
    for (const auto& row : rows) {
        Entry e{row.text(0), row.integer(1), row.integer(2), "", ""};
        // Looks up the name in the newest result of the whole room, even when gameId narrows the
        // counts, so a person appears under the same name on each game's board. This is one query
        // per person.
        const auto latest = c.queryOne(
            "SELECT p.display_name, p.avatar_key FROM room_result_players p JOIN room_results r ON r.session_id = p.session_id"
            " WHERE r.room_id = ? AND COALESCE(p.user_id, p.guest_id, p.member_id) = ? ORDER BY r.played_at DESC LIMIT 1",
            {roomId, e.who});
        if (latest) {
            e.name = latest->text(0);
            e.avatar = latest->text(1);
        }
        entries.push_back(std::move(e));
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        // More wins come first whatever the rate: 4 wins in 10 games rank above 3 in 3.
        if (a.wins != b.wins) return a.wins > b.wins;
        // Higher win rate first: a.wins/a.plays > b.wins/b.plays without division.
        if (a.wins * b.plays != b.wins * a.plays) return a.wins * b.plays > b.wins * a.plays;
        // Equal wins above zero are already settled by the rate: 3 of 4 beats 3 of 6, as 3 * 6 =
        // 18 > 3 * 4 = 12. This line decides among people without a win, where both products are
        // 0, and puts 0 of 5 ahead of 0 of 2.
        if (a.plays != b.plays) return a.plays > b.plays;
        return a.name < b.name;
    });
    nlohmann::json out = nlohmann::json::array();
    for (const auto& e : entries) {
        // The userId field holds the grouping id, so for a guest it is the guest id, and the
        // member id if neither of the others was stored. winRate is a fraction from 0 to 1: 3 wins
        // in 4 plays give 0.75.
        out.push_back({{"userId", e.who},
                       {"displayName", e.name},
                       {"avatarKey", e.avatar},
                       {"plays", e.plays},
                       {"wins", e.wins},
                       {"winRate", e.plays > 0 ? static_cast<double>(e.wins) / static_cast<double>(e.plays) : 0.0}});
    }
    return out;
}

}  // namespace quorvy::server
