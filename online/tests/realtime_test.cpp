// The realtime channel and presence against a scripted WebSocket server on loopback:
// addressing and auth, states, back-off with jitter, the request counter across
// reconnections, the expired-token refresh, final refusals, takeover, eviction, holders,
// keep-alive and dispatch on a snapshot of subscribers. Timers are driven by hand, so no
// test waits for a back-off or a ping.

#include "data/DatabaseService.h"
#include "online/AjaxService.h"
#include "online/AuthService.h"
#include "online/PresenceService.h"
#include "online/RealtimeService.h"
#include "online/tests/fake_http_server.h"
#include "online/tests/fake_realtime_server.h"

#include <gtest/gtest.h>

#include <QHostAddress>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPromise>
#include <QTcpServer>
#include <QTest>
#include <QUrlQuery>
#include <QWebSocket>
#include <QWebSocketServer>
#include <deque>
#include <map>

namespace quorvy::testing {
namespace {

// Global because a Qt message handler is a plain function and cannot capture a fixture. SetUp
// empties it, and tests that loop over cases empty it again so that one case cannot match
// another's lines.
QStringList g_log;
QtMessageHandler g_previous = nullptr;
// Passes the message on after recording it, so the usual output still appears.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    g_log << message;
    if (g_previous) g_previous(type, context, message);
}
// Matches a part of a line, searching whatever has been recorded since the log was last emptied.
bool logged(const QString& text) {
    return std::any_of(g_log.begin(), g_log.end(), [&](const QString& line) { return line.contains(text); });
}

// Fixture for the channel tests. The credentials and the random source read its members at the
// time of the call, so a test can change tokens, the refresh result or the jitter while a service
// is running. Timers are shared with the service, which lets the test fire what the service
// scheduled.
class RealtimeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { g_previous = qInstallMessageHandler(collect); }
    static void TearDownTestSuite() { qInstallMessageHandler(g_previous); }

    void SetUp() override {
        g_log.clear();
        // Names sort by a real collation, whatever the machine's locale.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // A null address selects the fixture's own server, while an empty but non-null one is passed
    // on as it is. The test for a missing address depends on that difference.
    std::unique_ptr<RealtimeService> makeService(QString url = {}) {
        RealtimeCredentials credentials{
            [this](const QString& roomId) { return tokens.count(roomId) ? tokens.at(roomId) : QString(); },
            [this] {
                ++refreshes;
                // An empty result stands for a failed refresh and leaves the tokens alone.
                // Otherwise the new token replaces those of all rooms, and the next connection
                // picks it up.
                if (!refreshedToken.isEmpty())
                    for (auto& [room, token] : tokens) token = refreshedToken;
                return QtFuture::makeReadyFuture(refreshedToken);
            }};
        RealtimeEnvironment env{timers, [this] {
                                    // With no numbers queued the jitter is zero, so a wait equals
                                    // its base value: 1000 ms for the first.
                                    if (randoms.empty()) return 0.0;
                                    const double r = randoms.front();
                                    randoms.pop_front();
                                    return r;
                                }};
        return std::make_unique<RealtimeService>(credentials, messages, url.isNull() ? server.url() : url, env);
    }

    /// Acquires and waits until the channel is live.
    RealtimeService::Release goLive(RealtimeService& rt, const QString& room = QStringLiteral("room-1")) {
        // The wait is checked with EXPECT because ASSERT cannot be used in a function that returns
        // a value. On failure the release handle is still returned, so the caller can close the
        // channel.
        auto release = rt.acquire(room);
        EXPECT_TRUE(QTest::qWaitFor([&] { return rt.isLive(); }, 10000)) << "never went live";
        return release;
    }

    // Events are processed while waiting. It suits states in which the channel stays; a state that
    // is passed through between two looks can be missed.
    bool waitForState(RealtimeService& rt, ConnectionState state) {
        return QTest::qWaitFor([&] { return rt.state() == state; }, 10000);
    }

    FakeRealtimeServer server;
    std::shared_ptr<ManualTimers> timers = std::make_shared<ManualTimers>();
    std::shared_ptr<MessageService> messages = std::make_shared<MessageService>(true);
    // The third room id holds a space, an ampersand and an equals sign, which must be escaped to
    // survive in a query string.
    std::map<QString, QString> tokens{{"room-1", "tok-1"}, {"room-2", "tok-2"}, {"odd id&x=1", "tok-odd"}};
    QString refreshedToken;
    // Counts calls to the refresh callback, including those that yield an empty token.
    int refreshes = 0;
    // Used from the front, one number per request for randomness, so the order here is the order
    // of the waits.
    std::deque<double> randoms;
};

TEST(RealtimeStates, EveryStateHasItsNameAndLabel) {
    // Name and label are separate texts: the name is a fixed key that is also sent in
    // connectionState events, and the label is what gets shown.
    const struct {
        ConnectionState state;
        const char* name;
        QString label;
    } cases[] = {
        {ConnectionState::Offline, "offline", QStringLiteral("Offline")},
        {ConnectionState::Connecting, "connecting", QStringLiteral("Connecting…")},
        {ConnectionState::Live, "live", QStringLiteral("Live")},
        {ConnectionState::Reconnecting, "reconnecting", QStringLiteral("Reconnecting…")},
        {ConnectionState::TakenOver, "takenOver", QStringLiteral("Opened in another tab")},
        {ConnectionState::Evicted, "evicted", QStringLiteral("No longer in this room")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(connectionStateName(c.state), QLatin1String(c.name));
        EXPECT_EQ(connectionStateLabel(c.state), c.label) << c.name;
    }
}

TEST(RealtimeBackoff, WaitsDoubleUpToThirtySecondsWithAtMostTwentyPercentMore) {
    // The base is 1000 ms doubled per attempt. Five attempts would give 32000 and are cut to
    // 30000. The row with 40 guards against overflow, since doubling that often exceeds a 32-bit
    // integer.
    const struct {
        int attempts;
        int base;
    } cases[] = {{0, 1000}, {1, 2000}, {2, 4000}, {3, 8000}, {4, 16000}, {5, 30000}, {6, 30000}, {40, 30000}};
    for (const auto& c : cases) {
        EXPECT_EQ(RealtimeService::backoffDelayMs(c.attempts, 0.0), c.base) << c.attempts;
        // The random number scales an extra fifth of the base, so 0.5 adds a tenth: 1000 becomes
        // 1100 and 30000 becomes 33000.
        EXPECT_EQ(RealtimeService::backoffDelayMs(c.attempts, 0.5), c.base + c.base / 10) << c.attempts;
        // Just under 1, the top of the usual random range. For a base of 1000 the wait must lie
        // above 1190 and below 1200.
        const int most = RealtimeService::backoffDelayMs(c.attempts, 0.999999);
        EXPECT_GT(most, c.base * 1.19) << c.attempts;
        EXPECT_LT(most, c.base * 1.2) << c.attempts;
        // Out-of-range randomness never breaks the bounds.
        EXPECT_EQ(RealtimeService::backoffDelayMs(c.attempts, -3.0), c.base) << c.attempts;
        EXPECT_LT(RealtimeService::backoffDelayMs(c.attempts, 7.0), c.base * 1.2) << c.attempts;
    }
}

TEST_F(RealtimeTest, OpensTheRoomAddressWithoutTheTokenAndAuthenticatesInTheFirstMessage) {
    auto rt = makeService();
    std::vector<QString> states;
    // Subscribed before acquire, because the change to "connecting" happens inside that call and
    // would otherwise be missed.
    auto stop = rt->on("connectionState", [&](const QJsonValue& s) { states.push_back(s.toString()); });
    auto release = rt->acquire("odd id&x=1");
    EXPECT_EQ(rt->state(), ConnectionState::Connecting);
    EXPECT_EQ(rt->label(), QStringLiteral("Connecting…"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rt->isLive(); }, 10000));

    ASSERT_EQ(server.count(), 1);
    const QUrl url = server.peers[0]->url;
    const QUrlQuery query(url);
    EXPECT_EQ(url.path(), QStringLiteral("/realtime"));
    // Compares the complete list of parameters. Had the ampersand not been escaped, "x" would show
    // up as a second item and the room id would be cut short.
    EXPECT_EQ(query.queryItems(QUrl::FullyDecoded),
              (QList<std::pair<QString, QString>>{{QStringLiteral("roomId"), QStringLiteral("odd id&x=1")}}));
    EXPECT_FALSE(url.toString().contains("tok-odd"));

    // The token travels here, in the first message after the socket opens, together with the room
    // id.
    const QJsonObject auth = server.peers[0]->received.at(0);
    EXPECT_EQ(auth.value("action").toString(), "auth");
    EXPECT_EQ(auth.value("requestId").toString(), "c1");
    EXPECT_EQ(auth.value("payload").toObject(), (QJsonObject{{"token", "tok-odd"}, {"roomId", "odd id&x=1"}}));
    EXPECT_EQ(rt->currentMemberId(), "m-0");
    EXPECT_EQ(rt->currentRoomId(), "odd id&x=1");
    EXPECT_EQ(states, (std::vector<QString>{"connecting", "live"}));
    // Live starts the 8-minute keep-alive and nothing else.
    EXPECT_TRUE(timers->find(RealtimeService::kPingIntervalMs));
    // Without an argument, find() looks for a scheduled reconnection, so it stays empty although
    // the keep-alive timer is running.
    EXPECT_FALSE(timers->find());
    stop();
    release();
}

TEST_F(RealtimeTest, NoTokenNoAddressOrABadAddressLeaveTheChannelOfflineWithoutRetrying) {
    // The first room has no entry in the token map, the second case has a token but an empty
    // address, and the third address does not use a WebSocket scheme.
    const struct {
        QString room;
        QString url;
        const char* log;
    } cases[] = {
        {"room-without-token", server.url(), "RealtimeService cannot connect without a token"},
        {"room-1", "", "Realtime connection is not configured."},
        {"room-1", "https://example.invalid/realtime", "Realtime socket could not be created"},
    };
    for (const auto& c : cases) {
        g_log.clear();
        auto rt = makeService(c.url);
        auto release = rt->acquire(c.room);
        // Checked without waiting: these failures are settled before acquire returns.
        EXPECT_EQ(rt->state(), ConnectionState::Offline) << c.log;
        EXPECT_TRUE(logged(c.log)) << c.log;
        EXPECT_FALSE(timers->find()) << c.log;
        release();
    }
    // Lets the event loop turn once, so that a connection made by mistake would have a chance to
    // reach the server before the count.
    QTest::qWait(0);
    EXPECT_EQ(server.count(), 0);
}

TEST_F(RealtimeTest, FailedReconnectionsWaitOneTwoFourEightSecondsWithJitterAndCountingGoesOn) {
    auto rt = makeService();
    int reconnectedEvents = 0, reconnectedSignals = 0;
    auto stop = rt->on("reconnected", [&](const QJsonValue&) { ++reconnectedEvents; });
    QObject::connect(rt.get(), &RealtimeService::reconnected, [&] { ++reconnectedSignals; });
    auto release = goLive(*rt);
    // Uses up request number c2, so that the numbering after the reconnection can be told from a
    // fresh start.
    ASSERT_TRUE(rt->send("hello", QJsonObject{{"n", 1}}));  // c2
    ASSERT_TRUE(server.waitForMessages(0, 2));

    // The server goes away: every try until it is back fails.
    randoms = {0.5, 0.25, 0.0, 0.999, 0.1};
    // Listening stops before the drop; in the other order the first retry could still succeed. The
    // five random numbers queued above serve the five waits that follow.
    server.stopListening();
    server.drop(0);
    ASSERT_TRUE(waitForState(*rt, ConnectionState::Reconnecting));
    EXPECT_FALSE(timers->find(RealtimeService::kPingIntervalMs)) << "keep-alive outlived the socket";
    std::vector<int> waits;
    // Firing a wait starts one try, whose refusal schedules the next wait. After four rounds the
    // fifth wait is therefore pending, ready for the server's return.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(timers->find()) << "no reconnection scheduled after failure " << i;
        waits.push_back(timers->fireReconnect());
        EXPECT_EQ(rt->state(), ConnectionState::Reconnecting);
        // The try fails once the refused connection is noticed, which schedules the next wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return timers->find().has_value(); }, 10000)) << i;
    }
    // Base times one plus a fifth of the random number: 1000 with 0.5 gives 1100, 2000 with 0.25
    // gives 2100, 4000 with 0 stays, and 8000 with 0.999 gives 9598.4, cut to 9598.
    EXPECT_EQ(waits, (std::vector<int>{1100, 2100, 4000, 9598}));
    EXPECT_TRUE(logged("Realtime socket error"));
    EXPECT_EQ(rt->label(), QStringLiteral("Reconnecting…"));
    EXPECT_EQ(reconnectedEvents, 0);

    // Back again: the fifth try (16 s, jitter 0.1) authenticates; `reconnected` once.
    ASSERT_TRUE(server.listen());
    EXPECT_EQ(timers->fireReconnect(), 16320);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rt->isLive(); }, 10000));
    // Four failed tries raised no event. The subscriber and the Qt signal are each told once, when
    // authentication succeeds.
    EXPECT_EQ(reconnectedEvents, 1);
    EXPECT_EQ(reconnectedSignals, 1);
    ASSERT_TRUE(rt->send("hello"));
    // The tries made while the server was not listening never became peers, so the newest peer is
    // the successful one. They used no request number either, because auth is sent after a socket
    // opens.
    const int peer = server.count() - 1;
    ASSERT_TRUE(server.waitForMessages(peer, 2));
    // The counter never restarts: c1 auth, c2 hello, then c3 auth, c4 hello.
    EXPECT_EQ(server.peers[peer]->received[0].value("requestId").toString(), "c3");
    EXPECT_EQ(server.peers[peer]->received[0].value("action").toString(), "auth");
    EXPECT_EQ(server.peers[peer]->received[1].value("requestId").toString(), "c4");

    // A success resets the waits: the next drop waits 1 s again.
    randoms = {0.0};
    server.drop(peer);
    ASSERT_TRUE(waitForState(*rt, ConnectionState::Reconnecting));
    ASSERT_TRUE(timers->find());
    // find() looks at the pending wait without running it; fireReconnect() runs it and returns its
    // length.
    EXPECT_EQ(timers->find()->ms, 1000);
    EXPECT_EQ(timers->fireReconnect(), 1000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return rt->isLive(); }, 10000));
    EXPECT_EQ(reconnectedEvents, 2);
    stop();
    release();
}

TEST_F(RealtimeTest, ASocketThatNeverOpensIsGivenUpAndRetriedLikeADroppedOne) {
    // Accepts the connection and never answers the handshake.
    QTcpServer silent;
    // Listening is enough for the TCP connection to come about, so the try is not refused. What is
    // missing is the WebSocket handshake, and nothing but the open time-out can end it.
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    auto rt = makeService(QStringLiteral("ws://127.0.0.1:%1/realtime").arg(silent.serverPort()));
    auto release = rt->acquire("room-1");
    // Once the connection is pending here, the client has got past TCP and is waiting for the
    // handshake.
    ASSERT_TRUE(QTest::qWaitFor([&] { return silent.hasPendingConnections(); }, 10000));
    EXPECT_EQ(rt->state(), ConnectionState::Connecting);
    EXPECT_FALSE(timers->find()) << "no retry while the socket is still opening";
    ASSERT_TRUE(timers->fire(RealtimeService::kOpenTimeoutMs));
    EXPECT_TRUE(logged("Realtime socket did not open in time"));
    EXPECT_EQ(rt->state(), ConnectionState::Reconnecting);
    ASSERT_TRUE(timers->find());
    // The give-up counts as a first failure, so the wait is the plain 1000 ms with no jitter
    // queued.
    EXPECT_EQ(timers->find()->ms, 1000);
    // Once a socket opens, its time-out is gone.
    auto live = makeService();
    auto liveRelease = goLive(*live);
    // Both services share one set of timers, so the first is released before the check; what
    // remains belongs to the live channel.
    release();
    EXPECT_FALSE(timers->find(RealtimeService::kOpenTimeoutMs));
    liveRelease();
}

TEST_F(RealtimeTest, KeepAliveSendsAPingWithoutPayloadEveryEightMinutesWhileLive) {
    auto rt = makeService();
    auto release = goLive(*rt);
    // Runs the pending eight-minute timer at once. That it can be found again afterwards shows
    // that the keep-alive goes on after a ping.
    ASSERT_TRUE(timers->fire(RealtimeService::kPingIntervalMs));
    ASSERT_TRUE(server.waitForMessages(0, 2));
    const QJsonObject ping = server.peers[0]->received[1];
    EXPECT_EQ(ping.value("action").toString(), "ping");
    EXPECT_EQ(ping.value("requestId").toString(), "c2");
    // The key must be absent altogether, not present with a null value.
    EXPECT_FALSE(ping.contains("payload"));
    // It goes on, and stops with the channel.
    EXPECT_TRUE(timers->find(RealtimeService::kPingIntervalMs));
    release();
    EXPECT_FALSE(timers->find(RealtimeService::kPingIntervalMs));
    EXPECT_EQ(rt->state(), ConnectionState::Offline);
}

TEST_F(RealtimeTest, AnExpiredTokenRunsOneRefreshAndReconnectsWithTheNewToken) {
    // Refuses the old token by name and accepts others, so going live proves that the refreshed
    // token was sent.
    server.authAnswer = [](const QJsonObject& p, int peer) -> std::optional<QJsonObject> {
        if (p.value("token") == QLatin1String("tok-1"))
            return QJsonObject{{"ok", false}, {"code", "TOKEN_EXPIRED"}, {"error", "Your session has expired."}};
        return QJsonObject{{"ok", true}, {"memberId", QStringLiteral("m-%1").arg(peer)}};
    };
    refreshedToken = "tok-new";
    auto rt = makeService();
    auto release = rt->acquire("room-1");
    // No timer is fired in this test, so the second connection must come straight after the
    // refresh and not through a back-off wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return rt->isLive(); }, 10000));
    EXPECT_EQ(refreshes, 1);
    ASSERT_EQ(server.count(), 2);
    EXPECT_EQ(server.peers[1]->received[0].value("payload").toObject().value("token").toString(), "tok-new");
    // The second socket carries on the numbering of the first, even though the first was refused.
    EXPECT_EQ(server.peers[1]->received[0].value("requestId").toString(), "c2");
    // An expired token that the refresh cures is part of normal running and must not be logged as
    // a failed authentication.
    EXPECT_FALSE(logged("Realtime auth failed"));
    release();
}

TEST_F(RealtimeTest, TheProgramsChannelRefreshesThroughTheAccountsSharedRefresh) {
    // The service as the container makes it: tokens from AuthService, its refresh on expiry.
    FakeHttpServer http([](const FakeRequest& r) {
        if (r.path == "/auth/refresh")
            return FakeResponse{200, R"({"accessToken":"qa_new","refreshToken":"qr_2","account":{"id":"u1",
                "email":"ann@example.com","displayName":"Ann","avatarKey":"cat","authProviders":["password"]}})"};
        return FakeResponse{404, R"({"status":"NOT_FOUND","message":"Not here."})"};
    });
    auto ajax = std::make_shared<AjaxService>(messages, http.baseUrl());
    auto db = std::make_shared<DatabaseService>(messages);
    auto auth = std::make_shared<AuthService>(ajax, db, std::make_shared<MemorySecretStore>());
    // Waits for the account service to finish starting before tokens are handed to it, so its
    // start-up work cannot interfere with the adopted session.
    ASSERT_TRUE(QTest::qWaitFor([&] { return auth->ready().isFinished(); }, 10000));
    Account ann;
    ann.id = "u1";
    ann.displayName = "Ann";
    // Gives the account an access token that the realtime server refuses and a refresh token that
    // the HTTP server will exchange.
    auth->adoptTokens(Session{"qa_old", "qr_1", ann});
    server.authAnswer = [](const QJsonObject& p, int peer) -> std::optional<QJsonObject> {
        if (p.value("token") == QLatin1String("qa_new"))
            return QJsonObject{{"ok", true}, {"memberId", QStringLiteral("m-%1").arg(peer)}};
        return QJsonObject{{"ok", false}, {"code", "TOKEN_EXPIRED"}, {"error", "Your session has expired."}};
    };
    // Built from the account service in place of hand-made credentials, so the token lookup and
    // the refresh are the ones under test. As before, no timer is fired.
    RealtimeService rt(auth, nullptr, messages, server.url(), RealtimeEnvironment{timers, {}});
    auto release = rt.acquire("room-1");
    ASSERT_TRUE(QTest::qWaitFor([&] { return rt.isLive(); }, 10000)) << rt.stateName().toStdString();
    EXPECT_EQ(http.count("/auth/refresh"), 1);
    // The request carries the refresh token adopted above, which ties the channel's refresh to the
    // account's stored session.
    EXPECT_EQ(QJsonDocument::fromJson(http.requests().first().body).object().value("refreshToken").toString(), "qr_1");
    ASSERT_EQ(server.count(), 2);
    EXPECT_EQ(server.peers[0]->received[0].value("payload").toObject().value("token").toString(), "qa_old");
    EXPECT_EQ(server.peers[1]->received[0].value("payload").toObject().value("token").toString(), "qa_new");
    // The new token belongs to the account and not just to the channel, so HTTP calls use it as
    // well.
    EXPECT_EQ(auth->getAccessToken(), "qa_new");
    release();
}

TEST_F(RealtimeTest, RefusalsOtherThanOneExpiredTokenAreFinal) {
    // An answer without "ok" counts as a refusal even when it names a member. The expiry code is
    // recognised at the top level and inside an "error" object. The last case makes two
    // connections but one refresh: a second expiry ends the attempt and cannot start a loop.
    const struct {
        const char* name;
        QJsonObject answer;
        QString refreshed;  // what the refresh yields
        int refreshes;
        int connections;
    } cases[] = {
        {"not a member", {{"ok", false}, {"error", "You are not a member of this room."}}, "tok-new", 0, 1},
        {"blocked", {{"ok", false}, {"code", "NOT_ALLOWED"}, {"error", "You cannot join this room."}}, "tok-new", 0, 1},
        {"ok missing", {{"memberId", "m"}}, "tok-new", 0, 1},
        {"expired, refresh fails", {{"ok", false}, {"code", "TOKEN_EXPIRED"}}, "", 1, 1},
        {"expired again after the refresh", {{"ok", false}, {"error", QJsonObject{{"code", "TOKEN_EXPIRED"}}}}, "tok-new", 1, 2},
    };
    for (const auto& c : cases) {
        // Each case gets its own server, so the number of connections starts from zero and peers
        // of an earlier case cannot be counted.
        FakeRealtimeServer local;
        local.authAnswer = [&](const QJsonObject&, int) -> std::optional<QJsonObject> { return c.answer; };
        g_log.clear();
        refreshes = 0;
        refreshedToken = c.refreshed;
        // A successful refresh overwrites the room tokens, so the starting token is put back for
        // each case.
        tokens["room-1"] = "tok-1";
        timers = std::make_shared<ManualTimers>();
        auto rt = makeService(local.url());
        auto release = rt->acquire("room-1");
        // Waits for the log line and not for a closed socket, because in the last case the first
        // socket closes before the matter is decided.
        ASSERT_TRUE(QTest::qWaitFor([&] { return logged("Realtime auth failed"); }, 10000)) << c.name;
        EXPECT_EQ(rt->state(), ConnectionState::Offline) << c.name;
        EXPECT_FALSE(rt->isLive()) << c.name;
        EXPECT_EQ(refreshes, c.refreshes) << c.name;
        EXPECT_FALSE(timers->find()) << c.name << ": a refused channel must not retry";
        ASSERT_TRUE(local.waitForClose(local.count() - 1)) << c.name;
        // Gives a stray reconnection one turn of the event loop to show itself before connections
        // are counted.
        QTest::qWait(0);
        EXPECT_EQ(local.count(), c.connections) << c.name;
        release();
    }
}

TEST_F(RealtimeTest, TakeoverClosesForGoodUntilTheRoomIsAcquiredAgain) {
    auto rt = makeService();
    int seen = 0;
    auto stop = rt->on("sessionTakenOver", [&](const QJsonValue&) { ++seen; });
    auto release = goLive(*rt);
    // An undefined value stands for a message without a payload; the action alone is enough to
    // close the channel.
    server.send(0, "sessionTakenOver", QJsonValue(QJsonValue::Undefined));
    ASSERT_TRUE(waitForState(*rt, ConnectionState::TakenOver));
    EXPECT_EQ(rt->label(), QStringLiteral("Opened in another tab"));
    // The subscriber is still told, although this same message ends the connection.
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(rt->isLive());
    EXPECT_FALSE(rt->send("move"));
    ASSERT_TRUE(server.waitForClose(0));
    QTest::qWait(0);
    EXPECT_FALSE(timers->find()) << "a taken-over channel must not reconnect";
    EXPECT_TRUE(logged("Realtime session was taken over by another tab or device"));

    // Releasing keeps the closed state; acquiring again clears it and connects.
    release();
    // An ordinary release leads to Offline. Here the state is kept, so the user can still be shown
    // why the channel closed.
    EXPECT_EQ(rt->state(), ConnectionState::TakenOver);
    auto again = goLive(*rt);
    EXPECT_EQ(server.count(), 2);
    stop();
    again();
}

TEST_F(RealtimeTest, RemovalOfTheViewerEvictsWithTheServersTextOrTheDefault) {
    // The fake server calls its first peer m-0, so the same two actions evict or not depending on
    // the id in the payload. A missing text and an empty one both lead to the default reason.
    const struct {
        const char* action;
        QJsonObject payload;
        bool evicted;
        QString reason;
    } cases[] = {
        {"memberRemoved", {{"memberId", "someone-else"}, {"message", "Bye"}}, false, ""},
        {"memberLeft", {{"memberId", "someone-else"}}, false, ""},
        {"memberRemoved", {{"memberId", "m-0"}, {"message", "You were blocked from this room."}}, true,
         "You were blocked from this room."},
        {"memberLeft", {{"memberId", "m-0"}}, true, RealtimeService::defaultEvictionText()},
        {"memberRemoved", {{"memberId", "m-0"}, {"message", ""}}, true, RealtimeService::defaultEvictionText()},
    };
    for (const auto& c : cases) {
        FakeRealtimeServer local;
        timers = std::make_shared<ManualTimers>();
        auto rt = makeService(local.url());
        int delivered = 0;
        auto stop = rt->on(c.action, [&](const QJsonValue&) { ++delivered; });
        auto release = goLive(*rt);
        local.send(0, c.action, c.payload);
        // Sent right behind the first message, so it is already on its way when an eviction is
        // handled. It must reach a handler in the cases without eviction and be discarded in the
        // others.
        local.send(0, "roomUpdated", QJsonObject{{"room", QJsonObject{{"id", "room-1"}}}});
        int updates = 0;
        // Subscribing after the send loses nothing, since no event is processed between the two.
        auto stopUpdates = rt->on("roomUpdated", [&](const QJsonValue&) { ++updates; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return delivered == 1; }, 10000)) << c.action;
        if (c.evicted) {
            EXPECT_EQ(rt->state(), ConnectionState::Evicted);
            EXPECT_EQ(rt->evictionReason(), c.reason);
            EXPECT_EQ(rt->label(), QStringLiteral("No longer in this room"));
            ASSERT_TRUE(local.waitForClose(0));
            // A short real wait, long enough for the second message to arrive over loopback, so
            // that a count of zero means something.
            QTest::qWait(20);
            EXPECT_EQ(updates, 0) << "a message after the eviction reached a handler";
            EXPECT_FALSE(timers->find());
            release();
            EXPECT_EQ(rt->state(), ConnectionState::Evicted) << "the reason stays until the room is acquired again";
            // Acquiring clears the reason at once, before the new connection is made, so this
            // holder can be released without waiting for it.
            auto again = rt->acquire("room-1");
            EXPECT_TRUE(rt->evictionReason().isEmpty());
            again();
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return updates == 1; }, 10000));
            EXPECT_TRUE(rt->isLive()) << c.payload.value("memberId").toString().toStdString();
            EXPECT_TRUE(rt->evictionReason().isEmpty());
            release();
        }
        stop();
        stopUpdates();
    }
}

TEST_F(RealtimeTest, HoldersShareOneSocketAndTheLastReleaseClosesIt) {
    auto rt = makeService();
    auto first = goLive(*rt);
    // The channel is already live, so a new holder cannot expect the state a fresh connection
    // brings. The service asks the server for it with requestResync over the same socket.
    auto second = rt->acquire("room-1");
    ASSERT_TRUE(server.waitForMessages(0, 2));
    EXPECT_EQ(server.count(), 1) << "a second holder opened another socket";
    EXPECT_EQ(server.peers[0]->received[1].value("action").toString(), "requestResync");
    EXPECT_EQ(server.peers[0]->received[1].value("payload").toObject(), (QJsonObject{{"scope", "room"}}));
    EXPECT_EQ(rt->holderCount("room-1"), 2);

    first();
    first();  // twice releases once
    // Calling a release handle a second time does nothing. Otherwise the repeated call would take
    // away the second holder's share and close a socket still in use.
    EXPECT_EQ(rt->holderCount("room-1"), 1);
    EXPECT_TRUE(rt->isLive());
    second();
    EXPECT_EQ(rt->holderCount("room-1"), 0);
    EXPECT_EQ(rt->state(), ConnectionState::Offline);
    // The room and member ids are dropped along with the socket, so nothing can read them as
    // current after the last release.
    EXPECT_TRUE(rt->currentRoomId().isEmpty());
    EXPECT_TRUE(rt->currentMemberId().isEmpty());
    ASSERT_TRUE(server.waitForClose(0));
    QTest::qWait(0);
    EXPECT_FALSE(timers->find()) << "a released channel must not reconnect";
    EXPECT_EQ(server.count(), 1);
    EXPECT_FALSE(rt->send("ping", std::nullopt));
    // Asking for the room state needs a live channel and reports refusal through its return value,
    // as send does.
    EXPECT_FALSE(rt->requestRoomState());
}

TEST_F(RealtimeTest, ASecondHolderWhileStillConnectingAsksForNothingAndSharesTheSocket) {
    // Returning nothing leaves auth unanswered, which holds the channel between an open socket and
    // a live one for as long as the test needs.
    server.authAnswer = [](const QJsonObject&, int) -> std::optional<QJsonObject> { return std::nullopt; };
    auto rt = makeService();
    auto first = rt->acquire("room-1");
    ASSERT_TRUE(server.waitForMessages(0, 1));  // auth sent, not answered yet
    auto second = rt->acquire("room-1");
    EXPECT_FALSE(rt->requestRoomState()) << "not authenticated yet";
    // Answers by hand, once the second holder has been added and its early request refused.
    server.send(0, "authResult", QJsonObject{{"ok", true}, {"memberId", "m-0"}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return rt->isLive(); }, 10000));
    EXPECT_TRUE(rt->requestRoomState());
    ASSERT_TRUE(server.waitForMessages(0, 2));
    EXPECT_EQ(server.count(), 1);
    // Two messages in total, auth and the request just made. The second holder sent nothing of its
    // own, and the refused request left number c2 free.
    ASSERT_EQ(server.peers[0]->received.size(), 2u);
    EXPECT_EQ(server.peers[0]->received[1].value("requestId").toString(), "c2");
    first();
    second();
}

TEST_F(RealtimeTest, AcquiringAnotherRoomMovesTheSocketAndForgetsTheOldRoomsState) {
    // Turned into a shared pointer because the presence service is built from one.
    auto rt = std::shared_ptr<RealtimeService>(makeService());
    PresenceService presence(rt);
    auto one = goLive(*rt, "room-1");
    server.send(0, "roomState",
                QJsonObject{{"room", QJsonObject{{"id", "room-1"}}},
                            {"members", QJsonArray{QJsonObject{{"memberId", "m-0"}, {"displayName", "Ann"}, {"isOnline", true}}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rt->roomState().isEmpty(); }, 10000));
    EXPECT_EQ(presence.size(), 1);
    // The first holder has not released. Acquiring another room moves the channel anyway, since it
    // serves one room at a time.
    auto two = rt->acquire("room-2");
    // These checks run before the event loop turns again, so the old room's state must be cleared
    // inside acquire and not when the new room answers.
    EXPECT_TRUE(rt->roomState().isEmpty());
    EXPECT_EQ(presence.size(), 0) << "the old room's roster outlived the move";
    EXPECT_TRUE(rt->currentMemberId().isEmpty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return rt->isLive(); }, 10000));
    ASSERT_TRUE(server.waitForClose(0));
    EXPECT_EQ(server.peers[1]->received[0].value("payload").toObject().value("roomId").toString(), "room-2");
    // Releasing the old room's holder leaves the new room's channel open.
    one();
    // The first handle belongs to a room the channel has left, so using it must not touch the
    // current connection.
    EXPECT_TRUE(rt->isLive());
    EXPECT_EQ(rt->currentRoomId(), "room-2");
    two();
    EXPECT_EQ(rt->state(), ConnectionState::Offline);
}

TEST_F(RealtimeTest, HandlersRunOnASnapshotAndAFailingHandlerDoesNotStopTheOthers) {
    auto rt = makeService();
    std::vector<QString> calls;
    // Declared ahead of the handlers because the first one calls handles that are assigned after
    // it. The lambdas capture them by reference and so see the later values.
    RealtimeService::Unsubscribe stopA, stopB, stopC, stopLate;
    stopA = rt->on("roomUpdated", [&](const QJsonValue&) {
        calls.push_back("a");
        stopA();  // itself, while running
        stopB();  // a later one: not called for this message any more
        // Added while a message is being delivered, so it is not in the snapshot and first runs
        // for the next message.
        stopLate = rt->on("roomUpdated", [&](const QJsonValue&) { calls.push_back("late"); });
    });
    stopB = rt->on("roomUpdated", [&](const QJsonValue&) { calls.push_back("b"); });
    auto stopThrow = rt->on("roomUpdated", [&](const QJsonValue&) {
        calls.push_back("throws");
        // The exception is caught per handler and logged with the action's name, so the handlers
        // after this one still run and the channel stays up.
        throw std::runtime_error("boom");
    });
    stopC = rt->on("roomUpdated", [&](const QJsonValue& p) {
        calls.push_back("c:" + p.toObject().value("room").toObject().value("name").toString());
    });
    auto release = goLive(*rt);
    server.send(0, "roomUpdated", QJsonObject{{"room", QJsonObject{{"name", "First"}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.size() >= 3; }, 10000));
    // The second handler was in the snapshot but was unsubscribed before its turn, so delivery
    // also checks that a subscription is still valid.
    EXPECT_EQ(calls, (std::vector<QString>{"a", "throws", "c:First"}));
    EXPECT_TRUE(logged("Realtime handler for \"roomUpdated\" failed"));

    calls.clear();
    server.send(0, "roomUpdated", QJsonObject{{"room", QJsonObject{{"name", "Second"}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls.size() >= 3; }, 10000));
    // Handlers run in order of subscription, which puts the one added during the first message
    // last.
    EXPECT_EQ(calls, (std::vector<QString>{"throws", "c:Second", "late"}));
    stopThrow();
    stopC();
    stopLate();
    release();
}

TEST_F(RealtimeTest, ServerErrorsAreLoggedAndTheirMessagesToastedAndBadFramesDropped) {
    auto rt = makeService();
    auto release = goLive(*rt);
    int errors = 0;
    auto stop = rt->on("error", [&](const QJsonValue&) { ++errors; });
    server.sendRaw(0, "{not json");
    // Valid JSON, but an array and not an object, so it has no action to dispatch. It is dropped
    // like the unreadable frame before it.
    server.sendRaw(0, "[1,2,3]");
    server.send(0, "error", QJsonObject{{"code", "RATE_LIMITED"}});
    server.send(0, "error", QJsonObject{{"code", "NOT_ALLOWED"}, {"action", "move"}, {"message", "It is not your turn."}});
    // Messages on one socket arrive in order, so once both errors are in, the two bad frames have
    // been dealt with and have raised no error event.
    ASSERT_TRUE(QTest::qWaitFor([&] { return errors == 2; }, 10000));
    EXPECT_TRUE(logged("Realtime message parse failed"));
    EXPECT_TRUE(logged("Realtime server error [RATE_LIMITED]"));
    EXPECT_TRUE(logged("Realtime server error on 'move' [NOT_ALLOWED]"));
    // Two errors give one toast: the first has no message text, so it is logged and nothing is
    // shown to the user.
    ASSERT_EQ(messages->count(), 1);
    EXPECT_EQ(messages->data(messages->index(0), MessageService::MessageRole).toString(), "It is not your turn.");
    EXPECT_EQ(messages->data(messages->index(0), MessageService::TypeRole).toString(), "error");
    EXPECT_TRUE(rt->isLive());
    stop();
    release();
}

TEST_F(RealtimeTest, AnOversizedMessageIsRefusedAndTheChannelReconnects) {
    auto rt = makeService();
    int updates = 0;
    auto stop = rt->on("roomUpdated", [&](const QJsonValue&) { ++updates; });
    auto release = goLive(*rt);
    // The text alone exceeds the limit by 16 characters of one byte each, and the JSON around it
    // adds more, so the message is over the limit however it is wrapped.
    const QString huge(int(RealtimeService::kMaxIncomingMessageBytes) + 16, QLatin1Char('x'));
    server.send(0, "roomUpdated", QJsonObject{{"room", QJsonObject{{"name", huge}}}});
    // Treated like a lost connection and not like a refusal: the channel goes on to retry.
    ASSERT_TRUE(waitForState(*rt, ConnectionState::Reconnecting));
    EXPECT_EQ(updates, 0);
    stop();
    release();
}

TEST_F(RealtimeTest, AChanceSeedInAMatchStateNeverReachesAHandler) {
    auto rt = makeService();
    std::map<QString, QJsonObject> seen;
    std::vector<RealtimeService::Unsubscribe> stops;
    // These four actions carry match state. The name is captured by value because the loop
    // variable changes while the handlers live on.
    for (const char* action : {"sessionStarted", "stateUpdate", "gameOver", "roomState"})
        stops.push_back(rt->on(action, [&seen, action](const QJsonValue& p) { seen[action] = p.toObject(); }));
    auto release = goLive(*rt);
    const QJsonObject state{{"seed", "s3cret"}, {"turn", 2}};
    // The state sits in two places here, beside the session and inside it, and both copies must
    // lose the seed.
    server.send(0, "sessionStarted", QJsonObject{{"session", QJsonObject{{"id", "s1"}, {"state", state}}}, {"state", state}});
    server.send(0, "stateUpdate", QJsonObject{{"sessionId", "s1"}, {"state", state}, {"stateVersion", 3}});
    server.send(0, "gameOver", QJsonObject{{"sessionId", "s1"}, {"state", state}, {"isDraw", false}});
    // Here the state lies deeper, in the entries of the activeSessions array.
    server.send(0, "roomState", QJsonObject{{"members", QJsonArray()},
                                            {"activeSessions", QJsonArray{QJsonObject{{"id", "s1"}, {"state", state}}}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() == 4; }, 10000));
    // Exact comparison with this object shows that the seed is gone and that the other field is
    // left in place.
    const QJsonObject clean{{"turn", 2}};
    EXPECT_EQ(seen["sessionStarted"].value("state").toObject(), clean);
    EXPECT_EQ(seen["sessionStarted"].value("session").toObject().value("state").toObject(), clean);
    EXPECT_EQ(seen["sessionStarted"].value("session").toObject().value("id").toString(), "s1");
    EXPECT_EQ(seen["stateUpdate"].value("state").toObject(), clean);
    EXPECT_EQ(seen["stateUpdate"].value("stateVersion").toInt(), 3);
    EXPECT_EQ(seen["gameOver"].value("state").toObject(), clean);
    EXPECT_EQ(seen["roomState"].value("activeSessions").toArray().at(0).toObject().value("state").toObject(), clean);
    // The service keeps the last room state for later readers, so the seed must be gone from that
    // copy too, not just from what handlers receive.
    EXPECT_FALSE(QJsonDocument(rt->roomState()).toJson().contains("s3cret"));
    for (auto& stop : stops) stop();
    release();
}

TEST_F(RealtimeTest, SendingWhileClosedReturnsFalseAndQueuesNothing) {
    auto rt = makeService();
    // No room is held yet, so there is no socket at all; the next attempt covers a socket that is
    // still opening.
    EXPECT_FALSE(rt->send("move", QJsonObject{{"sessionId", "s"}}));
    auto release = rt->acquire("room-1");
    // Still opening: nothing is queued for later.
    EXPECT_FALSE(rt->send("move", QJsonObject{{"sessionId", "s"}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return rt->isLive(); }, 10000));
    ASSERT_TRUE(rt->send("move", QJsonObject{{"sessionId", "s"}}));
    ASSERT_TRUE(server.waitForMessages(0, 2));
    // A message queued by one of the refused sends would arrive within this time and spoil the
    // count of two: auth and the one accepted move.
    QTest::qWait(20);
    ASSERT_EQ(server.peers[0]->received.size(), 2u);
    EXPECT_EQ(server.peers[0]->received[1].value("requestId").toString(), "c2") << "refused sends used up numbers";
    release();
}

// Presence, fed through the same channel.
TEST_F(RealtimeTest, PresenceKeepsTheSortedRosterFromTheChannelsMessages) {
    auto rt = std::shared_ptr<RealtimeService>(makeService());
    // A fixed clock, so the time stamped on a member who goes offline can be compared exactly.
    const QDateTime now = QDateTime::fromString("2027-01-02T10:00:00.000Z", Qt::ISODateWithMs);
    PresenceService presence(rt, [now] { return now; });
    std::vector<std::vector<QString>> seen;
    // Writes the roster as one text per member in its current order, with a plus for online and a
    // minus for offline, so one comparison covers order, names and status.
    auto names = [&] {
        std::vector<QString> out;
        for (const auto& m : presence.roster()) out.push_back(m.displayName + (m.isOnline ? "+" : "-"));
        return out;
    };
    auto stop = presence.subscribe([&](const std::vector<RosterMember>&) { seen.push_back(names()); });
    ASSERT_EQ(seen.size(), 1u) << "a listener is called at once";
    EXPECT_TRUE(seen[0].empty());

    auto release = goLive(*rt);
    // The online flag is taken as a raw JSON value so that a test can pass text where a boolean
    // belongs.
    auto member = [](const char* id, const char* name, QJsonValue online, const char* seenAt = nullptr) {
        QJsonObject m{{"memberId", id}, {"displayName", name}, {"avatarKey", "cat"}, {"role", "member"},
                      {"isGuest", false}, {"isOnline", online}, {"plays", 3}, {"wins", 1}};
        if (seenAt) m.insert("lastSeenAt", seenAt);
        return m;
    };
    server.send(0, "roomState",
                QJsonObject{{"room", QJsonObject{{"id", "room-1"}}},
                            {"members", QJsonArray{member("m1", "zoe", true), member("m2", "Ava", false, "2027-01-01T09:00:00Z"),
                                                   member("m3", "ben", "true"), member("m4", "Émile", true)}}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return presence.size() == 4; }, 10000));
    // Online first ("true" as text is not online), then by name in collation order.
    EXPECT_EQ(names(), (std::vector<QString>{"Émile+", "zoe+", "Ava-", "ben-"}));
    EXPECT_EQ(presence.onlineCount(), 2);

    // The steps build on one another: each starts from the roster the previous one left. The ids
    // "nobody" and "ghost" are not in the roster, and updates for them must be ignored without
    // adding a member.
    const struct {
        const char* action;
        QJsonValue payload;
        std::vector<QString> roster;
    } steps[] = {
        {"rosterUpdate", QJsonObject{{"memberId", "m3"}, {"isOnline", true}}, {"ben+", "Émile+", "zoe+", "Ava-"}},
        {"rosterUpdate", QJsonObject{{"memberId", "m1"}, {"isOnline", false}}, {"ben+", "Émile+", "Ava-", "zoe-"}},
        {"rosterUpdate", QJsonObject{{"memberId", "nobody"}, {"isOnline", true}}, {"ben+", "Émile+", "Ava-", "zoe-"}},
        {"presenceUpdate",
         QJsonArray{QJsonObject{{"memberId", "m2"}, {"isOnline", true}, {"lastSeenAt", "2027-01-02T09:59:00Z"}},
                    QJsonObject{{"memberId", "m4"}, {"isOnline", false}, {"lastSeenAt", "2027-01-02T09:58:00Z"}},
                    QJsonObject{{"memberId", "ghost"}, {"isOnline", true}}},
         {"Ava+", "ben+", "Émile-", "zoe-"}},
        {"memberJoined", QJsonObject{{"member", member("m5", "carl", false)}}, {"Ava+", "ben+", "carl+", "Émile-", "zoe-"}},
        {"memberBlocked", QJsonObject{{"memberId", "m3"}}, {"Ava+", "carl+", "Émile-", "zoe-"}},
        {"memberLeft", QJsonObject{{"memberId", "m5"}}, {"Ava+", "Émile-", "zoe-"}},
        {"memberRemoved", QJsonObject{{"memberId", "m4"}}, {"Ava+", "zoe-"}},
    };
    for (const auto& s : steps) {
        const size_t before = seen.size();
        server.send(0, s.action, s.payload);
        server.send(0, "noop");  // a marker: once it arrives, the step has been applied
        int noops = 0;
        auto stopNoop = rt->on("noop", [&](const QJsonValue&) { ++noops; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return noops == 1; }, 10000));
        stopNoop();
        EXPECT_EQ(names(), s.roster) << s.action;
        // Compares the expected roster with the last one the listener was given. A step that
        // changes nothing may notify or not; a step that changes something must.
        const bool changes = s.roster != (before ? seen.back() : std::vector<QString>{});
        if (changes) EXPECT_GT(seen.size(), before) << s.action << ": listener not told";
    }
    // Going offline stamps the time it was seen; a presence update sets the server's times.
    EXPECT_EQ(presence.member("m1")->lastSeenAt, "2027-01-02T10:00:00.000Z");
    // The server's text is kept as sent, without milliseconds, whereas the stamp made from the
    // local clock above has them.
    EXPECT_EQ(presence.member("m2")->lastSeenAt, "2027-01-02T09:59:00Z");
    // The variant form follows the same order as the roster, so Ava, the one member still online,
    // comes first.
    EXPECT_EQ(presence.rosterVariant().at(0).toMap().value("displayName").toString(), "Ava");

    // Offline empties the roster.
    release();
    // Releasing the last holder takes the channel offline, and the roster is emptied before
    // release returns. The listener is told of it as well, so a view does not keep showing members
    // of a closed room.
    EXPECT_EQ(presence.size(), 0);
    EXPECT_TRUE(seen.back().empty());
    stop();
}

}  // namespace
}  // namespace quorvy::testing
