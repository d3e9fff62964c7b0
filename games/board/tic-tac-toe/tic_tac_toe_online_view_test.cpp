// The online Tic Tac Toe screen's words: the turn line and the end panel for each way a match
// can end, seen by the winner, the loser and after a resignation.

#include "games/board/tic-tac-toe/tic_tac_toe_online_view.h"

#include <gtest/gtest.h>

namespace quorvy::tictactoe::online {
namespace {

TEST(TicTacToeOnlineView, StatusNamesTheViewersMarkOrWhoIsAwaited) {
    EXPECT_EQ(statusText(false, true, "O", "Mia"), "Your turn (O)");
    EXPECT_EQ(statusText(false, false, "X", "Mia"), "Waiting for Mia…");
    // Both flags are true here, which pins the order of the checks: a finished match hides the
    // turn.
    EXPECT_EQ(statusText(true, true, "X", "Mia"), "Game finished");
}

TEST(TicTacToeOnlineView, EndPanelForEveryEnding) {
    struct Case {
        // Printed when a check fails, because all rows share the same four assertions.
        const char* what;
        EndFacts facts;
        const char* outcome;
        const char* title;
        const char* subtitle;
        bool rematch;
    };
    // Facts are filled by position: resigned, decided, isDraw, viewerWon, then winnerName,
    // resignationLine, nameX and nameO. Swapping two bool fields in EndFacts would still compile
    // but change what these rows mean. The last row, true then false, reaches "ended" without
    // reading its empty winner name.
    const Case cases[] = {
        {"viewer won", {false, true, false, true, "Sam", "", "Sam", "Mia"}, "win", "You win! 🏆", "Sam vs Mia", true},
        {"opponent won", {false, true, false, false, "Mia", "", "Sam", "Mia"}, "lose", "Mia wins!", "Sam vs Mia", true},
        {"draw", {false, true, true, false, "", "", "Sam", "Mia"}, "draw", "It's a draw!", "Sam vs Mia", true},
        {"opponent resigned", {true, true, false, true, "Sam", "Mia left the game.", "Sam", "Mia"}, "win", "You win! 🏆",
         "Mia left the game.", false},
        {"viewer resigned", {true, true, false, false, "Mia", "You left the game.", "Sam", "Mia"}, "lose", "Mia wins!",
         "You left the game.", false},
        {"resigned before the start", {true, false, false, false, "", "Mia left before the game started.", "Sam", "Mia"},
         "ended", "Game ended", "Mia left before the game started.", false},
    };
    for (const Case& c : cases) {
        const EndText t = endText(c.facts);
        EXPECT_EQ(t.outcome, c.outcome) << c.what;
        EXPECT_EQ(t.title, c.title) << c.what;
        EXPECT_EQ(t.subtitle, c.subtitle) << c.what;
        // The three resignation rows expect false whether or not a winner is known, since
        // canRematch depends on resigned alone.
        EXPECT_EQ(t.canRematch, c.rematch) << c.what;
    }
}

}  // namespace
}  // namespace quorvy::tictactoe::online
