/*
 * Presents an online chess match to the view and sends the viewer's moves, reading the board, turn
 * and clock afresh from the session's JSON state instead of keeping a copy. What it does keep is
 * the selection with its targets, the focus square and a few markers that tell sync() what has
 * already been handled. A tap goes through select(), which asks the session which squares are
 * legal, and a second tap sends the move. sync() brings the markers up to date, reports the end of
 * a round and starts or stops the clock tick. The tick refreshes the times and claims a timeout
 * when the side to move has run out.
 */
#include "games/board/chess/ChessOnlineController.h"

#include "games/board/chess/chess_online_view.h"
#include "games/board/chess/time_control.h"

#include <QJsonArray>

#include <cmath>

namespace quorvy {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
// A view need not end in a zero byte, so the length is passed explicitly.
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }
std::string ss(const QString& s) { return s.toStdString(); }

// Anything but "b" counts as white, including an empty or missing value, which matches toMove().
chess::Color colorOf(const QString& id) { return id == QLatin1String("b") ? chess::Color::Black : chess::Color::White; }

// The clock record of an online state (an untimed `none` record when it has none).
chess::ClockRecord clockOf(const QJsonObject& state) {
    // A missing object reads as an empty one, so the lines below fall back to "none", 0 ms and
    // unset fields.
    const QJsonObject c = state.value(QStringLiteral("clock")).toObject();
    chess::ClockRecord r;
    r.controlId = c.value(QStringLiteral("control")).toString(QStringLiteral("none")).toStdString();
    const QJsonObject remaining = c.value(QStringLiteral("remainingMs")).toObject();
    // White comes first, then black. The values are read as doubles because toInt() gives 0 for
    // numbers beyond 32 bits.
    r.remainingMs = {static_cast<std::int64_t>(remaining.value(QStringLiteral("w")).toDouble()),
                     static_cast<std::int64_t>(remaining.value(QStringLiteral("b")).toDouble())};
    // Null or missing leaves the start unset, which activeClock() and tickClock() take to mean
    // that no clock is running.
    const QJsonValue started = c.value(QStringLiteral("turnStartedAt"));
    if (started.isDouble()) r.turnStartedAt = static_cast<std::int64_t>(started.toDouble());
    const QJsonValue flagged = c.value(QStringLiteral("flaggedColor"));
    if (flagged.isString()) r.flaggedColor = colorOf(flagged.toString());
    return r;
}

// Squares that are missing, empty or hold an unknown type stay as default cells, and entries past
// the 64th are ignored.
chess::online::Cells cellsOf(const QJsonObject& state) {
    chess::online::Cells cells{};
    const QJsonArray board = state.value(QStringLiteral("board")).toArray();
    for (int sq = 0; sq < 64 && sq < board.size(); ++sq) {
        const QJsonObject p = board[sq].toObject();
        const QString type = p.value(QStringLiteral("type")).toString();
        // Skips empty squares, whose type reads as an empty string, and makes type[0] valid below.
        if (type.size() != 1) continue;
        const auto t = chess::typeFromLetter(type[0].toLatin1());
        if (t && *t != chess::PieceType::None) cells[static_cast<std::size_t>(sq)] = chess::Piece(colorOf(p.value(QStringLiteral("color")).toString()), *t);
    }
    return cells;
}

QString glyphs(const std::vector<chess::Piece>& pieces) {
    if (pieces.empty()) return QStringLiteral("—");
    QString out;
    for (chess::Piece p : pieces) out += qs(chess::pieceGlyph(p));
    return out;
}

}  // namespace

ChessOnlineController::ChessOnlineController(QObject* parent) : OnlineBoardController(parent) {}

// An empty object stands for an empty square, a square off the board and a missing session alike,
// so callers test isEmpty() or compare a field.
QJsonObject ChessOnlineController::pieceAt(int square) const {
    if (!online_ || square < 0 || square > 63) return {};
    return online_->state().value(QStringLiteral("board")).toArray().at(square).toObject();
}

// The list has 64 entries even without a state, since reading past the end of a JSON array gives
// an undefined value. White pieces are upper case, black ones lower case, empty squares an empty
// string.
QStringList ChessOnlineController::board() const {
    QStringList out;
    const QJsonArray cells = online_ ? online_->state().value(QStringLiteral("board")).toArray() : QJsonArray();
    for (int sq = 0; sq < 64; ++sq) {
        const QJsonObject p = cells.at(sq).toObject();
        const QString type = p.value(QStringLiteral("type")).toString();
        out << (p.value(QStringLiteral("color")).toString() == QLatin1String("w") ? type.toUpper() : type.toLower());
    }
    return out;
}

// Seat 0 plays white and seat 1 black. Any other seat gives an empty string, so such a viewer sees
// the board from white's side.
QString ChessOnlineController::myColor() const {
    const int seat = online_ ? online_->mySeat() : -1;
    return seat == 0 ? QStringLiteral("w") : seat == 1 ? QStringLiteral("b") : QString();
}

bool ChessOnlineController::flipped() const { return myColor() == QLatin1String("b"); }

QVariantList ChessOnlineController::lastMove() const {
    if (!online_) return {};
    const QJsonObject m = online_->state().value(QStringLiteral("lastMove")).toObject();
    if (m.isEmpty()) return {};
    return {m.value(QStringLiteral("from")).toInt(), m.value(QStringLiteral("to")).toInt()};
}

// Finds the king of the side whose turn it is, so this relies on the state still naming the mated
// side as "turn" after checkmate. Gives -1 when there is no check.
int ChessOnlineController::checkSquare() const {
    if (!online_) return -1;
    const QJsonObject state = online_->state();
    const QString st = state.value(QStringLiteral("status")).toString();
    if (st != QLatin1String("check") && st != QLatin1String("checkmate")) return -1;
    const QString side = state.value(QStringLiteral("turn")).toString();
    const QJsonArray cells = state.value(QStringLiteral("board")).toArray();
    for (int sq = 0; sq < cells.size(); ++sq) {
        const QJsonObject p = cells[sq].toObject();
        if (p.value(QStringLiteral("type")).toString() == QLatin1String("k") && p.value(QStringLiteral("color")).toString() == side) return sq;
    }
    return -1;
}

QString ChessOnlineController::toMove() const {
    return online_ && online_->state().value(QStringLiteral("turn")).toString() == QLatin1String("b") ? QStringLiteral("black")
                                                                                                         : QStringLiteral("white");
}

// Only the upper bound is tested, so seat must not be negative; sync() checks the winner's index
// before passing it.
QString ChessOnlineController::nameOf(int seat) const {
    const QString fallback = seat == 0 ? QStringLiteral("White") : QStringLiteral("Black");
    if (!online_) return fallback;
    const QStringList ids = online_->playerIds();
    return seat < ids.size() ? online_->memberName(ids[seat], fallback) : fallback;
}

// Worked out from the pieces on the board alone; no list of captures is read from the state.
QString ChessOnlineController::capturedByWhite() const {
    return glyphs(chess::online::capturedBy(cellsOf(online_ ? online_->state() : QJsonObject()), chess::Color::White));
}

QString ChessOnlineController::capturedByBlack() const {
    return glyphs(chess::online::capturedBy(cellsOf(online_ ? online_->state() : QJsonObject()), chess::Color::Black));
}

QString ChessOnlineController::status() const {
    // Until a state arrives, a load error takes the place of the joining text.
    if (!online_ || !online_->hasState()) {
        if (online_ && !online_->loadError().isEmpty()) return online_->loadError();
        return QStringLiteral("Joining the game…");
    }
    const bool mine = online_->isMyTurn();
    const QString mover = mine ? QStringLiteral("You") : nameOf(toMove() == QLatin1String("black") ? 1 : 0);
    const bool check = online_->state().value(QStringLiteral("status")).toString() == QLatin1String("check");
    return qs(chess::online::statusText(complete(), check, mine, ss(mover)));
}

QVariantList ChessOnlineController::players() const {
    if (!online_) return {};
    return online_->participants({QStringLiteral("White"), QStringLiteral("Black")});
}

// The game-over notice comes before the state, which is used when the notice holds no winner as a
// string. The result is -1 both for no winner and for an id that is not among the players.
int ChessOnlineController::winnerIndex() const {
    if (!online_) return -1;
    const QJsonValue fromNotice = online_->gameOver().value(QStringLiteral("winnerPlayerId"));
    const QString winner = fromNotice.isString() ? fromNotice.toString()
                                                 : online_->state().value(QStringLiteral("winnerPlayerId")).toString();
    return winner.isEmpty() ? -1 : static_cast<int>(online_->playerIds().indexOf(winner));
}

bool ChessOnlineController::timed() const {
    return online_ && online_->hasState() && clockOf(online_->state()).controlId != "none";
}

qint64 ChessOnlineController::remainingMs(const QString& color) const {
    if (!online_) return 0;
    const QJsonObject state = online_->state();
    const chess::Color side = colorOf(state.value(QStringLiteral("turn")).toString());
    chess::ClockRecord clock = clockOf(state);
    // A finished game's clocks stand still where they stopped.
    if (complete() || clock.flaggedColor) clock.turnStartedAt.reset();
    // The server's time is used, not the device's, because turnStartedAt comes from the server's
    // state.
    return chess::remainingMs(clock, colorOf(color), side, static_cast<std::int64_t>(online_->serverNow()));
}

QString ChessOnlineController::whiteTime() const { return qs(chess::formatClock(remainingMs(QStringLiteral("w")))); }
QString ChessOnlineController::blackTime() const { return qs(chess::formatClock(remainingMs(QStringLiteral("b")))); }
// timed() is asked first because an untimed record defaults to 0 ms, which could otherwise show as
// low.
bool ChessOnlineController::whiteLow() const { return timed() && remainingMs(QStringLiteral("w")) <= chess::LowTimeMs; }
bool ChessOnlineController::blackLow() const { return timed() && remainingMs(QStringLiteral("b")) <= chess::LowTimeMs; }

// Empty when no clock is running: untimed, finished, not yet started or flagged. sync() uses this
// to decide whether to tick.
QString ChessOnlineController::activeClock() const {
    if (!timed() || complete()) return {};
    const chess::ClockRecord clock = clockOf(online_->state());
    if (!clock.turnStartedAt || clock.flaggedColor) return {};
    return toMove();
}

// Does not emit changed(); the callers do so once their own updates are done.
void ChessOnlineController::clearSelection() {
    selected_ = -1;
    targets_.clear();
    captureTargets_.clear();
}

// Holds no move rules: it previews a move to each other square and keeps those the session
// accepts. online_ must be set.
void ChessOnlineController::select(int square) {
    clearSelection();
    selected_ = square;
    const QJsonObject piece = pieceAt(square);
    const bool pawn = piece.value(QStringLiteral("type")).toString() == QLatin1String("p");
    for (int to = 0; to < 64; ++to) {
        if (to == square) continue;
        QVariantMap move{{QStringLiteral("from"), square}, {QStringLiteral("to"), to}};
        // A pawn reaching row 0 or 7 promotes to a queen, as in a move from 12 to 4, where 4 / 8
        // is 0. tap() builds the move the same way, so what is sent is what was previewed.
        if (pawn && (to / 8 == 0 || to / 8 == 7)) move.insert(QStringLiteral("promotion"), QStringLiteral("q"));
        if (!online_->previewMove(move).value(QStringLiteral("ok")).toBool()) continue;
        // For example, a pawn going from 28 to an empty 19 changes column from 4 to 3 and is
        // marked as a capture.
        targets_ << to;
        // A capture lands on a piece, or is a pawn's sideways step (en passant).
        if (!pieceAt(to).isEmpty() || (pawn && to % 8 != square % 8)) captureTargets_ << to;
    }
}

void ChessOnlineController::tap(int square) {
    if (!viewerToPlay() || square < 0 || square > 63) return;
    focusSquare_ = square;
    if (selected_ >= 0 && targets_.contains(square)) {
        // The capture flag and the move are taken before clearSelection(), which wipes the values
        // they come from.
        const bool capture = captureTargets_.contains(square);
        QVariantMap move{{QStringLiteral("from"), selected_}, {QStringLiteral("to"), square}};
        if (pieceAt(selected_).value(QStringLiteral("type")).toString() == QLatin1String("p") && (square / 8 == 0 || square / 8 == 7))
            move.insert(QStringLiteral("promotion"), QStringLiteral("q"));
        clearSelection();
        // The selection is gone whether or not the move is accepted; the sound plays only if it
        // is.
        if (online_->sendMove(move)) playSfx(capture ? QStringLiteral("match") : QStringLiteral("slide"));
    } else if (square != selected_ && pieceAt(square).value(QStringLiteral("color")).toString() == myColor()) {
        // Another piece of the viewer's own moves the selection there. Tapping the selected piece
        // again ends in the branch below and deselects it.
        select(square);
    } else {
        clearSelection();
    }
    emit changed();
}

void ChessOnlineController::moveFocus(const QString& direction) {
    // On a turned board the viewer's "up" goes towards rank 1.
    const bool turned = flipped();
    int row = focusSquare_ / 8, col = focusSquare_ % 8;
    const bool up = direction == QLatin1String("up"), down = direction == QLatin1String("down");
    const bool left = direction == QLatin1String("left"), right = direction == QLatin1String("right");
    // Adding 7 modulo 8 steps back by one and wraps from 0 to 7 without going negative. On a
    // turned board both axes are mirrored: from 12, "up" goes from row 1 to row 2, giving 20.
    if ((up && !turned) || (down && turned)) row = (row + 7) % 8;
    else if ((down && !turned) || (up && turned)) row = (row + 1) % 8;
    else if ((left && !turned) || (right && turned)) col = (col + 7) % 8;
    else if ((right && !turned) || (left && turned)) col = (col + 1) % 8;
    else return;
    focusSquare_ = row * 8 + col;
    emit changed();
}

// Emits first, so the shown times refresh even when no claim follows. The claim concerns whichever
// side is to move, the viewer's own included.
void ChessOnlineController::tickClock() {
    emit clockChanged();
    if (!online_ || !timed() || complete()) return;
    const QJsonObject state = online_->state();
    const chess::ClockRecord clock = clockOf(state);
    if (!clock.turnStartedAt || clock.flaggedColor) return;
    const int moveCount = state.value(QStringLiteral("moveCount")).toInt();
    if (claimedForMove_ == moveCount || remainingMs(state.value(QStringLiteral("turn")).toString()) > 0) return;
    // Allows one claim per move: after a claim at move count 14, later ticks return early until
    // the count changes. It is set before the call so that a nested tick would already see it.
    claimedForMove_ = moveCount;
    online_->claimTimeout();
}

void ChessOnlineController::sync() {
    if (!online_ || !online_->active()) {
        emit changed();
        return;
    }
    // The focus is reset only when the viewer's side changes, so other syncs leave the keyboard
    // position alone.
    if (flipped() != wasFlipped_) {
        wasFlipped_ = flipped();
        focusSquare_ = wasFlipped_ ? 12 : 52;  // the king's pawn from the viewer's side
    }
    // A new state (the server's, or the viewer's own move shown) drops a stale selection.
    if (online_->stateVersion() != shownVersion_) {
        shownVersion_ = online_->stateVersion();
        clearSelection();
    }
    // A new match can reach the same move count again, and a leftover value would then block its
    // timeout claim.
    if (!complete() && !inPhase(QLatin1String("playing"))) claimedForMove_ = -1;  // a new match
    if (followPhase()) {
        clearSelection();
        const QJsonObject notice = online_->gameOver();
        const QJsonObject state = online_->state();
        const int winner = winnerIndex();
        const QString winnerId = winner >= 0 ? online_->playerIds().value(winner) : QString();
        // A known winner overrides a draw flag; without one, a flag in either the notice or the
        // state is enough.
        const bool draw = winner < 0 && (notice.value(QStringLiteral("isDraw")).toBool() || state.value(QStringLiteral("isDraw")).toBool());
        chess::online::EndFacts facts;
        facts.resigned = online_->resigned();
        // Stays false when neither a winner nor a draw is known.
        facts.decided = winner >= 0 || draw;
        facts.viewerResigned = facts.resigned && notice.value(QStringLiteral("resignedPlayerId")).toString() == online_->myPlayerId();
        facts.isDraw = draw;
        // The empty test keeps a viewer without a player id from matching a missing winner and
        // being told they won.
        facts.viewerWon = !winnerId.isEmpty() && winnerId == online_->myPlayerId();
        facts.timeout = clockOf(state).flaggedColor.has_value();
        facts.winnerName = ss(winner >= 0 ? nameOf(winner) : QString());
        facts.resignationLine = ss(online_->resignationLine());
        facts.whiteName = ss(whiteName());
        facts.blackName = ss(blackName());
        const auto text = chess::online::endText(facts);
        RoundEnd end;
        end.outcome = qs(text.outcome);
        end.title = qs(text.title);
        end.subtitle = qs(text.subtitle);
        finishRound(end);
    }
    const bool running = !complete() && timed() && activeClock() != QString();
    // sync() can run many times in one game, so the tick is started only if none is waiting.
    if (running && !isWaiting(clockStep_)) clockStep_ = every(kClockTickMs, [this] { tickClock(); });
    else if (!running) dropStep(clockStep_);
    emit changed();
    // Updates the times at once, and claims a timeout that is already due without waiting for the
    // next tick.
    tickClock();
}

}  // namespace quorvy
