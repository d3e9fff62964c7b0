/*
 * Runs a jigsaw round by moving between phases and passing the moves to the rules in the jigsaw
 * namespace. start() prepares the picture and the already scrambled board, scramble() only opens
 * play and starts the clock, and tap() turns each result into a sound until the solving swap leads
 * to finish(). Calls that belong to another phase are dropped by the inPhase() guards. Views
 * refresh through changed(), so a method that alters visible state has to emit it.
 */
#include "games/puzzles/jigsaw/JigsawController.h"

#include "framework/widgets/WidgetLogic.h"

namespace quorvy {

JigsawController::JigsawController(QObject* parent) : GameController(parent) {
    // Phase changes also count as state changes, so bindings on changed() refresh with them.
    connect(this, &GameController::phaseChanged, this, &JigsawController::changed);
    picture_ = jigsaw::drawLandscape(seededRandom(1));
}

void JigsawController::setSizeId(const QString& id) {
    // The size is chosen in the menu; a puzzle in play keeps its own.
    const auto* option = &jigsaw::findSize(id.toStdString());
    // Options are compared by address, which relies on findSize() returning entries of one lasting
    // table.
    if (option == option_ || !inPhase(QLatin1String("menu"))) return;
    option_ = option;
    emit changed();
    emit bestTextChanged();
}

QVariantList JigsawController::placement() const {
    QVariantList out;
    for (int piece : board_.placement) out << piece;
    return out;
}

QString JigsawController::bestText() const {
    const auto best = bestFor(sizeId());
    if (!best) return {};
    return QStringLiteral("Best with %1: %2 points").arg(sizeLabel()).arg(qRound64(*best));
}

void JigsawController::start() {
    resetRound();
    picture_ = jigsaw::drawLandscape(random());
    ++pictureVersion_;
    board_ = jigsaw::scramble(option_->grid, random());
    focusSlot_ = 0;
    if (session()) session()->markStart(sizeId());
    playSfx(QStringLiteral("pop"));
    // The phase changes only after picture, board and ring are replaced, because listeners reread
    // them as soon as it does.
    setPhase(QStringLiteral("preview"));
    emit pictureChanged();
    emit changed();
}

void JigsawController::scramble() {
    if (!inPhase(QLatin1String("preview"))) return;
    playSfx(QStringLiteral("slide"));
    // The ring starts on the first piece that can move.
    focusSlot_ = 0;
    while (focusSlot_ < board_.pieceCount() - 1 && board_.locked(focusSlot_)) ++focusSlot_;
    setPhase(QStringLiteral("playing"));
    startClock();
    emit changed();
}

void JigsawController::tap(int slot) {
    if (!inPhase(QLatin1String("playing"))) return;
    // A slot outside the board leaves the ring where it was.
    if (slot >= 0 && slot < board_.pieceCount()) focusSlot_ = slot;
    switch (jigsaw::tap(board_, slot)) {
        case jigsaw::Tap::Ignored: return;
        case jigsaw::Tap::Locked: playSfx(QStringLiteral("tick")); break;
        case jigsaw::Tap::Selected:
        case jigsaw::Tap::Cleared: playSfx(QStringLiteral("click")); break;
        case jigsaw::Tap::Swapped: playSfx(QStringLiteral("slide")); break;
        case jigsaw::Tap::SwappedHome:
            playSfx(QStringLiteral("match"));
            // Only a swap that brings a piece home can complete the picture, so the check sits in
            // this case alone. finish() emits changed() itself, hence the early return.
            if (board_.solved()) {
                finish();
                return;
            }
            break;
    }
    emit changed();
}

void JigsawController::moveFocus(const QString& direction) {
    if (!inPhase(QLatin1String("playing"))) return;
    focusSlot_ = WidgetLogic::stepFocus(focusSlot_, board_.grid, board_.grid, direction);
    emit changed();
}

void JigsawController::finish() {
    // The clock stops first, so the score and the time shown use the same elapsed time.
    stopClock();
    const int pieces = board_.pieceCount();
    RoundEnd end;
    end.outcome = QStringLiteral("win");
    end.title = QStringLiteral("Picture perfect!");
    end.subtitle = QStringLiteral("%1 solved in %2 swaps").arg(sizeLabel()).arg(board_.swaps);
    end.score = jigsaw::score(pieces, board_.swaps, elapsed());
    end.stars = jigsaw::stars(pieces, board_.swaps);
    // Must run before the stats are built, since hasBest and best are read from the same record
    // afterwards.
    recordScore(end, sizeId(), QStringLiteral("Failed to record jigsaw result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score),
                 RoundEnd::stat(QStringLiteral("refresh"), QStringLiteral("Swaps"), board_.swaps),
                 RoundEnd::stat(QStringLiteral("timer"), QStringLiteral("Time"), timeText())};
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(end.best));
    finishRound(std::move(end));
    emit changed();
}

void JigsawController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
