/*
 * Runs Tic Tac Toe rounds as a small state machine over phase_ and game_, with changed() telling
 * the view to read everything again. Human taps and computer moves both end in place(), which
 * applies the rules and then either finishes the round or hands the turn on. A computer turn
 * passes through scheduleComputer(), the single-shot timer, a worker thread and a watcher before
 * it reaches place(). Since that path is asynchronous, generation_ marks which round a move
 * belongs to. Finished rounds update the session tallies and go to the GameSession, if one is set.
 */
#include "games/board/tic-tac-toe/TicTacToeController.h"

#include "app/core/Log.h"
#include "framework/session/GameSession.h"
#include "framework/session/session_rules.h"

#include <QFutureWatcher>
#include <QRandomGenerator>
#include <QtConcurrent/QtConcurrentRun>

namespace quorvy {

using namespace tictactoe;

TicTacToeController::TicTacToeController(QObject* parent) : QObject(parent) {
    // The worker calls this source too; Qt's global generator may be used from several threads.
    random_ = [] { return QRandomGenerator::global()->generateDouble(); };
    computerTimer_.setSingleShot(true);
    connect(&computerTimer_, &QTimer::timeout, this, [this] {
        // The full search on an open board can take longer than a frame: it runs on a worker.
        const int generation = generation_;
        // Board, level and random source are copied here on the controller's thread, so the worker
        // reads no member while the user may be changing them.
        const Board board = game_.board;
        const Level level = level_;
        const Random random = random_;
        // The computer is fixed as O because the human holds X in "ai" mode, whichever mark starts
        // the round.
        auto future = QtConcurrent::run([board, level, random] { return chooseMove(board, Mark::O, level, random); });
        auto* watcher = new QFutureWatcher<std::optional<int>>(this);
        connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation] {
            watcher->deleteLater();
            // Returning before thinking_ is touched matters: by now the flag may belong to a newer
            // round whose own move is still pending.
            if (generation != generation_) return;  // the round was left meanwhile
            const auto cell = watcher->result();
            // Cleared before place(), whose changed() signal makes the view read thinking again;
            // the human's next tap also depends on it.
            thinking_ = false;
            if (cell) place(*cell);
            else emit changed();
        });
        // Set after the connection is made, so that a search finishing at once cannot have its
        // signal missed.
        watcher->setFuture(future);
    });
}

void TicTacToeController::setSession(GameSession* session) {
    if (session_ == session) return;
    // Only the connections from the old session to this object are dropped; otherwise its score
    // updates would keep refreshing this screen.
    if (session_) disconnect(session_, nullptr, this, nullptr);
    session_ = session;
    if (session_) connect(session_, &GameSession::bestScoresChanged, this, &TicTacToeController::changed);
    emit sessionChanged();
    emit changed();
}

void TicTacToeController::setMode(const QString& mode) {
    // Unknown mode strings are ignored, so the rest of the class can treat mode_ as exactly "ai"
    // or "2p".
    if (mode == mode_ || (mode != QLatin1String("ai") && mode != QLatin1String("2p"))) return;
    mode_ = mode;
    emit changed();
}

void TicTacToeController::setLevel(const QString& level) {
    // An unknown level name parses to nothing and leaves the current level in place.
    if (auto parsed = parseLevel(level.toStdString()); parsed && *parsed != level_) {
        level_ = *parsed;
        emit changed();
    }
}

void TicTacToeController::setParticipants(const QVariantList& players) {
    if (players == participants_) return;
    // Keeps at most the first two entries: index 0 plays X and index 1 plays O. A shorter list is
    // stored as it is, and canStart() then refuses a "2p" game.
    participants_ = players.mid(0, 2);
    emit changed();
}

QStringList TicTacToeController::board() const {
    QStringList out;
    for (Mark m : game_.board) out << QString::fromUtf8(markText(m).data(), static_cast<qsizetype>(markText(m).size()));
    return out;
}

QVariantList TicTacToeController::winLine() const {
    QVariantList out;
    if (game_.result.line)
        for (int c : *game_.result.line) out << c;
    return out;
}

QString TicTacToeController::toMove() const {
    const auto t = markText(game_.toMove);
    return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
}

QString TicTacToeController::nameOf(Mark mark) const {
    const int seat = mark == Mark::X ? 0 : 1;
    if (mode_ == QLatin1String("ai")) return seat == 0 ? QStringLiteral("You") : QStringLiteral("Computer");
    // A missing seat gives an empty map and thus an empty name, so the "Player X" or "Player O"
    // fallback covers absent and unnamed players alike.
    const QString name = participants_.value(seat).toMap().value(QStringLiteral("name")).toString();
    return name.isEmpty() ? (seat == 0 ? QStringLiteral("Player X") : QStringLiteral("Player O")) : name;
}

QString TicTacToeController::xName() const { return nameOf(Mark::X); }
QString TicTacToeController::oName() const { return nameOf(Mark::O); }

bool TicTacToeController::humanToMove() const {
    // In "2p" both marks belong to humans; in "ai" only X does, and thinking_ blocks taps while a
    // computer move is pending.
    return phase_ == QLatin1String("playing") && !thinking_ && (mode_ == QLatin1String("2p") || game_.toMove == Mark::X);
}

QString TicTacToeController::status() const {
    // Tested first because toMove still holds the last mover once a round is over, which would
    // otherwise read as a turn.
    if (phase_ == QLatin1String("over")) return QStringLiteral("Round finished");
    if (mode_ == QLatin1String("ai") && game_.toMove == Mark::O) return QStringLiteral("Computer is thinking…");
    return QString::fromStdString(turnLabel(nameOf(game_.toMove).toStdString())) + QStringLiteral(" (") + toMove() + u')';
}

QString TicTacToeController::overTitle() const {
    if (outcome_ == QLatin1String("draw")) return QStringLiteral("It's a draw!");
    // Against the computer the outcome is told from the human's side; for two players a decided
    // round is stored as "win" for either mark, so the name has to come from the result.
    if (mode_ == QLatin1String("ai")) return outcome_ == QLatin1String("win") ? QStringLiteral("You win!") : QStringLiteral("Computer wins!");
    return nameOf(game_.result.winner) + QStringLiteral(" wins!");
}

QString TicTacToeController::overSubtitle() const {
    return QStringLiteral("Session: %1 %2 — %3 %4 (%5 draws)").arg(xName()).arg(p1_).arg(p2_).arg(oName()).arg(draws_);
}

QString TicTacToeController::variant() const {
    // This key ties together the start mark, the best-score lookup and the submitted result, for
    // example "ai-easy" or "2p".
    return mode_ == QLatin1String("2p") ? QStringLiteral("2p") : QStringLiteral("ai-") + level();
}

QString TicTacToeController::bestText() const {
    if (mode_ != QLatin1String("ai") || !session_ || !session_->bestFor(variant())) return {};
    return QStringLiteral("You have beaten this computer before!");
}

void TicTacToeController::start() {
    if (!canStart()) return;
    // Tallies last for one run from the menu: playAgain() keeps them, start() clears them.
    p1_ = p2_ = draws_ = 0;
    if (session_) session_->markStart(variant());
    beginRound(Mark::X);
}

void TicTacToeController::playAgain() {
    if (phase_ == QLatin1String("menu")) return;
    // The starter alternates whoever won. Calling this in mid-round abandons that round without
    // recording it.
    beginRound(otherMark(starter_));
}

void TicTacToeController::toMenu() {
    // Two steps cancel a computer move: stopping the timer covers a search not yet begun, and the
    // new generation makes the result of a running one be discarded. The board and tallies are
    // left as they were.
    computerTimer_.stop();
    ++generation_;
    thinking_ = false;
    phase_ = QStringLiteral("menu");
    emit changed();
}

void TicTacToeController::beginRound(Mark first) {
    computerTimer_.stop();
    // Also invalidates a search still running for the previous round, whose cell would otherwise
    // be played on the new board.
    ++generation_;
    thinking_ = false;
    starter_ = first;
    game_ = newGame(first);
    outcome_.clear();
    phase_ = QStringLiteral("playing");
    if (session_) session_->playSfx(QStringLiteral("pop"));
    emit changed();
    // Comes last because it needs the new game_ and phase_; it acts at once when O opens the round
    // against the computer.
    scheduleComputer();
}

void TicTacToeController::tap(int cell) {
    if (!humanToMove() || checkMove(game_, cell) != MoveError::Ok) return;
    place(cell);
}

void TicTacToeController::moveFocus(const QString& direction) {
    int row = focusCell_ / 3, col = focusCell_ % 3;
    // Adding 2 modulo 3 steps back by one without going negative, so focus wraps: "up" from cell 1
    // turns row 0 into row 2 and lands on cell 7.
    if (direction == QLatin1String("up")) row = (row + 2) % 3;
    else if (direction == QLatin1String("down")) row = (row + 1) % 3;
    else if (direction == QLatin1String("left")) col = (col + 2) % 3;
    else if (direction == QLatin1String("right")) col = (col + 1) % 3;
    focusCell_ = row * 3 + col;
    emit changed();
}

void TicTacToeController::place(int cell) {
    auto next = applyMove(game_, cell);
    // An illegal move yields nothing, and the game, sound and turn stay untouched.
    if (!next) return;
    game_ = *next;
    if (session_) session_->playSfx(QStringLiteral("click"));
    if (game_.result.isOver()) {
        // finishRound() emits changed() itself after the outcome and phase are set, so the view is
        // not told of a finished board while the phase still says "playing".
        finishRound();
        return;
    }
    emit changed();
    scheduleComputer();
}

void TicTacToeController::scheduleComputer() {
    // Called after each round start and each move that leaves the round open; it does nothing
    // unless the computer is due.
    if (mode_ != QLatin1String("ai") || phase_ != QLatin1String("playing") || game_.toMove != Mark::O) return;
    thinking_ = true;
    emit changed();
    // A negative fixed delay means a random pause; 0 is a valid fixed delay that still goes
    // through the timer.
    computerTimer_.start(fixedDelayMs_ >= 0 ? fixedDelayMs_ : thinkingDelayMs(random_));
}

void TicTacToeController::finishRound() {
    const bool ai = mode_ == QLatin1String("ai");
    const Mark winner = game_.result.winner;
    if (game_.result.status == Status::Draw) {
        outcome_ = QStringLiteral("draw");
        ++draws_;
    } else {
        (winner == Mark::X ? p1_ : p2_) += 1;
        // "lose" exists only against the computer; with two players any decided round is a "win".
        outcome_ = !ai || winner == Mark::X ? QStringLiteral("win") : QStringLiteral("lose");
    }
    phase_ = QStringLiteral("over");
    if (session_) {
        // The outcome doubles as the sound name, except that a draw plays "success".
        session_->playSfx(outcome_ == QLatin1String("draw") ? QStringLiteral("success") : outcome_);
        // Draws and losses against the computer are not submitted; a human win is sent with a
        // constant score of 100.
        if (ai && outcome_ == QLatin1String("win")) {
            const QVariantMap r = session_->submitResult({{QStringLiteral("variant"), variant()}, {QStringLiteral("score"), 100}});
            if (r.contains(QStringLiteral("error"))) logFailure(QStringLiteral("Failed to record Tic Tac Toe result"), r.value(QStringLiteral("error")).toString());
        } else if (!ai) {
            QVariantList people;
            const bool decided = game_.result.status == Status::Won;
            for (int seat = 0; seat < 2; ++seat) {
                const QVariantMap p = participants_.value(seat).toMap();
                const QString name = p.value(QStringLiteral("name")).toString();
                const QString avatar = p.value(QStringLiteral("avatarKey")).toString();
                // A draw gives both seats 0; if O wins, seat 0 scores 0 and seat 1 scores 1.
                const bool won = decided && (winner == Mark::X ? 0 : 1) == seat;
                people << QVariantMap{{QStringLiteral("profileId"), p.value(QStringLiteral("profileId"))},
                                      {QStringLiteral("playerName"), name.isEmpty() ? QStringLiteral("Player %1").arg(seat + 1) : name},
                                      {QStringLiteral("avatarKey"), avatar.isEmpty() ? (seat == 0 ? QStringLiteral("fox") : QStringLiteral("owl")) : avatar},
                                      {QStringLiteral("score"), won ? 1 : 0}};
            }
            QVariantMap round{{QStringLiteral("variant"), QStringLiteral("2p")},
                              {QStringLiteral("participants"), people},
                              {QStringLiteral("timeMs"), session_->sessionTimeMs()}};
            // On a draw the key is left out altogether, so no seat is named as winner.
            if (decided) round.insert(QStringLiteral("winnerIndex"), winner == Mark::X ? 0 : 1);
            session_->submitSession(round);
        }
    }
    emit changed();
}

}  // namespace quorvy
