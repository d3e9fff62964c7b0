#pragma once
// What the online Tic Tac Toe screen says about a match, as plain functions of what the server's
// state and game-over notice tell (no Qt): the turn line and the end panel's texts.

#include <string>
#include <string_view>

namespace quorvy::tictactoe::online {

/// The turn line: "Your turn (X)" on the viewer's turn, else "Waiting for {name}…" with the name
/// of the player to move; "Game finished" once the game is complete.
std::string statusText(bool complete, bool myTurn, std::string_view myMark, std::string_view moverName);

/// How a finished match reads for one viewer.
struct EndFacts {
    bool resigned = false;      ///< the notice names a player who resigned
    bool decided = false;       ///< a winner or a draw is known (notice first, else the state)
    bool isDraw = false;
    bool viewerWon = false;
    std::string winnerName;
    std::string resignationLine;  ///< empty when nobody resigned
    std::string nameX, nameO;
};

struct EndText {
    std::string outcome;  ///< win, lose, draw or ended
    std::string title;
    std::string subtitle;
    bool canRematch = true;
};

EndText endText(const EndFacts& facts);

}  // namespace quorvy::tictactoe::online
