/*
 * Drives a round from the menu to the end panel for the game controllers built on it. Timers and
 * background jobs hang under one `pending_` object and share one cancel flag; cancelPending
 * retires both and puts fresh ones in place, so leaving, restarting or finishing drops whatever
 * still waits. finishRound relies on this: it cancels first, stores and announces the record,
 * moves the phase to `over`, and only then schedules the panel. Scores go through the session,
 * unfinished games through the stats service.
 */
#include "framework/session/GameController.h"

#include "app/core/AppContext.h"
#include "app/core/Log.h"
#include "data/stats/GameStatsService.h"
#include "framework/session/session_rules.h"

#include <QDateTime>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>
#include <QRandomGenerator>

namespace quorvy {

QVariantMap RoundEnd::stat(const QString& icon, const QString& label, const QVariant& value) {
    return {{QStringLiteral("icon"), icon}, {QStringLiteral("label"), label}, {QStringLiteral("value"), value.toString()}};
}

QVariantMap RoundEnd::toMap() const {
    return {{QStringLiteral("outcome"), outcome},   {QStringLiteral("title"), title},
            {QStringLiteral("subtitle"), subtitle}, {QStringLiteral("score"), score},
            {QStringLiteral("hasBest"), hasBest},   {QStringLiteral("best"), best},
            {QStringLiteral("stars"), stars},       {QStringLiteral("isNewBest"), isNewBest},
            {QStringLiteral("stats"), stats}};
}

GameController::GameController(QObject* parent)
    : QObject(parent),
      random_([] { return QRandomGenerator::global()->generateDouble(); }),
      clock_([] { return QDateTime::currentMSecsSinceEpoch(); }),
      pending_(new QObject(this)),
      cancelled_(std::make_shared<std::atomic_bool>(false)) {
    connect(&ticks_, &TickCounter::countChanged, this, &GameController::elapsedChanged);
}

// The worker owns a share of the flag, so it can go on polling it after this object is gone.
GameController::~GameController() {
    // A worker still running finds its flag set and its result is dropped.
    cancelled_->store(true);
}

// The old session is disconnected first, or its signals would go on driving this controller.
// sessionContextChanged runs before the signals go out, so a game can update its own state before
// listeners read it. Null leaves the controller without a session.
void GameController::setSession(GameSession* session) {
    if (session_ == session) return;
    if (session_) disconnect(session_, nullptr, this, nullptr);
    session_ = session;
    if (session_) {
        connect(session_, &GameSession::bestScoresChanged, this, &GameController::bestTextChanged);
        connect(session_, &GameSession::profileChanged, this, [this] { sessionContextChanged(); });
        connect(session_, &GameSession::gameChanged, this, [this] { sessionContextChanged(); });
    }
    sessionContextChanged();
    emit sessionChanged();
    emit bestTextChanged();
}

QString GameController::timeText() const { return QString::fromStdString(clockText(elapsed())); }

void GameController::setPhase(const QString& phase) {
    if (phase == phase_) return;
    phase_ = phase;
    emit phaseChanged();
}

void GameController::enterMenu() {
    // The last round's record stays readable; only what is still pending goes.
    cancelPending();
    stopClock();
    setPanel(Panel::Closed);
    setPhase(QStringLiteral("menu"));
}

void GameController::resetRound() {
    cancelPending();
    stopClock();
    resetClock();
    roundEnd_ = RoundEnd{};
    emit roundEndChanged();
    setPanel(Panel::Closed);
}

// `elapsed` is this offset plus the ticks: a game resumed at 90 shows 95 after five ticks. The
// signal is sent here because the offset can change while the tick count stays at 0.
void GameController::resetClock(int seconds) {
    clockOffset_ = std::max(0, seconds);
    ticks_.reset();
    emit elapsedChanged();
}

// The waiting state is read before stop(), which would make it false. deleteLater lets a step drop
// itself from inside its own action, and clearing the handle makes a second call return false.
bool GameController::dropStep(QPointer<QTimer>& step) {
    const bool waiting = isWaiting(step);
    if (step) {
        step->stop();
        step->deleteLater();
    }
    step = nullptr;
    return waiting;
}

// Even with a delay of 0 the action runs from the event loop, not inside this call. Being a child
// of `pending_` is what lets cancelPending find the timer.
QPointer<QTimer> GameController::after(int ms, std::function<void()> action) {
    auto* timer = new QTimer(pending_);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [timer, action = std::move(action)] {
        timer->deleteLater();
        action();
    });
    timer->start(std::max(0, ms));
    return timer;
}

QPointer<QTimer> GameController::every(int ms, std::function<void()> action) {
    auto* timer = new QTimer(pending_);
    connect(timer, &QTimer::timeout, this, std::move(action));
    // A repeating timer with interval 0 would fire on every pass of the event loop, so the
    // shortest is 1 ms.
    timer->start(std::max(1, ms));
    return timer;
}

// The flag is copied because cancelPending puts a new one into `cancelled_`; the job must keep
// watching the one it started with. `done` runs on this object's thread through the watcher's
// finished signal.
void GameController::startJob(Job work, std::function<void(std::shared_ptr<void>)> done) {
    auto flag = cancelled_;
    auto* watcher = new QFutureWatcher<std::shared_ptr<void>>(pending_);
    connect(watcher, &QFutureWatcherBase::finished, this, [watcher, flag, done = std::move(done)] {
        watcher->deleteLater();
        if (flag->load() || watcher->future().resultCount() == 0) return;
        std::shared_ptr<void> result;
        try {
            result = watcher->result();
        } catch (const std::exception& e) {
            logFailure(QStringLiteral("Background work failed"), QString::fromUtf8(e.what()));
            return;
        }
        if (result) done(std::move(result));
    });
    // The future is set after connecting, so a job that ends at once still has its finished signal
    // heard.
    watcher->setFuture(QtConcurrent::run([flag, work = std::move(work)] { return work(*flag); }));
}

void GameController::cancelPending() {
    cancelled_->store(true);
    // Jobs started from here on need a flag that is not set; the old one stays true for the
    // workers that hold it.
    cancelled_ = std::make_shared<std::atomic_bool>(false);
    // The old bundle may be cancelled from inside one of its own timers: stop everything
    // now and let the event loop delete it.
    const auto children = pending_->children();
    for (QObject* child : children) {
        if (auto* timer = qobject_cast<QTimer*>(child)) timer->stop();
        // Job watchers can't be stopped like timers. Cutting their link to this object keeps a
        // late finish from calling `done`.
        child->disconnect(this);
    }
    pending_->deleteLater();
    pending_ = new QObject(this);
}

// Fired and dropped timers stay children until the event loop deletes them, so only active timers
// and unfinished jobs count.
int GameController::pendingCount() const {
    int count = 0;
    for (QObject* child : pending_->children()) {
        if (auto* timer = qobject_cast<QTimer*>(child)) count += timer->isActive() ? 1 : 0;
        else if (auto* watcher = dynamic_cast<QFutureWatcherBase*>(child)) count += watcher->isFinished() ? 0 : 1;
    }
    return count;
}

std::optional<double> GameController::bestFor(const QString& variant) const {
    return session_ ? session_->bestFor(variant) : std::nullopt;
}

void GameController::playSfx(const QString& name) {
    if (session_ && !name.isEmpty()) session_->playSfx(name);
}

void GameController::recordScore(RoundEnd& end, const QString& variant, const QString& failureText) {
    // A negative score is raised to 0 in the record too, so the panel shows the same score the
    // session was given.
    end.score = std::max(end.score, 0.0);
    if (!session_) return;
    const RecordedScore recorded = session_->recordScore(variant, end.score, failureText);
    end.isNewBest = recorded.isNewBest;
    end.hasBest = recorded.hasBest;
    end.best = recorded.best;
}

namespace {
std::shared_ptr<GameStatsService> statsService() {
    return AppContext::current().services().get<GameStatsService>("GameStatsService");
}
}  // namespace

// The three methods below rely on this check before they dereference the profile id and reach the
// app context.
bool GameController::canSaveGame() const {
    return session_ && session_->profileId() && !session_->gameId().isEmpty() && AppContext::exists();
}

bool GameController::saveGameState(const QJsonValue& record, const QString& failureText) {
    if (!canSaveGame()) return false;
    try {
        statsService()->saveGameState(*session_->profileId(), session_->gameId().toStdString(), record);
        return true;
    } catch (const std::exception& e) {
        logFailure(failureText, QString::fromUtf8(e.what()));
        return false;
    }
}

std::optional<QJsonValue> GameController::loadGameState(const QString& failureText) {
    if (!canSaveGame()) return std::nullopt;
    try {
        return statsService()->loadGameState(*session_->profileId(), session_->gameId().toStdString());
    } catch (const std::exception& e) {
        logFailure(failureText, QString::fromUtf8(e.what()));
        return std::nullopt;
    }
}

void GameController::clearGameState(const QString& failureText) {
    if (!canSaveGame()) return;
    try {
        statsService()->clearGameState(*session_->profileId(), session_->gameId().toStdString());
    } catch (const std::exception& e) {
        logFailure(failureText, QString::fromUtf8(e.what()));
    }
}

// The clock stops before its text is read. recordScore must run before the figures are built,
// since it clamps the score and fills in the best: a score of 80 against a best of 120 shows both.
void GameController::finishSolved(RoundEnd end, const QString& variant, int moves, const QString& failureText) {
    stopClock();
    recordScore(end, variant, failureText);
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score),
                 RoundEnd::stat(QStringLiteral("refresh"), QStringLiteral("Moves"), moves),
                 RoundEnd::stat(QStringLiteral("timer"), QStringLiteral("Time"), timeText())};
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(end.best));
    finishRound(std::move(end));
}

// An index past the end also falls back: index 2 in a list of two gives "Player 3".
QString GameController::playerName(const QVariantList& players, int index) {
    const QString name = players.value(index).toMap().value(QStringLiteral("name")).toString();
    return name.isEmpty() ? QStringLiteral("Player %1").arg(index + 1) : name;
}

// Players and scores are matched by position, and a player beyond the end of `scores` gets 0.
// Missing avatars cycle through four guests, so a fifth player gets the first one again.
void GameController::recordPassAndPlay(const QString& variant, const QVariantList& players, const std::vector<double>& scores,
                                       std::optional<int> winner, const QString& failureText) {
    if (!session_) return;
    static const char* const kGuestAvatars[] = {"fox", "owl", "panda", "bunny"};
    QVariantList people;
    for (int i = 0; i < players.size(); ++i) {
        const QVariantMap p = players[i].toMap();
        const QString avatar = p.value(QStringLiteral("avatarKey")).toString();
        people << QVariantMap{{QStringLiteral("profileId"), p.value(QStringLiteral("profileId"))},
                              {QStringLiteral("playerName"), playerName(players, i)},
                              {QStringLiteral("avatarKey"), avatar.isEmpty() ? QString::fromLatin1(kGuestAvatars[i % 4]) : avatar},
                              {QStringLiteral("score"), i < static_cast<int>(scores.size()) ? scores[static_cast<std::size_t>(i)] : 0.0}};
    }
    QVariantMap round{{QStringLiteral("variant"), variant},
                      {QStringLiteral("participants"), people},
                      {QStringLiteral("timeMs"), session_->sessionTimeMs()}};
    if (winner) round.insert(QStringLiteral("winnerIndex"), *winner);
    if (!session_->submitSession(round) && !failureText.isEmpty()) logFailure(failureText, variant);
}

// cancelPending has to come before after(), or it would drop the beat timer too. The new record is
// in place before roundEndChanged goes out, so listeners read the finished round.
void GameController::finishRound(RoundEnd end) {
    cancelPending();
    stopClock();
    roundEnd_ = std::move(end);
    // A sound set by the game wins over the outcome's. `ended` yields an empty name, which playSfx
    // ignores.
    const QString sound = roundEnd_.sound.value_or(roundEnd_.outcome == QLatin1String("win")    ? QStringLiteral("win")
                                                   : roundEnd_.outcome == QLatin1String("lose") ? QStringLiteral("lose")
                                                   : roundEnd_.outcome == QLatin1String("draw") ? QStringLiteral("success")
                                                                                                : QString());
    playSfx(sound);
    emit roundEndChanged();
    setPhase(QStringLiteral("over"));
    setPanel(Panel::Beat);
    after(endBeatMs_, [this] { setPanel(Panel::Open); });
}

void GameController::hidePanel() {
    if (panel_ == Panel::Open) setPanel(Panel::Hidden);
}

// During the beat this opens the panel early; with the panel closed it does nothing.
void GameController::showPanel() {
    if (panel_ == Panel::Hidden || panel_ == Panel::Beat) setPanel(Panel::Open);
}

void GameController::setPanel(Panel panel) {
    if (panel == panel_) return;
    panel_ = panel;
    emit panelChanged();
}

}  // namespace quorvy
