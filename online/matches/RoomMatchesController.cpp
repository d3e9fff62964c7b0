/*
 * Keeps a room's challenges, notices, running sessions and invitation current from pushed events
 * and request answers, and turns the user's choices into requests. start() subscribes and loads,
 * stop() undoes the subscriptions, and a change of room or services runs stop, swap, start in that
 * order. Event handlers edit the stored lists and emit changed; the UI then rereads cards() and
 * gamesInProgress(), which build their rows afresh from those lists, the viewer's id and, for
 * cards, the clock. busy_ blocks a second request from a card whose first is pending, and
 * generation_ discards a session list requested under an earlier start.
 */
#include "online/matches/RoomMatchesController.h"

#include "app/core/AppContext.h"
#include "app/core/Log.h"
#include "app/routing/Router.h"
#include "app/services/MessageService.h"
#include "app/store/AppStore.h"
#include "framework/catalogue/catalogue.h"
#include "games/board/chess/time_control.h"
#include "games/memory/memory-match/memory_match_themes.h"
#include "online/RoomService.h"
#include "online/matches/OnlineGameController.h"
#include "online/matches/challenge_texts.h"
#include "online/rules/online_rules.h"

#include <QDateTime>
#include <QJsonArray>

namespace quorvy {

namespace {
const QString kSeatTaken = QStringLiteral("Someone just took that seat! Keep an eye out for the next challenge.");
const QString kNoLongerAvailable = QStringLiteral("That challenge is no longer available.");
const QString kResignQuestion = QStringLiteral("Resign this game? Your opponent wins, and the result is recorded.");

// Yields an empty string when the key is missing or its value is not a string, so callers test
// isEmpty() instead of checking for presence.
QString field(const QJsonObject& o, const char* key) { return o.value(QLatin1String(key)).toString(); }

// A game missing from the catalogue shows its raw id, so a label is not left blank.
QString gameName(const QString& gameId) {
    const GameEntry* g = findGame(gameId.toStdString());
    return g ? QString::fromStdString(g->name) : gameId;
}

// A session with no phase counts as still being played.
bool finished(const QJsonObject& session) {
    const QString phase = field(session, "phase");
    return phase == QLatin1String("complete") || phase == QLatin1String("abandoned");
}

// Returns -1 for an exception that is not an ApiError, so such failures match none of the status
// checks and fall through to the general error text.
int httpStatusOf(const std::exception& e) {
    const auto* api = dynamic_cast<const ApiError*>(&e);
    return api ? api->httpStatus() : -1;
}

struct ThemeChoice {
    const char* id;
    const char* label;
};
// Serves both the dialog's theme list and the card tags, so a theme absent here is neither offered
// nor tagged. The id is the part of a memory-match variant after the colon, as in 4x4:flags.
constexpr ThemeChoice kThemes[] = {
    {"animals", "Animals"}, {"numbers", "Numbers"}, {"shapes", "Shapes"}, {"flags", "Flags"}, {"emojis", "Emojis"}};
}  // namespace

// Nothing is subscribed yet, because the room id is still empty; setRoomId starts the work.
// Without an AppContext, or when online play is unavailable, the services stay null and start()
// returns early until setServices supplies them.
RoomMatchesController::RoomMatchesController(QObject* parent) : QObject(parent) {
    tick_.setInterval(kTickMs);
    connect(&tick_, &QTimer::timeout, this, &RoomMatchesController::tick);
    if (AppContext::exists()) {
        AppContext& app = AppContext::current();
        if (app.appStore() && app.appStore()->onlineAvailable()) {
            services_.challenges = app.services().get<ChallengeService>("ChallengeService");
            services_.games = app.services().get<OnlineGameService>("OnlineGameService");
            services_.realtime = app.services().get<RealtimeService>("RealtimeService");
            services_.presence = app.services().get<PresenceService>("PresenceService");
        }
    }
}

// The subscription callbacks hold a raw this, so they must be removed before the members go away.
RoomMatchesController::~RoomMatchesController() { stop(); }

qint64 RoomMatchesController::now() const { return now_ ? now_() : QDateTime::currentMSecsSinceEpoch(); }

// stop() comes first so the unsubscribe calls run while the old services are still held.
void RoomMatchesController::setServices(Services services) {
    stop();
    services_ = std::move(services);
    start();
}

// An unchanged id must not restart, since that would drop the notices and load everything again.
// changed goes out last, so the UI reads the new room's state.
void RoomMatchesController::setRoomId(const QString& roomId) {
    if (roomId == roomId_) return;
    stop();
    roomId_ = roomId;
    start();
    emit changed();
}

void RoomMatchesController::setCanChallenge(bool on) {
    if (on == canChallenge_) return;
    canChallenge_ = on;
    emit changed();
}

void RoomMatchesController::setDefaultGameId(const QString& id) {
    if (id == defaultGameId_) return;
    defaultGameId_ = id;
    emit changed();
}

// Empty while the realtime service is attached to no room or to a different one, because the
// member id it holds belongs to its current room. Callers treat empty as viewer unknown.
QString RoomMatchesController::viewerId() const {
    if (!services_.realtime || services_.realtime->currentRoomId() != roomId_) return {};
    return services_.realtime->currentMemberId();
}

void RoomMatchesController::start() {
    if (roomId_.isEmpty() || !services_.challenges || !services_.realtime) return;
    // Each start and stop takes a new number. The first setRoomId goes from 0 to 1 in stop() and
    // to 2 here; switching rooms makes it 4, so a session list requested under 2 is ignored when
    // it arrives.
    const int generation = ++generation_;
    notices_.clear();
    invitation_.clear();
    sessions_.clear();
    RealtimeService& rt = *services_.realtime;
    // The cards are filled through this subscription; the array that list() returns below is not
    // used here.
    subscriptions_.push_back(services_.challenges->subscribe([this](const auto& visible) { listChanged(visible); }));
    subscriptions_.push_back(rt.on(QStringLiteral("challengeCreated"), [this](const QJsonValue& p) {
        onChallengeCreated(p.toObject().value(QStringLiteral("challenge")).toObject());
    }));
    // Accepted, declined or otherwise closed challenges lose their notice; an update that leaves
    // the challenge open keeps it.
    subscriptions_.push_back(rt.on(QStringLiteral("challengeUpdated"), [this](const QJsonValue& p) {
        const QJsonObject c = p.toObject().value(QStringLiteral("challenge")).toObject();
        if (field(c, "status") != QLatin1String("open")) removeNotice(field(c, "challengeId"));
    }));
    // These two payloads carry challengeId at the top level, while the created and updated events
    // nest it inside a challenge object.
    for (const char* gone : {"challengeCancelled", "challengeExpired"})
        subscriptions_.push_back(rt.on(QString::fromLatin1(gone), [this](const QJsonValue& p) {
            removeNotice(p.toObject().value(QStringLiteral("challengeId")).toString());
        }));
    subscriptions_.push_back(rt.on(QStringLiteral("sessionStarted"), [this](const QJsonValue& p) { onSessionStarted(p.toObject()); }));
    subscriptions_.push_back(rt.on(QStringLiteral("gameOver"), [this](const QJsonValue& p) { onGameOver(p.toObject()); }));
    subscriptions_.push_back(rt.on(QStringLiteral("roomState"), [this](const QJsonValue& p) { onRoomState(p.toObject()); }));
    // viewerId() depends on the realtime service's state and has no signal of its own, so a
    // connection change has to refresh the bindings.
    subscriptions_.push_back(rt.on(QStringLiteral("connectionState"), [this](const QJsonValue&) { emit changed(); }));
    // Cards take the challenger's name from the roster, so they must be reread when a member's
    // data changes. Presence is optional; without it names stay empty.
    if (services_.presence) subscriptions_.push_back(services_.presence->subscribe([this](const auto&) { emit changed(); }));
    // The room state may have arrived before the subscription above existed, so the stored one is
    // replayed. The room check keeps another room's sessions out.
    if (rt.currentRoomId() == roomId_ && !rt.roomState().isEmpty()) onRoomState(rt.roomState());
    // The recovery handler returns an empty array only to match the future's type; the failure is
    // logged and no toast is shown.
    services_.challenges->list(roomId_).onFailed(this, [](const std::exception& e) {
        logFailure(QStringLiteral("Challenge list failed"), QString::fromUtf8(e.what()));
        return QJsonArray();
    });
    if (services_.games) {
        services_.games->listSessions(roomId_)
            .then(this,
                  [this, generation](const QJsonArray& sessions) {
                      // The answer may belong to a room that has since been left, and its sessions
                      // must not be mixed into the current list.
                      if (generation != generation_) return;
                      for (const auto& s : sessions) {
                          const QJsonObject session = s.toObject();
                          const QString id = field(session, "sessionId");
                          // Merges instead of replacing, because roomState or sessionStarted may
                          // have filled the list while the request was running. With A stored and
                          // an answer of A and B, the stored A stays and B is appended.
                          const bool known = std::any_of(sessions_.begin(), sessions_.end(),
                                                         [&](const QJsonObject& k) { return field(k, "sessionId") == id; });
                          if (!known && !finished(session)) sessions_.push_back(session);
                      }
                      emit changed();
                  })
            .onFailed(this, [](const std::exception& e) {
                logFailure(QStringLiteral("Session list failed"), QString::fromUtf8(e.what()));
            });
    }
}

// Can be called when nothing is running: the subscription list is then empty and stopping an idle
// timer does nothing. Raising generation_ also invalidates a session list still on its way.
void RoomMatchesController::stop() {
    ++generation_;
    for (auto& unsubscribe : subscriptions_) unsubscribe();
    subscriptions_.clear();
    tick_.stop();
    visible_.clear();
}

// Receives the complete visible list each time, so it replaces the old one. A timer already
// running is left alone, as restarting it on every update would keep postponing the next tick.
void RoomMatchesController::listChanged(const std::vector<QJsonObject>& visible) {
    visible_ = visible;
    // The countdown only runs while there is something to count down.
    if (visible_.empty()) tick_.stop();
    else if (!tick_.isActive()) tick_.start();
    emit changed();
}

// Changes no stored state; the signal makes the UI call cards() again, which reads the clock,
// updates the time left and leaves out challenges that have expired.
void RoomMatchesController::tick() { emit changed(); }

// Falls back when presence is absent, the member is not in the roster or the display name is
// empty.
QString RoomMatchesController::nameOf(const QString& memberId, const QString& fallback) const {
    const RosterMember* m = services_.presence ? services_.presence->member(memberId) : nullptr;
    return m && !m->displayName.isEmpty() ? m->displayName : fallback;
}

QVariantList RoomMatchesController::cards() const {
    QVariantList out;
    const QString viewer = viewerId();
    // Read once, so the expiry test and the remaining time of all cards refer to the same instant.
    const qint64 t = now();
    for (const QJsonObject& c : visible_) {
        // The stored list may still hold challenges that have closed or run out since it was
        // delivered; they are filtered here and not removed from visible_.
        if (field(c, "status") != QLatin1String("open") || !challenges::isLive(c, t)) continue;
        const QString id = field(c, "challengeId");
        const auto actions = challenges::cardActions(c, viewer);
        out << QVariantMap{{QStringLiteral("challengeId"), id},
                           {QStringLiteral("gameId"), field(c, "gameId")},
                           {QStringLiteral("gameName"), gameName(field(c, "gameId"))},
                           {QStringLiteral("tags"), variantTags(field(c, "gameId"), field(c, "variant"))},
                           {QStringLiteral("who"), challenges::whoLine(c, viewer, nameOf(field(c, "fromMemberId"), {}))},
                           {QStringLiteral("seats"), challenges::seatsText(c)},
                           {QStringLiteral("timeLeft"), challenges::timeLeftText(c, t)},
                           {QStringLiteral("accept"), actions.accept},
                           {QStringLiteral("secondary"), actions.secondary},
                           {QStringLiteral("cancel"), actions.cancel},
                           {QStringLiteral("waiting"), actions.waiting},
                           {QStringLiteral("busy"), busy_.contains(id)}};
    }
    return out;
}

// Default choices give no tag. For memory-match, 4x4:animals gives an empty list, while 4x4:flags
// gives just Flags; a variant without a colon has an empty theme and so no theme tag. Games other
// than these two have no tags.
QStringList RoomMatchesController::variantTags(const QString& gameId, const QString& variant) {
    QStringList tags;
    if (gameId == QLatin1String("chess")) {
        const auto& tc = chess::findTimeControl(chess::controlIdFromVariant(variant.toStdString()));
        if (tc.id != "none") tags << QString::fromStdString(chess::displayLabel(tc));
    } else if (gameId == QLatin1String("memory-match")) {
        const QString grid = variant.section(QLatin1Char(':'), 0, 0);
        const QString theme = variant.section(QLatin1Char(':'), 1);
        if (!grid.isEmpty() && grid != QLatin1String("4x4"))
            tags << QString::fromStdString(memorymatch::gridById(grid.toStdString()).label);
        for (const auto& t : kThemes)
            if (theme == QLatin1String(t.id) && theme != QLatin1String("animals")) tags << QString::fromLatin1(t.label);
    }
    return tags;
}

// Shared by accept and decline. The id stays in busy_ until the request ends, and both outcomes
// must remove it, or the card would stay blocked. Passing this as context runs the continuations
// in the controller's thread and cancels them once it is destroyed.
void RoomMatchesController::runCardRequest(const QString& challengeId, QFuture<QJsonObject> request, bool isAccept) {
    busy_.insert(challengeId);
    emit changed();
    request
        .then(this, [this, challengeId](const QJsonObject&) {
            busy_.remove(challengeId);
            emit changed();
        })
        .onFailed(this, [this, challengeId, isAccept](const std::exception& e) {
            busy_.remove(challengeId);
            // Undoes the mark that accept() set before sending, since no game will follow from
            // this attempt.
            if (isAccept) services_.challenges->dropPendingAcceptance(challengeId);
            const int status = httpStatusOf(e);
            logFailure(isAccept ? QStringLiteral("Accept challenge failed") : QStringLiteral("Challenge request failed"),
                       QString::fromUtf8(e.what()));
            // For an accept, 404 and 409 mean the challenge is gone or already filled, which is an
            // ordinary race between players, so it gets a friendly warning. The same codes on a
            // decline show the general error text.
            if (isAccept && (status == 404 || status == 409)) toast(QStringLiteral("warning"), kSeatTaken);
            else toast(QStringLiteral("error"), errorText(e));
            emit changed();
        });
}

void RoomMatchesController::accept(const QString& challengeId) {
    if (!services_.challenges || busy_.contains(challengeId)) return;
    // Marked before the request is sent, so the mark is already there if the game's start is
    // announced before the answer arrives.
    services_.challenges->markPendingAcceptance(challengeId);
    runCardRequest(challengeId, services_.challenges->accept(roomId_, challengeId), true);
}

void RoomMatchesController::decline(const QString& challengeId) {
    if (!services_.challenges || busy_.contains(challengeId)) return;
    runCardRequest(challengeId, services_.challenges->decline(roomId_, challengeId), false);
}

// Follows the same busy steps as runCardRequest, but its success handler receives no challenge
// object, so it cannot share that method.
void RoomMatchesController::cancel(const QString& challengeId) {
    if (!services_.challenges || busy_.contains(challengeId)) return;
    busy_.insert(challengeId);
    emit changed();
    services_.challenges->cancel(roomId_, challengeId)
        .then(this, [this, challengeId] {
            busy_.remove(challengeId);
            emit changed();
        })
        .onFailed(this, [this, challengeId](const std::exception& e) {
            busy_.remove(challengeId);
            logFailure(QStringLiteral("Cancel challenge failed"), QString::fromUtf8(e.what()));
            toast(QStringLiteral("error"), errorText(e));
            emit changed();
        });
}

void RoomMatchesController::dismiss(const QString& challengeId) {
    if (services_.challenges) services_.challenges->dismiss(challengeId);
}

// Skips challenges that do not concern the viewer or were already dismissed. An older notice with
// the same id is removed first, so a repeated event moves the notice to the end instead of
// duplicating it.
void RoomMatchesController::onChallengeCreated(const QJsonObject& c) {
    const QString id = field(c, "challengeId");
    if (id.isEmpty() || !challenges::concernsViewer(c, viewerId())) return;
    if (services_.challenges && services_.challenges->isDismissed(id)) return;
    removeNotice(id);
    const QString line = challenges::noticeLine(c, nameOf(field(c, "fromMemberId"), {}), gameName(field(c, "gameId")));
    notices_ << QVariantMap{{QStringLiteral("challengeId"), id},
                            {QStringLiteral("gameId"), field(c, "gameId")},
                            {QStringLiteral("line"), line},
                            {QStringLiteral("targeted"), !field(c, "targetMemberId").isEmpty()}};
    emit changed();
}

// Emits changed only if something was removed, so events about challenges without a notice cause
// no refresh.
void RoomMatchesController::removeNotice(const QString& challengeId) {
    const auto before = notices_.size();
    notices_.erase(std::remove_if(notices_.begin(), notices_.end(),
                                  [&](const QVariant& n) { return n.toMap().value(QStringLiteral("challengeId")) == challengeId; }),
                   notices_.end());
    if (notices_.size() != before) emit changed();
}

// The notice disappears at once, before the server answers, and does not come back on failure; a
// toast reports that instead. Unlike accept() on a card, this neither checks nor sets busy_.
void RoomMatchesController::noticeAccept(const QString& challengeId) {
    removeNotice(challengeId);
    if (!services_.challenges) return;
    services_.challenges->markPendingAcceptance(challengeId);
    services_.challenges->accept(roomId_, challengeId).onFailed(this, [this, challengeId](const std::exception& e) {
        services_.challenges->dropPendingAcceptance(challengeId);
        logFailure(QStringLiteral("Accept challenge failed"), QString::fromUtf8(e.what()));
        toast(QStringLiteral("error"), httpStatusOf(e) == 404 ? kNoLongerAvailable : errorText(e));
        // The handler must return the future's own type; nothing reads this value.
        return QJsonObject();
    });
}

void RoomMatchesController::noticeDecline(const QString& challengeId) {
    removeNotice(challengeId);
    if (!services_.challenges) return;
    services_.challenges->decline(roomId_, challengeId).onFailed(this, [this](const std::exception& e) {
        logFailure(QStringLiteral("Decline challenge failed"), QString::fromUtf8(e.what()));
        toast(QStringLiteral("error"), httpStatusOf(e) == 404 ? kNoLongerAvailable : errorText(e));
        return QJsonObject();
    });
}

// Dismissing also tells the challenge service, so onChallengeCreated can skip the same id if it is
// announced again.
void RoomMatchesController::noticeDismiss(const QString& challengeId) {
    dismiss(challengeId);
    removeNotice(challengeId);
}

void RoomMatchesController::onRoomState(const QJsonObject& payload) {
    // A payload without the key says nothing about sessions and leaves the list as it is, whereas
    // an empty array clears it.
    if (!payload.contains(QStringLiteral("activeSessions"))) return;
    // The snapshot replaces the list, so a session that ended while the connection was down
    // disappears here.
    sessions_.clear();
    for (const auto& s : payload.value(QStringLiteral("activeSessions")).toArray()) {
        const QJsonObject session = s.toObject();
        if (!field(session, "sessionId").isEmpty() && !finished(session)) sessions_.push_back(session);
    }
    emit changed();
}

void RoomMatchesController::onSessionStarted(const QJsonObject& payload) {
    const QJsonObject session = payload.value(QStringLiteral("session")).toObject();
    const QString id = field(session, "sessionId");
    if (id.isEmpty()) return;
    // Removing before inserting keeps each id once and puts the newest first: with A and B stored,
    // a start of B gives B, A.
    std::erase_if(sessions_, [&](const QJsonObject& s) { return field(s, "sessionId") == id; });
    sessions_.insert(sessions_.begin(), session);
    const QString viewer = viewerId();
    // Spectators, and viewers whose id is not yet known, only get the updated list; they are
    // neither moved to the game nor invited.
    if (!viewer.isEmpty() && session.value(QStringLiteral("playerOrder")).toArray().contains(viewer)) {
        const QString game = field(session, "gameId");
        // A game the viewer has already agreed to open is shown directly. Otherwise the banner
        // asks first, and a later start replaces an earlier invitation, as only one is held.
        if (services_.challenges && services_.challenges->isAutoOpen(id)) {
            go(OnlineGameController::gameRoute(game, roomId_, id));
        } else {
            invitation_ = QVariantMap{{QStringLiteral("sessionId"), id},
                                      {QStringLiteral("gameId"), game},
                                      {QStringLiteral("title"), QStringLiteral("A new %1 game is waiting for you").arg(gameName(game))},
                                      {QStringLiteral("text"), QStringLiteral("Open it when you're ready, or resign if you're done playing.")},
                                      {QStringLiteral("question"), kResignQuestion}};
        }
    }
    emit changed();
}

// The invitation is cleared only when it belongs to the ended session, so a banner for another
// game survives.
void RoomMatchesController::onGameOver(const QJsonObject& payload) {
    const QString id = payload.value(QStringLiteral("sessionId")).toString();
    std::erase_if(sessions_, [&](const QJsonObject& s) { return field(s, "sessionId") == id; });
    if (invitation_.value(QStringLiteral("sessionId")).toString() == id) invitation_.clear();
    emit changed();
}

// Empty while the viewer is unknown, since membership in playerOrder cannot be tested then.
QVariantList RoomMatchesController::gamesInProgress() const {
    QVariantList out;
    const QString viewer = viewerId();
    if (viewer.isEmpty()) return out;
    for (const QJsonObject& s : sessions_) {
        if (finished(s) || !s.value(QStringLiteral("playerOrder")).toArray().contains(viewer)) continue;
        const QString game = field(s, "gameId");
        out << QVariantMap{{QStringLiteral("sessionId"), field(s, "sessionId")},
                           {QStringLiteral("gameId"), game},
                           {QStringLiteral("gameName"), gameName(game)},
                           {QStringLiteral("question"),
                            QStringLiteral("Resign this %1 game? Your opponent wins, and the result is recorded.").arg(gameName(game))}};
    }
    return out;
}

void RoomMatchesController::openGame(const QString& sessionId, const QString& gameId) {
    // Registered before navigating, because onSessionStarted consults isAutoOpen for this id to
    // decide between opening the game and showing the banner.
    if (services_.challenges) services_.challenges->addAutoOpen(sessionId);
    go(OnlineGameController::gameRoute(gameId, roomId_, sessionId));
}

// True means the message was sent, not that the game has ended. The banner goes at once, but the
// session stays in gamesInProgress until gameOver or a new room state removes it.
bool RoomMatchesController::resignSession(const QString& sessionId) {
    if (!services_.games || !services_.games->resign(sessionId)) {
        logFailure(QStringLiteral("Resign was not sent: realtime connection is not ready"), sessionId);
        toast(QStringLiteral("warning"), QStringLiteral("Still connecting to the room. Please try again in a moment."));
        return false;
    }
    if (invitation_.value(QStringLiteral("sessionId")).toString() == sessionId) {
        invitation_.clear();
        emit changed();
    }
    return true;
}

QVariantList RoomMatchesController::onlineGames() const {
    QVariantList out;
    for (const QString& id : RoomService::onlineGameIds())
        out << QVariantMap{{QStringLiteral("id"), id}, {QStringLiteral("name"), gameName(id)}};
    return out;
}

// first() requires a non-empty list, so at least one online game must exist. An unset or
// offline-only default falls back to it.
QString RoomMatchesController::initialGame() const {
    return RoomService::onlineGameIds().contains(defaultGameId_) ? defaultGameId_ : RoomService::onlineGameIds().first();
}

// Copies the chess tables into plain values in their own order, so the UI holds no pointers into
// them.
QVariantList RoomMatchesController::timeControlGroups() const {
    QVariantList out;
    for (const auto& group : chess::timeControlGroups()) {
        QVariantList controls;
        for (const chess::TimeControl* tc : group.controls)
            controls << QVariantMap{{QStringLiteral("id"), QString::fromStdString(tc->id)},
                                    {QStringLiteral("label"), QString::fromStdString(chess::displayLabel(*tc))},
                                    {QStringLiteral("detail"), QString::fromStdString(chess::displayDetail(*tc))}};
        out << QVariantMap{{QStringLiteral("category"), QString::fromStdString(group.category)}, {QStringLiteral("controls"), controls}};
    }
    return out;
}

QVariantList RoomMatchesController::boardSizes() const {
    QVariantList out;
    for (const auto& g : memorymatch::grids())
        out << QVariantMap{{QStringLiteral("id"), QString::fromStdString(g.id)},
                           {QStringLiteral("label"), QString::fromStdString(g.label)},
                           {QStringLiteral("description"), QString::fromStdString(g.description)}};
    return out;
}

QVariantList RoomMatchesController::memoryThemes() const {
    QVariantList out;
    for (const auto& t : kThemes) out << QVariantMap{{QStringLiteral("id"), QString::fromLatin1(t.id)}, {QStringLiteral("label"), QString::fromLatin1(t.label)}};
    return out;
}

// With limits of 1 to 4 this gives 2, 3, 4; a two-player game gives just 2. A game without a rule
// set gives an empty list.
QVariantList RoomMatchesController::playerChoices(const QString& gameId) const {
    QVariantList out;
    const online::RuleSet* r = online::findRuleSet(gameId.toStdString());
    if (!r) return out;
    for (int n = std::max(2, r->minPlayers()); n <= r->maxPlayers(); ++n) out << n;
    return out;
}

// Empty choices take the defaults: memory-match with no grid and the theme flags gives 4x4:flags,
// the form variantTags splits again. Chess uses only the first choice. Other games ignore both and
// use their rule set's default, or an empty string when they have none.
QString RoomMatchesController::variantFor(const QString& gameId, const QString& first, const QString& second) {
    if (gameId == QLatin1String("chess")) return QString::fromStdString(chess::variantKey((first.isEmpty() ? QStringLiteral("none") : first).toStdString()));
    if (gameId == QLatin1String("memory-match"))
        return (first.isEmpty() ? QStringLiteral("4x4") : first) + QLatin1Char(':') + (second.isEmpty() ? QStringLiteral("animals") : second);
    const online::RuleSet* r = online::findRuleSet(gameId.toStdString());
    // The length is passed explicitly, so the text needs no terminating zero.
    return r ? QString::fromUtf8(r->defaultVariant().data(), static_cast<int>(r->defaultVariant().size())) : QString();
}

void RoomMatchesController::createChallenge(const QString& gameId, const QString& variant, const QString& targetMemberId,
                                            int players) {
    // One challenge at a time: sending_ blocks a second click until the request succeeds or fails,
    // and both handlers must reset it.
    if (!services_.challenges || sending_) return;
    sending_ = true;
    dialogError_.clear();
    emit changed();
    // A challenge to a named member is always for two, so a players value of 4 is sent as 2 when a
    // target is set; it counts only for open requests.
    const ChallengeDraft draft{gameId, variant, targetMemberId, targetMemberId.isEmpty() ? players : 2};
    services_.challenges->create(roomId_, draft)
        .then(this, [this](const QJsonObject&) {
            sending_ = false;
            emit changed();
            // Emitted after sending_ is reset, so a listener that closes or reuses the dialog
            // already sees it idle.
            emit challengeSent();
        })
        .onFailed(this, [this](const std::exception& e) {
            sending_ = false;
            logFailure(QStringLiteral("Create challenge failed"), QString::fromUtf8(e.what()));
            dialogError_ = errorText(e);
            emit changed();
        });
}

void RoomMatchesController::clearDialogError() {
    if (dialogError_.isEmpty()) return;
    dialogError_.clear();
    emit changed();
}

// An installed toaster replaces the message service entirely. With neither a toaster nor an
// AppContext the text is dropped. Note that show() takes the text first and the type second.
void RoomMatchesController::toast(const QString& type, const QString& text) {
    if (toast_) return toast_(type, text);
    if (AppContext::exists()) AppContext::current().messages()->show(text, type);
}

// An installed navigator takes precedence over the router; without either, the call does nothing.
void RoomMatchesController::go(const QString& target) {
    if (navigate_) return navigate_(target);
    if (AppContext::exists() && AppContext::current().router()) AppContext::current().router()->navigate(target);
}

}  // namespace quorvy
