// Rooms through the whole request path: create, join by code (accounts and
// guests), the name conflict and reclaim, members, blocks, leaving, deleting,
// results and leaderboards, who may call what, and hostile input. Room events
// are recorded to check what the realtime hub would be told.

#include "server/core/worker_pool.h"
#include "server/http/http_server.h"
#include "server/rooms/room_access.h"
#include "server/rooms/room_store.h"
#include "server/tests/test_database.h"
#include "server/tests/api_fixture.h"

#include <mutex>
#include <thread>

namespace quorvy::server::testing {
namespace {

/// Records every room event as one line; presence is set by the test.
class RecordingEvents final : public RoomEvents, public ReclaimEvents {
public:
    // Parallel to payloads: add() pushes one entry to each under one lock, so payloads[i] is the
    // JSON or message that belongs to lines[i]. Tests index the two together, and anything that
    // grows one without the other would break those checks.
    std::vector<std::string> lines;
    std::vector<nlohmann::json> payloads;
    // Keyed by room id, with member ids as values. It stands in for the hub's presence, so
    // assigning online[id] between calls changes the online counts and flags of the next answer.
    // The assignment takes no lock, so make it while no request is running.
    std::map<std::string, std::set<std::string>> online;

    void memberJoined(const std::string& roomId, const nlohmann::json& member) override
    {
        add("joined " + roomId + " " + member["memberId"].get<std::string>(), member);
    }
    void memberUpdated(const std::string& roomId, const nlohmann::json& member) override
    {
        add("updated " + roomId + " " + member["memberId"].get<std::string>(), member);
    }
    void memberRemoved(const std::string& roomId, const MemberRemoval& r) override
    {
        // Indexed by the numeric value of the removal kind, so the words must stay in the order of
        // that enum. Value 0 gives "left" and value 4 gives "gone"; a kind added in the middle
        // would shift the labels after it, and one added at the end would read past the array.
        static const char* kinds[] = {"left", "removed", "blocked", "reclaimed", "gone"};
        add(std::string(kinds[static_cast<int>(r.kind)]) + " " + roomId + " " + r.memberId, r.message);
    }
    void roomUpdated(const std::string& roomId, const nlohmann::json& room) override { add("room " + roomId, room); }
    void roomDeleted(const std::string& roomId, const std::vector<std::string>& memberIds) override
    {
        // The id vector converts to a JSON array in the order it was given, which lets the
        // deletion test compare both who was told and in what order.
        add("deleted " + roomId, memberIds);
    }
    void reclaimCreated(const std::string& roomId, const nlohmann::json& reclaim) override
    {
        // The status is part of the line, and reclaimUpdated builds its line the same way, so a
        // new request reads "reclaim pending ..." and a settled one "reclaim approved ..." or
        // "reclaim rejected ...". The line does not show which of the two callbacks ran.
        add("reclaim " + reclaim["status"].get<std::string>() + " " + roomId + " " + reclaim["requestId"].get<std::string>(), reclaim);
    }
    void reclaimUpdated(const std::string& roomId, const nlohmann::json& reclaim) override
    {
        add("reclaim " + reclaim["status"].get<std::string>() + " " + roomId + " " + reclaim["requestId"].get<std::string>(), reclaim);
    }
    std::set<std::string> onlineMemberIds(const std::string& roomId) override
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Indexing inserts an empty set for a room no test has set, so such a room simply has
        // nobody online. Because a lookup can change the map, it needs the lock even though it
        // looks like a read. The caller gets a copy.
        return online[roomId];
    }
    // Forgets the recorded events but leaves online as it was, so presence set earlier in a test
    // still applies. Call it while no request is running, since it does not take the mutex.
    void clear()
    {
        lines.clear();
        payloads.clear();
    }

private:
    // The one place that appends. The lock matters in the racing test, where several threads send
    // join requests at once and a callback may come from any of them.
    void add(std::string line, nlohmann::json payload)
    {
        std::lock_guard<std::mutex> lock(mutex_);
        lines.push_back(std::move(line));
        payloads.push_back(std::move(payload));
    }
    std::mutex mutex_;
};

// A client key stands for one installation. Repeating one character 64 times gives a key of
// accepted length, and a different character gives a different installation: clientKey('a') and
// clientKey('b') are two devices.
std::string clientKey(char c)
{
    return std::string(64, c);
}

class RoomsApiTest : public ApiFixture {
protected:
    // Delegates so that a single recorder is created first and then both handed to the base
    // fixture and bound to events. Creating it separately in each place would leave the tests
    // watching an object the app does not report to.
    RoomsApiTest() : RoomsApiTest(std::make_shared<RecordingEvents>()) {}
    // events is a plain reference and owns nothing, so it stays valid only while the shared
    // pointer passed to the base is kept alive.
    explicit RoomsApiTest(std::shared_ptr<RecordingEvents> e) : ApiFixture(true, e), events(*e) {}

    /// A verified account; returns its access token.
    std::string account(const std::string& email, const std::string& name)
    {
        // Signs up, then proves the address with the code that signUp returns, since the access
        // token comes from the verification answer. The checks are EXPECT and not ASSERT because a
        // fatal assertion cannot be used in a function that returns a value.
        const std::string code = signUp(email, "password1", name);
        const Answer a = call("POST", "/auth/verify-email", {{"email", email}, {"code", code}});
        EXPECT_EQ(a.status, 200) << a.body.dump();
        // Kept by email so that tests can compare the ids in answers, such as adminUserId or
        // leaderboard entries, without another request.
        userIds[email] = a.body["account"]["id"];
        return a.body["accessToken"];
    }

    nlohmann::json createRoom(const std::string& token, const std::string& name = "Family night")
    {
        clock.advance(1);  // rooms and members are listed in the order they came
        // The values differ from the defaults on purpose: guest challenges are off where a bare
        // body gives on, and the color is sent in upper case so that the first test can see it
        // come back as "#22c55e".
        const Answer a = call("POST", "/rooms", {{"name", name}, {"iconKey", "chess"}, {"accentColor", "#22C55E"},
                                                 {"settings", {{"allowGuestChallenges", false}}}},
                              token);
        EXPECT_EQ(a.status, 201) << a.body.dump();
        return a.body;
    }

    struct GuestJoin {
        std::string token;
        std::string guestId;
        Answer answer;
    };

    /// Creates (or resumes) the guest of that key for the room and joins under that name.
    GuestJoin guestJoin(const std::string& code, const std::string& name, const std::string& key, bool reclaim = false,
                        const std::string& client = "10.0.0.7")
    {
        // Moves the clock for the same reason as createRoom: a guest who joins later gets a later
        // time, so tests can rely on positions in the member list.
        clock.advance(1);
        const Answer g = call("POST", "/auth/guest",
                              {{"roomCode", code}, {"displayName", name}, {"avatarKey", "owl"}, {"clientKey", key}}, "",
                              client);
        GuestJoin out;
        // When the guest session itself is refused, that answer takes the place of the join answer
        // and the token and guest id stay empty. Callers can then check answer.status without
        // knowing which of the two steps said no.
        if (g.status != 201) {
            out.answer = g;
            return out;
        }
        out.token = g.body["token"];
        out.guestId = g.body["guest"]["id"];
        // Sends the same client key as the session request, because a join whose key does not
        // match the token is refused with 403.
        out.answer = call("POST", "/rooms/code/" + code + "/join",
                          {{"displayName", name}, {"avatarKey", "owl"}, {"clientKey", key}, {"confirmNameReclaim", reclaim}},
                          out.token, client);
        return out;
    }

    /// The member id of the token's holder in the room.
    std::string memberIdOf(const std::string& roomId, const std::string& token)
    {
        // Only the status is used. The request proves that the token opens the room through the
        // HTTP path before the id is looked up, so calling this with a blocked or outside token
        // fails the test here.
        const Answer members = call("GET", "/rooms/" + roomId + "/members", nullptr, token);
        EXPECT_EQ(members.status, 200) << members.body.dump();
        std::string id;
        // The caller is found through the lookup itself.
        std::unique_ptr<Database> db = openDatabase();
        // Reads through a separate handle on the app's database and with the fixture's clock, so
        // token expiry is judged at the same moment as in the app. If the lookup gives no member,
        // id stays empty.
        db->read([&](Connection& c) {
            const RoomAccess access = lookupRoomMember(c, roomId, token, clock.nowMs());
            if (access.member) id = access.member->memberId;
        });
        return id;
    }

    std::unique_ptr<Database> openDatabase() { return openDatabaseOf(appConfig, 1); }

    /// Signs in again (after the clock moved past the access token's lifetime).
    std::string login(const std::string& email)
    {
        // The password has to match the one account() signs up with. Tests that jump the clock by
        // hours need this, since the token they hold will have expired.
        const Answer a = call("POST", "/auth/login", {{"email", email}, {"password", "password1"}});
        EXPECT_EQ(a.status, 200) << a.body.dump();
        return a.body["accessToken"];
    }

    // Points at the recorder given to the app. Setup steps such as joins are recorded too, so most
    // tests clear it just before the action they want to check.
    RecordingEvents& events;
    std::map<std::string, std::string> userIds;
};

// ---- Rooms ---------------------------------------------------------------------------------------

TEST_F(RoomsApiTest, CreateListReadUpdateAndPreview)
{
    const std::string sam = account("sam@example.com", "Sam");
    const nlohmann::json room = createRoom(sam);
    const std::string id = room["id"];
    const std::string code = room["code"];
    EXPECT_EQ(room["name"], "Family night");
    EXPECT_EQ(room["role"], "admin");
    EXPECT_EQ(room["iconKey"], "chess");
    EXPECT_EQ(room["accentColor"], "#22c55e");
    EXPECT_EQ(room["memberCount"], 1);
    // Nobody has set presence for the new room, so the recorder reports an empty set. Creating or
    // joining a room over HTTP does not make a member online.
    EXPECT_EQ(room["onlineCount"], 0);
    EXPECT_EQ(room["defaultGameId"], nullptr);
    EXPECT_EQ(room["settings"]["allowGuestChallenges"], false);
    EXPECT_EQ(room["adminUserId"], userIds["sam@example.com"]);
    // The length is checked fatally first; then each character must come from the code alphabet,
    // with the whole code printed on failure.
    ASSERT_EQ(code.size(), kRoomCodeLength);
    for (const char c : code) EXPECT_NE(kRoomCodeAlphabet.find(c), std::string_view::npos) << code;

    // Defaults of a bare body.
    clock.advance(1);
    // The spaces around the name are trimmed before it is stored, and the icon, color and guest
    // setting each fall back to a default.
    const Answer bare = call("POST", "/rooms", {{"name", "  Quiet room  "}}, sam);
    ASSERT_EQ(bare.status, 201) << bare.body.dump();
    EXPECT_EQ(bare.body["name"], "Quiet room");
    EXPECT_EQ(bare.body["iconKey"], "dice");
    EXPECT_EQ(bare.body["accentColor"], "#6366f1");
    EXPECT_EQ(bare.body["settings"]["allowGuestChallenges"], true);
    EXPECT_NE(bare.body["code"], code);

    const Answer list = call("GET", "/rooms", nullptr, sam);
    ASSERT_EQ(list.status, 200);
    ASSERT_EQ(list.body.size(), 2u);
    // The whole object is compared, so an extra field in the list entry fails too. The entry is
    // shorter than the full record: it has no settings, onlineCount or adminUserId. Position 0 is
    // the first room because the clock moved between the two creations.
    EXPECT_EQ(list.body[0], (nlohmann::json{{"id", id}, {"name", "Family night"}, {"code", code}, {"iconKey", "chess"},
                                            {"accentColor", "#22c55e"}, {"isLocked", false}, {"memberCount", 1},
                                            {"role", "admin"}}));

    const Answer got = call("GET", "/rooms/" + id, nullptr, sam);
    // Reading the room back as its admin gives exactly what creation returned, role included.
    EXPECT_EQ(got.body, room);

    const Answer put = call("PUT", "/rooms/" + id,
                            {{"name", "Game night"}, {"iconKey", "rocket"}, {"accentColor", "#a855f7"},
                             {"defaultGameId", "chess"}, {"settings", {{"allowGuestChallenges", true}}}, {"isLocked", true}},
                            sam);
    ASSERT_EQ(put.status, 200) << put.body.dump();
    EXPECT_EQ(put.body["name"], "Game night");
    EXPECT_EQ(put.body["defaultGameId"], "chess");
    EXPECT_EQ(put.body["isLocked"], true);
    EXPECT_EQ(put.body["role"], "admin");
    // Events were not cleared before this, so the exact match also proves that creating two rooms
    // announced nothing and that one update makes one event.
    ASSERT_EQ(events.lines, std::vector<std::string>{"room " + id});
    EXPECT_FALSE(events.payloads[0].contains("role"));  // the broadcast record is the same for everyone
    EXPECT_EQ(events.payloads[0]["name"], "Game night");

    // The preview needs no token and takes the code in either case.
    std::string lower = code;
    // The cast to unsigned char is needed because std::tolower has undefined behavior for negative
    // values, which a plain char can hold.
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const Answer preview = call("GET", "/rooms/code/" + lower);
    ASSERT_EQ(preview.status, 200) << preview.body.dump();
    // Compared in full because this answer goes to people who have not joined: the room id, the
    // code, the settings and the admin's id must not appear in it.
    EXPECT_EQ(preview.body, (nlohmann::json{{"name", "Game night"}, {"iconKey", "rocket"}, {"accentColor", "#a855f7"},
                                            {"memberCount", 1}, {"isLocked", true}}));
    EXPECT_EQ(call("GET", "/rooms/code/ZZZZZZZZ").message(), "This invite link does not match any room.");

    // The owner's room list is accounts-only: a guest token is refused.
    EXPECT_EQ(call("GET", "/rooms").status, 401);
}

TEST_F(RoomsApiTest, CreateAndUpdateRefuseBadFields)
{
    const std::string sam = account("sam@example.com", "Sam");
    struct Case {
        nlohmann::json body;
        const char* field;
        const char* message;
    };
    // Each body breaks one rule, so the message can be tied to one field. The lengths sit on the
    // edge: " a " trims to one character, below the minimum of 2, and 41 letters is one over the
    // maximum of 40. A number as the name is answered like a missing name, and a bad nested
    // setting is reported under its own key.
    const Case cases[] = {
        {nlohmann::json::object(), "name", "Room name must be at least 2 characters"},
        {{{"name", " a "}}, "name", "Room name must be at least 2 characters"},
        {{{"name", 42}}, "name", "Room name must be at least 2 characters"},
        {{{"name", std::string(41, 'x')}}, "name", "Room name must be 40 characters or fewer"},
        {{{"name", "Bad\x01name"}}, "name", "Room name can only use letters, numbers, spaces and symbols"},
        {{{"name", "Evil\u202Eroom"}}, "name", "Room name can only use letters, numbers, spaces and symbols"},
        {{{"name", "Fine"}, {"iconKey", "skull"}}, "iconKey", "Choose one of the room icons"},
        {{{"name", "Fine"}, {"accentColor", "#123456"}}, "accentColor", "Choose one of the room colors"},
        {{{"name", "Fine"}, {"accentColor", "red; drop"}}, "accentColor", "Choose one of the room colors"},
        {{{"name", "Fine"}, {"defaultGameId", "hangman"}}, "defaultGameId", "Choose one of the online games, or no default game"},
        {{{"name", "Fine"}, {"settings", "yes"}}, "settings", "The room settings could not be read"},
        {{{"name", "Fine"}, {"settings", {{"allowGuestChallenges", "yes"}}}}, "allowGuestChallenges",
         "Guest challenges must be switched on or off"},
    };
    for (const auto& c : cases) {
        const Answer a = call("POST", "/rooms", c.body, sam);
        EXPECT_EQ(a.status, 400) << c.body.dump();
        EXPECT_EQ(a.code(), "VALIDATION_ERROR") << c.body.dump();
        EXPECT_EQ(a.message(), c.message) << c.body.dump();
        // The answer also lists the failing field by key, so a form can place the message beside
        // the right input.
        EXPECT_TRUE(a.body["fields"].contains(c.field)) << a.body.dump();
    }
    EXPECT_EQ(call("GET", "/rooms", nullptr, sam).body.size(), 0u);  // nothing half-made

    const std::string id = createRoom(sam)["id"];
    // An update may carry a single field: this body has no name and is judged on the lock alone.
    // Creation is different, since a missing name is refused there.
    const Answer lock = call("PUT", "/rooms/" + id, {{"isLocked", "yes"}}, sam);
    EXPECT_EQ(lock.message(), "The room lock must be switched on or off");
    const Answer name = call("PUT", "/rooms/" + id, {{"name", "x"}}, sam);
    EXPECT_EQ(name.message(), "Room name must be at least 2 characters");
    EXPECT_EQ(call("GET", "/rooms/" + id, nullptr, sam).body["name"], "Family night");
    // Neither the creation nor the refused updates reached the recorder, so an update is announced
    // only after it has passed validation.
    EXPECT_TRUE(events.lines.empty());
}

TEST_F(RoomsApiTest, AnAccountOwnsAtMostFiftyRooms)
{
    const std::string sam = account("sam@example.com", "Sam");
    // ASSERT stops at the first failure, because the checks below mean nothing unless exactly 50
    // rooms exist.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(call("POST", "/rooms", {{"name", "Room " + std::to_string(i)}}, sam).status, 201);
    const Answer refused = call("POST", "/rooms", {{"name", "One more"}}, sam);
    EXPECT_EQ(refused.status, 409);
    EXPECT_EQ(refused.message(), "You have reached the most rooms one account can own. Delete one first.");
    const std::string first = call("GET", "/rooms", nullptr, sam).body[0]["id"];
    // Deleting one room lets the next creation through, so the limit counts the rooms owned now
    // and not the rooms ever created. Which of the 50 goes does not matter.
    ASSERT_EQ(call("DELETE", "/rooms/" + first, nullptr, sam).status, 204);
    EXPECT_EQ(call("POST", "/rooms", {{"name", "One more"}}, sam).status, 201);
}

// ---- Joining -------------------------------------------------------------------------------------

TEST_F(RoomsApiTest, AccountsJoinByCodeOnceAndLockedRoomsTakeNoOneNew)
{
    const std::string sam = account("sam@example.com", "Sam");
    const std::string ana = account("ana@example.com", "Ana");
    const std::string bo = account("bo@example.com", "Bo");
    const nlohmann::json room = createRoom(sam);
    const std::string id = room["id"];
    const std::string code = room["code"];

    // An account joins with an empty body. Its name and avatar come from the account, as the
    // member record below shows, while a guest has to send both.
    const Answer joined = call("POST", "/rooms/code/" + code + "/join", nlohmann::json::object(), ana);
    ASSERT_EQ(joined.status, 200) << joined.body.dump();
    EXPECT_EQ(joined.body["status"], "joined");
    EXPECT_EQ(joined.body["room"]["id"], id);
    EXPECT_EQ(joined.body["room"]["role"], "member");
    EXPECT_EQ(joined.body["room"]["memberCount"], 2);
    const std::string anaMember = joined.body["member"]["memberId"];
    // The creator's own membership was not announced, so Ana's join is the first event. Its
    // payload is the member record the others would be shown.
    ASSERT_EQ(events.lines, std::vector<std::string>{"joined " + id + " " + anaMember});
    EXPECT_EQ(events.payloads[0]["displayName"], "Ana");
    EXPECT_EQ(events.payloads[0]["isGuest"], false);
    EXPECT_EQ(events.payloads[0]["isOnline"], false);

    // Joining twice is harmless: the answer says so with a different status, and the event count
    // stays at 1, so the room does not hear of a second arrival.
    const Answer again = call("POST", "/rooms/code/" + code + "/join", nlohmann::json::object(), ana);
    EXPECT_EQ(again.body["status"], "alreadyMember");
    EXPECT_EQ(events.lines.size(), 1u);

    const Answer members = call("GET", "/rooms/" + id + "/members", nullptr, ana);
    ASSERT_EQ(members.body.size(), 2u);
    EXPECT_EQ(members.body[0]["displayName"], "Sam");
    EXPECT_EQ(members.body[0]["role"], "admin");
    // A member who has not been seen by the hub has a null lastSeenAt, and one without recorded
    // games has zero plays and wins. Exact equality also keeps ids such as the account's user id
    // out of what other members can read.
    EXPECT_EQ(members.body[1], (nlohmann::json{{"memberId", anaMember}, {"displayName", "Ana"}, {"avatarKey", "fox"},
                                               {"role", "member"}, {"isGuest", false}, {"isOnline", false},
                                               {"lastSeenAt", nullptr}, {"plays", 0}, {"wins", 0}}));
    EXPECT_EQ(call("GET", "/rooms", nullptr, ana).body[0]["role"], "member");

    // Presence comes from the hub.
    events.online[id] = {anaMember};
    EXPECT_EQ(call("GET", "/rooms/" + id, nullptr, sam).body["onlineCount"], 1);
    EXPECT_EQ(call("GET", "/rooms/" + id + "/members", nullptr, sam).body[1]["isOnline"], true);

    // The lock stops new members only. Bo is refused, while Ana still gets alreadyMember below, so
    // the membership check must come before the lock check.
    ASSERT_EQ(call("PUT", "/rooms/" + id, {{"isLocked", true}}, sam).status, 200);
    const Answer locked = call("POST", "/rooms/code/" + code + "/join", nlohmann::json::object(), bo);
    EXPECT_EQ(locked.status, 403);
    EXPECT_EQ(locked.message(), "This room is locked and not accepting new players right now.");
    EXPECT_EQ(call("POST", "/rooms/code/" + code + "/join", nlohmann::json::object(), ana).body["status"], "alreadyMember");
    // The refused join left no membership behind. An outsider gets 404, the same status as for a
    // room that does not exist.
    EXPECT_EQ(call("GET", "/rooms/" + id, nullptr, bo).status, 404);
}

TEST_F(RoomsApiTest, GuestsJoinWithTheirRoomTokenAndItsRoomOnly)
{
    const std::string sam = account("sam@example.com", "Sam");
    const nlohmann::json room = createRoom(sam);
    const nlohmann::json other = createRoom(sam, "Other room");
    const std::string id = room["id"];
    const std::string code = room["code"];

    const GuestJoin pixel = guestJoin(code, "Pixel", clientKey('a'));
    ASSERT_EQ(pixel.answer.status, 200) << pixel.answer.body.dump();
    EXPECT_EQ(pixel.answer.body["status"], "joined");
    EXPECT_EQ(pixel.answer.body["member"]["isGuest"], true);
    EXPECT_EQ(pixel.answer.body["member"]["avatarKey"], "owl");
    EXPECT_EQ(call("GET", "/rooms/" + id, nullptr, pixel.token).status, 200);
    // The token opens its own room only, and never the account-only lists.
    EXPECT_EQ(call("GET", "/rooms/" + other["id"].get<std::string>(), nullptr, pixel.token).status, 401);
    EXPECT_EQ(call("GET", "/rooms", nullptr, pixel.token).status, 403);
    EXPECT_EQ(call("GET", "/results/me", nullptr, pixel.token).status, 403);
    EXPECT_EQ(call("POST", "/rooms", {{"name", "Mine"}}, pixel.token).status, 403);

    // The join must match the token: same room, same installation.
    const nlohmann::json body = {{"displayName", "Pixel"}, {"avatarKey", "owl"}, {"clientKey", clientKey('a')}};
    // The token was issued for the first room, and the body is otherwise valid, so the room
    // mismatch alone causes the refusal.
    const Answer wrongRoom = call("POST", "/rooms/code/" + other["code"].get<std::string>() + "/join", body, pixel.token);
    EXPECT_EQ(wrongRoom.status, 403);
    EXPECT_EQ(wrongRoom.message(), "This invite is for another room. Open that room's own link.");
    nlohmann::json otherKey = body;
    otherKey["clientKey"] = clientKey('b');
    // Same token and same room, but another installation's key. A token copied to a second device
    // therefore cannot be used to join from there.
    EXPECT_EQ(call("POST", "/rooms/code/" + code + "/join", otherKey, pixel.token).status, 403);

    struct Bad {
        nlohmann::json body;
        const char* message;
    };
    // Each entry differs from the accepted body in one field: a one-letter name, an unknown
    // avatar, a key that is too short, and a text where a boolean is expected.
    const Bad bad[] = {
        {{{"displayName", "P"}, {"avatarKey", "owl"}, {"clientKey", clientKey('a')}}, "Name must be at least 2 characters"},
        {{{"displayName", "Pixel"}, {"avatarKey", "dragon"}, {"clientKey", clientKey('a')}}, "Choose one of the avatars"},
        {{{"displayName", "Pixel"}, {"avatarKey", "owl"}, {"clientKey", "short"}},
         "This device could not be recognised. Please try again."},
        {{{"displayName", "Pixel"}, {"avatarKey", "owl"}, {"clientKey", clientKey('a')}, {"confirmNameReclaim", "yes"}},
         "The request could not be read. Please try again."},
    };
    for (const auto& b : bad) {
        const Answer a = call("POST", "/rooms/code/" + code + "/join", b.body, pixel.token);
        EXPECT_EQ(a.status, 400) << b.body.dump();
        EXPECT_EQ(a.message(), b.message) << b.body.dump();
    }
    // The body is valid, so the 401 can only come from the token.
    EXPECT_EQ(call("POST", "/rooms/code/" + code + "/join", body, "qg_forged").status, 401);

    // Resume hands back the room the guest belongs to, with a fresh token; the old one ends.
    const Answer resumed = call("POST", "/auth/guest/resume", {{"clientKey", clientKey('a')}});
    ASSERT_EQ(resumed.body["status"], "active");
    ASSERT_EQ(resumed.body["rooms"].size(), 1u);
    EXPECT_EQ(resumed.body["rooms"][0]["id"], id);
    EXPECT_EQ(resumed.body["rooms"][0]["role"], "member");
    // Resume returns tokens keyed by room id, one for each room listed, because a guest token
    // opens a single room.
    const std::string fresh = resumed.body["tokens"][id];
    EXPECT_EQ(call("GET", "/rooms/" + id, nullptr, fresh).status, 200);
    EXPECT_EQ(call("GET", "/rooms/" + id, nullptr, pixel.token).status, 401);
}

TEST_F(RoomsApiTest, NameConflictAndReclaim)
{
    const std::string sam = account("sam@example.com", "Sam");
    const nlohmann::json room = createRoom(sam);
    const std::string id = room["id"];
    const std::string code = room["code"];
    const GuestJoin first = guestJoin(code, "Pixel", clientKey('a'));
    ASSERT_EQ(first.answer.body["status"], "joined");
    const std::string target = first.answer.body["member"]["memberId"];

    // The same name on another device (trimmed, any case, folded spaces) is a conflict; nothing is joined.
    const GuestJoin clash = guestJoin(code, "  piXEL ", clientKey('b'));
    ASSERT_EQ(clash.answer.status, 200) << clash.answer.body.dump();
    EXPECT_EQ(clash.answer.body, (nlohmann::json{{"status", "nameConflict"}, {"conflictMemberId", target},
                                                 {"conflictDisplayName", "Pixel"}}));
    // The clash still has a working guest token, so the answer is 404 for not being a member and
    // not 401. This confirms that a name conflict adds nobody.
    EXPECT_EQ(call("GET", "/rooms/" + id, nullptr, clash.token).status, 404);
    // A name taken by an account conflicts too.
    EXPECT_EQ(guestJoin(code, "sam", clientKey('c')).answer.body["status"], "nameConflict");

    // Asking to reclaim joins under a stand-in name.
    const GuestJoin claimer = guestJoin(code, "Pixel", clientKey('b'), true);
    ASSERT_EQ(claimer.answer.body["status"], "joined") << claimer.answer.body.dump();
    EXPECT_EQ(claimer.answer.body["member"]["displayName"], "Pixel 2");
    const std::string requester = claimer.answer.body["member"]["memberId"];

    // Only the name one joined for can be asked for, and never one's own.
    events.clear();
    // Four refusals with different causes: another person's name, the requester's own place (409),
    // an unknown member id (404), and the holder asking for the name they already have (409).
    EXPECT_EQ(call("POST", "/rooms/" + id + "/reclaim", {{"memberId", memberIdOf(id, sam)}}, claimer.token).message(),
              "You can only reclaim the name you joined this room with.");
    EXPECT_EQ(call("POST", "/rooms/" + id + "/reclaim", {{"memberId", requester}}, claimer.token).status, 409);
    EXPECT_EQ(call("POST", "/rooms/" + id + "/reclaim", {{"memberId", "m_nobody"}}, claimer.token).status, 404);
    EXPECT_EQ(call("POST", "/rooms/" + id + "/reclaim", {{"memberId", target}}, first.token).status, 409);
    EXPECT_TRUE(events.lines.empty());  // refused asks are not announced

    const Answer made = call("POST", "/rooms/" + id + "/reclaim", {{"memberId", target}}, claimer.token);
    ASSERT_EQ(made.status, 201) << made.body.dump();
    EXPECT_EQ(made.body["status"], "pending");
    EXPECT_EQ(made.body["requesterDisplayName"], "Pixel 2");
    EXPECT_EQ(made.body["targetDisplayName"], "Pixel");
    // The request lasts 48 hours, which is 172,800,000 ms. The time can be compared exactly
    // because the fixture's clock stands still unless a test moves it.
    EXPECT_EQ(made.body["expiresAt"], isoTime(clock.nowMs() + 48LL * 3600 * 1000));
    const std::string requestId = made.body["requestId"];
    // The new request is announced to the room at once, as the list shows it; asking again is not.
    ASSERT_EQ(events.lines, (std::vector<std::string>{"reclaim pending " + id + " " + requestId}));
    EXPECT_EQ(events.payloads[0], made.body);
    // A repeated ask returns the pending request with the same id, so a client may retry without
    // creating a second one.
    EXPECT_EQ(call("POST", "/rooms/" + id + "/reclaim", {{"memberId", target}}, claimer.token).body["requestId"], requestId);
    EXPECT_EQ(events.lines.size(), 1u);
    const Answer listed = call("GET", "/rooms/" + id + "/reclaim", nullptr, sam);
    ASSERT_EQ(listed.body.size(), 1u);
    EXPECT_EQ(listed.body[0]["requestId"], requestId);

    // The requester cannot settle their own request; not while the name's holder is online.
    EXPECT_EQ(call("POST", "/rooms/" + id + "/reclaim/" + requestId + "/approve", nullptr, claimer.token).status, 403);
    // With the holder online the admin gets 409 and the request stays pending; it is approved
    // further down once presence is emptied.
    events.online[id] = {target};
    const Answer busy = call("POST", "/rooms/" + id + "/reclaim/" + requestId + "/approve", nullptr, sam);
    EXPECT_EQ(busy.status, 409);
    EXPECT_EQ(busy.message(), "This name cannot be handed over while its player is online.");
    EXPECT_EQ(events.lines.size(), 1u);  // refused approvals announce nothing
    events.online[id] = {};
    events.clear();

    const Answer approved = call("POST", "/rooms/" + id + "/reclaim/" + requestId + "/approve", nullptr, sam);
    ASSERT_EQ(approved.status, 200) << approved.body.dump();
    EXPECT_EQ(approved.body["status"], "approved");
    // The approval tells the room before the members change.
    ASSERT_EQ(events.lines, (std::vector<std::string>{"reclaim approved " + id + " " + requestId, "reclaimed " + id + " " + target,
                                                      "updated " + id + " " + requester}));
    EXPECT_EQ(events.payloads[0], approved.body);
    EXPECT_EQ(events.payloads[2]["displayName"], "Pixel");
    // The old device's place and token are gone; the name now belongs to the requester.
    EXPECT_EQ(call("GET", "/rooms/" + id, nullptr, first.token).status, 401);
    const Answer members = call("GET", "/rooms/" + id + "/members", nullptr, claimer.token);
    ASSERT_EQ(members.body.size(), 2u);
    // The requester keeps the member id they joined with and takes over the name. The old member
    // is gone, which leaves the admin and the requester.
    EXPECT_EQ(members.body[1]["memberId"], requester);
    EXPECT_EQ(members.body[1]["displayName"], "Pixel");
    // After an approval the request can no longer be found (404). A rejected one is still known
    // and answers 409, as the next test shows.
    EXPECT_EQ(call("POST", "/rooms/" + id + "/reclaim/" + requestId + "/approve", nullptr, sam).status, 404);
    EXPECT_TRUE(call("GET", "/rooms/" + id + "/reclaim", nullptr, sam).body.empty());
}

TEST_F(RoomsApiTest, ReclaimsCanBeRejectedAndExpire)
{
    const std::string sam = account("sam@example.com", "Sam");
    const nlohmann::json room = createRoom(sam);
    const std::string id = room["id"];
    const std::string code = room["code"];
    const GuestJoin first = guestJoin(code, "Pixel", clientKey('a'));
    const std::string target = first.answer.body["member"]["memberId"];
    const GuestJoin claimer = guestJoin(code, "Pixel", clientKey('b'), true);
    // The claimer needs the reclaim flag when joining; otherwise the join would end in
    // nameConflict and there would be no member to ask with.
    const std::string r1 = call("POST", "/rooms/" + id + "/reclaim", {{"memberId", target}}, claimer.token).body["requestId"];

    // The original player may refuse it (the room hears it); a settled request stays settled.
    events.clear();
    // The holder of the name may settle the request too, not just the admin. Once rejected,
    // neither an approval nor a second rejection by the admin changes it, and neither is
    // announced.
    const Answer rejected = call("POST", "/rooms/" + id + "/reclaim/" + r1 + "/reject", nullptr, first.token);
    ASSERT_EQ(rejected.status, 200) << rejected.body.dump();
    EXPECT_EQ(rejected.body["status"], "rejected");
    ASSERT_EQ(events.lines, (std::vector<std::string>{"reclaim rejected " + id + " " + r1}));
    EXPECT_EQ(events.payloads[0], rejected.body);
    EXPECT_EQ(call("POST", "/rooms/" + id + "/reclaim/" + r1 + "/approve", nullptr, sam).message(),
              "This request was already settled.");
    EXPECT_EQ(call("POST", "/rooms/" + id + "/reclaim/" + r1 + "/reject", nullptr, sam).status, 409);
    EXPECT_EQ(events.lines.size(), 1u);

    // A rejection does not bar a new request for the same name. It gets a fresh id, so the settled
    // one is not reopened.
    const std::string r2 = call("POST", "/rooms/" + id + "/reclaim", {{"memberId", target}}, claimer.token).body["requestId"];
    EXPECT_NE(r2, r1);
    // This lands exactly on expiresAt and not past it, so the boundary itself already counts as
    // expired. The admin then has to sign in again because the jump outlives the access token.
    clock.advance(48LL * 3600 * 1000);
    const std::string samAgain = login("sam@example.com");
    // An expired request disappears from the list but is still recognised by id, so a late
    // approval gets a clear message and the name stays with its holder.
    EXPECT_TRUE(call("GET", "/rooms/" + id + "/reclaim", nullptr, samAgain).body.empty());
    EXPECT_EQ(call("POST", "/rooms/" + id + "/reclaim/" + r2 + "/approve", nullptr, samAgain).message(),
              "This request has expired.");
    EXPECT_EQ(call("GET", "/rooms/" + id + "/members", nullptr, samAgain).body[1]["displayName"], "Pixel");
}

TEST_F(RoomsApiTest, TheOriginalPlayerMayHandTheirNameOverWhileOnline)
{
    const std::string sam = account("sam@example.com", "Sam");
    const nlohmann::json room = createRoom(sam);
    const std::string id = room["id"];
    const GuestJoin first = guestJoin(room["code"], "Pixel", clientKey('a'));
    const std::string target = first.answer.body["member"]["memberId"];
    const GuestJoin claimer = guestJoin(room["code"], "Pixel", clientKey('b'), true);
    const std::string requestId =
        call("POST", "/rooms/" + id + "/reclaim", {{"memberId", target}}, claimer.token).body["requestId"];
    // Both approvals below run with the same presence and differ only in the caller. The online
    // rule protects the holder from the admin, not from their own consent, and the first refusal
    // leaves the request pending for the second.
    events.online[id] = {target};
    EXPECT_EQ(call("POST", "/rooms/" + id + "/reclaim/" + requestId + "/approve", nullptr, sam).status, 409);
    const Answer own = call("POST", "/rooms/" + id + "/reclaim/" + requestId + "/approve", nullptr, first.token);
    ASSERT_EQ(own.status, 200) << own.body.dump();
    EXPECT_EQ(own.body["status"], "approved");
    EXPECT_EQ(call("GET", "/rooms/" + id + "/members", nullptr, claimer.token).body[1]["displayName"], "Pixel");
}

// ---- Who may call what ---------------------------------------------------------------------------

TEST_F(RoomsApiTest, EveryRoomEndpointChecksMembershipAndRole)
{
    const std::string sam = account("sam@example.com", "Sam");
    const std::string ana = account("ana@example.com", "Ana");
    const std::string eve = account("eve@example.com", "Eve");
    const std::string bo = account("bo@example.com", "Bo");
    const nlohmann::json room = createRoom(sam);
    const std::string id = room["id"];
    const std::string code = room["code"];
    ASSERT_EQ(call("POST", "/rooms/code/" + code + "/join", nlohmann::json::object(), ana).status, 200);
    ASSERT_EQ(call("POST", "/rooms/code/" + code + "/join", nlohmann::json::object(), bo).status, 200);
    // Both ids are fetched before the block: once blocked, Bo's token no longer opens the room and
    // memberIdOf would fail.
    const std::string boMember = memberIdOf(id, bo);
    const std::string anaMember = memberIdOf(id, ana);
    ASSERT_EQ(call("POST", "/rooms/" + id + "/blocks", {{"memberId", boMember}}, sam).status, 201);
    // Eve is an outsider to the tested room but owns another one. A guest there holds a real token
    // that is simply for the wrong room, unlike the forged one below.
    const std::string otherRoomGuest = guestJoin(createRoom(eve, "Eve's")["code"], "Pixel", clientKey('e')).token;
    ASSERT_FALSE(otherRoomGuest.empty());
    events.clear();

    struct Endpoint {
        const char* method;
        std::string path;
        nlohmann::json body;
        bool adminOnly;
    };
    const std::string r = "/rooms/" + id;
    // The paths use real ids where they can, so a refusal comes from the caller and not from a
    // missing target. Add each new room endpoint here with the right adminOnly flag, or its access
    // rules go untested.
    const std::vector<Endpoint> endpoints = {
        {"GET", r, nullptr, false},
        {"PUT", r, {{"name", "Taken over"}}, true},
        {"DELETE", r, nullptr, true},
        {"POST", r + "/leave", nullptr, false},
        {"GET", r + "/members", nullptr, false},
        {"DELETE", r + "/members/" + anaMember, nullptr, true},
        {"GET", r + "/blocks", nullptr, true},
        {"POST", r + "/blocks", {{"memberId", anaMember}}, true},
        {"DELETE", r + "/blocks/" + boMember, nullptr, true},
        {"GET", r + "/reclaim", nullptr, false},
        {"POST", r + "/reclaim", {{"memberId", anaMember}}, false},
        {"POST", r + "/reclaim/rc_x/approve", nullptr, false},
        {"POST", r + "/reclaim/rc_x/reject", nullptr, false},
        {"GET", r + "/results", nullptr, false},
        {"GET", "/results/leaderboard?roomId=" + id, nullptr, false},
        {"GET", "/results/leaderboard?roomId=" + id + "&gameId=chess", nullptr, false},
    };
    struct Caller {
        const char* who;
        std::string token;
        int status;  // for every endpoint (0: depends on the endpoint)
    };
    // The status tells who was recognised: 401 for no usable token, 404 for a valid account that
    // is not a member, 403 for someone known to the room but not allowed.
    const Caller callers[] = {
        {"no token", "", 401},
        {"forged token", "qa_forged", 401},
        {"outsider", eve, 404},
        {"guest of another room", otherRoomGuest, 401},
        {"blocked member", bo, 403},
        {"plain member on admin endpoints", ana, 0},
    };
    for (const auto& caller : callers) {
        // Five callers try all 16 endpoints and the plain member tries the 6 admin ones, 86 calls
        // on one room. Deleting the room is third in the list, so if any refused call took effect,
        // later answers would change as well.
        for (const auto& e : endpoints) {
            // A plain member may use the other endpoints, with results that vary. Running them
            // would also change the room, since POST to leave would take Ana out of it.
            if (caller.status == 0 && !e.adminOnly) continue;
            const Answer a = call(e.method, e.path, e.body, caller.token);
            const int expected = caller.status == 0 ? 403 : caller.status;
            EXPECT_EQ(a.status, expected) << caller.who << ": " << e.method << " " << e.path << " " << a.body.dump();
            EXPECT_FALSE(a.message().empty()) << caller.who << ": " << e.method << " " << e.path;
        }
    }
    // Nothing changed, and nothing was announced.
    EXPECT_TRUE(events.lines.empty()) << events.lines.front();
    const Answer after = call("GET", r, nullptr, sam);
    EXPECT_EQ(after.body["name"], "Family night");
    // The admin and Ana. Bo is blocked, so he is not counted as a member but still appears in the
    // block list checked next.
    EXPECT_EQ(after.body["memberCount"], 2);
    EXPECT_EQ(call("GET", r + "/blocks", nullptr, sam).body.size(), 1u);
    // The admin refusals the admin gets on their own account.
    EXPECT_EQ(call("POST", r + "/leave", nullptr, sam).message(), "The room admin cannot leave. Delete the room instead.");
    // The admin can neither be removed nor blocked, even by themselves, so a room keeps its admin
    // until it is deleted.
    EXPECT_EQ(call("DELETE", r + "/members/" + memberIdOf(id, sam), nullptr, sam).status, 409);
    EXPECT_EQ(call("POST", r + "/blocks", {{"memberId", memberIdOf(id, sam)}}, sam).status, 409);
}

TEST_F(RoomsApiTest, AnExpiredAccessTokenAsksForARefresh)
{
    const std::string sam = account("sam@example.com", "Sam");
    const std::string id = createRoom(sam)["id"];
    // One millisecond past the token's lifetime. The message differs from a plain refusal so that
    // a client can tell an expired session from a token that was never valid.
    clock.advance(app->config().accessTokenTtlSeconds * 1000 + 1);
    const Answer a = call("GET", "/rooms/" + id, nullptr, sam);
    EXPECT_EQ(a.status, 401);
    EXPECT_EQ(a.message(), "Your session has expired. Please sign in again.");
}

// ---- Members, blocks, leaving and deleting -------------------------------------------------------

TEST_F(RoomsApiTest, LeavingAndRemovingEndMembershipAndGuestTokens)
{
    const std::string sam = account("sam@example.com", "Sam");
    const std::string ana = account("ana@example.com", "Ana");
    const nlohmann::json room = createRoom(sam);
    const std::string id = room["id"];
    const std::string code = room["code"];
    call("POST", "/rooms/code/" + code + "/join", nlohmann::json::object(), ana);
    const GuestJoin pixel = guestJoin(code, "Pixel", clientKey('a'));
    const std::string pixelMember = pixel.answer.body["member"]["memberId"];
    // Looked up while Ana is still a member; after the removal her token would no longer lead to
    // an id.
    const std::string anaMember = memberIdOf(id, ana);
    events.clear();

    EXPECT_EQ(call("POST", "/rooms/" + id + "/leave", nullptr, pixel.token).status, 204);
    EXPECT_EQ(call("DELETE", "/rooms/" + id + "/members/" + anaMember, nullptr, sam).status, 204);
    // Leaving and being removed end the membership alike but are told to the room as different
    // kinds. Only the removal's message is checked here, as the text meant for the removed player.
    ASSERT_EQ(events.lines, (std::vector<std::string>{"left " + id + " " + pixelMember, "removed " + id + " " + anaMember}));
    EXPECT_EQ(events.payloads[1], "You were removed from this room.");
    EXPECT_EQ(call("GET", "/rooms/" + id, nullptr, pixel.token).status, 401);  // the guest token ended
    // An account's token outlives its membership, so Ana is still signed in and gets 404 as an
    // outsider. The guest above gets 401, because that token existed only for this room.
    EXPECT_EQ(call("GET", "/rooms/" + id, nullptr, ana).status, 404);
    EXPECT_EQ(call("GET", "/rooms/" + id, nullptr, sam).body["memberCount"], 1);
    EXPECT_EQ(call("DELETE", "/rooms/" + id + "/members/" + anaMember, nullptr, sam).message(), "This player is not in the room.");
    // Removed is not blocked: both may come back with the link.
    EXPECT_EQ(call("POST", "/rooms/code/" + code + "/join", nlohmann::json::object(), ana).body["status"], "joined");
    EXPECT_EQ(guestJoin(code, "Pixel", clientKey('a')).answer.body["status"], "joined");
}

TEST_F(RoomsApiTest, BlocksHoldAccountsGuestsAndTheirInstallation)
{
    const std::string sam = account("sam@example.com", "Sam");
    const std::string ana = account("ana@example.com", "Ana");
    const nlohmann::json room = createRoom(sam);
    const std::string id = room["id"];
    const std::string code = room["code"];
    call("POST", "/rooms/code/" + code + "/join", nlohmann::json::object(), ana);
    const std::string anaMember = memberIdOf(id, ana);
    const GuestJoin pixel = guestJoin(code, "Pixel", clientKey('a'));
    const std::string pixelMember = pixel.answer.body["member"]["memberId"];
    events.clear();

    // The reason is optional and trimmed: "  Rude  " is stored as "Rude", and the second block,
    // which sends none, shows null. The record also keeps the name the player had when blocked.
    const Answer blocked = call("POST", "/rooms/" + id + "/blocks", {{"memberId", pixelMember}, {"reason", "  Rude  "}}, sam);
    ASSERT_EQ(blocked.status, 201) << blocked.body.dump();
    EXPECT_EQ(blocked.body, (nlohmann::json{{"memberId", pixelMember}, {"displayNameAtBlock", "Pixel"},
                                            {"blockedAt", isoTime(clock.nowMs())}, {"reason", "Rude"}}));
    // One second apart, so that the list has a clear order. It shows the newest first, which puts
    // Ana at position 0 and Pixel at position 1.
    clock.advance(1000);
    ASSERT_EQ(call("POST", "/rooms/" + id + "/blocks", {{"memberId", anaMember}}, sam).status, 201);
    ASSERT_EQ(events.lines, (std::vector<std::string>{"blocked " + id + " " + pixelMember, "blocked " + id + " " + anaMember}));
    EXPECT_EQ(events.payloads[0], "You were blocked from this room.");

    const Answer list = call("GET", "/rooms/" + id + "/blocks", nullptr, sam);
    ASSERT_EQ(list.body.size(), 2u);
    EXPECT_EQ(list.body[1]["reason"], "Rude");
    EXPECT_EQ(list.body[0]["reason"], nullptr);

    // Blocked members are out at once, and cannot come back by link, by a new guest session on the same
    // installation, or by turning that guest into an account.
    EXPECT_EQ(call("GET", "/rooms/" + id, nullptr, pixel.token).status, 401);
    // A blocked account gets 403 where a removed one gets 404, so the player is told that the room
    // no longer accepts them.
    EXPECT_EQ(call("GET", "/rooms/" + id, nullptr, ana).status, 403);
    const Answer anaAgain = call("POST", "/rooms/code/" + code + "/join", nlohmann::json::object(), ana);
    EXPECT_EQ(anaAgain.status, 403);
    EXPECT_EQ(anaAgain.message(), "You can no longer join this room.");
    EXPECT_EQ(guestJoin(code, "Other Name", clientKey('a')).answer.status, 403);

    // A new session for the blocked installation is still issued; the block acts at the join. The
    // token is then used to try the way round through promotion.
    const GuestJoin again = guestJoin(code, "Pixel", clientKey('a'));  // token minted; joining refused
    ASSERT_FALSE(again.token.empty());
    const Answer promoted = call("POST", "/auth/guest/promote",
                                 {{"email", "pixel@example.com"}, {"password", "password1"}}, again.token);
    ASSERT_EQ(promoted.status, 201) << promoted.body.dump();
    const std::string pixelAccount =
        call("POST", "/auth/verify-email", {{"email", "pixel@example.com"}, {"code", nextCode("pixel@example.com")}})
            .body["accessToken"];
    // The promoted account is refused although it joins with no client key, so the block has to
    // follow the guest's identity into the account.
    EXPECT_EQ(call("POST", "/rooms/code/" + code + "/join", nlohmann::json::object(), pixelAccount).status, 403);
    // The installation's next guest is a new identity, still stopped by the installation's block.
    EXPECT_EQ(guestJoin(code, "Fresh Face", clientKey('a')).answer.status, 403);
    // Another installation is another person (blocks of guests are best-effort).
    EXPECT_EQ(guestJoin(code, "Pixel", clientKey('b')).answer.body["status"], "joined");

    EXPECT_EQ(call("DELETE", "/rooms/" + id + "/blocks/" + anaMember, nullptr, sam).status, 204);
    EXPECT_EQ(call("DELETE", "/rooms/" + id + "/blocks/" + anaMember, nullptr, sam).message(), "This player is not blocked.");
    // Lifting a block does not restore the membership. The status is "joined" and not
    // "alreadyMember", so Ana really enters again.
    EXPECT_EQ(call("POST", "/rooms/code/" + code + "/join", nlohmann::json::object(), ana).body["status"], "joined");
}

TEST_F(RoomsApiTest, DeletingARoomRemovesEverythingAndTellsEveryMember)
{
    const std::string sam = account("sam@example.com", "Sam");
    const std::string ana = account("ana@example.com", "Ana");
    const nlohmann::json room = createRoom(sam);
    const std::string id = room["id"];
    const std::string code = room["code"];
    call("POST", "/rooms/code/" + code + "/join", nlohmann::json::object(), ana);
    const GuestJoin pixel = guestJoin(code, "Pixel", clientKey('a'));
    // All three ids are collected before the deletion, since afterwards no token can be matched to
    // a member of this room.
    const std::string samMember = memberIdOf(id, sam);
    const std::string anaMember = memberIdOf(id, ana);
    const std::string pixelMember = pixel.answer.body["member"]["memberId"];
    events.clear();

    EXPECT_EQ(call("DELETE", "/rooms/" + id, nullptr, sam).status, 204);
    ASSERT_EQ(events.lines, std::vector<std::string>{"deleted " + id});
    // One event carries all members, in the order they joined. It has to hold the ids itself,
    // because the member rows can no longer be read once the room is gone.
    EXPECT_EQ(events.payloads[0], (nlohmann::json{samMember, anaMember, pixelMember}));
    EXPECT_EQ(call("GET", "/rooms/" + id, nullptr, sam).status, 404);
    EXPECT_EQ(call("GET", "/rooms/code/" + code).status, 404);
    EXPECT_TRUE(call("GET", "/rooms", nullptr, ana).body.empty());
    EXPECT_EQ(call("GET", "/rooms/" + id, nullptr, pixel.token).status, 401);
    // The guest can still resume, but the deleted room is not in the answer.
    EXPECT_TRUE(call("POST", "/auth/guest/resume", {{"clientKey", clientKey('a')}}).body["rooms"].empty());
}

TEST_F(RoomsApiTest, DeletingAnAccountDeletesItsRoomsAndLeavesTheOthers)
{
    const std::string sam = account("sam@example.com", "Sam");
    const std::string ana = account("ana@example.com", "Ana");
    const nlohmann::json owned = createRoom(sam, "Sam's room");
    const nlohmann::json joined = createRoom(ana, "Ana's room");
    call("POST", "/rooms/code/" + owned["code"].get<std::string>() + "/join", nlohmann::json::object(), ana);
    call("POST", "/rooms/code/" + joined["code"].get<std::string>() + "/join", nlohmann::json::object(), sam);
    // Must be read before the account is deleted; afterwards the token is useless and the "gone"
    // line could not be checked.
    const std::string samInAnas = memberIdOf(joined["id"], sam);
    events.clear();

    const Answer preview = call("GET", "/profile/deletion-preview", nullptr, sam);
    EXPECT_EQ(preview.body["ownedRoomCount"], 1);
    EXPECT_EQ(preview.body["joinedRoomCount"], 1);
    EXPECT_EQ(preview.body["ownedRoomNames"], nlohmann::json::array({"Sam's room"}));
    // Deleting the account asks for the password again, even with a valid token.
    const Answer deleted = call("DELETE", "/profile", {{"password", "password1"}}, sam);
    ASSERT_EQ(deleted.status, 200) << deleted.body.dump();
    EXPECT_EQ(deleted.body["deletedRoomCount"], 1);
    // Owned rooms go first and are announced as deleted. In rooms owned by others just the
    // membership ends, told as "gone", which is a different kind from leaving or being removed.
    ASSERT_EQ(events.lines, (std::vector<std::string>{"deleted " + owned["id"].get<std::string>(),
                                                      "gone " + joined["id"].get<std::string>() + " " + samInAnas}));
    const Answer anaRooms = call("GET", "/rooms", nullptr, ana);
    ASSERT_EQ(anaRooms.body.size(), 1u);
    EXPECT_EQ(anaRooms.body[0]["memberCount"], 1);
}

TEST_F(RoomsApiTest, AProfileChangeShowsInEveryRoomOfTheAccount)
{
    const std::string sam = account("sam@example.com", "Sam");
    const std::string ana = account("ana@example.com", "Ana");
    const nlohmann::json room = createRoom(sam);
    const std::string id = room["id"];
    call("POST", "/rooms/code/" + room["code"].get<std::string>() + "/join", nlohmann::json::object(), ana);
    const std::string anaMember = memberIdOf(id, ana);
    events.clear();
    ASSERT_EQ(call("PUT", "/profile", {{"displayName", "Anabel"}, {"avatarKey", "panda"}}, ana).status, 200);
    // Ana is in one room, so one event is expected. It is the same kind of update that a reclaimed
    // name produces.
    ASSERT_EQ(events.lines, std::vector<std::string>{"updated " + id + " " + anaMember});
    EXPECT_EQ(events.payloads[0]["displayName"], "Anabel");
    const Answer members = call("GET", "/rooms/" + id + "/members", nullptr, sam);
    EXPECT_EQ(members.body[1]["displayName"], "Anabel");
    EXPECT_EQ(members.body[1]["avatarKey"], "panda");
    // The new name now counts for conflicts; the old one is free.
    EXPECT_EQ(guestJoin(room["code"], "anabel", clientKey('a')).answer.body["status"], "nameConflict");
    EXPECT_EQ(guestJoin(room["code"], "Ana", clientKey('a')).answer.body["status"], "joined");
}

TEST_F(RoomsApiTest, AGuestWhoBecomesAnAccountKeepsTheirPlaces)
{
    const std::string sam = account("sam@example.com", "Sam");
    const nlohmann::json room = createRoom(sam);
    const std::string id = room["id"];
    const GuestJoin pixel = guestJoin(room["code"], "Pixel", clientKey('a'));
    const std::string member = pixel.answer.body["member"]["memberId"];
    events.clear();
    const Answer promoted =
        call("POST", "/auth/guest/promote", {{"email", "pixel@example.com"}, {"password", "password1"}}, pixel.token);
    ASSERT_EQ(promoted.status, 201) << promoted.body.dump();
    // Promotion keeps the member row and changes what stands behind it, so the room hears an
    // update for the same member id and not a departure and an arrival.
    ASSERT_EQ(events.lines, std::vector<std::string>{"updated " + id + " " + member});
    EXPECT_EQ(events.payloads[0]["isGuest"], false);
    EXPECT_EQ(call("GET", "/rooms/" + id, nullptr, pixel.token).status, 401);  // guest tokens end with the guest
    const std::string token =
        call("POST", "/auth/verify-email", {{"email", "pixel@example.com"}, {"code", nextCode("pixel@example.com")}})
            .body["accessToken"];
    const Answer rooms = call("GET", "/rooms", nullptr, token);
    ASSERT_EQ(rooms.body.size(), 1u);
    EXPECT_EQ(rooms.body[0]["id"], id);
    // The new account needs no join: the room is in its list right after verification, under the
    // member id the guest had.
    EXPECT_EQ(call("GET", "/rooms/" + id + "/members", nullptr, token).body[1]["memberId"], member);
}

// ---- Results -------------------------------------------------------------------------------------

TEST_F(RoomsApiTest, ResultsAndLeaderboards)
{
    const std::string sam = account("sam@example.com", "Sam");
    const std::string ana = account("ana@example.com", "Ana");
    const nlohmann::json room = createRoom(sam);
    const std::string id = room["id"];
    call("POST", "/rooms/code/" + room["code"].get<std::string>() + "/join", nlohmann::json::object(), ana);
    const GuestJoin pixel = guestJoin(room["code"], "Pixel", clientKey('a'));
    const std::string samId = userIds["sam@example.com"];
    const std::string anaId = userIds["ana@example.com"];
    const std::string samMember = memberIdOf(id, sam);
    const std::string anaMember = memberIdOf(id, ana);
    const std::string pixelMember = pixel.answer.body["member"]["memberId"];

    // Builds one participant. Accounts pass a user id and guests a guest id, with the other left
    // empty. The winner flag and the score follow from the outcome: "win" gives true and 1, while
    // "loss", "draw" and "abandoned" give false and 0.
    const auto player = [](std::string member, std::optional<std::string> user, std::optional<std::string> guest,
                           std::string name, std::string outcome) {
        ResultPlayer p;
        p.memberId = std::move(member);
        p.userId = std::move(user);
        p.guestId = std::move(guest);
        p.displayName = std::move(name);
        p.avatarKey = "fox";
        p.outcome = outcome;
        p.isWinner = outcome == "win";
        p.score = p.isWinner ? 1 : 0;
        return p;
    };
    const std::int64_t t0 = clock.nowMs();
    {
        auto db = openDatabase();
        // Results are written straight to the database because this test plays no games. The inner
        // scope closes the handle before the requests start.
        db->write([&](Connection& c) {
            // The fields are positional: session, room, game, variant, time played, duration in
            // ms, players. The times rise by one second from s1 to s4, which fixes the
            // newest-first order expected below.
            recordRoomResult(c, {"s1", id, "chess", "blitz-5", t0 + 1000, 60000,
                                 {player(samMember, samId, {}, "Sam", "win"), player(anaMember, anaId, {}, "Ana", "loss")}});
            recordRoomResult(c, {"s2", id, "tic-tac-toe", "standard", t0 + 2000, 20000,
                                 {player(anaMember, anaId, {}, "Ana", "win"), player(pixelMember, {}, pixel.guestId, "Pixel", "loss")}});
            recordRoomResult(c, {"s3", id, "tic-tac-toe", "standard", t0 + 3000, 25000,
                                 {player(samMember, samId, {}, "Sam", "draw"), player(pixelMember, {}, pixel.guestId, "Pixel", "draw")}});
            recordRoomResult(c, {"s4", id, "chess", "blitz-5", t0 + 4000, 90000,
                                 {player(samMember, samId, {}, "Sam", "win"), player(pixelMember, {}, pixel.guestId, "Pixel", "abandoned")}});
        });
    }

    // Read with the guest's token, since any member may see the room's history.
    const Answer results = call("GET", "/rooms/" + id + "/results", nullptr, pixel.token);
    ASSERT_EQ(results.status, 200);
    ASSERT_EQ(results.body.size(), 4u);
    EXPECT_EQ(results.body[0]["sessionId"], "s4");  // newest first
    EXPECT_EQ(results.body[0]["playedAt"], isoTime(t0 + 4000));
    EXPECT_EQ(results.body[0]["timeMs"], 90000);
    // A guest has no user id, so the participant's userId field carries the guest id. The
    // leaderboard does the same.
    EXPECT_EQ(results.body[0]["participants"][1],
              (nlohmann::json{{"userId", pixel.guestId}, {"displayName", "Pixel"}, {"avatarKey", "fox"}, {"score", 0},
                              {"outcome", "abandoned"}, {"isWinner", false}}));

    // Holds just the sessions Ana took part in, again newest first: s2 and s1. The other players
    // of those games are still listed.
    const Answer mine = call("GET", "/results/me", nullptr, ana);
    ASSERT_EQ(mine.body.size(), 2u);
    EXPECT_EQ(mine.body[0]["sessionId"], "s2");
    EXPECT_EQ(mine.body[1]["sessionId"], "s1");
    EXPECT_EQ(mine.body[1]["participants"][0]["userId"], samId);

    struct Board {
        std::string query;
        std::vector<std::tuple<std::string, int, int>> entries;  // who, plays, wins
    };
    // Worked by hand from s1 to s4. Sam won s1 and s4 and drew s3: 3 plays, 2 wins. Ana lost s1
    // and won s2: 2 and 1. Pixel lost s2, drew s3 and abandoned s4: 3 and 0. More wins rank
    // higher, and with equal wins more plays do: in tic-tac-toe Pixel (2, 0) stands before Sam (1,
    // 0).
    const Board boards[] = {
        {"", {{samId, 3, 2}, {anaId, 2, 1}, {pixel.guestId, 3, 0}}},
        {"&gameId=chess", {{samId, 2, 2}, {anaId, 1, 0}, {pixel.guestId, 1, 0}}},
        {"&gameId=tic-tac-toe", {{anaId, 1, 1}, {pixel.guestId, 2, 0}, {samId, 1, 0}}},
        {"&gameId=ludo", {}},
    };
    for (const auto& b : boards) {
        const Answer a = call("GET", "/results/leaderboard?roomId=" + id + b.query, nullptr, sam);
        ASSERT_EQ(a.status, 200) << b.query << a.body.dump();
        // Fatal, because the loop below indexes the answer by the expected entries. The ludo board
        // is empty and skips the loop: a known game without results is an empty board, while
        // "hangman" is refused.
        ASSERT_EQ(a.body.size(), b.entries.size()) << b.query << a.body.dump();
        for (std::size_t i = 0; i < b.entries.size(); ++i) {
            const auto& [who, plays, wins] = b.entries[i];
            EXPECT_EQ(a.body[i]["userId"], who) << b.query << " #" << i;
            EXPECT_EQ(a.body[i]["plays"], plays) << b.query << " #" << i;
            EXPECT_EQ(a.body[i]["wins"], wins) << b.query << " #" << i;
            // A player appears on a board only with at least one play, so the division is defined.
            // Sam's overall rate, for example, is 2 / 3.
            EXPECT_DOUBLE_EQ(a.body[i]["winRate"].get<double>(), double(wins) / plays) << b.query << " #" << i;
        }
    }
    EXPECT_EQ(call("GET", "/results/leaderboard?roomId=" + id, nullptr, sam).body[0]["displayName"], "Sam");
    EXPECT_EQ(call("GET", "/results/leaderboard?roomId=" + id + "&gameId=hangman", nullptr, sam).message(),
              "This game has no online leaderboard.");
    EXPECT_EQ(call("GET", "/results/leaderboard", nullptr, sam).message(), "Choose a room to see its leaderboard.");

    // The roster counts each member's games in this room.
    const Answer members = call("GET", "/rooms/" + id + "/members", nullptr, sam);
    std::map<std::string, std::pair<int, int>> counts;
    // Collected by member id because the roster is in joining order and not ranked. The numbers
    // must agree with the overall leaderboard, which uses user and guest ids instead.
    for (const auto& m : members.body) counts[m["memberId"]] = {m["plays"], m["wins"]};
    EXPECT_EQ(counts[samMember], std::make_pair(3, 2));
    EXPECT_EQ(counts[anaMember], std::make_pair(2, 1));
    EXPECT_EQ(counts[pixelMember], std::make_pair(3, 0));

    // Deleting the room takes its game history with it.
    call("DELETE", "/rooms/" + id, nullptr, sam);
    // Ana's own history is checked, not the room's, to show that results do not survive the room
    // in any player's list.
    EXPECT_TRUE(call("GET", "/results/me", nullptr, ana).body.empty());
}

TEST_F(RoomsApiTest, GuestsRacingForOneNameGetItOnce)
{
    const std::string sam = account("sam@example.com", "Sam");
    const nlohmann::json room = createRoom(sam);
    const std::string code = room["code"];
    constexpr int kGuests = 8;
    // The sessions are made one after another, so that the threads below compete in the join
    // alone.
    std::vector<std::string> tokens;
    for (int i = 0; i < kGuests; ++i) {
        const Answer g = call("POST", "/auth/guest",
                              {{"roomCode", code}, {"displayName", "Pixel"}, {"avatarKey", "owl"},
                               {"clientKey", clientKey(static_cast<char>('0' + i))}});
        ASSERT_EQ(g.status, 201);
        tokens.push_back(g.body["token"]);
    }
    // Sized before the threads start. Each thread writes its own element and the vector does not
    // grow, so no lock is needed.
    std::vector<std::string> statuses(kGuests);
    std::vector<std::thread> threads;
    for (int i = 0; i < kGuests; ++i) {
        // i is captured by value because the loop changes it while threads run; the rest is shared
        // by reference, which is fine as all threads are joined before anything goes out of scope.
        threads.emplace_back([&, i] {
            statuses[i] = call("POST", "/rooms/code/" + code + "/join",
                               {{"displayName", "Pixel"}, {"avatarKey", "owl"},
                                {"clientKey", clientKey(static_cast<char>('0' + i))}},
                               tokens[i], "10.1.0." + std::to_string(i))
                              .body.value("status", "error");
        });
    }
    // All threads must finish before statuses and the recorded events are read, since those reads
    // take no lock.
    for (auto& t : threads) t.join();
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "joined"), 1);
    EXPECT_EQ(std::count(statuses.begin(), statuses.end(), "nameConflict"), kGuests - 1);
    // The admin and one winner. Together with the single event this shows that the name check and
    // the insert act as one step: if another join could slip in between them, two guests would
    // both get "Pixel".
    EXPECT_EQ(call("GET", "/rooms/" + room["id"].get<std::string>(), nullptr, sam).body["memberCount"], 2);
    EXPECT_EQ(events.lines.size(), 1u);
}

// ---- Hostile input -------------------------------------------------------------------------------

TEST_F(RoomsApiTest, HostileInputIsRefusedWithoutHarm)
{
    const std::string sam = account("sam@example.com", "Sam");
    const nlohmann::json room = createRoom(sam);
    const std::string id = room["id"];
    struct Case {
        const char* method;
        std::string path;
        std::string body;
        int status;
    };
    // Encoded slashes, quotes and wildcards stay part of one path value, so they end as an unknown
    // id or code. The overlong reason is sent with an unknown member and still gets 400, so the
    // reason is checked before the member is looked up. The body of 1,048,576 letters gets 400
    // here because the app is called directly; the 413 for large bodies comes from the HTTP
    // server.
    const Case cases[] = {
        {"GET", "/rooms/..%2F..%2Fprofile", "", 404},
        {"GET", "/rooms/" + id + "%2Fmembers", "", 404},
        {"GET", "/rooms/%27%20OR%201%3D1%20--", "", 404},
        {"GET", "/rooms/" + std::string(5000, 'a'), "", 404},
        {"GET", "/rooms/code/..%2F..%2Frooms", "", 404},
        {"GET", "/rooms/code/%00%00%00%00%00%00%00%00", "", 400},
        {"POST", "/rooms/code/" + room["code"].get<std::string>() + "%2F..%2F..%2Fleave/join", "{}", 404},
        {"DELETE", "/rooms/" + id + "/members/..%2F..", "", 404},
        {"DELETE", "/rooms/" + id + "/blocks/%2A", "", 404},
        {"POST", "/rooms/" + id + "/reclaim/%25/approve", "", 404},
        {"POST", "/rooms", "{\"name\": \"" + std::string(1 << 20, 'x') + "\"}", 400},
        {"POST", "/rooms", std::string(200, '[') + std::string(200, ']'), 400},
        {"POST", "/rooms", "[\"name\"]", 400},
        {"POST", "/rooms", "{\"name\": ", 400},
        {"PUT", "/rooms/" + id, "{\"name\": {\"$gt\": \"\"}}", 400},
        {"POST", "/rooms/" + id + "/blocks", "{\"memberId\": [1, 2]}", 404},
        {"POST", "/rooms/" + id + "/blocks", "{\"memberId\": \"x\", \"reason\": \"" + std::string(201, 'r') + "\"}", 400},
        {"GET", "/results/leaderboard?roomId=" + id + "&gameId=%27%3B%20DROP%20TABLE%20rooms", "", 400},
    };
    for (const auto& c : cases) {
        // The request is built by hand because these bodies must arrive as raw text, including
        // some that are not valid JSON.
        HttpRequest request;
        request.method = c.method;
        request.target = c.path;
        request.body = c.body;
        request.clientAddress = "10.0.0.9";
        // A valid token of the room's admin, so that each refusal is about the input and not about
        // missing rights.
        request.headers.emplace_back("authorization", "Bearer " + sam);
        const HttpResponse response = app->handle(request);
        EXPECT_EQ(response.status, c.status) << c.method << " " << c.path.substr(0, 80);
        // Parsing with exceptions off gives a discarded value for bad JSON. That is not an object,
        // so a broken error answer fails the next check with the path printed and does not throw.
        const auto body = nlohmann::json::parse(response.body, nullptr, false);
        ASSERT_TRUE(body.is_object()) << c.path.substr(0, 80);
        EXPECT_TRUE(body["message"].is_string()) << c.path.substr(0, 80);
    }
    // Text that looks like SQL is just a name.
    const Answer odd = call("POST", "/rooms", {{"name", "'); DROP TABLE rooms; --"}}, sam);
    ASSERT_EQ(odd.status, 201);
    EXPECT_EQ(call("GET", "/rooms/" + odd.body["id"].get<std::string>(), nullptr, sam).body["name"], "'); DROP TABLE rooms; --");
    // The first room and the oddly named one. None of the cases above created a room, and the
    // table is still there.
    EXPECT_EQ(call("GET", "/rooms", nullptr, sam).body.size(), 2u);
}

TEST_F(RoomsApiTest, InviteCodeLookupsAreRateLimited)
{
    int limited = 0;
    // Each comparison adds 1 when the answer is 429. Of 70 lookups 60 pass and 10 are limited, and
    // since the clock is not moved they all fall at the same moment.
    for (int i = 0; i < 70; ++i) limited += call("GET", "/rooms/code/ZZZZZZZZ", nullptr, "", "10.9.9.9").status == 429;
    EXPECT_EQ(limited, 10);
    // Another address still gets the ordinary 404, so the count is kept per client address and one
    // caller cannot use up the lookups of others.
    EXPECT_EQ(call("GET", "/rooms/code/ZZZZZZZZ", nullptr, "", "10.9.9.10").status, 404);
}

TEST_F(RoomsApiTest, RoomsOverLoopbackHttp)
{
    const std::string sam = account("sam@example.com", "Sam");
    const std::string ana = account("ana@example.com", "Ana");
    WorkerPool pool(2, 64);
    HttpServerOptions options;
    options.host = "127.0.0.1";
    // Port 0 lets the system pick a free port, so parallel test runs do not collide; start()
    // returns the one chosen.
    options.port = 0;
    // The server passes requests to the same app object the fixture uses, so accounts made through
    // call() work over the socket. The pool is declared first and is therefore destroyed after the
    // server that refers to it.
    HttpServer server(options, [this](const HttpRequest& r) { return app->handle(r); }, app->realtime(), pool);
    const std::uint16_t port = server.start();
    {
        TestHttpClient client(port);
        ASSERT_TRUE(client.connected());
        const ClientResponse created = client.json("POST", "/rooms", {{"name", "Over the wire"}}, sam);
        ASSERT_EQ(created.status, 201) << created.body;
        const std::string code = created.json()["code"];
        const std::string id = created.json()["id"];
        EXPECT_EQ(client.request("GET", "/rooms/code/" + code).json()["name"], "Over the wire");
        const ClientResponse joined = client.json("POST", "/rooms/code/" + code + "/join", nlohmann::json::object(), ana);
        EXPECT_EQ(joined.json()["status"], "joined") << joined.body;
        EXPECT_EQ(client.json("GET", "/rooms/" + id + "/members", nullptr, ana).json().size(), 2u);
        // An encoded slash stays inside the value and reaches no other route.
        EXPECT_EQ(client.json("POST", "/rooms/" + id + "%2Fleave", nullptr, ana).status, 405);
        EXPECT_EQ(client.json("GET", "/rooms/" + id + "%2F..%2F..%2Fprofile", nullptr, ana).status, 404);
    }
    {
        TestHttpClient client(port);
        // 70 * 1024 is 71,680 letters. The 413 means the body was refused for its size, before the
        // name rule that would have given 400.
        const std::string huge = "{\"name\": \"" + std::string(70 * 1024, 'x') + "\"}";
        const ClientResponse tooBig =
            client.request("POST", "/rooms", huge, {{"Authorization", "Bearer " + sam}, {"Content-Type", "application/json"}});
        EXPECT_EQ(tooBig.status, 413);
    }
    // The server stops before the pool, so that no request is handed to workers that are already
    // gone.
    server.stop(std::chrono::seconds(2));
    pool.shutdown();
    // The fixture sees the room made over the socket, and the refused large request added no
    // second one.
    EXPECT_EQ(call("GET", "/rooms", nullptr, sam).body.size(), 1u);
}

// ---- The lookup the realtime hub uses ------------------------------------------------------------

TEST_F(RoomsApiTest, RealtimeLookupGivesTheMemberOrTheReason)
{
    const std::string sam = account("sam@example.com", "Sam");
    const std::string ana = account("ana@example.com", "Ana");
    const std::string eve = account("eve@example.com", "Eve");
    const nlohmann::json room = createRoom(sam);
    const std::string id = room["id"];
    const std::string code = room["code"];
    call("POST", "/rooms/code/" + code + "/join", nlohmann::json::object(), ana);
    const GuestJoin pixel = guestJoin(code, "Pixel", clientKey('a'));
    // Taken before the block on the next line, after which the lookup gives no member for Ana.
    const std::string anaMember = memberIdOf(id, ana);
    call("POST", "/rooms/" + id + "/blocks", {{"memberId", anaMember}}, sam);
    const GuestJoin elsewhere = guestJoin(createRoom(eve, "Eve's")["code"], "Pixel", clientKey('b'));

    struct Case {
        const char* who;
        std::string roomId;
        std::string token;
        AccessRefusal refusal;
        const char* code;
    };
    // The lookup tells cases apart that HTTP answers with the same 404: an outsider is NOT_MEMBER,
    // and a room that does not exist is NOT_FOUND. A guest of another room counts as a bad token,
    // as it does over HTTP.
    const Case cases[] = {
        {"admin", id, sam, AccessRefusal::None, ""},
        {"guest", id, pixel.token, AccessRefusal::None, ""},
        {"outsider", id, eve, AccessRefusal::NotMember, "NOT_MEMBER"},
        {"blocked", id, ana, AccessRefusal::Blocked, "BLOCKED"},
        {"guest of another room", id, elsewhere.token, AccessRefusal::BadToken, "UNAUTHORIZED"},
        {"no such room", "rm_missing", sam, AccessRefusal::NoSuchRoom, "NOT_FOUND"},
        {"garbage", id, "hello", AccessRefusal::BadToken, "UNAUTHORIZED"},
        {"empty", id, "", AccessRefusal::BadToken, "UNAUTHORIZED"},
    };
    auto db = openDatabase();
    for (const auto& c : cases) {
        db->read([&](Connection& conn) {
            const RoomAccess access = lookupRoomMember(conn, c.roomId, c.token, clock.nowMs());
            EXPECT_EQ(access.refusal, c.refusal) << c.who;
            // A member is present exactly when there is no refusal, so a caller may test either
            // one.
            EXPECT_EQ(access.member.has_value(), c.refusal == AccessRefusal::None) << c.who;
            // Compares the text of the two C strings; a plain equality check would compare their
            // addresses.
            EXPECT_STREQ(refusalCode(access.refusal), c.code) << c.who;
        });
    }
    db->read([&](Connection& conn) {
        const RoomAccess guest = lookupRoomMember(conn, id, pixel.token, clock.nowMs());
        // A fatal failure inside the lambda leaves the lambda and not the whole test, but it does
        // guard the uses of guest.member that follow.
        ASSERT_TRUE(guest.member);
        EXPECT_EQ(guest.member->guestId, pixel.guestId);
        EXPECT_FALSE(guest.member->userId);
        EXPECT_EQ(guest.member->displayName, "Pixel");
        EXPECT_EQ(guest.member->role, "member");
        const RoomAccess admin = lookupRoomMember(conn, id, sam, clock.nowMs());
        EXPECT_EQ(admin.member->userId, userIds["sam@example.com"]);
        EXPECT_TRUE(admin.member->isAdmin());

        // The snapshot for roomState, with the hub's presence.
        const auto snapshot = roomSnapshot(conn, id, guest.member->memberId, {admin.member->memberId});
        ASSERT_TRUE(snapshot);
        EXPECT_EQ((*snapshot)["room"]["role"], "member");
        EXPECT_EQ((*snapshot)["room"]["onlineCount"], 1);
        EXPECT_EQ((*snapshot)["room"]["memberCount"], 2);
        ASSERT_EQ((*snapshot)["members"].size(), 2u);
        EXPECT_EQ((*snapshot)["members"][0]["isOnline"], true);
        EXPECT_EQ((*snapshot)["members"][1]["isOnline"], false);
        // An unknown room gives an empty optional, not an empty snapshot, so callers must check
        // before using it.
        EXPECT_FALSE(roomSnapshot(conn, "rm_missing", "", {}));
    });
    // Fills lastSeenAt, which is null until a member has been seen. The member list below shows
    // the guest second, with the clock's current time.
    db->write([&](Connection& conn) { markMemberSeen(conn, memberIdOf(id, pixel.token), clock.nowMs()); });
    EXPECT_EQ(call("GET", "/rooms/" + id + "/members", nullptr, sam).body[1]["lastSeenAt"], isoTime(clock.nowMs()));

    clock.advance(app->config().accessTokenTtlSeconds * 1000 + 1);
    db->read([&](Connection& conn) {
        // The same token was accepted above. Once expired it is refused as TokenExpired and not
        // BadToken, so the hub's caller can tell when a refresh is worth trying.
        EXPECT_EQ(lookupRoomMember(conn, id, sam, clock.nowMs()).refusal, AccessRefusal::TokenExpired);
    });
}

TEST(RoomCodes, NormaliseAndTime)
{
    EXPECT_EQ(normaliseRoomCode("abcd2345"), "ABCD2345");
    // Seven and nine characters fail on length. "O" and "1" are outside the alphabet, as are the
    // space and the hyphen. The last one has seven letters but eight bytes in UTF-8, so a byte
    // count alone would let it through and the alphabet check has to catch it.
    for (const char* bad : {"", "ABCD234", "ABCD23456", "ABCD234O", "ABCD2341", "ABCD 234", "ABCD-234", "ÄBCD234"}) {
        EXPECT_FALSE(normaliseRoomCode(bad)) << bad;
    }
    std::set<std::string> codes;
    for (int i = 0; i < 200; ++i) {
        const std::string code = newRoomCode();
        // A new code is already in its normal form, so it can be compared with typed input after
        // that input has been normalised.
        EXPECT_EQ(normaliseRoomCode(code), code);
        codes.insert(code);
    }
    EXPECT_EQ(codes.size(), 200u);
    // The ends are trimmed, each run of spaces and tabs becomes one space, and letters become
    // lower case. This is the folded form behind the name conflicts tested above.
    EXPECT_EQ(nameKey("  Pixel \t  Ninja "), "pixel ninja");
    // The no-break space and the wide ideographic space count as spaces too, so a name cannot be
    // made to look free by padding it with them.
    EXPECT_EQ(nameKey("\u00a0Sam\u3000"), "sam");
    EXPECT_EQ(isoTime(0), "1970-01-01T00:00:00.000Z");
    // The input is in milliseconds. The last three digits become the fraction, here .123, and a
    // whole second still prints .000, so the text has a fixed width.
    EXPECT_EQ(isoTime(1'700'000'000'123), "2023-11-14T22:13:20.123Z");
}

}  // namespace
}  // namespace quorvy::server::testing
