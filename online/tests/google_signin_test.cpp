// Google sign-in on the desktop, end to end: the bridge opens the authorisation page (the
// test plays the browser), receives the redirect on its loopback listener, exchanges the code
// at a fake Google that checks PKCE, and the ID token then signs in at the real server, which
// trusts the fake's signing key. A redirect with the wrong state is refused before its code
// is used; the server refuses tokens for another audience and expired ones.

#include "app/services/register_services.h"
#include "online/AuthService.h"
#include "online/GoogleSignIn.h"
#include "online/tests/fake_google.h"
#include "online/tests/server_process.h"
#include "online/tests/test_support.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QUrlQuery>
#include <functional>

namespace quorvy::testing {
namespace {

// Each message Qt logs while the suite's handler is installed. SetUp() empties it, so a test sees
// only its own lines.
QStringList g_log;
QtMessageHandler g_previousHandler = nullptr;

void collect(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    g_log << message;
    // Passes the message on so that it still shows up in the normal output.
    if (g_previousHandler) g_previousHandler(type, context, message);
}

/// The program's services against one server, with credentials kept in memory.
struct Client {
    ServiceContainer services;
    explicit Client(const QString& baseUrl)
    {
        AppConfig config;
        config.apiBaseUrl = baseUrl;
        config.onlineEnabled = true;
        registerServices(services, {}, config);
    }
    // Runs before the services member is destroyed, so the instances are cleared while the
    // container still exists.
    ~Client() { services.clearInstances(); }
    std::shared_ptr<AuthService> auth() { return services.get<AuthService>("AuthService"); }
};

/// One answer a browser saw.
struct Visit {
    int status = 0;
    QUrl location;
    QByteArray body;
    bool connected = false;
};

Visit browse(QNetworkAccessManager& network, const QUrl& url)
{
    QNetworkRequest request(url);
    // Without this the network manager could follow the redirect itself, and the test would lose
    // the address it wants to inspect or change.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply* reply = network.get(request);
    // Waiting here also runs the event loop that the fake Google and the bridge's listener need,
    // since they live in this same thread. A blocking wait would leave the request unanswered.
    EXPECT_TRUE(QTest::qWaitFor([reply] { return reply->isFinished(); }, 10000));
    Visit v;
    v.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // The status attribute is missing when no HTTP answer came, and toInt() then gives 0. That is
    // how a test sees that nobody listens at an address any more.
    v.connected = v.status != 0;
    v.location = QUrl::fromEncoded(reply->rawHeader("Location"), QUrl::StrictMode);
    v.body = reply->readAll();
    reply->deleteLater();
    return v;
}

QString queryValue(const QUrl& url, const QString& key)
{
    // Decodes fully, so "4%2F0A%2Bcode1%3D" comes back as "4/0A+code1=".
    return QUrlQuery(url).queryItemValue(key, QUrl::FullyDecoded);
}

// Swaps the state and leaves the rest of the redirect, its real code included, as it was. No value
// removes the parameter, while an empty string keeps it as "state=", so the two can be tested
// apart.
QUrl withState(const QUrl& url, const std::optional<QString>& state)
{
    QUrlQuery query(url);
    query.removeAllQueryItems(QStringLiteral("state"));
    if (state) query.addQueryItem(QStringLiteral("state"), QString::fromLatin1(QUrl::toPercentEncoding(*state)));
    QUrl out = url;
    out.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return out;
}

class GoogleSignInTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // The fake comes first because its public key has to be in the key file before the server
        // starts with that file as an argument. The key is new for each run, so the file cannot be
        // prepared in advance.
        google = new FakeGoogle;
        // Without a server binary the server pointer stays null and SetUp() skips the tests. The
        // message handler is then not installed either.
        if (ServerProcess::binary().isEmpty()) return;
        server = new ServerProcess;
        const QString jwksPath = server->folder() + QStringLiteral("/google-keys.json");
        QFile jwks(jwksPath);
        // Failures are kept in startError instead of being asserted here, and SetUp() reports them
        // in each test.
        if (!jwks.open(QIODevice::WriteOnly) || jwks.write(google->jwks()) < 0) startError = QStringLiteral("no key file");
        jwks.close();
        server->setExtraArguments({QStringLiteral("--google-client-ids"), QString::fromLatin1(FakeGoogle::kClientId),
                                   QStringLiteral("--google-jwks-file"), jwksPath});
        if (startError.isEmpty() && !server->start()) startError = server->error();
        g_previousHandler = qInstallMessageHandler(collect);
    }
    static void TearDownTestSuite()
    {
        // A null previous handler is fine here: Qt then goes back to its default one.
        qInstallMessageHandler(g_previousHandler);
        delete server;
        server = nullptr;
        delete google;
        google = nullptr;
    }
    void SetUp() override
    {
        if (!server) GTEST_SKIP() << "quorvy-server is not built in this build";
        ASSERT_TRUE(startError.isEmpty()) << startError.toStdString();
        // The fake is shared by the whole suite, so the switches and counters a test may have
        // changed are put back. Subject and email are not reset; the tests that obtain a token set
        // their own.
        google->audience = QString::fromLatin1(FakeGoogle::kClientId);
        google->expired = false;
        google->redirectState.clear();
        google->deny = false;
        google->tokenRequests = 0;
        google->tokensIssued = 0;
        g_log.clear();
        bridge.setSettings({QString::fromLatin1(FakeGoogle::kClientId), QString::fromLatin1(FakeGoogle::kClientSecret),
                            google->authorizationUrl(), google->tokenUrl()});
        // Stands in for the desktop browser: the address is only recorded, and the test fetches it
        // when it is ready.
        bridge.setBrowserOpener([this](const QUrl& url) {
            opened.append(url);
            return true;
        });
    }

    /// Starts the bridge and plays the browser up to Google's redirect; returns the redirect.
    QUrl authorise(bool reauth = false)
    {
        reauth ? bridge.startReauth() : bridge.start();
        EXPECT_TRUE(bridge.busy());
        // Exactly one page must have been opened since the list was last empty, so a test that
        // runs the flow twice has to clear opened in between.
        EXPECT_EQ(opened.size(), 1);
        if (opened.isEmpty()) return {};
        const Visit atGoogle = browse(network, opened.last());
        EXPECT_EQ(atGoogle.status, 302) << atGoogle.body.toStdString();
        // The redirect is returned but not visited. The bridge is still waiting for it, which lets
        // a test alter it first.
        return atGoogle.location;
    }
    /// The whole flow; the (idToken, nonce) the bridge handed on.
    std::pair<QString, QString> signInWithGoogle(bool reauth = false)
    {
        // The spy must exist before the redirect is visited, because finished may be emitted while
        // browse() is still running the event loop.
        QSignalSpy done(&bridge, &GoogleSignIn::finished);
        const Visit back = browse(network, authorise(reauth));
        EXPECT_EQ(back.status, 200);
        // The count is checked first because wait() waits for a new emission: if the signal had
        // already come, it would run into its time-out and fail.
        EXPECT_TRUE(done.count() == 1 || done.wait(10000));
        // The caller gets an empty token and can stop there, instead of reading a signal that
        // never came.
        if (done.count() != 1) return {};
        return {done.at(0).at(0).toString(), done.at(0).at(1).toString()};
    }

    // Static, so that making the RSA key and starting the server happen once for the suite. The
    // members below are new for each test, so changes to the bridge's settings do not carry over.
    static inline FakeGoogle* google = nullptr;
    static inline ServerProcess* server = nullptr;
    static inline QString startError;
    QNetworkAccessManager network;
    GoogleSignIn bridge;
    QList<QUrl> opened;
};

TEST_F(GoogleSignInTest, TheWholeFlowSignsInAtTheServer)
{
    google->subject = QStringLiteral("g-flow");
    google->email = QStringLiteral("flow@example.com");
    // Set up before the flow so that a failure signal at any point in it is counted.
    QSignalSpy failed(&bridge, &GoogleSignIn::failed);
    const auto [idToken, nonce] = signInWithGoogle();
    ASSERT_FALSE(idToken.isEmpty());
    EXPECT_EQ(failed.count(), 0);
    EXPECT_FALSE(bridge.busy());
    EXPECT_EQ(bridge.errorText(), QString());

    // What the authorisation page was asked for.
    const QUrl asked = opened.first();
    const QUrl redirect(queryValue(asked, QStringLiteral("redirect_uri")));
    EXPECT_EQ(redirect.host(), QStringLiteral("127.0.0.1"));
    // The redirect address names the port on which the bridge listens for this flow.
    EXPECT_GT(redirect.port(), 0);
    EXPECT_EQ(queryValue(asked, QStringLiteral("scope")), QStringLiteral("openid email profile"));
    EXPECT_EQ(queryValue(asked, QStringLiteral("code_challenge_method")), QStringLiteral("S256"));
    EXPECT_EQ(queryValue(asked, QStringLiteral("prompt")), QStringLiteral("select_account"));
    EXPECT_GE(queryValue(asked, QStringLiteral("state")).size(), 32);
    // 32 lower-case hex digits stand for 16 bytes. The bridge must hand on the same nonce it put
    // in the request, because the token carries that one.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(nonce).hasMatch()) << nonce.toStdString();
    EXPECT_EQ(queryValue(asked, QStringLiteral("nonce")), nonce);
    EXPECT_EQ(google->tokensIssued, 1);  // the fake checked the PKCE verifier against the challenge

    // The listener took its one answer and is gone.
    EXPECT_FALSE(browse(network, redirect).connected);

    // The ID token and nonce sign in at the server.
    Client client(server->baseUrl());
    // Signing in needs both values: the token holds the nonce as a signed claim, and the plain
    // nonce goes along with it.
    auto signedIn = client.auth()->loginWithGoogle(idToken, nonce);
    ASSERT_TRUE(waitFor(signedIn));
    ASSERT_EQ(endingOf(signedIn), Ending::Value) << apiErrorOf(signedIn)->message().toStdString();
    EXPECT_EQ(signedIn.result().email, QStringLiteral("flow@example.com"));
    EXPECT_TRUE(signedIn.result().authProviders.contains(QStringLiteral("google")));
    EXPECT_TRUE(client.auth()->isAuthenticated());

    // Nothing secret reached the log.
    const QString code = queryValue(opened.isEmpty() ? QUrl() : opened.first(), QStringLiteral("state"));
    // The values searched for are the ID token and the state of the authorisation request.
    // contains() is true for an empty string, so an empty value would fail on the first logged
    // line instead of passing unnoticed.
    for (const QString& line : g_log) {
        EXPECT_FALSE(line.contains(idToken)) << line.toStdString();
        EXPECT_FALSE(line.contains(code)) << line.toStdString();
    }
}

TEST_F(GoogleSignInTest, ARedirectWithoutThisFlowsStateIsRefusedBeforeItsCodeIsUsed)
{
    struct Case {
        const char* name;
        // Turns the genuine state into the one the forged redirect carries; no value means the
        // parameter is left out.
        std::function<std::optional<QString>(const QString& state)> state;
    };
    // Besides missing and foreign values, the list has near misses: one character changed, one
    // added, one removed. They would catch a comparison that looks only at a prefix or at the
    // length. The changed character is "B" where the state starts with "A" and "A" otherwise, so
    // it differs whatever the state is.
    const Case cases[] = {
        {"no state", [](const QString&) { return std::nullopt; }},
        {"empty state", [](const QString&) { return QString(); }},
        {"another flow's state", [](const QString&) { return QStringLiteral("c29tZW9uZSBlbHNlJ3Mgc3RhdGUgdmFsdWU"); }},
        {"one character changed", [](const QString& s) { return QString(s).replace(0, 1, s.startsWith(u'A') ? u'B' : u'A'); }},
        {"one character more", [](const QString& s) { return s + u'x'; }},
        {"cut short", [](const QString& s) { return s.left(s.size() - 1); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One bridge serves all the cases, so what the previous case left behind is cleared. The
        // spies are new in each round, which is why index 0 is this case's signal.
        opened.clear();
        google->tokenRequests = 0;
        QSignalSpy finished(&bridge, &GoogleSignIn::finished);
        QSignalSpy failed(&bridge, &GoogleSignIn::failed);
        const QUrl redirect = authorise();
        // The fake echoes the state it was sent, so this is the value the bridge expects.
        const QString state = queryValue(redirect, QStringLiteral("state"));
        ASSERT_FALSE(state.isEmpty());
        // Only the state is forged; the code in this address is real and could still be exchanged.
        // That makes the zero token requests below meaningful.
        const Visit forged = browse(network, withState(redirect, c.state(state)));
        EXPECT_EQ(forged.status, 400);
        EXPECT_TRUE(forged.body.contains("does not belong to the sign-in Quorvy started"))
            << forged.status << " " << forged.body.toStdString();
        // The signal may already have come while browse() waited, so the count is looked at before
        // waiting.
        ASSERT_TRUE(failed.count() == 1 || failed.wait(5000));
        EXPECT_EQ(failed.at(0).at(0).toString(), GoogleSignIn::mismatchText());
        EXPECT_EQ(bridge.errorText(), GoogleSignIn::mismatchText());
        EXPECT_FALSE(bridge.busy());
        // The genuine answer arriving afterwards finds nobody listening: its code is never exchanged.
        EXPECT_FALSE(browse(network, redirect).connected);
        EXPECT_EQ(google->tokenRequests, 0);
        EXPECT_EQ(finished.count(), 0);
        // The log is not cleared between cases, but the fake numbers its codes, so each case
        // searches for a code of its own.
        const QString code = queryValue(redirect, QStringLiteral("code"));
        for (const QString& line : g_log) EXPECT_FALSE(line.contains(code)) << line.toStdString();
    }
}

TEST_F(GoogleSignInTest, TheServerRefusesAnotherAudienceAndAnExpiredToken)
{
    struct Case {
        const char* name;
        QString audience;
        bool expired;
    };
    // Each case has one thing wrong: the first token is current but made out to another client,
    // the second has the right audience but ended an hour ago.
    const Case cases[] = {
        {"another app's token", QStringLiteral("999-other.apps.googleusercontent.com"), false},
        {"expired token", QString::fromLatin1(FakeGoogle::kClientId), true},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        google->audience = c.audience;
        google->expired = c.expired;
        // A new identity per case, "g-refused-1" and then "g-refused-2", so no case can meet an
        // account linked to the other's.
        google->subject = QStringLiteral("g-refused-%1").arg(++n);
        google->email = QStringLiteral("refused%1@example.com").arg(n);
        const auto [idToken, nonce] = signInWithGoogle();
        // The bridge hands both tokens on without complaint, so the refusal below is the server's
        // own.
        ASSERT_FALSE(idToken.isEmpty());
        Client client(server->baseUrl());
        auto refused = client.auth()->loginWithGoogle(idToken, nonce);
        ASSERT_TRUE(waitFor(refused));
        const auto error = apiErrorOf(refused);
        ASSERT_TRUE(error);
        // Both cases must give the same flag and text, so the answer does not tell the user which
        // check failed.
        EXPECT_EQ(error->statusFlag(), QStringLiteral("GOOGLE_TOKEN_INVALID"));
        EXPECT_EQ(error->message(), QStringLiteral("Google sign-in could not be confirmed. Please try again."));
        EXPECT_FALSE(client.auth()->isAuthenticated());
    }
}

TEST_F(GoogleSignInTest, LinkingAnAccountAndReauthenticatingToDeleteIt)
{
    // A password account with the same verified address gains Google sign-in.
    Client client(server->baseUrl());
    const QString email = QStringLiteral("linked@example.com");
    auto registered = client.auth()->registerAccount(QStringLiteral("Lin Ked"), email, QStringLiteral("password1"),
                                                     QStringLiteral("owl"));
    // Registration must have ended before the next step asks for the code that confirms this
    // address.
    ASSERT_TRUE(waitFor(registered));
    auto verified = client.auth()->verifyEmail(email, server->takeCode(email));
    ASSERT_TRUE(waitFor(verified));
    ASSERT_EQ(endingOf(verified), Ending::Value);

    // A subject the server has not seen, with the address of the account just verified: only the
    // address can lead to that account.
    google->subject = QStringLiteral("g-linked");
    google->email = email;
    const auto [idToken, nonce] = signInWithGoogle();
    auto linked = client.auth()->loginWithGoogle(idToken, nonce);
    ASSERT_TRUE(waitFor(linked));
    ASSERT_EQ(endingOf(linked), Ending::Value);
    // The same id shows that no second account was made. The list below is compared in order, with
    // the password first.
    EXPECT_EQ(linked.result().id, verified.result().id);
    EXPECT_EQ(linked.result().authProviders, (QStringList{QStringLiteral("password"), QStringLiteral("google")}));

    // Deleting with a fresh Google sign-in: Google is asked to check the person again.
    opened.clear();
    // Passing true goes through startReauth(). opened was emptied first, both for the count in
    // authorise() and so that first() below is this request and not the earlier one.
    const auto [freshToken, freshNonce] = signInWithGoogle(true);
    ASSERT_FALSE(opened.isEmpty());
    // prompt=login together with max_age=0 asks for a new login even when the browser still has a
    // Google session.
    EXPECT_EQ(queryValue(opened.first(), QStringLiteral("prompt")), QStringLiteral("login"));
    EXPECT_EQ(queryValue(opened.first(), QStringLiteral("max_age")), QStringLiteral("0"));
    // The account is deleted with the new token and its nonce instead of a password.
    auto deleted = client.auth()->deleteAccount(
        QJsonObject{{QStringLiteral("idToken"), freshToken}, {QStringLiteral("nonce"), freshNonce}});
    ASSERT_TRUE(waitFor(deleted));
    ASSERT_EQ(endingOf(deleted), Ending::Value) << apiErrorOf(deleted)->message().toStdString();
    EXPECT_FALSE(client.auth()->isAuthenticated());
}

TEST_F(GoogleSignInTest, RefusedConsentAndAFailedExchangeEndWithTheNotCompletedText)
{
    QSignalSpy failed(&bridge, &GoogleSignIn::failed);
    // The fake now redirects with error=access_denied and the right state, but without a code.
    google->deny = true;
    const Visit back = browse(network, authorise());
    // The browser gets a normal page even though consent was refused; the failure is reported
    // through the signal.
    EXPECT_EQ(back.status, 200);
    ASSERT_TRUE(failed.count() == 1 || failed.wait(5000));
    EXPECT_EQ(failed.at(0).at(0).toString(), GoogleSignIn::notCompletedText());
    // With no code to exchange, the token endpoint must not be called at all.
    EXPECT_EQ(google->tokenRequests, 0);

    // A token endpoint that refuses the code (here: nobody answers at all).
    google->deny = false;
    opened.clear();
    // Only the token address changes, so authorisation still succeeds and yields a real code; what
    // fails is the exchange after it.
    bridge.setSettings({QString::fromLatin1(FakeGoogle::kClientId), QString::fromLatin1(FakeGoogle::kClientSecret),
                        google->authorizationUrl(), QUrl(QStringLiteral("http://127.0.0.1:1/token"))});
    const Visit again = browse(network, authorise());
    EXPECT_EQ(again.status, 200);
    // The spy has counted since the start of the test, so the second failure makes 2 and sits at
    // index 1.
    ASSERT_TRUE(failed.count() == 2 || failed.wait(10000));
    EXPECT_EQ(failed.at(1).at(0).toString(), GoogleSignIn::notCompletedText());
    // One line for each of the two failures. This relies on SetUp() having emptied the log.
    EXPECT_TRUE(g_log.filter(QStringLiteral("Native Google sign-in failed")).size() >= 2);
}

TEST_F(GoogleSignInTest, WithoutAClientIdTheBridgeIsUnavailable)
{
    // A bridge of its own, because SetUp() has already given the fixture's bridge a client id.
    GoogleSignIn unset;
    unset.setSettings({});
    bool openedBrowser = false;
    // The assignment sets the flag and also supplies the true that the opener returns.
    unset.setBrowserOpener([&](const QUrl&) { return openedBrowser = true; });
    QSignalSpy failed(&unset, &GoogleSignIn::failed);
    EXPECT_FALSE(unset.available());
    unset.start();
    EXPECT_FALSE(openedBrowser);
    EXPECT_FALSE(unset.busy());
    // Checked without waiting: the failure has to be emitted inside start() itself.
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.at(0).at(0).toString(), QStringLiteral("Google sign-in is not configured for this app build."));
    EXPECT_TRUE(bridge.available());
}

// These are static helpers that need neither the fake nor the server, so this test uses no fixture
// and runs even where the server is not built.
TEST(GoogleSignInForms, PkceChallengeNonceAndLabels)
{
    // base64url(SHA-256(verifier)) without padding, worked out with another tool.
    const std::pair<const char*, const char*> challenges[] = {
        {"dBjftJeZ4CVP-mJ92K9qMFP8k7CLCAmNkOqFkT0bgZU", "kzB0wTzxhABZLoDllYfzBIig_wbUpV0YQ5WL46N-Xuk"},
        {"M25iVXpKU3puUjFaYWg3T1NDTDQtcW1ROUY5YXlwalNoc0hhakxifmZHag", "qjrzSW9gMiUgpUvqgEPE4_-8swvyCtfOVvg55o5S_es"},
    };
    // Fixed pairs catch a wrong alphabet or leftover padding, which a check against the fake's own
    // hashing could miss if both had the same mistake.
    for (const auto& [verifier, challenge] : challenges)
        EXPECT_EQ(GoogleSignIn::pkceChallenge(QString::fromLatin1(verifier)), QString::fromLatin1(challenge));
    const QString a = GoogleSignIn::makeNonce();
    const QString b = GoogleSignIn::makeNonce();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(a).hasMatch());
    // Two calls must differ, since a repeated nonce could not tell one sign-in from another.
    EXPECT_NE(a, b);
    // An empty wording falls back to the "Continue" label.
    const std::pair<const char*, const char*> labels[] = {
        {"signin_with", "Sign in with Google"},
        {"signup_with", "Sign up with Google"},
        {"continue_with", "Continue with Google"},
        {"", "Continue with Google"},
    };
    for (const auto& [wording, label] : labels) EXPECT_EQ(GoogleSignIn::label(QString::fromLatin1(wording)), QString::fromLatin1(label));
}

}  // namespace
}  // namespace quorvy::testing
