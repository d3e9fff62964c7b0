/*
 * Runs a game of following a hidden star through a chain of delayed callbacks. start() opens the
 * first round; beginRound() shows the star and hands over to swapStep(), which reschedules itself
 * until the swaps are done and then lets the player pick. tap() takes one answer and, after a
 * pause, leads to the next round or to finish(). The phase decides which input counts and what
 * bubbles() and status() show. The round's data, pick and swap count are renewed each round, while
 * tracked_ and round_ run through the game.
 */
#include "games/memory/focus-flow/FocusFlowController.h"

#include <cmath>

namespace quorvy {

using namespace focusflow;

FocusFlowController::FocusFlowController(QObject* parent) : SceneGameController(parent), difficulty_(&difficultyById("easy")) {
    // What bubbles() and status() return depends on the phase, so a phase change has to count as a
    // change of the scene too.
    connect(this, &GameController::phaseChanged, this, &SceneGameController::changed);
}

void FocusFlowController::setDifficulty(const QString& id) {
    const Difficulty* next = &difficultyById(id.toStdString());
    // Compares table entries by address. Outside the menu the choice is refused, because a running
    // round uses the bubble and swap counts of difficulty_.
    if (next == difficulty_ || !inPhase(QLatin1String("menu"))) return;
    difficulty_ = next;
    emit changed();
    emit bestTextChanged();
}

QString FocusFlowController::bestText() const {
    const auto best = bestFor(difficulty());
    return best ? QStringLiteral("Best on %1: %2 points").arg(text(difficulty_->label)).arg(std::llround(*best)) : QString();
}

QVariantList FocusFlowController::bubbles() const {
    QVariantList out;
    // The star stays hidden while shuffling and picking, so the list given to the view does not
    // reveal it. Entries are ordered by bubble, not by slot: a swap changes the position of an
    // entry but not its index.
    const bool showStar = inPhase(QLatin1String("reveal")) || inPhase(QLatin1String("result")) || inPhase(QLatin1String("over"));
    for (int b = 0; b < static_cast<int>(data_.slotOf.size()); ++b) {
        const auto [x, y] = slotPosition(data_.slotOf[static_cast<size_t>(b)], difficulty_->bubbles);
        QString face = QStringLiteral("🫧");
        // Tested before the pick, so a right pick shows the star and only a wrong one the puff.
        if (showStar && b == data_.target) face = QStringLiteral("⭐");
        else if ((inPhase(QLatin1String("result")) || inPhase(QLatin1String("over"))) && b == picked_) face = QStringLiteral("💨");
        out << QVariantMap{{QStringLiteral("x"), x}, {QStringLiteral("y"), y}, {QStringLiteral("face"), face},
                           {QStringLiteral("name"), QStringLiteral("Shell %1").arg(b + 1)}};
    }
    return out;
}

QString FocusFlowController::status() const {
    if (inPhase(QLatin1String("reveal"))) return QStringLiteral("Watch the star!");
    if (inPhase(QLatin1String("shuffling"))) return QStringLiteral("Keep your eyes on it…");
    if (inPhase(QLatin1String("pick"))) return QStringLiteral("Where is the star?");
    if (inPhase(QLatin1String("result")) || inPhase(QLatin1String("over")))
        return picked_ == data_.target ? QStringLiteral("You found it! 🎉") : QStringLiteral("It slipped away!");
    return {};
}

void FocusFlowController::start() {
    resetRound();
    tracked_ = 0;
    round_ = 1;
    if (session()) session()->markStart(difficulty());
    beginRound();
}

void FocusFlowController::beginRound() {
    // Drops callbacks left from an earlier round, which could otherwise swap or change the phase
    // in the new one.
    cancelPending();
    data_ = newRound(difficulty_->bubbles, random());
    picked_ = -1;
    swapsDone_ = 0;
    setFocusIndex(-1);
    setPhase(QStringLiteral("reveal"));
    playSfx(QStringLiteral("pop"));
    // The second delay starts when the first one ends, so the first swap comes kRevealMs plus
    // kFirstSwapMs after the reveal.
    after(ms(kRevealMs), [this] {
        setPhase(QStringLiteral("shuffling"));
        after(ms(kFirstSwapMs), [this] { swapStep(); });
    });
    emit changed();
}

void FocusFlowController::swapStep() {
    applySwap(data_, drawSwap(difficulty_->bubbles, random()));
    ++swapsDone_;
    playSfx(QStringLiteral("slide"));
    emit changed();
    // With 3 swaps, the first two calls schedule another and the third schedules the pick. That
    // last wait gives the final swap its full step before taps count.
    if (swapsDone_ < difficulty_->swaps) {
        after(ms(difficulty_->stepMs), [this] { swapStep(); });
    } else {
        after(ms(difficulty_->stepMs), [this] {
            setPhase(QStringLiteral("pick"));
            emit changed();
        });
    }
}

void FocusFlowController::tap(int bubble) {
    // Taps while the bubbles move (or after the pick) do nothing.
    if (!inPhase(QLatin1String("pick")) || bubble < 0 || bubble >= difficulty_->bubbles) return;
    picked_ = bubble;
    const bool right = bubble == data_.target;
    if (right) ++tracked_;
    playSfx(right ? QStringLiteral("match") : QStringLiteral("wrong"));
    setFocusIndex(-1);
    setPhase(QStringLiteral("result"));
    after(ms(kResultMs), [this] {
        // Tested before round_ is raised, so round kRounds is still played in full.
        if (round_ >= kRounds) {
            finish();
            return;
        }
        ++round_;
        beginRound();
    });
    emit changed();
}

std::vector<std::pair<double, double>> FocusFlowController::focusPoints() const {
    std::vector<std::pair<double, double>> points;
    // Same order as bubbles(), so an index means the same bubble in both.
    for (int b = 0; b < static_cast<int>(data_.slotOf.size()); ++b) points.push_back(slotPosition(data_.slotOf[static_cast<size_t>(b)], difficulty_->bubbles));
    return points;
}

void FocusFlowController::finish() {
    RoundEnd end;
    // Three of the five rounds are enough to win.
    end.outcome = tracked_ >= 3 ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = QString::fromUtf8(title(tracked_));
    end.subtitle = QStringLiteral("You tracked the star %1 of 5 times").arg(tracked_);
    end.score = score(tracked_);
    end.stars = stars(tracked_);
    // Has to follow the score and stars and precede the stats, because the best result is read
    // from end afterwards.
    recordScore(end, difficulty(), QStringLiteral("Failed to record focus-flow result"));
    end.stats = {RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Tracked"), QStringLiteral("%1/5").arg(tracked_)),
                 RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score)};
    // The larger of the two is shown, so a new record appears as the best at once.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    finishRound(std::move(end));
    emit changed();
}

}  // namespace quorvy
