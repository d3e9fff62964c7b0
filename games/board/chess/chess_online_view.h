#pragma once
// What the online chess screen shows about a match, as plain functions (no Qt): the pieces each
// side has taken (read off the board, so a promoted pawn still counts as taken), the status line
// and the end panel's texts.

#include "games/board/chess/chess_types.h"

#include <array>
#include <string>
#include <vector>
#include <string_view>

namespace quorvy::chess::online {

/// A board as 64 cells in square order (0 is a8), Piece{} for an empty square.
using Cells = std::array<Piece, 64>;

/// The pieces `capturer` has taken: for the other colour, the standard set (8 pawns, 2 knights,
/// 2 bishops, 2 rooks, 1 queen, 1 king) minus that colour's pieces on the board, never below
/// zero, strongest first.
std::vector<Piece> capturedBy(const Cells& board, Color capturer);

/// The status line once the state is known: "Game finished", the check line, "Your turn — make
/// a move!" or "Waiting for {name}…". `moverName` names the side to move ("You" for the viewer).
std::string statusText(bool complete, bool inCheck, bool myTurn, std::string_view moverName);

/// How a finished match reads for one viewer.
struct EndFacts {
    bool resigned = false;        ///< the notice names a player who resigned
    bool decided = false;         ///< a winner or a draw is known apart from the resignation
    bool viewerResigned = false;
    bool isDraw = false;
    bool viewerWon = false;
    bool timeout = false;         ///< a flag fell (else checkmate or a drawn position)
    std::string winnerName;
    std::string resignationLine;  ///< empty when nobody resigned
    std::string whiteName, blackName;
};

struct EndText {
    std::string outcome;  ///< win, lose, draw or ended
    std::string title;
    std::string subtitle;
    bool canRematch = true;
};

EndText endText(const EndFacts& facts);

}  // namespace quorvy::chess::online
