/*
 * Runs a falling-block game for one player, or for two who take turns on one device. start and
 * ready both lead to beginRun, after which gravity and the player's moves change run_ through the
 * blockfit rules. A block that locks goes through afterLock, which either arms the next fall or
 * ends the run. The first run of a two-player game leads to a handoff, any other run to finish. At
 * most one fall is pending at a time, and each successful move replaces it with a fresh one.
 */
#include "games/puzzles/block-fit/BlockFitController.h"

namespace quorvy {

using namespace blockfit;

namespace {
QVariantMap option(const char* id, const char* label, const char* description) {
    return {{QStringLiteral("id"), QString::fromUtf8(id)},
            {QStringLiteral("label"), QString::fromUtf8(label)},
            {QStringLiteral("description"), QString::fromUtf8(description)}};
}
}  // namespace

BlockFitController::BlockFitController(QObject* parent) : GameController(parent) {
    connect(this, &GameController::phaseChanged, this, &BlockFitController::changed);
}

void BlockFitController::setSpeed(const QString& id) {
    const SpeedOption* next = findSpeed(id.toStdString());
    // An unknown id gives a null pointer and changes nothing. The speed is also fixed outside the
    // menu, since the best score is looked up and recorded under it.
    if (!next || next == speed_ || !inPhase(QLatin1String("menu"))) return;
    speed_ = next;
    emit changed();
    emit bestTextChanged();
}

void BlockFitController::setMode(const QString& id) {
    if (id != QLatin1String("multi") && id != QLatin1String("solo")) return;
    const bool next = id == QLatin1String("multi");
    if (next == twoPlayer_ || !inPhase(QLatin1String("menu"))) return;
    twoPlayer_ = next;
    emit changed();
    // The best text is empty for two players, so a change of mode changes it too.
    emit bestTextChanged();
}

QVariantList BlockFitController::modeOptions() const {
    return {option("solo", "Solo", "Survive and score"), option("multi", "2 Players", "One run each, top score wins")};
}

void BlockFitController::setPlayers(const QVariantList& players) {
    if (players == players_) return;
    // Only the first two players are kept, matching the two entries of scores_.
    players_ = players.mid(0, 2);
    emit changed();
}

QVariantList BlockFitController::cells() const {
    QVariantList out;
    out.reserve(kCells);
    for (int v : run_.well) out << v;
    // The falling block is not part of the well until it locks, so it is drawn over a copy here.
    // Negative cells have no place in the list and are skipped.
    if (!run_.over && !inPhase(QLatin1String("menu")))
        for (int cell : blockCells(run_.block))
            if (cell >= 0) out[cell] = run_.block.type;
    return out;
}

QVariantList BlockFitController::nextCells() const {
    QVariantList out;
    // The pair is wrapped in a QVariant because appending a plain list to a QVariantList would add
    // its two numbers separately.
    for (const auto& [r, c] : shape(run_.nextType, 0)) out << QVariant(QVariantList{r, c});
    return out;
}

QVariantList BlockFitController::scoredPlayers() const {
    QVariantList out;
    for (int i = 0; i < players_.size() && i < 2; ++i) {
        QVariantMap p = players_[i].toMap();
        // scores_ is filled only when a run ends, so the active player's score comes from the run
        // while playing.
        p[QStringLiteral("score")] = i == active_ && inPhase(QLatin1String("playing")) ? run_.score : scores_[i];
        out << p;
    }
    return out;
}

int BlockFitController::winnerIndex() const {
    if (!twoPlayer_ || !inPhase(QLatin1String("over"))) return -1;
    // A tie gives no winner and becomes -1, the same value as before the end or in solo mode.
    return twoPlayerWinner(scores_[0], scores_[1]).value_or(-1);
}

QString BlockFitController::handoffScoreText() const {
    return QStringLiteral("%1 scored %2!").arg(playerName(players_, 0)).arg(scores_[0]);
}

QString BlockFitController::handoffPassText() const {
    return QStringLiteral("Pass the device to %1").arg(playerName(players_, 1));
}

QString BlockFitController::bestText() const {
    if (twoPlayer_) return {};
    const auto best = bestFor(speed());
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(speed()).arg(qRound64(*best));
}

void BlockFitController::start() {
    if (!canStart()) return;
    resetRound();
    active_ = 0;
    // Both scores are cleared so that the second player does not show a result from the last game.
    scores_[0] = scores_[1] = 0;
    if (session()) session()->markStart(speed());
    beginRun();
}

void BlockFitController::beginRun() {
    // A fall left from an earlier run must not act on the new one.
    stopGravity();
    run_ = newRun(random());
    paused_ = false;
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    // The phase and the pause flag are set before this call, because armGravity does nothing
    // unless canAct holds.
    armGravity();
    emit boardChanged();
    emit changed();
}

void BlockFitController::ready() {
    if (!inPhase(QLatin1String("handoff"))) return;
    active_ = 1;
    beginRun();  // the same session: no new start is marked
}

void BlockFitController::armGravity() {
    // Every change of the block starts the wait for its next fall again.
    stopGravity();
    if (!canAct()) return;
    const int ms = gravityInterval();
    // With fake steps only a due time is noted, and advanceSteps triggers the fall; otherwise a
    // delayed step does.
    if (fakeSteps_) gravityDue_ = fakeNow_ + ms;
    else gravity_ = after(ms, [this] { gravityStep(); });
}

void BlockFitController::stopGravity() {
    dropStep(gravity_);
    // -1 means that no fall is due, which advanceSteps takes as its signal to stop.
    gravityDue_ = -1;
}

void BlockFitController::advanceSteps(int ms) {
    const qint64 until = fakeNow_ + ms;
    // Each fall runs at its own due time and may arm another within the span. With a steady
    // interval of 500 from time 0, advancing by 1200 gives falls at 500 and 1000 and leaves the
    // next due at 1500.
    while (gravityDue_ >= 0 && gravityDue_ <= until) {
        fakeNow_ = gravityDue_;
        // Cleared before the step, so that a step that arms nothing ends the loop instead of
        // repeating the same due time.
        gravityDue_ = -1;
        gravityStep();
    }
    fakeNow_ = until;
}

void BlockFitController::gravityStep() {
    if (!canAct()) return;
    const Fall fall = stepDown(run_, random());
    // A lock hands over to afterLock, which arms the next fall or ends the run, so nothing may be
    // armed here as well.
    if (fall.lock) {
        afterLock(*fall.lock);
        return;
    }
    armGravity();
    emit boardChanged();
}

void BlockFitController::shift(int dx) {
    if (!canAct()) return;
    // The blockfit prefix is needed because the method of the same name hides the rule function. A
    // refused move returns without touching the pending fall, so pushing against a wall does not
    // delay gravity.
    if (!blockfit::shift(run_, dx)) return;
    playSfx(QStringLiteral("tick"));
    armGravity();
    emit boardChanged();
}

void BlockFitController::rotate() {
    if (!canAct()) return;
    if (!blockfit::rotate(run_)) return;
    playSfx(QStringLiteral("slide"));
    armGravity();
    emit boardChanged();
}

// A soft drop is an early gravity step. It restarts the wait, so the regular fall does not follow
// right behind it.
void BlockFitController::softDrop() { gravityStep(); }

void BlockFitController::hardDrop() {
    if (!canAct()) return;
    playSfx(QStringLiteral("whack"));
    // A hard drop always ends in a lock, so it needs no check for one, unlike a gravity step.
    afterLock(blockfit::hardDrop(run_, random()));
}

void BlockFitController::afterLock(const Lock& lock) {
    playSfx(lock.cleared > 0 ? QStringLiteral("match") : QStringLiteral("click"));
    emit boardChanged();
    emit changed();
    // The views are told about the final board before the run ends and the phase moves on.
    if (lock.over) {
        runOver();
        return;
    }
    armGravity();
}

void BlockFitController::setWindowActive(bool active) {
    // Regaining the window does not resume the game; that takes a call to resume.
    if (!active) pause();
}

void BlockFitController::pause() {
    if (!inPhase(QLatin1String("playing")) || paused_ || run_.over) return;
    paused_ = true;
    stopGravity();
    emit changed();
}

void BlockFitController::resume() {
    if (!inPhase(QLatin1String("playing")) || !paused_) return;
    paused_ = false;
    // The time left before the pause is not kept, so the block waits a full interval again.
    armGravity();
    emit changed();
}

void BlockFitController::runOver() {
    stopGravity();
    if (twoPlayer_) {
        // The score is saved before the handoff, since ready starts a new run that replaces run_.
        scores_[active_] = run_.score;
        if (active_ == 0) {
            setPhase(QStringLiteral("handoff"));
            playSfx(QStringLiteral("success"));
            emit changed();
            return;
        }
    }
    finish();
}

void BlockFitController::finish() {
    RoundEnd end;
    const int last = run_.score;
    end.sound = last >= kWinScore ? QStringLiteral("win") : QStringLiteral("lose");
    // A two-player game returns from this branch without recording a score, so it cannot change
    // the solo best.
    if (twoPlayer_) {
        // An empty result means equal scores, so the winner may be read only after this has been
        // checked.
        const auto winner = twoPlayerWinner(scores_[0], scores_[1]);
        end.outcome = winner ? QStringLiteral("win") : QStringLiteral("draw");
        end.title = winner ? QStringLiteral("%1 wins!").arg(playerName(players_, *winner)) : QStringLiteral("It's a tie!");
        end.subtitle = QStringLiteral("%1 vs %2").arg(scores_[0]).arg(scores_[1]);
        finishRound(std::move(end));
        emit changed();
        return;
    }
    end.score = last;
    end.outcome = last >= kWinScore ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = text(endTitle(last));
    end.subtitle = QStringLiteral("%1 lines cleared \u00b7 level %2").arg(run_.lines).arg(run_.level());
    end.stars = stars(last);
    // Recording comes before the stats, because the Best entry below reads hasBest and best from
    // end.
    recordScore(end, speed(), QStringLiteral("Failed to record Block Fit result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), last),
                 RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Lines"), run_.lines)};
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    finishRound(std::move(end));
    emit changed();
}

void BlockFitController::toMenu() {
    stopGravity();
    // The pause flag is cleared here because leaving a paused run skips resume.
    paused_ = false;
    enterMenu();
    // The board changes with the phase: in the menu cells leaves out the falling block and shows
    // only the well.
    emit boardChanged();
    emit changed();
}

}  // namespace quorvy
