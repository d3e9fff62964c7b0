/*
 * Keeps one checkers match in step with its view: the position, the legal moves for the side to
 * move, the selection and the session tallies. A tap or the computer's search ends in the same
 * play(), which applies the move, refreshes the legal moves and then either closes the round or
 * offers the turn to scheduleComputer(). Selection and targets are read from that stored move
 * list, so it has to be rebuilt whenever the position changes. Starting resets the tallies, while
 * playing again keeps them.
 */
#include "games/board/checkers/CheckersController.h"

#include "app/core/Log.h"
#include "framework/session/session_rules.h"

#include <algorithm>

namespace quorvy {

using namespace checkers;

CheckersController::CheckersController(QObject* parent) : GameController(parent) {
    // The properties notify through changed, yet status and canMove also depend on the phase, so a
    // phase change has to be passed on.
    connect(this, &GameController::phaseChanged, this, &CheckersController::changed);
}

void CheckersController::setMode(const QString& mode) {
    // Strings other than "ai" and "2p" are ignored, so the rest of the class can treat "not ai" as
    // two players.
    if (mode == mode_ || (mode != QLatin1String("ai") && mode != QLatin1String("2p"))) return;
    mode_ = mode;
    emit changed();
    emit bestTextChanged();
}

void CheckersController::setLevel(const QString& level) {
    if (auto parsed = parseLevel(level.toStdString()); parsed && *parsed != level_) {
        level_ = *parsed;
        emit changed();
        emit bestTextChanged();
    }
}

void CheckersController::setParticipants(const QVariantList& players) {
    if (players == participants_) return;
    // At most two entries are kept; nameOf() and endGame() read index 0 as red and index 1 as
    // black.
    participants_ = players.mid(0, 2);
    emit changed();
}

QStringList CheckersController::board() const {
    QStringList out;
    for (Square s : game_.board) {
        switch (s) {
            case Square::RedMan: out << QStringLiteral("r"); break;
            case Square::RedKing: out << QStringLiteral("R"); break;
            case Square::BlackMan: out << QStringLiteral("b"); break;
            case Square::BlackKing: out << QStringLiteral("B"); break;
            case Square::Empty: out << QString(); break;
        }
    }
    return out;
}

QStringList CheckersController::squareNames() const {
    QStringList out;
    for (int square = 0; square < kSquareCount; ++square) {
        const Square s = game_.board[static_cast<std::size_t>(square)];
        QString name = QString::fromStdString(squareName(square));
        if (const auto side = sideOf(s)) {
            name += *side == Side::Red ? QStringLiteral(" red") : QStringLiteral(" black");
            if (isKing(s)) name += QStringLiteral(" king");
        }
        out << name;
    }
    return out;
}

std::vector<Move> CheckersController::selectedMoves() const {
    if (selected_ < 0) return {};
    return movesFrom(legal_, selected_);
}

QVariantList CheckersController::targets() const {
    QVariantList out;
    for (const Move& m : selectedMoves()) {
        // Several moves of one piece may end on the same square, for instance by different jump
        // routes, and the view needs that square once.
        if (!out.contains(m.to)) out << m.to;
    }
    return out;
}

QVariantList CheckersController::captureTargets() const {
    QVariantList out;
    for (const Move& m : selectedMoves()) {
        if (m.isCapture() && !out.contains(m.to)) out << m.to;
    }
    return out;
}

QString CheckersController::nameOf(Side side) const {
    const int seat = side == Side::Red ? 0 : 1;
    if (mode_ == QLatin1String("ai")) return seat == 0 ? QStringLiteral("You") : QStringLiteral("Computer");
    // value() gives an empty QVariant for a missing seat, so the name comes out empty and the
    // colour is used instead.
    const QString name = participants_.value(seat).toMap().value(QStringLiteral("name")).toString();
    return name.isEmpty() ? (seat == 0 ? QStringLiteral("Red") : QStringLiteral("Black")) : name;
}

bool CheckersController::humanToMove() const {
    // Against the computer only red is human; the thinking flag blocks taps during both the delay
    // and the search.
    return inPhase(QLatin1String("playing")) && !thinking_ && !game_.isOver() &&
           (mode_ == QLatin1String("2p") || game_.toMove == Side::Red);
}

QString CheckersController::status() const {
    if (inPhase(QLatin1String("over"))) return QStringLiteral("Game finished");
    // This goes by the side to move, not by thinking_, so the text does not depend on when the
    // flag is set.
    if (mode_ == QLatin1String("ai") && game_.toMove == Side::Black) return QStringLiteral("Computer is thinking…");
    const QString label = QString::fromStdString(turnLabel(nameOf(game_.toMove).toStdString()));
    if (hasCapture(game_.board, game_.toMove)) return label + QStringLiteral(" — a jump is forced!");
    return label + QStringLiteral(" (") + toMove() + u')';
}

QString CheckersController::sessionLine() const {
    return QStringLiteral("Session: %1 %2 — %3 %4 (%5 draws)").arg(redName()).arg(p1_).arg(p2_).arg(blackName()).arg(draws_);
}

QString CheckersController::variant() const {
    // start(), endGame() and bestText() all use this key, so a result is stored and looked up
    // under one name, such as "ai-hard".
    return mode_ == QLatin1String("2p") ? QStringLiteral("2p") : QStringLiteral("ai-") + level();
}

QString CheckersController::bestText() const {
    // endGame() submits a score only when red beats the computer, so the mere presence of a best
    // result means a win.
    if (mode_ != QLatin1String("ai") || !bestFor(variant())) return {};
    return QStringLiteral("You have beaten this computer before!");
}

void CheckersController::start() {
    if (!canStart()) return;
    p1_ = p2_ = draws_ = 0;
    if (session()) session()->markStart(variant());
    beginGame();
}

void CheckersController::playAgain() {
    // From the menu only start() may begin a game, because it checks the participants and resets
    // the tallies.
    if (inPhase(QLatin1String("menu"))) return;
    beginGame();
}

void CheckersController::toMenu() {
    // Cleared here instead of waiting for the search to answer, so thinking() does not stay true
    // on the menu.
    thinking_ = false;
    selected_ = -1;
    enterMenu();
    emit changed();
}

void CheckersController::beginGame() {
    resetRound();
    thinking_ = false;
    game_ = newGame();
    legal_ = legalMoves(game_.board, game_.toMove);
    selected_ = -1;
    lastMove_.clear();
    // Row 5, column 2 is c3, on red's front row, so keyboard play begins at a piece that can move.
    focusSquare_ = squareOf(5, 2);
    setPhase(QStringLiteral("playing"));
    playSfx(QStringLiteral("pop"));
    emit changed();
}

void CheckersController::setGameForTests(const Game& game) {
    game_ = game;
    legal_ = legalMoves(game_.board, game_.toMove);
    selected_ = -1;
    emit changed();
    scheduleComputer();
}

void CheckersController::tap(int square) {
    if (!humanToMove() || square < 0 || square >= kSquareCount) return;
    focusSquare_ = square;
    if (selected_ >= 0) {
        // A move is tried before a selection, so a tap selects or deselects only when no legal
        // move of the selected piece ends on that square.
        if (const auto move = firstMoveTo(legal_, selected_, square)) {
            play(*move);
            return;
        }
    }
    if (sideOf(game_.board[static_cast<std::size_t>(square)]) == game_.toMove) {
        selected_ = selected_ == square ? -1 : square;
        playSfx(QStringLiteral("click"));
    } else {
        selected_ = -1;
    }
    emit changed();
}

void CheckersController::moveFocus(const QString& direction) {
    int row = rowOf(focusSquare_), column = columnOf(focusSquare_);
    if (direction == QLatin1String("up")) row = std::max(0, row - 1);
    else if (direction == QLatin1String("down")) row = std::min(kSize - 1, row + 1);
    else if (direction == QLatin1String("left")) column = std::max(0, column - 1);
    else if (direction == QLatin1String("right")) column = std::min(kSize - 1, column + 1);
    focusSquare_ = squareOf(row, column);
    emit changed();
}

void CheckersController::play(const Move& move) {
    // A refused move leaves the position, selection and legal moves untouched.
    auto next = checkers::play(game_, move);
    if (!next) return;
    game_ = std::move(*next);
    // move is still read below, so it must not refer to an element of legal_, which is replaced
    // here.
    legal_ = game_.isOver() ? std::vector<Move>{} : legalMoves(game_.board, game_.toMove);
    selected_ = -1;
    lastMove_ = {move.from};
    for (int landing : move.path) lastMove_ << landing;
    playSfx(move.isCapture() ? QStringLiteral("match") : QStringLiteral("slide"));
    if (game_.isOver()) {
        endGame();
        return;
    }
    emit changed();
    scheduleComputer();
}

void CheckersController::scheduleComputer() {
    if (mode_ != QLatin1String("ai") || !inPhase(QLatin1String("playing")) || game_.isOver() || game_.toMove != Side::Black) return;
    // Set before the delay begins, so the player cannot move for black while the timer runs.
    thinking_ = true;
    emit changed();
    after(fixedDelayMs_ >= 0 ? fixedDelayMs_ : thinkingDelayMs(random()), [this] {
        // Copies are taken once the delay is over, and the search works on them alone without
        // reading members from the worker.
        const Game game = game_;
        const Level level = level_;
        const Random random = this->random();
        runInBackground<std::optional<Move>>(
            [game, level, random](const std::atomic_bool& cancelled) { return chooseMove(game, level, random, &cancelled); },
            [this](std::optional<Move> move) {
                // Must precede play(), whose changed signal makes the view read thinking() and
                // canMove() again.
                thinking_ = false;
                if (move) play(*move);
                else emit changed();
            });
    });
}

void CheckersController::endGame() {
    const bool ai = mode_ == QLatin1String("ai");
    RoundEnd end;
    if (game_.status == Status::Draw) {
        ++draws_;
        end.outcome = QStringLiteral("draw");
        end.title = QStringLiteral("It's a draw!");
        // Both seats score 0 and no winner is passed; a draw against the computer is not recorded.
        if (!ai) recordPassAndPlay(QStringLiteral("2p"), participants_, {0.0, 0.0}, std::nullopt);
    } else {
        // Any finished game that is not a draw must carry a winner, since it is dereferenced
        // unchecked.
        const Side winner = *game_.winner;
        (winner == Side::Red ? p1_ : p2_) += 1;
        // With two players either winner gives "win"; "lose" is kept for a loss to the computer.
        end.outcome = !ai || winner == Side::Red ? QStringLiteral("win") : QStringLiteral("lose");
        end.title = ai ? (winner == Side::Red ? QStringLiteral("You win!") : QStringLiteral("Computer wins!"))
                       : nameOf(winner) + QStringLiteral(" wins!");
        if (ai && winner == Side::Red && session()) {
            // Ten points for each red piece left: three pieces give 30.
            end.score = redCount() * 10;
            const QVariantMap r = session()->submitResult({{QStringLiteral("variant"), variant()}, {QStringLiteral("score"), redCount() * 10}});
            // A failed submission is only logged, and the round still finishes normally.
            if (r.contains(QStringLiteral("error"))) {
                logFailure(QStringLiteral("Failed to record Checkers result"), r.value(QStringLiteral("error")).toString());
            }
        } else if (!ai) {
            const int seat = winner == Side::Red ? 0 : 1;
            recordPassAndPlay(QStringLiteral("2p"), participants_, {seat == 0 ? 1.0 : 0.0, seat == 1 ? 1.0 : 0.0}, seat);
        }
    }
    // Built after the tallies change, so the line already includes this game.
    end.subtitle = sessionLine();
    finishRound(std::move(end));
    emit changed();
}

}  // namespace quorvy
