/*
 * Drives a game from the size choice through play to the result, while the hanoi functions decide
 * what a tap does and what it scores. start() builds a fresh round, tapPeg() feeds it, and the tap
 * that solves the tower leads into finish(). Views re-read the state whenever changed is emitted,
 * so each method that alters it ends by signalling.
 */
#include "games/puzzles/tower-of-hanoi/TowerOfHanoiController.h"

#include <algorithm>

namespace quorvy {

TowerOfHanoiController::TowerOfHanoiController(QObject* parent) : GameController(parent) {
    connect(this, &GameController::phaseChanged, this, &TowerOfHanoiController::changed);
}

void TowerOfHanoiController::setDisks(int disks) {
    // The size is chosen in the menu; a tower in play keeps its own.
    if (disks < hanoi::kMinDisks || disks > hanoi::kMaxDisks || disks == disks_ || inPhase(QLatin1String("playing"))) return;
    disks_ = disks;
    emit changed();
    // The best score is looked up by variant, which depends on the disk count, so its text goes
    // stale here too.
    emit bestTextChanged();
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
        for (int d : peg) disks << d;
        out << QVariant(disks);
    }
    return out;
}

QString TowerOfHanoiController::bestText() const {
    const auto best = bestFor(variant());
    if (!best) return {};
    return QStringLiteral("Best with %1 disks: %2 points").arg(disks_).arg(qRound64(*best));
}

QString TowerOfHanoiController::diskColor(int n) const {
    const auto c = hanoi::diskColor(n);
    return QString::fromLatin1(c.data(), static_cast<qsizetype>(c.size()));
}

void TowerOfHanoiController::start() {
    // The round and focus are replaced before the phase changes, because a phase change also
    // triggers changed and views would otherwise draw the old tower.
    resetRound();
    round_ = hanoi::newRound(disks_);
    focusPeg_ = 0;
    if (session()) session()->markStart(variant());
    playSfx(QStringLiteral("pop"));
    setPhase(QStringLiteral("playing"));
    startClock();
    emit changed();
}

void TowerOfHanoiController::tapPeg(int peg) {
    if (!inPhase(QLatin1String("playing"))) return;
    const auto result = hanoi::tapPeg(round_, peg);
    if (result == hanoi::TapResult::Ignored) return;
    // Focus follows every tap that counts, so arrow keys continue from the peg last tapped.
    focusPeg_ = peg;
    const char* sound = nullptr;
    switch (result) {
        case hanoi::TapResult::Selected: sound = "click"; break;
        case hanoi::TapResult::Illegal: sound = "wrong"; break;
        case hanoi::TapResult::Moved:
        case hanoi::TapResult::Solved: sound = "slide"; break;
        default: break;
    }
    if (sound) playSfx(QString::fromLatin1(sound));
    if (result == hanoi::TapResult::Solved) {
        finish();
        // finish() emits changed itself.
        return;
    }
    emit changed();
}

void TowerOfHanoiController::moveFocus(const QString& direction) {
    // Pegs are 0..2, so a step past either end stays put.
    if (direction == QLatin1String("left")) focusPeg_ = std::max(0, focusPeg_ - 1);
    else if (direction == QLatin1String("right")) focusPeg_ = std::min(2, focusPeg_ + 1);
    emit changed();
}

void TowerOfHanoiController::finish() {
    RoundEnd end;
    // With 3 disks the minimum is 7: 7 moves are perfect, 9 only rebuild the tower.
    end.title = round_.moves == minimum() ? QStringLiteral("Perfect solution!") : QStringLiteral("Tower rebuilt!");
    end.subtitle = QStringLiteral("%1 moves (minimum possible: %2)").arg(round_.moves).arg(minimum());
    end.score = hanoi::score(disks_, round_.moves, elapsed());
    end.stars = hanoi::stars(disks_, round_.moves);
    finishSolved(std::move(end), variant(), round_.moves, QStringLiteral("Failed to record Tower of Hanoi result"));
    emit changed();
}

void TowerOfHanoiController::toMenu() {
    enterMenu();
    // Drops a disk still picked up, so selectedPeg() reports -1 in the menu.
    round_.selected.reset();
    emit changed();
}

}  // namespace quorvy
