/*
 * Turns the results of the bingo rules into what the screen shows, plays and records. start()
 * deals a game and sets up a repeating step that runs call(), while the players' daubs arrive
 * through tap(). Both leave the decision to game_ and react to the value it returns with a sound,
 * a shake or the end of the round. The getters rebuild their lists from game_ whenever they are
 * read, so a change becomes visible only once changed() is emitted. A round ends through
 * finishWin() or finishExhausted(), and only the first records a result.
 */
#include "games/quiz/bingo/BingoController.h"

#include "app/core/Log.h"

#include <exception>

namespace quorvy {

using namespace bingo;

BingoController::BingoController(QObject* parent) : GameController(parent) {
    // cards(), pills() and playerCount() depend on the phase but notify through changed(), so each
    // phase change has to raise that signal too.
    connect(this, &GameController::phaseChanged, this, &BingoController::changed);
}

// An unknown id becomes "normal" through findSpeed(), so speed_ holds only ids from the list.
// start() reads the period once, so a new speed applies from the next round.
void BingoController::setSpeed(const QString& id) {
    const QString next = QString::fromLatin1(findSpeed(id.toStdString()).id);
    if (next == speed_) return;
    speed_ = next;
    emit changed();
}

void BingoController::setParticipants(const QVariantList& players) {
    // Players beyond the fourth are cut off before the comparison, so adding a fifth to a full
    // list changes nothing and emits nothing.
    const QVariantList next = players.mid(0, kMaxPlayers);
    if (next == participants_) return;
    participants_ = next;
    emit changed();
}

QString BingoController::variant() const { return QStringLiteral("%1p-%2").arg(participants_.size()).arg(speed_); }

QVariantList BingoController::cards() const {
    QVariantList out;
    // game_ outlives the round, so the phase check is what hides the old cards in the menu.
    if (inPhase(QLatin1String("menu"))) return out;
    for (int p = 0; p < static_cast<int>(game_.cards.size()); ++p) {
        const Card& card = game_.cards[static_cast<std::size_t>(p)];
        const Marks& marks = game_.marks[static_cast<std::size_t>(p)];
        Marks winning;
        // With no winner yet game_.winner is -1, which matches no p, and `winning` stays empty.
        if (p == game_.winner && game_.winningLine >= 0)
            for (int cell : lines()[static_cast<std::size_t>(game_.winningLine)]) winning.set(static_cast<std::size_t>(cell));
        QVariantList cells;
        for (int k = 0; k < kCells; ++k) {
            const bool free = k == kFreeCell;
            const bool marked = marks.test(static_cast<std::size_t>(k));
            const int n = card[static_cast<std::size_t>(k)];
            cells << QVariantMap{{QStringLiteral("number"), n},
                                 {QStringLiteral("text"), free ? QStringLiteral("★") : QString::number(n)},
                                 {QStringLiteral("name"), free ? QStringLiteral("Free space")
                                                               : QStringLiteral("Number %1%2").arg(n).arg(marked ? QStringLiteral(", marked") : QString())},
                                 {QStringLiteral("free"), free},
                                 {QStringLiteral("marked"), marked},
                                 {QStringLiteral("winning"), winning.test(static_cast<std::size_t>(k))},
                                 {QStringLiteral("shaking"), p == shakePlayer_ && k == shakeCell_}};
        }
        out << QVariantMap{{QStringLiteral("name"), playerName(participants_, p)}, {QStringLiteral("cells"), cells}};
    }
    return out;
}

QVariantList BingoController::pills() const {
    QVariantList out;
    if (inPhase(QLatin1String("menu"))) return out;
    for (int p = 0; p < static_cast<int>(game_.cards.size()); ++p)
        out << QVariantMap{{QStringLiteral("name"), playerName(participants_, p)},
                           {QStringLiteral("value"), game_.markedCount(p)},
                           {QStringLiteral("winner"), p == game_.winner}};
    return out;
}

QString BingoController::ballLetter() const {
    if (game_.callCount <= 0) return {};
    // callCount is one past the current ball's index: after three calls the ball is callOrder[2].
    // Its column picks the letter, so 31 gives column 2 and "N".
    return QString(QLatin1Char("BINGO"[columnOf(game_.callOrder[static_cast<std::size_t>(game_.callCount - 1)])]));
}

QString BingoController::ballNumber() const {
    if (game_.callCount <= 0) return QStringLiteral("…");
    return QString::number(game_.callOrder[static_cast<std::size_t>(game_.callCount - 1)]);
}

QVariantList BingoController::calledBoard() const {
    QVariantList out;
    for (int n = 1; n <= kBalls; ++n) out << game_.isCalled(n);
    return out;
}

void BingoController::start() {
    if (!canStart()) return;
    resetRound();
    game_ = newGame(static_cast<int>(participants_.size()), random());
    // -1 matches no player and no cell, so nothing on the new cards shakes.
    shakePlayer_ = shakeCell_ = -1;
    if (session()) session()->markStart(variant());
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    every(periodForTests_ > 0 ? periodForTests_ : findSpeed(speed_.toStdString()).periodMs, [this] { call(); });
    emit changed();
}

// Runs on each period of the caller. The step that finds no ball left comes one period after the
// 75th, which leaves the players a full period to daub the last number.
void BingoController::call() {
    if (!inPhase(QLatin1String("playing"))) return;
    switch (game_.advance()) {
    case Call::None: return;
    case Call::Called: playSfx(QStringLiteral("tick")); break;
    case Call::Exhausted: finishExhausted(); break;
    }
    emit changed();
}

void BingoController::tap(int player, int cell) {
    if (!inPhase(QLatin1String("playing"))) return;
    switch (game_.tap(player, cell)) {
    case Tap::Ignored: return;
    case Tap::NotCalled:
        playSfx(QStringLiteral("wrong"));
        shakePlayer_ = player;
        shakeCell_ = cell;
        // Replaces the reset still pending from an earlier wrong tap. With wrong taps at 0 and 300
        // ms, the first reset would otherwise end the second shake at 450 ms, after only 150 ms.
        dropStep(shakeStep_);
        shakeStep_ = after(kShakeMs, [this] {
            shakePlayer_ = shakeCell_ = -1;
            emit changed();
        });
        break;
    case Tap::Marked: playSfx(QStringLiteral("pop")); break;
    case Tap::Bingo:
        playSfx(QStringLiteral("pop"));
        finishWin();
        break;
    }
    emit changed();
}

// Reached only after Game::tap() has returned Bingo, so game_.winner is set. Scores follow the
// order of participants_: 1 for the winner and 0 for the others.
void BingoController::finishWin() {
    shakePlayer_ = shakeCell_ = -1;
    std::vector<double> scores(static_cast<std::size_t>(participants_.size()), 0.0);
    scores[static_cast<std::size_t>(game_.winner)] = 1;
    recordPassAndPlay(variant(), participants_, scores, game_.winner, QStringLiteral("Failed to record bingo session"));
    RoundEnd end;
    end.outcome = QStringLiteral("win");
    end.title = QStringLiteral("BINGO! %1 wins!").arg(playerName(participants_, game_.winner));
    end.subtitle = QStringLiteral("%1 numbers were called").arg(game_.callCount);
    finishRound(std::move(end));
}

// A draw has no winner to score, so nothing is passed to recordPassAndPlay() and the history stays
// as it was.
void BingoController::finishExhausted() {
    shakePlayer_ = shakeCell_ = -1;
    RoundEnd end;
    end.outcome = QStringLiteral("draw");
    end.title = QStringLiteral("All 75 numbers called!");
    end.subtitle = QStringLiteral("Nobody hit bingo — deal fresh cards and try again");
    finishRound(std::move(end));
}

// Leaves game_ in place until the next start(): cards() and pills() go empty by phase, while
// callCount() still reports the old round.
void BingoController::toMenu() {
    shakePlayer_ = shakeCell_ = -1;
    enterMenu();
    emit changed();
}

}  // namespace quorvy
