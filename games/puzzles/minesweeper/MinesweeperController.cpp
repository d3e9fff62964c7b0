/*
 * Runs a round of Minesweeper between the view and the board rules: it turns pointer and keyboard
 * input into digs, flags and chords, and keeps the clock, the saved game and the cell model in
 * step with the board. Input ends up in act, which asks the rules for a new board; applyStep then
 * stores it and either ends the round through finish or saves and redraws. A single click waits
 * for a short delay, because it may be the first half of a double click. difficulty_ is the menu's
 * choice, while playDifficulty_ belongs to the board in play.
 */
#include "games/puzzles/minesweeper/MinesweeperController.h"

#include "app/core/Log.h"
#include "framework/session/session_rules.h"
#include "games/puzzles/minesweeper/minesweeper_layout.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>

namespace quorvy {

using namespace minesweeper;

namespace {

// Passes the length explicitly, since a string_view need not end in a null character.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

std::optional<int> wholeNumber(const QJsonValue& v) {
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    // Rejects fractions such as 3.5, and NaN, which is unequal to itself; the 1e9 limit keeps the
    // cast within the range of int.
    if (d != std::floor(d) || std::abs(d) > 1e9) return std::nullopt;
    return static_cast<int>(d);
}

// The keys and status names written here are the ones boardFromJson reads, so both must change
// together, and a renamed key makes existing saves unreadable.
QJsonObject boardToJson(const Board& b) {
    QJsonArray cells;
    for (const Cell& c : b.cells)
        cells << QJsonObject{{QStringLiteral("mine"), c.mine}, {QStringLiteral("adjacent"), c.adjacent},
                             {QStringLiteral("status"), qs(statusName(c.status))}};
    return {{QStringLiteral("rows"), b.rows},   {QStringLiteral("cols"), b.cols},
            {QStringLiteral("mines"), b.mines}, {QStringLiteral("minesPlaced"), b.minesPlaced},
            {QStringLiteral("cells"), cells}};
}

// The board of a saved record, or nothing when a field is missing or of the wrong type.
std::optional<Board> boardFromJson(const QJsonValue& v) {
    if (!v.isObject()) return std::nullopt;
    const QJsonObject o = v.toObject();
    const auto rows = wholeNumber(o.value(QStringLiteral("rows")));
    const auto cols = wholeNumber(o.value(QStringLiteral("cols")));
    const auto mines = wholeNumber(o.value(QStringLiteral("mines")));
    const QJsonValue placed = o.value(QStringLiteral("minesPlaced"));
    const QJsonValue cells = o.value(QStringLiteral("cells"));
    if (!rows || !cols || !mines || !placed.isBool() || !cells.isArray()) return std::nullopt;
    // Bounds the dimensions, so rows × cols is at most 10,000.
    if (*rows < 1 || *cols < 1 || *rows > 100 || *cols > 100) return std::nullopt;
    Board b;
    b.rows = *rows;
    b.cols = *cols;
    b.mines = *mines;
    b.minesPlaced = placed.toBool();
    // The number of cells is not compared with rows × cols here; loadSaved still puts the board
    // through isPlayableBoard before using it.
    for (const QJsonValue& item : cells.toArray()) {
        const QJsonObject c = item.toObject();
        const QJsonValue mine = c.value(QStringLiteral("mine"));
        const auto adjacent = wholeNumber(c.value(QStringLiteral("adjacent")));
        const auto status = parseStatus(c.value(QStringLiteral("status")).toString().toStdString());
        // Testing isObject this late is harmless, because toObject turns any other value into an
        // empty object whose fields then fail the checks too.
        if (!item.isObject() || !mine.isBool() || !adjacent || !status) return std::nullopt;
        b.cells.push_back({mine.toBool(), *adjacent, *status});
    }
    return b;
}

}  // namespace

MinesweeperController::MinesweeperController(QObject* parent) : GameController(parent) {
    // playDifficulty_ decides the size here through level(), which falls back to the first level
    // for an unknown id.
    board_ = newBoard(level().rows, level().cols, level().mines);
    connect(this, &GameController::phaseChanged, this, &MinesweeperController::changed);
    refreshCells();
}

const Level& MinesweeperController::level() const {
    const Level* l = findLevel(playDifficulty_.toStdString());
    return l ? *l : levels().front();
}

QString MinesweeperController::difficulty() const { return difficulty_; }

bool MinesweeperController::fitsWindow(const Level& l) const {
    // Until both measurements have arrived every level counts as fitting, so the choice is not
    // changed before the layout is known.
    return viewWidth_ <= 0 || windowHeight_ <= 0 || fits(viewWidth_, windowHeight_, l.rows, l.cols);
}

void MinesweeperController::setDifficulty(const QString& id) {
    const Level* wanted = findLevel(id.toStdString());
    if (!wanted) return;
    // A field that does not fit the window falls back to the first one that does.
    QString chosen = id;
    // Levels are tried in the order of levels(); when none fits, the requested one is kept. Only
    // the menu choice changes, and a board in play stays as it is.
    if (!fitsWindow(*wanted)) {
        for (const Level& l : levels()) {
            if (fitsWindow(l)) {
                chosen = qs(l.id);
                break;
            }
        }
    }
    if (chosen == difficulty_) return;
    difficulty_ = chosen;
    emit changed();
}

QVariantList MinesweeperController::levelOptions() const {
    QVariantList out;
    const bool measured = viewWidth_ > 0 && windowHeight_ > 0;
    for (const Level& l : levels()) {
        QVariantMap option{{QStringLiteral("id"), qs(l.id)},
                           {QStringLiteral("label"), qs(l.label)},
                           {QStringLiteral("description"), qs(l.description)}};
        if (measured && !fitsWindow(l)) {
            option.insert(QStringLiteral("disabled"), true);
            option.insert(QStringLiteral("disabledHint"), QStringLiteral("Needs a larger screen"));
        }
        out << option;
    }
    return out;
}

// A narrower view can replace difficulty_ with a level that fits. Widening it again does not
// restore the earlier choice, which is not remembered.
void MinesweeperController::setViewWidth(int width) {
    if (width == viewWidth_) return;
    viewWidth_ = width;
    setDifficulty(difficulty_);  // settle on a field that fits before the options change
    emit levelOptionsChanged();
    emit changed();
}

void MinesweeperController::setWindowHeight(int height) {
    if (height == windowHeight_) return;
    windowHeight_ = height;
    setDifficulty(difficulty_);
    emit levelOptionsChanged();
    emit changed();
}

void MinesweeperController::setBoardTop(int top) {
    if (top == boardTop_) return;
    boardTop_ = top;
    emit changed();
}

void MinesweeperController::setCoarsePointer(bool coarse) {
    if (coarse == coarse_) return;
    coarse_ = coarse;
    // The coarse flag alters the wording of howToPlay, digHint and flagHint but nothing on the
    // board, hence a signal of its own.
    emit pointerChanged();
}

int MinesweeperController::cellSize() const {
    // Before the view is measured, a width of 1120 and a height of 0 stand in. The size follows
    // the board in play, not the level selected in the menu.
    const int width = viewWidth_ > 0 ? viewWidth_ : 1120;
    const int height = windowHeight_ > 0 ? availableHeight(windowHeight_, boardTop_) : 0;
    // The namespace is spelled out because the member function of the same name would hide the
    // free one.
    return minesweeper::cellSize(width, height, board_.rows, board_.cols);
}

QString MinesweeperController::clearedText() const {
    return QStringLiteral("%1/%2").arg(clearedCells(board_)).arg(safeCells(board_));
}

QString MinesweeperController::bestText() const {
    // Looks up the level selected in the menu, which may differ from the one in play.
    const auto best = bestFor(difficulty_);
    return best ? QStringLiteral("Best score: %1").arg(static_cast<qint64>(std::llround(*best))) : QString();
}

QStringList MinesweeperController::howToPlay() const {
    return {QStringLiteral("Uncover every square that does not hide a mine — the first move is always safe."),
            QStringLiteral("A number tells you how many mines touch that square, counting all eight neighbours."),
            coarse_ ? QStringLiteral("Tap a square once to dig it.") : QStringLiteral("Click a square once to dig it."),
            coarse_ ? QStringLiteral("Double-tap a square to plant or remove a flag where you suspect a mine.")
                    : QStringLiteral("Double-click (or right-click) a square to plant or remove a flag where you suspect a mine."),
            (coarse_ ? QStringLiteral("Tap") : QStringLiteral("Click")) +
                QStringLiteral(" a number that already has all its flags around it to sweep the remaining squares in one go.")};
}

QString MinesweeperController::digHint() const { return coarse_ ? QStringLiteral("Tap to dig") : QStringLiteral("Click to dig"); }

QString MinesweeperController::flagHint() const {
    return coarse_ ? QStringLiteral("Double-tap to flag") : QStringLiteral("Double-click or right-click to flag");
}

void MinesweeperController::start() {
    // Must come before newBoard, since level() reads playDifficulty_.
    playDifficulty_ = difficulty_;
    beginPlay(newBoard(level().rows, level().cols, level().mines), 0);
}

// Common entry for new and resumed rounds; elapsedOffset carries over the seconds already played.
void MinesweeperController::beginPlay(const Board& board, int elapsedOffset) {
    resetRound();
    // Clicks remembered from the previous round must not pair up with clicks on the new board.
    pendingCell_ = doubleCell_ = -1;
    board_ = board;
    exploded_.reset();
    resetClock(elapsedOffset);
    // Focus starts in the middle: on 9 × 9 that is 4 × 9 + 4 = cell 40.
    focus_ = (board_.rows / 2) * board_.cols + board_.cols / 2;
    setPhase(QStringLiteral("playing"));
    // Has to follow setPhase, because updateClock tests the phase. A resumed board with its mines
    // placed starts counting at once, a new one does not.
    updateClock();
    if (session()) session()->markStart(playDifficulty_);
    playSfx(QStringLiteral("pop"));
    refreshCells();
    emit changed();
}

void MinesweeperController::continueSaved() {
    QString difficulty;
    const auto saved = loadSaved(&difficulty);
    if (!saved) {
        hasSaved_ = false;
        emit changed();
        return;
    }
    // Both ids are set, so that level() matches the restored board and the menu shows the same
    // level.
    difficulty_ = playDifficulty_ = difficulty;
    beginPlay(saved->first, saved->second);
}

void MinesweeperController::toMenu() {
    // A click still waiting for its delay is discarded here, not carried out as in
    // flushPendingClick.
    dropStep(clickTimer_);
    pendingCell_ = -1;
    if (inPhase(QLatin1String("playing")) && board_.minesPlaced) {
        stopClock();
        save();
    }
    enterMenu();
    emit changed();
}

// The clock runs only while playing with the mines placed, so time spent before the first dig is
// not counted.
void MinesweeperController::updateClock() {
    if (inPhase(QLatin1String("playing")) && board_.minesPlaced) startClock();
    else stopClock();
}

// One physical double click can arrive both as two click calls and as a doubleClick call, in
// either order. The report that acts first stores the cell in doubleCell_, and the other is
// dropped here. For click(5), click(5), doubleClick(5), the second call toggles the flag and the
// third is swallowed; otherwise it would toggle the flag back. The mark is cleared on use, so one
// report at most is dropped for it.
bool MinesweeperController::swallowDoubleTail(int cell) {
    // The other report of a double click that was already acted on.
    if (doubleCell_ == cell && doubleClock_.isValid() && doubleClock_.elapsed() < ClickDelayMs + 100) {
        doubleCell_ = -1;
        return true;
    }
    return false;
}

// Carries out the delayed dig now, so that actions happen in the order they were entered. The
// pending cell is cleared first because act may end the round.
void MinesweeperController::flushPendingClick() {
    if (!dropStep(clickTimer_)) return;
    const int cell = pendingCell_;
    pendingCell_ = -1;
    act(cell, true);
}

void MinesweeperController::click(int cell) {
    if (!inPhase(QLatin1String("playing"))) return;
    if (swallowDoubleTail(cell)) return;
    if (isWaiting(clickTimer_) && pendingCell_ == cell) {
        // Second click on the same cell within the delay: one secondary action.
        dropStep(clickTimer_);
        pendingCell_ = -1;
        doubleCell_ = cell;
        doubleClock_.restart();
        act(cell, false);
        return;
    }
    // A click on a different cell cannot complete a double click, so the earlier one is carried
    // out before this one starts waiting.
    flushPendingClick();
    pendingCell_ = cell;
    clickTimer_ = after(ClickDelayMs, [this] {
        const int pending = pendingCell_;
        pendingCell_ = -1;
        act(pending, true);
    });
}

void MinesweeperController::doubleClick(int cell) {
    if (!inPhase(QLatin1String("playing"))) return;
    if (swallowDoubleTail(cell)) return;
    // The first half of this double click is still waiting and must be cancelled, or the cell
    // would be dug as well as flagged. A waiting click on another cell is independent and is
    // carried out.
    if (isWaiting(clickTimer_) && pendingCell_ == cell) {
        dropStep(clickTimer_);
        pendingCell_ = -1;
    } else {
        flushPendingClick();
    }
    doubleCell_ = cell;
    doubleClock_.restart();
    act(cell, false);
}

// Does not set doubleCell_, so quick right clicks on one cell each take effect.
void MinesweeperController::rightClick(int cell) {
    if (!inPhase(QLatin1String("playing"))) return;
    if (isWaiting(clickTimer_) && pendingCell_ == cell) {
        dropStep(clickTimer_);
        pendingCell_ = -1;
    } else {
        flushPendingClick();
    }
    act(cell, false);
}

void MinesweeperController::moveFocus(const QString& direction) {
    if (!inPhase(QLatin1String("playing"))) return;
    int row = focus_ / board_.cols, col = focus_ % board_.cols;
    // Focus wraps round the edges. Adding rows − 1 before the remainder avoids a negative value:
    // row 0 of 9 goes to (0 + 8) % 9 = 8. An unknown direction leaves the focus where it is.
    if (direction == QLatin1String("up")) row = (row + board_.rows - 1) % board_.rows;
    else if (direction == QLatin1String("down")) row = (row + 1) % board_.rows;
    else if (direction == QLatin1String("left")) col = (col + board_.cols - 1) % board_.cols;
    else if (direction == QLatin1String("right")) col = (col + 1) % board_.cols;
    focus_ = row * board_.cols + col;
    refreshCells();
    emit changed();
}

void MinesweeperController::digFocus() {
    // Keys act without a delay, so a waiting click goes first. If that click ends the round, the
    // phase test in act ignores the key.
    flushPendingClick();
    act(focus_, true);
}

void MinesweeperController::flagFocus() {
    flushPendingClick();
    act(focus_, false);
}

void MinesweeperController::act(int cell, bool primary) {
    // The range test also turns away -1, the value that means no cell.
    if (!inPhase(QLatin1String("playing")) || cell < 0 || cell >= static_cast<int>(board_.cells.size())) return;
    const Status status = board_.cells[cell].status;
    // On a revealed cell both kinds of action chord, so a double click on a number sweeps once.
    if (status == Status::Revealed) {
        applyStep(chord(board_, cell));
    } else if (primary) {
        // A flagged cell ignores a primary action and has to be unflagged before it can be dug.
        if (status == Status::Hidden) applyStep(dig(board_, cell, random()));
    } else {
        board_ = toggleFlag(board_, cell);
        playSfx(QStringLiteral("pop"));
        save();
        refreshCells();
        emit changed();
    }
}

void MinesweeperController::applyStep(const Step& step) {
    board_ = step.board;
    if (step.exploded) {
        // Recorded before finish, whose refreshCells call uses it to mark the cell that blew up.
        exploded_ = step.exploded;
        playSfx(QStringLiteral("wrong"));
        finish(false);
        return;
    }
    if (step.revealed == 0) return;  // a chord that opens nothing does nothing
    // The first dig is where minesPlaced can become true, so the clock is started from here.
    updateClock();
    // A cleared board goes to finish without being saved, since finish removes the saved game.
    if (isCleared(board_)) {
        finish(true);
        return;
    }
    playSfx(QStringLiteral("click"));
    save();
    refreshCells();
    emit changed();
}

void MinesweeperController::finish(bool won) {
    // The clock stops first, so the score, the stars and the time text are all based on the same
    // elapsed time.
    stopClock();
    const Level& l = level();
    // Counted before finishBoard replaces the board; the loss score is based on this number.
    const int cleared = clearedCells(board_);
    board_ = finishBoard(board_, won);
    RoundEnd end;
    end.outcome = won ? QStringLiteral("win") : QStringLiteral("lose");
    end.title = won ? QStringLiteral("Minefield cleared!") : QStringLiteral("Boom!");
    end.score = won ? winScore(l, elapsed()) : lossScore(l, cleared);
    end.stars = won ? starRating(l, elapsed()) : -1;  // stars only rate a cleared field
    end.subtitle = won ? QStringLiteral("%1 swept in %2").arg(qs(l.label), timeText()) : QStringLiteral("You uncovered %1 of %2 safe squares").arg(clearedCells(board_)).arg(safeCells(board_));
    clearSaved();
    // Without a session the round still ends normally, just with no best score. A failed
    // submission is only logged.
    if (session()) {
        const QVariantMap r = session()->submitResult({{QStringLiteral("variant"), playDifficulty_},
                                                       {QStringLiteral("score"), end.score},
                                                       {QStringLiteral("outcome"), end.outcome}});
        if (r.contains(QStringLiteral("error"))) {
            logFailure(QStringLiteral("Failed to record Minesweeper result"), r.value(QStringLiteral("error")).toString());
        } else {
            // A lost round is never announced as a new best, whatever the session reports.
            end.isNewBest = won && r.value(QStringLiteral("isNewBest")).toBool();
            end.hasBest = session()->profileId().has_value();
            // Keeps the best shown from falling below the score just reached.
            end.best = std::max(r.value(QStringLiteral("best")).toDouble(), end.score);
        }
    }
    end.stats = {RoundEnd::stat(QStringLiteral("star"), QStringLiteral("Score"), end.score),
                 RoundEnd::stat(QStringLiteral("timer"), QStringLiteral("Time"), timeText()),
                 RoundEnd::stat(QStringLiteral("brain"), QStringLiteral("Cleared"), clearedText())};
    if (end.hasBest) end.stats << RoundEnd::stat(QStringLiteral("trophy"), QStringLiteral("Best"), static_cast<qint64>(std::llround(end.best)));
    finishRound(std::move(end));
    // Follows finishRound because refreshCells reads the phase and stops offering chords once it
    // is "over".
    refreshCells();
    emit changed();
}

void MinesweeperController::save() {
    if (!canSaveGame()) return;
    const QJsonObject record{{QStringLiteral("difficulty"), playDifficulty_},
                             {QStringLiteral("board"), boardToJson(board_)},
                             {QStringLiteral("elapsed"), elapsed()}};
    // hasSaved_ is raised only after a successful write; a failure leaves it as it was.
    if (saveGameState(record, QStringLiteral("Failed to save the minefield"))) hasSaved_ = true;
}

void MinesweeperController::clearSaved() {
    hasSaved_ = false;
    clearGameState(QStringLiteral("Failed to clear the saved minefield"));
}

// Writes to difficulty only on success, and the pointer may be null when the caller just wants to
// know whether a usable save exists.
std::optional<std::pair<Board, int>> MinesweeperController::loadSaved(QString* difficulty) {
    const std::optional<QJsonValue> stored = loadGameState(QStringLiteral("Failed to load the saved minefield"));
    if (!stored) return std::nullopt;
    const QJsonObject o = stored->toObject();
    const QString id = o.value(QStringLiteral("difficulty")).toString();
    const Level* l = findLevel(id.toStdString());
    const auto board = boardFromJson(o.value(QStringLiteral("board")));
    const auto elapsed = wholeNumber(o.value(QStringLiteral("elapsed")));
    // The order matters: the level and the board are tested before isPlayableBoard dereferences
    // them.
    if (!stored->isObject() || !l || !board || !elapsed || *elapsed < 0 || !isPlayableBoard(*board, *l)) {
        // A record that does not fit the game is dropped, never half restored.
        logFailure(QStringLiteral("Discarded an unreadable saved minefield"));
        clearSaved();
        return std::nullopt;
    }
    if (difficulty) *difficulty = id;
    return std::make_pair(*board, *elapsed);
}

void MinesweeperController::reloadSaved() {
    // The old value is read first, because loadSaved can itself reset hasSaved_ by discarding a
    // bad record. That record is therefore removed here already, not when the player tries to
    // continue.
    const bool had = hasSaved_;
    hasSaved_ = loadSaved(nullptr).has_value();
    if (had != hasSaved_) emit changed();
}

void MinesweeperController::refreshCells() {
    std::vector<MinesweeperCellView> views;
    views.reserve(board_.cells.size());
    const bool over = inPhase(QLatin1String("over"));
    for (int i = 0; i < static_cast<int>(board_.cells.size()); ++i) {
        const Cell& c = board_.cells[i];
        MinesweeperCellView v;
        v.status = qs(statusName(c.status));
        const bool shown = c.status == Status::Revealed;
        // The mine and the number are passed on only for revealed cells, so the view is never told
        // what a hidden cell contains.
        v.mine = shown && c.mine;
        v.adjacent = shown && !c.mine ? c.adjacent : 0;
        v.exploded = exploded_ && *exploded_ == i;
        v.chordable = !over && shown && !c.mine && c.adjacent > 0;
        v.focused = i == focus_;
        QString state;
        // A wrong flag is also named "flagged"; the status text still tells the two apart.
        if (c.status == Status::Flagged || c.status == Status::WrongFlag) state = QStringLiteral("flagged");
        else if (c.status == Status::Hidden) state = QStringLiteral("hidden");
        else if (c.mine) state = QStringLiteral("mine");
        else if (c.adjacent == 0) state = QStringLiteral("empty");
        else state = QStringLiteral("%1 adjacent %2").arg(c.adjacent).arg(c.adjacent == 1 ? QStringLiteral("mine") : QStringLiteral("mines"));
        // Rows and columns are named from 1: with 9 columns, index 20 is row 3, column 3.
        v.name = QStringLiteral("Row %1 column %2, %3").arg(i / board_.cols + 1).arg(i % board_.cols + 1).arg(state);
        views.push_back(std::move(v));
    }
    cells_.update(std::move(views));
}

}  // namespace quorvy
