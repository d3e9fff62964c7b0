/*
 * Turns match facts into display text with ordered checks in which the first that applies decides;
 * neither function keeps state between calls.
 */
#include "games/board/tic-tac-toe/tic_tac_toe_online_view.h"

namespace quorvy::tictactoe::online {

std::string statusText(bool complete, bool myTurn, std::string_view myMark, std::string_view moverName) {
    if (complete) return "Game finished";
    if (myTurn) return "Your turn (" + std::string(myMark) + ")";
    return "Waiting for " + std::string(moverName) + "…";
}

EndText endText(const EndFacts& f) {
    EndText t;
    t.canRematch = !f.resigned;
    t.subtitle = !f.resignationLine.empty() ? f.resignationLine : f.nameX + " vs " + f.nameO;
    // A resignation with a known result falls through to the texts below: resigned and decided
    // with viewerWon gives "win", while resigned and undecided gives "ended".
    if (f.resigned && !f.decided) {
        t.outcome = "ended";
        t.title = "Game ended";
    } else if (f.isDraw) {
        t.outcome = "draw";
        t.title = "It's a draw!";
    } else if (f.viewerWon) {
        t.outcome = "win";
        t.title = "You win! 🏆";
    } else {
        t.outcome = "lose";
        t.title = f.winnerName + " wins!";
    }
    return t;
}

}  // namespace quorvy::tictactoe::online
