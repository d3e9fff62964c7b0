/*
 * Runs a chess game from the menu to its end, with two people or a computer opponent, and
 * publishes the board, clocks and coach text to the interface. A tap selects a piece or hands a
 * legal move to play, which applies it, looks for an end, charges the clock and schedules the
 * computer; the computer's answer comes back through play too. Mate, draws and lost time all end
 * in finish, which records the result. Leaving a game can store it as JSON, which is checked when
 * read back and put on the board by resume. Stopping cancels waiting steps and searches first, so
 * a late move cannot reach a changed board.
 */
#include "games/board/chess/ChessController.h"

#include "app/core/Log.h"
#include "data/stats/StatsQueries.h"
#include "framework/session/session_rules.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

namespace quorvy {

using namespace chess;

namespace {

// Passes the length along because a string_view need not end in a null character.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// One letter per piece. The colour travels in the letter's case, which piecesFrom reads back as
// upper case for White.
QString piecesText(const std::vector<Piece>& pieces) {
    QString out;
    for (Piece p : pieces) out += QLatin1Char(pieceLetter(p));
    return out;
}

// Captured pieces back from their letters; nothing when a letter is not a piece.
std::optional<std::vector<Piece>> piecesFrom(const QString& text) {
    std::vector<Piece> out;
    for (QChar ch : text) {
        const auto type = typeFromLetter(static_cast<char>(ch.toLatin1()));
        // One bad letter rejects the whole text rather than skipping a piece. A seventeenth letter
        // does the same, since a side has sixteen pieces.
        if (!type || out.size() >= 16) return std::nullopt;
        out.emplace_back(ch.isUpper() ? Color::White : Color::Black, *type);
    }
    return out;
}

QString modeLabel(const QString& mode) {
    if (mode == QLatin1String("learn")) return QStringLiteral("Learn with Coach");
    if (mode == QLatin1String("2p")) return QStringLiteral("2 Players");
    return QStringLiteral("vs Computer");
}

}  // namespace

// A phase change alters many of the published values, so it is passed on as changed and the
// setters of the phase need not do it themselves.
ChessController::ChessController(QObject* parent) : GameController(parent) {
    connect(this, &GameController::phaseChanged, this, &ChessController::changed);
}

// An unknown name leaves the mode as it is, and setting the present mode again sends no signal.
void ChessController::setMode(const QString& mode) {
    if (mode == mode_ || (mode != QLatin1String("ai") && mode != QLatin1String("2p") && mode != QLatin1String("learn") &&
                          mode != QLatin1String("drill")))
        return;
    mode_ = mode;
    emit changed();
}

// Text that does not parse as a level keeps the present one.
void ChessController::setLevel(const QString& level) {
    if (auto parsed = parseLevel(level.toStdString()); parsed && *parsed != level_) {
        level_ = *parsed;
        emit changed();
    }
}

// Stores the id of the control that was found, not the text passed in, so the member holds an id
// the lookup itself gave out.
void ChessController::setTimeControl(const QString& id) {
    const QString known = qs(findTimeControl(id.toStdString()).id);
    if (known == timeControl_) return;
    timeControl_ = known;
    emit changed();
}

QVariantList ChessController::timeControlGroups() const {
    QVariantList groups;
    for (const auto& g : chess::timeControlGroups()) {
        QVariantList options;
        for (const TimeControl* tc : g.controls)
            options << QVariantMap{{QStringLiteral("id"), qs(tc->id)},
                                   {QStringLiteral("label"), qs(displayLabel(*tc))},
                                   {QStringLiteral("description"), qs(displayDetail(*tc))}};
        groups << QVariantMap{{QStringLiteral("category"), qs(g.category)},
                              {QStringLiteral("groupName"), qs(g.groupName)},
                              {QStringLiteral("options"), options}};
    }
    return groups;
}

// Two seats are kept: the first plays White and the second Black, as nameOf reads them.
void ChessController::setParticipants(const QVariantList& players) {
    if (players == participants_) return;
    participants_ = players.mid(0, 2);
    emit changed();
}

// Gives 64 entries in square order, with an empty string for an empty square, so an entry's index
// is the square number that tap expects.
QStringList ChessController::board() const {
    QStringList out;
    for (Square s = 0; s < 64; ++s) {
        const Piece p = position_.pieceAt(s);
        out << (p.isEmpty() ? QString() : QString(QLatin1Char(pieceLetter(p))));
    }
    return out;
}

// A promotion offers several moves to one square, one for each piece it can become, so a target
// already listed is skipped.
QVariantList ChessController::targets() const {
    QVariantList out;
    if (selected_ == NoSquare) return out;
    for (Move m : legalMovesFrom(position_, selected_))
        if (!out.contains(m.to())) out << m.to();
    return out;
}

// Asks capturedSquare, as play does, instead of looking at the target: in an en passant capture
// the square moved to is empty.
QVariantList ChessController::captureTargets() const {
    QVariantList out;
    if (selected_ == NoSquare) return out;
    for (Move m : legalMovesFrom(position_, selected_))
        if (capturedSquare(position_, m) != NoSquare && !out.contains(m.to())) out << m.to();
    return out;
}

QVariantList ChessController::lastMove() const {
    if (!lastMove_) return {};
    return {lastMove_->from(), lastMove_->to()};
}

// Only the menu is excluded, so the mated king stays marked after the game is over.
int ChessController::checkSquare() const {
    if (inPhase(QLatin1String("menu")) || !inCheck(position_)) return NoSquare;
    return kingSquare(position_, position_.sideToMove());
}

QString ChessController::toMove() const {
    return position_.sideToMove() == Color::White ? QStringLiteral("white") : QStringLiteral("black");
}

// Outside two-player games White is the person and Black the computer, whatever names were
// entered. A seat with no name falls back to its colour.
QString ChessController::nameOf(Color c) const {
    const int seat = c == Color::White ? 0 : 1;
    if (mode_ != QLatin1String("2p")) return seat == 0 ? QStringLiteral("You") : QStringLiteral("Computer");
    const QString name = participants_.value(seat).toMap().value(QStringLiteral("name")).toString();
    return name.isEmpty() ? (seat == 0 ? QStringLiteral("White") : QStringLiteral("Black")) : name;
}

QString ChessController::capturedText(const std::vector<Piece>& pieces) {
    if (pieces.empty()) return QStringLiteral("—");
    QString out;
    for (Piece p : pieces) out += qs(pieceGlyph(p));
    return out;
}

// Guards tap. While the computer waits or searches, thinking_ holds input back; without a computer
// opponent both colours may be moved.
bool ChessController::humanToMove() const {
    return inPhase(QLatin1String("playing")) && !thinking_ && (!isAi() || position_.sideToMove() == Color::White);
}

QString ChessController::status() const {
    if (inPhase(QLatin1String("over"))) return QStringLiteral("Game finished");
    const Color side = position_.sideToMove();
    // Tested before check, so a checked computer still reads as thinking and the king warning is
    // left for a side moved by a person.
    if (isAi() && side == Color::Black) return QStringLiteral("Computer is thinking…");
    const QString name = nameOf(side);
    if (inCheck(position_)) {
        const QString owner = name == QLatin1String("You") ? QStringLiteral("Your") : QString::fromStdString(possessive(name.toStdString()));
        return owner + QStringLiteral(" king is in check!");
    }
    return QString::fromStdString(turnLabel(name.toStdString())) +
           (side == Color::White ? QStringLiteral(" (white)") : QStringLiteral(" (black)"));
}

QString ChessController::endTitle() const {
    if (endReason_ == QLatin1String("stalemate")) return QStringLiteral("Stalemate — draw!");
    if (endReason_ == QLatin1String("dead")) return QStringLiteral("Draw — insufficient material!");
    const bool timeout = endReason_ == QLatin1String("timeout");
    // Relies on the two draws above having returned: what remains without a winner is a flag that
    // fell when winnerOnTime gave nobody the win.
    if (!winner_) return QStringLiteral("Time out — draw!");
    const QString head = timeout ? QStringLiteral("Time out — ") : QStringLiteral("Checkmate — ");
    const QString tail = timeout ? QStringLiteral(" on time!") : QStringLiteral("!");
    // The pieces join to texts such as "Checkmate — you win!" or "Time out — computer wins on
    // time!".
    if (isAi()) return head + (*winner_ == Color::White ? QStringLiteral("you win") : QStringLiteral("computer wins")) + tail;
    return head + nameOf(*winner_) + QStringLiteral(" wins") + tail;
}

// Key under which results are recorded. Two-player games have no level, so they share one key;
// other modes append the level after a dash.
QString ChessController::variant() const {
    if (mode_ == QLatin1String("2p")) return QStringLiteral("2p");
    return mode_ + u'-' + level();
}

QString ChessController::bestText() const {
    if (mode_ != QLatin1String("ai") || !bestFor(variant())) return {};
    return QStringLiteral("You have checkmated this computer before!");
}

bool ChessController::timed() const { return clock_.control().kind != TimeControlKind::None; }
QString ChessController::whiteTime() const { return QString::fromStdString(formatClock(clock_.remaining(Color::White))); }
QString ChessController::blackTime() const { return QString::fromStdString(formatClock(clock_.remaining(Color::Black))); }

// Empty while no clock runs, so neither side is highlighted in an untimed or stopped game.
QString ChessController::activeClock() const {
    if (!clock_.running()) return {};
    return clock_.active() == Color::White ? QStringLiteral("white") : QStringLiteral("black");
}

// Begins a new session: the stored game is dropped and the tallies return to zero. playAgain skips
// both steps, so its score runs on from game to game.
void ChessController::start() {
    if (!canStart() || mode_ == QLatin1String("drill")) return;
    clearSaved();
    p1_ = p2_ = draws_ = 0;
    if (session()) session()->markStart(variant());
    beginGame();
}

void ChessController::playAgain() {
    if (inPhase(QLatin1String("menu"))) return;
    beginGame();
}

// Cancelling comes first, so that no tick or computer move can arrive once the flags below are
// cleared.
void ChessController::stopPlay() {
    cancelPending();  // the clock tick and any computer move, searching or waiting
    clock_.stop();
    thinking_ = false;
    selected_ = NoSquare;
}

// Arguments are evaluated before the call, so the game is written while the phase is still
// "playing", as canSave requires. The tests run from left to right and skip the write when there
// is no move to keep.
void ChessController::toMenu() {
    // Leaving by Back keeps the game, just as "Save & exit" does (a failed write is logged).
    // A game nobody has moved in yet is not worth keeping.
    leaveToMenu(canSave() && lastMove_ && writeSave());
}

// Both ways out of a game pass through here. With a saved game the record is read back from
// storage, so the menu offers what was really written.
void ChessController::leaveToMenu(bool saved) {
    keepSaved_ = false;
    stopPlay();
    if (saved) feed_.clear();
    enterMenu();
    if (saved) reloadSaved();
    refreshSavedTicker();
    emit changed();
    emit clockChanged();
}

// The menu shows how long ago the game was saved, a text that ages by itself. The signal every 30
// seconds makes it be read again, and the isWaiting test prevents a second timer beside the first.
void ChessController::refreshSavedTicker() {
    if (saved_ && inPhase(QLatin1String("menu"))) {
        if (!isWaiting(savedTicker_)) savedTicker_ = every(30'000, [this] { emit changed(); });
    } else {
        dropStep(savedTicker_);
    }
}

// Shared by a new game and a resumed one. It leaves tallies, coach feed, undo history and clock
// alone, since its two callers treat those differently.
void ChessController::resetBoard() {
    stopPlay();
    position_ = Position::start();
    capturedByWhite_.clear();
    capturedByBlack_.clear();
    lastMove_.reset();
    winner_.reset();
    endReason_.clear();
    // Row 6, column 4 is e2: rows count from the top of the board, so row 0 is the eighth rank.
    focusSquare_ = makeSquare(6, 4);
    hint_.reset();
    resetRound();
    setPhase(QStringLiteral("playing"));
}

void ChessController::beginGame() {
    keepSaved_ = false;
    resetBoard();
    feed_.clear();
    undo_.clear();
    if (isLearn()) feed_.post(greetingMessage(random()));
    // Learning is untimed whatever control was picked in the menu; the pick itself is kept for the
    // other modes.
    const TimeControl& control = findTimeControl(mode_ == QLatin1String("learn") ? "none" : timeControl_.toStdString());
    // An untimed control leaves the clock stopped, and then no timer is started. Otherwise the
    // display and the flag are checked ten times a second.
    clock_.start(control, startingValues(control), Color::White, now());
    if (clock_.running()) clockTimer_ = every(100, [this] { tickClock(); });
    playSfx(QStringLiteral("pop"));
    emit changed();
    emit clockChanged();
    scheduleComputer();
}

// With a piece selected, a tap on one of its legal targets plays the move. Any other tap falls
// through to choosing or clearing the selection.
void ChessController::tap(int square) {
    if (!humanToMove() || !isValidSquare(square)) return;
    focusSquare_ = square;
    if (selected_ != NoSquare && square != selected_) {
        // The first legal move to the target: a promotion therefore always becomes a queen.
        const MoveList moves = legalMovesFrom(position_, selected_);
        for (Move m : moves) {
            if (m.to() != square) continue;
            selected_ = NoSquare;
            play(m);
            return;
        }
    }
    const Piece p = position_.pieceAt(square);
    // Tapping the selected piece again, an empty square or an enemy piece clears the selection.
    // Another piece of the side to move takes it over directly.
    if (square == selected_ || p.isEmpty() || p.color() != position_.sideToMove()) {
        selected_ = NoSquare;
    } else {
        selected_ = square;
        playSfx(QStringLiteral("click"));
    }
    emit changed();
}

void ChessController::moveFocus(const QString& direction) {
    int row = rowOf(focusSquare_), col = colOf(focusSquare_);
    // Adding 7 modulo 8 is a step back that wraps without going negative: row 0 becomes (0 + 7) %
    // 8 = 7, the opposite edge.
    if (direction == QLatin1String("up")) row = (row + 7) % 8;
    else if (direction == QLatin1String("down")) row = (row + 1) % 8;
    else if (direction == QLatin1String("left")) col = (col + 7) % 8;
    else if (direction == QLatin1String("right")) col = (col + 1) % 8;
    focusSquare_ = makeSquare(row, col);
    emit changed();
}

// Takes moves from both tap and the computer and expects a legal one, as it does not check. The
// order matters: whatever needs the old board comes before applyMove, and the end of the game is
// looked for before the next turn is scheduled.
void ChessController::play(Move move) {
    const Color mover = position_.sideToMove();
    const Position before = position_;
    hint_.reset();
    if (isLearn() && mover == Color::White) {
        // Pushed before the move and for White alone, so one take-back undoes White's move
        // together with the reply to it.
        undo_.push({position_, capturedByWhite_, capturedByBlack_, lastMove_});
        // Depth-2 scoring of every move takes a few milliseconds: it runs here.
        if (const auto grade = gradeMove(position_, move)) feed_.post(gradeMessage(position_, move, *grade, random()));
    }
    // The captured piece must be read now, as applyMove removes it from the board. It is listed
    // under the side that took it.
    const Square taken = capturedSquare(position_, move);
    if (taken != NoSquare) (mover == Color::White ? capturedByWhite_ : capturedByBlack_).push_back(position_.pieceAt(taken));
    position_ = applyMove(position_, move);
    lastMove_ = move;
    selected_ = NoSquare;
    if (isLearn() && mover == Color::Black) feed_.postAll(computerMoveMessages(before, move));
    const Status st = chess::status(position_);
    // Board results come before the clock: a mating move wins even if the mover's time ran out
    // since the last tick.
    if (st == Status::Checkmate) return finish(mover, QStringLiteral("checkmate"));
    if (st == Status::Stalemate) return finish(std::nullopt, QStringLiteral("stalemate"));
    // Neither side can ever mate: the game is drawn at once rather than played on forever.
    if (isDeadPosition(position_)) return finish(std::nullopt, QStringLiteral("dead"));
    // The move stays on the board although time was up. Whether the opponent wins or the game is
    // drawn depends on winnerOnTime for that position.
    if (clock_.running() && clock_.onMove(mover, now())) {
        dropStep(clockTimer_);
        return finish(winnerOnTime(position_, mover), QStringLiteral("timeout"));
    }
    // One sound per move: a capture outranks a check, and a plain move slides.
    playSfx(taken != NoSquare ? QStringLiteral("match") : st == Status::Check ? QStringLiteral("tick") : QStringLiteral("slide"));
    // A resumed game rewrites its record after each move, so that closing the program loses
    // nothing. A game that ends has returned above and is cleared in finish.
    if (keepSaved_ && canSave()) writeSave();
    emit changed();
    emit clockChanged();
    scheduleComputer();
}

void ChessController::tickClock() {
    if (!inPhase(QLatin1String("playing")) || !clock_.running()) return;
    // Catches a side that lets its time run out without moving; play covers the one that moves too
    // late.
    if (const auto flagged = clock_.tick(now())) {
        dropStep(clockTimer_);
        finish(winnerOnTime(position_, *flagged), QStringLiteral("timeout"));
        return;
    }
    emit clockChanged();
}

// Returns at once unless a computer opponent is to move as Black, so callers need not ask whose
// turn it is.
void ChessController::scheduleComputer() {
    if (!isAi() || !inPhase(QLatin1String("playing")) || position_.sideToMove() != Color::Black) return;
    // Set before the delay begins, so taps are refused during both the pause and the search.
    thinking_ = true;
    emit changed();
    // A fixed delay of zero or more replaces the random thinking pause; a negative value means
    // that none is set.
    after(fixedDelayMs_ >= 0 ? fixedDelayMs_ : thinkingDelayMs(random()), [this] {
        // A deeper search can take longer than a frame: it runs on a worker and stops when
        // the game is left.
        const Position pos = position_;
        // The worker gets its own copies and does not touch the controller's members, which belong
        // to the interface thread and may change during the search.
        const Level level = level_;
        const Random random = this->random();
        runInBackground<std::optional<Move>>(
            [pos, level, random](const std::atomic_bool& cancelled) { return chooseMove(pos, level, random, &cancelled); },
            [this](std::optional<Move> move) {
                // Cleared before play, which announces the new state: White could not move if the
                // flag were still up. With no move found, the signal alone ends the thinking text.
                thinking_ = false;
                if (move) play(*move);
                else emit changed();
            });
    });
}

// Every end of a game comes here. The winner and reason are stored before endTitle reads them, and
// the tally is raised before the subtitle, so the session line already includes this game.
void ChessController::finish(std::optional<Color> winner, const QString& reason) {
    stopPlay();
    winner_ = winner;
    endReason_ = reason;
    RoundEnd end;
    if (!winner) {
        end.outcome = QStringLiteral("draw");
        ++draws_;
    } else {
        (*winner == Color::White ? p1_ : p2_) += 1;
        // Losing is possible only against the computer. Between two people a win for Black is
        // still reported as a win.
        end.outcome = isAi() && *winner == Color::Black ? QStringLiteral("lose") : QStringLiteral("win");
    }
    end.title = endTitle();
    end.subtitle = QStringLiteral("Session: %1 %2 — %3 %4 (%5 draws)").arg(whiteName()).arg(p1_).arg(p2_).arg(blackName()).arg(draws_);
    if (isLearn()) {
        if (reason == QLatin1String("stalemate")) feed_.post(stalemateMessage());
        else if (reason == QLatin1String("checkmate")) feed_.post(winner == Color::White ? userMatesMessage() : computerMatesMessage());
    }
    // A finished game must not be offered for resuming, so its record goes as well.
    clearSaved();
    if (session()) {
        // A win over the computer is submitted with a flat score of 100. Its losses and draws
        // submit no result, and bestText merely asks whether such a win exists.
        if (isAi() && winner == Color::White) {
            const QVariantMap r = session()->submitResult({{QStringLiteral("variant"), variant()}, {QStringLiteral("score"), 100}});
            if (r.contains(QStringLiteral("error"))) logFailure(QStringLiteral("Failed to record a chess result"), r.value(QStringLiteral("error")).toString());
        } else if (mode_ == QLatin1String("2p")) {
            // Seats without a name are recorded as White and Black.
            QVariantList seats = participants_.mid(0, 2);
            while (seats.size() < 2) seats << QVariantMap{};
            for (int seat = 0; seat < 2; ++seat) {
                QVariantMap p = seats[seat].toMap();
                p.insert(QStringLiteral("name"), nameOf(seat == 0 ? Color::White : Color::Black));
                seats[seat] = p;
            }
            // Stays empty on a draw. An empty optional equals neither 0 nor 1, so both seats then
            // score 0.0, while a win for White gives 1.0 and 0.0.
            const std::optional<int> winnerSeat = winner ? std::optional<int>(*winner == Color::White ? 0 : 1) : std::nullopt;
            recordPassAndPlay(QStringLiteral("2p"), seats, {winnerSeat == 0 ? 1.0 : 0.0, winnerSeat == 1 ? 1.0 : 0.0}, winnerSeat);
        }
    }
    finishRound(std::move(end));
    emit changed();
    emit clockChanged();
}

bool ChessController::canSave() const {
    return inPhase(QLatin1String("playing")) && mode_ != QLatin1String("drill") && canSaveGame();
}

// Builds a line such as "vs Computer · untimed · saved", followed by the age of the record, worked
// out anew at each call.
QString ChessController::savedDetail() const {
    if (!saved_) return {};
    const TimeControl& tc = findTimeControl(saved_->timeControl.toStdString());
    const QString control = tc.kind == TimeControlKind::None ? QStringLiteral("untimed") : qs(displayLabel(tc));
    return modeLabel(saved_->mode) + QStringLiteral(" · ") + control + QStringLiteral(" · saved ") +
           relativeTimeText(saved_->savedAt, QDateTime::currentMSecsSinceEpoch());
}

void ChessController::saveAndExit() {
    if (!canSave()) return;
    // On a failed write the game stays on screen so nothing is lost.
    if (!writeSave()) return;
    playSfx(QStringLiteral("click"));
    leaveToMenu(true);
}

bool ChessController::writeSave() {
    clock_.tick(now());  // charge the side to move up to now
    QJsonArray people;
    for (const QVariant& p : participants_) people << QJsonObject::fromVariantMap(p.toMap());
    const bool learning = mode_ == QLatin1String("learn");
    // The position is stored as FEN, captured pieces as letters and the last move as UCI text, or
    // null when there is none. reloadSaved reads the same keys, so a key must change in both
    // places.
    const QJsonObject record{
        {QStringLiteral("mode"), mode_},
        {QStringLiteral("aiLevel"), level()},
        {QStringLiteral("state"), QString::fromStdString(toFen(position_))},
        {QStringLiteral("captured"), QJsonObject{{QStringLiteral("w"), piecesText(capturedByWhite_)},
                                                 {QStringLiteral("b"), piecesText(capturedByBlack_)}}},
        {QStringLiteral("lastMove"), lastMove_ ? QJsonValue(QString::fromStdString(toUci(*lastMove_))) : QJsonValue()},
        {QStringLiteral("sessionScores"), QJsonObject{{QStringLiteral("p1"), p1_}, {QStringLiteral("p2"), p2_}, {QStringLiteral("draws"), draws_}}},
        {QStringLiteral("participants"), people},
        {QStringLiteral("timeControlId"), learning ? QStringLiteral("none") : qs(clock_.control().id)},
        {QStringLiteral("clock"), QJsonObject{{QStringLiteral("w"), static_cast<qint64>(clock_.remaining(Color::White))},
                                              {QStringLiteral("b"), static_cast<qint64>(clock_.remaining(Color::Black))}}},
        {QStringLiteral("savedAt"), QDateTime::currentMSecsSinceEpoch()}};
    return saveGameState(record, QStringLiteral("Failed to save the chess game"));
}

void ChessController::reloadSaved() {
    // Remembers whether a saved game was on offer: if storage turns out empty, the interface is
    // told only when something disappeared.
    const bool had = saved_.has_value();
    saved_.reset();
    const auto stored = loadGameState(QStringLiteral("Failed to load the saved chess game"));
    if (!stored) {
        refreshSavedTicker();
        if (had) emit changed();
        return;
    }
    const QJsonObject o = stored->toObject();
    SavedGame g;
    g.mode = o.value(QStringLiteral("mode")).toString();
    const auto level = parseLevel(o.value(QStringLiteral("aiLevel")).toString().toStdString());
    const FenResult fen = parseFen(o.value(QStringLiteral("state")).toString().toStdString());
    const QJsonObject captured = o.value(QStringLiteral("captured")).toObject();
    const auto byWhite = piecesFrom(captured.value(QStringLiteral("w")).toString());
    const auto byBlack = piecesFrom(captured.value(QStringLiteral("b")).toString());
    // The order protects the later tests: the position is dereferenced only after fen is known to
    // be good. Finished positions are refused because nobody could move in them.
    bool ok = (g.mode == QLatin1String("ai") || g.mode == QLatin1String("learn") || g.mode == QLatin1String("2p")) && level && fen &&
              byWhite && byBlack && chess::status(*fen.position) != Status::Checkmate &&
              chess::status(*fen.position) != Status::Stalemate;
    if (ok) {
        g.level = *level;
        g.position = *fen.position;
        g.capturedByWhite = *byWhite;
        g.capturedByBlack = *byBlack;
        g.timeControl = qs(findTimeControl(o.value(QStringLiteral("timeControlId")).toString().toStdString()).id);
        if (g.mode == QLatin1String("learn")) g.timeControl = QStringLiteral("none");
        for (const QJsonValue& p : o.value(QStringLiteral("participants")).toArray()) g.participants << p.toObject().toVariantMap();
        g.participants = g.participants.mid(0, 2);
        // A two-player record with one participant or none is treated as unreadable, since nobody
        // could be named for the other seat.
        if (g.mode == QLatin1String("2p") && g.participants.size() != 2) ok = false;
        const QJsonObject scores = o.value(QStringLiteral("sessionScores")).toObject();
        // A missing score reads as 0 and a negative one is raised to 0.
        g.p1 = std::max(0, scores.value(QStringLiteral("p1")).toInt());
        g.p2 = std::max(0, scores.value(QStringLiteral("p2")).toInt());
        g.draws = std::max(0, scores.value(QStringLiteral("draws")).toInt());
        const QJsonObject clock = o.value(QStringLiteral("clock")).toObject();
        const ClockValues start = startingValues(findTimeControl(g.timeControl.toStdString()));
        // A damaged clock falls back to the control's starting values rather than a flagged side.
        const auto clockValue = [&](const char* key, std::int64_t fallback) {
            // A missing or non-numeric entry reads as -1. That and a stored 0 both fail v > 0 and
            // give the fallback.
            const qint64 v = clock.value(QLatin1String(key)).toInteger(-1);
            return v > 0 ? static_cast<std::int64_t>(v) : fallback;
        };
        g.clock = {clockValue("w", start.white), clockValue("b", start.black)};
        const std::string last = o.value(QStringLiteral("lastMove")).toString().toStdString();
        // Takes the two squares and drops any promotion letter: "e7e8q" becomes e7 to e8, which is
        // enough to mark the move on the board.
        if (last.size() >= 4) {
            const auto from = parseSquare(last.substr(0, 2));
            const auto to = parseSquare(last.substr(2, 2));
            if (from && to) g.lastMove = Move(*from, *to);
        }
        // A record without a time counts as saved just now.
        g.savedAt = o.value(QStringLiteral("savedAt")).toInteger(QDateTime::currentMSecsSinceEpoch());
    }
    if (!ok) {
        // A record that cannot be played on is dropped, never half restored.
        logFailure(QStringLiteral("Discarded an unreadable saved chess game"), QString());
        clearGameState(QStringLiteral("Failed to clear the saved chess game"));
    } else {
        saved_ = std::move(g);
    }
    refreshSavedTicker();
    emit changed();
}

// Storage is cleared even when saved_ is empty, as a game may have been written without being read
// back. The signal is sent only if the offer in the menu changes.
void ChessController::clearSaved() {
    clearGameState(QStringLiteral("Failed to clear the saved chess game"));
    if (saved_) {
        saved_.reset();
        emit changed();
    }
}

void ChessController::discard() {
    clearSaved();
}

void ChessController::resume() {
    if (!saved_) return;
    const SavedGame g = *saved_;  // the record stays stored until the game ends or a new one starts
    mode_ = g.mode;
    level_ = g.level;
    timeControl_ = g.timeControl;
    participants_ = g.participants;
    // Must come before the values below, because it empties the board state they restore. The mode
    // and level are set ahead of it.
    resetBoard();
    position_ = g.position;
    capturedByWhite_ = g.capturedByWhite;
    capturedByBlack_ = g.capturedByBlack;
    lastMove_ = g.lastMove;
    p1_ = g.p1;
    p2_ = g.p2;
    draws_ = g.draws;
    feed_.clear();
    // The undo history is not part of the record, so moves made before saving cannot be taken
    // back.
    undo_.clear();
    if (isLearn()) feed_.post(welcomeBackMessage());
    if (session()) session()->markStart(variant());
    keepSaved_ = true;
    // The clock goes on from the saved remaining times, with the side to move as the active one
    // rather than White.
    clock_.start(findTimeControl(timeControl_.toStdString()), g.clock, position_.sideToMove(), now());
    if (clock_.running()) clockTimer_ = every(100, [this] { tickClock(); });
    playSfx(QStringLiteral("pop"));
    emit changed();
    emit clockChanged();
    // The game may have been saved while the computer was thinking; with Black to move, its search
    // starts afresh here.
    scheduleComputer();
}

QVariantList ChessController::coachMessages() const {
    QVariantList out;
    for (const CoachMessage& m : feed_.messages())
        out << QVariantMap{{QStringLiteral("id"), m.id},
                           {QStringLiteral("tone"), qs(toneId(m.tone))},
                           {QStringLiteral("icon"), qs(toneIcon(m.tone))},
                           {QStringLiteral("title"), QString::fromStdString(m.title)},
                           {QStringLiteral("body"), QString::fromStdString(m.body)}};
    return out;
}

QVariantList ChessController::hintMove() const {
    if (!hint_) return {};
    return {hint_->from(), hint_->to()};
}

// Puts back the board as it stood before White's last move, including captures and the move mark.
// The clock needs no undoing, as learning games are untimed.
void ChessController::takeBack() {
    if (!canUndo()) return;
    const auto snapshot = undo_.pop();
    if (!snapshot) return;
    position_ = snapshot->position;
    capturedByWhite_ = snapshot->capturedByWhite;
    capturedByBlack_ = snapshot->capturedByBlack;
    lastMove_ = snapshot->lastMove;
    selected_ = NoSquare;
    hint_.reset();
    feed_.post(undoMessage(random()));
    playSfx(QStringLiteral("click"));
    // Keeps the record in step with the board, so that resuming does not bring back the moves just
    // undone.
    if (keepSaved_ && canSave()) writeSave();
    emit changed();
}

// Marks a move without playing it. The mark stays until a move, a take-back or a new board clears
// it; when no hint is found, nothing changes.
void ChessController::hint() {
    if (!canHint()) return;
    const auto found = findHint(position_, random());
    if (!found) return;
    hint_ = found->move;
    feed_.post(hintMessage(position_, *found));
    playSfx(QStringLiteral("click"));
    emit changed();
}

}  // namespace quorvy
