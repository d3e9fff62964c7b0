/*
 * Turns match facts into display texts without keeping state, testing for a finished game before
 * whose turn it is wherever both matter.
 */
#include "games/board/ludo/ludo_online_view.h"

#include "games/board/ludo/ludo_rules.h"

namespace quorvy::ludo::online {

std::string message(const TurnFacts& f) {
    if (f.complete) return f.winnerName.empty() ? "Game over" : winMessage(f.winnerName);
    if (!f.myTurn) return turnMessage(f.moverName, f.moverSeat);
    if (!f.die) return "Your turn (" + std::string(seatColour(f.moverSeat).name) + ") — roll the die!";
    const std::string rolled = "You rolled " + std::to_string(*f.die);
    // One legal move and none read the same; only two or more ask for a pick.
    return f.legalMoves > 1 ? rolled + " — pick a token" : rolled;
}

std::string rollLabel(bool complete, bool myTurn, std::string_view moverName) {
    if (complete) return "Game over";
    return myTurn ? "Roll the die" : "Waiting — " + std::string(moverName);
}

EndText endText(const EndFacts& f) {
    EndText t;
    t.canRematch = !f.resigned;
    t.subtitle = !f.resignationLine.empty() ? f.resignationLine : "All four tokens made it home!";
    t.showPanel = !f.winnerName.empty() || !f.resignationLine.empty();
    // A resignation that leaves a winner has `decided` set and falls through to win or lose; only
    // an undecided one ends neutrally.
    if (f.resigned && !f.decided) {
        t.outcome = "ended";
        t.title = "Game ended";
    } else if (f.viewerWon) {
        t.outcome = "win";
        t.title = "You win! 🏆";
    } else {
        t.outcome = "lose";
        t.title = f.winnerName.empty() ? "Game over" : f.winnerName + " wins!";
    }
    return t;
}

}  // namespace quorvy::ludo::online
