/*
 * Sends JSON requests over Qt's network stack and hands each caller a future for the parsed
 * answer. request() records a Call, and send() picks the token and starts the transfer; finished()
 * then reads the reply and either settles the future or parks the call until a token refresh ends.
 * The calls still open are held in calls_, and resolve(), fail() and cancel() settle a call at
 * most once before forget() drops it. Token bridge and guest resolver are set from outside, and
 * without them the matching token is not sent.
 */
#include "online/AjaxService.h"

#include "app/core/Log.h"

#include <QFutureWatcher>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPromise>
#include <QUrl>
#include <algorithm>

namespace quorvy {

namespace {
// No limit is asked for; this only stops a dead connection from hanging a screen forever.
constexpr int kTransferTimeoutMs = 60000;
}  // namespace

// The flag is set before the signal goes out, so a slot that looks at it finds it true; a second
// call emits nothing.
void CancelSignal::cancel() {
    if (cancelled_) return;
    cancelled_ = true;
    emit cancelled();
}

/// One request from the caller's view: its first attempt and, at most, one retry.
struct AjaxService::Call {
    QByteArray method;
    QString path;
    std::optional<QJsonValue> body;
    RequestOptions options;
    QPromise<QJsonValue> promise;
    QPointer<QNetworkReply> reply;
    std::unique_ptr<QFutureWatcher<QJsonValue>> watcher;
    QMetaObject::Connection signalConnection;
    // Set when a refresh sends the call again; a second 401 then fails instead of asking for
    // another refresh.
    bool retry = false;
    bool carriedHeldToken = false;  // the attempt sent the signed-in access token
    bool cancelled = false;
    // Set once the promise is settled; later events for the call return at this flag.
    bool done = false;
};

// Trailing slashes go, however many there are, so a base ending in "/api//" and a path "/rooms"
// join as "/api/rooms".
AjaxService::AjaxService(std::shared_ptr<MessageService> messages, QString apiBaseUrl)
    : messages_(std::move(messages)), baseUrl_(std::move(apiBaseUrl)), network_(new QNetworkAccessManager(this)) {
    while (baseUrl_.endsWith(u'/')) baseUrl_.chop(1);
}

AjaxService::~AjaxService() {
    // Requests still running end cancelled; nothing calls back into a destroyed service.
    const auto calls = calls_;
    for (const auto& call : calls) {
        call->cancelled = true;
        if (call->reply) {
            // abort() can emit finished at once, so the connection is cut first; otherwise the
            // slot would run in the middle of the destructor.
            QObject::disconnect(call->reply, nullptr, this, nullptr);
            call->reply->abort();
        }
        call->promise.future().cancel();
        call->promise.finish();
    }
}

QFuture<QJsonValue> AjaxService::get(const QString& path, const RequestOptions& options) {
    return request("GET", path, std::nullopt, options);
}
QFuture<QJsonValue> AjaxService::post(const QString& path, const std::optional<QJsonValue>& body,
                                      const RequestOptions& options) {
    return request("POST", path, body, options);
}
QFuture<QJsonValue> AjaxService::put(const QString& path, const QJsonValue& body, const RequestOptions& options) {
    return request("PUT", path, body, options);
}
QFuture<QJsonValue> AjaxService::del(const QString& path, const std::optional<QJsonValue>& body,
                                     const RequestOptions& options) {
    return request("DELETE", path, body, options);
}

void AjaxService::setAuthTokenBridge(AuthTokenBridge bridge) { bridge_ = std::move(bridge); }
void AjaxService::setGuestTokenResolver(GuestTokenResolver resolver) { guestResolver_ = std::move(resolver); }

QString AjaxService::segment(const QString& value) {
    // QUrl decodes "%2E" back to ".", so an empty, "." or ".." value would turn into a path
    // step ("a//b", "a/./b", "a/../b"). Those are sent with their "%" encoded once more:
    // still one segment, naming nothing, so the server answers "not found".
    if (value.isEmpty()) return QStringLiteral("%25");
    // For ".." the size is 2, giving "%252E%252E"; one decoding leaves "%2E%2E" rather than two
    // dots.
    if (value == QLatin1String(".") || value == QLatin1String("..")) return QStringLiteral("%252E").repeated(value.size());
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString AjaxService::queryValue(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }

void AjaxService::notifyError(const std::exception_ptr& error, const QString& fallback) {
    logFailure(QStringLiteral("AjaxService reported an error to the user"));
    messages_->error(errorText(error, fallback));
}

void AjaxService::notifyError(const std::exception& error, const QString& fallback) {
    logFailure(QStringLiteral("AjaxService reported an error to the user"));
    messages_->error(errorText(error, fallback));
}

QFuture<QJsonValue> AjaxService::request(const QByteArray& method, const QString& path,
                                         const std::optional<QJsonValue>& body, const RequestOptions& options) {
    auto call = std::make_shared<Call>();
    call->method = method;
    call->path = path;
    call->body = body;
    call->options = options;
    call->promise.start();
    QFuture<QJsonValue> future = call->promise.future();
    calls_.push_back(call);

    // The slots hold the call weakly: the call owns the watcher, so a strong reference in the
    // watcher's own connection would form a cycle.
    std::weak_ptr<Call> weak = call;
    call->watcher = std::make_unique<QFutureWatcher<QJsonValue>>();
    connect(call->watcher.get(), &QFutureWatcherBase::canceled, this, [this, weak] {
        if (auto c = weak.lock()) cancel(c);
    });
    // Set after the connection is made, so a cancel can't slip by unseen.
    call->watcher->setFuture(future);
    if (options.signal) {
        if (options.signal->isCancelled()) {
            cancel(call);
            return future;
        }
        call->signalConnection = connect(options.signal, &CancelSignal::cancelled, this, [this, weak] {
            if (auto c = weak.lock()) cancel(c);
        });
    }
    send(call);
    return future;
}

void AjaxService::send(const std::shared_ptr<Call>& call) {
    // The token rule: an explicit token, else the signed-in access token, else the
    // guest's token for the room; `auth` false sends none.
    QString token;
    // Worked out anew for each attempt, because a retry comes through here again and picks up the
    // token the bridge holds by then.
    call->carriedHeldToken = false;
    if (call->options.auth) {
        if (!call->options.token.isEmpty()) {
            token = call->options.token;
        } else if (const QString held = bridge_ && bridge_->getAccessToken ? bridge_->getAccessToken() : QString();
                   !held.isEmpty()) {
            token = held;
            call->carriedHeldToken = true;
        } else if (!call->options.roomId.isEmpty() && guestResolver_) {
            token = guestResolver_(call->options.roomId);
        }
    }

    // StrictMode doesn't repair the URL, so the variable parts of a path have to arrive encoded,
    // as segment() and queryValue() return them.
    QNetworkRequest request(QUrl(baseUrl_ + call->path, QUrl::StrictMode));
    request.setRawHeader("Accept", "application/json");
    // A redirect never carries the bearer token anywhere else: it counts as an answer.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);
    QByteArray payload;
    if (call->body) {
        request.setRawHeader("Content-Type", "application/json");
        // QJsonDocument takes only an object or an array at the top. A bare true is written as
        // [true], and dropping the first and last character leaves true.
        const QJsonValue& b = *call->body;
        if (b.isObject())
            payload = QJsonDocument(b.toObject()).toJson(QJsonDocument::Compact);
        else if (b.isArray())
            payload = QJsonDocument(b.toArray()).toJson(QJsonDocument::Compact);
        else  // a bare value: wrapped in an array and unwrapped again
            payload = QJsonDocument(QJsonArray{b}).toJson(QJsonDocument::Compact).mid(1).chopped(1);
    }
    if (!token.isEmpty()) request.setRawHeader("Authorization", "Bearer " + token.toUtf8());

    QNetworkReply* reply = call->body ? network_->sendCustomRequest(request, call->method, payload)
                                      : network_->sendCustomRequest(request, call->method);
    call->reply = reply;
    std::weak_ptr<Call> weak = call;
    connect(reply, &QNetworkReply::finished, this, [this, weak] {
        if (auto c = weak.lock()) finished(c);
    });
}

void AjaxService::finished(const std::shared_ptr<Call>& call) {
    QNetworkReply* reply = call->reply;
    // Cleared first, so that cancel() called from here finds no reply and settles the call instead
    // of aborting again.
    call->reply = nullptr;
    if (!reply) return;
    reply->deleteLater();
    if (call->done) return;
    if (call->cancelled) {
        cancel(call);
        return;
    }
    const QString method = QString::fromLatin1(call->method);
    const QVariant statusAttribute = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!statusAttribute.isValid()) {
        logFailure(QStringLiteral("AjaxService %1 %2 network failure").arg(method, call->path), reply->errorString());
        fail(call, ApiError::network());
        return;
    }
    const int status = statusAttribute.toInt();
    if (status == 204) {
        resolve(call, QJsonValue(QJsonValue::Undefined));
        return;
    }
    const QByteArray bytes = reply->readAll();
    // Stays undefined for an empty or non-JSON body. That alone is no failure: a 200 with plain
    // text still resolves, with an undefined value.
    QJsonValue parsed(QJsonValue::Undefined);
    if (!bytes.trimmed().isEmpty()) {
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
        if (error.error != QJsonParseError::NoError)
            logFailure(QStringLiteral("AjaxService %1 %2 returned non-JSON payload").arg(method, call->path));
        else if (document.isObject())
            parsed = document.object();
        else if (document.isArray())
            parsed = document.array();
    }
    // Redirects aren't followed, so a 302 drops through to the error path below.
    if (status >= 200 && status < 300) {
        resolve(call, parsed);
        return;
    }

    const std::optional<QJsonObject> body = parsed.isObject() ? std::optional(parsed.toObject()) : std::nullopt;
    ApiError error = ApiError::fromResponse(status, body);
    // Only a request that carried the held access token may refresh: a refresh request, a
    // sign-in or a guest-token request that gets 401 fails at once (they would otherwise
    // wait on the refresh they are part of, or refresh a session they never used).
    if (status == 401 && call->carriedHeldToken && !call->retry && bridge_ && bridge_->refreshAccessToken) {
        awaitRefresh(call, std::move(error));
        return;
    }
    fail(call, error);
}

void AjaxService::awaitRefresh(const std::shared_ptr<Call>& call, ApiError error) {
    // Keeps the original 401 with the call, to be reported if the refresh fails. Three requests
    // refused together queue three entries and start one refresh.
    refreshWaiters_.emplace_back(call, std::move(error));
    if (refreshing_) return;
    refreshing_ = true;
    // One refresh serves every request that needs one while it runs.
    QFuture<QString> refresh;
    // The bridge may throw before it returns a future; the waiters must be released then too, or
    // their futures would stay unsettled.
    try {
        refresh = bridge_->refreshAccessToken();
    } catch (const std::exception& e) {
        logFailure(QStringLiteral("AjaxService token refresh failed"), QString::fromUtf8(e.what()));
        refreshEnded({});
        return;
    }
    refresh
        .then(this, [this](const QString& token) { refreshEnded(token); })
        .onFailed(this, [this] {
            logFailure(QStringLiteral("AjaxService token refresh failed"));
            refreshEnded({});
        })
        .onCanceled(this, [this] {
            if (!refreshing_) return;
            logFailure(QStringLiteral("AjaxService token refresh failed"), QStringLiteral("cancelled"));
            refreshEnded({});
        });
}

void AjaxService::refreshEnded(const QString& token) {
    // State is reset and the list moved out before the loop, so a call that needs a refresh
    // meanwhile starts a new one and leaves the list being walked alone.
    refreshing_ = false;
    auto waiters = std::move(refreshWaiters_);
    refreshWaiters_.clear();
    for (auto& [weak, error] : waiters) {
        // A call cancelled while it waited has no reply, so cancel() has already settled and
        // forgotten it.
        auto call = weak.lock();
        if (!call || call->done) continue;
        // Only whether the token is empty matters here. send() asks the bridge again, so the
        // bridge must already hold the new token when its future resolves.
        if (token.isEmpty()) {
            fail(call, error);
        } else {
            call->retry = true;
            send(call);
        }
    }
}

// With a reply running, settling takes two passes: abort() leads to finished(), which clears the
// reply and calls back here, and the second pass ends the promise as cancelled.
void AjaxService::cancel(const std::shared_ptr<Call>& call) {
    if (call->done) return;
    call->cancelled = true;
    if (call->reply) {
        call->reply->abort();  // finished() comes back here with no reply left to wait for
        return;
    }
    call->done = true;
    call->promise.future().cancel();
    call->promise.finish();
    forget(call);
}

void AjaxService::fail(const std::shared_ptr<Call>& call, const ApiError& error) {
    if (call->done) return;
    // An error with status 0 isn't logged here; finished() logs missing answers itself.
    if (error.httpStatus() != 0) {
        const QString detail = error.body() ? QString::fromUtf8(QJsonDocument(*error.body()).toJson(QJsonDocument::Compact))
                                            : QString();
        // One arg() call: a path holding "%2F" must not be taken for a place marker.
        logFailure(QStringLiteral("AjaxService %1 %2 failed with %3 (%4)")
                       .arg(QString::fromLatin1(call->method), call->path, QString::number(error.httpStatus()),
                            error.statusFlag()),
                   detail);
    }
    // Marked before the promise finishes, because finishing may run the caller's continuation at
    // once, and a cancel from there must find the call settled.
    call->done = true;
    call->promise.setException(std::make_exception_ptr(error));
    call->promise.finish();
    forget(call);
}

void AjaxService::resolve(const std::shared_ptr<Call>& call, const QJsonValue& value) {
    if (call->done) return;
    call->done = true;
    call->promise.addResult(value);
    call->promise.finish();
    forget(call);
}

void AjaxService::forget(const std::shared_ptr<Call>& call) {
    if (call->signalConnection) disconnect(call->signalConnection);
    if (call->watcher) {
        call->watcher->disconnect(this);
        // forget() can run inside the watcher's own canceled signal, through cancel(), so the
        // watcher is left for the event loop to delete after that signal returns.
        call->watcher.release()->deleteLater();
    }
    calls_.erase(std::remove(calls_.begin(), calls_.end(), call), calls_.end());
}

}  // namespace quorvy
