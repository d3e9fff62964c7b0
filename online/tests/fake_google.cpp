/*
 * Answers HTTP requests on a loopback port the way an OAuth sign-in service does. A GET on the
 * authorisation path checks the request, stores a grant under a new code and redirects with that
 * code; a POST to /token looks the grant up, checks the exchange against it and returns a signed
 * ID token. The grants map ties the two requests together. sign() and jwks() use the same RSA key,
 * so a verifier holding the key set can check the tokens. Requests are handled in signal handlers,
 * so the owning thread must run its event loop.
 */
#include "online/tests/fake_google.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUrlQuery>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include <stdexcept>

namespace quorvy::testing {

namespace {

// The form JWT and PKCE use: "-" and "_" replace "+" and "/", and the trailing "=" is dropped. A
// 32-byte hash therefore gives 43 characters instead of 44.
QByteArray b64url(const QByteArray& bytes)
{
    return bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

// The blank line that ends the headers is added here, so extraHeaders must bring its own "\r\n"
// after each header.
QByteArray response(int status, const QByteArray& reason, const QByteArray& body,
                    const QByteArray& extraHeaders = {}, const QByteArray& type = "application/json")
{
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Type: " + type +
           "\r\nConnection: close\r\n" + extraHeaders + "Content-Length: " + QByteArray::number(body.size()) +
           "\r\n\r\n" + body;
}

QByteArray bigEndian(EVP_PKEY* key, const char* name)
{
    BIGNUM* bn = nullptr;
    // OpenSSL allocates the number because bn starts as null, so it has to be freed below.
    // BN_num_bytes is the shortest length without leading zero bytes: an exponent of 65537 gives
    // 01 00 01, which is "AQAB" in base64url.
    if (!EVP_PKEY_get_bn_param(key, name, &bn)) throw std::runtime_error("no RSA parameter");
    QByteArray bytes(BN_num_bytes(bn), Qt::Uninitialized);
    BN_bn2bin(bn, reinterpret_cast<unsigned char*>(bytes.data()));
    BN_free(bn);
    return bytes;
}

}  // namespace

struct FakeGoogle::Key {
    EVP_PKEY* pkey = nullptr;
    QByteArray id = "test-key-1";
    // EVP_PKEY_free accepts null, which matters when key generation fails and the constructor
    // throws.
    ~Key() { EVP_PKEY_free(pkey); }
};

FakeGoogle::FakeGoogle() : key_(std::make_unique<Key>())
{
    key_->pkey = EVP_RSA_gen(2048);
    if (!key_->pkey) throw std::runtime_error("could not make an RSA key");
    // Port 0 lets the system pick a free port; the two URL methods read it back from the server.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, &FakeGoogle::onConnection);
}

// Defined here because destroying unique_ptr<Key> needs the complete Key, which the header only
// declares.
FakeGoogle::~FakeGoogle() = default;

QUrl FakeGoogle::authorizationUrl() const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1/o/oauth2/v2/auth").arg(server_.serverPort()));
}

QUrl FakeGoogle::tokenUrl() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/token").arg(server_.serverPort())); }

QByteArray FakeGoogle::jwks() const
{
    // "kid" repeats the id that sign() writes into each token header, so a verifier can pick this
    // key from the set.
    const QJsonObject jwk{{"kty", "RSA"},
                          {"alg", "RS256"},
                          {"use", "sig"},
                          {"kid", QString::fromLatin1(key_->id)},
                          {"n", QString::fromLatin1(b64url(bigEndian(key_->pkey, OSSL_PKEY_PARAM_RSA_N)))},
                          {"e", QString::fromLatin1(b64url(bigEndian(key_->pkey, OSSL_PKEY_PARAM_RSA_E)))}};
    return QJsonDocument(QJsonObject{{"keys", QJsonArray{jwk}}}).toJson(QJsonDocument::Compact);
}

QByteArray FakeGoogle::sign(const QByteArray& claimsJson) const
{
    const QByteArray header = QJsonDocument(QJsonObject{{"alg", "RS256"}, {"typ", "JWT"}, {"kid", QString::fromLatin1(key_->id)}})
                                  .toJson(QJsonDocument::Compact);
    // The signature covers the two encoded parts joined by a dot, not the raw JSON, so claims
    // reach the token byte for byte as given.
    const QByteArray input = b64url(header) + '.' + b64url(claimsJson);
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    std::size_t size = 0;
    QByteArray signature;
    // The call with a null buffer only asks for the largest signature size. The second call writes
    // the signature and sets size to its real length, hence the two resizes.
    if (EVP_DigestSignInit(ctx, nullptr, EVP_sha256(), nullptr, key_->pkey) == 1 &&
        EVP_DigestSign(ctx, nullptr, &size, reinterpret_cast<const unsigned char*>(input.constData()), input.size()) == 1) {
        signature.resize(static_cast<qsizetype>(size));
        EVP_DigestSign(ctx, reinterpret_cast<unsigned char*>(signature.data()), &size,
                       reinterpret_cast<const unsigned char*>(input.constData()), input.size());
        signature.resize(static_cast<qsizetype>(size));
    }
    EVP_MD_CTX_free(ctx);
    return input + '.' + b64url(signature);
}

void FakeGoogle::onConnection()
{
    while (QTcpSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        // A request may arrive in pieces. Until the headers and the whole body are there, the
        // bytes read so far wait in the socket's "buffer" property and are put in front of the
        // next read.
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
            const qsizetype end = buffer.indexOf("\r\n\r\n");
            if (end < 0) {
                socket->setProperty("buffer", buffer);
                return;
            }
            const QByteArray head = buffer.left(end);
            qsizetype length = 0;
            for (const QByteArray& line : head.split('\n')) {
                // "content-length:" is 15 characters long. Splitting at "\n" leaves a "\r" on the
                // value, which trimmed() removes. Without this header the length stays 0 and the
                // request is complete at the blank line.
                if (line.toLower().startsWith("content-length:")) length = line.mid(15).trimmed().toLongLong();
            }
            const QByteArray body = buffer.mid(end + 4);
            if (body.size() < length) {
                socket->setProperty("buffer", buffer);
                return;
            }
            const QList<QByteArray> parts = head.left(head.indexOf("\r\n")).split(' ');
            // value() gives an empty string for a part that is not there, so a broken request line
            // ends as a 404.
            socket->write(answer(parts.value(0), parts.value(1), body.left(length)));
            // Closes only after the queued answer has been written; the disconnected signal then
            // deletes the socket.
            socket->disconnectFromHost();
        });
    }
}

QByteArray FakeGoogle::answer(const QByteArray& method, const QByteArray& target, const QByteArray& body)
{
    const QUrl url(QString::fromLatin1(target));
    if (method == "GET" && url.path() == authorizationUrl().path()) return authorize(url);
    if (method == "POST" && url.path() == QLatin1String("/token")) return token(body);
    return response(404, "Not Found", "{}");
}

QByteArray FakeGoogle::authorize(const QUrl& url)
{
    const QUrlQuery query(url);
    // Recorded before the checks, so a test can also look at a request that was refused.
    lastAuthorizationQuery.clear();
    for (const auto& [k, v] : query.queryItems(QUrl::FullyDecoded)) lastAuthorizationQuery.insert(k, v);
    const QString redirect = lastAuthorizationQuery.value("redirect_uri");
    // A refused request gets a plain 400 with no redirect and no grant. The challenge must be 43
    // characters because that is an unpadded base64url SHA-256.
    if (lastAuthorizationQuery.value("client_id") != QLatin1String(kClientId) ||
        !redirect.startsWith(QLatin1String("http://127.0.0.1:")) ||
        lastAuthorizationQuery.value("response_type") != QLatin1String("code") ||
        lastAuthorizationQuery.value("code_challenge_method") != QLatin1String("S256") ||
        lastAuthorizationQuery.value("code_challenge").size() != 43) {
        return response(400, "Bad Request", R"({"error":"invalid_request"})");
    }
    QUrlQuery back;
    const QString state = redirectState.isEmpty() ? lastAuthorizationQuery.value("state") : redirectState;
    if (deny) {
        back.addQueryItem("error", "access_denied");
    } else {
        // Google's codes hold a "/" (and often other characters that must be percent-encoded).
        const QString code = QStringLiteral("4/0A+code%1=").arg(nextCode_++);
        // The grant is stored under the decoded code, while the redirect carries it encoded: the
        // first code "4/0A+code1=" travels as "4%2F0A%2Bcode1%3D". token() decodes the form value
        // before its lookup, so the two match.
        grants_.insert(code, Grant{lastAuthorizationQuery.value("code_challenge"), lastAuthorizationQuery.value("nonce"), redirect});
        back.addQueryItem("code", QString::fromLatin1(QUrl::toPercentEncoding(code)));
    }
    back.addQueryItem("state", QString::fromLatin1(QUrl::toPercentEncoding(state)));
    back.addQueryItem("scope", QString::fromLatin1(QUrl::toPercentEncoding(lastAuthorizationQuery.value("scope"))));
    QUrl location(redirect);
    // The query is already percent-encoded, so strict mode takes it as it is.
    location.setQuery(back.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return response(302, "Found", "", "Location: " + location.toEncoded() + "\r\n", "text/html");
}

QByteArray FakeGoogle::token(const QByteArray& form)
{
    // Counted before any check, so refused exchanges count too.
    ++tokenRequests;
    const QUrlQuery query{QString::fromLatin1(form)};
    const auto value = [&](const char* key) { return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded); };
    const auto refuse = [this](const QString& why) {
        lastRefusal = why;
        return response(400, "Bad Request", R"({"error":"invalid_grant"})");
    };
    if (value("grant_type") != QLatin1String("authorization_code")) return refuse("grant type");
    if (value("client_id") != QLatin1String(kClientId) || value("client_secret") != QLatin1String(kClientSecret))
        return refuse("client");
    auto it = grants_.find(value("code"));
    if (it == grants_.end() || it->used) return refuse("unknown or used code");
    // Marked before the remaining checks: a wrong redirect address or verifier also uses up the
    // code, and a second try is refused as used.
    it->used = true;
    if (value("redirect_uri") != it->redirectUri) return refuse("redirect address");
    // PKCE S256: hashing the verifier must give the challenge stored by authorize(), which shows
    // that both requests come from the same client.
    const QByteArray challenge =
        b64url(QCryptographicHash::hash(value("code_verifier").toLatin1(), QCryptographicHash::Sha256));
    if (QString::fromLatin1(challenge) != it->challenge) return refuse("PKCE verifier");

    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // The token lives 3600 seconds from issue. Moving the issue time back 7200 puts its end at now
    // - 3600.
    const qint64 issued = expired ? now - 7200 : now;
    QJsonObject claims{{"iss", "https://accounts.google.com"},
                       {"aud", audience},
                       {"azp", audience},
                       {"sub", subject},
                       {"email", email},
                       {"email_verified", true},
                       {"name", "Desk Top"},
                       {"iat", issued},
                       {"exp", issued + 3600}};
    // The nonce from the authorisation request comes back inside the signed token, so its receiver
    // can tie the token to that request.
    if (!it->nonce.isEmpty()) claims.insert("nonce", it->nonce);
    ++tokensIssued;
    const QByteArray idToken = sign(QJsonDocument(claims).toJson(QJsonDocument::Compact));
    return response(200, "OK",
                    QJsonDocument(QJsonObject{{"access_token", "ya29.fake"},
                                              {"expires_in", 3599},
                                              {"token_type", "Bearer"},
                                              {"scope", "openid email profile"},
                                              {"id_token", QString::fromLatin1(idToken)}})
                        .toJson(QJsonDocument::Compact));
}

}  // namespace quorvy::testing
