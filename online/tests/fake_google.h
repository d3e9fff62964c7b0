#pragma once
// A small stand-in for Google's authorisation and token endpoints on loopback, for the
// desktop sign-in tests. It checks what a real authorisation server checks (client id,
// redirect address, PKCE S256, one use per code) and signs ID tokens with an RSA key made
// for the test run; jwks() is the key set a server under test is told to trust.

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <memory>

namespace quorvy::testing {

class FakeGoogle : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kClientId = "777-desktop.apps.googleusercontent.com";
    static constexpr const char* kClientSecret = "GOCSPX-not-a-secret";

    FakeGoogle();
    ~FakeGoogle() override;

    QUrl authorizationUrl() const;
    QUrl tokenUrl() const;
    /// The public key as a JSON Web Key Set.
    QByteArray jwks() const;
    /// An RS256 ID token over these claims, with this run's key id.
    QByteArray sign(const QByteArray& claimsJson) const;

    // How the next answers go wrong (all off by default).
    QString audience = QString::fromLatin1(kClientId);  ///< the ID token's `aud`
    bool expired = false;        ///< an ID token that expired an hour ago
    QString redirectState;       ///< non-empty: redirect with this state instead of the request's
    bool deny = false;           ///< the user refuses: redirect with error=access_denied
    QString subject = QStringLiteral("g-desktop-1");
    QString email = QStringLiteral("desk@example.com");

    int tokenRequests = 0;       ///< exchanges attempted
    int tokensIssued = 0;        ///< exchanges that handed out an ID token
    QMap<QString, QString> lastAuthorizationQuery;
    QString lastRefusal;         ///< why the last exchange was refused

private:
    struct Grant {
        QString challenge, nonce, redirectUri;
        bool used = false;
    };
    struct Key;
    void onConnection();
    QByteArray answer(const QByteArray& method, const QByteArray& target, const QByteArray& body);
    QByteArray authorize(const QUrl& url);
    QByteArray token(const QByteArray& form);

    QTcpServer server_;
    std::unique_ptr<Key> key_;
    QMap<QString, Grant> grants_;
    int nextCode_ = 1;
};

}  // namespace quorvy::testing
