// The realtime hub behind the real server on loopback, driven by Boost.Beast
// WebSocket clients: the token in the URL is ignored and never logged, the
// messages and closes of a takeover and a block arrive in order, a slow reader
// is dropped without holding up the room, floods and oversized messages are
// cut, and idle sockets that answer protocol pings stay open. Then the whole
// server: an account and a guest in one room, with the room endpoints' changes
// reaching their sockets.

#include "server/app/application.h"
#include "server/core/worker_pool.h"
#include "server/http/beast.h"
#include "server/http/http_server.h"
#include "server/realtime/realtime_hub.h"
#include "server/tests/test_database.h"
#include "server/tests/test_support.h"
#include "server/tests/ws_client.h"

#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <mutex>
#include <thread>

namespace quorvy::server::testing {
namespace {

namespace beast = boost::beast;
namespace websocket = beast::websocket;
namespace net = boost::asio;
using tcp = net::ip::tcp;
using nlohmann::json;

/// Room "r1" with Ann (admin), Ben and Cat; a token is the member's name.
class SocketGate final : public RoomGate {
public:
    // Records the token, then decides. A wrong room, an unknown token and a blocked token share
    // the one refusal, NOT_MEMBER, so a client cannot tell them apart. The call comes in through
    // the hub while the test body is running, hence the lock.
    SocketAdmission admit(const std::string& token, const std::string& roomId) override
    {
        std::lock_guard lock(mutex);
        // Stored before any check, so refused tokens are listed too. The tests rely on this to
        // prove which tokens reached the gate at all.
        tokensSeen.push_back(token);
        SocketAdmission a;
        const auto it = members.find(token);
        if (roomId != "r1" || it == members.end() || blocked.count(token)) {
            a.code = "NOT_MEMBER";
            a.message = "You are not a member of this room.";
            return a;
        }
        a.kind = SocketAdmission::Kind::Admitted;
        a.memberId = it->second;
        a.role = token == "ann-secret-token" ? "admin" : "member";
        return a;
    }
    // Ignores the member and the set of online ids it is given, and lists the same three members
    // on each call. The map is not changed after construction, so it is read without the lock.
    std::optional<json> snapshot(const std::string& roomId, const std::string&, const std::set<std::string>&) override
    {
        // Lets the flood test count how many resync requests were really served.
        ++snapshots;
        json roster = json::array();
        for (const auto& [token, id] : members) roster.push_back({{"memberId", id}, {"displayName", id}});
        return json{{"room", {{"id", roomId}, {"name", "Family night"}}}, {"members", roster}};
    }
    // Held by admit and by the tests while they compare tokensSeen.
    std::mutex mutex;
    // Maps token to member id. Ann's token is long and distinctive, so finding it in a log cannot
    // be a coincidence, as it could be with a short word like "ben".
    std::map<std::string, std::string> members = {{"ann-secret-token", "m-ann"}, {"ben", "m-ben"}, {"cat", "m-cat"}};
    std::set<std::string> blocked;
    std::vector<std::string> tokensSeen;
    // Atomic because the flood test reads it without taking the mutex.
    std::atomic<int> snapshots{0};
};

// Runs the hub against the fake gate above, without storage or accounts. A test may change the
// options first, then calls start(), then opens clients with member() or a WsClient of its own.
class RealtimeSocketTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        options.host = "127.0.0.1";
        // Port 0 lets the system pick a free port, so runs side by side do not collide; start()
        // stores the one chosen.
        options.port = 0;
    }
    // Kept out of SetUp because the options are handed over here: a limit changed after this call
    // would not be seen by a server built from the earlier values.
    void start()
    {
        // Plain HTTP requests get a 404, since these tests exercise nothing but the realtime
        // channel, which goes to the hub.
        server = std::make_unique<HttpServer>(
            options, [](const HttpRequest&) { return HttpResponse::json(404, {{"status", 404}}); }, hub, pool);
        port = server->start();
    }
    void TearDown() override
    {
        // The server stops before the pool it was given shuts down. The check covers a test that
        // has already reset the server or did not start one.
        if (server) server->stop(std::chrono::seconds(2));
        pool.shutdown();
    }
    /// A client that authenticated and read its authResult and roomState.
    std::unique_ptr<WsClient> member(const std::string& token, int receiveBuffer = 0)
    {
        // Consumes exactly the opening exchange. Whatever the room sends next, such as the
        // member's own rosterUpdate, is still unread when the client is returned.
        auto client = std::make_unique<WsClient>();
        // Zero is the default for ordinary clients; the slow reader test passes a small size
        // instead.
        EXPECT_TRUE(client->open(port, "/realtime?roomId=r1", receiveBuffer));
        EXPECT_TRUE(client->auth(token));
        const auto result = client->read();
        EXPECT_TRUE(result && (*result)["payload"]["ok"] == true) << (result ? result->dump() : "closed");
        EXPECT_TRUE(client->readAction("roomState").has_value());
        return client;
    }
    /// Waits (up to a generous bound) until the hub's presence of the room matches.
    bool waitForOnline(const std::set<std::string>& expected)
    {
        // Presence changes on the server's side some time after a client sees its socket close, so
        // an immediate check could fail by chance. Polling returns as soon as the sets match.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            // Compares whole sets: a member who is online but not expected fails the wait just
            // like a missing one.
            if (hub.onlineMemberIds("r1") == expected) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // The order of these fields matters. The hub is built from the gate and the clock, and
    // destruction runs in reverse, so the server goes first, then the pool and the hub, and the
    // gate last.
    SocketGate gate;
    ManualClock clock;
    RealtimeHub hub{gate, clock, 32};
    WorkerPool pool{4, 1024};
    HttpServerOptions options;
    std::unique_ptr<HttpServer> server;
    std::uint16_t port = 0;
};

TEST_F(RealtimeSocketTest, ATokenInTheAddressIsIgnoredAndNeverLogged)
{
    start();
    ::testing::internal::CaptureStderr();
    {
        // The address carries Ann's real token, the auth message a wrong one: refused.
        WsClient client;
        // The two clients of this test put the token before and after roomId, so the position in
        // the query makes no difference to the result.
        ASSERT_TRUE(client.open(port, "/realtime?token=ann-secret-token&roomId=r1"));
        // The gate does not know "wrong", so it refuses. Had the address token been used instead,
        // the answer would be ok, because it belongs to a real member.
        ASSERT_TRUE(client.auth("wrong"));
        const auto result = client.read();
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ((*result)["action"], "authResult");
        EXPECT_EQ((*result)["payload"]["ok"], false);
        // Which close code is used is left open here; the check just rules out -1.
        EXPECT_NE(client.readUntilClosed(), -1);
    }
    {
        // The address token alone authenticates nothing.
        WsClient client;
        ASSERT_TRUE(client.open(port, "/realtime?roomId=r1&token=ann-secret-token"));
        // A message other than auth comes first, so the socket is still unauthenticated in spite
        // of the valid token in its address.
        ASSERT_TRUE(client.sendJson({{"action", "ping"}}));
        const auto answer = client.read();
        ASSERT_TRUE(answer.has_value());
        EXPECT_EQ((*answer)["payload"]["code"], "UNAUTHENTICATED");
        EXPECT_NE(client.readUntilClosed(), -1);
    }
    // Stopping and destroying the server before the captured text is taken means that lines logged
    // during shutdown are searched as well.
    server->stop(std::chrono::seconds(2));
    // Leaves the pointer empty, so TearDown skips its own stop.
    server.reset();
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(log.find("ann-secret-token"), std::string::npos) << log;
    std::lock_guard lock(gate.mutex);
    // One entry proves two things: the address token did not reach the gate from either client,
    // and the second client's ping caused no admission attempt.
    EXPECT_EQ(gate.tokensSeen, (std::vector<std::string>{"wrong"}));
}

TEST_F(RealtimeSocketTest, TakeoverAndBlockArriveBeforeTheirClose)
{
    start();
    // Ann connects first so that Ben's arrival is announced to her.
    auto ann = member("ann-secret-token");
    auto ben = member("ben");
    const auto annOnline = ann->readAction("rosterUpdate");  // her own arrival, then Ben's
    ASSERT_TRUE(annOnline.has_value());
    const auto benOnline = ann->readAction("rosterUpdate");
    ASSERT_TRUE(benOnline.has_value());
    // The whole payload is compared, so an extra field would fail the test too.
    EXPECT_EQ((*benOnline)["payload"], (json{{"memberId", "m-ben"}, {"isOnline", true}}));

    // Ben opens the room in a second window: the first hears why, then closes normally.
    auto benAgain = member("ben");
    // The reason has to be read before the close; if the socket closed first, this read would come
    // back empty.
    ASSERT_TRUE(ben->readAction("sessionTakenOver").has_value());
    EXPECT_EQ(ben->readUntilClosed(), static_cast<int>(websocket::close_code::normal));

    // Ben is blocked: his socket gets the reason, then the close; Ann sees him dropped.
    gate.blocked.insert("ben");
    // By now the gate already refuses Ben's token. This call deals with the live socket and the
    // room, while the gate decides about any later attempt.
    hub.memberRemoved("r1", MemberRemoval{"m-ben", RemovalKind::Blocked, "You were blocked from this room."});
    // A plain read, not readAction: the removal must be the very next message after roomState.
    const auto removed = benAgain->read();
    ASSERT_TRUE(removed.has_value());
    // The seq is copied from the message itself, so its number is left open while everything else
    // has to match exactly.
    EXPECT_EQ(*removed, (json{{"action", "memberRemoved"},
                              {"payload", {{"memberId", "m-ben"}, {"message", "You were blocked from this room."}}},
                              {"seq", (*removed)["seq"]}}));
    EXPECT_EQ(benAgain->readUntilClosed(), static_cast<int>(websocket::close_code::normal));
    const auto blocked = ann->readAction("memberBlocked");
    ASSERT_TRUE(blocked.has_value());
    // The others learn who was blocked but not the sentence Ben was sent.
    EXPECT_EQ((*blocked)["payload"], (json{{"memberId", "m-ben"}}));
    EXPECT_TRUE(waitForOnline({"m-ann"}));

    // Coming back with the same token is refused.
    WsClient retry;
    ASSERT_TRUE(retry.open(port));
    ASSERT_TRUE(retry.auth("ben"));
    const auto refused = retry.read();
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ((*refused)["payload"]["ok"], false);
}

TEST_F(RealtimeSocketTest, ASlowReaderIsDroppedWhileTheOthersGetEveryMessage)
{
    // Both bounds are set before start(). 64 ticks of roughly 4 KB come to about 256 KB, so the
    // two limits are reached at nearly the same backlog.
    options.maxRealtimeQueuedMessages = 64;
    options.maxRealtimeQueuedBytes = 256 * 1024;
    start();
    // The small receive buffer takes in little on the client's side, so unread messages pile up at
    // the server, where the bounds apply.
    auto slow = member("cat", 4096);  // reads nothing from here on
    auto fast = member("ben");
    constexpr int kMessages = 3000;
    std::atomic<int> fastTicks{0};
    std::thread reader([&] {
        // Starts at 0, so the first seq has to be at least 1.
        long lastSeq = 0;
        while (fastTicks < kMessages) {
            const auto m = fast->read(std::chrono::seconds(20));
            // A timeout or a close ends the thread early. The count then stays short of kMessages
            // and the check after the join reports it.
            if (!m) return;
            // The seq must grow with each message, rosterUpdate included, but gaps are accepted
            // here.
            EXPECT_GT((*m)["seq"].get<long>(), lastSeq);
            lastSeq = (*m)["seq"];
            if ((*m)["action"] == "tick") {
                // Compared before the increment, so the first tick must carry 0, the second 1 and
                // so on. A lost, repeated or swapped tick shows up at once.
                EXPECT_EQ((*m)["payload"]["i"], fastTicks.load());
                ++fastTicks;
            }
        }
    });
    // The room talks about as fast as a normal client reads (a few messages ahead of the fast one);
    // the slow one falls further behind with every message.
    const std::string filler(4000, 'x');
    for (int i = 0; i < kMessages; ++i) {
        // Each message gets a fresh limit, so a stalled reader cannot hang the loop for good. With
        // the reader keeping up, message 20 is held back until 4 ticks have been read, which
        // leaves at most 17 on their way, well under the bound of 64.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (i - fastTicks > 16 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
        hub.broadcast("r1", "tick", {{"i", i}, {"filler", filler}});
    }
    // The reader uses the fast client and the counter, so it has to finish before either is looked
    // at again.
    reader.join();
    EXPECT_EQ(fastTicks, kMessages);
    // The slow socket passed its bound (3000 x 4 KB is far beyond its buffers) and was cut.
    EXPECT_TRUE(waitForOnline({"m-ben"}));
    int slowTicks = 0;
    // Only now is the slow client read. It drains what had already been sent before the cut, and
    // the loop ends when nothing more comes.
    while (const auto m = slow->read(std::chrono::seconds(5))) {
        if ((*m)["action"] == "tick") ++slowTicks;
    }
    // The loop above also ends on a timeout, so this tells a real close from a socket that merely
    // went quiet.
    EXPECT_FALSE(slow->timedOut());
    EXPECT_LT(slowTicks, kMessages);
}

TEST_F(RealtimeSocketTest, AFloodFromOneSocketIsCutAfterABoundedNumberOfMessages)
{
    start();
    auto ann = member("ann-secret-token");
    // Joining already caused a snapshot for roomState, so the checks below use the difference from
    // here.
    const int before = gate.snapshots;
    for (int i = 0; i < 300; ++i) {
        // A failed send means the server has already cut the socket, which is what the flood is
        // meant to provoke.
        if (!ann->sendJson({{"action", "requestResync"}, {"payload", {{"scope", "room"}}}})) break;
    }
    // Reads past the roomState answers that were still served to reach the close code.
    EXPECT_EQ(ann->readUntilClosed(), static_cast<int>(websocket::close_code::policy_error));
    // The burst allowance (40 by default) and no more reached the hub.
    EXPECT_LE(gate.snapshots - before, 45);
    // The lower bound shows that requests were really answered before the cut; without it, a
    // socket closed at the first message would pass as well.
    EXPECT_GE(gate.snapshots - before, 20);
    // Being cut for flooding also takes Ann out of the presence, like any other close.
    EXPECT_TRUE(waitForOnline({}));
}

TEST_F(RealtimeSocketTest, OversizedMessagesCloseTheSocket)
{
    start();
    {
        WsClient early;  // before auth the limit is much lower
        ASSERT_TRUE(early.open(port));
        // The same 5000 characters would be accepted after auth, where a 12000 character pad goes
        // through, so this close shows the lower limit at work.
        early.send(json{{"action", "auth"}, {"payload", {{"token", std::string(5000, 't')}, {"roomId", "r1"}}}}.dump());
        EXPECT_EQ(early.readUntilClosed(), static_cast<int>(websocket::close_code::too_big));
    }
    auto ann = member("ann-secret-token");
    ASSERT_TRUE(ann->sendJson({{"action", "ping"}, {"payload", {{"pad", std::string(12000, 'p')}}}}));  // within the limit
    // Sent without reading the answer to the first ping; readUntilClosed passes over that answer
    // on its way to the close.
    ASSERT_TRUE(ann->sendJson({{"action", "ping"}, {"payload", {{"pad", std::string(20000, 'p')}}}}));
    EXPECT_EQ(ann->readUntilClosed(), static_cast<int>(websocket::close_code::too_big));
    std::lock_guard lock(gate.mutex);
    // The one entry is Ann's token from member().
    EXPECT_EQ(gate.tokensSeen.size(), 1u);  // the oversized auth never reached the hub
}

TEST_F(RealtimeSocketTest, AnIdleSocketThatAnswersPingsStaysAndOneThatDoesNotIsClosed)
{
    // Short enough for a test, long enough for a busy machine to answer a ping within half of it.
    options.realtimeIdleTimeout = std::chrono::milliseconds(1200);
    start();
    // Ann's client keeps a read open, so its library answers the server's pings.
    auto ann = member("ann-secret-token");
    (void)ann->readAction("rosterUpdate");
    // Ben's socket authenticates and then never reads again: its pings go unanswered.
    TestHttpClient ben(port);
    // The handshake is written by hand over a plain connection, because a WebSocket library would
    // answer pings by itself as soon as it reads.
    ASSERT_TRUE(ben.sendRaw("GET /realtime?roomId=r1 HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\n"
                            "Connection: Upgrade\r\nSec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
                            "Sec-WebSocket-Version: 13\r\n\r\n"));
    // Waits for the upgrade response so that the frame is sent only once the connection speaks
    // WebSocket. The response itself is not examined.
    ASSERT_TRUE(ben.readResponse().has_value());
    const std::string auth = R"({"action":"auth","payload":{"token":"ben","roomId":"r1"}})";
    // 0x81 marks a complete text frame. The second byte joins the mask flag with a 7-bit length,
    // which works only up to 125 bytes; this message has 57, giving 0xB9. A longer one would need
    // the extended length form.
    std::string frame = {static_cast<char>(0x81), static_cast<char>(0x80 | auth.size())};
    // The protocol requires frames from a client to be masked. Any four bytes will do, since they
    // are sent in clear just before the payload.
    const char mask[4] = {9, 8, 7, 6};
    frame.append(mask, 4);
    // Each byte is combined with the mask byte at its position modulo 4: the opening brace, 0x7B,
    // becomes 0x72 with the first mask byte 9.
    for (std::size_t i = 0; i < auth.size(); ++i) frame.push_back(static_cast<char>(auth[i] ^ mask[i % 4]));
    ASSERT_TRUE(ben.sendRaw(frame));
    // Ben comes online, then goes offline when his silence outlasts the idle limit.
    const auto benOnline = ann->readAction("rosterUpdate");
    ASSERT_TRUE(benOnline.has_value());
    EXPECT_EQ((*benOnline)["payload"]["isOnline"], true);
    // Waits until the idle limit closes Ben. Ann is inside a read all that time, so her own pings
    // are answered meanwhile.
    const auto benOffline = ann->readAction("rosterUpdate");
    ASSERT_TRUE(benOffline.has_value());
    EXPECT_EQ((*benOffline)["payload"], (json{{"memberId", "m-ben"}, {"isOnline", false}}));
    // Ann sends nothing for many idle periods but answers pings while she reads: still there.
    std::thread later([&] {
        // The wait runs on a second thread because Ann must be reading during it: her pings are
        // answered only while a read is open.
        std::this_thread::sleep_for(std::chrono::milliseconds(3600));  // three idle limits
        hub.broadcast("r1", "tick", json::object());
    });
    const auto tick = ann->readAction("tick");
    later.join();
    EXPECT_TRUE(tick.has_value());
    EXPECT_EQ(hub.onlineMemberIds("r1"), (std::set<std::string>{"m-ann"}));
}


/// The whole server (storage, accounts, rooms and the hub) on loopback; REST calls go straight to
/// the application, the realtime channel over real sockets.
class RoomsOverSocketsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Config config;
        config.dataDir = dir.path();
        // The database has to be ready before the application is built from the same config.
        useFreshDatabase(config);
        ApplicationParts parts;
        // Time moves only when a test advances it, which lets one test expire an access token
        // without waiting.
        parts.clock = &clock;
        // The cheapest password hashing keeps the registrations quick.
        parts.passwordCost = PasswordCost::minimum();
        auto catcher = std::make_unique<MailCatcher>();
        // Taken before ownership moves into the parts. The pointer owns nothing and may be used
        // only while the application keeps the sender alive.
        mail = catcher.get();
        parts.mailSender = std::move(catcher);
        app = std::make_unique<Application>(config, std::move(parts));
        HttpServerOptions options;
        options.host = "127.0.0.1";
        options.port = 0;
        // The handler and the hub both come from the application, so it must outlive the server;
        // app is declared before server for that reason.
        server = std::make_unique<HttpServer>(options, [this](const HttpRequest& r) { return app->handle(r); },
                                              app->realtime(), pool);
        port = server->start();
    }
    void TearDown() override
    {
        // Stops from the outside in: first the sockets and requests, then the workers, and last
        // the application they call into.
        server->stop(std::chrono::seconds(2));
        pool.shutdown();
        app->shutdown(std::chrono::seconds(1));
    }
    // Runs the handler directly on the test's thread, so the change has been processed by the time
    // the status comes back. A null body sends no body, and an empty token sends no authorization
    // header.
    std::pair<int, json> call(const std::string& method, const std::string& path, const json& body = nullptr,
                              const std::string& token = "")
    {
        HttpRequest request;
        request.method = method;
        request.target = path;
        // The last part of the address changes with each call, running 2, 3 and so on to 200, then
        // 1, so neighbouring calls do not look like one client.
        request.clientAddress = "10.0.0." + std::to_string(++caller % 200 + 1);
        if (!body.is_null()) request.body = body.dump();
        if (!token.empty()) request.headers.emplace_back("authorization", "Bearer " + token);
        const HttpResponse response = app->handle(request);
        // An empty body, as with a 204, is read as null. Text that is not JSON gives a discarded
        // value instead of an exception, so the caller can still check the status.
        return {response.status, json::parse(response.body.empty() ? "null" : response.body, nullptr, false)};
    }
    /// A verified account's access token.
    std::string account(const std::string& email, const std::string& name)
    {
        // Registers, fetches the code from the caught mail and verifies it; the token comes from
        // the verification's answer.
        EXPECT_EQ(call("POST", "/auth/register", {{"displayName", name}, {"email", email}, {"password", "password1"},
                                                  {"avatarKey", "fox"}}).first, 201);
        const auto message = mail->take(email);
        // If no mail was caught, an empty code is sent and the status check below reports the
        // failure, rather than the test crashing on a missing message.
        const auto [status, session] = call("POST", "/auth/verify-email", {{"email", email}, {"code", message ? codeInMail(message->body) : ""}});
        EXPECT_EQ(status, 200) << session.dump();
        return session.value("accessToken", "");
    }
    /// A guest who joined the room by its code; the guest's room token.
    std::string guest(const std::string& code, const std::string& name)
    {
        // Ben gets one key and every other name the second, so a test can use Ben and one more
        // guest; two others would share a key.
        const std::string clientKey(64, name == "Ben" ? 'b' : 'c');
        const auto [created, answer] = call("POST", "/auth/guest", {{"roomCode", code}, {"displayName", name},
                                                                    {"avatarKey", "owl"}, {"clientKey", clientKey}});
        EXPECT_EQ(created, 201) << answer.dump();
        const std::string token = answer.value("token", "");
        // The join presents the token just issued and repeats the name and key of the guest
        // session.
        const auto [joined, join] = call("POST", "/rooms/code/" + code + "/join",
                                         {{"displayName", name}, {"avatarKey", "owl"}, {"clientKey", clientKey},
                                          {"confirmNameReclaim", false}}, token);
        EXPECT_EQ(joined, 200) << join.dump();
        return token;
    }
    // Unlike member() in the other fixture, a refusal is no failure here: the caller inspects the
    // result. If the returned client is not kept, it is destroyed at the end of the statement.
    std::unique_ptr<WsClient> socket(const std::string& token, const std::string& roomId, json* result = nullptr,
                                     json* state = nullptr)
    {
        auto client = std::make_unique<WsClient>();
        EXPECT_TRUE(client->open(port, "/realtime?roomId=" + roomId));
        EXPECT_TRUE(client->auth(token, roomId));
        const auto answer = client->read();
        EXPECT_TRUE(answer.has_value());
        if (result && answer) *result = *answer;
        // A refused client gets no roomState, so waiting for one would be pointless; state is then
        // left untouched.
        if (answer && (*answer)["payload"]["ok"] == true) {
            const auto room = client->readAction("roomState");
            EXPECT_TRUE(room.has_value());
            if (state && room) *state = *room;
        }
        return client;
    }

    TempDir dir;
    ManualClock clock{1'800'000'000'000};
    MailCatcher* mail = nullptr;
    std::unique_ptr<Application> app;
    WorkerPool pool{4, 1024};
    std::unique_ptr<HttpServer> server;
    std::uint16_t port = 0;
    int caller = 0;
};

TEST_F(RoomsOverSocketsTest, AnAccountAndAGuestMeetAndTheRoomEndpointsReachTheirSockets)
{
    const std::string annToken = account("ann@example.com", "Ann");
    const auto [createdStatus, room] = call("POST", "/rooms", {{"name", "Family night"}, {"iconKey", "dice"},
                                                              {"accentColor", "#6366f1"},
                                                              {"settings", {{"allowGuestChallenges", true}}}}, annToken);
    ASSERT_EQ(createdStatus, 201) << room.dump();
    const std::string roomId = room["id"];
    // Ben joins before Ann's socket opens, so her first roomState already lists both members.
    const std::string benToken = guest(room["code"], "Ben");

    json annResult, annState;
    auto ann = socket(annToken, roomId, &annResult, &annState);
    ASSERT_EQ(annResult["payload"]["ok"], true) << annResult.dump();
    const std::string annId = annResult["payload"]["memberId"];
    EXPECT_EQ(annState["payload"]["room"]["role"], "admin");
    ASSERT_EQ(annState["payload"]["members"].size(), 2u);
    std::string benId;
    for (const auto& m : annState["payload"]["members"]) {
        if (m["displayName"] == "Ben") benId = m["memberId"];
        // Ben has joined but has no socket yet, so only Ann may be shown as online.
        EXPECT_EQ(m["isOnline"], m["memberId"] == annId);
        // These fields would tie a member to an account or an installation, so the roster must not
        // carry them.
        for (const char* hidden : {"guestId", "userId", "clientKey", "clientKeyHash", "email"}) EXPECT_FALSE(m.contains(hidden));
    }
    ASSERT_FALSE(benId.empty());

    json benResult, benState;
    auto ben = socket(benToken, roomId, &benResult, &benState);
    // The id found by name in Ann's roster has to match the one Ben is told for himself, and
    // nothing else may be in the payload.
    ASSERT_EQ(benResult["payload"], (json{{"ok", true}, {"memberId", benId}}));
    EXPECT_EQ(benState["payload"]["room"]["role"], "member");
    // Ben's own socket is already counted in the first state he receives.
    EXPECT_EQ(benState["payload"]["room"]["onlineCount"], 2);
    EXPECT_FALSE(benState.dump().find(annToken) != std::string::npos);
    // Ann's own arrival may still be unread in her stream, so updates are skipped until the one
    // about Ben.
    auto online = ann->readAction("rosterUpdate");
    while (online && (*online)["payload"]["memberId"] != benId) online = ann->readAction("rosterUpdate");
    ASSERT_TRUE(online.has_value());
    EXPECT_EQ((*online)["payload"]["isOnline"], true);
    // The REST side counts the hub's presence.
    EXPECT_EQ(call("GET", "/rooms/" + roomId, nullptr, annToken).second["onlineCount"], 2);

    // New settings reach both, each with their own role.
    ASSERT_EQ(call("PUT", "/rooms/" + roomId, {{"name", "Game night"}, {"iconKey", "dice"}, {"accentColor", "#6366f1"},
                                              {"settings", {{"allowGuestChallenges", false}}}, {"isLocked", false}}, annToken).first, 200);
    for (const auto& [client, role] : {std::pair{ann.get(), "admin"}, std::pair{ben.get(), "member"}}) {
        const auto updated = client->readAction("roomUpdated");
        ASSERT_TRUE(updated.has_value());
        EXPECT_EQ((*updated)["payload"]["room"]["name"], "Game night");
        EXPECT_EQ((*updated)["payload"]["room"]["role"], role);
    }

    // Ben is blocked: his socket hears why and closes; Ann sees him dropped; he cannot come back.
    ASSERT_EQ(call("POST", "/rooms/" + roomId + "/blocks", {{"memberId", benId}, {"reason", "rude"}}, annToken).first, 201);
    const auto removed = ben->readAction("memberRemoved");
    ASSERT_TRUE(removed.has_value());
    EXPECT_EQ((*removed)["payload"]["memberId"], benId);
    // The wording is left open; Ben just has to be given some reason.
    EXPECT_FALSE((*removed)["payload"].value("message", "").empty());
    EXPECT_NE(ben->readUntilClosed(), -1);
    const auto blocked = ann->readAction("memberBlocked");
    ASSERT_TRUE(blocked.has_value());
    // The reason typed by Ann, "rude", is not passed on to the room.
    EXPECT_EQ((*blocked)["payload"], (json{{"memberId", benId}}));
    json again;
    socket(benToken, roomId, &again);
    EXPECT_EQ(again["payload"]["ok"], false);

    // Deleting the room evicts Ann with the sentence for it.
    ASSERT_EQ(call("DELETE", "/rooms/" + roomId, nullptr, annToken).first, 204);
    const auto gone = ann->readAction("memberRemoved");
    ASSERT_TRUE(gone.has_value());
    EXPECT_EQ((*gone)["payload"], (json{{"memberId", annId}, {"message", "This room was deleted."}}));
    EXPECT_NE(ann->readUntilClosed(), -1);
    json afterDelete;
    socket(annToken, roomId, &afterDelete);
    EXPECT_EQ(afterDelete["payload"]["ok"], false);
    // The clock has not moved and Ann's session is still good, so the refusal must not blame the
    // token, which would suggest that renewing it could help.
    EXPECT_NE(afterDelete["payload"]["code"], "TOKEN_EXPIRED");
}

TEST_F(RoomsOverSocketsTest, AnExpiredAccessTokenIsToldApartFromAWrongOne)
{
    const std::string annToken = account("ann@example.com", "Ann");
    const auto [status, room] = call("POST", "/rooms", {{"name", "Family night"}, {"iconKey", "dice"},
                                                       {"accentColor", "#6366f1"},
                                                       {"settings", {{"allowGuestChallenges", true}}}}, annToken);
    ASSERT_EQ(status, 201);
    const std::string roomId = room["id"];
    json result;
    // The gate's answer is read from result, which each later call overwrites.
    socket("qa_not-a-real-token", roomId, &result);
    EXPECT_EQ(result["payload"]["ok"], false);
    EXPECT_EQ(result["payload"]["code"], "UNAUTHORIZED");
    socket(annToken, "no-such-room", &result);
    EXPECT_EQ(result["payload"]["code"], "NOT_MEMBER");  // an unknown room reads like a room one is not in
    // Sixteen minutes is past the lifetime of the access token. The same token was recognised one
    // step earlier, so time is all that has changed.
    clock.advance(16 * 60 * 1000);
    socket(annToken, roomId, &result);
    EXPECT_EQ(result["payload"]["ok"], false);
    EXPECT_EQ(result["payload"]["code"], "TOKEN_EXPIRED");
    EXPECT_FALSE(result["payload"].value("error", "").empty());
}

TEST_F(RoomsOverSocketsTest, LeavingAndRemovalCloseOnlyTheSubjectsSocket)
{
    const std::string annToken = account("ann@example.com", "Ann");
    const auto [status, room] = call("POST", "/rooms", {{"name", "Family night"}, {"iconKey", "dice"},
                                                       {"accentColor", "#6366f1"},
                                                       {"settings", {{"allowGuestChallenges", true}}}}, annToken);
    ASSERT_EQ(status, 201);
    const std::string roomId = room["id"];
    const std::string benToken = guest(room["code"], "Ben");
    const std::string catToken = guest(room["code"], "Cat");
    json result;
    auto ann = socket(annToken, roomId);
    auto ben = socket(benToken, roomId, &result);
    // Copied out at once, because the next call to socket() overwrites result.
    const std::string benId = result["payload"]["memberId"];
    auto cat = socket(catToken, roomId, &result);
    const std::string catId = result["payload"]["memberId"];

    // Cat leaves: everyone, Cat included, hears memberLeft; only Cat's socket closes.
    ASSERT_EQ(call("POST", "/rooms/" + roomId + "/leave", nullptr, catToken).first, 204);
    const auto left = cat->readAction("memberLeft");
    ASSERT_TRUE(left.has_value());
    EXPECT_EQ((*left)["payload"]["memberId"], catId);
    EXPECT_NE(cat->readUntilClosed(), -1);
    const auto seenLeaving = ann->readAction("memberLeft");
    ASSERT_TRUE(seenLeaving.has_value());
    EXPECT_EQ((*seenLeaving)["payload"], (json{{"memberId", catId}}));

    // Ben is removed: he alone gets the reason.
    ASSERT_EQ(call("DELETE", "/rooms/" + roomId + "/members/" + benId, nullptr, annToken).first, 204);
    const auto removed = ben->readAction("memberRemoved");
    ASSERT_TRUE(removed.has_value());
    // The same action goes out in two forms: Ben's copy carries the sentence, while Ann's, checked
    // below, has the id alone.
    EXPECT_EQ((*removed)["payload"], (json{{"memberId", benId}, {"message", "You were removed from this room."}}));
    EXPECT_NE(ben->readUntilClosed(), -1);
    const auto seenRemoved = ann->readAction("memberRemoved");
    ASSERT_TRUE(seenRemoved.has_value());
    EXPECT_EQ((*seenRemoved)["payload"], (json{{"memberId", benId}}));

    // Ann is still live in the room, alone.
    ASSERT_TRUE(ann->sendJson({{"action", "requestResync"}, {"payload", {{"scope", "room"}}}}));
    const auto state = ann->readAction("roomState");
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ((*state)["payload"]["members"].size(), 1u);
    EXPECT_EQ((*state)["payload"]["room"]["onlineCount"], 1);
    // Leaving by choice and being removed end the same way: neither guest token opens the room's
    // channel again.
    for (const auto& token : {benToken, catToken}) {
        json again;
        socket(token, roomId, &again);
        EXPECT_EQ(again["payload"]["ok"], false);
    }
}

TEST_F(RoomsOverSocketsTest, NameReclaimRequestsAndTheirOutcomeReachTheLiveSocketsAtOnce)
{
    const std::string annToken = account("ann@example.com", "Ann");
    const auto [status, room] = call("POST", "/rooms", {{"name", "Family night"}, {"iconKey", "dice"},
                                                       {"accentColor", "#6366f1"},
                                                       {"settings", {{"allowGuestChallenges", true}}}}, annToken);
    ASSERT_EQ(status, 201);
    const std::string roomId = room["id"];
    const std::string code = room["code"];
    auto ann = socket(annToken, roomId);

    // A guest on one installation, then the same name from another that asks for it back.
    const auto joinAs = [&](const std::string& name, char key, bool reclaim) {
        // Differs from guest() in that the caller picks the key, and so the installation, and
        // whether to ask for the name back.
        const std::string clientKey(64, key);
        const auto [created, session] = call("POST", "/auth/guest", {{"roomCode", code}, {"displayName", name},
                                                                     {"avatarKey", "owl"}, {"clientKey", clientKey}});
        EXPECT_EQ(created, 201) << session.dump();
        const std::string token = session.value("token", "");
        const auto [joined, join] = call("POST", "/rooms/code/" + code + "/join",
                                         {{"displayName", name}, {"avatarKey", "owl"}, {"clientKey", clientKey},
                                          {"confirmNameReclaim", reclaim}}, token);
        EXPECT_EQ(joined, 200) << join.dump();
        // Holds for the claimer too: asking for a taken name does not block the join, which
        // succeeds under a numbered name.
        EXPECT_EQ(join.value("status", ""), "joined");
        return std::pair{token, join.contains("member") ? join["member"].value("memberId", "") : std::string()};
    };
    // The first key belongs to the guest who holds the name, the second to the one who claims it.
    // All four keys differ, so no guest is taken for another.
    struct Case {
        const char* name;
        char keys[2];
        bool approve;
    };
    // Both cases run in one room over Ann's single socket, so each round has to read its own two
    // reclaim messages from her stream before the next begins.
    for (const Case& k : {Case{"Bob", {'b', 'd'}, true}, Case{"Cat", {'c', 'e'}, false}}) {
        SCOPED_TRACE(k.name);
        // The holder joins first and gets the plain name; the claimer then becomes "Bob 2" or "Cat
        // 2". The holder opens no socket.
        const auto [heldToken, heldId] = joinAs(k.name, k.keys[0], false);
        const auto [claimerToken, claimerId] = joinAs(k.name, k.keys[1], true);
        ASSERT_FALSE(heldId.empty());
        ASSERT_FALSE(claimerId.empty());
        json result;
        auto claimer = socket(claimerToken, roomId, &result);
        ASSERT_EQ(result["payload"]["ok"], true) << result.dump();

        const auto [made, request] = call("POST", "/rooms/" + roomId + "/reclaim", {{"memberId", heldId}}, claimerToken);
        ASSERT_EQ(made, 201) << request.dump();
        // The request id and expiry come from the REST answer, so the socket message must agree
        // with it; the names and member ids are fixed by the test.
        const json expected = {{"requestId", request["requestId"]}, {"status", "pending"},
                               {"requesterDisplayName", std::string(k.name) + " 2"}, {"targetDisplayName", k.name},
                               {"expiresAt", request["expiresAt"]}, {"requesterMemberId", claimerId},
                               {"targetMemberId", heldId}};
        // The admin, with the room open, hears of it without asking; so does the requester.
        for (WsClient* client : {ann.get(), claimer.get()}) {
            const auto created = client->readAction("reclaimCreated");
            ASSERT_TRUE(created.has_value());
            EXPECT_EQ((*created)["payload"], (json{{"reclaim", expected}}));
        }

        const std::string settle = k.approve ? "/approve" : "/reject";
        const auto [settled, answer] =
            call("POST", "/rooms/" + roomId + "/reclaim/" + request["requestId"].get<std::string>() + settle, nullptr, annToken);
        ASSERT_EQ(settled, 200) << answer.dump();
        // Settling may change nothing but the status: every other field must equal the one
        // announced at creation.
        json outcome = expected;
        outcome["status"] = k.approve ? "approved" : "rejected";
        for (WsClient* client : {ann.get(), claimer.get()}) {
            const auto updated = client->readAction("reclaimUpdated");
            ASSERT_TRUE(updated.has_value());
            EXPECT_EQ((*updated)["payload"], (json{{"reclaim", outcome}}));
        }
        if (k.approve) {
            // Then the requester's entry takes the name.
            const auto renamed = claimer->readAction("memberJoined");
            ASSERT_TRUE(renamed.has_value());
            // The claimer keeps the member id it joined with; only the displayed name changes,
            // from "Bob 2" to "Bob".
            EXPECT_EQ((*renamed)["payload"]["member"]["memberId"], claimerId);
            EXPECT_EQ((*renamed)["payload"]["member"]["displayName"], k.name);
        }
    }
}

}  // namespace
}  // namespace quorvy::server::testing
