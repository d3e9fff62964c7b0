// Two server instances on one PostgreSQL: members of one room on different
// instances see one order of messages, each other's presence, takeovers,
// evictions, a crashed instance's members going offline, and limits that
// count across instances. Without PostgreSQL every test reports itself skipped.

#include "server/app/application.h"
#include "server/realtime/realtime_hub.h"
#include "server/tests/test_database.h"
#include "server/tests/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

namespace quorvy::server {
namespace {

using json = nlohmann::json;
using testing::TempDir;

class Peer final : public RealtimePeer {
public:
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
    void closeForViolation() override { close(); }
    const std::string& clientAddress() const override { return address_; }
    void markAuthenticated() override {}

    std::vector<json> sent() const
    {
        std::lock_guard lock(mutex_);
        return sent_;
    }
    std::vector<json> sentOf(const std::string& action) const
    {
        std::vector<json> out;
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
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        if (condition()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return condition();
}

struct Answer {
    int status = 0;
    json body;
};

class ClusterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!testing::onPostgres()) GTEST_SKIP() << "needs PostgreSQL (runs as the .postgresql variant under ctest)";
        config.dataDir = dir.path();
        config.rateLogin = {10, 6};
        testing::useFreshDatabase(config);
        a = start();
        b = start();
    }

    std::unique_ptr<Application> start()
    {
        ApplicationParts parts;
        parts.passwordCost = PasswordCost::minimum();
        auto catcher = std::make_unique<testing::MailCatcher>();
        mails.push_back(catcher.get());
        parts.mailSender = std::move(catcher);
        PostgresRoomBusOptions bus;
        bus.heartbeatMs = 100;
        bus.expiryMs = 1'000;
        parts.roomBus = bus;
        return std::make_unique<Application>(config, std::move(parts));
    }

    static RealtimeHub& hub(Application& app) { return dynamic_cast<RealtimeHub&>(app.realtime()); }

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
        std::vector<bool> out;
        for (const auto& m : peer.sentOf("rosterUpdate")) {
            if (m["payload"]["memberId"] == memberId) out.push_back(m["payload"]["isOnline"]);
        }
        return out;
    }

    static bool saw(const Peer& peer, const std::string& action, const json& payload)
    {
        for (const auto& m : peer.sentOf(action)) {
            if (m["payload"] == payload) return true;
        }
        return false;
    }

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
    auto samSocket = connect(*a, sam, &samId);
    auto leaSocket = connect(*b, lea, &leaId);
    // Lea's socket came up on the other instance: Sam hears it, and both instances count two online.
    ASSERT_TRUE(eventually([&] { return saw(*samSocket, "rosterUpdate", {{"memberId", leaId}, {"isOnline", true}}); }));
    EXPECT_EQ(hub(*a).onlineMemberIds(roomId), (std::set<std::string>{samId, leaId}));
    EXPECT_EQ(hub(*b).onlineMemberIds(roomId), (std::set<std::string>{samId, leaId}));
    const auto leaState = leaSocket->sentOf("roomState");
    ASSERT_EQ(leaState.size(), 1u);
    EXPECT_EQ(leaState[0]["payload"]["room"]["onlineCount"], 2);

    // Both instances broadcast at once from several threads: every socket gets all of it in one order.
    constexpr int kEach = 40;
    std::vector<std::thread> senders;
    for (int t = 0; t < 4; ++t) {
        senders.emplace_back([&, t] {
            Application& app = t % 2 == 0 ? *a : *b;
            for (int i = 0; i < kEach; ++i) hub(app).broadcast(roomId, "note", {{"from", t}, {"i", i}});
        });
    }
    for (auto& s : senders) s.join();
    ASSERT_TRUE(eventually([&] { return samSocket->sentOf("note").size() == 4 * kEach && leaSocket->sentOf("note").size() == 4 * kEach; }));
    const auto samNotes = samSocket->sentOf("note");
    const auto leaNotes = leaSocket->sentOf("note");
    EXPECT_EQ(samNotes, leaNotes);  // same payloads, same seq, same order
    std::map<int, int> nextOf;
    for (std::size_t i = 0; i < samNotes.size(); ++i) {
        if (i > 0) EXPECT_GT(samNotes[i]["seq"].get<std::uint64_t>(), samNotes[i - 1]["seq"].get<std::uint64_t>());
        const int from = samNotes[i]["payload"]["from"];
        EXPECT_EQ(samNotes[i]["payload"]["i"], nextOf[from]++) << "one sender's messages stay in their order";
    }
    // Every numbered message a socket got follows its room state and rises strictly.
    for (const auto& socket : {samSocket, leaSocket}) {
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
    ASSERT_TRUE(eventually([&] { return leaSocket->closed(); }));
    EXPECT_EQ(leaSocket->sentOf("sessionTakenOver").size(), 1u);
    EXPECT_FALSE(leaOnA->closed());
    b->realtime().onClose(leaSocket);  // the old socket's close comes after; the member stays online
    hub(*a).broadcast(roomId, "marker", json::object());
    ASSERT_TRUE(eventually([&] { return !samSocket->sentOf("marker").empty(); }));
    EXPECT_FALSE(saw(*samSocket, "rosterUpdate", {{"memberId", leaId}, {"isOnline", false}}));
    EXPECT_EQ(hub(*b).onlineMemberIds(roomId), (std::set<std::string>{samId, leaId}));
    EXPECT_EQ(presenceOf(*samSocket, leaId), std::vector<bool>{true}) << "Lea came online once";

    // Closing the live socket takes Lea offline for everyone.
    a->realtime().onClose(leaOnA);
    ASSERT_TRUE(eventually([&] { return saw(*samSocket, "rosterUpdate", {{"memberId", leaId}, {"isOnline", false}}); }));
    EXPECT_EQ(hub(*b).onlineMemberIds(roomId), (std::set<std::string>{samId}));
}

TEST_F(ClusterTest, RemovalOnOneInstanceEvictsTheSocketOnTheOther)
{
    roomWithTwo();
    std::string samId, leaId;
    auto samSocket = connect(*a, sam, &samId);
    auto leaSocket = connect(*b, lea, &leaId);
    ASSERT_TRUE(eventually([&] { return saw(*samSocket, "rosterUpdate", {{"memberId", leaId}, {"isOnline", true}}); }));

    const Answer removed = call(*a, "DELETE", "/rooms/" + roomId + "/members/" + leaId, nullptr, sam);
    ASSERT_EQ(removed.status, 204) << removed.body.dump();
    ASSERT_TRUE(eventually([&] { return leaSocket->closed(); }));
    const auto toLea = leaSocket->sentOf("memberRemoved");
    ASSERT_EQ(toLea.size(), 1u);
    EXPECT_EQ(toLea[0]["payload"]["memberId"], leaId);
    EXPECT_TRUE(toLea[0]["payload"].contains("message"));
    ASSERT_TRUE(eventually([&] { return !samSocket->sentOf("memberRemoved").empty(); }));
    EXPECT_FALSE(samSocket->sentOf("memberRemoved")[0]["payload"].contains("message")) << "the sentence is for Lea only";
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
    ASSERT_TRUE(eventually([&] { return saw(*samSocket, "rosterUpdate", {{"memberId", leaId}, {"isOnline", false}}); }));
    EXPECT_EQ(hub(*a).onlineMemberIds(roomId), (std::set<std::string>{samId}));

    // Lea's client reconnects through the balancer to a: the room is whole again.
    std::string again;
    auto leaOnA = connect(*a, lea, &again);
    EXPECT_EQ(again, leaId);
    ASSERT_TRUE(eventually([&] { return presenceOf(*samSocket, leaId).size() == 3; }));
    EXPECT_EQ(presenceOf(*samSocket, leaId), (std::vector<bool>{true, false, true}));
    hub(*a).broadcast(roomId, "marker", json::object());
    ASSERT_TRUE(eventually([&] { return !leaOnA->sentOf("marker").empty(); }));
    EXPECT_EQ(leaOnA->sentOf("roomState")[0]["payload"]["room"]["onlineCount"], 2);
}

TEST_F(ClusterTest, AListenerThatLosesItsConnectionCatchesUpInOrder)
{
    roomWithTwo();
    auto samSocket = connect(*a, sam);
    auto leaSocket = connect(*b, lea);
    const int before = b->roomBus()->listenCount();
    b->roomBus()->dropListener();
    for (int i = 0; i < 20; ++i) hub(*a).broadcast(roomId, "note", {{"i", i}});
    ASSERT_TRUE(eventually([&] { return leaSocket->sentOf("note").size() == 20; }));
    EXPECT_GT(b->roomBus()->listenCount(), before);
    const auto notes = leaSocket->sentOf("note");
    for (int i = 0; i < 20; ++i) EXPECT_EQ(notes[static_cast<std::size_t>(i)]["payload"]["i"], i);
    EXPECT_EQ(notes, samSocket->sentOf("note"));
}

TEST_F(ClusterTest, SignInAttemptsCountOnceAcrossInstances)
{
    account("sam@example.com");
    // Six attempts per client and window in this config, spread over both instances.
    std::vector<int> statuses;
    for (int i = 0; i < 8; ++i) {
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

}  // namespace
}  // namespace quorvy::server
