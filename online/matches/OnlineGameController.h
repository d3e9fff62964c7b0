#pragma once
// The online game controller: one per game screen in online mode. The screen sets its
// `gameId`; the room and the session come from the route's query keys `room` and `session`
// ("/game/{gameId}?room={roomId}&session={sessionId}"). While both are present (`active`)
// the controller holds the room's realtime channel, joins the session, loads it and follows
// its states. The server decides everything; the screen draws `state` and calls sendMove.
//
// For QML (every property notifies through `changed`):
//
//   gameId            the game's catalogue id ("tic-tac-toe", "chess", "ludo", ...); set by the screen
//   active            room and session both given: the screen shows no menu, only the match
//   roomId, sessionId from the route
//   session           the session record {sessionId, gameId, variant, playerOrder, phase,
//                     stateVersion, currentPlayerId, resignedPlayerId, ...}; {} before loading
//   hasState          a state is known
//   state             the state to draw: the latest server state, or the viewer's own move
//                     applied on it while the server has not answered yet; {} when none
//   stateVersion      the version of the confirmed server state (0 when none)
//   myPlayerId        the viewer's member id in the room, "" while unknown
//   currentPlayerId   the rule set's player to move in `state`; before any state the session's
//   isMyTurn          myPlayerId known, equal to currentPlayerId, and no game-over notice
//   playerIds         the seat order: the state's playerIds, else the session's playerOrder
//   playerCount       their number, 2 when unknown (the resign button's wording)
//   mySeat            the viewer's index in playerIds, -1 when not playing
//   members           the room roster (maps with memberId, displayName, avatarKey, isOnline, ...)
//   connectionState   the channel's state name (offline, connecting, live, reconnecting, ...)
//   connectionLabel   its label ("Live", "Reconnecting…", ...)
//   hasGameOver, gameOver  the game-over notice {winnerPlayerId (or null), isDraw, scores,
//                     resignedPlayerId (or null)}; {} when none
//   resigned          someone resigned (the notice names a resignedPlayerId)
//   resignedBeforeStart  resigned and the notice names no winner and no draw
//   resignationLine   "You left the game.", "{name} left before the game started.", ... or ""
//   lastError         the last move error text, or ""
//   resyncing         true for 1800 ms after the shown state had to be corrected
//   loadError         text when the session could not be loaded, else ""
//   resignLabel, resignTitle, resignQuestion, resignConfirm
//                     the resign button and its confirmation: "Leave game" with more than two
//                     players, else "Resign"
//
//   sendMove(move)    checks the move with the shared rule set on the confirmed state, shows it
//                     at once and sends it; true when it was sent (play the sound only then).
//                     false with lastError set when the rules refuse it or the channel is down.
//   previewMove(move) the rule set's answer without sending: {ok, reason, state}
//   rematch(), resign(), claimTimeout()   send the message for this session; true when sent
//   participants(fallbackNames)  one entry per seat for PlayersHud: {profileId: "", name,
//                     avatarKey, score: 0}; name = the member's name, else fallbackNames[r],
//                     else "Player {r+1}"; avatarKey = the member's, else "cat"
//   memberName(memberId, fallback)  the roster's display name, else fallback
//   serverNow()       the server's clock in ms, estimated from the last `serverNow` received
//                     (chess clocks count from the state's clock record with it)
//   backToRoom()      opens "/rooms/{roomId}", or "/rooms" when no room is known
//
// Signals besides `changed`: moveRejected(reason) after the server refused a move and the
// board went back; stateArrived() whenever a server state was adopted (for sounds).
//
// Tests drive it without the program: setServices() with their own services, setRoute() in
// place of the router, setClock() for the resync flag and the skew, setNavigator() to watch
// the rematch's route change.

#include "online/matches/OnlineGameService.h"
#include "online/PresenceService.h"
#include "online/RealtimeService.h"

#include <QJsonObject>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace quorvy {

namespace online {
class RuleSet;
}

class OnlineGameController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString gameId READ gameId WRITE setGameId NOTIFY changed)
    Q_PROPERTY(bool active READ active NOTIFY changed)
    Q_PROPERTY(QString roomId READ roomId NOTIFY changed)
    Q_PROPERTY(QString sessionId READ sessionId NOTIFY changed)
    Q_PROPERTY(QVariantMap session READ sessionVariant NOTIFY changed)
    Q_PROPERTY(bool hasState READ hasState NOTIFY changed)
    Q_PROPERTY(QVariantMap state READ stateVariant NOTIFY changed)
    Q_PROPERTY(int stateVersion READ stateVersion NOTIFY changed)
    Q_PROPERTY(QString myPlayerId READ myPlayerId NOTIFY changed)
    Q_PROPERTY(QString currentPlayerId READ currentPlayerId NOTIFY changed)
    Q_PROPERTY(bool isMyTurn READ isMyTurn NOTIFY changed)
    Q_PROPERTY(QStringList playerIds READ playerIds NOTIFY changed)
    Q_PROPERTY(int playerCount READ playerCount NOTIFY changed)
    Q_PROPERTY(int mySeat READ mySeat NOTIFY changed)
    Q_PROPERTY(QVariantList members READ members NOTIFY changed)
    Q_PROPERTY(QString connectionState READ connectionState NOTIFY changed)
    Q_PROPERTY(QString connectionLabel READ connectionLabel NOTIFY changed)
    Q_PROPERTY(bool hasGameOver READ hasGameOver NOTIFY changed)
    Q_PROPERTY(QVariantMap gameOver READ gameOverVariant NOTIFY changed)
    Q_PROPERTY(bool resigned READ resigned NOTIFY changed)
    Q_PROPERTY(bool resignedBeforeStart READ resignedBeforeStart NOTIFY changed)
    Q_PROPERTY(QString resignationLine READ resignationLine NOTIFY changed)
    Q_PROPERTY(QString lastError READ lastError NOTIFY changed)
    Q_PROPERTY(bool resyncing READ resyncing NOTIFY changed)
    Q_PROPERTY(QString loadError READ loadError NOTIFY changed)
    Q_PROPERTY(QString resignLabel READ resignLabel NOTIFY changed)
    Q_PROPERTY(QString resignTitle READ resignTitle NOTIFY changed)
    Q_PROPERTY(QString resignQuestion READ resignQuestion NOTIFY changed)
    Q_PROPERTY(QString resignConfirm READ resignConfirm NOTIFY changed)

public:
    static constexpr int kResyncFlagMs = 1800;

    explicit OnlineGameController(QObject* parent = nullptr);
    ~OnlineGameController() override;

    QString gameId() const { return gameId_; }
    void setGameId(const QString& gameId);
    bool active() const { return !roomId_.isEmpty() && !sessionId_.isEmpty(); }
    QString roomId() const { return roomId_; }
    QString sessionId() const { return sessionId_; }
    const QJsonObject& session() const { return session_; }
    QVariantMap sessionVariant() const { return session_.toVariantMap(); }
    bool hasState() const { return shown_.has_value(); }
    /// The shown state ({} when none).
    QJsonObject state() const { return shown_.value_or(QJsonObject()); }
    QVariantMap stateVariant() const { return state().toVariantMap(); }
    int stateVersion() const { return confirmed_ ? confirmedVersion_ : 0; }
    QString myPlayerId() const { return myPlayerId_; }
    QString currentPlayerId() const;
    bool isMyTurn() const;
    QStringList playerIds() const;
    int playerCount() const;
    int mySeat() const;
    QVariantList members() const;
    QString connectionState() const;
    QString connectionLabel() const;
    bool hasGameOver() const { return gameOver_.has_value(); }
    QJsonObject gameOver() const { return gameOver_.value_or(QJsonObject()); }
    QVariantMap gameOverVariant() const { return gameOver().toVariantMap(); }
    bool resigned() const;
    bool resignedBeforeStart() const;
    QString resignationLine() const;
    QString lastError() const { return lastError_; }
    bool resyncing() const;
    QString loadError() const { return loadError_; }
    QString resignLabel() const;
    QString resignTitle() const;
    QString resignQuestion() const;
    QString resignConfirm() const;

    Q_INVOKABLE bool sendMove(const QVariantMap& move);
    bool sendMove(const QJsonObject& move);
    Q_INVOKABLE QVariantMap previewMove(const QVariantMap& move) const;
    Q_INVOKABLE bool rematch();
    Q_INVOKABLE bool resign();
    Q_INVOKABLE bool claimTimeout();
    Q_INVOKABLE QVariantList participants(const QStringList& fallbackNames = {}) const;
    Q_INVOKABLE QString memberName(const QString& memberId, const QString& fallback = {}) const;
    Q_INVOKABLE double serverNow() const;
    Q_INVOKABLE void backToRoom();

    // ---- for tests (and the program's start-up, which uses the defaults) ----
    struct Services {
        std::shared_ptr<OnlineGameService> games;
        std::shared_ptr<RealtimeService> realtime;
        std::shared_ptr<PresenceService> presence;
    };
    /// Replaces the program's services (and restarts following when active).
    void setServices(Services services);
    /// Follows this room and session instead of the router's query keys.
    void setRoute(const QString& roomId, const QString& sessionId);
    /// Local wall clock in ms (default: the system clock).
    void setClock(std::function<qint64()> nowMs);
    /// Where a rematch goes (default: the router, replacing the current entry).
    void setNavigator(std::function<void(const QString& target, bool replace)> navigate);
    /// "/game/{gameId}?room={roomId}&session={sessionId}", values encoded.
    static QString gameRoute(const QString& gameId, const QString& roomId, const QString& sessionId);

signals:
    void changed();
    void moveRejected(const QString& reason);
    void stateArrived();

private:
    void readRouter();
    void follow(const QString& roomId, const QString& sessionId);
    void start();
    void stop();
    void load();
    void adopt(const QJsonObject& state, int version);
    void showConfirmed();
    void raiseResync();
    void noteServerNow(const QJsonValue& serverNow);
    bool forThisSession(const QJsonObject& payload) const;
    void onStateUpdate(const QJsonObject& payload);
    void onMoveRejected(const QJsonObject& payload);
    void onTurnChanged(const QJsonObject& payload);
    void onGameOver(const QJsonObject& payload);
    void onSessionStarted(const QJsonObject& payload);
    void joinNow();
    void refreshCurrent();
    const online::RuleSet* rules() const;
    qint64 now() const;

    Services services_;
    bool servicesGiven_ = false;
    bool routeGiven_ = false;
    QString gameId_;
    QString roomId_;
    QString sessionId_;
    QJsonObject session_;
    std::optional<QJsonObject> confirmed_;
    int confirmedVersion_ = 0;
    std::optional<QJsonObject> shown_;
    std::optional<QJsonObject> gameOver_;
    QString myPlayerId_;
    QString lastError_;
    QString loadError_;
    QString current_;      // currentPlayerId of the shown state (or the session's)
    bool pending_ = false; // a move was sent and the server has not answered it yet
    qint64 resyncUntil_ = 0;
    qint64 skewMs_ = 0;  // server clock minus local clock
    QTimer resyncTimer_;
    std::vector<RealtimeService::Unsubscribe> subscriptions_;
    std::function<void()> stopRoster_;
    RealtimeService::Release release_;
    std::function<qint64()> now_;
    std::function<void(const QString&, bool)> navigate_;
    QMetaObject::Connection routerConnection_;
    int generation_ = 0;  // bumped on every restart: a late load answer is dropped
};

}  // namespace quorvy
