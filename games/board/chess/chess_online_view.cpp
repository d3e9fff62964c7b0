/*
 * Turns plain facts about a match into the captured pieces and texts shown to a viewer, keeping no
 * state between calls. Captures are inferred by counting what one colour still has on the board,
 * so no move history is needed. The status line and end panel are picked by ordered tests, so the
 * order of the branches decides which fact shows when several hold.
 */
#include "games/board/chess/chess_online_view.h"

#include "framework/session/session_rules.h"

#include <algorithm>

namespace quorvy::chess::online {

std::vector<Piece> capturedBy(const Cells& board, Color capturer) {
    const Color victim = capturer == Color::White ? Color::Black : Color::White;
    struct Count {
        PieceType type;
        int full;
    };
    // Strongest first, as a row of trophies reads best.
    static constexpr Count kSet[] = {{PieceType::King, 1}, {PieceType::Queen, 1}, {PieceType::Rook, 2},
                                     {PieceType::Bishop, 2}, {PieceType::Knight, 2}, {PieceType::Pawn, 8}};
    std::vector<Piece> out;
    for (const Count& c : kSet) {
        const auto present = std::count_if(board.begin(), board.end(), [&](Piece p) {
            return !p.isEmpty() && p.color() == victim && p.type() == c.type;
        });
        // A surplus makes the bound negative and the loop adds nothing: two queens on the board
        // give 1 - 2 = -1, while seven pawns give 8 - 7 = 1.
        for (int i = 0; i < c.full - static_cast<int>(present); ++i) out.push_back(Piece(victim, c.type));
    }
    return out;
}

std::string statusText(bool complete, bool inCheck, bool myTurn, std::string_view moverName) {
    if (complete) return "Game finished";
    if (inCheck) return (myTurn ? std::string("Your") : possessive(moverName)) + " king is in check!";
    if (myTurn) return "Your turn — make a move!";
    return "Waiting for " + std::string(moverName) + "…";
}

EndText endText(const EndFacts& f) {
    EndText t;
    t.canRematch = !f.resigned;
    t.subtitle = !f.resignationLine.empty() ? f.resignationLine : f.whiteName + " vs " + f.blackName;
    // Resignation is tested before a draw or a normal win, so once `resigned` is set neither
    // `isDraw` nor `timeout` affects the result.
    if (f.resigned && !f.decided) {
        t.outcome = "ended";
        t.title = "Game ended";
    } else if (f.resigned) {
        t.outcome = f.viewerResigned ? "lose" : "win";
        t.title = f.viewerResigned ? "You resigned" : "Your opponent resigned — you win! 🏆";
        if (!f.viewerResigned && !f.viewerWon) {
            // A viewer who is not a player of the match.
            t.outcome = "lose";
            t.title = f.winnerName + " wins!";
        }
    } else if (f.isDraw) {
        t.outcome = "draw";
        t.title = f.timeout ? "Time out — draw!" : "It’s a draw!";
    } else {
        const std::string reason = f.timeout ? "Time out" : "Checkmate";
        t.outcome = f.viewerWon ? "win" : "lose";
        t.title = reason + (f.viewerWon ? " — you win! 🏆" : " — " + f.winnerName + " wins!");
    }
    return t;
}

}  // namespace quorvy::chess::online
