/*
 * Runs a local Tic Tac Toe round as a cycle: beginRound deals a new game, place applies one move
 * at a time, and each move either ends the round or hands over to scheduleComputer. Human taps and
 * the computer's replies both go through place, so they share the same rule check and end
 * handling. The board, the mark to move and the result live in game_, while the phase comes from
 * the base class. Both matter to humanToMove, which with thinking_ decides whether a tap counts.
 */
#include "games/board/tic-tac-toe/TicTacToeController.h"

#include "app/core/Log.h"
#include "framework/session/session_rules.h"


namespace quorvy {

using namespace tictactoe;

TicTacToeController::TicTacToeController(QObject* parent) : GameController(parent) {
    // Properties such as status depend on the base class's phase but notify through changed, so a
    // phase change has to be passed on.
    connect(this, &GameController::phaseChanged, this, &TicTacToeController::changed);
}

void TicTacToeController::setMode(const QString& mode) {
    // Unknown text is dropped, which keeps mode_ at "ai" or "2p"; the rest of the class compares
    // against these two only.
    if (mode == mode_ || (mode != QLatin1String("ai") && mode != QLatin1String("2p"))) return;
    mode_ = mode;
    emit changed();
    emit bestTextChanged();
}

void TicTacToeController::setLevel(const QString& level) {
    if (auto parsed = parseLevel(level.toStdString()); parsed && *parsed != level_) {
        level_ = *parsed;
        emit changed();
        emit bestTextChanged();
    }
}

void TicTacToeController::setParticipants(const QVariantList& players) {
    if (players == participants_) return;
    // List position is the seat: entry 0 plays X and entry 1 plays O. Further entries are cut off.
    participants_ = players.mid(0, 2);
    emit changed();
}

QStringList TicTacToeController::board() const {
    QStringList out;
    for (Mark m : game_.board) out << QString::fromUtf8(markText(m).data(), static_cast<qsizetype>(markText(m).size()));
    return out;
}

QVariantList TicTacToeController::winLine() const {
    QVariantList out;
    if (game_.result.line)
        for (int c : *game_.result.line) out << c;
    return out;
}

QString TicTacToeController::toMove() const {
    const auto t = markText(game_.toMove);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

QString TicTacToeController::nameOf(Mark mark) const {
    // A missing seat yields an empty map and so an empty name, which falls back to "Player X" or
    // "Player O".
    const int seat = mark == Mark::X ? 0 : 1;
    if (mode_ == QLatin1String("ai")) return seat == 0 ? QStringLiteral("You") : QStringLiteral("Computer");
    const QString name = participants_.value(seat).toMap().value(QStringLiteral("name")).toString();
    return name.isEmpty() ? (seat == 0 ? QStringLiteral("Player X") : QStringLiteral("Player O")) : name;
}

QString TicTacToeController::xName() const { return nameOf(Mark::X); }
QString TicTacToeController::oName() const { return nameOf(Mark::O); }

bool TicTacToeController::humanToMove() const {
    // Against the computer the human holds X, whoever opened the round.
    return inPhase(QLatin1String("playing")) && !thinking_ && (mode_ == QLatin1String("2p") || game_.toMove == Mark::X);
}

QString TicTacToeController::status() const {
    if (inPhase(QLatin1String("over"))) return QStringLiteral("Round finished");
    // Tested after the "over" phase, so a finished round is never reported as the computer's turn.
    if (mode_ == QLatin1String("ai") && game_.toMove == Mark::O) return QStringLiteral("Computer is thinking…");
    return QString::fromStdString(turnLabel(nameOf(game_.toMove).toStdString())) + QStringLiteral(" (") + toMove() + u')';
}

QString TicTacToeController::variant() const {
    // The same key is used for markStart, submitResult and bestFor, so a stored win is found again
    // only under the same level.
    return mode_ == QLatin1String("2p") ? QStringLiteral("2p") : QStringLiteral("ai-") + level();
}

QString TicTacToeController::bestText() const {
    if (mode_ != QLatin1String("ai") || !bestFor(variant())) return {};
    return QStringLiteral("You have beaten this computer before!");
}

void TicTacToeController::start() {
    if (!canStart()) return;
    // The tallies are cleared here and not in beginRound, so they add up over rounds begun with
    // playAgain.
    p1_ = p2_ = draws_ = 0;
    if (session()) session()->markStart(variant());
    beginRound(Mark::X);
}

void TicTacToeController::playAgain() {
    if (inPhase(QLatin1String("menu"))) return;
    // The opening mark alternates: X opens round one, O round two. In "ai" mode the computer
    // therefore makes the first move of round two.
    beginRound(otherMark(starter_));
}

void TicTacToeController::toMenu() {
    thinking_ = false;
    enterMenu();
    emit changed();
}

void TicTacToeController::beginRound(Mark first) {
    resetRound();
    thinking_ = false;
    starter_ = first;
    game_ = newGame(first);
    // The new game is in place before the phase changes, so listeners to the phase read the fresh
    // board. scheduleComputer comes last because it does nothing outside "playing".
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    emit changed();
    scheduleComputer();
}

void TicTacToeController::tap(int cell) {
    // The keyboard focus follows the pointer, so arrows carry on from the last click.
    if (cell >= 0 && cell < 9 && cell != focusCell_ && inPhase(QLatin1String("playing"))) {
        focusCell_ = cell;
        emit changed();
    }
    // The focus has already moved by now, so a tap on a taken cell still shifts the ring without
    // placing a mark.
    if (!humanToMove() || checkMove(game_, cell) != MoveError::Ok) return;
    place(cell);
}

void TicTacToeController::moveFocus(const QString& direction) {
    int row = focusCell_ / 3, col = focusCell_ % 3;
    // Adding 2 modulo 3 steps back one and wraps: up from cell 1 (row 0) gives row 2, cell 7.
    if (direction == QLatin1String("up")) row = (row + 2) % 3;
    else if (direction == QLatin1String("down")) row = (row + 1) % 3;
    else if (direction == QLatin1String("left")) col = (col + 2) % 3;
    else if (direction == QLatin1String("right")) col = (col + 1) % 3;
    focusCell_ = row * 3 + col;
    emit changed();
}

void TicTacToeController::place(int cell) {
    auto next = applyMove(game_, cell);
    // An empty result means the move was refused, and game_ stays as it was.
    if (!next) return;
    game_ = *next;
    playSfx(QStringLiteral("click"));
    if (game_.result.isOver()) {
        endRound();
        return;
    }
    emit changed();
    scheduleComputer();
}

void TicTacToeController::scheduleComputer() {
    // Called after every move that leaves the round open; these tests make it a no-op when a human
    // is next.
    if (mode_ != QLatin1String("ai") || !inPhase(QLatin1String("playing")) || game_.toMove != Mark::O) return;
    thinking_ = true;
    emit changed();
    // A negative fixedDelayMs_ selects the random delay, while 0 counts as a fixed one.
    after(fixedDelayMs_ >= 0 ? fixedDelayMs_ : thinkingDelayMs(random()), [this] {
        // The full search on an open board can take longer than a frame: it runs on a worker.
        const Board board = game_.board;
        const Level level = level_;
        // The worker gets copies, so it never reads members that this object may change meanwhile.
        // The this-> is needed because the new local already hides the method's name here.
        const Random random = this->random();
        runInBackground<std::optional<int>>([board, level, random](const std::atomic_bool&) { return chooseMove(board, Mark::O, level, random); },
                                            [this](std::optional<int> cell) {
                                                // Cleared before place, whose changed signal makes
                                                // the view read thinking_ again.
                                                thinking_ = false;
                                                if (cell) place(*cell);
                                                else emit changed();
                                            });
    });
}

void TicTacToeController::endRound() {
    const bool ai = mode_ == QLatin1String("ai");
    const Mark winner = game_.result.winner;
    const bool decided = game_.result.status == Status::Won;
    RoundEnd end;
    if (!decided) {
        end.outcome = QStringLiteral("draw");
        ++draws_;
    } else {
        (winner == Mark::X ? p1_ : p2_) += 1;
        // With two players any decided round is a "win", even when O takes it; "lose" exists only
        // against the computer.
        end.outcome = !ai || winner == Mark::X ? QStringLiteral("win") : QStringLiteral("lose");
    }
    end.title = !decided ? QStringLiteral("It's a draw!")
                : ai     ? (end.outcome == QLatin1String("win") ? QStringLiteral("You win!") : QStringLiteral("Computer wins!"))
                         : nameOf(winner) + QStringLiteral(" wins!");
    // Reads like "Session: You 2 — 1 Computer (0 draws)": the O side's count comes before its
    // name.
    end.subtitle = QStringLiteral("Session: %1 %2 — %3 %4 (%5 draws)").arg(xName()).arg(p1_).arg(p2_).arg(oName()).arg(draws_);
    if (session()) {
        // Against the computer only wins are submitted; losses and draws leave no result.
        if (ai && end.outcome == QLatin1String("win")) {
            const QVariantMap r = session()->submitResult({{QStringLiteral("variant"), variant()}, {QStringLiteral("score"), 100}});
            if (r.contains(QStringLiteral("error"))) logFailure(QStringLiteral("Failed to record Tic Tac Toe result"), r.value(QStringLiteral("error")).toString());
        } else if (!ai) {
            // A draw also yields seat 1 here, so each use below tests decided first. A draw passes
            // scores 0.0 and 0.0 and no winner.
            const int winnerSeat = winner == Mark::X ? 0 : 1;
            recordPassAndPlay(QStringLiteral("2p"), participants_, {decided && winnerSeat == 0 ? 1.0 : 0.0, decided && winnerSeat == 1 ? 1.0 : 0.0},
                              decided ? std::optional<int>(winnerSeat) : std::nullopt);
        }
    }
    finishRound(std::move(end));
    emit changed();
}

}  // namespace quorvy
