// The real server on a free loopback port with a temporary database and mail
// folder, driven over plain HTTP: the account flows, transport limits, broken
// and hostile requests, the realtime upgrade, and what ends up on disk.

#include "server/app/application.h"
#include "server/core/worker_pool.h"
#include "server/http/http_server.h"
#include "server/tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <atomic>
#include <random>
#include <thread>
#include <sstream>

namespace quorvy::server::testing {
namespace {

// Runs the whole application behind a real HTTP server and checks it from the client side. SetUp
// writes the Google key file, builds the application, the worker pool and then the server, and
// keeps the port it was given. Tests send requests to that port and pick up mailed codes from the
// mail folder inside the data directory, which is how they get past email verification. TearDown
// stops the parts in the reverse order. Each test gets its own temporary directory, so accounts
// never carry over from one test to another.
constexpr const char* kGoogleClient = "123-web.apps.googleusercontent.com";

class HttpTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            // The inner block closes the stream, which flushes the keys to disk before the
            // application is given the file's path.
            std::ofstream keys(dir.file("google-keys.json"));
            keys << TestGoogleSigner::instance().jwks();
        }
        Config config;
        config.dataDir = dir.file("data");
        config.googleClientIds = {kGoogleClient};
        config.googleJwksFile = dir.file("google-keys.json");
        ApplicationParts parts;
        // Lowest hashing cost, since nearly every test registers or logs in and would otherwise
        // spend its time on password hashing.
        parts.passwordCost = PasswordCost::minimum();
        app = std::make_unique<Application>(config, std::move(parts));
        pool = std::make_unique<WorkerPool>(2, 256);
        HttpServerOptions options;
        options.host = "127.0.0.1";
        // Port 0 lets the system choose a free port, so parallel runs don't collide. The real
        // number is known only from start().
        options.port = 0;
        options.maxBodyBytes = config.maxBodyBytes;
        options.maxHeaderBytes = config.maxHeaderBytes;
        // The handler reaches the application through this, so app must exist until the server has
        // stopped.
        server = std::make_unique<HttpServer>(options, [this](const HttpRequest& r) { return app->handle(r); },
                                              app->realtime(), *pool);
        port = server->start();
    }

    // The server stops first so that no new request arrives, then the pool, and the application
    // last because running handlers still use it. One test makes these three calls itself, so each
    // must tolerate a second call.
    void TearDown() override
    {
        server->stop(std::chrono::seconds(2));
        pool->shutdown();
        app->shutdown(std::chrono::seconds(1));
    }

    std::string mailDir() const { return dir.file("data") + "/mail"; }

    // Registers, reads the code from the mail folder and verifies it, returning the body with
    // accessToken and refreshToken. Statuses aren't checked here, so a failed step shows up later
    // in the calling test. The address must be new to this fixture.
    nlohmann::json signedIn(TestHttpClient& client, const std::string& email)
    {
        client.json("POST", "/auth/register", {{"displayName", "Sam"}, {"email", email}, {"password", "password1"}, {"avatarKey", "cat"}});
        const std::string code = takeCodeFromMailFolder(mailDir(), email);
        return client.json("POST", "/auth/verify-email", {{"email", email}, {"code", code}}).json();
    }

    // Members are destroyed in reverse order: server, pool, application, and the directory last,
    // once nothing uses its files any more.
    TempDir dir;
    std::unique_ptr<Application> app;
    std::unique_ptr<WorkerPool> pool;
    std::unique_ptr<HttpServer> server;
    std::uint16_t port = 0;
};

TEST_F(HttpTest, SignUpThenTheCodeFromTheMailFolderSignsIn)
{
    TestHttpClient client(port);
    const auto registered = client.json("POST", "/auth/register",
                                        {{"displayName", "Sam"}, {"email", "sam@example.com"}, {"password", "password1"}, {"avatarKey", "cat"}});
    EXPECT_EQ(registered.status, 201);
    EXPECT_EQ(registered.headers.at("content-type"), "application/json; charset=utf-8");
    EXPECT_EQ(registered.headers.at("cache-control"), "no-store");

    // The password is right, so the 403 comes only from the address not being verified yet.
    const auto early = client.json("POST", "/auth/login", {{"email", "sam@example.com"}, {"password", "password1"}});
    EXPECT_EQ(early.status, 403);
    EXPECT_EQ(early.json()["status"], "FORBIDDEN");

    const std::string code = takeCodeFromMailFolder(mailDir(), "sam@example.com");
    // Stops the test here if no code was mailed, since the steps after it can't succeed without
    // one.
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
    const auto rotated = client.json("POST", "/auth/refresh", {{"refreshToken", session["refreshToken"]}});
    ASSERT_EQ(rotated.status, 200);
    // This replay of a used token must come before the next two checks. It is what makes the new
    // refresh token and its access token, both untouched until then, fail with 401 as well.
    EXPECT_EQ(client.json("POST", "/auth/refresh", {{"refreshToken", session["refreshToken"]}}).status, 401);
    EXPECT_EQ(client.json("POST", "/auth/refresh", {{"refreshToken", rotated.json()["refreshToken"]}}).status, 401);
    EXPECT_EQ(client.json("GET", "/profile", nullptr, rotated.json()["accessToken"]).status, 401);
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
        // Adds 1 to 6 to the real code and wraps at a million, so no guess can hit it. With code
        // 999998 the guesses are 999999, 000000, 000001 and so on. Zero padding keeps six digits,
        // and text has room for them and the terminator.
        std::snprintf(text, sizeof text, "%06d", (std::stoi(code) + 1 + guess) % 1000000);
        const auto r = client.json("POST", "/auth/verify-email", {{"email", "sam@example.com"}, {"code", text}});
        statuses.push_back(r.status);
        last = r.json()["status"];
    }
    EXPECT_EQ(statuses, (std::vector<int>{400, 400, 400, 400, 400, 400}));
    // The correct code now fails too, which shows that the wrong guesses used it up. The statuses
    // above can't show that, as a plain wrong guess also gives 400.
    EXPECT_EQ(client.json("POST", "/auth/verify-email", {{"email", "sam@example.com"}, {"code", code}}).status, 400);
}

TEST_F(HttpTest, GoogleIdTokenSignedWithALocalKey)
{
    TestHttpClient client(port);
    // The fixture hands the application no clock of its own, so the token is dated by the system
    // clock.
    const auto nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string token =
        TestGoogleSigner::instance().sign(TestGoogleSigner::claims("g-1", "goo@example.com", kGoogleClient, nowMs, "n-1"));
    const auto ok = client.json("POST", "/auth/google", {{"idToken", token}, {"nonce", "n-1"}});
    ASSERT_EQ(ok.status, 200) << ok.body;
    EXPECT_EQ(ok.json()["account"]["authProviders"], nlohmann::json::array({"google"}));
    // Signed with the accepted key and still in date, so the signature can't be the reason for the
    // 400.
    const std::string wrongAudience =
        TestGoogleSigner::instance().sign(TestGoogleSigner::claims("g-1", "goo@example.com", "someone-else", nowMs));
    EXPECT_EQ(client.json("POST", "/auth/google", {{"idToken", wrongAudience}}).status, 400);
}

TEST_F(HttpTest, ValidationMessagesOverTheWire)
{
    struct Case {
        const char* path;
        nlohmann::json body;
        const char* message;
    };
    // Each row has one bad field and expects the message for that field. The passwords 1234567 and
    // short have 7 and 5 characters, just under and well under the minimum of 8. None of these
    // addresses is registered, so the login, verify and reset rows also show that validation
    // answers before any account is looked up.
    const Case cases[] = {
        {"/auth/register", {{"displayName", "Sam"}, {"email", ""}, {"password", "password1"}, {"avatarKey", "cat"}}, "Email is required"},
        {"/auth/register", {{"displayName", "Sam"}, {"email", "a@b"}, {"password", "password1"}, {"avatarKey", "cat"}}, "Enter a valid email address"},
        {"/auth/register", {{"displayName", "Sam"}, {"email", "a@b.cd"}, {"password", "1234567"}, {"avatarKey", "cat"}}, "Password must be at least 8 characters"},
        {"/auth/register", {{"displayName", ""}, {"email", "a@b.cd"}, {"password", "password1"}, {"avatarKey", "cat"}}, "Name is required"},
        {"/auth/login", {{"email", "a@b.cd"}, {"password", ""}}, "Password is required"},
        {"/auth/verify-email", {{"email", "a@b.cd"}, {"code", "1234"}}, "Enter the 6-digit code"},
        {"/auth/password/reset", {{"email", "a@b.cd"}, {"code", "123456"}, {"password", "short"}}, "Password must be at least 8 characters"},
    };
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
        // 204800 bytes, over the body limit the fixture copies from the default configuration.
        const auto big = client.request("POST", "/auth/login", std::string(200 * 1024, 'a'));
        EXPECT_EQ(big.status, 413);
        EXPECT_EQ(big.json()["status"], "PAYLOAD_TOO_LARGE");
        // Closing spares the server from reading the rest of the refused body just to find where
        // the next request starts.
        EXPECT_TRUE(client.closedByPeer());
    }
    {
        TestHttpClient client(port);
        const auto headers = client.request("GET", "/health", "", {{"X-Filler", std::string(20000, 'h')}});
        EXPECT_EQ(headers.status, 431);
    }
    {
        TestHttpClient client(port);
        // Only 2000 bytes, so the size limit isn't what refuses it. The brackets balance, making
        // it well-formed JSON nested 1000 deep, and it must end in a 400 rather than exhaust the
        // parser's stack.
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
    // Chunk sizes are hexadecimal. This body has 25 bytes, so the line reads 19; a decimal 25
    // would be taken as 37 and the server would wait for 12 bytes too many.
    std::snprintf(size, sizeof size, "%zx", body.size());
    // The zero-length chunk and the empty line after it end the body. No account exists for this
    // address, yet the answer is 204.
    ASSERT_TRUE(client.sendRaw("POST /auth/resend-verification HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n" +
                               std::string(size) + "\r\n" + body + "\r\n0\r\n\r\n"));
    EXPECT_EQ(client.readResponse()->status, 204);
    // Sends the headers alone. The body has to wait until the server has answered with its interim
    // 100 response.
    ASSERT_TRUE(client.sendRaw("POST /auth/resend-verification HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: " +
                               std::to_string(body.size()) + "\r\n\r\n"));
    // The connection stays open here, so the read ends by its 500 ms limit and returns what has
    // arrived. The same connection then carries the body.
    const std::string interim = client.readUntilClose(std::chrono::milliseconds(500));
    EXPECT_EQ(interim.rfind("HTTP/1.1 100 Continue", 0), 0u);
    ASSERT_TRUE(client.sendRaw(body));
    EXPECT_EQ(client.readResponse()->status, 204);
}

TEST_F(HttpTest, MalformedRequestsNeverTakeTheServerDown)
{
    // The rows cover broken request lines, a negative length, two lengths that disagree, a chunk
    // size that isn't hexadecimal, an absolute URL and control bytes in a header. The last row
    // passes its length of 25 explicitly, because a plain literal would end at the zero byte after
    // the slash.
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
        // Silence or a closed connection is acceptable. If the server does answer, it must be with
        // a proper HTTP status line.
        if (!answer.empty()) {
            EXPECT_EQ(answer.rfind("HTTP/1.1 ", 0), 0u) << bytes;
        }
    }
    // The fixed seed gives the same byte changes on every run, so a failure can be repeated.
    std::mt19937 rng(77);
    for (int i = 0; i < 60; ++i) {
        TestHttpClient client(port);
        // Announces 30 bytes but carries 11, so even an undamaged copy leaves the server waiting
        // for the rest. Up to four bytes are then overwritten, in the headers or in the body.
        std::string bytes = "POST /auth/login HTTP/1.1\r\nHost: x\r\nContent-Length: 30\r\n\r\n{\"email\":1}";
        for (int k = 0; k < 4; ++k) bytes[rng() % bytes.size()] = static_cast<char>(rng() % 256);
        client.sendRaw(bytes);
        // Replies aren't judged, since random changes can lead to many outcomes. The health
        // request at the end decides whether the server survived.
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
        // Takes t by value because the loop changes it while threads are already running; the rest
        // is shared by reference until the joins below.
        clients.emplace_back([&, t] {
            TestHttpClient client(port);
            for (int i = 0; i < 15; ++i) {
                // Of each client's 15 requests, five go to /health, five log in as the verified
                // user and five use an address without an account.
                const auto r = (i % 3 == 0) ? client.request("GET", "/health")
                                            : client.json("POST", "/auth/login",
                                                          {{"email", i % 2 ? "sam@example.com" : "x" + std::to_string(t) + "@example.com"},
                                                           {"password", "password1"}});
                // Counts 429 as an answer too, since this many logins may run into a rate limit.
                // What fails the test is a missing response or another status, such as a server
                // error.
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
    // A plain GET without upgrade headers is told to upgrade with 426.
    EXPECT_EQ(plain.request("GET", "/realtime").status, 426);

    TestHttpClient ws(port);
    ASSERT_TRUE(ws.sendRaw("GET /realtime HTTP/1.1\r\nHost: 127.0.0.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                           "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nSec-WebSocket-Version: 13\r\n\r\n"));
    const auto upgraded = ws.readResponse();
    ASSERT_TRUE(upgraded.has_value());
    EXPECT_EQ(upgraded->status, 101);
    const std::string payload = R"({"action":"auth","requestId":"c1","payload":{"token":"x","roomId":"r"}})";
    // First byte: final fragment, text. Second byte: the mask bit plus the length. The payload has
    // 71 bytes, giving 0xC7; from 126 bytes on, this short length form would no longer do and the
    // frame would need extra length bytes.
    std::string frame = {static_cast<char>(0x81), static_cast<char>(0x80 | payload.size())};
    const char mask[4] = {1, 2, 3, 4};
    frame.append(mask, 4);
    // WebSocket clients must mask what they send, XORing each byte with the four mask bytes in
    // turn. The opening brace 0x7B becomes 0x7A with mask byte 1.
    for (std::size_t i = 0; i < payload.size(); ++i) frame.push_back(static_cast<char>(payload[i] ^ mask[i % 4]));
    ASSERT_TRUE(ws.sendRaw(frame));
    // The refusal, then the server's close frame (opcode 8).
    const std::string reply = ws.readUntilContains(std::string(1, static_cast<char>(0x88)));
    ASSERT_GT(reply.size(), 2u);
    // Frames from a server aren't masked, so the JSON can be searched for directly in the raw
    // bytes.
    EXPECT_EQ(static_cast<unsigned char>(reply[0]), 0x81);
    EXPECT_NE(reply.find("\"action\":\"authResult\""), std::string::npos);
    EXPECT_NE(reply.find("\"ok\":false"), std::string::npos);
    EXPECT_NE(reply.find(static_cast<char>(0x88)), std::string::npos);
}

TEST_F(HttpTest, NothingSecretIsStoredOrMailedBesidesTheCode)
{
    TestHttpClient client(port);
    const auto session = signedIn(client, "sam@example.com");
    const auto rotated = client.json("POST", "/auth/refresh", {{"refreshToken", session["refreshToken"]}}).json();
    client.json("POST", "/auth/password/forgot", {{"email", "sam@example.com"}});
    // The mail folder is among the files scanned below, so the test passes only if taking the code
    // also removes its mail.
    const std::string resetCode = takeCodeFromMailFolder(mailDir(), "sam@example.com");
    client.json("POST", "/auth/password/forgot", {{"email", "sam@example.com"}});  // stays in the folder
    // Includes the tokens from before and after rotation, since either pair could have been
    // written to disk.
    const std::vector<std::string> secrets = {"password1", resetCode, session["accessToken"], session["refreshToken"],
                                              rotated["accessToken"], rotated["refreshToken"]};
    // Everything is shut down before the scan so that pending writes have reached the files and
    // nothing changes while they are read.
    server->stop(std::chrono::seconds(1));
    pool->shutdown();
    app->shutdown(std::chrono::seconds(1));
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.file("data"))) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        // Looks for the exact bytes in each file, database and mail alike. A hashed or otherwise
        // encoded form would not match.
        for (const auto& secret : secrets) {
            EXPECT_EQ(bytes.str().find(secret), std::string::npos) << entry.path() << " holds a secret";
        }
    }
}

}  // namespace
}  // namespace quorvy::server::testing
