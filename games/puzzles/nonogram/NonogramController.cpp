/*
 * Runs a nonogram round from the menu to the result panel and keeps the unfinished picture in
 * storage. Both start and resume fill in the puzzle, board, clock and hint count, then call begin,
 * which enters the playing phase. Paints and hints meet in afterChange, which either finishes the
 * round or saves the board. The saved record leaves out the clues, because they are rebuilt from
 * the solution. reloadSaved decides whether a record may be offered, and resume relies on that
 * check before it unpacks one.
 */
#include "games/puzzles/nonogram/NonogramController.h"

#include "app/core/Log.h"
#include "framework/widgets/WidgetLogic.h"
#include "framework/session/session_rules.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace quorvy {

using namespace nonogram;

namespace {

// Each byte is widened to int so that it is stored as a plain JSON number.
QJsonArray cellsToJson(const std::vector<std::uint8_t>& cells) {
    QJsonArray out;
    for (auto v : cells) out << static_cast<int>(v);
    return out;
}

// Cell values back from JSON; anything that is not a whole number 0..255 spoils the record.
std::optional<std::vector<std::uint8_t>> cellsFromJson(const QJsonValue& value) {
    if (!value.isArray()) return std::nullopt;
    std::vector<std::uint8_t> out;
    for (const QJsonValue& v : value.toArray()) {
        // The -1 default covers values that are not numbers. The range test comes before the cast,
        // so the cast stays within int; 0.5 is then refused because it casts to 0.
        const double d = v.toDouble(-1);
        if (!v.isDouble() || d < 0 || d > 255 || d != static_cast<int>(d)) return std::nullopt;
        out.push_back(static_cast<std::uint8_t>(d));
    }
    return out;
}

QVariantList clueList(const std::vector<Clue>& clues) {
    QVariantList out;
    for (const Clue& clue : clues) {
        QVariantList numbers;
        for (int n : clue) numbers << n;
        // The QVariant wrapper keeps each clue as a nested list. Without it the numbers would be
        // appended one by one, and {3}, {1, 2} would come out as 3, 1, 2.
        out << QVariant(numbers);
    }
    return out;
}

int longest(const std::vector<Clue>& clues) {
    // Starting at 1 means that an empty clue list still reserves room for one number.
    std::size_t n = 1;
    for (const Clue& c : clues) n = std::max(n, c.size());
    return static_cast<int>(n);
}

}  // namespace

NonogramController::NonogramController(QObject* parent) : GameController(parent) {
    // The properties notify through changed, and variant depends on the phase, so a phase change
    // has to be passed on.
    connect(this, &GameController::phaseChanged, this, &NonogramController::changed);
}

void NonogramController::setSize(int size) {
    // Only the choice for the next picture changes here. A picture in play keeps puzzle_.size.
    if (size == size_ || !isValidSize(size)) return;
    size_ = size;
    emit changed();
}

void NonogramController::setMode(const QString& mode) {
    const Mode next = mode == QLatin1String("cross") ? Mode::Cross : Mode::Fill;
    // An unknown name has already turned into Fill in `next`, so the text is tested again;
    // otherwise a misspelt mode would switch cross back to fill.
    if (next == mode_ || (mode != QLatin1String("cross") && mode != QLatin1String("fill"))) return;
    mode_ = next;
    emit changed();
}

QVariantList NonogramController::board() const {
    QVariantList out;
    for (auto v : board_) out << static_cast<int>(v);
    return out;
}

QVariantList NonogramController::rowClues() const { return clueList(puzzle_.rowClues); }
QVariantList NonogramController::colClues() const { return clueList(puzzle_.colClues); }

QVariantList NonogramController::rowDone() const {
    QVariantList out;
    // nonogram::rowDone indexes the board by the puzzle's size, so boards of another length give
    // an empty list instead of a read past the end.
    if (board_.size() != puzzle_.solution.size()) return out;
    for (int r = 0; r < puzzle_.size; ++r) out << nonogram::rowDone(puzzle_, board_, r);
    return out;
}

QVariantList NonogramController::colDone() const {
    QVariantList out;
    if (board_.size() != puzzle_.solution.size()) return out;
    for (int c = 0; c < puzzle_.size; ++c) out << nonogram::colDone(puzzle_, board_, c);
    return out;
}

int NonogramController::longestRowClue() const { return longest(puzzle_.rowClues); }
int NonogramController::longestColClue() const { return longest(puzzle_.colClues); }

QString NonogramController::variant() const {
    // The menu names the chosen size, so the best score shown follows the picker. Outside the menu
    // the name comes from the picture itself.
    const int n = inPhase(QLatin1String("menu")) ? size_ : puzzle_.size;
    return QStringLiteral("%1x%1").arg(n);
}

QString NonogramController::bestText() const {
    const auto best = bestFor(variant());
    return best ? QStringLiteral("Best score: %1").arg(*best) : QString();
}

void NonogramController::start() {
    puzzle_ = generate(size_, random());
    board_.assign(puzzle_.solution.size(), Empty);
    resetRound();
    hintsUsed_ = 0;
    begin();
}

void NonogramController::resume() {
    // The record is checked again at the moment of use. If it has gone or is no longer playable,
    // the phase stays as it was.
    reloadSaved();
    if (!hasSaved_) return;
    // reloadSaved has just checked the record, so it reads back as a playable picture.
    const auto stored = loadGameState(QStringLiteral("Failed to load the saved nonogram"));
    const QJsonObject o = stored ? stored->toObject() : QJsonObject();
    const int size = o.value(QStringLiteral("size")).toInt();
    // The optionals are unpacked without a test, which holds only because reloadSaved accepted the
    // same record just above.
    puzzle_ = makePuzzle(size, *cellsFromJson(o.value(QStringLiteral("solution"))));
    board_ = *cellsFromJson(o.value(QStringLiteral("board")));
    resetRound();
    // The clock gets its saved time before begin starts it, so a picture left at 77 seconds goes
    // on from 77.
    resetClock(o.value(QStringLiteral("elapsed")).toInt());
    hintsUsed_ = o.value(QStringLiteral("hintsUsed")).toInt();
    // The picker follows the restored picture, so a new game started afterwards has the same size.
    size_ = size;
    begin();
}

// Shared end of start and resume. The puzzle, board, clock and hint count must be in place before
// it runs; the paint mode and focus are not saved and return to fill and the top left.
void NonogramController::begin() {
    mode_ = Mode::Fill;
    focusCell_ = 0;
    setPhase(QStringLiteral("playing"));
    if (session()) session()->markStart(variant());
    playSfx(QStringLiteral("pop"));
    startClock();
    emit changed();
}

void NonogramController::tap(int cell) { paintWith(cell, mode_); }

void NonogramController::paintWith(int cell, Mode mode) {
    // paint has its own range check, but stopping here also avoids the click sound and a needless
    // save.
    if (!inPhase(QLatin1String("playing")) || cell < 0 || static_cast<std::size_t>(cell) >= board_.size()) return;
    paint(board_, cell, mode);
    playSfx(QStringLiteral("click"));
    afterChange();
}

void NonogramController::hint() {
    if (!inPhase(QLatin1String("playing")) || hintsUsed_ >= kMaxHints) return;
    if (!applyHint(puzzle_, board_, random())) return;  // nothing wrong: costs nothing
    // Counted before afterChange, so that both the saved record and a score reached by this very
    // hint include it.
    ++hintsUsed_;
    playSfx(QStringLiteral("match"));
    afterChange();
}

void NonogramController::afterChange() {
    // A solved board skips save, since isPlayable would refuse the record anyway.
    if (isSolved(puzzle_, board_)) {
        finish();
        return;
    }
    save();
    emit changed();
}

void NonogramController::save() {
    if (!canSaveGame()) return;
    const QJsonObject record{{QStringLiteral("size"), puzzle_.size},
                             {QStringLiteral("solution"), cellsToJson(puzzle_.solution)},
                             {QStringLiteral("board"), cellsToJson(board_)},
                             {QStringLiteral("elapsed"), elapsed()},
                             {QStringLiteral("hintsUsed"), hintsUsed_}};
    // A failed write leaves hasSaved_ as it was, because an earlier record may still be there.
    if (saveGameState(record, QStringLiteral("Failed to save the nonogram"))) hasSaved_ = true;
}

void NonogramController::reloadSaved() {
    // The old value is kept so that changed is emitted only when the answer flips.
    const bool had = hasSaved_;
    hasSaved_ = false;
    if (canSaveGame()) {
        const auto stored = loadGameState(QStringLiteral("Failed to load the saved nonogram"));
        if (!stored) {
            // No record, or text that is not JSON (already logged by the service): clear
            // it so a damaged record never lingers.
            clearGameState(QStringLiteral("Failed to clear the saved nonogram"));
        } else {
            const QJsonObject o = stored->toObject();
            SavedGame saved;
            const auto solution = cellsFromJson(o.value(QStringLiteral("solution")));
            const auto board = cellsFromJson(o.value(QStringLiteral("board")));
            const QJsonValue size = o.value(QStringLiteral("size"));
            const QJsonValue elapsed = o.value(QStringLiteral("elapsed"));
            const QJsonValue hints = o.value(QStringLiteral("hintsUsed"));
            bool ok = solution && board && size.isDouble() && elapsed.isDouble() && hints.isDouble();
            if (ok) {
                // toInt(-1) turns a fractional time or hint count into -1, which isPlayable
                // rejects; a fractional size becomes 0 and fails as well.
                saved = {size.toInt(), *solution, *board, elapsed.toInt(-1), hints.toInt(-1)};
                ok = isPlayable(saved);
            }
            if (ok) {
                hasSaved_ = true;
            } else {
                // A record that cannot be played on is dropped, never half restored.
                logFailure(QStringLiteral("Discarded an unreadable saved nonogram"));
                clearGameState(QStringLiteral("Failed to clear the saved nonogram"));
            }
        }
    }
    if (had != hasSaved_) emit changed();
}

void NonogramController::toMenu() {
    if (inPhase(QLatin1String("playing"))) {
        stopClock();
        // This save also stores the time passed since the last move, which no paint or hint has
        // written yet. A finished round skips it.
        save();
    }
    enterMenu();
    reloadSaved();
    emit changed();
}

void NonogramController::moveFocus(const QString& direction) {
    // At least 1, so focus stepping has a grid to work on even before a first picture exists.
    const int n = std::max(1, puzzle_.size);
    focusCell_ = WidgetLogic::stepFocus(focusCell_, n, n, direction);
    emit changed();
}

void NonogramController::finish() {
    // Stopping the clock first makes the score, the stars and the time text agree on the same
    // number of seconds.
    stopClock();
    RoundEnd end;
    end.title = QStringLiteral("Picture revealed!");
    end.subtitle = QStringLiteral("%1 × %1 solved in %2").arg(puzzle_.size).arg(timeText());
    end.score = nonogram::score(puzzle_.size, elapsed(), hintsUsed_);
    end.stars = nonogram::stars(puzzle_.size, elapsed(), hintsUsed_);
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score),
                 RoundEnd::stat(QStringLiteral("timer"), QStringLiteral("Time"), timeText()),
                 RoundEnd::stat(QStringLiteral("sparkles"), QStringLiteral("Hints used"), hintsUsed_)};
    if (session()) {
        clearGameState(QStringLiteral("Failed to clear the saved nonogram"));
        hasSaved_ = false;
        // end.score has to be set before this call, and hasBest is read only after it. Without a
        // session the panel shows just the first three stats.
        recordScore(end, variant(), QStringLiteral("Failed to record Nonogram result"));
        if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), end.best);
    }
    finishRound(std::move(end));
    emit changed();
}

}  // namespace quorvy
