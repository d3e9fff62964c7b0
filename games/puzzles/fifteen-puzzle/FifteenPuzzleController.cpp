/*
 * Runs one sliding-tile round on top of the rules board, turning taps and direction strings into
 * slides. Arrow input is resolved to a cell and then passed through the same tap path as a
 * pointer, so slides are counted and the solved board is detected in one place. A solving slide
 * builds the round's result and hands it to the base class. The view learns of new state through
 * the changed signal.
 */
#include "games/puzzles/fifteen-puzzle/FifteenPuzzleController.h"

#include "framework/widgets/WidgetLogic.h"

#include <algorithm>

namespace quorvy {

namespace {
std::optional<fifteen::Direction> parseDirection(const QString& d) {
    if (d == QLatin1String("up")) return fifteen::Direction::Up;
    if (d == QLatin1String("down")) return fifteen::Direction::Down;
    if (d == QLatin1String("left")) return fifteen::Direction::Left;
    if (d == QLatin1String("right")) return fifteen::Direction::Right;
    return std::nullopt;
}
}  // namespace

FifteenPuzzleController::FifteenPuzzleController(QObject* parent) : GameController(parent) {
    // Phase changes are forwarded too, so bindings on this class's properties refresh with them.
    connect(this, &GameController::phaseChanged, this, &FifteenPuzzleController::changed);
}

void FifteenPuzzleController::setSizeId(const QString& id) {
    // The size is chosen in the menu; a board in play keeps its own.
    const auto* option = fifteen::findSize(id.toStdString());
    if (!option || option == option_ || inPhase(QLatin1String("playing"))) return;
    option_ = option;
    emit changed();
    // The best score is kept per variant, which is the size id, so its text changes with the size.
    emit bestTextChanged();
}

QVariantList FifteenPuzzleController::tiles() const {
    QVariantList out;
    for (int v : board_.cells) out << v;
    return out;
}

QString FifteenPuzzleController::bestText() const {
    const auto best = bestFor(variant());
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(text(option_->label)).arg(qRound64(*best));
}

void FifteenPuzzleController::start() {
    resetRound();
    board_ = fifteen::scramble(option_->size, option_->shuffleSteps, random());
    moves_ = 0;
    // gap() is -1 on a malformed board; the clamp keeps the focus on a real cell.
    focusCell_ = std::max(0, board_.gap());
    if (session()) session()->markStart(variant());
    playSfx(QStringLiteral("pop"));
    setPhase(QStringLiteral("playing"));
    startClock();
    emit changed();
}

void FifteenPuzzleController::tap(int cell) {
    if (!inPhase(QLatin1String("playing")) || cell < 0 || cell >= board_.cellCount() || cell == board_.gap()) return;
    // Read before the slide, which moves the gap: with the gap at 8, tapping 7 leaves the focus on
    // 8 and the gap at 7.
    const int gap = board_.gap();
    if (!fifteen::slide(board_, cell)) {
        playSfx(QStringLiteral("tick"));
        return;
    }
    ++moves_;
    focusCell_ = gap;  // the focus follows the tile that moved
    playSfx(QStringLiteral("slide"));
    if (board_.isSolved()) {
        // finish() emits changed itself.
        finish();
        return;
    }
    emit changed();
}

void FifteenPuzzleController::slideToward(const QString& direction) {
    const auto d = parseDirection(direction);
    if (!inPhase(QLatin1String("playing")) || !d) return;
    if (const auto cell = fifteen::tileMovingToward(board_, *d)) tap(*cell);
    else playSfx(QStringLiteral("tick"));  // nothing on that side of the gap
}

void FifteenPuzzleController::moveFocus(const QString& direction) {
    const int n = board_.size;
    focusCell_ = WidgetLogic::stepFocus(focusCell_, n, n, direction);
    emit changed();
}

void FifteenPuzzleController::finish() {
    RoundEnd end;
    end.title = QStringLiteral("Tiles in order!");
    end.subtitle = QStringLiteral("%1 solved in %2 moves").arg(text(option_->label)).arg(moves_);
    // Time lowers the score but not the stars: 3 × 3 in 40 moves and 30 seconds gives 540 − 30 =
    // 510.
    end.score = fifteen::score(option_->size, option_->par, moves_, elapsed());
    end.stars = fifteen::stars(option_->par, moves_);
    finishSolved(std::move(end), variant(), moves_, QStringLiteral("Failed to record 15 Puzzle result"));
    emit changed();
}

void FifteenPuzzleController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
