// The online Ludo screen's words: the message line for each step of a turn, the roll button and
// the end panel, including when it must not open.

#include "games/board/ludo/ludo_online_view.h"

#include <gtest/gtest.h>

namespace quorvy::ludo::online {
namespace {

// Rows follow the course of a turn, then the two ways a game can be over; a missing winner must
// not produce a win line without a name.
TEST(LudoOnlineView, MessageForEachStepOfATurn) {
    struct Case {
        const char* what;
        TurnFacts facts;
        const char* text;
    };
    // TurnFacts is filled by position: complete, winner name, my turn, mover's seat, mover's name,
    // die, legal moves. One and zero legal moves must both give the bare roll, while two add the
    // prompt to pick.
    const Case cases[] = {
        {"viewer to roll", {false, "", true, 1, "You", std::nullopt, 0}, "Your turn (Green) — roll the die!"},
        {"viewer picks", {false, "", true, 0, "You", 6, 2}, "You rolled 6 — pick a token"},
        {"viewer's only move", {false, "", true, 0, "You", 3, 1}, "You rolled 3"},
        {"viewer without a move", {false, "", true, 0, "You", 2, 0}, "You rolled 2"},
        {"someone else to move", {false, "", false, 2, "Mia", std::nullopt, 0}, "Mia's turn (Yellow)"},
        {"won", {true, "Mia", false, 2, "Mia", std::nullopt, 0}, "Mia wins! 🎉"},
        {"over without a winner", {true, "", false, 0, "", std::nullopt, 0}, "Game over"},
    };
    for (const Case& c : cases) EXPECT_EQ(message(c.facts), c.text) << c.what;
    // The button ignores the mover's name on the viewer's own turn.
    EXPECT_EQ(rollLabel(false, false, "Mia"), "Waiting — Mia");
    EXPECT_EQ(rollLabel(false, true, "You"), "Roll the die");
    EXPECT_EQ(rollLabel(true, false, "Mia"), "Game over") << "nobody is waited for once the game is over";
}

TEST(LudoOnlineView, EndPanel) {
    struct Case {
        const char* what;
        EndFacts facts;
        const char* outcome;
        const char* title;
        const char* subtitle;
        bool rematch;
        bool panel;
    };
    // EndFacts is filled by position: resigned, decided, viewer won, winner name, resignation
    // line. The rows with a resignation differ in `decided`, which separates a win by departure
    // from a match that merely ended. In the last row the texts are still filled in, but the panel
    // stays shut because winner and line are both empty.
    const Case cases[] = {
        {"viewer won", {false, true, true, "Sam", ""}, "win", "You win! 🏆", "All four tokens made it home!", true, true},
        {"another won", {false, true, false, "Mia", ""}, "lose", "Mia wins!", "All four tokens made it home!", true, true},
        {"last opponent left", {true, true, true, "Sam", "Mia left the game."}, "win", "You win! 🏆", "Mia left the game.",
         false, true},
        {"left before the start", {true, false, false, "", "Mia left before the game started."}, "ended", "Game ended",
         "Mia left before the game started.", false, true},
        {"over without winner or line", {false, false, false, "", ""}, "lose", "Game over", "All four tokens made it home!",
         true, false},
    };
    for (const Case& c : cases) {
        const EndText t = endText(c.facts);
        EXPECT_EQ(t.outcome, c.outcome) << c.what;
        EXPECT_EQ(t.title, c.title) << c.what;
        EXPECT_EQ(t.subtitle, c.subtitle) << c.what;
        EXPECT_EQ(t.canRematch, c.rematch) << c.what;
        EXPECT_EQ(t.showPanel, c.panel) << c.what;
    }
}

}  // namespace
}  // namespace quorvy::ludo::online
