// Accounts and guests against a scripted server: what silent refresh keeps or forgets,
// what is stored where, and the calls that must send nothing.

#include "online/AuthService.h"
#include "online/GuestIdentityService.h"
#include "online/tests/fake_http_server.h"
#include "online/tests/test_support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace quorvy::testing {
namespace {

// The answer to a successful refresh. Its tokens differ from the stored ones in the tests, so a
// check can tell a replaced token from an old one.
const QByteArray kSession =
    R"({"accessToken":"qa_next","refreshToken":"qr_next","expiresIn":900,
        "account":{"id":"u_1","email":"sam@example.com","displayName":"Sam","avatarKey":"fox","authProviders":["password"]}})";

// Database and secret store are shared by the services and the test, so a test can seed a
// credential first and look afterwards at where it ended up.
class IdentityTest : public ::testing::Test {
protected:
    std::shared_ptr<MessageService> messages = std::make_shared<MessageService>(true);
    std::shared_ptr<DatabaseService> db = std::make_shared<DatabaseService>(messages);
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();

    // Each call makes a new client and a new service for the given server, while database and
    // secrets carry over, much like a restart of the program.
    std::shared_ptr<AuthService> auth(const FakeHttpServer& server) {
        ajax = std::make_shared<AjaxService>(messages, server.baseUrl());
        return std::make_shared<AuthService>(ajax, db, secrets);
    }
    /// The credential columns of the database row: always empty.
    QStringList storedCredentialColumns() {
        // Collects each value that is not NULL, so even an empty string in one of these columns
        // would be noticed. The list is empty when there is no row or when all three columns are
        // NULL.
        auto s = db->prepare(QStringLiteral("SELECT clientKey, refreshToken, guestTokens FROM onlineIdentity"));
        QStringList values;
        while (s.step())
            for (int i = 0; i < 3; ++i)
                if (!s.isNull(i)) values << s.columnText(i);
        return values;
    }
    std::shared_ptr<AjaxService> ajax;
};

TEST_F(IdentityTest, SilentRefreshForgetsTheStoredTokenOnlyWhenTheServerRefusesIt) {
    struct Case {
        int status;
        QByteArray body;
        bool kept;
    };
    // Trouble on the server's side (500, 503) says nothing about the token, so it is kept for a
    // later try. The 4xx rows refuse the request itself, and the token is dropped.
    const Case cases[] = {
        {500, "<html>oops</html>", true},
        {503, R"({"status":"SERVER_BUSY","message":"Busy"})", true},
        {400, R"({"status":"VALIDATION_ERROR","message":"x"})", false},
        {401, R"({"status":"UNAUTHORIZED","message":"Your session has expired. Please sign in again."})", false},
        {403, R"({"status":"NOT_ALLOWED","message":"x"})", false},
    };
    for (const auto& c : cases) {
        FakeHttpServer server([&](const FakeRequest&) { return FakeResponse{c.status, c.body}; });
        auto service = auth(server);
        // Stored anew in each turn, because an earlier row may have removed it from the shared
        // store.
        IdentityStore(db, secrets).merge(IdentityChanges().withRefreshToken(QStringLiteral("qr_stored")));
        auto f = service->silentRefresh();
        ASSERT_TRUE(waitFor(f));
        // A failed refresh ends as "no account" and does not raise an error, whatever the status.
        EXPECT_FALSE(f.result().has_value());
        EXPECT_EQ(secrets->value(QStringLiteral("refreshToken")), c.kept ? QStringLiteral("qr_stored") : QString())
            << c.status;
        ASSERT_EQ(server.requests().size(), 1);
        EXPECT_EQ(QJsonDocument::fromJson(server.requests()[0].body).object().value("refreshToken").toString(),
                  QStringLiteral("qr_stored"));
        // The refresh token travels in the body only. No access token is held, and none is sent.
        EXPECT_FALSE(server.requests()[0].headers.contains("authorization"));
    }
}

TEST_F(IdentityTest, AdoptedSessionsKeepTheAccessTokenInMemoryAndTheRefreshTokenOutOfTheDatabase) {
    FakeHttpServer server([](const FakeRequest& r) {
        if (r.path == "/auth/refresh") return FakeResponse{200, kSession};
        if (r.path == "/auth/logout") return FakeResponse{500, "down"};
        return FakeResponse{404, {}};
    });
    auto service = auth(server);
    int changes = 0;
    // Returns the function that ends the subscription. The callback refers to the local counter,
    // so it is called before the test returns.
    auto stop = service->onAccountChange([&](const std::optional<Account>&) { ++changes; });

    EXPECT_TRUE(waitFor(service->silentRefresh()));  // nothing stored: no request
    EXPECT_TRUE(server.requests().isEmpty());

    IdentityStore(db, secrets).merge(IdentityChanges().withRefreshToken(QStringLiteral("qr_first")));
    // Both calls are made before the event loop runs again, so the first cannot have finished when
    // the second arrives.
    auto first = service->silentRefresh();
    auto second = service->silentRefresh();  // joins the first
    ASSERT_TRUE(waitFor(first));
    ASSERT_TRUE(waitFor(second));
    EXPECT_EQ(server.count("/auth/refresh"), 1);
    ASSERT_TRUE(first.result().has_value());
    EXPECT_EQ(first.result()->displayName, QStringLiteral("Sam"));
    EXPECT_TRUE(service->isAuthenticated());
    // The access token is read from the service, while the check of the database columns below
    // shows that neither token was written there.
    EXPECT_EQ(service->getAccessToken(), QStringLiteral("qa_next"));
    EXPECT_EQ(secrets->value(QStringLiteral("refreshToken")), QStringLiteral("qr_next"));  // rotated
    EXPECT_TRUE(storedCredentialColumns().isEmpty());
    // Two callers shared the refresh, but listeners hear of the new account once.
    EXPECT_EQ(changes, 1);

    // Signing out never fails towards the user, even when the server does.
    auto out = service->logout();
    ASSERT_TRUE(waitFor(out));
    EXPECT_EQ(endingOf(out), Ending::Value);
    // The logout request still carried the access token, so the local sign-out must not clear it
    // before the request is built.
    EXPECT_EQ(server.requests().last().headers.value("authorization"), "Bearer qa_next");
    EXPECT_FALSE(service->isAuthenticated());
    // The stored refresh token goes although the server answered 500. Otherwise the next silent
    // refresh would sign the user in again.
    EXPECT_TRUE(secrets->value(QStringLiteral("refreshToken")).isEmpty());
    EXPECT_EQ(changes, 2);
    stop();
}

TEST_F(IdentityTest, GuestCallsWithoutAnIdentitySendNothing) {
    // Any request would be answered with 200, so the empty request list below is what proves that
    // nothing was sent.
    FakeHttpServer server([](const FakeRequest&) { return FakeResponse{200, "{}"}; });
    auto a = std::make_shared<AjaxService>(messages, server.baseUrl());
    GuestIdentityService guest(db, a, secrets);
    ASSERT_TRUE(waitFor(guest.loadIdentity()));

    auto resumed = guest.resume();
    ASSERT_TRUE(waitFor(resumed));
    // Without a stored guest there is nothing to ask the server, and the status is decided
    // locally.
    EXPECT_EQ(resumed.result().status, QStringLiteral("unknown"));

    auto promoted = guest.promote(QJsonObject{{QStringLiteral("email"), "sam@example.com"}});
    ASSERT_TRUE(waitFor(promoted));
    try {
        // waitForFinished() rethrows the exception stored in the future. If none is thrown, the
        // next line fails the test.
        QFuture<QJsonValue>(promoted).waitForFinished();
        ADD_FAILURE() << "promote without a guest token went on";
    } catch (const std::runtime_error& e) {
        // A plain runtime_error with a fixed text, raised before any request is made.
        EXPECT_STREQ(e.what(), "No guest session available to promote");
    }
    EXPECT_TRUE(server.requests().isEmpty());

    const QString key = guest.getClientKey();
    // 64 lower-case hex digits, that is 32 bytes.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{64}$")).match(key).hasMatch());
    EXPECT_EQ(guest.getClientKey(), key);  // made once, kept for good
    EXPECT_EQ(secrets->value(QStringLiteral("clientKey")), key);
    EXPECT_TRUE(storedCredentialColumns().isEmpty());
}

TEST_F(IdentityTest, GuestTokensArePerRoomAndResumeReplacesThemWhole) {
    FakeHttpServer server([](const FakeRequest& r) {
        if (r.path == "/auth/guest")
            return FakeResponse{201, R"({"guest":{"id":"g_1","displayName":"Pixel","avatarKey":"robot"},"room":{"id":"room-a"},"token":"qg_a"})"};
        if (r.path == "/auth/guest/resume")
            return FakeResponse{200, R"({"status":"active","guest":{"id":"g_1","displayName":"Pixel","avatarKey":"robot"},
                                        "tokens":{"room-b":"qg_b2"},"rooms":[{"id":"room-b","name":"B"}]})"};
        return FakeResponse{200, "{}"};
    });
    auto a = std::make_shared<AjaxService>(messages, server.baseUrl());
    GuestIdentityService guest(db, a, secrets);
    ASSERT_TRUE(waitFor(guest.loadIdentity()));
    // A token for an unrelated room, set first to show that creating a session adds to the tokens
    // and does not replace them.
    guest.setRoomToken(QStringLiteral("room-x"), QStringLiteral("qg_x"));

    auto created = guest.createGuestSession(QStringLiteral("ABC123"), QStringLiteral("Pixel"), QStringLiteral("robot"));
    ASSERT_TRUE(waitFor(created));
    EXPECT_EQ(guest.guestId(), QStringLiteral("g_1"));
    EXPECT_EQ(guest.getRoomToken(QStringLiteral("room-a")), QStringLiteral("qg_a"));
    EXPECT_EQ(guest.getRoomToken(QStringLiteral("room-x")), QStringLiteral("qg_x"));  // other rooms' tokens stay
    const QJsonObject sent = QJsonDocument::fromJson(server.requests().last().body).object();
    // The server is given the same client key that the service keeps for later calls.
    EXPECT_EQ(sent.value("clientKey").toString(), guest.getClientKey());

    // The resolver hands a room's token to requests about that room.
    RequestOptions room;
    // No token is set in the options: naming the room is enough, since no account token is held
    // that would take precedence.
    room.roomId = QStringLiteral("room-a");
    ASSERT_TRUE(waitFor(a->get(QStringLiteral("/rooms/room-a"), room)));
    EXPECT_EQ(server.requests().last().headers.value("authorization"), "Bearer qg_a");

    auto resumed = guest.resume();
    ASSERT_TRUE(waitFor(resumed));
    EXPECT_EQ(resumed.result().status, QStringLiteral("active"));
    // Before resuming there were two tokens, for room-a and room-x. The answer lists only room-b,
    // so both are dropped and one remains.
    EXPECT_EQ(guest.roomTokenCount(), 1);
    EXPECT_EQ(guest.getRoomToken(QStringLiteral("room-b")), QStringLiteral("qg_b2"));

    // The table holds the guest's name, never a credential.
    auto s = db->prepare(QStringLiteral("SELECT guestId, guestDisplayName, guestAvatarKey FROM onlineIdentity"));
    // The row must exist here, or the check for empty credential columns below would pass without
    // proving anything.
    ASSERT_TRUE(s.step());
    EXPECT_EQ(s.columnText(0), QStringLiteral("g_1"));
    EXPECT_EQ(s.columnText(1), QStringLiteral("Pixel"));
    EXPECT_TRUE(storedCredentialColumns().isEmpty());
}

}  // namespace
}  // namespace quorvy::testing

namespace quorvy::testing {
namespace {

// A Qt message handler is a plain function pointer and cannot capture, so the lines are gathered
// in a global list.
QStringList g_secretStoreLog;
void collectSecretStoreLog(QtMsgType, const QMessageLogContext&, const QString& message) { g_secretStoreLog << message; }

// Passes with or without a system keyring, as the outcome depends on the machine. Both ways, a
// value just set must be readable at once and must not appear in the log.
TEST(KeychainSecretStoreTest, LoadsOrFallsBackToMemoryWithoutHangingStartUp) {
    // Installed before the store exists, so messages from its construction and loading are caught
    // too.
    const QtMessageHandler previous = qInstallMessageHandler(collectSecretStoreLog);
    {
        // The process id keeps runs at the same time from sharing entries in a real keyring.
        KeychainSecretStore store(QStringLiteral("identity-test-%1").arg(QCoreApplication::applicationPid()));
        auto loaded = store.load();
        // Loading has to end within 8 seconds, whether it succeeded or fell back to memory.
        EXPECT_TRUE(waitFor(loaded, 8000));
        // Records in the test report which of the two ways this run took.
        RecordProperty("secretStore", store.isPersistent() ? "system" : "memory");
        store.setValue(QStringLiteral("refreshToken"), QStringLiteral("qr_secret"));
        EXPECT_EQ(store.value(QStringLiteral("refreshToken")), QStringLiteral("qr_secret"));
        // Falling back must not be silent: the log has to say that secrets will not outlast the
        // run.
        if (!store.isPersistent()) {
            EXPECT_TRUE(g_secretStoreLog.join('\n').contains(QStringLiteral("kept in memory for this run only")));
        }
        store.setValue(QStringLiteral("refreshToken"), QString());  // leaves nothing behind in a real keyring
        EXPECT_TRUE(store.value(QStringLiteral("refreshToken")).isEmpty());
    }
    // The store is gone by now, so anything it logged while being destroyed has been collected as
    // well.
    qInstallMessageHandler(previous);
    for (const QString& line : g_secretStoreLog) EXPECT_FALSE(line.contains(QStringLiteral("qr_secret")));
}

}  // namespace
}  // namespace quorvy::testing
