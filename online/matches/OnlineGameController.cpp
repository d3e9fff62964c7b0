/*
 * Keeps a game screen in step with one online session by holding two states: the last one taken
 * from the server and the one shown, which can be a local move ahead. A change of route or
 * services runs stop() and then, once room and session are both known, start(), which clears the
 * match data, subscribes to the channel's events, acquires the room and requests the session.
 * Events and the load answer meet in adopt(), which makes both states equal again. sendMove() goes
 * the other way: it checks a move on the confirmed state, shows the result and sends it with the
 * confirmed version. refreshCurrent() caches the player to move, which the turn queries read.
 */
#include "online/matches/OnlineGameController.h"

#include "app/core/AppContext.h"
#include "app/core/Log.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "online/matches/match_json.h"
#include "online/rules/online_rules.h"

#include <QDateTime>
#include <QJsonArray>
#include <QUrlQuery>

namespace quorvy {

namespace {
// Used whenever the games service returns false for a move, after the board has gone back to the
// confirmed state.
const QString kOffline = QStringLiteral("You are offline right now — the move was not sent.");
const QString kLoadFailed = QStringLiteral("Could not load this game.");

// A missing key and a value that is not a string both give "", so one isEmpty() test at the caller
// covers both.
QString text(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); }
}  // namespace

// Services are taken from the program only when a context exists and the store reports online play
// as available. Otherwise the pointers stay null, and start() reports a load error instead of
// subscribing.
OnlineGameController::OnlineGameController(QObject* parent) : QObject(parent) {
    resyncTimer_.setSingleShot(true);
    // resyncing() is worked out from the clock, so nothing would tell QML that it has turned
    // false. The timer's single shot does that.
    connect(&resyncTimer_, &QTimer::timeout, this, &OnlineGameController::changed);
    if (AppContext::exists()) {
        AppContext& app = AppContext::current();
        if (app.appStore() && app.appStore()->onlineAvailable()) {
            services_.games = app.services().get<OnlineGameService>("OnlineGameService");
            services_.realtime = app.services().get<RealtimeService>("RealtimeService");
            services_.presence = app.services().get<PresenceService>("PresenceService");
        }
        if (Router* router = app.router()) {
            routerConnection_ = connect(router, &Router::locationChanged, this, &OnlineGameController::readRouter);
            // The route may already be in place when the screen is built, and then no
            // locationChanged would follow for it.
            readRouter();
        }
    }
}

// The subscribed handlers capture this, so they have to be removed before the members go away.
OnlineGameController::~OnlineGameController() { stop(); }

qint64 OnlineGameController::now() const { return now_ ? now_() : QDateTime::currentMSecsSinceEpoch(); }

// The match is picked by room and session, so a new game id does not restart anything. It selects
// the rule set and decides which new sessions in the room count as a rematch.
void OnlineGameController::setGameId(const QString& gameId) {
    if (gameId == gameId_) return;
    gameId_ = gameId;
    emit changed();
}

void OnlineGameController::setServices(Services services) {
    // Runs before the swap, so that unsubscribing, leaving the session and releasing the room
    // still go to the old services.
    stop();
    services_ = std::move(services);
    servicesGiven_ = true;
    if (active()) start();
    emit changed();
}

// From here on the router is ignored for good: the flag stops readRouter() and the disconnect
// stops its trigger.
void OnlineGameController::setRoute(const QString& roomId, const QString& sessionId) {
    routeGiven_ = true;
    disconnect(routerConnection_);
    follow(roomId, sessionId);
}

void OnlineGameController::setClock(std::function<qint64()> nowMs) { now_ = std::move(nowMs); }

void OnlineGameController::setNavigator(std::function<void(const QString&, bool)> navigate) {
    navigate_ = std::move(navigate);
}

// For "chess", "r1" and "s1" the result is "/game/chess?room=r1&session=s1". The three values go
// into one arg() call because chained calls would take the "%2" of an encoded "%2F" in an earlier
// value for a placeholder.
QString OnlineGameController::gameRoute(const QString& gameId, const QString& roomId, const QString& sessionId) {
    return QStringLiteral("/game/%1?room=%2&session=%3")
        .arg(AjaxService::segment(gameId), AjaxService::queryValue(roomId), AjaxService::queryValue(sessionId));
}

void OnlineGameController::readRouter() {
    if (routeGiven_ || !AppContext::exists() || !AppContext::current().router()) return;
    Router* router = AppContext::current().router();
    // Only the game route carries a match; the screen is torn down on any other route anyway.
    if (!router->path().startsWith(QLatin1String("/game/"))) return;
    // Full decoding undoes the encoding done by gameRoute(), so the ids compare equal to those in
    // payloads. A missing key gives "", which leaves the controller inactive.
    const QUrlQuery query(router->query());
    follow(query.queryItemValue(QStringLiteral("room"), QUrl::FullyDecoded),
           query.queryItemValue(QStringLiteral("session"), QUrl::FullyDecoded));
}

// An unchanged pair returns early, so a repeated location signal does not drop the running match
// and load it again.
void OnlineGameController::follow(const QString& roomId, const QString& sessionId) {
    if (roomId == roomId_ && sessionId == sessionId_) return;
    // Has to come before the ids change, because stop() names the session to leave through
    // sessionId_.
    stop();
    roomId_ = roomId;
    sessionId_ = sessionId;
    if (active()) start();
    emit changed();
}

// Expects stop() to have run and both ids to be set. Everything known about the previous match is
// cleared first, so a failed start shows an empty match and not the old board.
void OnlineGameController::start() {
    ++generation_;
    session_ = {};
    confirmed_.reset();
    confirmedVersion_ = 0;
    shown_.reset();
    gameOver_.reset();
    lastError_.clear();
    loadError_.clear();
    pending_ = false;
    resyncUntil_ = 0;
    refreshCurrent();
    // Presence is optional and costs only names and avatars; without the other two services there
    // is no match to follow.
    if (!services_.games || !services_.realtime) {
        loadError_ = kLoadFailed;
        return;
    }
    RealtimeService& rt = *services_.realtime;
    // Wraps a member function as a channel handler. A payload that is not an object becomes {},
    // whose empty sessionId then fails the session check.
    auto payloadHandler = [this](void (OnlineGameController::*method)(const QJsonObject&)) {
        return [this, method](const QJsonValue& payload) { (this->*method)(payload.toObject()); };
    };
    // The viewer's member id belongs to the channel, so it is read again on each connection change
    // and is not kept from an earlier one.
    subscriptions_.push_back(rt.on(QStringLiteral("connectionState"), [this](const QJsonValue&) {
        myPlayerId_ = services_.realtime->currentMemberId();
        emit changed();
    }));
    // Room state can arrive more than once, and each time the session is joined again.
    subscriptions_.push_back(rt.on(QStringLiteral("roomState"), [this](const QJsonValue&) {
        myPlayerId_ = services_.realtime->currentMemberId();
        joinNow();
        emit changed();
    }));
    subscriptions_.push_back(rt.on(QStringLiteral("reconnected"), [this](const QJsonValue&) {
        // A move in flight when the socket dropped may never have arrived: the resync decides.
        if (pending_) {
            pending_ = false;
            showConfirmed();
        }
        // Asked for even when no move was pending, since updates from other players may have been
        // missed while the channel was down.
        services_.games->requestResync(sessionId_);
        emit changed();
    }));
    subscriptions_.push_back(rt.on(QStringLiteral("stateUpdate"), payloadHandler(&OnlineGameController::onStateUpdate)));
    subscriptions_.push_back(rt.on(QStringLiteral("moveRejected"), payloadHandler(&OnlineGameController::onMoveRejected)));
    subscriptions_.push_back(rt.on(QStringLiteral("turnChanged"), payloadHandler(&OnlineGameController::onTurnChanged)));
    subscriptions_.push_back(rt.on(QStringLiteral("gameOver"), payloadHandler(&OnlineGameController::onGameOver)));
    subscriptions_.push_back(
        rt.on(QStringLiteral("sessionStarted"), payloadHandler(&OnlineGameController::onSessionStarted)));
    if (services_.presence) stopRoster_ = services_.presence->subscribe([this](const auto&) { emit changed(); });

    // While the channel is still on another room its member id means nothing here, and using it
    // would give a wrong seat and turn.
    myPlayerId_ = rt.currentRoomId() == roomId_ ? rt.currentMemberId() : QString();
    // The handlers are registered before the room is acquired, so events raised by acquiring it
    // are not lost.
    release_ = rt.acquire(roomId_);
    // When the channel is already live in this room, the session is joined at once without waiting
    // for a roomState event.
    if (rt.isLive() && rt.currentRoomId() == roomId_) {
        myPlayerId_ = rt.currentMemberId();
        joinNow();
    }
    load();
}

// Can run when nothing was started or twice in a row: the list is then empty and the stored
// functions are null. The ids and the last states stay until start() clears them.
void OnlineGameController::stop() {
    ++generation_;
    for (auto& unsubscribe : subscriptions_) unsubscribe();
    subscriptions_.clear();
    if (stopRoster_) std::exchange(stopRoster_, nullptr)();
    // release_ is set only once start() has acquired the room, so a start that failed early sends
    // no leave message. Leaving comes before the release because it concerns a session in that
    // room.
    if (release_) {
        if (services_.games) services_.games->leaveSession(sessionId_);
        // The member is emptied before the call, so a nested or later stop() cannot release the
        // room a second time.
        std::exchange(release_, nullptr)();
    }
    resyncTimer_.stop();
}

void OnlineGameController::joinNow() {
    if (services_.games && active()) services_.games->joinSession(sessionId_);
}

// The request runs beside the live events, so its answer can come before or after a state update.
// The captured generation ties it to this start: any stop() or start() in between changes the
// number and both callbacks return without effect.
void OnlineGameController::load() {
    const int generation = generation_;
    services_.games->getSession(roomId_, sessionId_)
        .then(this,
              [this, generation](const SessionLoad& load) {
                  if (generation != generation_) return;
                  session_ = load.session;
                  // An answer without a server time is passed on as a null value, which leaves the
                  // earlier skew in place.
                  noteServerNow(load.serverNow ? QJsonValue(double(*load.serverNow)) : QJsonValue());
                  const int version = load.session.value(QStringLiteral("stateVersion")).toInt();
                  // An equal version is accepted here, unlike in onStateUpdate(). With version 7
                  // confirmed, a loaded 7 is adopted, while a loaded 6 is older than what an event
                  // already brought and is ignored.
                  if (load.state && (!confirmed_ || version >= confirmedVersion_)) adopt(*load.state, version);
                  refreshCurrent();
                  emit changed();
              })
        .onFailed(this, [this, generation](const std::exception& e) {
            // A failed load does not end the match: the subscriptions stay and states from the
            // channel are still adopted.
            if (generation != generation_) return;
            logFailure(QStringLiteral("Failed to load online session"), QString::fromUtf8(e.what()));
            loadError_ = errorText(e, kLoadFailed);
            emit changed();
        });
}

// The active() test also keeps a payload without a sessionId from matching an empty sessionId_.
bool OnlineGameController::forThisSession(const QJsonObject& payload) const {
    return active() && text(payload, "sessionId") == sessionId_;
}

// With a server time of 10500 and a local time of 10000 the skew is 500, and serverNow() adds it
// to later local times. A missing or non-numeric value keeps the last skew.
void OnlineGameController::noteServerNow(const QJsonValue& serverNow) {
    if (serverNow.isDouble()) skewMs_ = static_cast<qint64>(serverNow.toDouble()) - now();
}

// Makes no version check; callers decide whether the state is new enough. It replaces the shown
// state too, so a local move still waiting for its answer gives way to the server's result and the
// next move can be sent. Callers emit changed() themselves after updating the rest.
void OnlineGameController::adopt(const QJsonObject& state, int version) {
    confirmed_ = state;
    confirmedVersion_ = version;
    shown_ = state;
    pending_ = false;
    refreshCurrent();
    emit stateArrived();
}

// Takes back a local move. With no confirmed state yet, the shown state becomes empty as well.
void OnlineGameController::showConfirmed() {
    shown_ = confirmed_;
    refreshCurrent();
}

// At time 5000 the flag holds until 6800. A second correction during that time restarts the timer
// and moves the end on.
void OnlineGameController::raiseResync() {
    resyncUntil_ = now() + kResyncFlagMs;
    resyncTimer_.start(kResyncFlagMs);
}

bool OnlineGameController::resyncing() const { return resyncUntil_ > 0 && now() < resyncUntil_; }

void OnlineGameController::onStateUpdate(const QJsonObject& payload) {
    if (!forThisSession(payload) || !payload.value(QStringLiteral("state")).isObject()) return;
    const int version = payload.value(QStringLiteral("stateVersion")).toInt();
    // Drops duplicates and late arrivals. With version 4 confirmed, 4 is ignored, 5 is adopted
    // quietly, and 6 is adopted with the resync flag because 5 was never seen.
    if (confirmed_ && version <= confirmedVersion_) return;
    // Has to be worked out before adopt() overwrites confirmedVersion_. The first state of a match
    // never counts as a jump.
    const bool jumped = confirmed_ && version > confirmedVersion_ + 1;
    noteServerNow(payload.value(QStringLiteral("serverNow")));
    adopt(payload.value(QStringLiteral("state")).toObject(), version);
    // The session record is kept in line with the state, because QML can read the version and the
    // player to move from it too.
    session_.insert(QStringLiteral("stateVersion"), version);
    session_.insert(QStringLiteral("currentPlayerId"), payload.value(QStringLiteral("currentPlayerId")));
    if (jumped) raiseResync();
    emit changed();
}

void OnlineGameController::onMoveRejected(const QJsonObject& payload) {
    if (!forThisSession(payload)) return;
    lastError_ = text(payload, "reason");
    noteServerNow(payload.value(QStringLiteral("serverNow")));
    // The refusal carries the server's current state: a stale move means the game moved on.
    const int version = payload.value(QStringLiteral("stateVersion")).toInt();
    if (payload.value(QStringLiteral("state")).isObject() && (!confirmed_ || version > confirmedVersion_))
        adopt(payload.value(QStringLiteral("state")).toObject(), version);
    // Done even when the refusal brought no newer state, since adopt() did not run then and the
    // refused move would stay on the board and block the next one.
    pending_ = false;
    showConfirmed();
    raiseResync();
    emit changed();
    // Comes after the board has been restored, so listeners already read the corrected state.
    emit moveRejected(lastError_);
}

void OnlineGameController::onTurnChanged(const QJsonObject& payload) {
    if (!forThisSession(payload)) return;
    session_.insert(QStringLiteral("currentPlayerId"), payload.value(QStringLiteral("currentPlayerId")));
    // A shown state with a known rule set outweighs the session's value, so this event changes the
    // turn only where one of them is missing.
    refreshCurrent();
    emit changed();
}

void OnlineGameController::onGameOver(const QJsonObject& payload) {
    if (!forThisSession(payload)) return;
    noteServerNow(payload.value(QStringLiteral("serverNow")));
    if (payload.value(QStringLiteral("state")).isObject()) {
        const QJsonValue given = payload.value(QStringLiteral("stateVersion"));
        // A final state without a number counts as one past the confirmed one: 12 becomes 13, so a
        // late update numbered 12 or 13 is dropped afterwards.
        int version = confirmed_ ? confirmedVersion_ + 1 : 0;
        // The server numbers its final state; an older number never goes over a newer state.
        if (given.isDouble()) version = std::max(given.toInt(), confirmed_ ? confirmedVersion_ : 0);
        adopt(payload.value(QStringLiteral("state")).toObject(), version);
    }
    gameOver_ = QJsonObject{{QStringLiteral("winnerPlayerId"), payload.value(QStringLiteral("winnerPlayerId"))},
                            {QStringLiteral("isDraw"), payload.value(QStringLiteral("isDraw")).toBool()},
                            {QStringLiteral("scores"), payload.value(QStringLiteral("scores")).toObject()},
                            {QStringLiteral("resignedPlayerId"), payload.value(QStringLiteral("resignedPlayerId"))}};
    // Missing or non-string ids become null, so both keys are present and an isString() test is
    // enough to tell whether someone is named.
    for (const char* key : {"winnerPlayerId", "resignedPlayerId"})
        if (!gameOver_->value(QLatin1String(key)).isString()) gameOver_->insert(QLatin1String(key), QJsonValue::Null);
    refreshCurrent();
    emit changed();
}

// Handles two cases: a fresh start of the session already followed, and a new session in the same
// room, which is treated as a rematch. forThisSession() does not fit, because the id sits inside
// the session record and may be a different one.
void OnlineGameController::onSessionStarted(const QJsonObject& payload) {
    if (!active()) return;
    const QJsonObject session = payload.value(QStringLiteral("session")).toObject();
    const QString id = text(session, "sessionId");
    if (id.isEmpty()) return;
    if (id == sessionId_) {
        session_ = session;
        // The old result has to go, because isMyTurn() stays false as long as a game-over notice
        // exists.
        gameOver_.reset();
        noteServerNow(payload.value(QStringLiteral("serverNow")));
        if (payload.value(QStringLiteral("state")).isObject())
            adopt(payload.value(QStringLiteral("state")).toObject(), session.value(QStringLiteral("stateVersion")).toInt());
        refreshCurrent();
        emit changed();
        return;
    }
    const QString game = text(session, "gameId");
    const QString myGame = gameId_.isEmpty() ? text(session_, "gameId") : gameId_;
    // A room can start a session of another game, and that must not move this screen. Without a
    // known member id it cannot be told whether the viewer takes part.
    if (game.isEmpty() || game != myGame || myPlayerId_.isEmpty()) return;
    // Someone who is not seated in the new session stays on the finished match.
    if (!session.value(QStringLiteral("playerOrder")).toArray().contains(myPlayerId_)) return;
    // Nothing is restarted here. With the router in use, the new location comes back through
    // readRouter() and follow(), which stop the old session and start the new one.
    const QString target = gameRoute(game, roomId_, id);
    if (navigate_) {
        navigate_(target, true);
    } else if (AppContext::exists() && AppContext::current().router()) {
        AppContext::current().router()->navigate(target, true);
    }
}

// The screen's game id wins over the one in the session record. Callers have to handle a null
// result for a game without a rule set.
const online::RuleSet* OnlineGameController::rules() const {
    const QString game = gameId_.isEmpty() ? text(session_, "gameId") : gameId_;
    return online::findRuleSet(game.toStdString());
}

void OnlineGameController::refreshCurrent() {
    current_.clear();
    if (shown_) {
        if (const online::RuleSet* r = rules()) {
            const auto id = r->currentPlayerId(matchjson::toRules(*shown_));
            // No id from the rule set is an answer too: current_ becomes empty and the session's
            // currentPlayerId is not used instead.
            current_ = id ? QString::fromStdString(*id) : QString();
            return;
        }
    }
    current_ = text(session_, "currentPlayerId");
}

QString OnlineGameController::currentPlayerId() const { return current_; }

bool OnlineGameController::isMyTurn() const {
    // Before anything is loaded both ids are "" and would compare equal, hence the first test.
    return !myPlayerId_.isEmpty() && myPlayerId_ == current_ && !gameOver_;
}

QStringList OnlineGameController::playerIds() const {
    QJsonArray ids;
    if (shown_ && shown_->value(QStringLiteral("playerIds")).isArray()) ids = shown_->value(QStringLiteral("playerIds")).toArray();
    else ids = session_.value(QStringLiteral("playerOrder")).toArray();
    QStringList out;
    for (const auto& id : ids) out << id.toString();
    return out;
}

// Looks at the session's playerOrder first, the reverse of playerIds(). With three in the order
// and two in the state the count is 3.
int OnlineGameController::playerCount() const {
    const int n = static_cast<int>(session_.value(QStringLiteral("playerOrder")).toArray().size());
    if (n > 0) return n;
    const int fromState = static_cast<int>(playerIds().size());
    return fromState > 0 ? fromState : 2;
}

// -1 stands both for an unknown viewer and for one who has no seat.
int OnlineGameController::mySeat() const { return myPlayerId_.isEmpty() ? -1 : playerIds().indexOf(myPlayerId_); }

QVariantList OnlineGameController::members() const {
    return services_.presence ? services_.presence->rosterVariant() : QVariantList();
}

QString OnlineGameController::connectionState() const {
    return services_.realtime ? services_.realtime->stateName() : connectionStateName(ConnectionState::Offline);
}

QString OnlineGameController::connectionLabel() const {
    return services_.realtime ? services_.realtime->label() : connectionStateLabel(ConnectionState::Offline);
}

bool OnlineGameController::resigned() const {
    return gameOver_ && gameOver_->value(QStringLiteral("resignedPlayerId")).isString();
}

bool OnlineGameController::resignedBeforeStart() const {
    // Relies on onGameOver() storing null for an absent winner.
    return resigned() && !gameOver_->value(QStringLiteral("winnerPlayerId")).isString() &&
           !gameOver_->value(QStringLiteral("isDraw")).toBool();
}

QString OnlineGameController::resignationLine() const {
    if (!resigned()) return {};
    const QString who = gameOver_->value(QStringLiteral("resignedPlayerId")).toString();
    const bool before = resignedBeforeStart();
    if (who == myPlayerId_)
        return before ? QStringLiteral("You left before the game started.") : QStringLiteral("You left the game.");
    // Seats count from 0 and labels from 1: seat 1 without a roster name gives "Player 2 left the
    // game."
    const int seat = playerIds().indexOf(who);
    const QString name = memberName(who, seat >= 0 ? QStringLiteral("Player %1").arg(seat + 1) : QStringLiteral("A player"));
    return before ? QStringLiteral("%1 left before the game started.").arg(name) : QStringLiteral("%1 left the game.").arg(name);
}

// The four resign texts share one limit, so button, title, question and confirmation agree. An
// unknown player count is taken as 2 and gives the two-player wording.
QString OnlineGameController::resignLabel() const {
    return playerCount() > 2 ? QStringLiteral("Leave game") : QStringLiteral("Resign");
}
QString OnlineGameController::resignTitle() const {
    return playerCount() > 2 ? QStringLiteral("Leave game") : QStringLiteral("Resign game");
}
QString OnlineGameController::resignQuestion() const {
    return playerCount() > 2
               ? QStringLiteral("Leave this game? You will be recorded as having left, and the others keep playing.")
               : QStringLiteral("Resign this game? Your opponent wins, and the result is recorded.");
}
QString OnlineGameController::resignConfirm() const {
    return playerCount() > 2 ? QStringLiteral("Leave") : QStringLiteral("Resign");
}

// Goes through the same steps as sendMove() but changes no member and emits nothing. The move is
// tried on the confirmed state, so a move still waiting for its answer is not counted in, and
// `state` is filled only when the rules accept the move.
QVariantMap OnlineGameController::previewMove(const QVariantMap& move) const {
    QVariantMap out{{QStringLiteral("ok"), false}, {QStringLiteral("reason"), QString()}, {QStringLiteral("state"), QVariantMap()}};
    const online::RuleSet* r = rules();
    if (!confirmed_ || !r) {
        out[QStringLiteral("reason")] = QString::fromUtf8(online::kStateUnreadable.data(), online::kStateUnreadable.size());
        return out;
    }
    const auto parsed = r->parseMove(matchjson::toRules(QJsonObject::fromVariantMap(move)));
    if (!parsed) {
        out[QStringLiteral("reason")] = QString::fromUtf8(online::kMoveUnreadable.data(), online::kMoveUnreadable.size());
        return out;
    }
    const online::Json state = matchjson::toRules(*confirmed_);
    const online::Validation check = r->validateMove(state, myPlayerId_.toStdString(), *parsed);
    out[QStringLiteral("ok")] = check.ok;
    out[QStringLiteral("reason")] = QString::fromStdString(check.reason);
    if (check.ok)
        out[QStringLiteral("state")] =
            matchjson::fromRules(r->applyMove(state, myPlayerId_.toStdString(), *parsed, static_cast<std::int64_t>(serverNow())))
                .toVariantMap();
    return out;
}

// Entry point for QML, which passes a map; the work is done in the JSON overload.
bool OnlineGameController::sendMove(const QVariantMap& move) { return sendMove(QJsonObject::fromVariantMap(move)); }

bool OnlineGameController::sendMove(const QJsonObject& move) {
    // These cases, and a pending move, return false without touching lastError_. Failures further
    // down go through fail(), which sets the text and notifies.
    if (!confirmed_ || myPlayerId_.isEmpty() || !active() || !services_.games) return false;
    // One move at a time: the next one is checked on the state the server makes of this one.
    if (pending_) return false;
    const online::RuleSet* r = rules();
    auto fail = [this](const QString& reason) {
        lastError_ = reason;
        emit changed();
        return false;
    };
    if (!r) return fail(QString::fromUtf8(online::kStateUnreadable.data(), online::kStateUnreadable.size()));
    const auto parsed = r->parseMove(matchjson::toRules(move));
    if (!parsed) return fail(QString::fromUtf8(online::kMoveUnreadable.data(), online::kMoveUnreadable.size()));
    const online::Json state = matchjson::toRules(*confirmed_);
    const online::Validation check = r->validateMove(state, myPlayerId_.toStdString(), *parsed);
    if (!check.ok) return fail(QString::fromStdString(check.reason));
    lastError_.clear();
    // The server time goes into the applied move, so a state that records times uses the server's
    // clock and not the local one.
    shown_ = matchjson::fromRules(r->applyMove(state, myPlayerId_.toStdString(), *parsed, static_cast<std::int64_t>(serverNow())));
    refreshCurrent();
    // The parsed move is sent and not the caller's object, so the server gets the very move that
    // was validated and shown.
    const QJsonObject sent = matchjson::fromRules(*parsed);
    if (!services_.games->sendMove(sessionId_, sent, confirmedVersion_)) {
        // The send was turned down, so the move already on the board has to be taken back before
        // the error is reported.
        showConfirmed();
        return fail(kOffline);
    }
    // Set only after a successful send. It is cleared by an adopted state, a refusal, a reconnect
    // or a new start.
    pending_ = true;
    emit changed();
    return true;
}

// Like the two calls below, it changes nothing locally. A granted rematch arrives as a
// sessionStarted event and is handled there.
bool OnlineGameController::rematch() { return active() && services_.games && services_.games->rematch(sessionId_); }
bool OnlineGameController::resign() { return active() && services_.games && services_.games->resign(sessionId_); }
bool OnlineGameController::claimTimeout() {
    return active() && services_.games && services_.games->claimTimeout(sessionId_);
}

QVariantList OnlineGameController::participants(const QStringList& fallbackNames) const {
    QVariantList out;
    const QStringList ids = playerIds();
    // r is the seat, so fallbackNames has to be in seat order. With two players, no roster and the
    // single fallback "Ann", the names are "Ann" and "Player 2".
    for (int r = 0; r < ids.size(); ++r) {
        const RosterMember* m = services_.presence ? services_.presence->member(ids[r]) : nullptr;
        QString name = m ? m->displayName : QString();
        if (name.isEmpty()) name = r < fallbackNames.size() && !fallbackNames[r].isEmpty() ? fallbackNames[r] : QStringLiteral("Player %1").arg(r + 1);
        const QString avatar = m && !m->avatarKey.isEmpty() ? m->avatarKey : QStringLiteral("cat");
        out << QVariantMap{{QStringLiteral("profileId"), QString()}, {QStringLiteral("name"), name},
                           {QStringLiteral("avatarKey"), avatar}, {QStringLiteral("score"), 0},
                           {QStringLiteral("playerId"), ids[r]}};
    }
    return out;
}

QString OnlineGameController::memberName(const QString& memberId, const QString& fallback) const {
    const RosterMember* m = services_.presence ? services_.presence->member(memberId) : nullptr;
    // A member who is listed without a display name gets the fallback too.
    return m && !m->displayName.isEmpty() ? m->displayName : fallback;
}

// QML numbers are doubles, and millisecond times are far below the limit of 2^53 up to which a
// double holds whole numbers exactly.
double OnlineGameController::serverNow() const { return static_cast<double>(now() + skewMs_); }

void OnlineGameController::backToRoom() {
    const QString target = roomId_.isEmpty() ? QStringLiteral("/rooms") : QStringLiteral("/rooms/") + AjaxService::segment(roomId_);
    // Passes false for replace, unlike a rematch, so the match stays in the history.
    if (navigate_) navigate_(target, false);
    else if (AppContext::exists() && AppContext::current().router()) AppContext::current().router()->navigate(target);
}

}  // namespace quorvy
