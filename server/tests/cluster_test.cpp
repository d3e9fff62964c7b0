// Two server instances on one PostgreSQL: members of one room on different
// instances see one order of messages, each other's presence, takeovers,
// evictions, a crashed instance's members going offline, and limits that
// count across instances. Without PostgreSQL every test reports itself skipped.

#include "server/app/application.h"
#include "server/realtime/realtime_hub.h"
#include "server/tests/test_database.h"
#include "server/tests/test_support.h"
#include "server/tests/ws_client.h"
#include "online/rules/online_rules.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace quorvy::server {
namespace {

using json = nlohmann::json;
using testing::TempDir;

// Stands in for a socket and records, parsed and in arrival order, what a hub sends to it. The
// mutex covers both the list and the closed flag, because delivery may run on another thread while
// the test thread reads.
class Peer final : public RealtimePeer {
public:
    void send(std::string text) override
    {
        std::lock_guard lock(mutex_);
        // Text that comes after the close is dropped. A message found in the list was therefore
        // sent before the close, which is what lets the tests check that a socket is told the
        // reason first.
        if (!closed_) sent_.push_back(json::parse(text));
    }
    void close() override
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
    }
    void closeForViolation() override { close(); }
    const std::string& clientAddress() const override { return address_; }
    void markAuthenticated() override {}

    std::vector<json> sent() const
    {
        // Hands out a copy, so the caller can walk the messages without the lock while more of
        // them arrive.
        std::lock_guard lock(mutex_);
        return sent_;
    }
    std::vector<json> sentOf(const std::string& action) const
    {
        std::vector<json> out;
        // Works on the copy from sent, so the lock is not held while filtering.
        for (const auto& m : sent()) {
            if (m["action"] == action) out.push_back(m);
        }
        return out;
    }
    bool closed() const
    {
        std::lock_guard lock(mutex_);
        return closed_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<json> sent_;
    bool closed_ = false;
    std::string address_ = "10.0.0.9";
};

/// Waits for a condition that another instance's thread makes true; fails after a generous deadline
/// (the deadline only keeps a broken build from hanging; nothing here measures speed).
bool eventually(const std::function<bool()>& condition)
{
    // A steady clock keeps the deadline right even when the system time is changed during the
    // wait.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // One last look after the deadline, since the condition may have become true during the final
    // 10 ms sleep.
    return condition();
}

struct Answer {
    int status = 0;
    json body;
};

// Runs two applications, a and b, in one process on the same config and so on the same database.
// Requests and sockets go straight into whichever instance a test picks. What one does reaches the
// other only through that database, so effects on the other side are awaited with eventually, not
// checked at once.
class ClusterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test meets a and b while
        // they are still null.
        if (!testing::onPostgres()) GTEST_SKIP() << "needs PostgreSQL (runs as the .postgresql variant under ctest)";
        config.dataDir = dir.path();
        config.rateLogin = {10, 6};
        // Comes before both start calls, so that the two instances are built from a config that
        // already names the same new database.
        testing::useFreshDatabase(config);
        a = start();
        b = start();
    }

    std::unique_ptr<Application> start()
    {
        ApplicationParts parts;
        parts.passwordCost = PasswordCost::minimum();
        auto catcher = std::make_unique<testing::MailCatcher>();
        // The list follows the order of the start calls: mails[0] is the catcher of a, mails[1]
        // that of b. The pointer has to be taken before the catcher is moved into the parts.
        mails.push_back(catcher.get());
        parts.mailSender = std::move(catcher);
        PostgresRoomBusOptions bus;
        // A beat every 100 ms against an expiry of 1000 ms leaves room for about ten missed beats
        // before an instance counts as dead. It also keeps the crash test well inside the 20
        // seconds that eventually allows.
        bus.heartbeatMs = 100;
        bus.expiryMs = 1'000;
        parts.roomBus = bus;
        return std::make_unique<Application>(config, std::move(parts));
    }

    // The cast to a reference throws std::bad_cast if the application runs some other realtime
    // part, so a test cannot go on with a wrong object.
    static RealtimeHub& hub(Application& app) { return dynamic_cast<RealtimeHub&>(app.realtime()); }

    // Passes the request directly to the chosen instance's handler and waits for its response. The
    // client address has one default for all calls, so a test about limits per client must pass an
    // address of its own.
    Answer call(Application& app, const std::string& method, const std::string& path, const json& body = nullptr,
                const std::string& token = "", const std::string& client = "10.0.0.1")
    {
        HttpRequest request;
        request.method = method;
        request.target = path;
        request.clientAddress = client;
        if (!body.is_null()) request.body = body.dump();
        if (!token.empty()) request.headers.emplace_back("authorization", "Bearer " + token);
        const HttpResponse response = app.handle(request);
        Answer out;
        out.status = response.status;
        if (!response.body.empty()) out.body = json::parse(response.body);
        return out;
    }

    /// A verified account signed up on instance a; returns its access token.
    std::string account(const std::string& email)
    {
        EXPECT_EQ(call(*a, "POST", "/auth/register",
                       {{"displayName", "Sam"}, {"email", email}, {"password", "password1"}, {"avatarKey", "fox"}})
                      .status,
                  201);
        // The registration above went to a, so its mail is in the first catcher; the one of b
        // would have nothing for this address.
        const auto mail = mails[0]->take(email);
        EXPECT_TRUE(mail);
        const Answer v = call(*a, "POST", "/auth/verify-email", {{"email", email}, {"code", testing::codeInMail(mail->body)}});
        EXPECT_EQ(v.status, 200) << v.body.dump();
        return v.body["accessToken"];
    }

    /// Sam's room (made on a) with the guest Lea joined through b: their tokens and the room.
    void roomWithTwo()
    {
        sam = account("sam@example.com");
        const Answer room = call(*a, "POST", "/rooms", {{"name", "Family night"}, {"iconKey", "chess"}}, sam);
        ASSERT_EQ(room.status, 201) << room.body.dump();
        roomId = room.body["id"];
        const std::string code = room.body["code"];
        const Answer g = call(*b, "POST", "/auth/guest",
                              {{"roomCode", code}, {"displayName", "Lea"}, {"avatarKey", "owl"}, {"clientKey", std::string(64, 'a')}});
        ASSERT_EQ(g.status, 201) << g.body.dump();
        lea = g.body["token"];
        const Answer join = call(*b, "POST", "/rooms/code/" + code + "/join",
                                 {{"displayName", "Lea"}, {"avatarKey", "owl"}, {"clientKey", std::string(64, 'a')}}, lea);
        ASSERT_EQ(join.status, 200) << join.body.dump();
    }

    /// Opens an authenticated socket on the instance and returns it with its member id.
    std::shared_ptr<Peer> connect(Application& app, const std::string& token, std::string* memberId = nullptr)
    {
        // The order is that of a real client: open first, then auth as the first message. The
        // result is looked up as soon as onMessage returns, without waiting, so this relies on the
        // hub answering auth on the calling thread.
        auto peer = std::make_shared<Peer>();
        app.realtime().onOpen(peer);
        app.realtime().onMessage(peer, json{{"action", "auth"}, {"payload", {{"token", token}, {"roomId", roomId}}}}.dump());
        const auto results = peer->sentOf("authResult");
        EXPECT_EQ(results.size(), 1u);
        if (!results.empty()) {
            EXPECT_TRUE(results[0]["payload"]["ok"].get<bool>()) << results[0].dump();
            if (memberId && results[0]["payload"].contains("memberId")) *memberId = results[0]["payload"]["memberId"];
        }
        return peer;
    }

    /// The member's presence changes as the socket heard them (true: online).
    static std::vector<bool> presenceOf(const Peer& peer, const std::string& memberId)
    {
        // Keeps order and repeats, unlike saw. A result of true, false, true means that the member
        // came, left and came back, and a doubled notice would show up as one more element.
        std::vector<bool> out;
        for (const auto& m : peer.sentOf("rosterUpdate")) {
            if (m["payload"]["memberId"] == memberId) out.push_back(m["payload"]["isOnline"]);
        }
        return out;
    }

    static bool saw(const Peer& peer, const std::string& action, const json& payload)
    {
        // Compares the whole payload, so a message with one field more does not count. How often
        // or when it came plays no part; tests that care about that use presenceOf.
        for (const auto& m : peer.sentOf(action)) {
            if (m["payload"] == payload) return true;
        }
        return false;
    }

    // Members are destroyed in reverse order, so b and a are gone before the config and the
    // temporary directory they were started with.
    TempDir dir;
    Config config;
    std::vector<testing::MailCatcher*> mails;
    std::unique_ptr<Application> a;
    std::unique_ptr<Application> b;
    std::string sam, lea, roomId;
};

TEST_F(ClusterTest, MembersOnTwoInstancesSeeEachOtherAndOneOrderOfMessages)
{
    roomWithTwo();
    std::string samId, leaId;
    // Sam connects first, so that his socket is already there to hear Lea come online.
    auto samSocket = connect(*a, sam, &samId);
    auto leaSocket = connect(*b, lea, &leaId);
    // Lea's socket came up on the other instance: Sam hears it, and both instances count two online.
    ASSERT_TRUE(eventually([&] { return saw(*samSocket, "rosterUpdate", {{"memberId", leaId}, {"isOnline", true}}); }));
    EXPECT_EQ(hub(*a).onlineMemberIds(roomId), (std::set<std::string>{samId, leaId}));
    EXPECT_EQ(hub(*b).onlineMemberIds(roomId), (std::set<std::string>{samId, leaId}));
    const auto leaState = leaSocket->sentOf("roomState");
    // Lea gets a single room state, and it already counts Sam, although his socket is on the other
    // instance.
    ASSERT_EQ(leaState.size(), 1u);
    EXPECT_EQ(leaState[0]["payload"]["room"]["onlineCount"], 2);

    // Both instances broadcast at once from several threads: every socket gets all of it in one order.
    constexpr int kEach = 40;
    // Threads 0 and 2 send through a, threads 1 and 3 through b. With 40 notes each, every socket
    // has to end up with 160.
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([&, t] {
            Application& app = t % 2 == 0 ? *a : *b;
            for (int i = 0; i < kEach; ++i) hub(app).broadcast(roomId, "note", {{"from", t}, {"i", i}});
        });
    }
    for (auto& s : senders) s.join();
    // join only shows that the broadcasts were sent. Notes from the other instance may still be on
    // their way, so both sockets are awaited before they are compared.
    ASSERT_TRUE(eventually([&] { return samSocket->sentOf("note").size() == 4 * kEach && leaSocket->sentOf("note").size() == 4 * kEach; }));
    const auto samNotes = samSocket->sentOf("note");
    const auto leaNotes = leaSocket->sentOf("note");
    EXPECT_EQ(samNotes, leaNotes);  // same payloads, same seq, same order
    // Holds the next expected i for each sender, starting at 0. The senders may interleave in any
    // way, but for one of them i must run 0, 1, 2 and on, so a lost, doubled or swapped note fails
    // at once.
    std::map<int, int> nextOf;
    for (std::size_t i = 0; i < samNotes.size(); ++i) {
        if (i > 0) {
            EXPECT_GT(samNotes[i]["seq"].get<std::uint64_t>(), samNotes[i - 1]["seq"].get<std::uint64_t>());
        }
        const int from = samNotes[i]["payload"]["from"];
        EXPECT_EQ(samNotes[i]["payload"]["i"], nextOf[from]++) << "one sender's messages stay in their order";
    }
    // Every numbered message a socket got follows its room state and rises strictly.
    for (const auto& socket : {samSocket, leaSocket}) {
        // The room state sets the mark and later numbers must lie above it: after a state with seq
        // 7 the next numbered message needs at least 8. Messages without a seq are outside this
        // order and are passed over.
        std::uint64_t last = 0;
        for (const auto& m : socket->sent()) {
            if (!m.contains("seq")) continue;
            if (m["action"] == "roomState") {
                last = m["seq"];
                continue;
            }
            EXPECT_GT(m["seq"].get<std::uint64_t>(), last) << m.dump();
            last = m["seq"];
        }
    }
}

TEST_F(ClusterTest, ASocketOnTheOtherInstanceTakesOverAndTheRoomHearsNothing)
{
    roomWithTwo();
    std::string samId, leaId;
    auto samSocket = connect(*a, sam, &samId);
    auto leaSocket = connect(*b, lea, &leaId);
    ASSERT_TRUE(eventually([&] { return saw(*samSocket, "rosterUpdate", {{"memberId", leaId}, {"isOnline", true}}); }));

    auto leaOnA = connect(*a, lea);  // the same guest opens the room in a second window, on the other instance
    // The takeover has to travel from a to b, so the old socket closes some time after connect has
    // returned.
    ASSERT_TRUE(eventually([&] { return leaSocket->closed(); }));
    EXPECT_EQ(leaSocket->sentOf("sessionTakenOver").size(), 1u);
    EXPECT_FALSE(leaOnA->closed());
    b->realtime().onClose(leaSocket);  // the old socket's close comes after; the member stays online
    // The marker works as a fence. Sam gets the room's messages in one order, so once it is in his
    // list, an offline notice sent before it would be there too. Without it the next check could
    // pass merely because it looked too early.
    hub(*a).broadcast(roomId, "marker", json::object());
    ASSERT_TRUE(eventually([&] { return !samSocket->sentOf("marker").empty(); }));
    EXPECT_FALSE(saw(*samSocket, "rosterUpdate", {{"memberId", leaId}, {"isOnline", false}}));
    EXPECT_EQ(hub(*b).onlineMemberIds(roomId), (std::set<std::string>{samId, leaId}));
    EXPECT_EQ(presenceOf(*samSocket, leaId), std::vector<bool>{true}) << "Lea came online once";

    // Closing the live socket takes Lea offline for everyone.
    a->realtime().onClose(leaOnA);
    ASSERT_TRUE(eventually([&] { return saw(*samSocket, "rosterUpdate", {{"memberId", leaId}, {"isOnline", false}}); }));
    // The question goes to b, although the socket was closed on a: the release of the claim has to
    // show on both instances.
    EXPECT_EQ(hub(*b).onlineMemberIds(roomId), (std::set<std::string>{samId}));
}

TEST_F(ClusterTest, RemovalOnOneInstanceEvictsTheSocketOnTheOther)
{
    roomWithTwo();
    std::string samId, leaId;
    auto samSocket = connect(*a, sam, &samId);
    auto leaSocket = connect(*b, lea, &leaId);
    ASSERT_TRUE(eventually([&] { return saw(*samSocket, "rosterUpdate", {{"memberId", leaId}, {"isOnline", true}}); }));

    // The request goes to a while Lea's socket lives on b, so b has to learn of the removal from
    // the other instance before it can close the socket.
    const Answer removed = call(*a, "DELETE", "/rooms/" + roomId + "/members/" + leaId, nullptr, sam);
    ASSERT_EQ(removed.status, 204) << removed.body.dump();
    ASSERT_TRUE(eventually([&] { return leaSocket->closed(); }));
    // No further wait is needed here: the peer keeps nothing after its close, so the notice is
    // either in the list by now or was never sent in time.
    const auto toLea = leaSocket->sentOf("memberRemoved");
    ASSERT_EQ(toLea.size(), 1u);
    EXPECT_EQ(toLea[0]["payload"]["memberId"], leaId);
    EXPECT_TRUE(toLea[0]["payload"].contains("message"));
    ASSERT_TRUE(eventually([&] { return !samSocket->sentOf("memberRemoved").empty(); }));
    EXPECT_FALSE(samSocket->sentOf("memberRemoved")[0]["payload"].contains("message")) << "the sentence is for Lea only";
    // The online set may change later than the notice arrives, so it is polled instead of read
    // once.
    EXPECT_TRUE(eventually([&] { return hub(*a).onlineMemberIds(roomId) == std::set<std::string>{samId}; }));
    EXPECT_FALSE(samSocket->closed());
}

TEST_F(ClusterTest, ACrashedInstancesMembersGoOfflineAndComeBackOnTheOther)
{
    roomWithTwo();
    std::string samId, leaId;
    auto samSocket = connect(*a, sam, &samId);
    auto leaSocket = connect(*b, lea, &leaId);
    ASSERT_TRUE(eventually([&] { return saw(*samSocket, "rosterUpdate", {{"memberId", leaId}, {"isOnline", true}}); }));

    b->roomBus()->abandon();  // b stops beating and releases nothing, as a killed process would
    // b no longer says anything for its members, so this notice depends on a finding that the
    // beats have stopped. It can come only after the expiry of 1000 ms, not at once.
    ASSERT_TRUE(eventually([&] { return saw(*samSocket, "rosterUpdate", {{"memberId", leaId}, {"isOnline", false}}); }));
    EXPECT_EQ(hub(*a).onlineMemberIds(roomId), (std::set<std::string>{samId}));

    // Lea's client reconnects through the balancer to a: the room is whole again.
    std::string again;
    // The guest's token was issued through b but is accepted by a, and it must lead to the same
    // member, not to a new one.
    auto leaOnA = connect(*a, lea, &again);
    EXPECT_EQ(again, leaId);
    // The third entry is Lea's return. Waiting for the count first keeps the comparison below from
    // running between the offline and the online notice.
    ASSERT_TRUE(eventually([&] { return presenceOf(*samSocket, leaId).size() == 3; }));
    EXPECT_EQ(presenceOf(*samSocket, leaId), (std::vector<bool>{true, false, true}));
    hub(*a).broadcast(roomId, "marker", json::object());
    ASSERT_TRUE(eventually([&] { return !leaOnA->sentOf("marker").empty(); }));
    EXPECT_EQ(leaOnA->sentOf("roomState")[0]["payload"]["room"]["onlineCount"], 2);
}

TEST_F(ClusterTest, AnInstanceTakenForDeadClaimsItsSocketsAgain)
{
    roomWithTwo();
    std::string samId, leaId;
    auto samSocket = connect(*a, sam, &samId);
    auto leaSocket = connect(*b, lea, &leaId);
    // Lea's first online notice has to be in before the rows are deleted; otherwise it could be
    // mistaken below for the one that follows the new claim.
    ASSERT_TRUE(eventually([&] { return presenceOf(*samSocket, leaId) == std::vector<bool>{true}; }));
    // What a reaper does to an instance that was cut off past the expiry: its row and claims go.
    auto db = testing::openDatabaseOf(config, 1);
    db->write([&](Connection& c) {
        c.execute("DELETE FROM room_presence WHERE instance_id = ?", {b->roomBus()->instanceId()});
        c.execute("DELETE FROM server_instances WHERE instance_id = ?", {b->roomBus()->instanceId()});
    });
    // Deleting rows tells no hub anything, so a is told here that Lea's claim has expired.
    hub(*a).presenceExpired(roomId, leaId);
    // b's next beat finds itself gone and claims Lea's socket again; the room hears she is back.
    // (The offline notice may be skipped when the new claim is already there when it is applied.)
    ASSERT_TRUE(eventually([&] {
        // Two or more entries with online as the last one cover both outcomes: true, false, true
        // when the offline notice went out, and true, true when it was skipped.
        const auto seen = presenceOf(*samSocket, leaId);
        return seen.size() >= 2 && seen.back();
    }));
    EXPECT_EQ(hub(*a).onlineMemberIds(roomId), (std::set<std::string>{samId, leaId}));
    EXPECT_FALSE(leaSocket->closed());
}

TEST_F(ClusterTest, AListenerThatLosesItsConnectionCatchesUpInOrder)
{
    roomWithTwo();
    auto samSocket = connect(*a, sam);
    auto leaSocket = connect(*b, lea);
    // Read before the listener is dropped, so that a higher count afterwards shows that b began to
    // listen again.
    const int before = b->roomBus()->listenCount();
    b->roomBus()->dropListener();
    // Sent right after the drop, so notes may be written while b is not listening. b has to fetch
    // what it missed and still deliver it in order, before anything newer.
    for (int i = 0; i < 20; ++i) hub(*a).broadcast(roomId, "note", {{"i", i}});
    ASSERT_TRUE(eventually([&] { return leaSocket->sentOf("note").size() == 20; }));
    EXPECT_GT(b->roomBus()->listenCount(), before);
    const auto notes = leaSocket->sentOf("note");
    // With exactly 20 notes in the list, each index must hold its own number; a gap or a double
    // would shift the ones after it.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(notes[static_cast<std::size_t>(i)]["payload"]["i"], i);
    // Whole messages are compared, so the seq numbers must agree too, not only the payloads.
    EXPECT_EQ(notes, samSocket->sentOf("note"));
}

TEST_F(ClusterTest, SignInAttemptsCountOnceAcrossInstances)
{
    account("sam@example.com");
    // Six attempts per client and window in this config, spread over both instances.
    std::vector<int> statuses;
    for (int i = 0; i < 8; ++i) {
        // Even rounds go to a and odd ones to b, four attempts each. Counted separately, neither
        // instance would reach six and no 429 would appear, so the two at the end prove a common
        // count.
        Application& app = i % 2 == 0 ? *a : *b;
        statuses.push_back(call(app, "POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "wrong-one"}}, "",
                                "10.0.0.44")
                               .status);
    }
    // A wrong password is a 400; the seventh attempt meets the shared limit on whichever instance.
    EXPECT_EQ(statuses, (std::vector<int>{400, 400, 400, 400, 400, 400, 429, 429}));
    // Another client is not held up by it.
    EXPECT_EQ(call(*b, "POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password1"}}, "", "10.0.0.45").status,
              200);
}

// ---- The hub's shared path on the in-process bus (runs without PostgreSQL too) ------------------

/// Members "ann", "ben" and "cat" of room "r1"; a token is "tok-" and the member id.
class ThreeMembers final : public RoomGate {
public:
    SocketAdmission admit(const std::string& token, const std::string& roomId) override
    {
        SocketAdmission a;
        // rfind with position 0 matches only at the start, so tok-ann gives ann. A token without
        // the prefix gives an empty id, which is no member and is refused by the same check as an
        // unknown name.
        const std::string id = token.rfind("tok-", 0) == 0 ? token.substr(4) : std::string();
        std::lock_guard lock(mutex);
        if (roomId != "r1" || !members.count(id)) {
            a.code = "ACCESS_DENIED";
            return a;
        }
        a.kind = SocketAdmission::Kind::Admitted;
        a.memberId = id;
        a.role = id == "ann" ? "admin" : "member";
        return a;
    }
    // Marks each member by the online set the caller passes in. The room part here has no
    // onlineCount, so the count that the tests read from roomState is put in by the hub.
    std::optional<json> snapshot(const std::string& roomId, const std::string&, const std::set<std::string>& online) override
    {
        if (roomId != "r1") return std::nullopt;
        json list = json::array();
        std::lock_guard lock(mutex);
        for (const auto& id : members) list.push_back({{"memberId", id}, {"displayName", id}, {"isOnline", online.count(id) > 0}});
        return json{{"room", {{"id", "r1"}, {"name", "Family night"}}}, {"members", list}};
    }
    std::mutex mutex;
    std::set<std::string> members{"ann", "ben", "cat"};
};

// Puts two hubs on one in-process bus, with no server or database around them. The tests check the
// other hub right after a call returns, without eventually, so they rely on this bus delivering
// before the call ends.
class LocalBusTest : public ::testing::Test {
protected:
    LocalBusTest()
    {
        for (const char* name : {"one", "two"}) {
            auto hub = std::make_unique<RealtimeHub>(gate, clock, 32);
            // The name identifies the hub on the bus; expire later picks the dead one by it.
            hub->attachBus(bus.connect(name));
            hubs.push_back(std::move(hub));
        }
    }
    std::shared_ptr<Peer> open(RealtimeHub& hub, const std::string& member)
    {
        auto peer = std::make_shared<Peer>();
        hub.onOpen(peer);
        hub.onMessage(peer, json{{"action", "auth"}, {"payload", {{"token", "tok-" + member}, {"roomId", "r1"}}}}.dump());
        return peer;
    }
    static std::vector<json> numbered(const Peer& peer)
    {
        std::vector<json> out;
        for (const auto& m : peer.sent()) {
            // The room state is left out because it sets the starting number for the others and is
            // not itself a step in the rising order.
            if (m.contains("seq") && m["action"] != "roomState") out.push_back(m);
        }
        return out;
    }
    SystemClock clock;
    ThreeMembers gate;
    LocalRoomBus bus;
    // Declared last and so destroyed first, while the bus, the gate and the clock that the hubs
    // were built with still exist.
    std::vector<std::unique_ptr<RealtimeHub>> hubs;
};

TEST_F(LocalBusTest, TwoHubsShareOrderPresenceTakeoverAndRemoval)
{
    RealtimeHub& one = *hubs[0];
    RealtimeHub& two = *hubs[1];
    auto ann = open(one, "ann");
    auto ben = open(two, "ben");
    EXPECT_EQ(one.onlineMemberIds("r1"), (std::set<std::string>{"ann", "ben"}));
    EXPECT_EQ(ben->sentOf("roomState").at(0)["payload"]["room"]["onlineCount"], 2);
    // Ben's arrival on the other hub reaches Ann; both then hear each hub's broadcasts in one order.
    EXPECT_EQ(ann->sentOf("rosterUpdate").back()["payload"], (json{{"memberId", "ben"}, {"isOnline", true}}));
    one.broadcast("r1", "note", {{"n", 1}});
    two.broadcast("r1", "note", {{"n", 2}});
    // Ann's socket is on the other hub, yet the call returns true: the result tells whether the
    // member is online anywhere, not only here.
    EXPECT_TRUE(two.sendToMember("r1", "ann", "whisper", {{"n", 3}}));
    EXPECT_FALSE(one.sendToMember("r1", "cat", "whisper", {{"n", 4}})) << "cat is not online anywhere";
    const auto annNotes = ann->sentOf("note");
    ASSERT_EQ(annNotes.size(), 2u);
    EXPECT_EQ(annNotes, ben->sentOf("note"));
    EXPECT_EQ(ann->sentOf("whisper").size(), 1u);
    EXPECT_TRUE(ben->sentOf("whisper").empty());

    // Ben opens the room again on the first hub: the socket on the second hears it was taken over.
    auto benAgain = open(one, "ben");
    // Ben's second socket takes his claim, so the first one must be closed by the time open
    // returns.
    EXPECT_TRUE(ben->closed());
    EXPECT_EQ(ben->sentOf("sessionTakenOver").size(), 1u);
    // The late close belongs to a socket that has already been replaced. It must not release the
    // newer claim, or Ben would go offline with a live socket.
    two.onClose(ben);
    EXPECT_EQ(two.onlineMemberIds("r1"), (std::set<std::string>{"ann", "ben"}));

    // The admin removes Ben through the second hub: his socket on the first hears why and closes.
    two.memberRemoved("r1", MemberRemoval{"ben", RemovalKind::Blocked, "You were blocked from this room."});
    EXPECT_TRUE(benAgain->closed());
    EXPECT_EQ(benAgain->sentOf("memberRemoved").back()["payload"]["message"], "You were blocked from this room.");
    // A Blocked removal is told in two ways: Ben's own socket gets memberRemoved with the
    // sentence, and the others get memberBlocked with just the id.
    EXPECT_EQ(ann->sentOf("memberBlocked").back()["payload"], (json{{"memberId", "ben"}}));
    EXPECT_EQ(one.onlineMemberIds("r1"), (std::set<std::string>{"ann"}));

    // Every numbered message either socket got rises strictly and both saw the shared ones alike.
    for (const auto& peer : {ann, benAgain}) {
        // Each socket starts from its own room state. Ann joined earlier than Ben's second socket,
        // so the two begin at different numbers.
        std::uint64_t last = peer->sentOf("roomState").back()["seq"];
        for (const auto& m : numbered(*peer)) {
            EXPECT_GT(m["seq"].get<std::uint64_t>(), last) << m.dump();
            last = m["seq"];
        }
    }
}

TEST_F(LocalBusTest, AnExpiredHubsMembersGoOfflineOnTheOther)
{
    auto ann = open(*hubs[0], "ann");
    auto cat = open(*hubs[1], "cat");
    ASSERT_EQ(hubs[0]->onlineMemberIds("r1"), (std::set<std::string>{"ann", "cat"}));
    // Plays the death of the second hub: its claims go, and Ann hears that Cat is offline although
    // Cat's socket was never closed.
    bus.expire("two");
    EXPECT_EQ(hubs[0]->onlineMemberIds("r1"), (std::set<std::string>{"ann"}));
    EXPECT_EQ(ann->sentOf("rosterUpdate").back()["payload"], (json{{"memberId", "cat"}, {"isOnline", false}}));
    // The room is deleted meanwhile: the survivor's sockets all hear it and close.
    hubs[0]->roomDeleted("r1", {"ann", "cat"});
    EXPECT_TRUE(ann->closed());
    EXPECT_EQ(ann->sentOf("memberRemoved").back()["payload"]["message"], kRoomDeletedMessage);
    EXPECT_TRUE(hubs[0]->onlineMemberIds("r1").empty());
}

// ---- Two server processes, two players, whole matches and a killed instance ----------------------

/// A quorvy-server child process.
class ServerProcess {
public:
    // Starts the program with its standard output going into a pipe that port reads. If pipe
    // fails, pid_ stays -1 and output_ null, so port returns 0 and kill does nothing.
    ServerProcess(const std::vector<std::string>& args, const std::vector<std::pair<std::string, std::string>>& environment)
    {
        int out[2];
        if (::pipe(out) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(out[1], STDOUT_FILENO);
            ::close(out[0]);
            ::close(out[1]);
            // Set in the child after the fork, so the test process and later servers keep their
            // own environment. The last argument lets these values replace inherited ones.
            for (const auto& [name, value] : environment) ::setenv(name.c_str(), value.c_str(), 1);
            std::string program = QUORVY_SERVER_BINARY;
            // execv takes pointers to mutable characters, so the arguments are copied and argv
            // points into the copies. Neither string list may change once the pointers are taken.
            std::vector<std::string> copy = args;
            std::vector<char*> argv{program.data()};
            for (auto& a : copy) argv.push_back(a.data());
            argv.push_back(nullptr);
            ::execv(program.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(out[1]);
        // Since the parent has closed its write end, fgets meets the end of the file when the
        // child is gone. With that end still open, port would wait for ever on a server that
        // failed to start.
        output_ = ::fdopen(out[0], "r");
    }
    ~ServerProcess() { kill(); }
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    /// The port from the "listening on" line (0 when the program ended first).
    std::uint16_t port()
    {
        static const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)");
        char buffer[512];
        // fgets blocks until the child writes a line or ends, and other output is passed over
        // until the line with the port comes. This makes port the wait for the server to be ready.
        while (output_ && std::fgets(buffer, sizeof buffer, output_)) {
            const std::string text = buffer;
            std::smatch m;
            if (std::regex_search(text, m, listening)) return static_cast<std::uint16_t>(std::stoi(m[1]));
        }
        return 0;
    }
    /// Ends the process at once, as a crash would: nothing is released or flushed.
    void kill()
    {
        // The destructor calls this again after a test has killed the server itself; pid_ at -1
        // makes the second call do nothing.
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        // waitpid has returned by now, so the process is really gone and its connections are
        // closed when the caller goes on.
        pid_ = -1;
        if (output_) std::fclose(output_);
        output_ = nullptr;
    }

private:
    pid_t pid_ = -1;
    FILE* output_ = nullptr;
};

// A player's account and connection. The token comes from signing up and stays the same, while
// connect fills memberId and socket and replaces them when the player moves to another instance.
struct Player {
    std::string name;
    std::string token;
    std::string memberId;
    std::unique_ptr<testing::WsClient> socket;
};

// Runs two real server processes with the same arguments, and so with one database and one data
// directory. The tests reach them only over HTTP and WebSocket. lastSeq holds the highest number
// seen by each player's name for the rising check, and seen keeps the trail that expect prints
// when a message does not come.
class TwoProcessesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testing::onPostgres()) GTEST_SKIP() << "needs PostgreSQL (runs as the .postgresql variant under ctest)";
        const testing::ChildDatabase database = testing::childDatabase();
        std::vector<std::string> args = {"--listen", "127.0.0.1:0", "--password-cost", "min", "--log-level", "warn",
                                         "--data-dir", dir.path() + "/shared"};
        args.insert(args.end(), database.args.begin(), database.args.end());
        for (auto& server : servers) {
            server = std::make_unique<ServerProcess>(args, database.environment);
            // Blocks until this server listens, so the first is up before the second is started
            // and the two do not start on the new database at the same time.
            ports.push_back(server->port());
            ASSERT_NE(ports.back(), 0) << "a server did not start";
        }
    }

    testing::ClientResponse call(int instance, const std::string& method, const std::string& path, const json& body,
                                 const std::string& token = "")
    {
        // A new client for each call, so no connection is kept to an instance that a test kills
        // later.
        testing::TestHttpClient client(ports[static_cast<std::size_t>(instance)]);
        return client.json(method, path, body, token);
    }

    /// The code in the mail the servers wrote to that address.
    std::string codeFor(const std::string& email)
    {
        // Both processes write into the mail folder of the shared data directory, so it does not
        // matter which one sent the code. The mail may take a moment to appear, hence the time
        // limit.
        return testing::takeCodeFromMailFolder(dir.path() + "/shared/mail", email, std::chrono::seconds(20));
    }

    Player account(int instance, const std::string& name)
    {
        Player p;
        p.name = name;
        std::string email = name + "@example.com";
        // Ann's address starts with ann. The cast to unsigned char is needed because tolower is
        // undefined for negative character values.
        for (char& c : email) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto made = call(instance, "POST", "/auth/register",
                               {{"displayName", name}, {"email", email}, {"password", "password1"}, {"avatarKey", "fox"}});
        EXPECT_EQ(made.status, 201) << made.body;
        const auto verified = call(instance, "POST", "/auth/verify-email", {{"email", email}, {"code", codeFor(email)}});
        EXPECT_EQ(verified.status, 200) << verified.body;
        p.token = json::parse(verified.body).value("accessToken", "");
        return p;
    }

    void connect(Player& p, int instance, const std::string& roomId, json* roomState = nullptr)
    {
        // Replaces an earlier socket, then reads in the order the server answers: the auth result
        // first, then the room state. lastSeq is left alone here, so a test that reconnects has to
        // set the new mark itself.
        p.socket = std::make_unique<testing::WsClient>();
        ASSERT_TRUE(p.socket->open(ports[static_cast<std::size_t>(instance)], "/realtime"));
        ASSERT_TRUE(p.socket->auth(p.token, roomId));
        const auto result = p.socket->read();
        ASSERT_TRUE(result && (*result)["payload"]["ok"] == true) << (result ? result->dump() : "closed");
        p.memberId = (*result)["payload"]["memberId"];
        const auto state = p.socket->readAction("roomState");
        ASSERT_TRUE(state.has_value());
        if (roomState) *roomState = *state;
    }

    /// Reads until that action for the session arrives; every numbered message must rise in seq.
    json expect(Player& p, const std::string& action, const std::string& sessionId)
    {
        // Messages that do not match are read and dropped, so calls must follow the order of
        // arrival: asking for gameOver first would swallow the stateUpdate before it. The 10
        // seconds apply to each message, not to the whole wait.
        while (auto m = p.socket->read(std::chrono::seconds(10))) {
            seen[p.name].push_back((*m)["action"].get<std::string>() + "#" + (m->contains("seq") ? (*m)["seq"].dump() : "-"));
            if (m->contains("seq")) {
                // A player without an entry starts at 0, so the first numbered message passes with
                // any seq from 1 up.
                EXPECT_GT((*m)["seq"].get<std::uint64_t>(), lastSeq[p.name]) << p.name << " got " << m->dump().substr(0, 200);
                lastSeq[p.name] = (*m)["seq"];
            }
            if ((*m)["action"] != action) continue;
            const json& payload = (*m)["payload"];
            // Some messages carry the session id at the top of the payload and others inside a
            // session object; either place counts.
            if (payload.value("sessionId", "") == sessionId ||
                (payload.contains("session") && payload["session"].value("sessionId", "") == sessionId)) {
                return *m;
            }
        }
        std::string trail;
        for (const auto& a : seen[p.name]) trail += a + " ";
        ADD_FAILURE() << p.name << " never got " << action << "; saw " << trail;
        return json::object();
    }

    /// Ann challenges through her instance, Ben accepts through his; the session as both were told.
    json start(Player& ann, int annAt, Player& ben, int benAt, const std::string& roomId, const std::string& gameId)
    {
        const auto made = call(annAt, "POST", "/rooms/" + roomId + "/challenges", {{"gameId", gameId}, {"requiredPlayers", 2}}, ann.token);
        EXPECT_EQ(made.status, 201) << made.body;
        const std::string challengeId = json::parse(made.body).value("challengeId", "");
        // The challenge asks for two players, so this acceptance fills it and the session starts.
        const auto accepted = call(benAt, "POST", "/rooms/" + roomId + "/challenges/" + challengeId + "/accept", nullptr, ben.token);
        EXPECT_EQ(accepted.status, 200) << accepted.body;
        json started;
        // Both sockets are read up to their own sessionStarted. If one were left unread, its older
        // messages would come up in the first expect of the match.
        for (Player* p : {&ann, &ben}) {
            while (auto m = p->socket->read(std::chrono::seconds(10))) {
                // Taken over without a check, so whatever came before the match becomes the
                // starting mark for expect.
                if (m->contains("seq")) lastSeq[p->name] = (*m)["seq"];
                if ((*m)["action"] == "sessionStarted") {
                    started = (*m)["payload"];
                    break;
                }
            }
        }
        EXPECT_FALSE(started.is_null()) << "no sessionStarted";
        return started;
    }

    /// Plays moves (as the rules' current player picks them) until the game ends or `stopAfter` moves.
    /// Returns the last version.
    std::int64_t play(std::vector<Player*> players, const std::string& sessionId, const std::string& gameId, json& state,
                      std::int64_t version, const std::function<json(const json&, int seat)>& choose, int stopAfter,
                      json* over)
    {
        const online::RuleSet& rules = *online::findRuleSet(gameId);
        for (int n = 0; n < stopAfter; ++n) {
            // The rules are applied to the state the server sent last, so the test and the server
            // must agree on whose turn it is.
            const std::string current = rules.currentPlayerId(state).value_or("");
            // Any id other than the first player's counts as seat 1; the check below catches an id
            // that is neither.
            const int seat = current == players[0]->memberId ? 0 : 1;
            EXPECT_EQ(current, players[static_cast<std::size_t>(seat)]->memberId);
            // expectedVersion names the state the move was chosen for. At version 0 the move goes
            // out with 0, and both players must then be told version 1.
            EXPECT_TRUE(players[static_cast<std::size_t>(seat)]->socket->sendJson(
                {{"action", "move"},
                 {"payload", {{"sessionId", sessionId}, {"move", choose(state, seat)}, {"expectedVersion", version}}}}));
            // Both players read the update before the next move is made, so neither socket falls
            // behind, and the next choice starts from the new state.
            for (Player* p : players) {
                const json update = expect(*p, "stateUpdate", sessionId);
                EXPECT_EQ(update["payload"]["stateVersion"], version + 1);
                state = update["payload"]["state"];
            }
            ++version;
            if (rules.isComplete(state)) {
                // over is written only when the game has ended. If it is still null after the
                // call, the match stopped at stopAfter and can be continued with the returned
                // version.
                for (Player* p : players) *over = expect(*p, "gameOver", sessionId)["payload"];
                break;
            }
        }
        return version;
    }

    TempDir dir;
    std::unique_ptr<ServerProcess> servers[2];
    std::vector<std::uint16_t> ports;
    std::map<std::string, std::uint64_t> lastSeq;
    std::map<std::string, std::vector<std::string>> seen;
};

int chessSquare(const json& initial, const std::string& name)
{
    // For f2 the file is 5 and the rank 1. That gives 1 * 8 + 5 = 13 when White's side starts at
    // index 0, and (7 - 1) * 8 + 5 = 53 when the board is stored the other way up.
    const int file = name[0] - 'a';
    const int rank = name[1] - '1';
    // Index 4 is the e-file square of the first stored row, where a king stands at the start. Its
    // colour tells which side that row belongs to, so this works only with the initial state.
    const json& king = initial["board"][4];
    const bool whiteAtZero = king.is_object() && king["color"] == "w";
    return whiteAtZero ? rank * 8 + file : (7 - rank) * 8 + file;
}

TEST_F(TwoProcessesTest, PlayersOnTwoInstancesFinishTheirMatchesAndOneSurvivesTheOtherBeingKilled)
{
    Player ann = account(0, "Ann");
    Player ben = account(1, "Ben");
    const auto room = call(0, "POST", "/rooms", {{"name", "Family night"}}, ann.token);
    ASSERT_EQ(room.status, 201) << room.body;
    const json roomRecord = json::parse(room.body);
    const std::string roomId = roomRecord["id"];
    // Ben joins through the second instance a room that was made on the first, before either has a
    // socket open.
    ASSERT_EQ(call(1, "POST", "/rooms/code/" + roomRecord["code"].get<std::string>() + "/join", json::object(), ben.token).status, 200);
    connect(ann, 0, roomId);
    connect(ben, 1, roomId);

    // Chess, to the end, with Ann on the first instance and Ben on the second: the fool's mate.
    json started = start(ann, 0, ben, 1, roomId, "chess");
    const std::string chessId = started["session"]["sessionId"];
    json state = started["state"];
    // A copy of the opening position, because chessSquare needs the kings on their first squares.
    const json initial = state;
    std::vector<json> plies;
    for (const auto& [from, to] : std::vector<std::pair<const char*, const char*>>{{"f2", "f3"}, {"e7", "e5"}, {"g2", "g4"}, {"d8", "h4"}}) {
        plies.push_back({{"from", chessSquare(initial, from)}, {"to", chessSquare(initial, to)}});
    }
    json chessOver;
    // The move is picked by the state's own moveCount, so a state with moveCount 2 gets g2 to g4.
    // The limit of 10 lies above the four plies needed, so the game ends by mate and not by the
    // limit.
    const std::int64_t chessEnd = play({&ann, &ben}, chessId, "chess", state, 0,
                                       [&](const json& s, int) { return plies.at(s["moveCount"].get<std::size_t>()); }, 10, &chessOver);
    EXPECT_EQ(chessEnd, 4);
    ASSERT_FALSE(chessOver.is_null()) << "the chess match did not end";
    EXPECT_EQ(chessOver["state"]["isComplete"], true);
    // The mate goes to the side that moves second, and the server decides who that is, so either
    // player may be the winner.
    EXPECT_TRUE(chessOver["winnerPlayerId"] == ann.memberId || chessOver["winnerPlayerId"] == ben.memberId);

    // Tic Tac Toe: three moves, then Ben's instance is killed; his client reconnects to the other one.
    started = start(ann, 0, ben, 1, roomId, "tic-tac-toe");
    const std::string tttId = started["session"]["sessionId"];
    state = started["state"];
    const auto ticTacToe = [&](const json& s, int seat) {
        const online::RuleSet& rules = *online::findRuleSet("tic-tac-toe");
        const std::string me = rules.currentPlayerId(s).value_or("");
        // Seat 0 tries 0, 1, 2 first and seat 1 tries 3, 4, 5, each skipping squares the rules
        // refuse. The moves run 0, 3, 1, then 4, 2 after the reconnect, and the fifth completes
        // the first row for seat 0.
        for (int i : seat == 0 ? std::vector{0, 1, 2, 6, 7, 8} : std::vector{3, 4, 5, 6, 7, 8}) {
            const json move{{"index", i}};
            if (rules.validateMove(s, me, move).ok) return move;
        }
        return json{{"index", 8}};
    };
    // The seat order is the server's; the players' seats follow it.
    std::vector<Player*> seats{&ann, &ben};
    // Seat 0 has to be the player who moves first. The other way round the moves would be 3, 0, 4,
    // 1, 5, and the win would go to the wrong seat for the check at the end.
    if (started["session"]["playerOrder"][0] == ben.memberId) std::swap(seats[0], seats[1]);
    json over;
    std::int64_t version = play(seats, tttId, "tic-tac-toe", state, 0, ticTacToe, 3, &over);
    // Three moves from version 0 give version 3 and no winner yet, so the match is still open when
    // the instance is killed.
    ASSERT_EQ(version, 3);
    ASSERT_TRUE(over.is_null());

    servers[1]->kill();
    EXPECT_EQ(ben.socket->readUntilClosed(), 0) << "the killed instance's socket ends without a close frame";
    json roomState;
    // Ben's new socket starts from a room state of its own, so the mark of the old connection no
    // longer applies to it.
    lastSeq.erase("Ben");
    connect(ben, 0, roomId, &roomState);
    // Nothing of the match was lost: the new room state carries it at the version it had reached.
    bool found = false;
    for (const auto& session : roomState["payload"]["activeSessions"]) {
        if (session.value("sessionId", "") == tttId) {
            found = true;
            // The survivor must show version 3, the last one both players were told before the
            // kill.
            EXPECT_EQ(session["stateVersion"], version);
        }
    }
    EXPECT_TRUE(found) << roomState["payload"]["activeSessions"].dump();
    // connect does not record the state's number, so it is set here; what Ben gets from now on
    // must lie above it.
    lastSeq["Ben"] = roomState["seq"];

    // Goes on with the state and version the players held before the kill, which the surviving
    // server accepts only if it has the same ones. Two more moves end the match at version 5.
    version = play(seats, tttId, "tic-tac-toe", state, version, ticTacToe, 10, &over);
    ASSERT_FALSE(over.is_null()) << "the tic-tac-toe match did not end";
    EXPECT_EQ(over["winnerPlayerId"], seats[0]->memberId);
    EXPECT_EQ(over["stateVersion"], version);

    // Both results are stored once.
    const auto results = call(0, "GET", "/rooms/" + roomId + "/results", nullptr, ben.token);
    ASSERT_EQ(results.status, 200) << results.body;
    std::set<std::string> stored;
    const json list = json::parse(results.body);
    // Reads the results from a bare list as well as from an object that holds them under results.
    for (const auto& r : list.is_array() ? list : list.value("results", json::array())) stored.insert(r.value("sessionId", ""));
    EXPECT_EQ(stored, (std::set<std::string>{chessId, tttId})) << results.body;
}

}  // namespace
}  // namespace quorvy::server
