// The real client services against the real quorvy-server on loopback: sign-up and
// verification by the mailed code, refused sign-in before verification, refresh rotation
// and reuse, one shared refresh for concurrent expired requests, and the start-up of the
// online identity online and offline.

#include "app/services/register_services.h"
#include "app/store/AppStore.h"
#include "app/store/ProfileActions.h"
#include "online/AccountActions.h"
#include "online/AuthService.h"
#include "online/GuestIdentityService.h"
#include "online/tests/server_process.h"
#include "online/tests/test_support.h"

#include <gtest/gtest.h>

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTcpServer>

namespace quorvy::testing {
namespace {

// Filled by collect() and shared by the whole suite. SetUp() clears it before each test, so a
// search through it covers only what the current test logged.
QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;

// Keeps a copy of the message and then hands it on to the handler that was installed before, so
// test output still appears as usual.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    g_log << message;
    if (g_previousHandler) g_previousHandler(type, context, message);
}

/// One installation of the program: its services, stores and credentials.
struct Client {
    ServiceContainer services;
    // Each Client has its own store, so anything a second Client knows about an earlier one has to
    // come through what the two were given in common, above all the secret store.
    AppStore store{true};
    std::unique_ptr<ProfileActions> profiles;
    std::unique_ptr<AccountActions> accounts;

    // Registers the standard services first, then AuthService and GuestIdentityService again under
    // the same names with factories that capture the given secret store. Both services therefore
    // share one set of credentials, which the test also holds and can read or change from outside.
    Client(const QString& baseUrl, std::shared_ptr<SecretStore> secrets) {
        AppConfig config;
        config.apiBaseUrl = baseUrl;
        config.onlineEnabled = true;
        registerServices(services, {}, config);
        // This installation's credentials, so a later "start" of it can find them again.
        services.registerSingletonFactory(
            "AuthService", "$auth",
            [secrets](Resolver& r) {
                return makeInstance(std::make_shared<AuthService>(r.get<AjaxService>("AjaxService"),
                                                                  r.get<DatabaseService>("DatabaseService"), secrets));
            },
            AuthService::Dependencies::names());
        services.registerSingletonFactory(
            "GuestIdentityService", "$guest",
            [secrets](Resolver& r) {
                return makeInstance(std::make_shared<GuestIdentityService>(
                    r.get<DatabaseService>("DatabaseService"), r.get<AjaxService>("AjaxService"), secrets));
            },
            GuestIdentityService::Dependencies::names());
        profiles = std::make_unique<ProfileActions>(services, &store);
        accounts = std::make_unique<AccountActions>(services, &store, profiles.get());
    }
    // Tears down in reverse order of use. AccountActions was given a raw pointer to
    // ProfileActions, so it goes first, and both were given the services and the store, so the
    // service instances are cleared only after them. The store, a plain member, outlives this
    // body.
    ~Client() {
        accounts.reset();
        profiles.reset();
        services.clearInstances();
    }
    std::shared_ptr<AuthService> auth() { return services.get<AuthService>("AuthService"); }
    std::shared_ptr<AjaxService> ajax() { return services.get<AjaxService>("AjaxService"); }
};

class ServerFlowTest : public ::testing::Test {
protected:
    // One server process serves the whole suite, so tests share its database and each must sign up
    // with its own address. Without a server program the pointer stays null and SetUp() skips. A
    // failed start is kept as text, because SetUp() can then report it in the test that needed the
    // server.
    static void SetUpTestSuite() {
        if (ServerProcess::binary().isEmpty()) return;
        server = new ServerProcess;
        if (!server->start()) startError = server->error();
        g_previousHandler = qInstallMessageHandler(collect);
    }
    static void TearDownTestSuite() {
        // When the suite was set up without a server no handler was installed and the saved
        // pointer is null, which makes Qt use its default handler again.
        qInstallMessageHandler(g_previousHandler);
        delete server;
        server = nullptr;
    }
    void SetUp() override {
        if (!server) GTEST_SKIP() << "quorvy-server is not built in this build";
        ASSERT_TRUE(startError.isEmpty()) << startError.toStdString();
        g_log.clear();
    }

    /// Signs up, reads the code from the mail folder and verifies: signed in.
    Account signUp(Client& client, const QString& email, const QString& name) {
        // The checks here are EXPECT and not ASSERT because a fatal assertion can only be used in
        // a function that returns void, and this one returns the account.
        auto registered = client.auth()->registerAccount(name, email, QStringLiteral("password1"), QStringLiteral("fox"));
        EXPECT_TRUE(waitFor(registered));
        EXPECT_EQ(registered.result().toObject().value("status").toString(), QStringLiteral("verificationRequired"));
        // takeCode() deletes the mail it reads, so the code can be fetched only once and has to be
        // kept for the next call.
        const QString code = server->takeCode(email);
        EXPECT_EQ(code.size(), 6);
        auto verified = client.auth()->verifyEmail(email, code);
        EXPECT_TRUE(waitFor(verified));
        return verified.result();
    }

    /// No log line holds a credential.
    static void expectNoSecretLogged(const QStringList& secrets) {
        for (const QString& line : g_log)
            for (const QString& secret : secrets) {
                // An empty text is contained in every string, so without this test an absent
                // credential would make each log line count as a leak.
                if (!secret.isEmpty()) {
                    EXPECT_FALSE(line.contains(secret)) << line.toStdString();
                }
            }
    }

    static inline ServerProcess* server = nullptr;
    static inline QString startError;
};

TEST_F(ServerFlowTest, SignUpVerifyByMailedCodeThenSignedIn) {
    // The test keeps its own handle on the store, so it can look at the refresh token directly and
    // not only through the client.
    auto secrets = std::make_shared<MemorySecretStore>();
    Client client(server->baseUrl(), secrets);
    const QString email = QStringLiteral("flow.one@example.com");
    auto registered = client.auth()->registerAccount(QStringLiteral("Sam Flow"), email, QStringLiteral("password1"),
                                                     QStringLiteral("fox"));
    ASSERT_TRUE(waitFor(registered));
    EXPECT_FALSE(client.auth()->isAuthenticated());  // sign-up does not sign in

    // The password is right but the address is not verified yet.
    auto early = client.auth()->login(email, QStringLiteral("password1"));
    ASSERT_TRUE(waitFor(early));
    // The future ends with an exception, so the error is taken out through apiErrorOf(); calling
    // result() here would throw it into the test.
    const auto refused = apiErrorOf(early);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->statusFlag(), QStringLiteral("FORBIDDEN"));
    EXPECT_EQ(refused->httpStatus(), 403);
    // Matches any wording built on the stem, such as "verify" or "Verification", so the message
    // can be rephrased without breaking the test.
    EXPECT_TRUE(refused->message().contains(QStringLiteral("verif"), Qt::CaseInsensitive));

    const QString code = server->takeCode(email);
    ASSERT_EQ(code.size(), 6);
    auto verified = client.auth()->verifyEmail(email, code);
    ASSERT_TRUE(waitFor(verified));
    // Checked before result() is called, since result() rethrows the stored exception when the
    // future failed.
    ASSERT_EQ(endingOf(verified), Ending::Value);
    const Account account = verified.result();
    EXPECT_EQ(account.displayName, QStringLiteral("Sam Flow"));
    EXPECT_TRUE(account.hasPassword());
    EXPECT_TRUE(client.auth()->isAuthenticated());
    const QString refreshToken = secrets->value(QStringLiteral("refreshToken"));
    EXPECT_TRUE(refreshToken.startsWith(QStringLiteral("qr_")));

    // Verification signed in only the AuthService. The application store learns of it through
    // these two calls, which set the status and give the account an active profile built from its
    // name and avatar key.
    client.accounts->markAuthenticated(account);
    ASSERT_TRUE(client.accounts->ensureProfileForAccount(account).contains(QStringLiteral("profile")));
    EXPECT_EQ(client.store.authStatus(), QStringLiteral("authenticated"));
    const QVariantMap active = client.store.activeProfile().toMap();
    EXPECT_EQ(active.value("name").toString(), QStringLiteral("Sam Flow"));
    EXPECT_EQ(active.value("ageGroup").toString(), QStringLiteral("adult"));
    EXPECT_EQ(active.value("avatarKey").toString(), QStringLiteral("fox"));

    auto profile = client.auth()->getProfile();
    ASSERT_TRUE(waitFor(profile));
    EXPECT_EQ(profile.result().email, email);
    // Taken before the sign-out, because afterwards the client is no longer expected to hold it
    // and the test still wants to present it to the server.
    const QString accessToken = client.auth()->getAccessToken();

    auto out = client.accounts->signOut();
    ASSERT_TRUE(waitFor(out));
    EXPECT_EQ(client.store.authStatus(), QStringLiteral("anonymous"));
    // Passes for an invalid variant as well as for a valid one holding null; only a variant with a
    // real value in it counts as an account left behind.
    EXPECT_FALSE(client.store.account().isValid() && !client.store.account().isNull());
    EXPECT_TRUE(secrets->value(QStringLiteral("refreshToken")).isEmpty());
    // The old access token is set by hand on a plain request, which shows that the server itself
    // refuses it after sign-out, not merely that the client forgot it.
    RequestOptions old;
    old.token = accessToken;
    auto afterLogout = client.ajax()->get(QStringLiteral("/profile"), old);
    ASSERT_TRUE(waitFor(afterLogout));
    EXPECT_EQ(apiErrorOf(afterLogout)->httpStatus(), 401);

    // Looks for the raw token text in the bytes of the server's files while the server is still
    // running. A token kept in another form, such as a digest, would not match.
    EXPECT_FALSE(server->dataFolderBytes().contains(refreshToken.toUtf8()));
    EXPECT_FALSE(server->dataFolderBytes().contains(accessToken.toUtf8()));
    expectNoSecretLogged({refreshToken, accessToken, code});
}

TEST_F(ServerFlowTest, RefreshRotatesARetryInTheGraceGetsTheSamePairAndLaterReuseEndsTheSession) {
    auto secrets = std::make_shared<MemorySecretStore>();
    Client client(server->baseUrl(), secrets);
    signUp(client, QStringLiteral("flow.two@example.com"), QStringLiteral("Rota"));
    // Both halves of the first pair are noted, because the refresh replaces them and the later
    // steps put the old refresh token back on purpose.
    const QString first = secrets->value(QStringLiteral("refreshToken"));
    const QString firstAccess = client.auth()->getAccessToken();

    auto refreshed = client.auth()->silentRefresh();
    ASSERT_TRUE(waitFor(refreshed));
    ASSERT_TRUE(refreshed.result().has_value());
    const QString second = secrets->value(QStringLiteral("refreshToken"));
    EXPECT_NE(second, first);
    EXPECT_NE(client.auth()->getAccessToken(), firstAccess);

    // The exchanged token presented again at once (a lost answer, a second window): the
    // same new pair comes back and the session goes on.
    IdentityStore(client.services.get<DatabaseService>("DatabaseService"), secrets)
        .merge(IdentityChanges().withRefreshToken(first));
    // The refresh works from the stored token, so after the merge it presents the first one again.
    // Getting the second token back, and not a third, shows that the server repeated its earlier
    // answer.
    auto retried = client.auth()->silentRefresh();
    ASSERT_TRUE(waitFor(retried));
    ASSERT_TRUE(retried.result().has_value());
    EXPECT_EQ(secrets->value(QStringLiteral("refreshToken")), second);

    // Presented again after the grace period: refused, forgotten, and the whole session ends.
    QTest::qWait(1300);
    IdentityStore(client.services.get<DatabaseService>("DatabaseService"), secrets)
        .merge(IdentityChanges().withRefreshToken(first));
    auto reused = client.auth()->silentRefresh();
    ASSERT_TRUE(waitFor(reused));
    EXPECT_FALSE(reused.result().has_value());
    EXPECT_TRUE(secrets->value(QStringLiteral("refreshToken")).isEmpty());
    EXPECT_TRUE(g_log.join('\n').contains(QStringLiteral("Silent refresh failed")));

    // The refusal emptied the store, so the newest token has to be put back by hand. It was good
    // until the reuse, and its refusal now shows that the reuse ended more than the token that was
    // presented.
    IdentityStore(client.services.get<DatabaseService>("DatabaseService"), secrets)
        .merge(IdentityChanges().withRefreshToken(second));
    auto revoked = client.auth()->silentRefresh();
    ASSERT_TRUE(waitFor(revoked));
    EXPECT_FALSE(revoked.result().has_value());
    expectNoSecretLogged({first, second, firstAccess});
}

TEST_F(ServerFlowTest, ConcurrentExpiredRequestsCauseOneRefreshAndTwoRetries) {
    auto secrets = std::make_shared<MemorySecretStore>();
    Client client(server->baseUrl(), secrets);
    const Account account = signUp(client, QStringLiteral("flow.three@example.com"), QStringLiteral("Duo"));
    // The held access token is no longer accepted; the stored refresh token still is.
    client.auth()->adoptTokens({QStringLiteral("qa_expired"), secrets->value(QStringLiteral("refreshToken")), account});

    QMap<QString, QList<int>> answers;  // path → statuses, in order
    // Counts at the network layer, below the services, because the futures show only the final
    // result and would hide the refused first attempts and the refresh between them.
    QObject::connect(client.ajax()->network(), &QNetworkAccessManager::finished, [&](QNetworkReply* reply) {
        answers[reply->url().path()] << reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    });
    // Both calls are made before the event loop runs again, so neither can see the other's answer
    // and both go out with the refused token.
    auto a = client.auth()->getProfile();
    auto b = client.auth()->getDeletionPreview();
    ASSERT_TRUE(waitFor(a));
    ASSERT_TRUE(waitFor(b));
    ASSERT_EQ(endingOf(a), Ending::Value);
    ASSERT_EQ(endingOf(b), Ending::Value);
    EXPECT_EQ(a.result().id, account.id);
    EXPECT_EQ(b.result().reauthMethod, QStringLiteral("password"));
    // A list with a single 200 proves that exactly one refresh was sent; a refresh for each
    // request would give two entries.
    EXPECT_EQ(answers.value(QStringLiteral("/auth/refresh")), QList<int>{200});
    // Refused once, then answered on the retry. The outer parentheses keep the comma inside the
    // braces from splitting the macro's arguments.
    EXPECT_EQ(answers.value(QStringLiteral("/profile")), (QList<int>{401, 200}));
    EXPECT_EQ(answers.value(QStringLiteral("/profile/deletion-preview")), (QList<int>{401, 200}));
}

TEST_F(ServerFlowTest, StartingOfflineKeepsTheStoredSignInForTheNextStart) {
    auto secrets = std::make_shared<MemorySecretStore>();
    QString stored;
    {
        // The inner scope destroys this client before the next one is built, as if the program had
        // been closed; the secret store lives on outside it.
        Client first(server->baseUrl(), secrets);
        signUp(first, QStringLiteral("flow.four@example.com"), QStringLiteral("Nomad"));
        stored = secrets->value(QStringLiteral("refreshToken"));
    }
    ASSERT_FALSE(stored.isEmpty());

    quint16 closedPort = 0;
    {
        // Port 0 lets the system choose a free port. Once the probe is destroyed nothing listens
        // there, so a connection is refused at once and the test need not wait for a timeout.
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost, 0);
        closedPort = probe.serverPort();
    }
    {
        Client offline(QStringLiteral("http://127.0.0.1:%1").arg(closedPort), secrets);
        // The status before the start-up has settled; it must not stay so, even when the server
        // cannot be reached.
        EXPECT_EQ(offline.store.authStatus(), QStringLiteral("unknown"));
        auto settled = offline.accounts->initOnlineIdentity();
        ASSERT_TRUE(waitFor(settled));
        EXPECT_EQ(offline.store.authStatus(), QStringLiteral("anonymous"));
        EXPECT_EQ(secrets->value(QStringLiteral("refreshToken")), stored);  // kept for the next start
    }

    // The same credentials with a reachable server: this start has to sign in from the stored
    // token alone, with no password given.
    Client online(server->baseUrl(), secrets);
    auto settled = online.accounts->initOnlineIdentity();
    ASSERT_TRUE(waitFor(settled));
    EXPECT_EQ(online.store.authStatus(), QStringLiteral("authenticated"));
    EXPECT_EQ(online.store.account().toMap().value("displayName").toString(), QStringLiteral("Nomad"));
    EXPECT_EQ(online.store.activeProfile().toMap().value("name").toString(), QStringLiteral("Nomad"));
    EXPECT_NE(secrets->value(QStringLiteral("refreshToken")), stored);  // rotated
    expectNoSecretLogged({stored, secrets->value(QStringLiteral("refreshToken")), online.auth()->getAccessToken()});
}

TEST_F(ServerFlowTest, FirstStartWithNothingStoredAsksNothingAndEndsAnonymous) {
    Client client(server->baseUrl(), std::make_shared<MemorySecretStore>());
    int requests = 0;
    // The signal also fires for requests that fail, so a count of zero means that nothing was
    // sent, not that nothing succeeded.
    QObject::connect(client.ajax()->network(), &QNetworkAccessManager::finished, [&](QNetworkReply*) { ++requests; });
    auto settled = client.accounts->initOnlineIdentity();
    ASSERT_TRUE(waitFor(settled));
    EXPECT_EQ(client.store.authStatus(), QStringLiteral("anonymous"));
    EXPECT_FALSE(client.store.guestWasPromoted());
    EXPECT_EQ(requests, 0);
}

}  // namespace
}  // namespace quorvy::testing
