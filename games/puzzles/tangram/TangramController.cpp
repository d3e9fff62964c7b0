/*
 * Runs one round of a shape-filling puzzle and exposes its state to QML. start() generates the
 * puzzle and enters the playing phase; selectPiece, selectNext, rotate and tapCell act only in
 * that phase and work on puzzle_ and selected_, where -1 means that no piece is selected. A piece
 * is in the tray while its offset is unset and on the board once it has one. When tapCell places
 * the last piece it calls finish(), which scores and records the round through the base class.
 */
#include "games/puzzles/tangram/TangramController.h"

#include "app/core/Log.h"
#include "framework/widgets/WidgetLogic.h"

namespace quorvy {

using namespace tangram;

TangramController::TangramController(QObject* parent) : GameController(parent) {
    // Phase changes made by the base class must refresh the properties here too, as they notify
    // through changed.
    connect(this, &GameController::phaseChanged, this, &TangramController::changed);
}

void TangramController::setDifficulty(const QString& id) {
    const DifficultyOption* next = findDifficulty(id.toStdString());
    // Locked during play, because finish() takes the par and the key of the record from this
    // option.
    if (!next || next == option_ || inPhase(QLatin1String("playing"))) return;
    option_ = next;
    emit changed();
    emit bestTextChanged();
}

QVariantList TangramController::board() const {
    QVariantList out;
    for (int r = 0; r < puzzle_.rows; ++r)
        for (int c = 0; c < puzzle_.cols; ++c) {
            const Cell cell{r, c};
            QVariantMap entry;
            const int piece = puzzle_.pieceAt(cell);
            if (!puzzle_.inSilhouette(cell)) entry[QStringLiteral("state")] = QStringLiteral("outside");
            else if (piece < 0) entry[QStringLiteral("state")] = QStringLiteral("empty");
            else {
                entry[QStringLiteral("state")] = QStringLiteral("placed");
                entry[QStringLiteral("piece")] = piece;
                entry[QStringLiteral("colour")] = text(colours()[static_cast<std::size_t>(piece % 7)]);
            }
            out << entry;
        }
    return out;
}

QVariantList TangramController::tray() const {
    QVariantList out;
    for (std::size_t i = 0; i < puzzle_.pieces.size(); ++i) {
        const Piece& p = puzzle_.pieces[i];
        if (p.offset) continue;
        QVariantList cells;
        int rows = 0, cols = 0;
        for (const Cell& x : p.current()) {
            cells << QVariant(QVariantList{x.r, x.c});
            rows = std::max(rows, x.r + 1);
            cols = std::max(cols, x.c + 1);
        }
        // The index is the piece's place in the full list, not in the tray, so it can go straight
        // to selectPiece; with piece 0 placed, the first entry has index 1 and number 2.
        out << QVariantMap{{QStringLiteral("index"), static_cast<int>(i)},
                           {QStringLiteral("number"), static_cast<int>(i) + 1},
                           {QStringLiteral("colour"), text(colours()[i % 7])},
                           {QStringLiteral("cells"), cells},
                           {QStringLiteral("rows"), rows},
                           {QStringLiteral("cols"), cols}};
    }
    return out;
}

QString TangramController::bestText() const {
    const auto best = bestFor(difficulty());
    if (!best) return {};
    return QStringLiteral("Best on %1: %2 points").arg(text(option_->label)).arg(qRound64(*best));
}

void TangramController::start() {
    auto puzzle = generate(option_->pieces, random());
    if (!puzzle) {
        // Practically unreachable; the menu stays as it was.
        logFailure(QStringLiteral("Tangram generation failed"), QStringLiteral("%1 pieces").arg(option_->pieces));
        return;
    }
    // Generation comes before this reset so that a failure leaves the previous state untouched.
    resetRound();
    puzzle_ = std::move(*puzzle);
    rotations_ = 0;
    selected_ = 0;
    focusCell_ = 0;
    // The top left corner of the bounding box may lie outside the silhouette, so the focus starts
    // on the first cell inside it in row-major order.
    for (int i = 0; i < rows() * cols(); ++i)
        if (puzzle_.inSilhouette({i / cols(), i % cols()})) {
            focusCell_ = i;
            break;
        }
    if (session()) session()->markStart(difficulty());
    playSfx(QStringLiteral("pop"));
    setPhase(QStringLiteral("playing"));
    startClock();
    emit changed();
}

void TangramController::selectPiece(int index) {
    if (!inPhase(QLatin1String("playing")) || index < 0 || index >= pieceCount()) return;
    if (puzzle_.pieces[static_cast<std::size_t>(index)].offset) return;
    selected_ = index;
    playSfx(QStringLiteral("click"));
    emit changed();
}

void TangramController::selectNext() {
    if (!inPhase(QLatin1String("playing")) || pieceCount() == 0) return;
    // Starts after the selected piece and wraps round: with 5 pieces and 3 selected it tries 4, 0,
    // 1, 2, 3. With nothing selected, -1 + 1 starts at 0. Ending on the current piece means that a
    // lone one is selected again.
    for (int step = 1; step <= pieceCount(); ++step) {
        const int i = ((selected_ < 0 ? -1 : selected_) + step) % pieceCount();
        if (!puzzle_.pieces[static_cast<std::size_t>(i)].offset) {
            selectPiece(i);
            return;
        }
    }
}

void TangramController::rotate() {
    if (!inPhase(QLatin1String("playing")) || selected_ < 0) return;
    Piece& p = puzzle_.pieces[static_cast<std::size_t>(selected_)];
    if (p.offset) return;
    p.rotation = (p.rotation + 1) % 4;
    // Counts turns made, not the final angle: four turns bring the piece back but add 4 to the
    // count that goes into the score.
    ++rotations_;
    playSfx(QStringLiteral("slide"));
    emit changed();
}

void TangramController::tapCell(int cell) {
    if (!inPhase(QLatin1String("playing")) || cell < 0 || cell >= rows() * cols()) return;
    const Cell at{cell / cols(), cell % cols()};
    if (!puzzle_.inSilhouette(at)) return;  // outside cells are disabled
    focusCell_ = cell;
    if (puzzle_.pieceAt(at) >= 0) {
        selected_ = removeAt(puzzle_, at);
        playSfx(QStringLiteral("slide"));
        emit changed();
        return;
    }
    if (selected_ < 0 || place(puzzle_, selected_, at) != PlaceResult::Placed) {
        playSfx(QStringLiteral("wrong"));
        // Emitted even on a refusal, since focusCell_ may have moved.
        emit changed();
        return;
    }
    playSfx(QStringLiteral("match"));
    if (puzzle_.solved()) {
        selected_ = -1;
        finish();
        return;
    }
    selected_ = firstUnplaced(puzzle_);
    emit changed();
}

void TangramController::moveFocus(const QString& direction) {
    if (!inPhase(QLatin1String("playing"))) return;
    // The step is given only rows and columns, not the silhouette, so the focus may rest on an
    // outside cell, where tapCell does nothing.
    focusCell_ = WidgetLogic::stepFocus(focusCell_, rows(), cols(), direction);
    emit changed();
}

void TangramController::setWindowActive(bool active) {
    // Without this test, a window regaining the focus in the menu or after the round would start
    // the clock.
    if (!inPhase(QLatin1String("playing"))) return;
    if (active) startClock();
    else stopClock();
}

void TangramController::finish() {
    RoundEnd end;
    end.outcome = QStringLiteral("win");
    end.title = QStringLiteral("Shape complete!");
    end.subtitle = QStringLiteral("Filled in %1").arg(timeText());
    end.score = score(pieceCount(), elapsed(), rotations_);
    end.stars = stars(option_->par, elapsed());
    recordScore(end, difficulty(), QStringLiteral("Failed to record Tangram Blocks result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score),
                 RoundEnd::stat(QStringLiteral("timer"), QStringLiteral("Time"), timeText()),
                 RoundEnd::stat(QStringLiteral("refresh"), QStringLiteral("Rotations"), rotations_)};
    // Takes the larger of the two, so that a new record shows this round's score.
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(std::max(end.best, end.score)));
    finishRound(std::move(end));
    emit changed();
}

void TangramController::toMenu() {
    enterMenu();
    emit changed();
}

}  // namespace quorvy
