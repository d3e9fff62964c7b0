/*
 * Presents a match held by online_ instead of keeping a game of its own: the getters read its JSON
 * state afresh on every call, and the focused cell is the only thing stored here. Taps go out
 * through sendMove, and sync announces changes and builds the end text when the round closes.
 * Without online_ the getters fall back to neutral values.
 */
#include "games/board/tic-tac-toe/TicTacToeOnlineController.h"

#include "games/board/tic-tac-toe/tic_tac_toe_online_view.h"

#include <QJsonArray>
#include <QJsonObject>

namespace quorvy {

namespace {

QString qs(const std::string& s) { return QString::fromStdString(s); }
std::string ss(const QString& s) { return s.toStdString(); }

}  // namespace

TicTacToeOnlineController::TicTacToeOnlineController(QObject* parent) : OnlineBoardController(parent) {}

QStringList TicTacToeOnlineController::board() const {
    QStringList out;
    const QJsonArray cells = online_ ? online_->state().value(QStringLiteral("board")).toArray() : QJsonArray();
    // Gives nine entries even before a state has arrived, with "" for missing cells, so the view
    // can index any cell.
    for (int i = 0; i < 9; ++i) out << (i < cells.size() ? cells[i].toString() : QString());
    return out;
}

QVariantList TicTacToeOnlineController::winLine() const {
    QVariantList out;
    if (!online_) return out;
    for (const QJsonValue& v : online_->state().value(QStringLiteral("winningLine")).toArray()) out << v.toInt();
    return out;
}

QString TicTacToeOnlineController::toMove() const {
    // A missing turnIndex reads as 0, which means X.
    const int turn = online_ ? online_->state().value(QStringLiteral("turnIndex")).toInt() : 0;
    return turn == 1 ? QStringLiteral("O") : QStringLiteral("X");
}

QString TicTacToeOnlineController::myMark() const {
    const int seat = online_ ? online_->mySeat() : -1;
    return seat == 0 ? QStringLiteral("X") : seat == 1 ? QStringLiteral("O") : QString();
}

QString TicTacToeOnlineController::nameOf(int seat) const {
    const QString fallback = seat == 0 ? QStringLiteral("Player X") : QStringLiteral("Player O");
    if (!online_) return fallback;
    const QStringList ids = online_->playerIds();
    return seat < ids.size() ? online_->memberName(ids[seat], fallback) : fallback;
}

QString TicTacToeOnlineController::status() const {
    // A load error is shown only while there is no state; once one has arrived, the turn text
    // takes over.
    if (!online_ || !online_->hasState()) {
        if (online_ && !online_->loadError().isEmpty()) return online_->loadError();
        return QStringLiteral("Joining the game…");
    }
    const int moverSeat = toMove() == QLatin1String("O") ? 1 : 0;
    return qs(tictactoe::online::statusText(complete(), online_->isMyTurn(), ss(myMark()), ss(nameOf(moverSeat))));
}

bool TicTacToeOnlineController::canPlay() const { return viewerToPlay(); }

void TicTacToeOnlineController::tap(int cell) {
    // Unlike the local board, a refused tap leaves the focus where it was.
    if (!canPlay() || cell < 0 || cell > 8 || !board().value(cell).isEmpty()) return;
    focusCell_ = cell;
    // The click sounds only if sendMove reports success, but changed is emitted either way because
    // the focus may have moved.
    if (online_->sendMove(QVariantMap{{QStringLiteral("index"), cell}})) playSfx(QStringLiteral("click"));
    emit changed();
}

void TicTacToeOnlineController::moveFocus(const QString& direction) {
    int row = focusCell_ / 3, col = focusCell_ % 3;
    // Steps wrap within the row or column: from the centre, cell 4, right gives cell 5 and a
    // second right gives cell 3.
    if (direction == QLatin1String("up")) row = (row + 2) % 3;
    else if (direction == QLatin1String("down")) row = (row + 1) % 3;
    else if (direction == QLatin1String("left")) col = (col + 2) % 3;
    else if (direction == QLatin1String("right")) col = (col + 1) % 3;
    else return;
    focusCell_ = row * 3 + col;
    emit changed();
}

void TicTacToeOnlineController::sync() {
    if (!online_ || !online_->active()) {
        emit changed();
        return;
    }
    // The end text is built only when followPhase returns true; every other update just refreshes
    // the view.
    if (followPhase()) {
        const QJsonObject notice = online_->gameOver();
        const QJsonObject state = online_->state();
        // The notice's winner takes precedence. If it is absent or null, the state's winner is
        // used, so a finished state without a notice can still name one.
        const QString winner = notice.value(QStringLiteral("winnerPlayerId")).isString()
                                   ? notice.value(QStringLiteral("winnerPlayerId")).toString()
                                   : state.value(QStringLiteral("winnerPlayerId")).toString();
        const bool draw = notice.value(QStringLiteral("isDraw")).toBool() || state.value(QStringLiteral("isDraw")).toBool();
        tictactoe::online::EndFacts facts;
        facts.resigned = online_->resigned();
        // With neither a winner nor a draw the game counts as undecided, as when a player resigns
        // before the first move.
        facts.decided = !winner.isEmpty() || draw;
        // A named winner outranks a draw flag, so the two facts are never both set.
        facts.isDraw = draw && winner.isEmpty();
        // The empty check keeps a missing winner from matching a viewer whose id is still empty.
        facts.viewerWon = !winner.isEmpty() && winner == online_->myPlayerId();
        facts.winnerName = ss(online_->memberName(winner, nameOf(static_cast<int>(online_->playerIds().indexOf(winner)))));
        facts.resignationLine = ss(online_->resignationLine());
        facts.nameX = ss(xName());
        facts.nameO = ss(oName());
        const auto text = tictactoe::online::endText(facts);
        RoundEnd end;
        end.outcome = qs(text.outcome);
        end.title = qs(text.title);
        end.subtitle = qs(text.subtitle);
        finishRound(end);
    }
    emit changed();
}

}  // namespace quorvy
