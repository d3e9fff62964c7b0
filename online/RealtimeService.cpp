/*
 * Keeps one WebSocket open to one room, authenticates it, reopens it after a loss and passes
 * incoming messages on. acquire counts a holder and opens the socket; once connected, the token
 * goes out as the first message, and only a positive authResult makes the state Live and starts
 * the pings. An unexpected close leads through onSocketClosed to a delayed retry, while
 * disconnect, eviction, takeover and refused credentials set manualClose_ and go through tearDown,
 * which prevents one. Callbacks that act on a socket first compare it with socket_, so late
 * signals from a replaced one do nothing. Handlers and slots may delete the service, hence the
 * QPointer checks after notifications.
 */
#include "online/RealtimeService.h"

#include "app/core/Log.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <QWebSocket>
#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace quorvy {

namespace {

const QString kAuthResult = QStringLiteral("authResult");
const QString kRoomState = QStringLiteral("roomState");
const QString kMemberRemoved = QStringLiteral("memberRemoved");
const QString kMemberLeft = QStringLiteral("memberLeft");
const QString kSessionTakenOver = QStringLiteral("sessionTakenOver");
const QString kError = QStringLiteral("error");
// This name and the next are raised locally, by setState and handleAuthResult, and share the
// handler table with the server's action names.
const QString kConnectionStateEvent = QStringLiteral("connectionState");
const QString kReconnectedEvent = QStringLiteral("reconnected");
const QString kTokenExpired = QStringLiteral("TOKEN_EXPIRED");

/// QTimers on the GUI thread, owned by this object.
class QtRealtimeTimers : public RealtimeTimers {
public:
    ~QtRealtimeTimers() override {
        for (auto& [id, timer] : timers_) delete timer;
    }
    int start(int ms, std::function<void()> fire) override {
        // Handles start at 1, because the service stores 0 for "no timer running".
        const int id = next_++;
        auto* timer = new QTimer;
        timer->setSingleShot(true);
        timer->setInterval(ms);
        QObject::connect(timer, &QTimer::timeout, timer, [this, id, fire = std::move(fire)] {
            auto it = timers_.find(id);
            if (it == timers_.end()) return;
            // The timer is inside its own signal here, so it is deleted later, not at once.
            // Leaving the map before fire runs lets the callback start or cancel timers, or even
            // destroy this object, without touching this one again.
            it->second->deleteLater();
            timers_.erase(it);
            fire();
        });
        timers_.emplace(id, timer);
        timer->start();
        return id;
    }
    void cancel(int handle) override {
        auto it = timers_.find(handle);
        if (it == timers_.end()) return;
        it->second->stop();
        it->second->deleteLater();
        timers_.erase(it);
    }

private:
    int next_ = 1;
    std::unordered_map<int, QTimer*> timers_;
};

/// The refusal code of an authResult that failed: `code`, else `error` as a code or as {code}.
QString refusalCode(const QJsonObject& payload) {
    if (payload.value(QStringLiteral("code")).isString()) return payload.value(QStringLiteral("code")).toString();
    const QJsonValue error = payload.value(QStringLiteral("error"));
    if (error.isObject()) return error.toObject().value(QStringLiteral("code")).toString();
    // A bare string counts as a code only when it is the one known here; other text may be a
    // sentence for people and yields an empty code.
    if (error.isString() && error.toString() == kTokenExpired) return kTokenExpired;
    return {};
}

/// A chance seed never reaches a screen: the server keeps it (and should never send it), so
/// nothing on this side can work out a roll or a deck before the server makes it.
QJsonObject withoutSeed(QJsonObject holder, const QString& key) {
    QJsonObject state = holder.value(key).toObject();
    // Returning early also leaves a holder without this key as it is; the insert below would give
    // it an empty object.
    if (!state.contains(QStringLiteral("seed"))) return holder;
    state.remove(QStringLiteral("seed"));
    holder.insert(key, state);
    return holder;
}

// A seed is looked for in three places: state, session.state and the state of each entry in
// activeSessions. Only these places, and only for these actions, are searched; everything else
// passes unchanged.
QJsonValue scrubSeeds(const QString& action, const QJsonValue& payload) {
    if (!payload.isObject()) return payload;
    QJsonObject p = payload.toObject();
    if (action == QLatin1String("sessionStarted") || action == QLatin1String("stateUpdate") ||
        action == QLatin1String("gameOver")) {
        p = withoutSeed(p, QStringLiteral("state"));
        if (p.value(QStringLiteral("session")).isObject())
            p.insert(QStringLiteral("session"), withoutSeed(p.value(QStringLiteral("session")).toObject(), QStringLiteral("state")));
    } else if (action == QLatin1String("roomState") && p.value(QStringLiteral("activeSessions")).isArray()) {
        QJsonArray sessions;
        for (const QJsonValue& v : p.value(QStringLiteral("activeSessions")).toArray())
            sessions.append(v.isObject() ? QJsonValue(withoutSeed(v.toObject(), QStringLiteral("state"))) : v);
        p.insert(QStringLiteral("activeSessions"), sessions);
    }
    return p;
}

QString describe(const QJsonValue& value) {
    if (value.isString()) return value.toString();
    if (value.isObject()) return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    return {};
}

}  // namespace

// These strings are the payload of the connectionState event, so changing one changes what
// handlers receive; the texts meant for the screen come from connectionStateLabel.
QString connectionStateName(ConnectionState state) {
    switch (state) {
        case ConnectionState::Offline: return QStringLiteral("offline");
        case ConnectionState::Connecting: return QStringLiteral("connecting");
        case ConnectionState::Live: return QStringLiteral("live");
        case ConnectionState::Reconnecting: return QStringLiteral("reconnecting");
        case ConnectionState::TakenOver: return QStringLiteral("takenOver");
        case ConnectionState::Evicted: return QStringLiteral("evicted");
    }
    return QStringLiteral("offline");
}

QString connectionStateLabel(ConnectionState state) {
    switch (state) {
        case ConnectionState::Offline: return QStringLiteral("Offline");
        case ConnectionState::Connecting: return QStringLiteral("Connecting…");
        case ConnectionState::Live: return QStringLiteral("Live");
        case ConnectionState::Reconnecting: return QStringLiteral("Reconnecting…");
        case ConnectionState::TakenOver: return QStringLiteral("Opened in another tab");
        case ConnectionState::Evicted: return QStringLiteral("No longer in this room");
    }
    return QStringLiteral("Offline");
}

RealtimeService::RealtimeService(std::shared_ptr<AuthService> auth, std::shared_ptr<GuestIdentityService> guest,
                                 std::shared_ptr<MessageService> messages, QString realtimeBaseUrl,
                                 RealtimeEnvironment environment)
    : RealtimeService(
          RealtimeCredentials{
              [auth, guest](const QString& roomId) {
                  // The account's token wins over the guest's. When neither exists the result is
                  // empty, and openSocket then does not connect.
                  if (auth && !auth->getAccessToken().isEmpty()) return auth->getAccessToken();
                  return guest ? guest->getRoomToken(roomId) : QString();
              },
              [weak = std::weak_ptr<AuthService>(auth)] {
                  // Without an auth service the future is ready with an empty token, which
                  // refreshAndRetry handles as a failed refresh.
                  auto strong = weak.lock();
                  return strong ? strong->refreshAccessToken() : QtFuture::makeReadyFuture(QString());
              }},
          std::move(messages), std::move(realtimeBaseUrl), std::move(environment)) {}

RealtimeService::RealtimeService(RealtimeCredentials credentials, std::shared_ptr<MessageService> messages,
                                 QString realtimeBaseUrl, RealtimeEnvironment environment)
    : credentials_(std::move(credentials)),
      messages_(std::move(messages)),
      baseUrl_(std::move(realtimeBaseUrl).trimmed()),
      timers_(std::move(environment.timers)),
      random_(std::move(environment.random)) {
    while (baseUrl_.endsWith(u'/')) baseUrl_.chop(1);
    if (!timers_) timers_ = std::make_shared<QtRealtimeTimers>();
    if (!random_) random_ = [] { return QRandomGenerator::global()->generateDouble(); };
}

RealtimeService::~RealtimeService() {
    // tearDown cancels the timers, whose callbacks hold a bare this, and detaches the socket, so
    // neither calls into the object while it is being destroyed.
    manualClose_ = true;
    tearDown();
}

// Doubles the first delay with each attempt up to kMaxBackoffMs and adds a random share on top, so
// that clients cut off together do not all return together. Attempt 0 uses kFirstBackoffMs and
// attempt 3 eight times that, unless the maximum is lower. The clamp to 16 keeps the power small,
// and a random of 0 gives the base itself.
int RealtimeService::backoffDelayMs(int attempts, double random) {
    const int exponent = std::clamp(attempts, 0, 16);
    const double base = std::min<double>(kMaxBackoffMs, double(kFirstBackoffMs) * std::pow(2.0, exponent));
    const double share = std::clamp(random, 0.0, 1.0) * kMaxJitter;
    // Strictly below 120 % of the base, even for a random of exactly 1.
    return static_cast<int>(std::min(std::round(base * (1.0 + share)), base * (1.0 + kMaxJitter) - 1.0));
}

int RealtimeService::holderCount(const QString& roomId) const {
    auto it = holders_.find(roomId);
    return it == holders_.end() ? 0 : it->second;
}

RealtimeService::Release RealtimeService::acquire(const QString& roomId) {
    // Marks left by an earlier takeover or eviction are cleared first, because closedState would
    // otherwise report them again for the next close.
    takenOver_ = false;
    setEvictionReason({});
    ++holders_[roomId];
    connectTo(roomId);
    QPointer<RealtimeService> self(this);
    // Copies of the returned function share this flag, so one acquire is given back at most once,
    // however many copies are called.
    auto released = std::make_shared<bool>(false);
    return [self, released, roomId] {
        if (*released) return;
        *released = true;
        if (self) self->release(roomId);
    };
}

void RealtimeService::release(const QString& roomId) {
    auto it = holders_.find(roomId);
    if (it == holders_.end()) return;  // forgotten by disconnect()
    // With two holders of one room, the first release leaves 1 and the socket stays; the second
    // removes the entry, and the connection can end.
    if (--it->second <= 0) holders_.erase(it);
    if (holders_.empty() && roomId_ == roomId) disconnect();
}

void RealtimeService::connectTo(const QString& roomId) {
    // A socket already open or opening for this room is kept, and the new holder just asks for the
    // room state again. Before authentication that request is not sent.
    if (socket_ && roomId_ == roomId &&
        (socket_->state() == QAbstractSocket::ConnectedState || socket_->state() == QAbstractSocket::ConnectingState ||
         socket_->state() == QAbstractSocket::HostLookupState)) {
        requestRoomState();
        return;
    }
    tearDown();
    // Only a change of room drops the member id and the room state; connecting to the same room
    // again keeps the last known ones.
    if (roomId_ != roomId) {
        roomId_ = roomId;
        setMemberId({});
        setRoomState({});
        emit roomChanged();
    }
    manualClose_ = false;
    attempts_ = 0;
    refreshTried_ = false;
    openSocket();
}

void RealtimeService::openSocket() {
    if (roomId_.isEmpty()) return;
    const QString token = credentials_.tokenFor ? credentials_.tokenFor(roomId_) : QString();
    // This check and the ones below end in Offline without scheduling a retry; a new acquire is
    // what tries again.
    if (token.isEmpty()) {
        logFailure(QStringLiteral("RealtimeService cannot connect without a token"), roomId_);
        setState(ConnectionState::Offline);
        return;
    }
    if (baseUrl_.isEmpty()) {
        logFailure(QStringLiteral("Realtime connection is not configured."));
        setState(ConnectionState::Offline);
        return;
    }
    authenticated_ = false;
    setState(attempts_ > 0 ? ConnectionState::Reconnecting : ConnectionState::Connecting);

    // The token is never part of the address: it goes only in the `auth` message.
    QUrl url(baseUrl_, QUrl::StrictMode);
    if (url.isValid()) {
        QUrlQuery query(url);
        // The id is percent-encoded first, so a character such as & or % inside it stays part of
        // the value: "a&b" travels as a%26b.
        query.addQueryItem(QStringLiteral("roomId"), QString::fromLatin1(QUrl::toPercentEncoding(roomId_)));
        url.setQuery(query);
    }
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("ws") && scheme != QLatin1String("wss"))) {
        logFailure(QStringLiteral("Realtime socket could not be created"), baseUrl_);
        setState(ConnectionState::Offline);
        return;
    }

    auto* socket = new QWebSocket(QString(), QWebSocketProtocol::VersionLatest, this);
    socket_ = socket;
    socket->setMaxAllowedIncomingMessageSize(kMaxIncomingMessageBytes);
    socket->setMaxAllowedIncomingFrameSize(kMaxIncomingMessageBytes);
    // The connections that act on the service use this as receiver, so a single
    // QObject::disconnect(socket, nullptr, this, nullptr) removes them together and leaves the
    // logging one in place.
    QObject::connect(socket, &QWebSocket::connected, this, [this, socket] { onSocketOpen(socket); });
    QObject::connect(socket, &QWebSocket::textMessageReceived, this,
                     [this, socket](const QString& text) { onText(socket, text); });
    // Only logs, so it stays connected through the close: a refused connection reports its
    // error after the socket has already closed.
    QObject::connect(socket, qOverload<QAbstractSocket::SocketError>(&QWebSocket::error), socket,
                     [socket](QAbstractSocket::SocketError) {
                         logFailure(QStringLiteral("Realtime socket error"), socket->errorString());
                     });
    QObject::connect(socket, &QWebSocket::disconnected, this, [this, socket] { onSocketClosed(socket); });
    socket->open(url);
    openTimer_ = timers_->start(kOpenTimeoutMs, [this, socket] {
        openTimer_ = 0;
        if (socket != socket_ || socket->state() == QAbstractSocket::ConnectedState) return;
        logFailure(QStringLiteral("Realtime socket did not open in time"), baseUrl_);
        // Detached before the abort so that its disconnected signal cannot run onSocketClosed as
        // well; the direct call below does the cleanup and schedules the retry once.
        QObject::disconnect(socket, nullptr, this, nullptr);
        socket->abort();
        onSocketClosed(socket);
    });
}

void RealtimeService::stopOpenTimer() {
    if (openTimer_) timers_->cancel(openTimer_);
    openTimer_ = 0;
}

void RealtimeService::onSocketOpen(QWebSocket* socket) {
    if (socket != socket_) return;
    stopOpenTimer();
    // Read again, since the token may have been replaced while the socket was opening. The state
    // does not turn Live until authResult arrives.
    const QString token = credentials_.tokenFor ? credentials_.tokenFor(roomId_) : QString();
    send(QStringLiteral("auth"), QJsonObject{{QStringLiteral("token"), token}, {QStringLiteral("roomId"), roomId_}});
}

void RealtimeService::onSocketClosed(QWebSocket* socket) {
    if (socket != socket_) return;
    QObject::disconnect(socket, nullptr, this, nullptr);
    socket->deleteLater();
    socket_ = nullptr;
    stopKeepAlive();
    stopOpenTimer();
    authenticated_ = false;
    if (manualClose_) {
        setState(closedState());
        return;
    }
    scheduleReconnect();
}

void RealtimeService::scheduleReconnect() {
    setState(ConnectionState::Reconnecting);
    if (reconnectTimer_) timers_->cancel(reconnectTimer_);
    // The count is read before it is raised: the first retry waits about kFirstBackoffMs and then
    // runs with attempts_ at 1, which marks it as a reconnection for openSocket and
    // handleAuthResult.
    const int delay = backoffDelayMs(attempts_, random_());
    reconnectTimer_ = timers_->start(delay, [this] {
        reconnectTimer_ = 0;
        ++attempts_;
        openSocket();
    });
}

void RealtimeService::startKeepAlive() {
    stopKeepAlive();
    // A one-shot timer that is armed again after each ping, so the chain ends by itself once
    // authentication is gone.
    keepAliveTimer_ = timers_->start(kPingIntervalMs, [this] {
        keepAliveTimer_ = 0;
        if (!authenticated_) return;
        send(QStringLiteral("ping"), std::nullopt);
        startKeepAlive();
    });
}

void RealtimeService::stopKeepAlive() {
    if (keepAliveTimer_) timers_->cancel(keepAliveTimer_);
    keepAliveTimer_ = 0;
}

// Ends the timers and the socket but leaves the state alone; callers set the state that fits, or
// open a new socket.
void RealtimeService::tearDown() {
    // Makes the answer to a token refresh that is still pending count as outdated; refreshAndRetry
    // compares this number.
    ++generation_;
    if (reconnectTimer_) timers_->cancel(reconnectTimer_);
    reconnectTimer_ = 0;
    stopKeepAlive();
    stopOpenTimer();
    if (QWebSocket* socket = socket_) {
        // Cleared and detached before closing, so the close cannot reach onSocketClosed and
        // schedule a retry.
        socket_ = nullptr;
        QObject::disconnect(socket, nullptr, this, nullptr);
        if (socket->state() == QAbstractSocket::ConnectedState) {
            socket->close();
        } else {
            socket->abort();  // still opening: nothing to say goodbye to
        }
        socket->deleteLater();
    }
    authenticated_ = false;
}

// Drops every holder at once, so release functions called later find nothing to count down. This
// name hides QObject::disconnect, which is why the signal calls in this class spell out the
// QObject prefix.
void RealtimeService::disconnect() {
    manualClose_ = true;
    holders_.clear();
    const bool roomWasSet = !roomId_.isEmpty();
    roomId_.clear();
    setMemberId({});
    setRoomState({});
    tearDown();
    if (roomWasSet) emit roomChanged();
    // After a takeover or an eviction the last release also comes through here, and closedState
    // keeps that state instead of turning it into Offline.
    setState(closedState());
}

ConnectionState RealtimeService::closedState() const {
    if (takenOver_) return ConnectionState::TakenOver;
    if (!evictionReason_.isEmpty()) return ConnectionState::Evicted;
    return ConnectionState::Offline;
}

// Sends only over a connected socket and queues nothing: on false the message is gone unless the
// caller repeats it. authenticated_ is not checked, as the auth message itself goes this way.
// Request ids run c1, c2 and so on, and only messages that are sent use one up.
bool RealtimeService::send(const QString& action, const std::optional<QJsonObject>& payload) {
    if (!socket_ || socket_->state() != QAbstractSocket::ConnectedState) return false;
    QJsonObject envelope{{QStringLiteral("action"), action},
                         {QStringLiteral("requestId"), QStringLiteral("c%1").arg(++requestCounter_)}};
    if (payload) envelope.insert(QStringLiteral("payload"), *payload);
    socket_->sendTextMessage(QString::fromUtf8(QJsonDocument(envelope).toJson(QJsonDocument::Compact)));
    return true;
}

bool RealtimeService::requestRoomState() {
    if (!authenticated_) return false;
    return send(QStringLiteral("requestResync"), QJsonObject{{QStringLiteral("scope"), QStringLiteral("room")}});
}

RealtimeService::Unsubscribe RealtimeService::on(const QString& name, Handler handler) {
    const int id = nextSubscriber_++;
    // Held by shared_ptr so that the snapshot in dispatch keeps a handler alive even when it
    // unsubscribes itself while running.
    handlers_[name].push_back({id, std::make_shared<Handler>(std::move(handler))});
    QPointer<RealtimeService> self(this);
    return [self, name, id] {
        if (!self) return;
        auto it = self->handlers_.find(name);
        if (it == self->handlers_.end()) return;
        auto& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(), [id](const Subscriber& s) { return s.id == id; }),
                   list.end());
        if (list.empty()) self->handlers_.erase(it);
    };
}

void RealtimeService::dispatch(const QString& name, const QJsonValue& payload) {
    auto it = handlers_.find(name);
    if (it == handlers_.end()) return;
    // Handlers may subscribe or unsubscribe while they run, so a copy is walked. One added during
    // this pass is first called for the next event; with A and B subscribed, B is skipped if A
    // removes it.
    const std::vector<Subscriber> snapshot = it->second;
    QPointer<RealtimeService> self(this);
    for (const Subscriber& subscriber : snapshot) {
        if (!self) return;
        // Skip a handler that an earlier one unsubscribed during this dispatch.
        auto current = handlers_.find(name);
        if (current == handlers_.end()) return;
        const bool stillSubscribed = std::any_of(current->second.begin(), current->second.end(),
                                                 [&](const Subscriber& s) { return s.id == subscriber.id; });
        if (!stillSubscribed) continue;
        // An exception is logged and the loop goes on, so one failing handler does not keep the
        // message from the others.
        try {
            (*subscriber.handler)(payload);
        } catch (const std::exception& e) {
            logFailure(QStringLiteral("Realtime handler for \"%1\" failed").arg(name), QString::fromUtf8(e.what()));
        } catch (...) {
            logFailure(QStringLiteral("Realtime handler for \"%1\" failed").arg(name));
        }
    }
}

void RealtimeService::onText(QWebSocket* socket, const QString& text) {
    if (socket != socket_) return;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject() ||
        !doc.object().value(QStringLiteral("action")).isString()) {
        logFailure(QStringLiteral("Realtime message parse failed"),
                   error.error != QJsonParseError::NoError ? error.errorString() : QStringLiteral("not an envelope"));
        return;
    }
    const QJsonObject envelope = doc.object();
    const QString action = envelope.value(QStringLiteral("action")).toString();
    // Done before the payload goes anywhere, so roomState_, the handlers and the messageReceived
    // signal all get the stripped copy.
    const QJsonValue payloadValue = scrubSeeds(action, envelope.value(QStringLiteral("payload")));
    const QJsonObject payload = payloadValue.toObject();
    QPointer<RealtimeService> self(this);

    if (action == kAuthResult) {
        handleAuthResult(payload);
    } else if (action == kRoomState) {
        setRoomState(payload);
    } else if (action == kMemberRemoved || action == kMemberLeft) {
        const QString memberId = payload.value(QStringLiteral("memberId")).toString();
        // The removal of another member is only passed on. The empty check matters before
        // authentication, when memberId_ may be empty as well and would match a message without an
        // id.
        if (!memberId.isEmpty() && memberId == memberId_) {
            const QString message = payload.value(QStringLiteral("message")).toString();
            evict(message.isEmpty() ? defaultEvictionText() : message);
        }
    } else if (action == kSessionTakenOver) {
        takeOver();
    } else if (action == kError) {
        const QString code = payload.value(QStringLiteral("code")).toString();
        const QString failedAction = payload.value(QStringLiteral("action")).toString();
        logFailure(failedAction.isEmpty() ? QStringLiteral("Realtime server error [%1]").arg(code)
                                          : QStringLiteral("Realtime server error on '%1' [%2]").arg(failedAction, code));
        const QString message = payload.value(QStringLiteral("message")).toString();
        if (!message.isEmpty() && messages_) messages_->error(message);
    }
    // The branches above emit signals and run handlers, any of which may have deleted the service.
    // Otherwise the message is passed on after the service's own state has been updated.
    if (!self) return;
    dispatch(action, payloadValue);
    if (self) emit messageReceived(action, payloadValue);
}

void RealtimeService::handleAuthResult(const QJsonObject& payload) {
    // Only the boolean true counts; a string "true" or the number 1 is taken as a refusal.
    if (payload.value(QStringLiteral("ok")) == QJsonValue(true)) {
        authenticated_ = true;
        refreshTried_ = false;
        setMemberId(payload.value(QStringLiteral("memberId")).toString());
        // Above 0 means that the retry timer has run since the last success. It is read before the
        // reset, and the reconnected event goes out after Live, when its handlers can already
        // send.
        const bool wasReconnecting = attempts_ > 0;
        attempts_ = 0;
        setState(ConnectionState::Live);
        startKeepAlive();
        if (wasReconnecting) {
            QPointer<RealtimeService> self(this);
            dispatch(kReconnectedEvent, QJsonValue());
            if (self) emit reconnected();
        }
        return;
    }
    // One refresh is allowed until a success or a new connectTo resets refreshTried_, so a server
    // that keeps answering TOKEN_EXPIRED cannot cause an endless loop.
    if (refusalCode(payload) == kTokenExpired && !refreshTried_ && credentials_.refreshAccessToken) {
        refreshAndRetry();
        return;
    }
    logFailure(QStringLiteral("Realtime auth failed"), describe(payload.value(QStringLiteral("error"))));
    manualClose_ = true;
    tearDown();
    setState(ConnectionState::Offline);
}

void RealtimeService::refreshAndRetry() {
    // The held access token has expired: one shared refresh, then a fresh socket with the
    // new token. The old socket is closed without scheduling a reconnection.
    refreshTried_ = true;
    tearDown();
    // Taken after tearDown has raised it, so it stays valid until the next tearDown. If it is 5
    // here and a holder moves to another room during the wait, it becomes 6 and the late token is
    // ignored; without this check it would open a second socket.
    const quint64 generation = generation_;
    QPointer<RealtimeService> self(this);
    credentials_.refreshAccessToken()
        .then(this,
              [self, generation](const QString& token) {
                  if (!self || self->generation_ != generation || self->manualClose_) return;
                  if (token.isEmpty()) {
                      logFailure(QStringLiteral("Realtime auth failed"), QStringLiteral("the access token could not be refreshed"));
                      self->manualClose_ = true;
                      self->setState(ConnectionState::Offline);
                      return;
                  }
                  self->openSocket();
              })
        .onFailed(this, [self, generation] {
            if (!self || self->generation_ != generation || self->manualClose_) return;
            logFailure(QStringLiteral("Realtime auth failed"), QStringLiteral("the access token could not be refreshed"));
            self->manualClose_ = true;
            self->setState(ConnectionState::Offline);
        });
}

void RealtimeService::evict(const QString& reason) {
    // Set before the state changes, so that listeners to stateChanged can already read the reason;
    // closedState also relies on it later.
    setEvictionReason(reason);
    manualClose_ = true;
    authenticated_ = false;
    tearDown();
    setState(ConnectionState::Evicted);
}

void RealtimeService::takeOver() {
    logFailure(QStringLiteral("Realtime session was taken over by another tab or device"), roomId_);
    // Remembered beyond this call so that closedState still reports the takeover when the holders
    // release. roomId_ and the counts are left in place for those releases.
    takenOver_ = true;
    manualClose_ = true;
    authenticated_ = false;
    tearDown();
    setState(ConnectionState::TakenOver);
}

void RealtimeService::setState(ConnectionState state) {
    // Setting the same state again notifies nobody, so callers need not check what the state was.
    if (state == state_) return;
    state_ = state;
    QPointer<RealtimeService> self(this);
    emit stateChanged();
    if (self) dispatch(kConnectionStateEvent, connectionStateName(state));
}

void RealtimeService::setMemberId(const QString& memberId) {
    if (memberId == memberId_) return;
    memberId_ = memberId;
    emit memberIdChanged();
}

void RealtimeService::setRoomState(const QJsonObject& roomState) {
    // Only emptiness is compared: a room state equal to the last one still emits, while clearing
    // an already empty one does not.
    if (roomState.isEmpty() && roomState_.isEmpty()) return;
    roomState_ = roomState;
    emit roomStateChanged();
}

void RealtimeService::setEvictionReason(const QString& reason) {
    if (reason == evictionReason_) return;
    evictionReason_ = reason;
    emit evictionReasonChanged();
}

}  // namespace quorvy
