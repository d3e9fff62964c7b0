#pragma once
// Google sign-in on the desktop: the installed-application flow. The system browser opens
// Google's authorisation page; a one-shot listener on 127.0.0.1 (random port) receives the
// redirect; PKCE (S256) and a random `state` tie the answer to this request, and `state` is
// checked before the code is used; the code is exchanged for an ID token that carries our
// nonce (16 random bytes, 32 lower-case hex digits). The ID token and nonce then go to the
// server through AuthService: loginWithGoogle(idToken, nonce) for sign-in, sign-up and
// linking, and deleteAccount({idToken, nonce}) for the re-authentication before deletion.
//
// QML use (the account screens):
//
//     GoogleSignIn {
//         id: google
//         onFinished: (idToken, nonce) => controller.signInWithGoogle(idToken, nonce)
//     }
//     AppButton {
//         visible: google.available                 // hidden when the build has no desktop client id
//         text: google.label("signin_with")         // "Sign in with Google", ...
//         busy: google.busy
//         onClicked: google.start()                 // google.startReauth() before deleting the account
//     }
//     // google.errorText: the text to show above the button (alert) after a failure; "" otherwise.
//
// One flow at a time: start() while busy does nothing. Every flow ends with exactly one of
// finished() or failed(); cancel() (or destroying the object) ends it silently. A flow the
// user leaves unfinished in the browser fails after kTimeLimitMs. Tokens, codes and the
// verifier are never logged.

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

class QTcpServer;
class QTcpSocket;
class QTimer;
class QNetworkReply;

namespace quorvy {

/// Where and as whom the desktop flow signs in. The client "secret" of Google's installed-app
/// clients ships in every copy of the program, so it protects nothing and is not treated as a secret.
struct GoogleDesktopSettings {
    QString clientId;
    QString clientSecret;
    QUrl authorizationUrl = QUrl(QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth"));
    QUrl tokenUrl = QUrl(QStringLiteral("https://oauth2.googleapis.com/token"));

    /// The settings this build was made with (QUORVY_GOOGLE_DESKTOP_CLIENT_ID / _SECRET), trimmed.
    static GoogleDesktopSettings build();
};

class GoogleSignIn : public QObject {
    Q_OBJECT
    QML_ELEMENT
    /// True when a desktop client id is configured: show the Google buttons only then.
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    /// True from start() until finished(), failed() or cancel().
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    /// The user-facing text of the last failure ("" after start(), clearError() and success).
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)

public:
    static constexpr int kTimeLimitMs = 5 * 60 * 1000;

    static QString notConfiguredText() { return QStringLiteral("Google sign-in is not configured for this app build."); }
    static QString notCompletedText() { return QStringLiteral("Google sign-in was not completed. Please try again."); }
    static QString mismatchText()
    {
        return QStringLiteral("That Google sign-in answer did not match this request, so it was ignored. Please try again.");
    }

    /// Uses the build's settings and opens the system browser.
    explicit GoogleSignIn(QObject* parent = nullptr);
    ~GoogleSignIn() override;

    /// Replaces the settings (tests, or a build that reads them elsewhere). Not while busy.
    void setSettings(const GoogleDesktopSettings& settings);
    const GoogleDesktopSettings& settings() const { return settings_; }
    /// Replaces how the authorisation page is opened (default: QDesktopServices::openUrl).
    /// Returning false fails the flow at once.
    void setBrowserOpener(std::function<bool(const QUrl&)> opener);
    /// Uses this network access manager for the code exchange (default: one of its own).
    void setNetwork(QNetworkAccessManager* network);

    bool available() const { return !settings_.clientId.isEmpty(); }
    bool busy() const { return flow_ != nullptr; }
    QString errorText() const { return errorText_; }

    /// The button label of a wording choice: "signin_with" "Sign in with Google", "signup_with"
    /// "Sign up with Google", anything else "Continue with Google".
    Q_INVOKABLE static QString label(const QString& wording);

    /// Starts a sign-in (Google lets the user pick the account).
    Q_INVOKABLE void start();
    /// Starts a sign-in that makes Google ask for the account's credentials again (max_age=0),
    /// for confirming who is deleting the account.
    Q_INVOKABLE void startReauth();
    /// Ends a running flow without a signal.
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void clearError();

    /// The authorisation URL of the running flow (empty when idle); for tests and diagnostics.
    QUrl authorizationRequestUrl() const;

    /// 16 bytes from the system's cryptographic source as 32 lower-case hex digits.
    static QString makeNonce();
    /// The PKCE S256 challenge of a verifier: base64url(SHA-256(verifier)) without padding.
    static QString pkceChallenge(const QString& verifier);

signals:
    void finished(const QString& idToken, const QString& nonce);
    void failed(const QString& message);
    void availableChanged();
    void busyChanged();
    void errorTextChanged();

private:
    struct Flow;
    void begin(bool reauth);
    void onConnection();
    void onSocketData(QTcpSocket* socket);
    void handleRedirect(QTcpSocket* socket, const QUrl& target);
    void exchange(const QString& code);
    void onTokenReply(QNetworkReply* reply);
    void fail(const QString& userText, const QString& logDetail);
    void succeed(const QString& idToken);
    void endFlow();
    void setError(const QString& text);

    GoogleDesktopSettings settings_;
    std::function<bool(const QUrl&)> opener_;
    QPointer<QNetworkAccessManager> network_;
    QNetworkAccessManager* ownNetwork_ = nullptr;
    std::unique_ptr<Flow> flow_;
    QString errorText_;
};

}  // namespace quorvy
