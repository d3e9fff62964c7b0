/*
 * Runs a Lights Out round on top of GameController's phases, clock and session. start scrambles a
 * board, press changes it while the phase is "playing", and the press that darkens the last light
 * leads to finish, which scores the round and hands it to the base. Nearly all properties share
 * the one `changed` signal, so each path that alters state has to emit it.
 */
#include "games/puzzles/lights-out/LightsOutController.h"

#include "framework/widgets/WidgetLogic.h"

#include <algorithm>

namespace quorvy {

// A phase change also counts as a change of this screen's state, so its bindings are read again.
LightsOutController::LightsOutController(QObject* parent) : GameController(parent) {
    connect(this, &GameController::phaseChanged, this, &LightsOutController::changed);
}

void LightsOutController::setSizeId(const QString& id) {
    const auto* option = lightsout::findSize(id.toStdString());
    // The size is chosen in the menu; a board in play keeps its own.
    if (!option || option == option_ || inPhase(QLatin1String("playing"))) return;
    option_ = option;
    emit changed();
    emit bestTextChanged();
}

QVariantList LightsOutController::lights() const {
    QVariantList out;
    for (auto on : board_.lights) out << (on != 0);
    return out;
}

QString LightsOutController::bestText() const {
    const auto best = bestFor(variant());
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(text(option_->label)).arg(qRound64(*best));
}

void LightsOutController::start() {
    resetRound();
    const auto made = lightsout::scramble(option_->size, option_->par, random());
    board_ = made.board;
    scramble_ = made.presses;
    moves_ = 0;
    // On a 5 × 5 board 25 / 2 is 12: row 2, column 2.
    focusCell_ = board_.cellCount() / 2;  // the centre, where the eye starts
    if (session()) session()->markStart(variant());
    playSfx(QStringLiteral("pop"));
    setPhase(QStringLiteral("playing"));
    startClock();
    emit changed();
}

void LightsOutController::press(int cell) {
    // The phase is tested first so that the board is not touched outside play. A result of 0 costs
    // no move.
    if (!inPhase(QLatin1String("playing")) || lightsout::press(board_, cell) == 0) return;
    ++moves_;
    focusCell_ = cell;
    playSfx(QStringLiteral("click"));
    // finish emits `changed` itself, hence the early return.
    if (board_.isDark()) {
        finish();
        return;
    }
    emit changed();
}

void LightsOutController::finish() {
    RoundEnd end;
    end.title = moves_ <= option_->par ? QStringLiteral("Perfect blackout!") : QStringLiteral("All lights out!");
    end.subtitle = QStringLiteral("Solved in %1 moves (par %2)").arg(moves_).arg(option_->par);
    end.score = lightsout::score(option_->size, option_->par, moves_, elapsed());
    end.stars = lightsout::stars(option_->par, moves_);
    finishSolved(std::move(end), variant(), moves_, QStringLiteral("Failed to record Lights Out result"));
    emit changed();
}

void LightsOutController::toMenu() {
    enterMenu();
    emit changed();
}

void LightsOutController::moveFocus(const QString& direction) {
    const int n = std::max(1, board_.size);
    // The board is square, so the same n serves as columns and rows.
    focusCell_ = WidgetLogic::stepFocus(focusCell_, n, n, direction);
    emit changed();
}

}  // namespace quorvy
