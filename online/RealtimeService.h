#pragma once
// The realtime channel: one WebSocket to the realtime server for the room being looked
// at, shared by every screen that holds it (the room screen, a match screen).
//
//     auto release = realtime->acquire(roomId);          // connect while held
//     auto stop = realtime->on("memberJoined", [](const QJsonValue& payload) { ... });
//     realtime->send("move", {{"sessionId", id}, {"move", move}, {"expectedVersion", v}});
//     ...
//     stop();       // unsubscribe
//     release();    // the last holder to let go closes the socket
//
// Addressing: "{realtimeBaseUrl}?roomId={roomId}". The token never goes in the address;
// it is sent only in the first message, `auth` {token, roomId}. The token is the signed-in
// access token, else the guest token held for that room.
//
// Envelope: every message is one JSON text frame. Sent: {action, requestId: "c{n}",
// payload} (no payload for `ping`); n counts every message sent by this service and is
// never reset, not even across reconnections. Received: {action, payload}.
//
// States (state() / stateName() / label()):
//   offline "Offline", connecting "Connecting…", live "Live", reconnecting "Reconnecting…",
//   takenOver "Opened in another tab", evicted "No longer in this room".
//
// Behaviour:
// - authResult ok: live, member id kept, keep-alive `ping` every 8 minutes while live;
//   after a reconnection `reconnected` is emitted (event and signal).
// - authResult not ok with the code TOKEN_EXPIRED (payload `code`, or `error` given as that
//   code or as an object with that `code`): the shared access-token refresh runs once and
//   the socket is opened again with the new token. A second TOKEN_EXPIRED, a failed
//   refresh, or any other refusal is final: offline, no reconnection.
// - A socket closed by the other side: reconnecting, after 1, 2, 4, 8, 16, 30, 30, … s,
//   each wait lengthened by a random 0 to 20 % so that clients of a restarted server do
//   not all come back at the same instant; forever, until an authentication succeeds
//   (which resets the waits) or the channel is released, evicted or taken over.
// - A socket that has not opened after 15 s counts as dropped; a message over 1 MiB closes
//   the socket (and so reconnects) instead of being held.
// - sessionTakenOver: closed, takenOver. memberRemoved/memberLeft naming the viewer:
//   closed, evicted, evictionReason() = the payload's message or "You no longer have access
//   to this room.". Both stay until a screen acquires the room again.
// - error {code, action?, message?}: logged; a message is shown as an error toast.
// - A chance `seed` in a match state (sessionStarted, stateUpdate, gameOver, the active
//   sessions of roomState) is dropped before anyone sees it: rolls are never worked out here.
// - Every received message is then handed to its subscribers (the four above too), on a
//   snapshot of the subscriber list: a handler may unsubscribe itself or others while it
//   runs (an unsubscribed handler is not called afterwards), and a handler that throws is
//   logged ("Realtime handler for \"{action}\" failed") without stopping the others.
// - Events of the service itself, for `on`: "connectionState" (payload: the new state's
//   name, only on a change) and "reconnected" (no payload).
//
// Everything runs on the GUI thread. Timers and the random source are injectable so tests
// drive the back-off and keep-alive without waiting.

#include "app/container/service_container.h"
#include "app/services/MessageService.h"
#include "online/AuthService.h"
#include "online/GuestIdentityService.h"

#include <QFuture>
#include <QJsonObject>
#include <QJsonValue>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QWebSocket;

namespace quorvy {

/// The channel's connection state.
enum class ConnectionState { Offline, Connecting, Live, Reconnecting, TakenOver, Evicted };

/// "offline", "connecting", "live", "reconnecting", "takenOver", "evicted".
QString connectionStateName(ConnectionState state);
/// The label shown for a state ("Live", "Reconnecting…", ...).
QString connectionStateLabel(ConnectionState state);

/// Single-shot timers the channel waits on. The default runs QTimers on the GUI thread;
/// tests use a manual one and fire its timers themselves.
class RealtimeTimers {
public:
    virtual ~RealtimeTimers() = default;
    /// Calls `fire` once after `ms`; returns a handle (never 0) for cancel().
    virtual int start(int ms, std::function<void()> fire) = 0;
    /// Cancels a pending timer; unknown or fired handles are ignored.
    virtual void cancel(int handle) = 0;
};

/// Where the channel gets its tokens.
struct RealtimeCredentials {
    /// The token for a room: the access token, else the room's guest token; empty for none.
    std::function<QString(const QString& roomId)> tokenFor;
    /// The shared access-token refresh: the new access token, or an empty text.
    std::function<QFuture<QString>()> refreshAccessToken;
};

/// Injectable clock and randomness (defaults: QTimer and QRandomGenerator).
struct RealtimeEnvironment {
    std::shared_ptr<RealtimeTimers> timers;
    /// Uniform in [0, 1); used only for the reconnection jitter.
    std::function<double()> random;
};

class RealtimeService : public QObject, public Disposable {
    Q_OBJECT
    Q_PROPERTY(QString state READ stateName NOTIFY stateChanged)
    Q_PROPERTY(QString stateLabel READ label NOTIFY stateChanged)
    Q_PROPERTY(bool live READ isLive NOTIFY stateChanged)
    Q_PROPERTY(QString currentRoomId READ currentRoomId NOTIFY roomChanged)
    Q_PROPERTY(QString currentMemberId READ currentMemberId NOTIFY memberIdChanged)
    Q_PROPERTY(QString evictionReason READ evictionReason NOTIFY evictionReasonChanged)
    Q_PROPERTY(QVariantMap roomState READ roomStateVariant NOTIFY roomStateChanged)

public:
    static constexpr const char* serviceName = "RealtimeService";
    using Dependencies = DependsOn<AuthService, GuestIdentityService, MessageService>;

    static constexpr int kPingIntervalMs = 480000;
    /// A socket that has not opened by then (a server that accepts but never answers) is
    /// given up like a dropped one, so the channel never stays "Connecting…" for good.
    static constexpr int kOpenTimeoutMs = 15000;
    /// Room states and match states are a few kilobytes; a larger message is refused (the
    /// socket closes) rather than held in memory.
    static constexpr quint64 kMaxIncomingMessageBytes = 1024 * 1024;
    static constexpr int kFirstBackoffMs = 1000;
    static constexpr int kMaxBackoffMs = 30000;
    /// The largest share a reconnection wait is lengthened by.
    static constexpr double kMaxJitter = 0.2;

    using Handler = std::function<void(const QJsonValue& payload)>;
    /// Calling it a second time does nothing.
    using Release = std::function<void()>;
    using Unsubscribe = std::function<void()>;

    /// Tokens from the signed-in account, else the guest's room tokens; the access-token
    /// refresh is AuthService's shared one (the one the REST client uses).
    RealtimeService(std::shared_ptr<AuthService> auth, std::shared_ptr<GuestIdentityService> guest,
                    std::shared_ptr<MessageService> messages, QString realtimeBaseUrl = {},
                    RealtimeEnvironment environment = {});
    RealtimeService(RealtimeCredentials credentials, std::shared_ptr<MessageService> messages,
                    QString realtimeBaseUrl, RealtimeEnvironment environment = {});
    ~RealtimeService() override;

    /// Holds the room's channel and connects (a channel of another room moves to this one).
    /// Acquiring a room that is already connected or connecting only asks for its state
    /// again (requestResync "room", when authenticated). Clears takenOver and evicted.
    [[nodiscard]] Release acquire(const QString& roomId);
    /// Sends one envelope; false, sending nothing, when the socket is not open (nothing is
    /// queued). `payload` absent sends none (as for `ping`).
    bool send(const QString& action, const std::optional<QJsonObject>& payload = QJsonObject());
    /// Subscribes to a server message (by `action`) or to one of the two events.
    [[nodiscard]] Unsubscribe on(const QString& name, Handler handler);
    /// requestResync {scope: "room"} when authenticated; whether it was sent.
    bool requestRoomState();
    /// Closes for good: forgets the room, member, last room state and every holder; the
    /// state becomes takenOver, evicted or offline. (Hides QObject::disconnect on purpose.)
    void disconnect();
    /// The container drops the service: the socket closes.
    void dispose() override { disconnect(); }

    ConnectionState state() const { return state_; }
    QString stateName() const { return connectionStateName(state_); }
    QString label() const { return connectionStateLabel(state_); }
    QString currentRoomId() const { return roomId_; }
    QString currentMemberId() const { return memberId_; }
    /// The payload of the last roomState of this room (empty before the first).
    QJsonObject roomState() const { return roomState_; }
    QVariantMap roomStateVariant() const { return roomState_.toVariantMap(); }
    QString evictionReason() const { return evictionReason_; }
    /// Live and authenticated.
    bool isLive() const { return state_ == ConnectionState::Live && authenticated_; }
    /// Holders of a room (0 when none).
    int holderCount(const QString& roomId) const;
    QString realtimeBaseUrl() const { return baseUrl_; }

    /// The reconnection wait before try `attempts` + 1: min(30 s, 1 s × 2^attempts),
    /// lengthened by `random` × 20 % (random in [0, 1)).
    static int backoffDelayMs(int attempts, double random);
    /// The text shown when the viewer is removed without a message.
    static QString defaultEvictionText() { return QStringLiteral("You no longer have access to this room."); }

signals:
    void stateChanged();
    void roomChanged();
    void memberIdChanged();
    void evictionReasonChanged();
    void roomStateChanged();
    void reconnected();
    /// Every server message, after the service has dealt with it.
    void messageReceived(const QString& action, const QJsonValue& payload);

private:
    struct Subscriber {
        int id;
        std::shared_ptr<Handler> handler;
    };

    void connectTo(const QString& roomId);
    void release(const QString& roomId);
    void openSocket();
    void onSocketOpen(QWebSocket* socket);
    void onSocketClosed(QWebSocket* socket);
    void onText(QWebSocket* socket, const QString& text);
    void handleAuthResult(const QJsonObject& payload);
    void refreshAndRetry();
    void evict(const QString& reason);
    void takeOver();
    void scheduleReconnect();
    void startKeepAlive();
    void stopKeepAlive();
    void stopOpenTimer();
    void tearDown();
    void setState(ConnectionState state);
    ConnectionState closedState() const;
    void setMemberId(const QString& memberId);
    void setRoomState(const QJsonObject& roomState);
    void setEvictionReason(const QString& reason);
    void dispatch(const QString& name, const QJsonValue& payload);

    RealtimeCredentials credentials_;
    std::shared_ptr<MessageService> messages_;
    QString baseUrl_;
    std::shared_ptr<RealtimeTimers> timers_;
    std::function<double()> random_;

    QWebSocket* socket_ = nullptr;
    QString roomId_;
    ConnectionState state_ = ConnectionState::Offline;
    std::map<QString, std::vector<Subscriber>> handlers_;
    int nextSubscriber_ = 1;
    int keepAliveTimer_ = 0;
    int reconnectTimer_ = 0;
    int openTimer_ = 0;
    std::map<QString, int> holders_;
    bool takenOver_ = false;
    QString evictionReason_;
    int attempts_ = 0;
    bool manualClose_ = false;
    bool authenticated_ = false;
    bool refreshTried_ = false;  // the TOKEN_EXPIRED refresh of this connection has run
    QString memberId_;
    QJsonObject roomState_;
    quint64 requestCounter_ = 0;
    // Bumped whenever the socket is torn down; a refresh that ends after that is ignored.
    quint64 generation_ = 0;
};

}  // namespace quorvy
