// The REST client against a scripted local HTTP server: answers and errors, the token
// rule, the single shared refresh with one retry, cancellation and path encoding.

#include "online/AjaxService.h"
#include "online/AuthService.h"
#include "online/tests/fake_http_server.h"
#include "online/tests/test_support.h"

#include <gtest/gtest.h>

#include <QJsonObject>
#include <QPromise>
#include <QTcpServer>
#include <QUrl>

namespace quorvy::testing {
namespace {

// Runs the real client against a server on the local machine whose answers each test scripts in a
// lambda. A test starts requests, waits for their futures, then reads the result through
// apiErrorOf or endingOf and checks what the server recorded. For the refresh tests, ManualBridge
// plays the owner of the token and keeps a refresh open until the test ends it, which makes the
// order of events controllable. The message service is shared with the client, so user notices can
// be counted.
class AjaxTest : public ::testing::Test {
protected:
    std::shared_ptr<MessageService> messages = std::make_shared<MessageService>(true);

    // The suffix lets a test give the client a base address with an unusual ending.
    std::shared_ptr<AjaxService> client(const FakeHttpServer& server, const QString& suffix = {}) {
        return std::make_shared<AjaxService>(messages, server.baseUrl() + suffix);
    }
};

struct ErrorCase {
    int status;
    QByteArray body;
    QByteArray contentType;
    QString flag;
    QString message;
    // True only for a JSON object. HTML, an empty body and the array [1,2] all count as no body.
    bool hasBody;
};

TEST_F(AjaxTest, ErrorAnswersBecomeApiErrorsWithTheServersTextOrTheDefault) {
    // The row with status 409 has a readable object, but its status is a number and its message is
    // empty. Each of the two falls back to its default on its own, while the body is still kept.
    const ErrorCase cases[] = {
        {500, "<html><body>Internal Server Error</body></html>", "text/html", "SERVER_ERROR", ApiError::defaultText(), false},
        {400, R"({"status":"VALIDATION_ERROR","message":"Name is required"})", "application/json", "VALIDATION_ERROR",
         "Name is required", true},
        {403, R"({"status":"FORBIDDEN","message":"Please verify your email address before signing in."})",
         "application/json", "FORBIDDEN", "Please verify your email address before signing in.", true},
        {409, R"({"status":7,"message":""})", "application/json", "SERVER_ERROR", ApiError::defaultText(), true},
        {404, "", "application/json", "SERVER_ERROR", ApiError::defaultText(), false},
        {502, "[1,2]", "application/json", "SERVER_ERROR", ApiError::defaultText(), false},
    };
    for (const auto& c : cases) {
        // The handler refers to the loop variable, which works because each case has its own
        // server that is gone before the next case begins.
        FakeHttpServer server([&](const FakeRequest&) { return FakeResponse{c.status, c.body, c.contentType}; });
        auto ajax = client(server);
        auto f = ajax->get(QStringLiteral("/thing"));
        // An assertion, because the ending of the request is read next and needs a finished
        // future.
        ASSERT_TRUE(waitFor(f));
        const auto error = apiErrorOf(f);
        ASSERT_TRUE(error) << c.status;
        EXPECT_EQ(error->httpStatus(), c.status);
        EXPECT_EQ(error->statusFlag(), c.flag) << c.status;
        EXPECT_EQ(error->message(), c.message) << c.status;
        EXPECT_EQ(error->body().has_value(), c.hasBody) << c.status;
        // The error's own message must win over the fallback handed in.
        EXPECT_EQ(errorText(std::make_exception_ptr(*error), QStringLiteral("fallback")), c.message);
    }
}

TEST_F(AjaxTest, SuccessAnswersGiveTheBodyOrNoValue) {
    FakeHttpServer server([](const FakeRequest& r) {
        if (r.path == "/empty") return FakeResponse{204, {}};
        if (r.path == "/html") return FakeResponse{200, "<p>hello</p>", "text/html"};
        if (r.path == "/blank") return FakeResponse{200, ""};
        return FakeResponse{200, R"({"ok":true,"items":[1,2]})"};
    });
    auto ajax = client(server);
    // All four requests are started before the first wait, so they may overlap and each future
    // must still get its own answer.
    auto empty = ajax->post(QStringLiteral("/empty"));
    auto html = ajax->get(QStringLiteral("/html"));
    auto blank = ajax->get(QStringLiteral("/blank"));
    auto json = ajax->get(QStringLiteral("/json"));
    for (auto* f : {&empty, &html, &blank, &json}) ASSERT_TRUE(waitFor(*f));
    // Undefined means that there is no value, which differs from a JSON null. A success whose body
    // is HTML or blank ends this way and not as an error.
    EXPECT_TRUE(empty.result().isUndefined());
    EXPECT_TRUE(html.result().isUndefined());
    EXPECT_TRUE(blank.result().isUndefined());
    EXPECT_EQ(json.result().toObject().value(QStringLiteral("ok")).toBool(), true);
}

TEST_F(AjaxTest, TransportFailureIsNetworkErrorWithTheOfflineText) {
    quint16 port = 0;
    {
        QTcpServer probe;
        // Port 0 lets the system choose a free port. Closing the probe then leaves a port number
        // where a connection should be refused.
        probe.listen(QHostAddress::LocalHost, 0);
        port = probe.serverPort();
    }  // closed again: nothing listens there
    auto ajax = std::make_shared<AjaxService>(messages, QStringLiteral("http://127.0.0.1:%1").arg(port));
    auto f = ajax->post(QStringLiteral("/auth/login"), QJsonObject{});
    ASSERT_TRUE(waitFor(f));
    const auto error = apiErrorOf(f);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->statusFlag(), QStringLiteral("NETWORK_ERROR"));
    // Zero marks that no HTTP answer arrived at all.
    EXPECT_EQ(error->httpStatus(), 0);
    EXPECT_EQ(error->message(), QStringLiteral("You appear to be offline. Check your connection and try again."));
    EXPECT_FALSE(isApiError(std::make_exception_ptr(std::runtime_error("x"))));
    // Only an ApiError's text is meant for users; the text of another exception is replaced by the
    // default.
    EXPECT_EQ(errorText(std::make_exception_ptr(std::runtime_error("internal detail"))), ApiError::defaultText());

    ajax->notifyError(std::make_exception_ptr(*error));
    // Stops here if no notice was added, since row 0 is read next.
    ASSERT_EQ(messages->count(), 1);
    EXPECT_EQ(messages->data(messages->index(0), MessageService::MessageRole).toString(), error->message());
    EXPECT_EQ(messages->data(messages->index(0), MessageService::TypeRole).toString(), QStringLiteral("error"));
}

TEST_F(AjaxTest, HeadersFollowTheTokenRule) {
    FakeHttpServer server([](const FakeRequest&) { return FakeResponse{200, "{}"}; });
    auto ajax = client(server, QStringLiteral("//"));  // trailing slashes never double up
    QString held;
    // The first function reads the variable by reference, so a case changes the held token by
    // plain assignment. The second is the refresh, which is not needed here because the server
    // answers 200 each time.
    ajax->setAuthTokenBridge({[&] { return held; }, [] { return QtFuture::makeReadyFuture(QString()); }});
    // Knows a guest token for room r1 only, so r2 shows what happens when a room has none.
    ajax->setGuestTokenResolver([](const QString& room) { return room == "r1" ? QStringLiteral("qg_room1") : QString(); });

    struct Case {
        QString held;
        RequestOptions options;
        QByteArray expected;  // Authorization header, empty for none
    };
    RequestOptions explicitToken;
    explicitToken.token = QStringLiteral("qg_explicit");
    RequestOptions noAuth;
    noAuth.auth = false;
    // Set on purpose together with auth = false, to show that switching authorisation off beats
    // even an explicit token.
    noAuth.token = QStringLiteral("qg_explicit");
    RequestOptions room;
    room.roomId = QStringLiteral("r1");
    RequestOptions otherRoom;
    otherRoom.roomId = QStringLiteral("r2");
    // The rows fix the precedence: auth = false sends nothing, then an explicit token wins, then
    // the held token, and the room's guest token is used only when no token is held.
    const Case cases[] = {
        {{}, {}, {}},
        {QStringLiteral("qa_held"), {}, "Bearer qa_held"},
        {QStringLiteral("qa_held"), explicitToken, "Bearer qg_explicit"},
        {QStringLiteral("qa_held"), noAuth, {}},
        {QStringLiteral("qa_held"), room, "Bearer qa_held"},
        {{}, room, "Bearer qg_room1"},
        {{}, otherRoom, {}},
    };
    int i = 0;
    for (const auto& c : cases) {
        held = c.held;
        auto f = ajax->get(QStringLiteral("/case/%1").arg(i), c.options);
        ASSERT_TRUE(waitFor(f));
        // Requests run one at a time here, so the last one recorded belongs to this case.
        const FakeRequest& seen = server.requests().last();
        // The base address ended in two slashes, yet the path starts with exactly one.
        EXPECT_EQ(seen.path, QByteArray("/case/") + QByteArray::number(i));
        EXPECT_EQ(seen.headers.value("authorization"), c.expected) << "case " << i;
        EXPECT_EQ(seen.headers.value("accept"), "application/json");
        // A GET has no body to describe; the PUT below does send the header.
        EXPECT_FALSE(seen.headers.contains("content-type"));
        ++i;
    }
    auto withBody = ajax->put(QStringLiteral("/profile"), QJsonObject{{QStringLiteral("displayName"), "Sam"}});
    ASSERT_TRUE(waitFor(withBody));
    EXPECT_EQ(server.requests().last().method, "PUT");
    EXPECT_EQ(server.requests().last().headers.value("content-type"), "application/json");
    EXPECT_EQ(server.requests().last().body, R"({"displayName":"Sam"})");
    // A DELETE may carry a body too, and it must arrive like that of a PUT.
    auto deleteWithBody = ajax->del(QStringLiteral("/profile"), QJsonObject{{QStringLiteral("password"), "pw"}});
    ASSERT_TRUE(waitFor(deleteWithBody));
    EXPECT_EQ(server.requests().last().method, "DELETE");
    EXPECT_EQ(server.requests().last().body, R"({"password":"pw"})");
}

TEST_F(AjaxTest, PathValuesStayOneSegment) {
    FakeHttpServer server([](const FakeRequest&) { return FakeResponse{200, "{}"}; });
    auto ajax = client(server);
    // A dot is encoded twice, "." to %2E to %252E, because URL handling may treat %2E as a dot and
    // resolve the segment away. An empty value becomes %25, so the segment does not vanish and
    // leave two slashes in a row.
    const struct {
        QString value;
        QByteArray sent;
    } cases[] = {
        {QStringLiteral("../../rooms/42/leave?x=1#y"), "/rooms/code/..%2F..%2Frooms%2F42%2Fleave%3Fx%3D1%23y/join"},
        {QStringLiteral(".."), "/rooms/code/%252E%252E/join"},
        {QStringLiteral("."), "/rooms/code/%252E/join"},
        {QString(), "/rooms/code/%25/join"},
        {QStringLiteral("AB12-x_y"), "/rooms/code/AB12-x_y/join"},
        {QStringLiteral("Zoë & co"), "/rooms/code/Zo%C3%AB%20%26%20co/join"},
    };
    for (const auto& c : cases) {
        auto f = ajax->post(QStringLiteral("/rooms/code/") + AjaxService::segment(c.value) + QStringLiteral("/join"));
        ASSERT_TRUE(waitFor(f));
        EXPECT_EQ(server.requests().last().path, c.sent) << c.value.toStdString();
    }
    // Encoding & and = keeps the value from adding a parameter of its own, and a space is sent as
    // %20, not as a plus sign.
    auto q = ajax->get(QStringLiteral("/quiz/pack?category=") + AjaxService::queryValue(QStringLiteral("a&b=c d")));
    ASSERT_TRUE(waitFor(q));
    EXPECT_EQ(server.requests().last().path, "/quiz/pack?category=a%26b%3Dc%20d");
}

// Global because Qt takes a plain function pointer as message handler, which cannot capture a
// local list.
QStringList g_ajaxLog;
void collectAjaxLog(QtMsgType, const QMessageLogContext&, const QString& message) { g_ajaxLog << message; }

TEST_F(AjaxTest, AFailureIsLoggedWithItsPathAsSentEvenWhenThePathHoldsPercentSigns) {
    FakeHttpServer server([](const FakeRequest&) { return FakeResponse{403, R"({"status":"NOT_ALLOWED","message":"No."})"}; });
    auto ajax = client(server);
    g_ajaxLog.clear();
    // The handler applies to the whole process, so the previous one is kept and put back once the
    // request has ended.
    const QtMessageHandler previous = qInstallMessageHandler(collectAjaxLog);
    auto f = ajax->post(QStringLiteral("/rooms/") + AjaxService::segment(QStringLiteral("a/b")) + QStringLiteral("/leave"));
    ASSERT_TRUE(waitFor(f));
    qInstallMessageHandler(previous);
    // The %2 in a%2Fb looks like a place marker of QString::arg, so a log line built by repeated
    // arg calls could have its path overwritten by a later value.
    EXPECT_TRUE(g_ajaxLog.join('\n').contains(QStringLiteral("AjaxService POST /rooms/a%2Fb/leave failed with 403 (NOT_ALLOWED)")))
        << g_ajaxLog.join('\n').toStdString();
}

/// A bridge whose refresh the test finishes by hand, counting the refreshes asked for.
struct ManualBridge {
    QString held = QStringLiteral("qa_old");
    int refreshes = 0;
    // Shared so that finish() can reach the promise after the refresh function has returned. Each
    // refresh replaces it, so finish() always ends the latest one.
    std::shared_ptr<QPromise<QString>> pending;

    // Both functions capture this object's address, so it must stay where it is for as long as the
    // client may call them.
    AuthTokenBridge bridge() {
        return {[this] { return held; },
                [this] {
                    // Counted when asked for, not when finished, so a test can see a second
                    // refresh while the first is still open.
                    ++refreshes;
                    pending = std::make_shared<QPromise<QString>>();
                    pending->start();
                    return pending->future();
                }};
    }
    // An empty token stands for a failed refresh: the held token stays, but the waiting client is
    // still answered. A new token is stored before the promise finishes, because the retry may
    // start at once and read it.
    void finish(const QString& token) {
        if (!token.isEmpty()) held = token;
        pending->addResult(token);
        pending->finish();
    }
};

TEST_F(AjaxTest, ConcurrentExpiredRequestsShareOneRefreshAndRetryOnce) {
    // Accepts only the new token, so a first try with the old one gets 401 and the retry gets 200.
    FakeHttpServer server([](const FakeRequest& r) {
        if (r.headers.value("authorization") == "Bearer qa_new") return FakeResponse{200, R"({"ok":1})"};
        return FakeResponse{401, R"({"status":"UNAUTHORIZED","message":"Your session has expired. Please sign in again."})"};
    });
    auto ajax = client(server);
    ManualBridge bridge;
    ajax->setAuthTokenBridge(bridge.bridge());

    auto a = ajax->get(QStringLiteral("/profile"));
    auto b = ajax->get(QStringLiteral("/rooms"));
    // Both requests must have reached the server with the refresh still open; otherwise the two
    // could simply have run one after the other.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2 && bridge.refreshes == 1; }, 5000));
    // Gives the second 401 time to arrive, so that a refresh of its own would show in the counter.
    QTest::qWait(50);
    EXPECT_EQ(bridge.refreshes, 1);  // the second 401 joined the refresh in flight
    bridge.finish(QStringLiteral("qa_new"));
    ASSERT_TRUE(waitFor(a));
    ASSERT_TRUE(waitFor(b));
    EXPECT_EQ(a.result().toObject().value(QStringLiteral("ok")).toInt(), 1);
    EXPECT_EQ(b.result().toObject().value(QStringLiteral("ok")).toInt(), 1);
    // Two requests per path: the refused first try and one retry.
    EXPECT_EQ(server.count("/profile"), 2);
    EXPECT_EQ(server.count("/rooms"), 2);
    EXPECT_EQ(bridge.refreshes, 1);

    // The refresh is forgotten when it ends: a later 401 starts a new one.
    bridge.held = QStringLiteral("qa_stale");
    auto c = ajax->get(QStringLiteral("/again"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bridge.refreshes == 2; }, 5000));
    bridge.finish(QStringLiteral("qa_new"));
    ASSERT_TRUE(waitFor(c));
    EXPECT_EQ(endingOf(c), Ending::Value);
}

TEST_F(AjaxTest, OnlyRequestsThatCarriedTheHeldTokenRefresh) {
    // Refuses any token, even a refreshed one, so only the client's own rule can end the retrying.
    FakeHttpServer server([](const FakeRequest&) {
        return FakeResponse{401, R"({"status":"UNAUTHORIZED","message":"Your session has expired. Please sign in again."})"};
    });
    auto ajax = client(server);
    ManualBridge bridge;
    ajax->setAuthTokenBridge(bridge.bridge());

    RequestOptions explicitToken;
    explicitToken.token = QStringLiteral("qg_guest");
    RequestOptions noAuth;
    noAuth.auth = false;
    // A 401 for an explicit token says nothing about the held one, so refreshing would not help
    // this request.
    auto guest = ajax->post(QStringLiteral("/auth/guest/promote"), QJsonObject{}, explicitToken);
    // The refresh call itself goes out without the held token. If its 401 asked for a refresh, a
    // failed refresh would lead to another.
    auto refresh = ajax->post(QStringLiteral("/auth/refresh"), QJsonObject{}, noAuth);
    ASSERT_TRUE(waitFor(guest));
    ASSERT_TRUE(waitFor(refresh));
    EXPECT_EQ(apiErrorOf(guest)->httpStatus(), 401);
    EXPECT_EQ(apiErrorOf(refresh)->statusFlag(), QStringLiteral("UNAUTHORIZED"));
    // Stays at zero although the bridge does hold a token.
    EXPECT_EQ(bridge.refreshes, 0);

    // A retry that is refused again is raised; there is no second refresh.
    auto held = ajax->get(QStringLiteral("/profile"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bridge.refreshes == 1; }, 5000));
    bridge.finish(QStringLiteral("qa_new"));
    ASSERT_TRUE(waitFor(held));
    EXPECT_EQ(apiErrorOf(held)->httpStatus(), 401);
    EXPECT_EQ(server.count("/profile"), 2);
    EXPECT_EQ(bridge.refreshes, 1);

    // A refresh that yields nothing raises the first 401 without a retry.
    bridge.held = QStringLiteral("qa_stale");
    auto failed = ajax->get(QStringLiteral("/rooms"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bridge.refreshes == 2; }, 5000));
    // Ends the refresh with an empty token, so there is nothing to retry with.
    bridge.finish({});
    ASSERT_TRUE(waitFor(failed));
    EXPECT_EQ(apiErrorOf(failed)->httpStatus(), 401);
    EXPECT_EQ(server.count("/rooms"), 1);
}

TEST_F(AjaxTest, CancellationIsPassedOnAndIsNoApiError) {
    FakeHttpServer server([](const FakeRequest& r) {
        if (r.path == "/expired") return FakeResponse{401, R"({"status":"UNAUTHORIZED","message":"x"})"};
        // The last argument holds the request open without an answer, so that it can only end by
        // being cancelled.
        return FakeResponse{200, {}, "application/json", true};
    });
    auto ajax = client(server);
    ManualBridge bridge;
    ajax->setAuthTokenBridge(bridge.bridge());

    auto byFuture = ajax->get(QStringLiteral("/slow"));
    CancelSignal signal;
    RequestOptions options;
    // The options hold only a pointer, so the signal is declared outside them and lives until the
    // request has ended.
    options.signal = &signal;
    auto bySignal = ajax->get(QStringLiteral("/slow"), options);
    // Both requests have to be at the server first, so that the cancellation meets open
    // connections.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.requests().size() == 2; }, 5000));
    byFuture.cancel();
    signal.cancel();
    ASSERT_TRUE(waitFor(byFuture));
    ASSERT_TRUE(waitFor(bySignal));
    EXPECT_EQ(endingOf(byFuture), Ending::Cancelled);
    EXPECT_EQ(endingOf(bySignal), Ending::Cancelled);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.closedHeld() == 2; }, 5000));  // the connections were dropped

    // Cancelled while waiting for the refresh: no retry is sent.
    auto waiting = ajax->get(QStringLiteral("/expired"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return bridge.refreshes == 1; }, 5000));
    waiting.cancel();
    // Must end while the refresh is still open, so a cancelled caller does not wait for it.
    ASSERT_TRUE(waitFor(waiting));
    // A good token at this point is what would set off a retry; the short wait gives a wrong one
    // time to reach the server.
    bridge.finish(QStringLiteral("qa_new"));
    QTest::qWait(50);
    EXPECT_EQ(endingOf(waiting), Ending::Cancelled);
    EXPECT_EQ(server.count("/expired"), 1);
    // None of the three cancellations may put up a notice for the user.
    EXPECT_EQ(messages->count(), 0);
}

}  // namespace
}  // namespace quorvy::testing
