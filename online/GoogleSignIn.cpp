/*
 * Signs the user in to Google through the system browser, using the authorization code flow with
 * PKCE and a loopback HTTP listener. begin() creates a Flow with fresh secrets, listens on a local
 * port and opens the authorization URL. The browser's redirect then passes through onConnection(),
 * onSocketData() and handleRedirect(), and exchange() posts the code for an ID token that
 * onTokenReply() checks. The flow ends in succeed(), fail() or cancel(), which share endFlow() for
 * teardown. flow_ is the shared state: handlers that can run late return early when it is empty.
 */
#include "online/GoogleSignIn.h"

#include "app/core/Log.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QWindow>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrlQuery>

#ifndef QUORVY_GOOGLE_DESKTOP_CLIENT_ID
// The build may define this and the secret below, as quoted literals because build() wraps them in
// QStringLiteral. The guards keep such values and let the file compile without them.
#define QUORVY_GOOGLE_DESKTOP_CLIENT_ID ""
#endif
#ifndef QUORVY_GOOGLE_DESKTOP_CLIENT_SECRET
#define QUORVY_GOOGLE_DESKTOP_CLIENT_SECRET ""
#endif

namespace quorvy {

namespace {

const QString kLogContext = QStringLiteral("Native Google sign-in failed");
// Applies to all bytes buffered for one socket, not just the header: 8192 bytes are still parsed,
// 8193 are refused with a 400 page.
constexpr qsizetype kMaxRequestBytes = 8 * 1024;
// Given to setMaxPendingConnections(), so it limits connections still waiting for onConnection()
// to take them.
constexpr int kMaxOpenSockets = 8;
// onTokenReply() reads no further than this. A longer answer is cut off, fails to parse as JSON
// and ends as one without an ID token.
constexpr qint64 kMaxTokenReplyBytes = 256 * 1024;

// Draws from the operating system's generator, because the state, PKCE verifier and nonce built
// from these bytes must be unpredictable. bounded(256) yields 0 to 255, so every byte value can
// occur.
QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    auto* gen = QRandomGenerator::system();
    for (int i = 0; i < count; ++i) bytes[i] = static_cast<char>(gen->bounded(256));
    return bytes;
}

// The output uses only letters, digits, "-" and "_". Without padding, 24 bytes give 32 characters
// and 48 bytes give 64.
QString base64Url(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Builds a complete HTTP response. The body is converted to UTF-8 first because Content-Length
// counts bytes, not characters. A status other than 200 or 404 gets the reason "Bad Request".
QByteArray page(int status, const QString& heading, const QString& text)
{
    const QByteArray body = QStringLiteral(
        "<!doctype html><html><head><meta charset=\"utf-8\"><title>Quorvy</title></head>"
        "<body style=\"font-family:sans-serif;text-align:center;padding:48px;color:#1f1b2e\">"
        "<h1 style=\"color:#a855f7\">%1</h1><p>%2</p></body></html>")
                                .arg(heading.toHtmlEscaped(), text.toHtmlEscaped())
                                .toUtf8();
    const QByteArray reason = status == 200 ? "OK" : status == 404 ? "Not Found" : "Bad Request";
    return "HTTP/1.1 " + QByteArray::number(status) + ' ' + reason +
           "\r\nContent-Type: text/html; charset=utf-8\r\nCache-Control: no-store\r\nConnection: close\r\n"
           "Content-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

void answer(QTcpSocket* socket, const QByteArray& response)
{
    // write() only queues the data, and disconnectFromHost() closes once the queue is written. The
    // socket must therefore outlive this call, which endFlow() takes care of for answered sockets.
    socket->write(response);
    socket->disconnectFromHost();
}

/// The `nonce` claim of a JWT's payload, read without checking the signature (the server checks it).
QString nonceClaim(const QString& idToken)
{
    const QStringList parts = idToken.split(u'.');
    // A signed JWT is header.payload.signature, so the claims are in parts[1]. Wrong part count,
    // bad base64 or a payload that is no JSON object all give an empty text, which cannot equal
    // the 32-character nonce of a flow.
    if (parts.size() != 3) return {};
    const auto decoded = QByteArray::fromBase64Encoding(parts[1].toLatin1(),
                                                        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return {};
    const QJsonDocument doc = QJsonDocument::fromJson(*decoded);
    return doc.isObject() ? doc.object().value(QStringLiteral("nonce")).toString() : QString();
}

}  // namespace

// State of one sign-in attempt, from begin() to endFlow(). The verifier and redirectUri must stay
// unchanged between the authorization request and the token exchange, since Google compares them.
// The reply is a QPointer because it can be deleted while the flow still exists. codeReceived is
// also set by an error answer, so it means that an answer with the right state has been used up.
struct GoogleSignIn::Flow {
    QString state;
    QString verifier;
    QString nonce;
    QUrl redirectUri;
    QUrl authorizationUrl;
    QTcpServer* listener = nullptr;
    QTimer* timeLimit = nullptr;
    QPointer<QNetworkReply> reply;
    bool codeReceived = false;
};

GoogleDesktopSettings GoogleDesktopSettings::build()
{
    GoogleDesktopSettings s;
    // Trimmed so that stray whitespace in a build setting neither counts as a value nor reaches
    // Google.
    s.clientId = QStringLiteral(QUORVY_GOOGLE_DESKTOP_CLIENT_ID).trimmed();
    s.clientSecret = QStringLiteral(QUORVY_GOOGLE_DESKTOP_CLIENT_SECRET).trimmed();
    return s;
}

GoogleSignIn::GoogleSignIn(QObject* parent)
    : QObject(parent), settings_(GoogleDesktopSettings::build()),
      opener_([](const QUrl& url) { return QDesktopServices::openUrl(url); })
{
}

// Ends a running flow without emitting a signal. Sockets still sending their page are detached by
// endFlow() and can outlive this object for a few seconds.
GoogleSignIn::~GoogleSignIn() { endFlow(); }

void GoogleSignIn::setSettings(const GoogleDesktopSettings& settings)
{
    // exchange() reads the client ID, secret and token URL from settings_ again, so changing them
    // in mid-flow would redeem the code with a different client than the one that requested it.
    if (busy()) return;
    const bool wasAvailable = available();
    settings_ = settings;
    settings_.clientId = settings_.clientId.trimmed();
    settings_.clientSecret = settings_.clientSecret.trimmed();
    if (wasAvailable != available()) emit availableChanged();
}

void GoogleSignIn::setBrowserOpener(std::function<bool(const QUrl&)> opener) { opener_ = std::move(opener); }

// Null is accepted: exchange() then creates and keeps a manager of its own.
void GoogleSignIn::setNetwork(QNetworkAccessManager* network) { network_ = network; }

// Any wording other than the two listed, including an empty one, gets the "Continue" text.
QString GoogleSignIn::label(const QString& wording)
{
    if (wording == QLatin1String("signin_with")) return QStringLiteral("Sign in with Google");
    if (wording == QLatin1String("signup_with")) return QStringLiteral("Sign up with Google");
    return QStringLiteral("Continue with Google");
}

// 16 random bytes become 32 hex digits.
QString GoogleSignIn::makeNonce() { return QString::fromLatin1(randomBytes(16).toHex()); }

// The S256 method of PKCE: the 32-byte hash becomes 43 characters. Google sees only this value at
// first, and the verifier itself follows in exchange().
QString GoogleSignIn::pkceChallenge(const QString& verifier)
{
    return base64Url(QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256));
}

QUrl GoogleSignIn::authorizationRequestUrl() const { return flow_ ? flow_->authorizationUrl : QUrl(); }

void GoogleSignIn::start() { begin(false); }

void GoogleSignIn::startReauth() { begin(true); }

void GoogleSignIn::clearError() { setError({}); }

// An unchanged text emits nothing, so clearing an already empty error is silent.
void GoogleSignIn::setError(const QString& text)
{
    if (errorText_ == text) return;
    errorText_ = text;
    emit errorTextChanged();
}

// Starts a flow, or does nothing while one is running. The two early exits set the error and emit
// failed() themselves, because fail() ignores calls made before flow_ is set. They emit no
// busyChanged(), as no flow ever began.
void GoogleSignIn::begin(bool reauth)
{
    if (busy()) return;
    setError({});
    if (!available()) {
        setError(notConfiguredText());
        emit failed(notConfiguredText());
        return;
    }

    auto flow = std::make_unique<Flow>();
    flow->state = base64Url(randomBytes(24));
    flow->verifier = base64Url(randomBytes(48));  // 64 characters, inside PKCE's 43..128
    flow->nonce = makeNonce();
    flow->listener = new QTcpServer(this);
    flow->listener->setMaxPendingConnections(kMaxOpenSockets);
    // Only this machine may answer, and only on a port nobody could guess in advance.
    if (!flow->listener->listen(QHostAddress::LocalHost, 0)) {
        // Copied now because the listener holding the text is deleted next.
        const QString why = flow->listener->errorString();
        delete flow->listener;
        setError(notCompletedText());
        logFailure(kLogContext, QStringLiteral("the loopback listener could not start: %1").arg(why));
        emit failed(notCompletedText());
        return;
    }
    connect(flow->listener, &QTcpServer::newConnection, this, &GoogleSignIn::onConnection);
    flow->redirectUri = QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(flow->listener->serverPort()));

    QUrl url = settings_.authorizationUrl;
    // Starts from the query already in the configured URL, so parameters set there are kept.
    QUrlQuery query(url);
    query.addQueryItem(QStringLiteral("client_id"), settings_.clientId);
    query.addQueryItem(QStringLiteral("redirect_uri"), flow->redirectUri.toString());
    query.addQueryItem(QStringLiteral("response_type"), QStringLiteral("code"));
    query.addQueryItem(QStringLiteral("scope"), QStringLiteral("openid email profile"));
    query.addQueryItem(QStringLiteral("state"), flow->state);
    query.addQueryItem(QStringLiteral("nonce"), flow->nonce);
    query.addQueryItem(QStringLiteral("code_challenge"), pkceChallenge(flow->verifier));
    query.addQueryItem(QStringLiteral("code_challenge_method"), QStringLiteral("S256"));
    // For re-authentication, prompt=login with max_age=0 asks Google for a fresh login instead of
    // relying on an existing browser session. An ordinary sign-in only asks which account to use.
    if (reauth) {
        query.addQueryItem(QStringLiteral("prompt"), QStringLiteral("login"));
        query.addQueryItem(QStringLiteral("max_age"), QStringLiteral("0"));
    } else {
        query.addQueryItem(QStringLiteral("prompt"), QStringLiteral("select_account"));
    }
    // Encode everything, so a "+" or "/" of a base64url value reaches the server as sent.
    QString encoded;
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (!encoded.isEmpty()) encoded += u'&';
        encoded += QString::fromLatin1(QUrl::toPercentEncoding(key)) + u'=' +
                   QString::fromLatin1(QUrl::toPercentEncoding(value));
    }
    // The text is already percent-encoded, for example "openid%20email%20profile" for the scope.
    // StrictMode takes it as it is, without trying to correct it.
    url.setQuery(encoded, QUrl::StrictMode);
    flow->authorizationUrl = url;

    flow->timeLimit = new QTimer(this);
    flow->timeLimit->setSingleShot(true);
    connect(flow->timeLimit, &QTimer::timeout, this,
            [this] { fail(notCompletedText(), QStringLiteral("no answer from the browser in time")); });
    flow->timeLimit->start(kTimeLimitMs);

    // Must precede the opener call: fail() needs flow_ to end the attempt when the browser cannot
    // be opened.
    flow_ = std::move(flow);
    emit busyChanged();

    if (!opener_ || !opener_(url)) fail(notCompletedText(), QStringLiteral("the system browser could not be opened"));
}

void GoogleSignIn::onConnection()
{
    if (!flow_) return;
    while (QTcpSocket* socket = flow_->listener->nextPendingConnection()) {
        socket->setParent(flow_->listener);  // closed with the listener at the end of the flow
        // The socket is its own receiver here, so this connection survives the disconnect(this) in
        // endFlow() and still deletes a detached socket once the browser hangs up.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onSocketData(socket); });
        // Bytes that arrived before the connection above was made may not raise readyRead again,
        // so they are handled now.
        if (socket->bytesAvailable() > 0) onSocketData(socket);
    }
}

// Collects one HTTP request, which may arrive in several pieces. The socket's "buffer" property
// holds what has come so far, and "answered" makes it ignore further data after its single
// response. Nothing is parsed until the blank line ending the header is in.
void GoogleSignIn::onSocketData(QTcpSocket* socket)
{
    if (!flow_ || socket->property("answered").toBool()) return;
    QByteArray buffered = socket->property("buffer").toByteArray() + socket->readAll();
    if (buffered.size() > kMaxRequestBytes) {
        socket->setProperty("answered", true);
        answer(socket, page(400, QStringLiteral("Quorvy"), QStringLiteral("This request is too large.")));
        return;
    }
    const qsizetype headerEnd = buffered.indexOf("\r\n\r\n");
    if (headerEnd < 0) {
        socket->setProperty("buffer", buffered);
        return;
    }
    // Set before dispatching, because handleRedirect() can reach endFlow() in this same call, and
    // endFlow() aborts sockets without this mark.
    socket->setProperty("answered", true);
    const QByteArray requestLine = buffered.left(buffered.indexOf("\r\n"));
    // "GET /?state=abc&code=xyz HTTP/1.1" splits into three parts, and the middle one becomes the
    // target URL with path "/".
    const QList<QByteArray> parts = requestLine.split(' ');
    if (parts.size() != 3 || parts[0] != "GET" || !parts[1].startsWith('/')) {
        answer(socket, page(400, QStringLiteral("Quorvy"), QStringLiteral("This address only takes Google's sign-in answer.")));
        return;
    }
    const QUrl target(QString::fromLatin1(parts[1]), QUrl::StrictMode);
    if (!target.isValid() || target.path() != QLatin1String("/")) {
        // The browser may also ask for a favicon; that is not an answer and changes nothing.
        answer(socket, page(404, QStringLiteral("Quorvy"), QStringLiteral("Nothing here.")));
        return;
    }
    handleRedirect(socket, target);
}

void GoogleSignIn::handleRedirect(QTcpSocket* socket, const QUrl& target)
{
    const QUrlQuery query(target);
    const QString state = query.queryItemValue(QStringLiteral("state"), QUrl::FullyDecoded);
    const QString code = query.queryItemValue(QStringLiteral("code"), QUrl::FullyDecoded);
    const QString error = query.queryItemValue(QStringLiteral("error"), QUrl::FullyDecoded);

    // Closing the listener in exchange() does not drop connections already accepted, so a repeated
    // redirect can still arrive here. It gets a page and leaves the running exchange alone.
    if (flow_->codeReceived) {
        answer(socket, page(400, QStringLiteral("Already done"), QStringLiteral("You can close this tab and return to Quorvy.")));
        return;
    }
    // The state is checked before anything in the answer is used: an answer that does not carry
    // this flow's state may come from another page, and its code must never reach Google or the server.
    const QByteArray expected = flow_->state.toLatin1();
    const QByteArray given = state.toLatin1();
    // A missing state is an empty text and fails the size test against the 32 expected characters.
    const bool stateMatches = given.size() == expected.size() &&
                              QCryptographicHash::hash(given, QCryptographicHash::Sha256) ==
                                  QCryptographicHash::hash(expected, QCryptographicHash::Sha256);
    if (!stateMatches) {
        answer(socket, page(400, QStringLiteral("Sign-in not accepted"),
                            QStringLiteral("This answer does not belong to the sign-in Quorvy started, so it was "
                                           "ignored. Close this tab and try again from Quorvy.")));
        fail(mismatchText(), QStringLiteral("the redirect's state did not match"));
        return;
    }
    flow_->codeReceived = true;
    // An answer with an error counts as failed even if it also carries a code.
    if (!error.isEmpty() || code.isEmpty()) {
        answer(socket, page(200, QStringLiteral("Sign-in not completed"),
                            QStringLiteral("You can close this tab and return to Quorvy.")));
        // The error code comes from outside: only its plain characters reach the log.
        QString plain;
        for (const QChar c : error.left(64)) {
            if (c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.') plain += c;
        }
        // The raw error is compared for access_denied, while the filtered text is logged: "bad
        // scope!" becomes "badscope", and "no code" stands in when nothing is left.
        const QString detail = error == QLatin1String("access_denied")
                                   ? QStringLiteral("Google Sign-In was cancelled by the user")
                                   : QStringLiteral("Google answered with %1").arg(plain.isEmpty() ? QStringLiteral("no code") : plain);
        fail(notCompletedText(), detail);
        return;
    }
    answer(socket, page(200, QStringLiteral("You're signed in to Google"),
                        QStringLiteral("You can close this tab and return to Quorvy.")));
    // Bring the program back in front of the browser.
    if (QWindow* window = QGuiApplication::focusWindow() ? QGuiApplication::focusWindow()
                                                         : (QGuiApplication::topLevelWindows().isEmpty()
                                                                ? nullptr
                                                                : QGuiApplication::topLevelWindows().first())) {
        if (window->isVisible()) window->requestActivate();
    }
    exchange(code);
}

void GoogleSignIn::exchange(const QString& code)
{
    // One answer is all a flow takes: stop listening before the code is used.
    flow_->listener->close();

    QNetworkAccessManager* network = network_ ? network_.data() : nullptr;
    if (!network) {
        if (!ownNetwork_) ownNetwork_ = new QNetworkAccessManager(this);
        network = ownNetwork_;
    }
    QUrlQuery form;
    // Key and value are encoded before they enter the query because QUrlQuery leaves "+" alone,
    // and a form decoder would read it as a space. A code "4/a+b" is sent as "4%2Fa%2Bb".
    const auto add = [&form](const QString& key, const QString& value) {
        form.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(key)), QString::fromLatin1(QUrl::toPercentEncoding(value)));
    };
    add(QStringLiteral("grant_type"), QStringLiteral("authorization_code"));
    add(QStringLiteral("code"), code);
    add(QStringLiteral("redirect_uri"), flow_->redirectUri.toString());
    add(QStringLiteral("client_id"), settings_.clientId);
    if (!settings_.clientSecret.isEmpty()) add(QStringLiteral("client_secret"), settings_.clientSecret);
    // Google hashes this and compares it with the code_challenge of the authorization request,
    // which ties the code to this flow.
    add(QStringLiteral("code_verifier"), flow_->verifier);

    QNetworkRequest request(settings_.tokenUrl);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Accept", "application/json");
    // Gives up after 30 seconds without any data moving. The flow's own time limit keeps running
    // alongside.
    request.setTransferTimeout(30'000);
    QNetworkReply* reply = network->post(request, form.toString(QUrl::FullyEncoded).toLatin1());
    flow_->reply = reply;
    connect(reply, &QNetworkReply::finished, this, [this, reply] { onTokenReply(reply); });
}

void GoogleSignIn::onTokenReply(QNetworkReply* reply)
{
    reply->deleteLater();
    // Only the current flow's reply counts; one left from an ended or replaced flow is dropped.
    if (!flow_ || flow_->reply != reply) return;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QByteArray body = reply->read(kMaxTokenReplyBytes);
    // Status 0 means that no HTTP answer arrived, so the transport's error text is the only detail
    // available.
    if (status == 0) {
        fail(notCompletedText(), QStringLiteral("the token exchange failed: %1").arg(reply->errorString()));
        return;
    }
    // Unparseable text gives an empty object, so the lookups below find empty texts and the flow
    // fails in the ordinary way.
    const QJsonObject json = QJsonDocument::fromJson(body).object();
    if (status != 200) {
        QString code;
        for (const QChar c : json.value(QStringLiteral("error")).toString().left(64)) {
            if (c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.') code += c;
        }
        fail(notCompletedText(), QStringLiteral("the token exchange was refused (%1 %2)").arg(status).arg(code));
        return;
    }
    const QString idToken = json.value(QStringLiteral("id_token")).toString();
    if (idToken.isEmpty()) {
        fail(notCompletedText(), QStringLiteral("the token answer carried no ID token"));
        return;
    }
    // The server checks the signature; a token that does not even carry our nonce is not ours.
    if (nonceClaim(idToken) != flow_->nonce) {
        fail(notCompletedText(), QStringLiteral("the ID token does not carry this sign-in's nonce"));
        return;
    }
    succeed(idToken);
}

void GoogleSignIn::succeed(const QString& idToken)
{
    // Copied before endFlow() destroys the flow. Listeners receive the nonce together with the
    // token.
    const QString nonce = flow_->nonce;
    endFlow();
    emit busyChanged();
    emit finished(idToken, nonce);
}

// Ends the flow before logging and signalling, so slots run with flow_ already empty. Without a
// flow it does nothing, so an attempt fails at most once.
void GoogleSignIn::fail(const QString& userText, const QString& logDetail)
{
    if (!flow_) return;
    endFlow();
    logFailure(kLogContext, logDetail);
    setError(userText);
    emit busyChanged();
    emit failed(userText);
}

// Unlike fail(), this logs nothing, leaves the error text as it was and emits only busyChanged().
void GoogleSignIn::cancel()
{
    if (!flow_) return;
    endFlow();
    emit busyChanged();
}

void GoogleSignIn::endFlow()
{
    if (!flow_) return;
    // Emptying flow_ first means that handlers triggered by the teardown below see no flow and
    // return, and a second call does nothing.
    std::unique_ptr<Flow> flow = std::move(flow_);
    if (flow->reply) {
        // Disconnected before abort(), which would otherwise emit finished() into onTokenReply().
        flow->reply->disconnect(this);
        flow->reply->abort();
    }
    // Deferred because this can run inside the timer's own timeout signal, by way of fail().
    if (flow->timeLimit) flow->timeLimit->deleteLater();
    if (flow->listener) {
        flow->listener->close();
        // Answers still being written finish first; the sockets are children of the listener.
        flow->listener->disconnect(this);
        for (QTcpSocket* socket : flow->listener->findChildren<QTcpSocket*>()) {
            socket->disconnect(this);
            if (socket->property("answered").toBool() && socket->state() != QAbstractSocket::UnconnectedState) {
                // Let the page reach the browser: the socket goes once it has been written out
                // (or after a few seconds, whatever the browser does).
                socket->setParent(nullptr);
                // The socket is the timer's context, so if it is deleted on disconnecting earlier,
                // this call is dropped.
                QTimer::singleShot(5000, socket, &QObject::deleteLater);
            } else {
                socket->abort();
            }
        }
        // Deferred because endFlow() may be running below a signal of the listener or of one of
        // its sockets.
        flow->listener->deleteLater();
    }
}

}  // namespace quorvy
