/*
 * Plays a slot-guessing round as a chain of phases. start() clears the totals and newDrop() places
 * a marble; callSlot() and then release() let it fall, frame() moves it until land() scores it,
 * and nextDrop() goes on to another turn or to finish(). callSlot(), release(), frame() and
 * nextDrop() return at once in the wrong phase, so late input does nothing. board_ and pegs_ must
 * describe the same board, which is why they change together and only in the menu.
 */
#include "games/quiz/marble-drop/MarbleDropController.h"

#include <cmath>

namespace quorvy {

using namespace marbledrop;

MarbleDropController::MarbleDropController(QObject* parent) : GameController(parent), board_(&boards().front()) {
    pegs_ = pegs(*board_);
    // prompt and players read the phase, so a phase change must also refresh the properties that
    // notify through changed.
    connect(this, &GameController::phaseChanged, this, &MarbleDropController::changed);
}

void MarbleDropController::setBoard(const QString& id) {
    const Board* next = findBoard(id.toStdString());
    // Comparing pointers is enough because findBoard returns addresses inside one static list. The
    // menu check keeps the pegs and slot count from changing under a marble in play.
    if (!next || next == board_ || !inPhase(QLatin1String("menu"))) return;
    board_ = next;
    pegs_ = pegs(*board_);
    emit changed();
    emit bestTextChanged();
}

void MarbleDropController::setMode(const QString& mode) {
    if (mode == mode_ || (mode != QLatin1String("solo") && mode != QLatin1String("multi")) || !inPhase(QLatin1String("menu"))) return;
    mode_ = mode;
    emit changed();
    emit bestTextChanged();
}

void MarbleDropController::setParticipants(const QVariantList& players) {
    // Capping comes before the comparison, so a list that differs only after its fourth entry
    // emits nothing.
    const QVariantList capped = players.mid(0, 4);
    if (capped == participants_ || !inPhase(QLatin1String("menu"))) return;
    participants_ = capped;
    emit changed();
}

QVariantList MarbleDropController::modeOptions() const {
    return {QVariantMap{{QStringLiteral("id"), QStringLiteral("solo")}, {QStringLiteral("label"), QStringLiteral("Solo")},
                        {QStringLiteral("description"), QStringLiteral("5 drops, call each one")}},
            QVariantMap{{QStringLiteral("id"), QStringLiteral("multi")}, {QStringLiteral("label"), QStringLiteral("2–4 Players")},
                        {QStringLiteral("description"), QStringLiteral("3 drops each, cumulative score")}}};
}

QVariantList MarbleDropController::players() const {
    QVariantList out;
    for (int i = 0; i < participants_.size(); ++i) {
        QVariantMap p = participants_[i].toMap();
        // The last round's scores stay stored in the menu, where this shows 0 instead. The index
        // check covers a solo round, which holds one score however many participants are listed.
        const bool scored = !inPhase(QLatin1String("menu")) && i < static_cast<int>(playerScores_.size());
        p.insert(QStringLiteral("score"), scored ? playerScores_[static_cast<std::size_t>(i)] : 0);
        out << p;
    }
    return out;
}

QString MarbleDropController::bestText() const {
    if (multi()) return {};
    const auto best = bestFor(board());
    return best ? QStringLiteral("Best on %1: %2 points").arg(text(board_->label)).arg(std::llround(*best)) : QString();
}

QVariantList MarbleDropController::pegList() const {
    QVariantList out;
    for (const Peg& p : pegs_) out << QVariantMap{{QStringLiteral("x"), p.x}, {QStringLiteral("y"), p.y}};
    return out;
}

QString MarbleDropController::prompt() const {
    if (inPhase(QLatin1String("predict")))
        return predicted_ < 0 ? QStringLiteral("Where will it land? Tap a slot below!")
                              : QStringLiteral("Slot %1 it is — release when ready!").arg(predicted_ + 1);
    if (inPhase(QLatin1String("dropping"))) return QStringLiteral("Bouncing…");
    if (inPhase(QLatin1String("landed")) || inPhase(QLatin1String("over"))) {
        if (landed_ < 0) return {};
        if (lastPoints_ == 20) return QStringLiteral("Bullseye! Slot %1 — +%2 points!").arg(landed_ + 1).arg(lastPoints_);
        if (lastPoints_ == 10) return QStringLiteral("So close — one slot off. +%1 points!").arg(lastPoints_);
        return QStringLiteral("It rolled to slot %1. No points this drop!").arg(landed_ + 1);
    }
    return {};
}

void MarbleDropController::start() {
    if (!canStart()) return;
    resetRound();
    score_ = 0;
    exactHits_ = 0;
    winner_ = -1;
    // Sized before newDrop() announces the round, because land() indexes this by active player
    // without a bounds check: three participants give {0, 0, 0}, solo gives {0}.
    playerScores_.assign(static_cast<std::size_t>(playerCount()), 0);
    if (session()) session()->markStart(variant());
    newDrop(0);
}

void MarbleDropController::newDrop(int turn) {
    turn_ = turn;
    marble_ = newMarble(random());
    predicted_ = -1;
    landed_ = -1;
    lastPoints_ = 0;
    setPhase(QStringLiteral("predict"));
    playSfx(QStringLiteral("flip"));
    emit marbleMoved();
    emit changed();
}

void MarbleDropController::callSlot(int slot) {
    // A call may be changed until release; repeating the same slot emits nothing.
    if (!inPhase(QLatin1String("predict")) || slot < 0 || slot >= board_->slotCount || slot == predicted_) return;
    predicted_ = slot;
    emit changed();
}

void MarbleDropController::release() {
    if (!inPhase(QLatin1String("predict")) || predicted_ < 0) return;
    setPhase(QStringLiteral("dropping"));
    playSfx(QStringLiteral("pop"));
    emit changed();
}

void MarbleDropController::frame(double seconds) {
    if (!inPhase(QLatin1String("dropping"))) return;
    const bool down = advanceFrame(marble_, pegs_, seconds, random());
    // Only the position is announced per frame, so the peg list and other properties tied to
    // changed are not read again while the marble falls.
    emit marbleMoved();
    if (down) land();
}

void MarbleDropController::land() {
    // On the medium board x = 40 gives floor(2.4) = slot 2; with slot 3 called that is one off, so
    // 10 points.
    landed_ = slotAt(marble_.x, board_->slotCount);
    lastPoints_ = points(predicted_, landed_);
    score_ += lastPoints_;
    // score_ adds up all drops whoever made them, so finish() uses it for solo only and ranks
    // several players by this list. Solo play uses entry 0.
    playerScores_[static_cast<std::size_t>(activePlayer())] += lastPoints_;
    if (lastPoints_ == 20) ++exactHits_;
    playSfx(lastPoints_ == 20 ? QStringLiteral("match") : lastPoints_ == 10 ? QStringLiteral("success") : QStringLiteral("wrong"));
    setPhase(QStringLiteral("landed"));
    emit changed();
}

void MarbleDropController::nextDrop() {
    if (!inPhase(QLatin1String("landed"))) return;
    if (isLastDrop()) finish();
    else newDrop(turn_ + 1);
}

void MarbleDropController::finish() {
    RoundEnd end;
    if (!multi()) {
        end.outcome = soloWon(score_) ? QStringLiteral("win") : QStringLiteral("lose");
        end.title = text(soloTitle(score_));
        end.subtitle = QStringLiteral("%1 exact calls in 5 drops").arg(exactHits_);
        end.score = score_;
        end.stars = soloStars(score_);
        // Runs before hasBest is read below, so a best figure it puts into end reaches the stats.
        recordScore(end, board(), QStringLiteral("Failed to record marble result"));
        end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), QStringLiteral("%1 / 100").arg(score_)),
                     RoundEnd::stat(QStringLiteral("check"), QStringLiteral("Exact calls"), exactHits_)};
        if (end.hasBest)
            end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"),
                                        static_cast<qlonglong>(std::llround(std::max(end.best, double(score_)))));
    } else {
        // A shared top score gives no value, which becomes winner_ -1, a draw and a session
        // recorded without a winner.
        const auto w = winner(playerScores_);
        winner_ = w ? *w : -1;
        end.outcome = w ? QStringLiteral("win") : QStringLiteral("draw");
        end.title = w ? playerName(participants_, *w) + QStringLiteral(" reads the pegs!") : QStringLiteral("It's a tie!");
        end.subtitle = QStringLiteral("Cumulative points across all drops");
        end.sound = QStringLiteral("win");
        recordPassAndPlay(variant(), participants_, std::vector<double>(playerScores_.begin(), playerScores_.end()), w,
                          QStringLiteral("Failed to record marble session"));
    }
    finishRound(std::move(end));
    emit changed();
}

void MarbleDropController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
