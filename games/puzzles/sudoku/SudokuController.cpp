/*
 * Takes a Sudoku round from the chosen options to a scored result and keeps the stored copy in
 * step with it. New puzzles from start() and stored ones from continueSaved() both enter play
 * through beginPlay(); enter() and hint() then change state_ and pass the outcome to
 * afterAction(), which saves or ends the round. size_ and difficulty_ are the menu choice, while
 * state_.puzzle.size and playDifficulty_ describe the puzzle in play. The cell list is derived
 * from state_ and selected_, so refreshCells() has to follow a change to either.
 */
#include "games/puzzles/sudoku/SudokuController.h"

#include "app/core/Log.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace quorvy {

using namespace sudoku;

namespace {

QString qs(std::string_view s) { return GameController::text(s); }

// A whole number stored as JSON, or nothing (text, fractions and huge values are refused).
std::optional<int> wholeNumber(const QJsonValue& v) {
    // NaN fails the floor comparison, and so does 1.5, whose floor is 1. The range test comes
    // before the cast because converting a double that int cannot hold is undefined.
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    if (d != std::floor(d) || std::abs(d) > 1e9) return std::nullopt;
    return static_cast<int>(d);
}

// One bad element refuses the whole list, so a caller never gets a shortened grid. Length and
// digit range are not checked here; loadSaved() leaves those to restorePlay().
std::optional<Grid> digitsFrom(const QJsonValue& v) {
    if (!v.isArray()) return std::nullopt;
    Grid out;
    for (const QJsonValue& item : v.toArray()) {
        const auto n = wholeNumber(item);
        if (!n) return std::nullopt;
        out.push_back(*n);
    }
    return out;
}

// Accepts JSON booleans only: a 0 or 1 stored as a number refuses the list, so save() has to write
// real booleans.
std::optional<std::vector<bool>> flagsFrom(const QJsonValue& v) {
    if (!v.isArray()) return std::nullopt;
    std::vector<bool> out;
    for (const QJsonValue& item : v.toArray()) {
        if (!item.isBool()) return std::nullopt;
        out.push_back(item.toBool());
    }
    return out;
}

QJsonArray toJson(const Grid& grid) {
    QJsonArray out;
    for (int d : grid) out << d;
    return out;
}

}  // namespace

SudokuController::SudokuController(QObject* parent) : GameController(parent) {
    // Some properties, canHint among them, depend on the phase but notify through changed() alone,
    // so a phase change has to raise it too.
    connect(this, &GameController::phaseChanged, this, &SudokuController::changed);
    refreshCells();
}

void SudokuController::setSize(int size) {
    if (size == size_ || !isSupportedSize(size)) return;
    size_ = size;
    emit changed();
}

QString SudokuController::difficulty() const { return qs(difficultyName(difficulty_)); }

void SudokuController::setDifficulty(const QString& difficulty) {
    if (const auto d = parseDifficulty(difficulty.toStdString()); d && *d != difficulty_) {
        difficulty_ = *d;
        emit changed();
    }
}

int SudokuController::boxRows() const { return isSupportedSize(playSize()) ? shapeFor(playSize()).boxRows : 2; }
int SudokuController::boxCols() const { return isSupportedSize(playSize()) ? shapeFor(playSize()).boxCols : 2; }

QString SudokuController::startLabel() const {
    return building_ ? QStringLiteral("Building puzzle…") : QStringLiteral("New puzzle");
}

QString SudokuController::variant() const { return qs(variantKey(size_, difficulty_)); }

QString SudokuController::bestText() const {
    const auto best = bestFor(variant());
    return best ? QStringLiteral("Best score: %1").arg(static_cast<qint64>(std::llround(*best))) : QString();
}

QString SudokuController::gridName() const { return QStringLiteral("Sudoku %1 by %1").arg(playSize()); }

bool SudokuController::canHint() const {
    // The sudoku:: prefix is needed because this method's own name hides the free function.
    return inPhase(QLatin1String("playing")) && state_.hintsUsed < MaxHints && selected_ >= 0 &&
           sudoku::canHint(state_, selected_);
}

void SudokuController::start() {
    if (building_) return;
    resetRound();
    building_ = true;
    emit changed();
    // The short delay lets "Building puzzle…" show before the work starts.
    after(30, [this] {
        // Copied when the delay ends, so the worker uses its own values and never reads the
        // controller. The result handler gets the same difficulty, because the menu choice may
        // have changed by the time the puzzle arrives.
        const int size = size_;
        const Difficulty difficulty = difficulty_;
        const Random random = this->random();
        runInBackground<Puzzle>([size, difficulty, random](const std::atomic_bool&) { return generatePuzzle(size, difficulty, random); },
                                [this, difficulty](Puzzle puzzle) {
                                    building_ = false;
                                    playDifficulty_ = difficulty;
                                    beginPlay(startPlay(puzzle), 0);
                                });
    });
}

void SudokuController::beginPlay(const PlayState& state, int elapsedOffset) {
    resetRound();
    state_ = state;
    // A selection left over from a larger grid must go before refreshCells() indexes the new one:
    // cell 80 of a 9 × 9 puzzle lies outside the 16 cells of a 4 × 4.
    selected_ = -1;
    resetClock(elapsedOffset);
    setPhase(QStringLiteral("playing"));
    startClock();
    // The key is built from state_ and playDifficulty_, so both have to be set by now; the callers
    // set playDifficulty_ before calling.
    if (session()) session()->markStart(qs(variantKey(state_.puzzle.size, playDifficulty_)));
    playSfx(QStringLiteral("pop"));
    refreshCells();
    emit changed();
}

void SudokuController::continueSaved() {
    if (building_) return;
    Difficulty difficulty = Difficulty::Easy;
    const auto saved = loadSaved(&difficulty, true);
    if (!saved) {
        hasSaved_ = false;
        emit changed();
        return;
    }
    size_ = saved->first.puzzle.size;
    difficulty_ = playDifficulty_ = difficulty;
    beginPlay(saved->first, saved->second);
}

void SudokuController::toMenu() {
    building_ = false;
    // Saving comes before enterMenu(), while the round is still in play, and the clock is stopped
    // first so the stored time no longer moves. A finished round is not saved again, since
    // finish() cleared its record.
    if (inPhase(QLatin1String("playing"))) {
        stopClock();
        save();
    }
    enterMenu();
    emit changed();
}

void SudokuController::select(int cell) {
    if (!inPhase(QLatin1String("playing")) || cell < 0 || cell >= static_cast<int>(state_.grid.size())) return;
    selected_ = cell;
    refreshCells();
    emit changed();
}

void SudokuController::moveSelection(const QString& direction) {
    if (!inPhase(QLatin1String("playing"))) return;
    const int n = playSize();
    if (selected_ < 0) {
        select(0);
        return;
    }
    // Cells count row by row, and moves wrap at the edges. n is added before the remainder because
    // -1 % n is negative in C++: up from cell 0 on 4 × 4 gives row (0 + 4 - 1) % 4 = 3, which is
    // cell 12. An unknown direction selects the same cell again.
    int row = selected_ / n, col = selected_ % n;
    if (direction == QLatin1String("up")) row = (row + n - 1) % n;
    else if (direction == QLatin1String("down")) row = (row + 1) % n;
    else if (direction == QLatin1String("left")) col = (col + n - 1) % n;
    else if (direction == QLatin1String("right")) col = (col + 1) % n;
    select(row * n + col);
}

void SudokuController::enter(int digit) {
    if (!inPhase(QLatin1String("playing")) || selected_ < 0) return;
    const Outcome outcome = enterDigit(state_, selected_, digit);
    if (outcome.effect == Effect::Ignored) return;
    if (outcome.effect == Effect::Wrong) playSfx(QStringLiteral("wrong"));
    else if (outcome.effect == Effect::Correct) playSfx(QStringLiteral("click"));
    afterAction(outcome);
}

void SudokuController::hint() {
    if (!inPhase(QLatin1String("playing")) || selected_ < 0) return;
    const Outcome outcome = useHint(state_, selected_);
    if (outcome.effect == Effect::Ignored) return;
    playSfx(QStringLiteral("match"));
    afterAction(outcome);
}

void SudokuController::afterAction(const Outcome& outcome) {
    refreshCells();
    // A solved puzzle skips save(), because finish() removes the record, and it raises changed()
    // itself.
    if (outcome.solved) {
        finish();
        return;
    }
    save();
    emit changed();
}

void SudokuController::finish() {
    // Stopped before the time is read, so the score, the subtitle and the Time row all use the
    // same value.
    stopClock();
    const int seconds = elapsed();
    RoundEnd end;
    end.score = finishScore(state_.puzzle.size, playDifficulty_, seconds, state_.hintsUsed, state_.mistakes);
    end.stars = starRating(state_.hintsUsed, state_.mistakes);
    end.title = QStringLiteral("Puzzle solved!");
    // The first arg() fills both %1 places; the two-string arg() then fills %2 and %3 together,
    // giving text such as 4 × 4 easy in 0:07.
    end.subtitle = QStringLiteral("%1 × %1 %2 in %3").arg(playSize()).arg(qs(difficultyName(playDifficulty_)), timeText());
    selected_ = -1;
    refreshCells();
    clearSaved();
    recordScore(end, qs(variantKey(state_.puzzle.size, playDifficulty_)), QStringLiteral("Failed to record Sudoku result"));
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score),
                 RoundEnd::stat(QStringLiteral("timer"), QStringLiteral("Time"), timeText()),
                 RoundEnd::stat(QStringLiteral("close"), QStringLiteral("Mistakes"), mistakes()),
                 RoundEnd::stat(QStringLiteral("sparkles"), QStringLiteral("Hints used"), hintsUsed())};
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), qRound64(end.best));
    finishRound(std::move(end));
    emit changed();
}

void SudokuController::save() {
    if (!canSaveGame()) return;
    QJsonArray fixed;
    // The loop variable is a plain bool, so the array gets JSON booleans, the only kind
    // flagsFrom() accepts.
    for (bool f : state_.puzzle.fixed) fixed << f;
    const QJsonObject record{{QStringLiteral("size"), state_.puzzle.size},
                             {QStringLiteral("difficulty"), qs(difficultyName(playDifficulty_))},
                             {QStringLiteral("board"), toJson(state_.grid)},
                             {QStringLiteral("fixed"), fixed},
                             {QStringLiteral("solution"), toJson(state_.puzzle.solution)},
                             {QStringLiteral("elapsed"), elapsed()},
                             {QStringLiteral("hintsUsed"), state_.hintsUsed},
                             {QStringLiteral("mistakes"), state_.mistakes}};
    if (saveGameState(record, QStringLiteral("Failed to save the Sudoku puzzle"))) hasSaved_ = true;
}

void SudokuController::clearSaved() {
    hasSaved_ = false;
    clearGameState(QStringLiteral("Failed to clear the saved Sudoku puzzle"));
}

std::optional<std::pair<PlayState, int>> SudokuController::loadSaved(Difficulty* difficulty, bool dropBroken) {
    const std::optional<QJsonValue> stored = loadGameState(QStringLiteral("Failed to load the saved Sudoku puzzle"));
    if (!stored) return std::nullopt;
    const QJsonObject o = stored->toObject();
    const auto size = wholeNumber(o.value(QStringLiteral("size")));
    const auto level = parseDifficulty(o.value(QStringLiteral("difficulty")).toString().toStdString());
    const auto board = digitsFrom(o.value(QStringLiteral("board")));
    const auto fixed = flagsFrom(o.value(QStringLiteral("fixed")));
    const auto solution = digitsFrom(o.value(QStringLiteral("solution")));
    const auto elapsed = wholeNumber(o.value(QStringLiteral("elapsed")));
    const auto hints = wholeNumber(o.value(QStringLiteral("hintsUsed")));
    const auto mistakes = wholeNumber(o.value(QStringLiteral("mistakes")));
    std::optional<PlayState> state;
    if (stored->isObject() && size && level && board && fixed && solution && elapsed && hints && mistakes)
        state = restorePlay({*size, *board, *fixed, *solution, *hints, *mistakes, *elapsed});
    if (!state) {
        // A record that does not fit together is dropped, never half restored.
        logFailure(QStringLiteral("Discarded an unreadable saved Sudoku puzzle"));
        if (dropBroken) clearSaved();
        return std::nullopt;
    }
    if (difficulty) *difficulty = *level;
    return std::make_pair(*state, *elapsed);
}

void SudokuController::reloadSaved() {
    // clearSaved() may reset hasSaved_ inside loadSaved() without a signal, so the old value is
    // kept here to see whether anything changed.
    const bool had = hasSaved_;
    hasSaved_ = loadSaved(nullptr, true).has_value();
    if (had != hasSaved_) emit changed();
}

void SudokuController::refreshCells() {
    const int n = state_.puzzle.size;
    std::vector<SudokuCellView> views;
    if (n > 0) {
        // 0 for an empty cell or no selection, which turns off the same-digit marking; empty cells
        // would otherwise all match each other.
        const int selectedDigit = selected_ >= 0 ? state_.grid[selected_] : 0;
        views.reserve(state_.grid.size());
        for (int i = 0; i < n * n; ++i) {
            SudokuCellView v;
            v.digit = state_.grid[i];
            v.fixed = state_.puzzle.fixed[i];
            v.selected = i == selected_;
            // Dividing by n gives the row and the remainder the column; boxes do not count. On 9 ×
            // 9 with cell 40 selected (row 4, column 4 from zero), cell 44 is related, but cell 30
            // (row 3, column 3) is not.
            v.related = selected_ >= 0 && i != selected_ && (i / n == selected_ / n || i % n == selected_ % n);
            v.sameDigit = selectedDigit != 0 && v.digit == selectedDigit && i != selected_;
            v.conflict = std::find(state_.conflicts.begin(), state_.conflicts.end(), i) != state_.conflicts.end();
            v.name = QStringLiteral("Row %1 column %2, %3")
                         .arg(i / n + 1)
                         .arg(i % n + 1)
                         .arg(v.digit ? QString::number(v.digit) : QStringLiteral("empty"));
            views.push_back(std::move(v));
        }
    }
    cells_.update(std::move(views));
}

}  // namespace quorvy
