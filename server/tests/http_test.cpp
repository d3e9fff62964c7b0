// The real server on a free loopback port with a temporary database and mail
// folder, driven over plain HTTP: the account flows, transport limits, broken
// and hostile requests, the realtime upgrade, and what ends up on disk.

#include "server/app/application.h"
#include "server/core/worker_pool.h"
#include "server/http/http_server.h"
#include "server/tests/test_support.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include <filesystem>
#include <fstream>
#include <atomic>
#include <random>
#include <set>
#include <thread>
#include <sstream>

namespace quorvy::server::testing {
namespace {

// Starts the whole server inside the test process and talks to it through sockets. The fixture
// builds the application, the worker pool and the HTTP server; a test that needs other limits, a
// realtime handler, a hashing lane or a request hook sets the fixture's fields and calls
// startServer() again. Requests pass the hook and then reach the application, while socket
// messages go to the application's channel or to a test channel that can block on demand. Ending
// has a fixed order: the server stops, the pool runs what is left, and then the application shuts
// down.
constexpr const char* kGoogleClient = "123-web.apps.googleusercontent.com";

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            // The inner block closes the stream, so the keys are fully written before the
            // application is given the file.
            std::ofstream keys(dir.file("google-keys.json"));
            keys << TestGoogleSigner::instance().jwks();
        }
        Config config;
        config.dataDir = dir.file("data");
        config.googleClientIds = {kGoogleClient};
        config.googleJwksFile = dir.file("google-keys.json");
        useFreshDatabase(config);
        ApplicationParts parts;
        // The lowest hashing cost keeps the many registrations and logins in these tests quick.
        parts.passwordCost = PasswordCost::minimum();
        app = std::make_unique<Application>(config, std::move(parts));
        // Two threads and a queue of 256. A test handler that blocks takes one of the two threads,
        // and the other keeps serving.
        pool = std::make_unique<WorkerPool>(2, 256);
        options.host = "127.0.0.1";
        // Port 0 lets the system choose a free port; the real number comes back from start().
        options.port = 0;
        options.maxBodyBytes = config.maxBodyBytes;
        options.maxHeaderBytes = config.maxHeaderBytes;
        startServer();
    }

    // (Re)starts the server with the current options, realtime handler, hashing lane and request hook.
    void startServer()
    {
        // The old server is stopped and destroyed before the new one is built on the same pool.
        // Clients have to be created after this call, because the port may change.
        if (server) server->stop(std::chrono::seconds(2));
        server.reset();
        // The hook is looked up on every request, so a test sets it before it sends anything that
        // should pass through it.
        RequestHandler handler = [this](const HttpRequest& r) {
            if (beforeHandling) beforeHandling(r);
            return app->handle(r);
        };
        // The server works with the handler by reference, so a test's own channel must live until
        // serving has stopped. Without one, the application's channel is used.
        server = std::make_unique<HttpServer>(options, handler, realtime ? *realtime : app->realtime(), *pool, lane);
        port = server->start();
    }

    void TearDown() override
    {
        // A test or StopServingFirst may have stopped things already, so stop() and shutdown()
        // must both put up with a second call. The application goes last because jobs in the pool
        // still call into it.
        stopServing();
        app->shutdown(std::chrono::seconds(1));
    }

    // Stops the sockets and lets the worker pool finish their last calls (the close notices).
    void stopServing()
    {
        server->stop(std::chrono::seconds(2));
        pool->shutdown();
    }

    // A realtime handler that lives in a test's body must outlive every call the server makes
    // to it: declared after the handler, this stops the serving first when the test ends.
    struct StopServingFirst {
        HttpTest& test;
        ~StopServingFirst() { test.stopServing(); }
    };

    // The mail folder lies inside the data folder, so the search for stored secrets in the last
    // test reads the mails too.
    std::string mailDir() const { return dir.file("data") + "/mail"; }

    // Returns the body of the verification answer, which carries accessToken and refreshToken.
    // Nothing is asserted here, so a failed step shows up in the caller as missing tokens. The
    // password is always "password1", which later logins rely on.
    nlohmann::json signedIn(TestHttpClient& client, const std::string& email)
    {
        client.json("POST", "/auth/register", {{"displayName", "Sam"}, {"email", email}, {"password", "password1"}, {"avatarKey", "cat"}});
        const std::string code = takeCodeFromMailFolder(mailDir(), email);
        return client.json("POST", "/auth/verify-email", {{"email", email}, {"code", code}}).json();
    }

    // Members are destroyed from the bottom up: the server before the pool and the application it
    // uses, and this folder last, once nothing works in it any more.
    TempDir dir;
    std::unique_ptr<Application> app;
    std::unique_ptr<WorkerPool> pool;
    HttpServerOptions options;
    // Null selects the application's own realtime channel; startServer() reads this field, so a
    // change takes effect only with a restart.
    RealtimeHandler* realtime = nullptr;
    HashingLane lane;
    std::function<void(const HttpRequest&)> beforeHandling;
    std::unique_ptr<HttpServer> server;
    std::uint16_t port = 0;
};

// A client WebSocket frame (masked, as clients must send them).
std::string clientFrame(const std::string& payload, unsigned char opcode = 0x1)
{
    // The top bit marks a complete message, so a text frame starts with 0x81.
    std::string frame(1, static_cast<char>(0x80 | opcode));
    if (payload.size() < 126) {
        frame.push_back(static_cast<char>(0x80 | payload.size()));
    } else {
        // The marker 126 announces a two-byte length, high byte first: 5000 is 0x1388, so the
        // bytes are FE 13 88. The eight-byte form is not built, which limits payloads to 65535
        // bytes.
        frame.push_back(static_cast<char>(0x80 | 126));
        frame.push_back(static_cast<char>((payload.size() >> 8) & 0xFF));
        frame.push_back(static_cast<char>(payload.size() & 0xFF));
    }
    const char mask[4] = {1, 2, 3, 4};
    frame.append(mask, 4);
    // Applying the same XOR again restores the text, so the server can unmask with the four bytes
    // sent before it: 'a' (0x61) goes out as 0x60 under mask byte 1.
    for (std::size_t i = 0; i < payload.size(); ++i) frame.push_back(static_cast<char>(payload[i] ^ mask[i % 4]));
    return frame;
}

// The close code in the server's close frame among the bytes read (0 when there is none).
int closeCode(const std::string& bytes)
{
    // Steps from frame to frame instead of searching for 0x88, which could also be a payload byte.
    // Server frames are not masked, so the payload follows the header directly: 88 02 03 F0 is a
    // close frame with code 0x03F0, or 1008.
    std::size_t at = 0;
    while (at + 2 <= bytes.size()) {
        const auto opcode = static_cast<unsigned char>(bytes[at]) & 0x0F;
        std::size_t length = static_cast<unsigned char>(bytes[at + 1]) & 0x7F;
        std::size_t head = 2;
        // Only the short and the two-byte length forms are read, so the bytes passed in must not
        // hold frames of 65536 bytes or more.
        if (length == 126) {
            if (at + 4 > bytes.size()) return 0;
            length = (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
            head = 4;
        }
        if (opcode == 0x8) {
            // A close frame may legally carry no code, and the read may have ended inside it; both
            // count as no code.
            if (length < 2 || at + head + 2 > bytes.size()) return 0;
            return (static_cast<unsigned char>(bytes[at + head]) << 8) | static_cast<unsigned char>(bytes[at + head + 1]);
        }
        at += head + length;
    }
    return 0;
}

// Sends the smallest handshake the server accepts. After true the connection carries WebSocket
// frames, so readResponse() no longer fits and raw reads take over.
bool upgrade(TestHttpClient& ws)
{
    if (!ws.sendRaw("GET /realtime HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                    "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n")) {
        return false;
    }
    const auto answer = ws.readResponse();
    return answer && answer->status == 101;
}

/// A realtime channel for the transport tests: "auth" authenticates, "hold" waits until released,
/// anything else is counted.
class TestRealtime final : public RealtimeHandler {
public:
    void onOpen(const std::shared_ptr<RealtimePeer>&) override {}
    void onMessage(const std::shared_ptr<RealtimePeer>& peer, const std::string& text) override
    {
        // Answered before the lock and the counter, so handled() never includes the "auth"
        // message.
        if (text == "auth") {
            peer->markAuthenticated();
            peer->send("ok");
            return;
        }
        std::unique_lock lock(mutex_);
        ++handled_;
        // Counted before it waits, so a held message already shows in handled(). The wait frees
        // the mutex for handled() and release(), and once released, later "hold" messages pass
        // straight through.
        if (text == "hold") released_.wait(lock, [&] { return released; });
    }
    void onClose(const std::shared_ptr<RealtimePeer>&) override {}
    void release()
    {
        std::lock_guard lock(mutex_);
        released = true;
        released_.notify_all();
    }
    int handled()
    {
        std::lock_guard lock(mutex_);
        return handled_;
    }

private:
    std::mutex mutex_;
    std::condition_variable released_;
    bool released = false;
    int handled_ = 0;
};

TEST_F(HttpTest, SignUpThenTheCodeFromTheMailFolderSignsIn)
{
    TestHttpClient client(port);
    const auto registered = client.json("POST", "/auth/register",
                                        {{"displayName", "Sam"}, {"email", "sam@example.com"}, {"password", "password1"}, {"avatarKey", "cat"}});
    EXPECT_EQ(registered.status, 201);
    EXPECT_EQ(registered.headers.at("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(registered.headers.at("cache-control"), "no-store");

    // The password is right, but the address is not confirmed yet, so this is a 403 and not a
    // credentials error.
    const auto early = client.json("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password1"}});
    EXPECT_EQ(early.status, 403);
    EXPECT_EQ(early.json()["status"], "FORBIDDEN");

    const std::string code = takeCodeFromMailFolder(mailDir(), "sam@example.com");
    ASSERT_EQ(code.size(), 6u);
    const auto verified = client.json("POST", "/auth/verify-email", {{"email", "sam@example.com"}, {"code", code}});
    ASSERT_EQ(verified.status, 200) << verified.body;
    const auto profile = client.json("GET", "/profile", nullptr, verified.json()["accessToken"]);
    EXPECT_EQ(profile.status, 200);
    EXPECT_EQ(profile.json()["email"], "sam@example.com");
}

TEST_F(HttpTest, RefreshRotatesAndReuseRevokesTheFamily)
{
    TestHttpClient client(port);
    const auto session = signedIn(client, "sam@example.com");
    // With the tokens called A, B and C: A gives B, A again gives B, B gives C. Then A is refused,
    // and that refusal takes C and its access token down although C was never misused.
    const auto rotated = client.json("POST", "/auth/refresh", {{"refreshToken", session["refreshToken"]}});
    ASSERT_EQ(rotated.status, 200);
    // Presented again at once (a lost answer): the same pair.
    const auto repeated = client.json("POST", "/auth/refresh", {{"refreshToken", session["refreshToken"]}});
    ASSERT_EQ(repeated.status, 200);
    EXPECT_EQ(repeated.json()["refreshToken"], rotated.json()["refreshToken"]);
    const auto next = client.json("POST", "/auth/refresh", {{"refreshToken", rotated.json()["refreshToken"]}});
    ASSERT_EQ(next.status, 200);
    // The first token is two rotations old now: a copy, so the family ends.
    EXPECT_EQ(client.json("POST", "/auth/refresh", {{"refreshToken", session["refreshToken"]}}).status, 401);
    EXPECT_EQ(client.json("POST", "/auth/refresh", {{"refreshToken", next.json()["refreshToken"]}}).status, 401);
    // The access token has not run out by itself, so this 401 shows that the session behind it is
    // checked on each request.
    EXPECT_EQ(client.json("GET", "/profile", nullptr, next.json()["accessToken"]).status, 401);
}

TEST_F(HttpTest, TwoRefreshesOfOneTokenAtOnceKeepTheSession)
{
    TestHttpClient setup(port);
    signedIn(setup, "sam@example.com");
    // Which request arrives first varies, so the race is run three times, each on a new login with
    // an unused refresh token.
    for (int round = 0; round < 3; ++round) {
        const auto session = setup.json("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password1"}}).json();
        // Sized before the threads start: each thread writes only its own element, and nothing is
        // moved while they run.
        std::vector<ClientResponse> answers(2);
        std::vector<std::thread> racers;
        for (int i = 0; i < 2; ++i) {
            racers.emplace_back([&, i] {
                TestHttpClient client(port);
                answers[i] = client.json("POST", "/auth/refresh", {{"refreshToken", session["refreshToken"]}});
            });
        }
        for (auto& t : racers) t.join();
        ASSERT_EQ(answers[0].status, 200) << answers[0].body;
        ASSERT_EQ(answers[1].status, 200) << answers[1].body;
        EXPECT_EQ(answers[0].json()["refreshToken"], answers[1].json()["refreshToken"]);
        EXPECT_EQ(setup.json("GET", "/profile", nullptr, answers[0].json()["accessToken"]).status, 200);
    }
}

TEST_F(HttpTest, FramingThatAProxyCouldReadDifferentlyIsRefused)
{
    const std::string body = "{\"email\":\"x@example.com\"}";
    // In each of these, two readers could disagree about where the body ends: an unknown, stacked
    // or repeated coding, chunked together with a length in either order, identity, and chunked
    // under HTTP/1.0.
    const std::string cases[] = {
        "POST /auth/resend-verification HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip\r\n\r\n",
        "POST /auth/resend-verification HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: gzip, chunked\r\n\r\n0\r\n\r\n",
        "POST /auth/resend-verification HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
        "POST /auth/resend-verification HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nContent-Length: 5\r\n\r\n0\r\n\r\n",
        "POST /auth/resend-verification HTTP/1.1\r\nHost: x\r\nContent-Length: 5\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
        "POST /auth/resend-verification HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: identity\r\nContent-Length: 26\r\n\r\n" + body,
        "POST /auth/resend-verification HTTP/1.0\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n0\r\n\r\n",
    };
    for (const std::string& bytes : cases) {
        TestHttpClient client(port);
        ASSERT_TRUE(client.sendRaw(bytes));
        const auto answer = client.readResponse();
        ASSERT_TRUE(answer.has_value()) << bytes;
        EXPECT_EQ(answer->status, 400) << bytes;
        // With the end of the body in doubt, later bytes cannot be told apart from a new request,
        // so the connection must not be reused. That is also why every case opens its own.
        EXPECT_TRUE(client.closedByPeer(std::chrono::seconds(2))) << bytes;
    }
}

TEST_F(HttpTest, ConnectionsAreCappedPerAddressAndSlowHeadersAreCut)
{
    options.maxConnectionsPerAddress = 3;
    // Long enough to open the three connections and try a fourth before the first is cut, and
    // short enough to wait for.
    options.headerTimeout = std::chrono::milliseconds(400);
    startServer();
    std::vector<std::unique_ptr<TestHttpClient>> idle;
    for (int i = 0; i < 3; ++i) {
        idle.push_back(std::make_unique<TestHttpClient>(port, "127.0.0.1"));
        ASSERT_TRUE(idle.back()->connected());
    }
    ASSERT_TRUE(idle[0]->sendRaw("GET /health HTTP/1.1\r\nHo"));  // starts a header and stalls
    TestHttpClient extra(port, "127.0.0.1");
    // The system may complete the connection before the server turns it away, so the test looks
    // for the close and not for a failed connect.
    EXPECT_TRUE(extra.closedByPeer(std::chrono::seconds(2)));  // over this address's share
    TestHttpClient other(port, "127.0.0.2");
    EXPECT_EQ(other.request("GET", "/health").status, 200);  // another address is served
    // Idle and stalled connections are cut once the header time is up, which frees the address's share.
    for (auto& client : idle) EXPECT_TRUE(client->closedByPeer(std::chrono::seconds(3)));
    // The same address was refused above; being served now shows that the cut connections no
    // longer count.
    TestHttpClient again(port, "127.0.0.1");
    EXPECT_EQ(again.request("GET", "/health").status, 200);
}

TEST_F(HttpTest, SignInsWaitOnTheirOwnLaneAndOverflowAsBusy)
{
    WorkerPool hashing(1, 1);
    // The predicate picks the requests that go to this pool of one thread and one queue place; the
    // others stay on the main pool.
    lane = HashingLane{&hashing, &Application::usesPasswordHashing};
    std::mutex gate;
    // Held by the test, so a login that reaches the hook stays on the lane's thread until
    // hold.unlock().
    std::unique_lock hold(gate);
    std::atomic<int> entered{0};
    beforeHandling = [&](const HttpRequest& r) {
        if (r.target != "/auth/login") return;
        // Counted before blocking, which is how the test learns that the lane's thread is taken.
        // The loop below gives it up to 5 seconds (1000 times 5 ms).
        ++entered;
        std::lock_guard wait(gate);
    };
    startServer();
    const std::string body = nlohmann::json{{"email", "sam@example.com"}, {"password", "password1"}}.dump();
    const std::string login = "POST /auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    std::vector<std::unique_ptr<TestHttpClient>> clients;
    clients.push_back(std::make_unique<TestHttpClient>(port));
    ASSERT_TRUE(clients[0]->sendRaw(login));
    for (int spin = 0; spin < 1000 && entered == 0; ++spin) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(entered, 1);  // the lane's one thread is now busy
    // Two more: one fits the lane's queue, the other is answered busy at once.
    for (int i = 0; i < 2; ++i) {
        clients.push_back(std::make_unique<TestHttpClient>(port));
        ASSERT_TRUE(clients.back()->sendRaw(login));
    }
    std::optional<ClientResponse> busy;
    std::size_t busyIndex = 0;
    for (int spin = 0; spin < 100 && !busy; ++spin) {
        // Either of the two may have taken the queue place, depending on which arrived first, so
        // both are polled in short turns and the refused one is remembered.
        for (std::size_t i = 1; i < 3 && !busy; ++i) {
            if ((busy = clients[i]->readResponse(std::chrono::milliseconds(20)))) busyIndex = i;
        }
    }
    ASSERT_TRUE(busy.has_value());
    EXPECT_EQ(busy->status, 503);
    EXPECT_EQ(busy->json()["status"], "SERVER_BUSY");
    // Everything else goes on meanwhile.
    TestHttpClient health(port);
    EXPECT_EQ(health.request("GET", "/health").status, 200);
    // Sending a reset code needs no password hash, so it runs on the main pool; the unknown
    // address is still answered 204.
    EXPECT_EQ(health.json("POST", "/auth/password/forgot", {{"email", "x@example.com"}}).status, 204);
    hold.unlock();
    for (std::size_t i = 0; i < 3; ++i) {
        // The refused client has already had its only answer, so another read would just time out.
        if (i == busyIndex) continue;
        const auto answer = clients[i]->readResponse();
        ASSERT_TRUE(answer.has_value()) << i;
        EXPECT_EQ(answer->status, 400) << i;  // no such account; answered once the lane is free
    }
    // The lane points to the local pool and the hook to the local mutex, so serving has to end
    // before this body does.
    server->stop(std::chrono::seconds(2));
    hashing.shutdown();
}

TEST_F(HttpTest, BeforeAuthARealtimeSocketGetsOneSmallMessageAndLittleTime)
{
    options.realtimeAuthTimeout = std::chrono::milliseconds(300);
    startServer();
    {
        TestHttpClient ws(port);
        ASSERT_TRUE(upgrade(ws));
        // Both frames go out in one write, so the second is there before anything has
        // authenticated the socket. 1008 is the close code for a policy violation.
        ASSERT_TRUE(ws.sendRaw(clientFrame(R"({"action":"ping"})") + clientFrame(R"({"action":"ping"})")));
        EXPECT_EQ(closeCode(ws.readUntilContains(std::string(1, static_cast<char>(0x88)))), 1008);
    }
    {
        TestHttpClient ws(port);
        ASSERT_TRUE(upgrade(ws));
        // 5000 bytes are over the limit for a socket that has not authenticated; 1009 means the
        // message is too big.
        ASSERT_TRUE(ws.sendRaw(clientFrame(std::string(5000, 'x'))));
        EXPECT_EQ(closeCode(ws.readUntilContains(std::string(1, static_cast<char>(0x88)))), 1009);
    }
    {
        TestHttpClient ws(port);
        ASSERT_TRUE(upgrade(ws));
        // This client sends nothing at all, so only the 300 ms authentication limit can bring the
        // close.
        EXPECT_EQ(closeCode(ws.readUntilContains(std::string(1, static_cast<char>(0x88)), std::chrono::seconds(3))), 1008);
    }
}

TEST_F(HttpTest, ARealtimeSocketIsReadOnlyAsFastAsItIsHandled)
{
    TestRealtime channel;
    realtime = &channel;
    const StopServingFirst stopFirst{*this};
    options.realtimeMessagesPerSecond = 1e9;  // pacing only, no rate limit
    options.realtimeMessageBurst = 1e9;
    startServer();
    TestHttpClient ws(port);
    ASSERT_TRUE(upgrade(ws));
    ASSERT_TRUE(ws.sendRaw(clientFrame("auth")));
    ASSERT_NE(ws.readUntilContains("ok").find("ok"), std::string::npos);
    // Occupies one pool thread until release(), and the messages behind it on this socket have to
    // wait.
    ASSERT_TRUE(ws.sendRaw(clientFrame("hold")));
    // While the handler holds the first message, the server takes nothing more from the socket:
    // what the client can push stops at the kernel's buffers instead of growing without end.
    const std::string frame = clientFrame(std::string(16000, 'f'));
    std::size_t pushed = 0;
    auto lastProgress = std::chrono::steady_clock::now();
    // Ends at 48 MiB or after 300 ms without progress. The first bound lies above the 32 MiB
    // checked below, so a server that reads on without limit does fail the test.
    while (pushed < 48u * 1024 * 1024 && std::chrono::steady_clock::now() - lastProgress < std::chrono::milliseconds(300)) {
        // A send may stop inside a frame, and the next one continues at that byte so the stream
        // stays a row of whole frames. A frame is 16008 bytes: after 20000 pushed bytes the offset
        // is 3992.
        std::size_t offset = pushed % frame.size();
        const std::size_t n = ws.sendWithoutWaiting(frame.substr(offset));
        if (n > 0) {
            pushed += n;
            lastProgress = std::chrono::steady_clock::now();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }
    EXPECT_LT(pushed, 32u * 1024 * 1024);
    // Only "hold" was counted; none of the pushed frames reached the handler.
    EXPECT_EQ(channel.handled(), 1);
    // Has to come before stopFirst is destroyed, as shutting down the pool waits for the handler
    // that is still blocked.
    channel.release();
}

TEST_F(HttpTest, ARealtimeSocketSendingTooFastIsClosed)
{
    TestRealtime channel;
    realtime = &channel;
    const StopServingFirst stopFirst{*this};
    // The message rate and burst keep their defaults here, because they are what this test is
    // about.
    startServer();
    TestHttpClient ws(port);
    ASSERT_TRUE(upgrade(ws));
    ASSERT_TRUE(ws.sendRaw(clientFrame("auth")));
    ASSERT_NE(ws.readUntilContains("ok").find("ok"), std::string::npos);
    std::string burst;
    for (int i = 0; i < 200; ++i) burst += clientFrame("m");
    // The result is ignored, since the server may close the socket while the burst is still being
    // written.
    ws.sendRaw(burst);
    EXPECT_EQ(closeCode(ws.readUntilContains(std::string(1, static_cast<char>(0x88)))), 1008);
    EXPECT_LE(channel.handled(), 60);
}

/// A realtime channel that keeps every open socket until its close notice, as the rooms' hub does.
/// "auth" authenticates and answers "ok" and then `replies` copies of `reply`; "hold" waits until released.
class KeepingRealtime final : public RealtimeHandler {
public:
    explicit KeepingRealtime(std::string reply = {}, int replies = 0) : reply_(std::move(reply)), replies_(replies) {}
    void onOpen(const std::shared_ptr<RealtimePeer>& peer) override
    {
        // The set holds shared pointers, so a socket whose close notice never arrives stays alive
        // as long as this channel. The tests below watch for exactly that.
        std::lock_guard lock(mutex_);
        open_.insert(peer);
    }
    void onMessage(const std::shared_ptr<RealtimePeer>& peer, const std::string& text) override
    {
        // The lock covers the whole answer, so answered_ rises only after every reply has been
        // handed to the socket.
        std::unique_lock lock(mutex_);
        if (text == "auth") {
            peer->markAuthenticated();
            peer->send("ok");
            for (int i = 0; i < replies_; ++i) peer->send(reply_);
            ++answered_;
        } else if (text == "hold") {
            ++holding_;
            // Tells waitHolding() before blocking; the wait itself frees the mutex, so release()
            // can get in.
            changed_.notify_all();
            changed_.wait(lock, [&] { return released_; });
            return;
        }
        changed_.notify_all();
    }
    void onClose(const std::shared_ptr<RealtimePeer>& peer) override
    {
        std::lock_guard lock(mutex_);
        open_.erase(peer);
        ++closed_;
    }
    /// Waits until that many "auth" answers were queued (both sends done) or that many "hold"s hold.
    void waitAnswered(int n)
    {
        std::unique_lock lock(mutex_);
        // There is no time limit, so a message that never arrives hangs the test. Since answered_
        // only grows, a late caller returns at once.
        changed_.wait(lock, [&] { return answered_ >= n; });
    }
    void waitHolding(int n)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return holding_ >= n; });
    }
    void release()
    {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    std::size_t stillOpen()
    {
        std::lock_guard lock(mutex_);
        return open_.size();
    }
    int closed()
    {
        std::lock_guard lock(mutex_);
        return closed_;
    }

private:
    std::string reply_;
    int replies_ = 0;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::set<std::shared_ptr<RealtimePeer>> open_;
    int answered_ = 0;
    int holding_ = 0;
    bool released_ = false;
    int closed_ = 0;
};

// A socket whose client stopped reading has a write in flight when the server stops: its close must
// still reach the channel, or the channel keeps the socket alive past the server (and the socket's
// last reference then goes with the channel, after the server's network state is gone).
TEST_F(HttpTest, AStopWhileASocketIsWritingStillTellsTheChannelItClosed)
{
    // Far more than the kernel buffers of both ends of a loopback connection hold, in messages of a
    // size the heap keeps (not mapped pages of their own).
    KeepingRealtime channel(std::string(64 * 1024, 'x'), 400);
    realtime = &channel;
    const StopServingFirst stopFirst{*this};
    // The reply is 400 times 64 KiB, or 25 MiB, so this bound leaves room for all of it and the
    // socket is not closed for a full queue.
    options.maxRealtimeQueuedBytes = 64u * 1024 * 1024;
    options.realtimeMessagesPerSecond = 1e9;
    options.realtimeMessageBurst = 1e9;
    startServer();
    TestHttpClient ws(port);
    ASSERT_TRUE(upgrade(ws));
    ASSERT_TRUE(ws.sendRaw(clientFrame("auth")));
    ASSERT_NE(ws.readUntilContains("ok").find("ok"), std::string::npos);
    channel.waitAnswered(1);  // the long reply is queued; the client reads nothing more
    // The client reads nothing more, so the write cannot finish within these 200 ms and the server
    // has to close the socket in the middle of it.
    server->stop(std::chrono::milliseconds(200));
    pool->shutdown();  // the close notices run
    EXPECT_EQ(channel.stillOpen(), 0u);
    // The counter shows that the notice came exactly once; the empty set alone would not reveal a
    // second one.
    EXPECT_EQ(channel.closed(), 1);
}

// A socket's close notice waits behind the message its handler is still working on; when the pool
// shuts down meanwhile, the notice must still run once that message is done.
TEST_F(HttpTest, AStopWhileAMessageIsHandledStillTellsTheChannelItClosed)
{
    KeepingRealtime channel;
    realtime = &channel;
    const StopServingFirst stopFirst{*this};
    options.realtimeMessagesPerSecond = 1e9;
    options.realtimeMessageBurst = 1e9;
    startServer();
    {
        TestHttpClient ws(port);
        ASSERT_TRUE(upgrade(ws));
        ASSERT_TRUE(ws.sendRaw(clientFrame("auth")));
        ASSERT_NE(ws.readUntilContains("ok").find("ok"), std::string::npos);
        ASSERT_TRUE(ws.sendRaw(clientFrame("hold")));
        // Without this wait the client could leave before the handler has started, and the notice
        // would have nothing to wait behind.
        channel.waitHolding(1);
    }  // the client is gone while its message is held
    server->stop(std::chrono::milliseconds(200));
    // Shutting down waits for the held message, so it needs its own thread; called here directly,
    // it would never reach the release below.
    std::thread stopping([&] { pool->shutdown(); });
    // Once the pool refuses even a job allowed past its bound it is shutting down; only then is the
    // held message let go.
    while (pool->submit([] {}, true)) std::this_thread::yield();
    channel.release();
    stopping.join();
    EXPECT_EQ(channel.stillOpen(), 0u);
    EXPECT_EQ(channel.closed(), 1);
}

TEST_F(HttpTest, CodeBruteForceStopsAfterFiveTries)
{
    TestHttpClient client(port);
    client.json("POST", "/auth/register", {{"displayName", "Sam"}, {"email", "sam@example.com"}, {"password", "password1"}, {"avatarKey", "cat"}});
    const std::string code = takeCodeFromMailFolder(mailDir(), "sam@example.com");
    std::vector<int> statuses;
    std::string last;
    for (int guess = 0; guess < 6; ++guess) {
        char text[8];
        // The offsets 1 to 6 modulo 1000000 never give the real code, and the padding keeps six
        // digits: 999999 is followed by 000000.
        std::snprintf(text, sizeof text, "%06d", (std::stoi(code) + 1 + guess) % 1000000);
        const auto r = client.json("POST", "/auth/verify-email", {{"email", "sam@example.com"}, {"code", text}});
        statuses.push_back(r.status);
        last = r.json()["status"];
    }
    EXPECT_EQ(statuses, (std::vector<int>{400, 400, 400, 400, 400, 400}));
    // Even the right code is refused now, so the tries have used it up and guessing on cannot
    // succeed.
    EXPECT_EQ(client.json("POST", "/auth/verify-email", {{"email", "sam@example.com"}, {"code", code}}).status, 400);
}

TEST_F(HttpTest, GoogleIdTokenSignedWithALocalKey)
{
    TestHttpClient client(port);
    // The application here runs on real time, not on a manual clock, so the claims need the
    // current time to be accepted.
    const auto nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string token =
        TestGoogleSigner::instance().sign(TestGoogleSigner::claims("g-1", "goo@example.com", kGoogleClient, nowMs, "n-1"));
    const auto ok = client.json("POST", "/auth/google", {{"idToken", token}, {"nonce", "n-1"}});
    ASSERT_EQ(ok.status, 200) << ok.body;
    EXPECT_EQ(ok.json()["account"]["authProviders"], nlohmann::json::array({"google"}));
    const std::string wrongAudience =
        TestGoogleSigner::instance().sign(TestGoogleSigner::claims("g-1", "goo@example.com", "someone-else", nowMs));
    // Neither the token nor the request is given a nonce, which leaves the audience as the reason
    // for the refusal.
    EXPECT_EQ(client.json("POST", "/auth/google", {{"idToken", wrongAudience}}).status, 400);
}

TEST_F(HttpTest, ValidationMessagesOverTheWire)
{
    struct Case {
        const char* path;
        nlohmann::json body;
        const char* message;
    };
    // Each body breaks a single field, so the expected message does not depend on the order of the
    // checks. "a@b" has no dot in its domain, and "1234567" is one character short of the minimum.
    const Case cases[] = {
        {"/auth/register", {{"displayName", "Sam"}, {"email", ""}, {"password", "password1"}, {"avatarKey", "cat"}}, "Email is required"},
        {"/auth/register", {{"displayName", "Sam"}, {"email", "a@b"}, {"password", "password1"}, {"avatarKey", "cat"}}, "Enter a valid email address"},
        {"/auth/register", {{"displayName", "Sam"}, {"email", "a@b.cd"}, {"password", "1234567"}, {"avatarKey", "cat"}}, "Password must be at least 8 characters"},
        {"/auth/register", {{"displayName", ""}, {"email", "a@b.cd"}, {"password", "password1"}, {"avatarKey", "cat"}}, "Name is required"},
        {"/auth/login", {{"email", "a@b.cd"}, {"password", ""}}, "Password is required"},
        {"/auth/verify-email", {{"email", "a@b.cd"}, {"code", "1234"}}, "Enter the 6-digit code"},
        {"/auth/password/reset", {{"email", "a@b.cd"}, {"code", "123456"}, {"password", "short"}}, "Password must be at least 8 characters"},
    };
    // One connection serves all the cases, so each refusal must also leave it usable for the next.
    TestHttpClient client(port);
    for (const Case& c : cases) {
        const auto r = client.json("POST", c.path, c.body);
        EXPECT_EQ(r.status, 400) << c.path;
        EXPECT_EQ(r.json()["status"], "VALIDATION_ERROR") << c.path;
        EXPECT_EQ(r.json()["message"], c.message) << c.path;
    }
}

TEST_F(HttpTest, LimitsOnBodyHeadersAndJson)
{
    {
        TestHttpClient client(port);
        // 200 KiB is over the body limit. The server does not read the rest, so it closes the
        // connection after answering, and each limit gets its own client.
        const auto big = client.request("POST", "/auth/login", std::string(200 * 1024, 'a'));
        EXPECT_EQ(big.status, 413);
        EXPECT_EQ(big.json()["status"], "PAYLOAD_TOO_LARGE");
        EXPECT_TRUE(client.closedByPeer());
    }
    {
        TestHttpClient client(port);
        const auto headers = client.request("GET", "/health", "", {{"X-Filler", std::string(20000, 'h')}});
        EXPECT_EQ(headers.status, 431);
    }
    {
        TestHttpClient client(port);
        // The brackets match, so this is valid JSON, only nested 1000 levels deep; it has to end
        // as a plain client error and not in exhausted stack.
        const auto deep = client.request("POST", "/auth/login", std::string(1000, '[') + std::string(1000, ']'));
        EXPECT_EQ(deep.status, 400);
        // The connection stays usable after an ordinary error.
        EXPECT_EQ(client.request("GET", "/health").status, 200);
    }
}

TEST_F(HttpTest, KeepAliveChunkedBodiesAndExpectContinue)
{
    TestHttpClient client(port);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(client.request("GET", "/health").status, 200);
    const std::string body = R"({"email":"x@example.com"})";
    char size[16];
    // Chunk sizes are written in hexadecimal: the 25 bytes of this body are announced as 19. The
    // chunk of size 0 and the empty line after it end the body.
    std::snprintf(size, sizeof size, "%zx", body.size());
    ASSERT_TRUE(client.sendRaw("POST /auth/resend-verification HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" +
                               std::string(size) + "\r\n" + body + "\r\n0\r\n\r\n"));
    EXPECT_EQ(client.readResponse()->status, 204);
    ASSERT_TRUE(client.sendRaw("POST /auth/resend-verification HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\n\r\n"));
    // The server keeps the connection open for the body, so this read ends by its time limit and
    // returns just the interim answer. The body is sent only after that.
    const std::string interim = client.readUntilClose(std::chrono::milliseconds(500));
    EXPECT_EQ(interim.rfind("HTTP/1.1 100 Continue", 0), 0u);
    ASSERT_TRUE(client.sendRaw(body));
    EXPECT_EQ(client.readResponse()->status, 204);
}

TEST_F(HttpTest, MalformedRequestsNeverTakeTheServerDown)
{
    // The last entry gives its length because it contains a zero byte, at which a plain literal
    // would end.
    const std::vector<std::string> fixed = {
        "GARBAGE\r\n\r\n",
        "GET /health HTTP/9.9\r\n\r\n",
        "GET /health HTTP/1.1\r\nContent-Length: -1\r\n\r\n",
        "POST /auth/login HTTP/1.1\r\nContent-Length: 10\r\nContent-Length: 20\r\n\r\n0123456789",
        "POST /auth/login HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
        "GET http://evil.example.com/profile HTTP/1.1\r\nHost: x\r\n\r\n",
        "GET /profile HTTP/1.1\r\nAuthorization: Bearer \x01\x02\r\n\r\n",
        std::string("GET /\0health HTTP/1.1\r\n\r\n", 25),
    };
    for (const auto& bytes : fixed) {
        TestHttpClient client(port);
        client.sendRaw(bytes);
        const std::string answer = client.readUntilClose(std::chrono::milliseconds(300));
        // Closing without a word is acceptable too, but whatever is sent has to start with a
        // proper status line.
        if (!answer.empty()) {
            EXPECT_EQ(answer.rfind("HTTP/1.1 ", 0), 0u) << bytes;
        }
    }
    // A fixed seed produces the same damaged requests on every run, so a failure can be repeated.
    std::mt19937 rng(77);
    for (int i = 0; i < 60; ++i) {
        TestHttpClient client(port);
        // The header announces 30 bytes but only 11 follow, so a request whose framing survives
        // the damage stays incomplete, and the server has to cope with the client leaving.
        std::string bytes = "POST /auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 30\r\n\r\n{\"email\":1}";
        for (int k = 0; k < 4; ++k) bytes[rng() % bytes.size()] = static_cast<char>(rng() % 256);
        client.sendRaw(bytes);
        client.readUntilClose(std::chrono::milliseconds(50));
    }
    TestHttpClient client(port);
    EXPECT_EQ(client.request("GET", "/health").status, 200);
}

TEST_F(HttpTest, ManyClientsAtOnceAreAllAnswered)
{
    TestHttpClient setup(port);
    signedIn(setup, "sam@example.com");
    std::atomic<int> answered{0};
    std::vector<std::thread> clients;
    for (int t = 0; t < 8; ++t) {
        clients.emplace_back([&, t] {
            TestHttpClient client(port);
            for (int i = 0; i < 15; ++i) {
                // Of the 15 requests per thread, 5 ask for health, 5 log in to the real account
                // and 5 use an unknown address.
                const auto r = (i % 3 == 0) ? client.request("GET", "/health")
                                            : client.json("POST", "/auth/login",
                                                          {{"email", i % 2 ? "sam@example.com" : "x" + std::to_string(t) + "@example.com"},
                                                           {"password", "password1"}});
                // Being told to slow down counts as an answer, but a busy 503 does not, so the
                // pool's queue has to hold this load.
                if (r.status == 200 || r.status == 400 || r.status == 429) ++answered;
            }
        });
    }
    for (auto& c : clients) c.join();
    EXPECT_EQ(answered, 8 * 15);
}

TEST_F(HttpTest, TheRealtimePathUpgradesAndRefusesAuthForNow)
{
    TestHttpClient plain(port);
    // A plain request to this path is told that an upgrade is required instead of getting a 404.
    EXPECT_EQ(plain.request("GET", "/realtime").status, 426);

    TestHttpClient ws(port);
    ASSERT_TRUE(ws.sendRaw("GET /realtime HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n"));
    const auto upgraded = ws.readResponse();
    ASSERT_TRUE(upgraded.has_value());
    EXPECT_EQ(upgraded->status, 101);
    const std::string payload = R"({"action":"auth","requestId":"c1","payload":{"token":"x","roomId":"r"}})";
    // The payload is 71 bytes, under 126, so a single length byte is enough: 0x80 | 71 is 0xC7.
    std::string frame = {static_cast<char>(0x81), static_cast<char>(0x80 | payload.size())};
    const char mask[4] = {1, 2, 3, 4};
    frame.append(mask, 4);
    for (std::size_t i = 0; i < payload.size(); ++i) frame.push_back(static_cast<char>(payload[i] ^ mask[i % 4]));
    ASSERT_TRUE(ws.sendRaw(frame));
    // The refusal, then the server's close frame (opcode 8).
    const std::string reply = ws.readUntilContains(std::string(1, static_cast<char>(0x88)));
    ASSERT_GT(reply.size(), 2u);
    // 0x81 is a complete text frame, so the client gets the reason as JSON before the close frame
    // and not just a dropped connection.
    EXPECT_EQ(static_cast<unsigned char>(reply[0]), 0x81);
    EXPECT_NE(reply.find("\"action\":\"authResult\""), std::string::npos);
    EXPECT_NE(reply.find("\"ok\":false"), std::string::npos);
    EXPECT_NE(reply.find(static_cast<char>(0x88)), std::string::npos);
}

TEST_F(HttpTest, NothingSecretIsStoredOrMailedBesidesTheCode)
{
    TestHttpClient client(port);
    const auto session = signedIn(client, "sam@example.com");
    // Rotating once puts both the replaced and the current tokens on the list of secrets.
    const auto rotated = client.json("POST", "/auth/refresh", {{"refreshToken", session["refreshToken"]}}).json();
    client.json("POST", "/auth/password/forgot", {{"email", "sam@example.com"}});
    // This code is taken out of its mail and must then appear nowhere. The mail of the second
    // request still holds its own code, which is left off the list because a mail has to contain
    // it.
    const std::string resetCode = takeCodeFromMailFolder(mailDir(), "sam@example.com");
    client.json("POST", "/auth/password/forgot", {{"email", "sam@example.com"}});  // stays in the folder
    const std::vector<std::string> secrets = {"password1", resetCode, session["accessToken"], session["refreshToken"],
                                              rotated["accessToken"], rotated["refreshToken"]};
    // Everything is stopped before the files are read, so late writes are included and nothing
    // changes during the search.
    server->stop(std::chrono::seconds(1));
    pool->shutdown();
    app->shutdown(std::chrono::seconds(1));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.file("data"))) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        // Reads each file whole and in binary, so a secret is found in any kind of file and
        // wherever it lies.
        bytes << in.rdbuf();
        for (const auto& secret : secrets) {
            EXPECT_EQ(bytes.str().find(secret), std::string::npos) << entry.path() << " holds a secret";
        }
    }
}

}  // namespace
}  // namespace quorvy::server::testing
