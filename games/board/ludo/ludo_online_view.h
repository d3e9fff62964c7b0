#pragma once
// What the online Ludo screen says about a match, as plain functions (no Qt): the message line,
// the roll button and the end panel's texts.

#include <optional>
#include <string>
#include <string_view>

namespace quorvy::ludo::online {

/// What the message line is made from, once the state is known.
struct TurnFacts {
    bool complete = false;
    std::string winnerName;  ///< empty: the game ended without a winner
    bool myTurn = false;
    int moverSeat = 0;
    std::string moverName;
    std::optional<int> die;
    int legalMoves = 0;  ///< the viewer's legal moves for the die on the viewer's turn
};

/// "{name} wins! 🎉" or "Game over" when complete; on the viewer's turn "Your turn ({colour}) —
/// roll the die!", "You rolled {die} — pick a token" (several choices) or "You rolled {die}";
/// otherwise the mover's turn label with the colour.
std::string message(const TurnFacts& facts);

/// The roll button: "Game over" once complete, "Roll the die" on the viewer's turn, else
/// "Waiting — {name}".
std::string rollLabel(bool complete, bool myTurn, std::string_view moverName);

/// How a finished match reads for one viewer.
struct EndFacts {
    bool resigned = false;  ///< the notice names a player who resigned or left
    bool decided = false;   ///< a winner or a draw is known
    bool viewerWon = false;
    std::string winnerName;       ///< empty: no winner
    std::string resignationLine;  ///< empty when nobody resigned
};

struct EndText {
    std::string outcome;  ///< win, lose or ended
    std::string title;
    std::string subtitle;
    bool canRematch = true;
    bool showPanel = true;  ///< only with a winner or a resignation line
};

EndText endText(const EndFacts& facts);

}  // namespace quorvy::ludo::online
