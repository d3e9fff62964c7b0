// Kim's Game through the real screen: three rounds by keyboard on the fake clock, the
// check refused until exactly the tray's count is picked.

#include "data/stats/StatsQueries.h"
#include "games/memory/kims-game/KimsGameController.h"
#include "games/memory/scene-kit/ScenesScreen_support.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

using namespace quorvy;
using Screen = scenetest::Screen<KimsGameController>;

TEST(KimsGameScreen, ThreeRoundsByKeyboard) {
    Screen s("/game/kims-game", "kims-game");
    ASSERT_TRUE(s.c);
    // Cuts the reveal from 2200 ms to 30 ms, well within the 1000 ms waits below.
    s.c->setRevealMsForTests(30);
    s.shot("menu");
    s.c->start();
    for (int round = 1; round <= 3; ++round) {
        ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("memorize"), 1000);
        EXPECT_EQ(s.c->tray().size(), 6);
        if (round == 1) s.shot("memorize");
        // Covers the whole 10 second look of easy, the difficulty a new controller starts with.
        s.advance(10'000);
        ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("recall"), 1000);
        const auto& r = s.c->currentRound();
        std::vector<int> wanted, extras;
        // Splits the 12 choice indices by whether their glyph is on the tray, giving six wanted
        // and six extras.
        for (int i = 0; i < 12; ++i)
            (std::find(r.tray.begin(), r.tray.end(), r.choices[i]) != r.tray.end() ? wanted : extras).push_back(i);
        // Swapping one index leaves six picks, five right and one wrong, so the check is still
        // accepted.
        if (round == 2) wanted[0] = extras[0];  // one wrong pick in the second round
        // Walk the ring (4 columns) to each choice and press Space.
        s.key(Qt::Key_Right);
        // Focus was reset to -1 for the round, and the Right press above moves it onto the grid
        // before the row and column sums are used. From choice 3 to 4, Down leads to 7 and three
        // Lefts lead to 4.
        for (int target : wanted) {
            while (s.c->focusIndex() / 4 < target / 4) s.key(Qt::Key_Down);
            while (s.c->focusIndex() / 4 > target / 4) s.key(Qt::Key_Up);
            while (s.c->focusIndex() % 4 < target % 4) s.key(Qt::Key_Right);
            while (s.c->focusIndex() % 4 > target % 4) s.key(Qt::Key_Left);
            ASSERT_EQ(s.c->focusIndex(), target);
            // Asserted before each press, so even with five picked the check is refused.
            EXPECT_FALSE(s.c->canCheck());
            s.key(Qt::Key_Space);
        }
        EXPECT_EQ(s.c->pickedCount(), 6);
        ASSERT_TRUE(s.c->canCheck());
        if (round == 2) s.shot("recall");
        // Only the last round goes through the button; the others call the controller directly.
        if (round == 3) {
            // Tab reaches the check button; Enter presses it.
            QQuickItem* check = s.w.find("kimsCheck");
            ASSERT_TRUE(check);
            for (int i = 0; i < 10 && !check->hasActiveFocus(); ++i) s.key(Qt::Key_Tab);
            ASSERT_TRUE(check->hasActiveFocus());
            s.key(Qt::Key_Return);
        } else {
            s.c->checkPicks();
        }
        // The phase changes inside the check itself, so no waiting is needed here.
        ASSERT_EQ(s.c->phase(), "reveal");
    }
    ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("over"), 1000);
    EXPECT_EQ(s.c->totalRight(), 17);
    EXPECT_EQ(s.c->totalWrong(), 1);
    // Six right give 120 and five right with one wrong give 100 - 5 = 95, 335 in all.
    EXPECT_EQ(s.c->roundEnd().score, 120 + 95 + 120);
    EXPECT_EQ(s.c->roundEnd().title, "Tray inspected!");
    EXPECT_EQ(s.c->roundEnd().subtitle, "You remembered 17 of 18 items");
    // 17 of 18 is above the two-star limit of 14, but the wrong pick rules out three.
    EXPECT_EQ(s.c->roundEnd().stars, 2);
    s.shot("over");
    // The three rounds are stored as one game.
    ASSERT_EQ(StatsQueries().historyForGame("kims-game", 10).size(), 1);
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
