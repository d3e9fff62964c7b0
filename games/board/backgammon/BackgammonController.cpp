/*
 * Runs a backgammon round as a chain of turns: start() leads to playAgain(), which sets the board
 * and calls beginTurn(), and each turn then goes through a roll, one or more calls to play(), and
 * passTurn() or endGame(). Human turns advance through taps and keys, while the computer's advance
 * through delayed callbacks and a background planner. Legal moves are not stored but worked out
 * from the board, the side and the remaining dice each time, so those three must be up to date
 * before anything asks for moves. Nearly all view state is announced through the single changed()
 * signal.
 */
#include "games/board/backgammon/BackgammonController.h"

#include "app/core/Log.h"

#include <algorithm>

namespace quorvy {

using namespace backgammon;

namespace {

// The board's two rows as the keyboard walks them: 13..18, bar, 19..24, tray over
// 12..7, bar, 6..1, tray.
int spotAt(int row, int column) {
    // The bar and the tray fill their column in both rows, so these tests come before the row is
    // looked at. For points, row 0 column 8 gives 19 + 1 = 20, and row 1 column 8 gives 6 - 1 = 5.
    if (column == 6) return BackgammonController::kBarSpot;
    if (column == 13) return BackgammonController::kOffSpot;
    if (row == 0) return column < 6 ? 13 + column : 19 + (column - 7);
    return column < 6 ? 12 - column : 6 - (column - 7);
}

// Inverts spotAt() by searching all 28 cells, so the layout is defined in one place. The bar and
// tray match in row 0 first. A spot that is not on the board falls back to the top left cell,
// point 13.
std::pair<int, int> placeOf(int spot) {
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 14; ++column)
            if (spotAt(row, column) == spot) return {row, column};
    return {0, 0};
}

}  // namespace

BackgammonController::BackgammonController(QObject* parent) : GameController(parent) {
    // Properties such as status and canRoll depend on the phase but notify through changed(), so a
    // phase change has to be passed on or the view would keep old values.
    connect(this, &GameController::phaseChanged, this, &BackgammonController::changed);
}

void BackgammonController::setMode(const QString& mode) {
    if (mode == mode_ || (mode != QLatin1String("ai") && mode != QLatin1String("2p"))) return;
    mode_ = mode;
    emit changed();
    // The best text depends on variant(), which is built from mode and level, so both setters send
    // this signal too.
    emit bestTextChanged();
}

void BackgammonController::setLevel(const QString& level) {
    if (auto parsed = parseLevel(level.toStdString()); parsed && *parsed != level_) {
        level_ = *parsed;
        emit changed();
        emit bestTextChanged();
    }
}

void BackgammonController::setParticipants(const QVariantList& players) {
    if (players == participants_) return;
    // List order decides the seats: the first player is white, the second black, and further
    // entries are dropped.
    participants_ = players.mid(0, 2);
    emit changed();
}

QString BackgammonController::bestText() const {
    if (mode_ != QLatin1String("ai") || !bestFor(variant())) return {};
    return QStringLiteral("You have beaten this computer before!");
}

QString BackgammonController::nameOf(Side side) const {
    const int seat = side == Side::White ? 0 : 1;
    if (mode_ == QLatin1String("ai")) return seat == 0 ? QStringLiteral("You") : QStringLiteral("Computer");
    // A missing seat yields an empty map and so an empty name, which the next line replaces with
    // the colour.
    const QString name = participants_.value(seat).toMap().value(QStringLiteral("name")).toString();
    return name.isEmpty() ? (seat == 0 ? QStringLiteral("White") : QStringLiteral("Black")) : name;
}

// The gate for all human input. The winner checks stand beside the phase check so that a finished
// board takes no more moves even while the phase still reads "playing"; waiting_ closes the gate
// during the pause after a roll without moves.
bool BackgammonController::humanToMove() const {
    return inPhase(QLatin1String("playing")) && !computerToMove() && !waiting_ && !hasWon(board_, Side::White) &&
           !hasWon(board_, Side::Black);
}

QString BackgammonController::status() const {
    if (inPhase(QLatin1String("over"))) return QStringLiteral("Game finished");
    if (computerToMove()) return QStringLiteral("Computer is playing…");
    const QString name = nameOf(side_);
    if (turnPhase_ == QLatin1String("roll")) return name + QStringLiteral(" — roll the dice!");
    return name + QStringLiteral(" — tap a checker, then a glowing point");
}

std::vector<Move> BackgammonController::targetsOf(int from) const {
    std::vector<Move> out;
    if (from < 0) return out;
    for (const Move& m : legal()) {
        if (m.from != from) continue;
        // Two dice can lead to the same target; keeping only the first such move lets tapOrigin()
        // count real destinations when it decides whether one tap is enough.
        if (std::none_of(out.begin(), out.end(), [&m](const Move& o) { return o.to == m.to; })) out.push_back(m);
    }
    return out;
}

QVariantList BackgammonController::points() const {
    QVariantList out;
    const bool moving = humanToMove() && turnPhase_ == QLatin1String("move");
    // Fetched once for all 24 points. Outside a human move phase both lists stay empty, so no
    // point is selectable or a target.
    const std::vector<Move> moves = moving ? legal() : std::vector<Move>{};
    const std::vector<Move> targets = moving ? targetsOf(selected_) : std::vector<Move>{};
    for (int p = 1; p <= 24; ++p) {
        const int w = board_.count(p, Side::White), b = board_.count(p, Side::Black);
        QString name = QStringLiteral("Point %1").arg(p);
        if (w > 0) name += QStringLiteral(", %1 white").arg(w);
        if (b > 0) name += QStringLiteral(", %1 black").arg(b);
        const bool selectable = std::any_of(moves.begin(), moves.end(), [p](const Move& m) { return m.from == p; });
        // Bear-off moves are left out because the tray is their target, and canBearOff() reports
        // it.
        const bool target = std::any_of(targets.begin(), targets.end(), [p](const Move& m) { return m.to == p && !m.isBearOff; });
        out << QVariantMap{{QStringLiteral("point"), p},
                           {QStringLiteral("white"), w},
                           {QStringLiteral("black"), b},
                           {QStringLiteral("name"), name},
                           {QStringLiteral("selectable"), selectable},
                           {QStringLiteral("selected"), selected_ == p},
                           {QStringLiteral("target"), target},
                           {QStringLiteral("focused"), focusSpot_ == p}};
    }
    return out;
}

bool BackgammonController::barSelectable() const {
    if (!humanToMove() || turnPhase_ != QLatin1String("move")) return false;
    const int from = barFrom();
    const auto moves = legal();
    // Compares against the mover's own bar origin, which differs between white and black.
    return std::any_of(moves.begin(), moves.end(), [from](const Move& m) { return m.from == from; });
}

QVariantList BackgammonController::dice() const {
    QVariantList out;
    for (int d : dice_) out << d;
    return out;
}

QString BackgammonController::diceName() const {
    QStringList values;
    for (int d : dice_) values << QString::number(d);
    return QStringLiteral("Dice: ") + values.join(QStringLiteral(", "));
}

bool BackgammonController::canBearOff() const {
    if (!humanToMove() || turnPhase_ != QLatin1String("move")) return false;
    const auto t = targetsOf(selected_);
    return std::any_of(t.begin(), t.end(), [](const Move& m) { return m.isBearOff; });
}

void BackgammonController::start() {
    if (!canStart()) return;
    // Only a start from the menu is marked with the session here; playAgain() on its own skips
    // this step.
    if (session()) session()->markStart(variant());
    playAgain();
}

void BackgammonController::playAgain() {
    if (!canStart()) return;
    resetRound();
    board_ = startBoard();
    // The opening roll decides who begins: white on a higher first die, black otherwise.
    const int d1 = randomInt(random(), 1, 6);
    // These two dice only choose the side. They are never played: beginTurn() clears the dice and
    // the starter rolls anew.
    const int d2 = randomInt(random(), 1, 6);
    side_ = d1 > d2 ? Side::White : Side::Black;
    notice_.clear();
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    beginTurn();
}

void BackgammonController::toMenu() {
    // Clears the flags so that thinking() turns false at once. The board is left as it stands.
    computerTurn_ = waiting_ = false;
    dice_.clear();
    selected_ = -1;
    enterMenu();
    emit changed();
}

void BackgammonController::setPositionForTests(const Board& board, Side side) {
    // Must come first: a computer roll or turn change still scheduled from the old position would
    // otherwise act on the new one. The phase is not touched, so a round has to be started before
    // a human can roll.
    cancelPending();
    board_ = board;
    side_ = side;
    notice_.clear();
    beginTurn();
}

// Resets everything that belongs to one turn; side_ must already name the player to move. The
// notice is kept on purpose of order: passTurn() ends up here, and the reason for the pass stays
// readable until the next roll.
void BackgammonController::beginTurn() {
    turnPhase_ = QStringLiteral("roll");
    dice_.clear();
    selected_ = -1;
    waiting_ = false;
    computerTurn_ = computerToMove();
    // A pause of 700 to 1100 ms before the computer rolls, scaled by ms().
    if (computerTurn_) after(ms(700 + randomInt(random(), 0, 400)), [this] { computerRoll(); });
    emit changed();
}

void BackgammonController::passTurn() {
    side_ = other(side_);
    beginTurn();
}

std::pair<int, int> BackgammonController::rollPair() {
    if (forcedRoll_) {
        const auto r = *forcedRoll_;
        // A forced roll is used up by whichever side rolls first, the computer included.
        forcedRoll_.reset();
        return r;
    }
    const int d1 = randomInt(random(), 1, 6);
    return {d1, randomInt(random(), 1, 6)};
}

void BackgammonController::roll() {
    if (!canRoll()) return;
    const auto [d1, d2] = rollPair();
    dice_ = diceToPlay(d1, d2);
    playSfx(QStringLiteral("pop"));
    notice_.clear();
    // Needs dice_ to be filled already, since legal() reads it.
    if (legal().empty()) {
        notice_ = QStringLiteral("Rolled %1-%2 — no moves possible").arg(d1).arg(d2);
        // The turn phase stays "roll" here, so without this flag the player could roll again
        // during the pause. beginTurn() clears it.
        waiting_ = true;
        after(ms(1200), [this] { passTurn(); });
    } else {
        turnPhase_ = QStringLiteral("move");
        focusFirstOrigin();
    }
    emit changed();
}

void BackgammonController::focusFirstOrigin() {
    const auto moves = legal();
    if (moves.empty()) return;
    const int from = moves.front().from;
    // Origins outside 1 to 24 are bar codes from the rules, which the keyboard knows as a single
    // bar spot.
    focusSpot_ = from >= 1 && from <= 24 ? from : kBarSpot;
}

// Selects, deselects or plays an origin: tapping the selected one clears it, one with several
// targets becomes the selection, and one without a legal move leaves the current selection alone.
void BackgammonController::tapOrigin(int from) {
    if (selected_ == from) {
        selected_ = -1;
        playSfx(QStringLiteral("click"));
        emit changed();
        return;
    }
    const auto targets = targetsOf(from);
    if (targets.empty()) return;
    if (targets.size() == 1) {
        // Only one place to go: one tap plays it.
        play(targets.front());
        return;
    }
    selected_ = from;
    playSfx(QStringLiteral("click"));
    emit changed();
}

void BackgammonController::tapPoint(int point) {
    if (!humanToMove() || turnPhase_ != QLatin1String("move") || point < 1 || point > 24) return;
    focusSpot_ = point;
    // Targets are tried before origins, because a point can be both: with 8 selected and a 3 to
    // play, tapping 5 moves there even if the player also has a checker on 5 that could move.
    for (const Move& m : targetsOf(selected_)) {
        if (m.to == point && !m.isBearOff) {
            play(m);
            return;
        }
    }
    tapOrigin(point);
    emit changed();
}

void BackgammonController::tapBar() {
    if (!humanToMove() || turnPhase_ != QLatin1String("move")) return;
    focusSpot_ = kBarSpot;
    tapOrigin(barFrom());
    emit changed();
}

void BackgammonController::bearOff() {
    if (!canBearOff()) return;
    for (const Move& m : targetsOf(selected_)) {
        if (m.isBearOff) {
            play(m);
            return;
        }
    }
}

void BackgammonController::moveFocus(const QString& direction) {
    // Steps in the grid, not in point numbers. Left and right stop at the ends of the row, while
    // up and down keep the column: from 20 in column 8, down lands on 5.
    auto [row, column] = placeOf(focusSpot_);
    if (direction == QLatin1String("left")) column = std::max(0, column - 1);
    else if (direction == QLatin1String("right")) column = std::min(13, column + 1);
    else if (direction == QLatin1String("up")) row = 0;
    else if (direction == QLatin1String("down")) row = 1;
    focusSpot_ = spotAt(row, column);
    emit changed();
}

void BackgammonController::activateFocus() {
    // In the roll phase the focused spot does not matter; Enter rolls wherever the focus is.
    if (canRoll()) {
        roll();
        return;
    }
    if (focusSpot_ == kBarSpot) tapBar();
    else if (focusSpot_ == kOffSpot) bearOff();
    else tapPoint(focusSpot_);
}

// Shared by human taps and the computer's steps. The board and dice are updated first, because the
// win check and legal() below read them.
void BackgammonController::play(const Move& move) {
    apply(board_, side_, move);
    useDie(dice_, move.die);
    selected_ = -1;
    playSfx(move.isHit ? QStringLiteral("match") : move.isBearOff ? QStringLiteral("success") : QStringLiteral("slide"));
    if (hasWon(board_, side_)) {
        endGame();
        return;
    }
    // The computer's turn is passed by computerStep() once its plan is done; going on from here
    // would pass it a second time when the dice run out.
    if (computerTurn_) {
        emit changed();
        return;
    }
    if (dice_.empty()) {
        passTurn();
        return;
    }
    if (legal().empty()) {
        notice_ = QStringLiteral("No more moves — turn passes");
        passTurn();
        return;
    }
    // Focus on the tray stays there; otherwise it jumps to an origin that can still move with the
    // dice left.
    if (focusSpot_ != kOffSpot) focusFirstOrigin();
    emit changed();
}

void BackgammonController::computerRoll() {
    const auto [d1, d2] = rollPair();
    dice_ = diceToPlay(d1, d2);
    playSfx(QStringLiteral("pop"));
    turnPhase_ = QStringLiteral("move");
    emit changed();
    // The planner gets copies of the board, dice and level, so the background task does not read
    // members that may change meanwhile.
    const Board board = board_;
    const std::vector<int> dice = dice_;
    const Level level = level_;
    const Random random = this->random();
    runInBackground<std::vector<Move>>(
        [board, dice, level, random](const std::atomic_bool&) { return planTurn(board, Side::Black, dice, level, random); },
        [this, d1, d2](std::vector<Move> plan) {
            // Unlike roll(), the check for a blocked turn is an empty plan, and the notice shows
            // for 1100 ms before the turn passes.
            if (plan.empty()) {
                notice_ = QStringLiteral("Computer rolled %1-%2 — no moves").arg(d1).arg(d2);
                emit changed();
                after(ms(1100), [this] { passTurn(); });
                return;
            }
            notice_ = QStringLiteral("Computer rolled %1-%2").arg(d1).arg(d2);
            emit changed();
            computerStep(std::move(plan), 0);
        });
}

// Plays one planned move per 550 ms, then schedules itself for the next index. The lambda is
// mutable so that the plan can be moved along from step to step without copying.
void BackgammonController::computerStep(std::vector<Move> plan, std::size_t index) {
    after(ms(550), [this, plan = std::move(plan), index]() mutable {
        play(plan[index]);
        if (!inPhase(QLatin1String("playing"))) return;
        if (index + 1 < plan.size()) computerStep(std::move(plan), index + 1);
        else passTurn();
    });
}

void BackgammonController::endGame() {
    computerTurn_ = waiting_ = false;
    dice_.clear();
    // Only the side that just moved can have won, so this relies on side_ not having been passed
    // on yet.
    const Side winner = side_;
    const bool ai = mode_ == QLatin1String("ai");
    RoundEnd end;
    // "lose" is used only when the computer wins; between two people a win by either side counts
    // as "win".
    end.outcome = ai && winner == Side::Black ? QStringLiteral("lose") : QStringLiteral("win");
    end.title = ai ? (winner == Side::White ? QStringLiteral("You win!") : QStringLiteral("Computer wins!"))
                   : nameOf(winner) + QStringLiteral(" wins!");
    end.subtitle = QStringLiteral("Checkers borne off: %1 %2 — %3 %4")
                       .arg(whiteName())
                       .arg(board_.offWhite)
                       .arg(board_.offBlack)
                       .arg(blackName());
    if (session()) {
        if (ai && winner == Side::White) {
            // Fewer black checkers borne off mean a higher score: 0 gives 30, 9 gives 21.
            const int score = 30 - board_.offBlack;
            end.score = score;
            const QVariantMap r = session()->submitResult({{QStringLiteral("variant"), variant()}, {QStringLiteral("score"), score}});
            // A failed submission is only logged, and the round still ends normally below.
            if (r.contains(QStringLiteral("error"))) {
                logFailure(QStringLiteral("Failed to record Backgammon result"), r.value(QStringLiteral("error")).toString());
            }
        } else if (!ai) {
            // Both players are recorded with their borne-off counts as scores, in seat order,
            // followed by the winner's seat.
            recordPassAndPlay(QStringLiteral("2p"), participants_,
                              {static_cast<double>(board_.offWhite), static_cast<double>(board_.offBlack)},
                              winner == Side::White ? 0 : 1);
        }
    }
    finishRound(std::move(end));
    emit changed();
}

}  // namespace quorvy
