/*
 * Plays rounds of Connect Four by sending human and computer moves down one path. beginRound()
 * sets up the game, drop() filters human input, and place() applies a disc, then either ends the
 * round or calls scheduleComputer(). That call waits, searches in the background and hands its
 * column back to place(). While thinking_ is set, human drops are refused. Properties share the
 * changed signal, so a step that alters state emits it once its values are consistent.
 */
#include "games/board/connect-four/ConnectFourController.h"

#include "app/core/Log.h"
#include "framework/session/session_rules.h"

#include <algorithm>

namespace quorvy {

using namespace connectfour;

ConnectFourController::ConnectFourController(QObject* parent) : GameController(parent) {
    // Status and canDrop depend on the phase but notify through changed, so a phase change has to
    // be passed on.
    connect(this, &GameController::phaseChanged, this, &ConnectFourController::changed);
}

void ConnectFourController::setMode(const QString& mode) {
    if (mode == mode_ || (mode != QLatin1String("ai") && mode != QLatin1String("2p"))) return;
    mode_ = mode;
    emit changed();
    // The best text depends on mode and level and has its own signal, which changed does not
    // cover.
    emit bestTextChanged();
}

void ConnectFourController::setLevel(const QString& level) {
    if (auto parsed = parseLevel(level.toStdString()); parsed && *parsed != level_) {
        level_ = *parsed;
        emit changed();
        emit bestTextChanged();
    }
}

void ConnectFourController::setParticipants(const QVariantList& players) {
    if (players == participants_) return;
    // At most two seats are kept: index 0 plays red, index 1 yellow.
    participants_ = players.mid(0, 2);
    emit changed();
}

QStringList ConnectFourController::board() const {
    QStringList out;
    for (Disc d : game_.board) out << text(discText(d));
    return out;
}

QVariantList ConnectFourController::winLine() const {
    QVariantList out;
    if (game_.result.line) {
        for (int cell : *game_.result.line) out << cell;
    }
    return out;
}

QVariantList ConnectFourController::fullColumns() const {
    QVariantList out;
    for (int c = 0; c < kColumns; ++c) out << isColumnFull(game_.board, c);
    return out;
}

QString ConnectFourController::nameOf(Disc disc) const {
    const int seat = disc == Disc::Red ? 0 : 1;
    if (mode_ == QLatin1String("ai")) return seat == 0 ? QStringLiteral("You") : QStringLiteral("Computer");
    // A missing seat or name comes out as an empty string here, which selects the colour name
    // below.
    const QString name = participants_.value(seat).toMap().value(QStringLiteral("name")).toString();
    return name.isEmpty() ? (seat == 0 ? QStringLiteral("Red") : QStringLiteral("Yellow")) : name;
}

bool ConnectFourController::humanToMove() const {
    // Against the computer the human is red in every round, even when yellow starts.
    return inPhase(QLatin1String("playing")) && !thinking_ && !game_.result.isOver() &&
           (mode_ == QLatin1String("2p") || game_.toMove == Disc::Red);
}

QString ConnectFourController::status() const {
    if (inPhase(QLatin1String("over"))) return QStringLiteral("Round finished");
    if (mode_ == QLatin1String("ai") && game_.toMove == Disc::Yellow) return QStringLiteral("Computer is thinking…");
    return QString::fromStdString(turnLabel(nameOf(game_.toMove).toStdString()));
}

QString ConnectFourController::variant() const {
    // The same key marks the start, looks up the best result and files a win, for example
    // "ai-hard".
    return mode_ == QLatin1String("2p") ? QStringLiteral("2p") : QStringLiteral("ai-") + level();
}

QString ConnectFourController::bestText() const {
    if (mode_ != QLatin1String("ai") || !bestFor(variant())) return {};
    return QStringLiteral("You have beaten this computer before!");
}

void ConnectFourController::start() {
    if (!canStart()) return;
    // The tallies run across replays; playAgain() leaves them alone.
    p1_ = p2_ = draws_ = 0;
    if (session()) session()->markStart(variant());
    beginRound(Disc::Red);
}

void ConnectFourController::playAgain() {
    if (inPhase(QLatin1String("menu"))) return;
    // After a round started by red, yellow opens the next, so in "ai" mode the computer moves
    // first.
    beginRound(otherDisc(starter_));
}

void ConnectFourController::toMenu() {
    // A dropped computer move never reaches the callback that clears this flag, so it is cleared
    // here.
    thinking_ = false;
    enterMenu();
    emit changed();
}

void ConnectFourController::beginRound(Disc first) {
    resetRound();
    thinking_ = false;
    starter_ = first;
    game_ = newGame(first);
    focusColumn_ = kCentreColumn;
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    emit changed();
    // Must come last: it tests the phase and the side to move set above.
    scheduleComputer();
}

void ConnectFourController::drop(int column) {
    if (!humanToMove() || !isColumn(column)) return;
    focusColumn_ = column;
    // A full column takes the focus but costs no turn.
    if (isColumnFull(game_.board, column)) {
        playSfx(QStringLiteral("tick"));
        emit changed();
        return;
    }
    place(column);
}

void ConnectFourController::moveFocus(const QString& direction) {
    if (direction == QLatin1String("left")) focusColumn_ = std::max(0, focusColumn_ - 1);
    else if (direction == QLatin1String("right")) focusColumn_ = std::min(kColumns - 1, focusColumn_ + 1);
    emit changed();
}

void ConnectFourController::focusOn(int column) {
    if (!isColumn(column)) return;
    // The column is a zero-based index, so the digit 1 has to arrive as 0.
    focusColumn_ = column;
    emit changed();
}

void ConnectFourController::place(int column) {
    auto next = applyMove(game_, column);
    if (!next) return;
    game_ = *next;
    playSfx(QStringLiteral("slide"));
    // The game is already updated, so a handler that reads the board finds the disc there. Row 0
    // is the top, a fall of one slot.
    emit dropped(game_.lastDrop->cell(), game_.lastDrop->row);
    if (game_.result.isOver()) {
        // endRound() emits changed itself, after the tallies are counted.
        endRound();
        return;
    }
    emit changed();
    scheduleComputer();
}

void ConnectFourController::scheduleComputer() {
    if (mode_ != QLatin1String("ai") || !inPhase(QLatin1String("playing")) || game_.toMove != Disc::Yellow) return;
    // Set before the delay, so input is refused during the wait as well as the search.
    thinking_ = true;
    emit changed();
    // A negative fixed delay means none was set; 0 is a real value and skips the random delay.
    after(fixedDelayMs_ >= 0 ? fixedDelayMs_ : thinkingDelayMs(random()), [this] {
        // The search runs in the background, so it gets copies and reads no controller members.
        const Board board = game_.board;
        const Level level = level_;
        const Random random = this->random();
        runInBackground<std::optional<int>>(
            [board, level, random](const std::atomic_bool& cancelled) {
                return chooseMove(board, Disc::Yellow, level, random, &cancelled);
            },
            [this](std::optional<int> column) {
                // Cleared before place(), whose changed signal must already show that the human
                // may drop.
                thinking_ = false;
                if (column) place(*column);
                else emit changed();
            });
    });
}

void ConnectFourController::endRound() {
    const bool ai = mode_ == QLatin1String("ai");
    const bool decided = game_.result.status == Status::Won;
    const Disc winner = game_.result.winner;
    RoundEnd end;
    if (!decided) {
        end.outcome = QStringLiteral("draw");
        ++draws_;
    } else {
        (winner == Disc::Red ? p1_ : p2_) += 1;
        // With two players a decided round is a "win" whichever colour won; "lose" exists only
        // against the computer.
        end.outcome = !ai || winner == Disc::Red ? QStringLiteral("win") : QStringLiteral("lose");
    }
    end.title = !decided ? QStringLiteral("Board full — draw!")
                : ai     ? (winner == Disc::Red ? QStringLiteral("You win!") : QStringLiteral("Computer wins!"))
                         : nameOf(winner) + QStringLiteral(" wins!");
    // The tallies already include this round: a first win for red reads "Session: Maya 1 — 0 Sam
    // (0 draws)".
    end.subtitle = QStringLiteral("Session: %1 %2 — %3 %4 (%5 draws)")
                       .arg(redName())
                       .arg(p1_)
                       .arg(p2_)
                       .arg(yellowName())
                       .arg(draws_);
    if (session()) {
        // A loss or draw against the computer submits nothing.
        if (ai && decided && winner == Disc::Red) {
            end.score = 100;
            const QVariantMap r = session()->submitResult({{QStringLiteral("variant"), variant()}, {QStringLiteral("score"), 100}});
            // A failed submission is only logged; the round still finishes normally.
            if (r.contains(QStringLiteral("error"))) {
                logFailure(QStringLiteral("Failed to record Connect Four result"), r.value(QStringLiteral("error")).toString());
            }
        } else if (!ai) {
            // The seat counts only when the round was decided. A yellow win passes scores 0 and 1
            // with seat 1; a draw passes two zeros and no winner.
            const int seat = winner == Disc::Red ? 0 : 1;
            recordPassAndPlay(QStringLiteral("2p"), participants_,
                              {decided && seat == 0 ? 1.0 : 0.0, decided && seat == 1 ? 1.0 : 0.0},
                              decided ? std::optional<int>(seat) : std::nullopt);
        }
    }
    finishRound(std::move(end));
    emit changed();
}

}  // namespace quorvy
