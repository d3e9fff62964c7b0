// The realtime hub with fake sockets and a fake rooms store: the order of
// auth, refusals, room state, takeover, presence, resync, evictions, the
// room's numbered order, and what a malformed or unknown message gets.

#include "server/realtime/realtime_hub.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <functional>
#include <map>
#include <utility>
#include <mutex>
#include <thread>

namespace quorvy::server::testing {
namespace {

using nlohmann::json;

/// A socket that keeps what the hub sends.
class FakePeer final : public RealtimePeer {
public:
    // Parses each text, so a hub that sends something other than JSON makes the parse throw. What
    // comes after close() is dropped, as on a real socket, so sent() shows just what a client
    // could still have received.
    void send(std::string text) override
    {
        std::lock_guard lock(mutex_);
        if (!closed_) sent_.push_back(json::parse(text));
    }
    void close() override
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    void closeForViolation() override
    {
        // close() takes the mutex itself, and it is not recursive, so it must not be held here. A
        // violation therefore also counts as closed().
        close();
        violation_ = true;
    }
    const std::string& clientAddress() const override { return address_; }
    void markAuthenticated() override { authenticated_ = true; }

    // Returns a copy, so sentOf() and actions() can walk through it without the lock while other
    // threads go on sending.
    std::vector<json> sent() const
    {
        std::lock_guard lock(mutex_);
        return sent_;
    }
    /// The messages with that action.
    std::vector<json> sentOf(const std::string& action) const
    {
        std::vector<json> out;
        for (const auto& m : sent()) {
            if (m["action"] == action) out.push_back(m);
        }
        return out;
    }
    std::vector<std::string> actions() const
    {
        std::vector<std::string> out;
        for (const auto& m : sent()) out.push_back(m["action"]);
        return out;
    }
    // Clears the messages but not the closed and authenticated flags, so a test can check exactly
    // what one later step sends.
    void forget()
    {
        std::lock_guard lock(mutex_);
        sent_.clear();
    }
    bool closed() const
    {
        std::lock_guard lock(mutex_);
        return closed_;
    }
    bool authenticated() const { return authenticated_; }
    bool closedForViolation() const { return violation_; }

private:
    // Atomic because it is set and read without the mutex.
    std::atomic<bool> violation_{false};
    mutable std::mutex mutex_;
    std::vector<json> sent_;
    bool closed_ = false;
    std::atomic<bool> authenticated_{false};
    std::string address_ = "127.0.0.1";
};

/// Rooms "r1" (Ann the admin, Ben, Cat the guest) and "r2" (Ann); tokens name one member each.
class FakeGate final : public RoomGate {
public:
    // Builds the rosters from the tokens, so the two agree at the start. Tokens that a test adds
    // later can be admitted but have no roster entry.
    FakeGate()
    {
        tokens["ann"] = {"r1", "m-ann", "admin"};
        tokens["ben"] = {"r1", "m-ben", "member"};
        tokens["cat"] = {"r1", "m-cat", "member"};
        tokens["ann2"] = {"r2", "m-ann2", "admin"};
        for (const auto& [token, who] : tokens) {
            // Everyone is stored as offline, so an isOnline of true in a room state must have been
            // filled in by the hub.
            members[who.roomId].push_back({{"memberId", who.memberId}, {"displayName", token}, {"avatarKey", "cat"},
                                           {"role", who.role}, {"isGuest", token == "cat"}, {"isOnline", false},
                                           {"lastSeenAt", nullptr}, {"plays", 0}, {"wins", 0},
                                           // never to leave the server:
                                           {"guestId", "g-secret"}, {"clientKeyHash", "hash-secret"}, {"userId", "u-secret"}});
        }
    }

    // Answers from the token, the room and the blocked and deleted sets. A token for another room
    // gets the same NOT_MEMBER as an unknown one.
    SocketAdmission admit(const std::string& token, const std::string& roomId) override
    {
        ++admits;
        // The exchange empties the hook before it runs, so it runs once even if it leads to
        // another admit. It is called before the mutex is taken, so it may use the gate.
        if (duringAdmit) std::exchange(duringAdmit, nullptr)();
        SocketAdmission a;
        if (token == "expired") {
            a.kind = SocketAdmission::Kind::TokenExpired;
            a.code = "TOKEN_EXPIRED";
            a.message = "Your session has expired.";
            return a;
        }
        const auto it = tokens.find(token);
        std::lock_guard lock(mutex);
        if (it == tokens.end() || it->second.roomId != roomId || blocked.count(it->second.memberId) || deleted.count(roomId)) {
            a.code = "NOT_MEMBER";
            a.message = "You are not a member of this room.";
            return a;
        }
        a.kind = SocketAdmission::Kind::Admitted;
        a.memberId = it->second.memberId;
        a.role = it->second.role;
        return a;
    }

    // Can fail in two ways that the hub has to handle: it throws when the storage fails and
    // returns nullopt when the room is gone.
    std::optional<json> snapshot(const std::string& roomId, const std::string& viewer, const std::set<std::string>& online) override
    {
        ++snapshots;
        if (snapshotFails) throw std::runtime_error("database is locked");
        std::lock_guard lock(mutex);
        if (deleted.count(roomId) || snapshotGone) return std::nullopt;
        // Kept so a test can check whom the hub counted as online at this moment.
        lastOnline = online;
        json roster = json::array();
        for (const auto& m : members[roomId]) roster.push_back(m);
        std::string role;
        for (const auto& [token, who] : tokens) {
            if (who.memberId == viewer) role = who.role;
        }
        // The values are chosen to show what the hub changes: 99 is a wrong online count to be
        // replaced, while "internal", adminUserId and ownerEmail must be filtered out.
        return json{{"room", {{"id", roomId}, {"name", roomName}, {"code", "ABCD2345"}, {"iconKey", "dice"},
                              {"accentColor", "#6366f1"}, {"isLocked", false}, {"memberCount", roster.size()},
                              {"onlineCount", 99}, {"defaultGameId", nullptr}, {"role", role},
                              {"settings", {{"allowGuestChallenges", true}, {"internal", 1}}}, {"adminUserId", "u-ann"},
                              {"ownerEmail", "ann@example.com"}}},
                    {"members", roster}};
    }

    // Records one text per call, such as "r1/m-ann@1800000000000", so a test can compare room,
    // member and time at once.
    void memberSeen(const std::string& roomId, const std::string& memberId, std::int64_t nowMs) override
    {
        if (seenFails) throw std::runtime_error("disk full");
        std::lock_guard lock(mutex);
        seen.push_back(roomId + "/" + memberId + "@" + std::to_string(nowMs));
    }

    struct Who {
        std::string roomId, memberId, role;
    };
    std::map<std::string, Who> tokens;
    // The gate's methods hold it while they use the rosters, the two sets, lastOnline and seen,
    // because the load test calls them from several threads.
    std::mutex mutex;
    std::map<std::string, std::vector<json>> members;
    std::set<std::string> blocked;
    std::set<std::string> deleted;
    std::set<std::string> lastOnline;
    std::vector<std::string> seen;
    std::string roomName = "Family night";
    std::atomic<int> admits{0};
    std::atomic<int> snapshots{0};
    // Together with snapshotGone this selects how snapshot() fails; if both are set, the throw
    // comes first.
    std::atomic<bool> snapshotFails{false};
    std::atomic<bool> snapshotGone{false};
    std::atomic<bool> seenFails{false};
    std::function<void()> duringAdmit;  ///< runs once, inside the next admit
};

std::string authText(const std::string& token, const std::string& roomId)
{
    return json{{"action", "auth"}, {"requestId", "c1"}, {"payload", {{"token", token}, {"roomId", roomId}}}}.dump();
}

class HubTest : public ::testing::Test {
protected:
    /// A new socket that sent `auth` with the token for the room.
    std::shared_ptr<FakePeer> connect(const std::string& token, const std::string& roomId = "r1")
    {
        auto peer = std::make_shared<FakePeer>();
        hub.onOpen(peer);
        hub.onMessage(peer, authText(token, roomId));
        return peer;
    }
    void send(const std::shared_ptr<FakePeer>& peer, const json& message) { hub.onMessage(peer, message.dump()); }

    FakeGate gate;
    // Stands still unless a test moves it, which is why the last-seen times can be compared
    // exactly.
    ManualClock clock{1'800'000'000'000};
    // Declared after gate and clock because it is built from them: members are created in this
    // order and destroyed in reverse, so the hub goes first.
    RealtimeHub hub{gate, clock, 16};
};

TEST_F(HubTest, AuthIsAnsweredFirstThenTheRoomStateWithoutHiddenFields)
{
    // Ben comes first so that he can hear Ann arrive and her room state has two members online.
    const auto ben = connect("ben");
    const auto ann = connect("ann");
    ASSERT_TRUE(ann->authenticated());
    ASSERT_FALSE(ann->closed());
    const auto sent = ann->sent();
    ASSERT_GE(sent.size(), 2u);
    // Compares the whole message, so it also proves that the answer has no seq and does not repeat
    // the request id "c1".
    EXPECT_EQ(sent[0], (json{{"action", "authResult"}, {"payload", {{"ok", true}, {"memberId", "m-ann"}}}}));
    ASSERT_EQ(sent[1]["action"], "roomState");
    const json state = sent[1]["payload"];
    EXPECT_EQ(state["room"]["id"], "r1");
    EXPECT_EQ(state["room"]["role"], "admin");
    EXPECT_EQ(state["room"]["onlineCount"], 2);  // the hub's count, not the store's
    // The store also sent "internal" in the settings, so the filter has to reach into nested
    // objects.
    EXPECT_EQ(state["room"]["settings"], (json{{"allowGuestChallenges", true}}));
    EXPECT_EQ(state["challenges"], json::array());
    EXPECT_EQ(state["activeSessions"], json::array());
    // Ann is already in the set although her own auth is still being answered; the hub counts her
    // before it reads the room.
    EXPECT_EQ(gate.lastOnline, (std::set<std::string>{"m-ann", "m-ben"}));
    std::map<std::string, bool> online;
    for (const auto& m : state["members"]) online[m["memberId"]] = m["isOnline"];
    EXPECT_EQ(online, (std::map<std::string, bool>{{"m-ann", true}, {"m-ben", true}, {"m-cat", false}}));
    // Searching the whole text finds a hidden field at any depth, not just where it is expected.
    const std::string text = sent[1].dump();
    for (const char* secret : {"g-secret", "hash-secret", "u-secret", "ann@example.com", "internal"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret;
    }
    // Ben hears Ann come online; the room state numbers the last message it already holds.
    EXPECT_EQ(ben->sentOf("rosterUpdate").back()["payload"], (json{{"memberId", "m-ann"}, {"isOnline", true}}));
    // If the room state has number N, Ann's first roster update has N + 1, so nothing is missed or
    // applied twice between the two.
    EXPECT_EQ(sent[1]["seq"].get<int>() + 1, ann->sentOf("rosterUpdate").front()["seq"].get<int>());
}

TEST_F(HubTest, ASocketThatDoesNotAuthenticateFirstIsClosedUnheard)
{
    // Covers valid actions other than auth, text that is no JSON object, an action that is not a
    // string or is missing, and an auth whose payload is not an object.
    const std::vector<std::string> firsts = {
        R"({"action":"ping"})",
        R"({"action":"requestResync","payload":{"scope":"room"}})",
        R"({"action":"move","payload":{"sessionId":"s1"}})",
        "not json",
        "[1,2]",
        R"({"action":7})",
        R"({"action":"auth","payload":"ann"})",
        R"({"payload":{"token":"ann","roomId":"r1"}})",
    };
    for (const auto& first : firsts) {
        SCOPED_TRACE(first);
        auto peer = std::make_shared<FakePeer>();
        hub.onOpen(peer);
        hub.onMessage(peer, first);
        EXPECT_TRUE(peer->closedForViolation());
        EXPECT_FALSE(peer->authenticated());
        ASSERT_EQ(peer->sent().size(), 1u);
        EXPECT_EQ(peer->sent()[0]["action"], "error");
        EXPECT_EQ(peer->sent()[0]["payload"]["code"], "UNAUTHENTICATED");
        EXPECT_FALSE(peer->sent()[0]["payload"].contains("message"));  // nothing to toast
    }
    // The hub turned them all away by itself; not even the malformed auth reached the store.
    EXPECT_EQ(gate.admits, 0);
    EXPECT_TRUE(hub.onlineMemberIds("r1").empty());
}

TEST_F(HubTest, RefusedAuthGetsOneAnswerWithItsCodeAndTheClose)
{
    struct Case {
        std::string token, roomId, code;
    };
    // The gate gives just NOT_MEMBER and TOKEN_EXPIRED, so the ACCESS_DENIED cases, empty or
    // overlong values, are refused by the hub itself.
    const std::vector<Case> cases = {
        {"nobody", "r1", "NOT_MEMBER"},
        {"ann2", "r1", "NOT_MEMBER"},  // a member of another room
        {"ann", "r9", "NOT_MEMBER"},
        {"expired", "r1", "TOKEN_EXPIRED"},
        {"", "r1", "ACCESS_DENIED"},
        {"ann", "", "ACCESS_DENIED"},
        {std::string(600, 'a'), "r1", "ACCESS_DENIED"},
        {"ann", std::string(200, 'r'), "ACCESS_DENIED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.token.substr(0, 10) + " in " + c.roomId.substr(0, 10));
        const auto peer = connect(c.token, c.roomId);
        EXPECT_TRUE(peer->closed());
        EXPECT_FALSE(peer->closedForViolation());  // a refusal is an answer, not a protocol fault
        EXPECT_FALSE(peer->authenticated());
        ASSERT_EQ(peer->sent().size(), 1u);
        const json result = peer->sent()[0];
        EXPECT_EQ(result["action"], "authResult");
        EXPECT_EQ(result["payload"]["ok"], false);
        EXPECT_EQ(result["payload"]["code"], c.code);
        // A missing "error" becomes "" here and fails the check just as an empty one does.
        EXPECT_FALSE(result["payload"].value("error", "").empty());
        EXPECT_FALSE(result["payload"].contains("memberId"));
    }
    EXPECT_TRUE(hub.onlineMemberIds("r1").empty());
}

TEST_F(HubTest, AnotherSocketOfTheSameMemberTakesOverQuietly)
{
    const auto ben = connect("ben");
    const auto first = connect("ann");
    // Drops what the first arrival caused, so the empty list below covers the takeover alone.
    ben->forget();
    const auto second = connect("ann");
    EXPECT_EQ(first->actions().back(), "sessionTakenOver");
    EXPECT_TRUE(first->closed());
    EXPECT_FALSE(second->closed());
    // A first connection also gets a rosterUpdate about itself; its absence shows that a takeover
    // is not treated as coming online.
    EXPECT_EQ(second->actions(), (std::vector<std::string>{"authResult", "roomState"}));
    // The member never went offline, so the room hears nothing, not even when the old socket closes.
    hub.onClose(first);
    EXPECT_TRUE(ben->sent().empty());
    EXPECT_EQ(hub.onlineMemberIds("r1"), (std::set<std::string>{"m-ann", "m-ben"}));
    // No last-seen time was written either: the close of a replaced socket must not touch the
    // member's record.
    EXPECT_TRUE(gate.seen.empty());
    // The new socket is the member's: closing it is what takes Ann offline.
    hub.onClose(second);
    ASSERT_EQ(ben->sentOf("rosterUpdate").size(), 1u);
    EXPECT_EQ(ben->sentOf("rosterUpdate")[0]["payload"], (json{{"memberId", "m-ann"}, {"isOnline", false}}));
    EXPECT_EQ(gate.seen, (std::vector<std::string>{"r1/m-ann@1800000000000"}));
}

TEST_F(HubTest, TheSameMemberInTwoRoomsHoldsTwoSockets)
{
    // The same member id in a second room. A takeover therefore has to depend on the room and the
    // member together, not on the member alone.
    gate.tokens["ann-r2"] = {"r2", "m-ann", "member"};
    const auto inOne = connect("ann");
    const auto inTwo = connect("ann-r2", "r2");
    EXPECT_FALSE(inOne->closed());
    EXPECT_FALSE(inTwo->closed());
    EXPECT_TRUE(inOne->sentOf("sessionTakenOver").empty());
}

TEST_F(HubTest, PresenceFollowsSocketsOpeningAndClosing)
{
    const auto ann = connect("ann");
    const auto ben = connect("ben");
    EXPECT_EQ(hub.onlineMemberIds("r1"), (std::set<std::string>{"m-ann", "m-ben"}));
    hub.onClose(ben);
    EXPECT_EQ(hub.onlineMemberIds("r1"), (std::set<std::string>{"m-ann"}));
    std::vector<json> presence;
    for (const auto& m : ann->sentOf("rosterUpdate")) presence.push_back(m["payload"]);
    // The list starts with Ann's own arrival: a member who comes online is sent the announcement
    // too.
    EXPECT_EQ(presence, (std::vector<json>{{{"memberId", "m-ann"}, {"isOnline", true}},
                                           {{"memberId", "m-ben"}, {"isOnline", true}},
                                           {{"memberId", "m-ben"}, {"isOnline", false}}}));
    // An unauthenticated socket closing says nothing.
    auto stranger = std::make_shared<FakePeer>();
    hub.onOpen(stranger);
    hub.onClose(stranger);
    // Still the three from above, so a socket that never authenticated leaves no trace in the
    // room.
    EXPECT_EQ(ann->sentOf("rosterUpdate").size(), 3u);
    hub.onClose(ann);
    EXPECT_TRUE(hub.onlineMemberIds("r1").empty());
}

TEST_F(HubTest, ResyncSendsTheCurrentRoomState)
{
    const auto ann = connect("ann");
    // Changed in the store alone, without an event to the hub, so an answer built from remembered
    // data would still show the old name.
    gate.roomName = "Renamed";
    ann->forget();
    send(ann, {{"action", "requestResync"}, {"requestId", "c2"}, {"payload", {{"scope", "room"}}}});
    ASSERT_EQ(ann->actions(), (std::vector<std::string>{"roomState"}));
    EXPECT_EQ(ann->sent()[0]["payload"]["room"]["name"], "Renamed");

    ann->forget();
    send(ann, {{"action", "requestResync"}, {"payload", {{"sessionId", "s-1"}}}});
    send(ann, {{"action", "requestResync"}, {"payload", {{"scope", "everything"}}}});
    std::vector<std::string> codes;
    for (const auto& m : ann->sentOf("error")) codes.push_back(m["payload"]["code"]);
    // In the order sent: a session id that is not known, then a scope that does not exist. Neither
    // falls back to sending the room.
    EXPECT_EQ(codes, (std::vector<std::string>{"SESSION_NOT_FOUND", "BAD_REQUEST"}));
    EXPECT_TRUE(ann->sentOf("roomState").empty());
    EXPECT_FALSE(ann->closed());
}

TEST_F(HubTest, EveryRemovalTellsTheSubjectAndTheRoomAndClosesOnlyTheSubject)
{
    struct Case {
        RemovalKind kind;
        std::string toOthers;       // action the others get
        std::string toSubject;      // action the subject gets
        bool subjectGetsMessage;    // the subject's payload carries the message
    };
    // A block is the one case where the two sides get different actions: the room hears
    // memberBlocked, but the subject is told memberRemoved with the sentence.
    const std::vector<Case> cases = {
        {RemovalKind::Left, "memberLeft", "memberLeft", false},
        {RemovalKind::Gone, "memberLeft", "memberLeft", false},
        {RemovalKind::Removed, "memberRemoved", "memberRemoved", true},
        {RemovalKind::Reclaimed, "memberRemoved", "memberRemoved", true},
        {RemovalKind::Blocked, "memberBlocked", "memberRemoved", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.toOthers + " / " + std::to_string(static_cast<int>(c.kind)));
        const auto ann = connect("ann");
        const auto ben = connect("ben");
        ann->forget();
        ben->forget();
        const std::string message = (c.kind == RemovalKind::Left || c.kind == RemovalKind::Gone) ? "" : "You were removed.";
        // The gate is not told, so the eviction rests on this event alone, and Ben can connect
        // again in the next round.
        hub.memberRemoved("r1", MemberRemoval{"m-ben", c.kind, message});

        ASSERT_EQ(ben->sent().size(), 1u);
        EXPECT_EQ(ben->sent()[0]["action"], c.toSubject);
        EXPECT_EQ(ben->sent()[0]["payload"]["memberId"], "m-ben");
        EXPECT_EQ(ben->sent()[0]["payload"].contains("message"), c.subjectGetsMessage);
        if (c.subjectGetsMessage) {
            EXPECT_EQ(ben->sent()[0]["payload"]["message"], message);
        }
        EXPECT_TRUE(ben->closed());

        ASSERT_EQ(ann->sent().size(), 1u);
        EXPECT_EQ(ann->sent()[0]["action"], c.toOthers);
        EXPECT_EQ(ann->sent()[0]["payload"], (json{{"memberId", "m-ben"}}));  // the subject's message is theirs only
        // Both versions of the event carry one number: it takes a single place in the room's order
        // although the payloads differ.
        EXPECT_EQ(ann->sent()[0]["seq"], ben->sent()[0]["seq"]);
        EXPECT_FALSE(ann->closed());
        EXPECT_EQ(hub.onlineMemberIds("r1"), (std::set<std::string>{"m-ann"}));

        // The evicted socket is not heard any more, and its close does not announce a presence change.
        send(ben, {{"action", "requestResync"}, {"payload", {{"scope", "room"}}}});
        hub.onClose(ben);
        EXPECT_EQ(ann->sent().size(), 1u);
        EXPECT_TRUE(ben->sentOf("roomState").empty());
        // Empties the room so that the next case starts without a takeover.
        hub.onClose(ann);
    }
}

TEST_F(HubTest, ABlockedMemberComingBackIsRefused)
{
    const auto ben = connect("ben");
    hub.memberRemoved("r1", MemberRemoval{"m-ben", RemovalKind::Blocked, "You were blocked from this room."});
    // The refusal below comes from the store, which now holds the block; the event above only
    // ended the socket that was open.
    gate.blocked.insert("m-ben");
    hub.onClose(ben);
    const auto again = connect("ben");
    EXPECT_TRUE(again->closed());
    EXPECT_EQ(again->sent()[0]["payload"]["ok"], false);
}

TEST_F(HubTest, DeletingTheRoomEvictsEveryoneWithTheSameSentence)
{
    const auto ann = connect("ann");
    const auto ben = connect("ben");
    // A socket in another room, which has to survive the deletion of r1.
    const auto elsewhere = connect("ann2", "r2");
    ann->forget();
    ben->forget();
    gate.deleted.insert("r1");
    // Cat is listed without having a socket, which must not disturb the others.
    hub.roomDeleted("r1", {"m-ann", "m-ben", "m-cat"});
    for (const auto& [peer, id] : {std::pair{ann, "m-ann"}, std::pair{ben, "m-ben"}}) {
        // Exactly one message each: nobody is told about the evictions of the others in a room
        // that no longer exists.
        ASSERT_EQ(peer->sent().size(), 1u);
        EXPECT_EQ(peer->sent()[0]["action"], "memberRemoved");
        EXPECT_EQ(peer->sent()[0]["payload"], (json{{"memberId", id}, {"message", "This room was deleted."}}));
        EXPECT_TRUE(peer->closed());
    }
    EXPECT_TRUE(hub.onlineMemberIds("r1").empty());
    EXPECT_FALSE(elsewhere->closed());
    EXPECT_EQ(hub.onlineMemberIds("r2"), (std::set<std::string>{"m-ann2"}));
    // Nobody gets back in.
    EXPECT_TRUE(connect("ann")->closed());
}

TEST_F(HubTest, RoomAndRosterEventsReachTheSocketsWithEachOnesRole)
{
    const auto ann = connect("ann");
    const auto ben = connect("ben");
    ann->forget();
    ben->forget();
    // The event names no role and a wrong online count. The hub adds the role of each receiver and
    // its own count of 2, and drops the field it does not know.
    hub.roomUpdated("r1", {{"id", "r1"}, {"name", "Game night"}, {"onlineCount", 0}, {"memberCount", 3},
                          {"settings", {{"allowGuestChallenges", false}}}, {"secretSeed", 42}});
    const json forAnn = ann->sentOf("roomUpdated").at(0)["payload"]["room"];
    const json forBen = ben->sentOf("roomUpdated").at(0)["payload"]["room"];
    EXPECT_EQ(forAnn["role"], "admin");
    EXPECT_EQ(forBen["role"], "member");
    EXPECT_EQ(forAnn["onlineCount"], 2);
    EXPECT_EQ(forAnn["name"], "Game night");
    EXPECT_FALSE(forAnn.contains("secretSeed"));

    // A joined member who has no socket yet is said to be offline right after.
    hub.memberJoined("r1", {{"memberId", "m-dan"}, {"displayName", "Dan"}, {"isOnline", true}, {"lastSeenAt", nullptr},
                           {"guestId", "g-secret"}});
    // The caller said true, but Dan has no socket, and the hub's own knowledge decides.
    const auto joined = ben->sentOf("memberJoined").at(0)["payload"]["member"];
    EXPECT_EQ(joined["isOnline"], false);
    EXPECT_FALSE(joined.contains("guestId"));
    EXPECT_EQ(ben->sentOf("presenceUpdate").at(0)["payload"],
              json::array({{{"memberId", "m-dan"}, {"isOnline", false}, {"lastSeenAt", nullptr}}}));

    // Ben made admin: the roster entry is replaced, and Ben's next room update says admin.
    hub.memberUpdated("r1", {{"memberId", "m-ben"}, {"displayName", "Ben"}, {"role", "admin"}});
    // An update also goes out as memberJoined, hence back(): the first one was Dan's. The event
    // left isOnline out, and the hub filled it in from Ben's open socket.
    EXPECT_EQ(ann->sentOf("memberJoined").back()["payload"]["member"]["isOnline"], true);
    EXPECT_TRUE(ann->sentOf("presenceUpdate").size() == 1u);  // only Dan's
    // The gate still lists Ben as a plain member, so "admin" can only come from the role the hub
    // took from the update.
    hub.roomUpdated("r1", {{"id", "r1"}, {"name", "Game night"}});
    EXPECT_EQ(ben->sentOf("roomUpdated").back()["payload"]["room"]["role"], "admin");

    // Events for a room nobody is connected to go nowhere and leave nothing behind.
    hub.memberJoined("r7", {{"memberId", "m-x"}});
    hub.roomUpdated("r7", {{"id", "r7"}});
    EXPECT_TRUE(hub.onlineMemberIds("r7").empty());
}

TEST_F(HubTest, AfterAuthBadMessagesAreAnsweredAndTheSocketStays)
{
    struct Case {
        std::string text, code;
    };
    // The first five fail on form, even the ping, whose action is known but whose payload is an
    // array. The last two are well formed and fail on their action.
    const std::vector<Case> cases = {
        {"not json", "BAD_MESSAGE"},
        {"[1]", "BAD_MESSAGE"},
        {R"({"action":1})", "BAD_MESSAGE"},
        {R"({"action":"ping","payload":[1]})", "BAD_MESSAGE"},
        {std::string(40, '[') + std::string(40, ']'), "BAD_MESSAGE"},  // deeper than the limit
        {R"({"action":"teleport"})", "UNKNOWN_ACTION"},
        {R"({"action":"auth","payload":{"token":"ben","roomId":"r1"}})", "ALREADY_AUTHENTICATED"},
    };
    // One socket goes through all the cases, so an early close would show in the next round.
    const auto ann = connect("ann");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        ann->forget();
        hub.onMessage(ann, c.text);
        ASSERT_EQ(ann->sent().size(), 1u);
        EXPECT_EQ(ann->sent()[0]["action"], "error");
        EXPECT_EQ(ann->sent()[0]["payload"]["code"], c.code);
        // The same faults close a socket before auth; afterwards they cost only an error.
        EXPECT_FALSE(ann->closed());
    }
    ann->forget();
    send(ann, {{"action", "ping"}});
    // A ping gets no answer, not even an error.
    EXPECT_TRUE(ann->sent().empty());
    EXPECT_EQ(hub.onlineMemberIds("r1"), (std::set<std::string>{"m-ann"}));  // still Ann, not Ben
}

TEST_F(HubTest, RegisteredActionsGetTheSenderAndAFailingOneAnswersWithAnError)
{
    std::vector<std::string> calls;
    // Uses both optional parts: "-" stands for a missing request id. value() throws on anything
    // but an object, so the second wave below also proves that a missing payload arrives as an
    // empty object.
    hub.registerAction("wave", [&](const RealtimeAction& a) {
        calls.push_back(a.roomId + "/" + a.memberId + "/" + a.requestId.value_or("-") + "/" + a.payload.value("to", ""));
        // The handler calls back into the hub, so the hub must not run it while holding a lock
        // that broadcast would wait for.
        a.hub.broadcast(a.roomId, "waved", {{"from", a.memberId}});
    });
    // The text names a path on purpose; the last check of this test makes sure it does not reach
    // the client.
    hub.registerAction("explode", [](const RealtimeAction&) { throw std::runtime_error("disk on fire at /var/x"); });
    // Registered before anyone connects, because the list is filled in when a room state is built.
    hub.addRoomStatePart("challenges", [](const std::string& roomId) { return json::array({{{"challengeId", roomId + "-c"}}}); });
    const auto ann = connect("ann");
    const auto ben = connect("ben");
    EXPECT_EQ(ben->sentOf("roomState").at(0)["payload"]["challenges"], json::array({{{"challengeId", "r1-c"}}}));
    send(ann, {{"action", "wave"}, {"requestId", "c7"}, {"payload", {{"to", "ben"}}}});
    send(ann, {{"action", "wave"}});
    EXPECT_EQ(calls, (std::vector<std::string>{"r1/m-ann/c7/ben", "r1/m-ann/-/"}));
    EXPECT_EQ(ben->sentOf("waved").size(), 2u);
    ann->forget();
    send(ann, {{"action", "explode"}});
    ASSERT_EQ(ann->sent().size(), 1u);
    EXPECT_EQ(ann->sent()[0]["payload"]["code"], "SERVER_ERROR");
    // The error names the action that failed, so a client that sent no request id can still tell
    // what it belongs to.
    EXPECT_EQ(ann->sent()[0]["payload"]["action"], "explode");
    EXPECT_EQ(ann->sent()[0]["payload"]["message"].get<std::string>().find("disk"), std::string::npos);
}

TEST_F(HubTest, EverySocketSeesTheRoomsMessagesInOneOrder)
{
    // A braced list is evaluated from left to right, so peers[2] is Cat, who gets the notes.
    std::vector<std::shared_ptr<FakePeer>> peers = {connect("ann"), connect("ben"), connect("cat")};
    for (auto& p : peers) p->forget();
    // Four threads broadcasting and one sending to a single member, all at once.
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 200; ++i) hub.broadcast("r1", "tick", {{"thread", t}, {"i", i}});
        });
    }
    // Notes go to Cat alone but are numbered along with the ticks, so Ann and Ben see gaps where a
    // note was sent. That is why the check below asks for rising numbers and not for consecutive
    // ones.
    threads.emplace_back([&] {
        for (int i = 0; i < 100; ++i) hub.sendToMember("r1", "m-cat", "note", {{"i", i}});
    });
    for (auto& t : threads) t.join();

    std::vector<std::vector<json>> seen;
    for (const auto& peer : peers) {
        std::vector<json> ticks;
        // Starting from 0 also requires the first number to be at least 1.
        long last = 0;
        std::map<int, int> nextPerThread;
        for (const auto& m : peer->sent()) {
            const long seq = m["seq"];
            EXPECT_GT(seq, last);  // strictly rising
            last = seq;
            if (m["action"] != "tick") continue;
            // Each thread's own messages keep their order too.
            EXPECT_EQ(m["payload"]["i"], nextPerThread[m["payload"]["thread"]]++);
            ticks.push_back(m);
        }
        // 4 threads with 200 ticks each.
        EXPECT_EQ(ticks.size(), 800u);
        seen.push_back(ticks);
    }
    // Compares whole messages with their numbers, so the sockets agree on how the threads' ticks
    // were mixed, not just on which ones came.
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[1], seen[2]);
    EXPECT_EQ(peers[2]->sentOf("note").size(), 100u);
    // Returns false when the member has no socket in the room.
    EXPECT_FALSE(hub.sendToMember("r1", "m-nobody", "note", json::object()));
}

TEST_F(HubTest, SocketsComingAndGoingUnderLoadLeaveACleanRoom)
{
    // Members connect, take over and leave on many threads while the room broadcasts.
    const auto watcher = connect("ann");
    std::vector<std::thread> threads;
    std::atomic<bool> stop{false};
    // The broadcaster has to stay at index 0; the joins below depend on it.
    threads.emplace_back([&] {
        while (!stop) hub.broadcast("r1", "tick", json::object());
    });
    // Each name appears twice, so two threads fight over one member: a socket may be taken over by
    // the other thread before its own close arrives.
    for (const std::string token : {"ben", "cat", "ben", "cat"}) {
        // The token is captured by value because the loop variable is gone before the thread ends.
        threads.emplace_back([&, token] {
            for (int i = 0; i < 100; ++i) {
                const auto peer = connect(token);
                hub.onClose(peer);
            }
        });
    }
    // Starts at 1: the broadcaster ends only after stop is set, so joining it first would hang. It
    // also keeps the load up until the last member has left.
    for (std::size_t i = 1; i < threads.size(); ++i) threads[i].join();
    stop = true;
    threads[0].join();
    // A late close of a replaced socket must neither remove the newer one nor leave the member
    // behind as online.
    EXPECT_EQ(hub.onlineMemberIds("r1"), (std::set<std::string>{"m-ann"}));
    hub.onClose(watcher);
    EXPECT_TRUE(hub.onlineMemberIds("r1").empty());
}

TEST_F(HubTest, WhenTheRoomCannotBeReadAnAuthIsRefusedAndNothingElseChanges)
{
    const auto first = connect("ann");
    const auto ben = connect("ben");
    ben->forget();
    // The first pass makes snapshot() throw, the second makes it return nothing; both have to end
    // the same way.
    for (const bool throws : {true, false}) {
        SCOPED_TRACE(throws ? "storage error" : "room gone");
        gate.snapshotFails = throws;
        gate.snapshotGone = !throws;
        // The gate admits her and only the room read fails, so the hub has to read the room before
        // it replaces the old socket.
        const auto second = connect("ann");  // would take over from the first
        // The refusal is the only message: ok must not be sent before the room state is at hand.
        ASSERT_EQ(second->sent().size(), 1u);
        EXPECT_EQ(second->sent()[0]["payload"]["ok"], false);
        EXPECT_TRUE(second->closed());
        EXPECT_FALSE(second->authenticated());
        EXPECT_FALSE(first->closed());  // the member's socket before stays theirs
        EXPECT_TRUE(first->sentOf("sessionTakenOver").empty());
        // The same failure without a socket to take over: Cat must not be left online by a
        // half-finished join.
        const auto newcomer = connect("cat");
        EXPECT_TRUE(newcomer->closed());
        EXPECT_EQ(hub.onlineMemberIds("r1"), (std::set<std::string>{"m-ann", "m-ben"}));
    }
    EXPECT_TRUE(ben->sent().empty());  // no presence change was announced
    // Reset, so that from here on only the part and the last-seen record fail.
    gate.snapshotFails = false;
    gate.snapshotGone = false;
    // A part that fails gives an empty list; a member-seen record that fails still takes them offline.
    hub.addRoomStatePart("challenges", [](const std::string&) -> json { throw std::runtime_error("no table"); });
    gate.seenFails = true;
    first->forget();
    send(first, {{"action", "requestResync"}, {"payload", {{"scope", "room"}}}});
    // One failing part costs its own list and not the whole room state, unlike a failing snapshot.
    EXPECT_EQ(first->sentOf("roomState").at(0)["payload"]["challenges"], json::array());
    // memberSeen throws during this close, and the room must still hear that Ben is offline.
    hub.onClose(ben);
    EXPECT_EQ(first->sentOf("rosterUpdate").at(0)["payload"], (json{{"memberId", "m-ben"}, {"isOnline", false}}));
    EXPECT_EQ(hub.onlineMemberIds("r1"), (std::set<std::string>{"m-ann"}));
}

TEST_F(HubTest, AnEvictionThatRacesAnAuthStillEvicts)
{
    const auto ann = connect("ann");
    // Ben's block commits while his socket's auth is being checked (after the check read the
    // membership): whichever runs first, he must not stay in the room.
    std::thread remover;
    std::mutex mutex;
    std::condition_variable changed;
    bool removed = false;
    // Runs inside connect("ben") below, in the middle of his auth.
    gate.duringAdmit = [&] {
        // Needs its own thread because the removal may have to wait for the auth to finish; called
        // directly from the hook, it would wait for itself.
        remover = std::thread([&] {
            hub.memberRemoved("r1", MemberRemoval{"m-ben", RemovalKind::Blocked, "You were blocked from this room."});
            std::lock_guard lock(mutex);
            removed = true;
            changed.notify_all();
        });
        // Give the event every chance to slip in before the socket joins the room.
        std::unique_lock lock(mutex);
        // The limit keeps a removal that waits for this auth from blocking it forever. The
        // predicate covers a notification that came before the wait.
        changed.wait_for(lock, std::chrono::milliseconds(300), [&] { return removed; });
    };
    const auto ben = connect("ben");
    // The removal may still be running when connect returns, so nothing can be checked before this
    // join.
    remover.join();
    EXPECT_TRUE(ben->closed());
    // memberRemoved at the end shows the order the hub keeps: Ben's join is completed first, and
    // the waiting removal then finds his socket and closes it.
    EXPECT_EQ(ben->actions(), (std::vector<std::string>{"authResult", "roomState", "rosterUpdate", "memberRemoved"}));
    EXPECT_EQ(hub.onlineMemberIds("r1"), (std::set<std::string>{"m-ann"}));
    // Ann hears of the block exactly once, however the two threads were timed.
    EXPECT_EQ(ann->sentOf("memberBlocked").size(), 1u);
}

}  // namespace
}  // namespace quorvy::server::testing
