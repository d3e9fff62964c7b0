// Focus Flow through the real screen: five rounds, taps during the shuffle ignored, the
// star's bubble picked by keyboard, and Back dropping the swaps.

#include "data/stats/StatsQueries.h"
#include "games/memory/focus-flow/FocusFlowController.h"
#include "games/memory/scene-kit/ScenesScreen_support.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

using namespace quorvy;
using Screen = scenetest::Screen<FocusFlowController>;

// Round 2 is answered wrongly on purpose and the other four correctly, so the end values follow
// from 4 tracked rounds: 20 * 4 = 80 points and two stars.
TEST(FocusFlowScreen, FiveRoundsTapsDuringSwapsIgnored) {
    Screen s("/game/focus-flow", "focus-flow");
    ASSERT_TRUE(s.c);
    s.c->setTimeScaleForTests(0.05);
    s.shot("menu");
    s.c->start();
    for (int round = 1; round <= 5; ++round) {
        ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("reveal"), 2000);
        EXPECT_EQ(s.c->status(), "Watch the star!");
        if (round == 1) s.c->setTimeScaleForTests(1);  // a real-speed look at the reveal and a swap
        if (round == 1) s.shot("reveal");
        ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("shuffling"), 4000);
        s.c->tap(s.c->currentRound().target);  // ignored while the bubbles move
        EXPECT_EQ(s.c->picked(), -1);
        if (round == 1) {
            ASSERT_EVENTUALLY(s.c->swapsDone() >= 1, 2000);
            s.shot("shuffling");
            // Back to short waits once a swap has been seen. The 12000 ms limit below still covers
            // an easy round at full speed, which needs 7400 ms up to the pick.
            s.c->setTimeScaleForTests(0.05);
        }
        ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("pick"), 12000);
        EXPECT_EQ(s.c->swapsDone(), 6);
        const int target = s.c->currentRound().target;
        if (round == 2) {
            // Adding 1 modulo 4 lands on another bubble for each target, for example 3 gives 0.
            s.c->tap((target + 1) % 4);  // a wrong tap
        } else {
            // The ring walks onto the star's bubble by its slot.
            s.key(Qt::Key_Right);
            const auto goal = focusflow::slotPosition(s.c->currentRound().slotOf[target], 4);
            // Bubble numbers say nothing about position after the swaps, so each step compares
            // slot coordinates: column first, then row. Four slots form a 2 x 2 grid, where two
            // moves are enough; the guard ends the loop if the ring gets stuck.
            for (int guard = 0; guard < 6 && s.c->focusIndex() != target; ++guard) {
                const auto at = focusflow::slotPosition(s.c->currentRound().slotOf[s.c->focusIndex()], 4);
                if (at.first != goal.first) s.key(goal.first > at.first ? Qt::Key_Right : Qt::Key_Left);
                else s.key(goal.second > at.second ? Qt::Key_Down : Qt::Key_Up);
            }
            ASSERT_EQ(s.c->focusIndex(), target);
            s.key(Qt::Key_Return);
        }
        ASSERT_EQ(s.c->phase(), "result");
        if (round == 2) s.shot("result");
        // In round 2 this late tap is on the right bubble, so counting it would raise the final
        // total from 4 to 5.
        s.c->tap(target);  // only the first tap counts
    }
    ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("over"), 2000);
    EXPECT_EQ(s.c->tracked(), 4);
    EXPECT_EQ(s.c->roundEnd().title, "Sharp tracking!");
    EXPECT_EQ(s.c->roundEnd().subtitle, "You tracked the star 4 of 5 times");
    EXPECT_EQ(s.c->roundEnd().score, 80);
    EXPECT_EQ(s.c->roundEnd().stars, 2);
    s.shot("over");
    ASSERT_EQ(StatsQueries().historyForGame("focus-flow", 10).size(), 1);
    s.c->toMenu();
    EXPECT_EQ(s.c->bestText(), "Best on Easy: 80 points");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(FocusFlowScreen, BackDropsTheSwaps) {
    Screen s("/game/focus-flow", "focus-flow");
    ASSERT_TRUE(s.c);
    s.c->start();
    EXPECT_GT(s.c->pendingCount(), 0);
    s.c->toMenu();
    EXPECT_EQ(s.c->pendingCount(), 0);
    // At full speed the first swap is due 1600 + 400 = 2000 ms after the start, so a step that
    // survived toMenu() would show up within this wait.
    QTest::qWait(2200);
    EXPECT_EQ(s.c->phase(), "menu");
    EXPECT_EQ(s.c->swapsDone(), 0);
}
