/*
 * Drives one round at a time through a phase string that goes from menu to playing to over.
 * start() builds the round and runs the clock, tapPeg() passes taps to the hanoi rules and turns
 * their result into a sound, and a solving tap leads to finish(), which scores and records. The
 * session is optional, so its use is guarded and a round plays through without one. State is
 * changed first and changed() emitted afterwards, so bound properties are read again as one
 * consistent set.
 */
#include "games/puzzles/tower-of-hanoi/TowerOfHanoiController.h"

#include "framework/session/GameSession.h"
#include "framework/session/session_rules.h"

#include <algorithm>

namespace quorvy {

TowerOfHanoiController::TowerOfHanoiController(QObject* parent) : QObject(parent) {
    // Elapsed time has its own signal, so a tick refreshes the clock properties without making the
    // view rebuild the pegs.
    connect(&ticks_, &TickCounter::countChanged, this, &TowerOfHanoiController::elapsedChanged);
}

void TowerOfHanoiController::setSession(GameSession* session) {
    if (session_ == session) return;
    // Dropping the old session's connections keeps its score changes from refreshing this screen
    // after a swap.
    if (session_) disconnect(session_, nullptr, this, nullptr);
    session_ = session;
    // The session's signal is chained straight to changed(), which makes bestText be read again
    // when stored scores change.
    if (session_) connect(session_, &GameSession::bestScoresChanged, this, &TowerOfHanoiController::changed);
    emit sessionChanged();
    emit changed();
}

void TowerOfHanoiController::setDisks(int disks) {
    // The size is chosen in the menu; a tower in play keeps its own.
    if (disks < hanoi::kMinDisks || disks > hanoi::kMaxDisks || disks == disks_ || phase_ == QLatin1String("playing")) return;
    disks_ = disks;
    emit changed();
}

QVariantList TowerOfHanoiController::sizeOptions() const {
    QVariantList out;
    for (int n = hanoi::kMinDisks; n <= hanoi::kMaxDisks; ++n)
        out << QVariantMap{{QStringLiteral("id"), n}, {QStringLiteral("label"), QStringLiteral("%1 disks").arg(n)},
                           {QStringLiteral("description"), QStringLiteral("min %1 moves").arg(hanoi::minimumMoves(n))}};
    return out;
}

QVariantList TowerOfHanoiController::pegs() const {
    QVariantList out;
    for (const auto& peg : round_.tower.pegs) {
        QVariantList disks;
        // The vector lists the bottom disk first, and that order is passed on to the view.
        for (int d : peg) disks << d;
        // The QVariant wrapper keeps each peg as a nested list. Streaming a bare QVariantList
        // would append its elements and flatten the three pegs into one list.
        out << QVariant(disks);
    }
    return out;
}

QString TowerOfHanoiController::timeText() const { return QString::fromStdString(clockText(elapsed())); }

QString TowerOfHanoiController::bestText() const {
    // Bests are looked up per tower size through variant(), so changing the disk count changes
    // which best is shown. No session or no stored best gives an empty string.
    const auto best = session_ ? session_->bestFor(variant()) : std::nullopt;
    if (!best) return {};
    return QStringLiteral("Best with %1 disks: %2 points").arg(disks_).arg(qRound64(*best));
}

QString TowerOfHanoiController::overTitle() const {
    // A solved round can't have fewer moves than the minimum, so equality is enough to detect a
    // perfect one.
    return round_.moves == minimum() ? QStringLiteral("Perfect solution!") : QStringLiteral("Tower rebuilt!");
}

QString TowerOfHanoiController::overSubtitle() const {
    return QStringLiteral("%1 moves (minimum possible: %2)").arg(round_.moves).arg(minimum());
}

QVariantList TowerOfHanoiController::overStats() const {
    auto row = [](const char* icon, const char* label, const QString& value) {
        return QVariantMap{{QStringLiteral("icon"), QString::fromLatin1(icon)}, {QStringLiteral("label"), QString::fromLatin1(label)},
                           {QStringLiteral("value"), value}};
    };
    QVariantList out{row("star", "Score", QString::number(score_)), row("refresh", "Moves", QString::number(round_.moves)),
                     row("timer", "Time", timeText())};
    // best_ is meaningful only while hasBest_ is true. start() clears the flag and leaves the old
    // number behind it.
    if (hasBest_) out << row("trophy", "Best", QString::number(qRound64(best_)));
    return out;
}

QString TowerOfHanoiController::diskColor(int n) const {
    const auto c = hanoi::diskColor(n);
    // A string_view need not end in a null character, so the length is passed explicitly.
    return QString::fromLatin1(c.data(), static_cast<qsizetype>(c.size()));
}

void TowerOfHanoiController::start() {
    round_ = hanoi::newRound(disks_);
    focusPeg_ = 0;
    score_ = stars_ = 0;
    isNewBest_ = hasBest_ = false;
    // Stopping and resetting first lets a restart in mid-round count from a fresh clock.
    ticks_.setRunning(false);
    ticks_.reset();
    phase_ = QStringLiteral("playing");
    if (session_) {
        session_->markStart(variant());
        session_->playSfx(QStringLiteral("pop"));
    }
    ticks_.setRunning(true);
    emit changed();
}

void TowerOfHanoiController::tapPeg(int peg) {
    if (phase_ != QLatin1String("playing")) return;
    // The rules change round_ in place, and the result only says what happened. An ignored tap
    // returns before the focus moves or a signal is sent.
    const auto result = hanoi::tapPeg(round_, peg);
    if (result == hanoi::TapResult::Ignored) return;
    focusPeg_ = peg;
    // Stays null for Deselected, so putting a disk back is silent.
    const char* sound = nullptr;
    switch (result) {
        case hanoi::TapResult::Selected: sound = "click"; break;
        case hanoi::TapResult::Illegal: sound = "wrong"; break;
        case hanoi::TapResult::Moved:
        case hanoi::TapResult::Solved: sound = "slide"; break;
        default: break;
    }
    if (sound && session_) session_->playSfx(QString::fromLatin1(sound));
    if (result == hanoi::TapResult::Solved) {
        finish();
        // finish() emits changed() itself once the score is in place.
        return;
    }
    emit changed();
}

void TowerOfHanoiController::moveFocus(const QString& direction) {
    // Focus is clamped to pegs 0 to 2 without wrapping. Any other direction string leaves it where
    // it is.
    if (direction == QLatin1String("left")) focusPeg_ = std::max(0, focusPeg_ - 1);
    else if (direction == QLatin1String("right")) focusPeg_ = std::min(2, focusPeg_ + 1);
    emit changed();
}

void TowerOfHanoiController::finish() {
    // The clock stops before elapsed() is read, so the score and the displayed time rest on the
    // same count.
    ticks_.setRunning(false);
    score_ = hanoi::score(disks_, round_.moves, elapsed());
    stars_ = hanoi::stars(disks_, round_.moves);
    phase_ = QStringLiteral("over");
    if (session_) {
        session_->playSfx(QStringLiteral("win"));
        // The returned record supplies the new-best flag and the best shown by overStats().
        const RecordedScore recorded = session_->recordScore(variant(), score_, QStringLiteral("Failed to record Tower of Hanoi result"));
        isNewBest_ = recorded.isNewBest;
        hasBest_ = recorded.hasBest;
        best_ = recorded.best;
    }
    emit changed();
}

void TowerOfHanoiController::toMenu() {
    ticks_.setRunning(false);
    // Only the selection is cleared. The pegs and move count stay until start() builds a new
    // round.
    round_.selected.reset();
    phase_ = QStringLiteral("menu");
    emit changed();
}

}  // namespace quorvy
