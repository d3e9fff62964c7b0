// What's Missing through the real screen: five rounds by keyboard on a fake clock, the
// pick refused during the reveal, and Back dropping every pending step.

#include "data/stats/StatsQueries.h"
#include "games/memory/scene-kit/ScenesScreen_support.h"
#include "games/memory/whats-missing/WhatsMissingController.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

using namespace quorvy;
using Screen = scenetest::Screen<WhatsMissingController>;

// Plays a whole medium game with four right answers and one wrong, checking each phase, the result
// and the stored play.
TEST(WhatsMissingScreen, FiveRoundsByKeyboardOnAFakeClock) {
    Screen s("/game/whats-missing", "whats-missing");
    ASSERT_TRUE(s.c);
    // The look runs on the fake clock through advance, but the reveal is simply waited for, so it
    // is cut to 20 ms.
    s.c->setRevealMsForTests(20);
    s.c->setDifficulty("medium");
    s.shot("menu");
    s.c->start();
    for (int round = 1; round <= 5; ++round) {
        ASSERT_EQ(s.c->phase(), "memorize");
        EXPECT_EQ(s.c->round(), round);
        // Medium has a side of 4, so 16 items are studied and 15 remain in the quiz.
        EXPECT_EQ(s.c->grid().size(), 16);
        EXPECT_EQ(s.c->secondsLeft(), 10);
        if (round == 1) s.shot("memorize");
        // Nine of the ten seconds pass first, to show that the phase holds until the last one is
        // over.
        s.advance(9000);
        EXPECT_EQ(s.c->secondsLeft(), 1);
        EXPECT_EQ(s.c->phase(), "memorize");
        s.advance(1000);
        ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("quiz"), 1000);
        EXPECT_EQ(s.c->grid().size(), 15) << "one item is gone";
        // The choices are shuffled, so the position of the right answer has to be looked up each
        // round.
        const int answer = s.c->choices().indexOf(s.c->missingItem());
        ASSERT_GE(answer, 0);
        if (round == 1) s.shot("quiz");
        // The next index, wrapped at medium's four choices, is sure to be wrong: with the answer
        // at index 3, (3 + 1) % 4 gives 0, the key 1.
        if (round == 4) {
            // A wrong answer by number key.
            s.key(static_cast<Qt::Key>(Qt::Key_1 + (answer + 1) % 4));
        } else {
            // The right one with the arrows and Enter: the first arrow puts the ring on the first choice.
            s.key(Qt::Key_Right);
            EXPECT_EQ(s.c->focusIndex(), 0);
            // The ring is already on index 0, so as many further presses as the answer's index
            // reach it.
            for (int i = 0; i < answer; ++i) s.key(Qt::Key_Right);
            ASSERT_EQ(s.c->focusIndex(), answer);
            s.key(Qt::Key_Return);
        }
        ASSERT_EQ(s.c->phase(), "reveal");
        const int before = s.c->correct();
        // This is the right answer on purpose: in round 4, after the wrong pick, accepting it
        // would raise the count.
        s.c->pick(s.c->missingItem());  // a pick during the reveal is ignored
        EXPECT_EQ(s.c->correct(), before);
        if (round == 4) s.shot("reveal");
        if (round < 5) {
            ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("memorize"), 1000);
        }
    }
    ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("over"), 1000);
    EXPECT_EQ(s.c->correct(), 4);
    EXPECT_EQ(s.c->roundEnd().title, "So close to perfect!");
    EXPECT_EQ(s.c->roundEnd().subtitle, "You spotted 4 of 5 missing items");
    EXPECT_EQ(s.c->roundEnd().score, 400);
    EXPECT_EQ(s.c->roundEnd().stars, 2);
    EXPECT_EQ(s.c->roundEnd().outcome, "win");
    s.shot("over");
    const QVariantList plays = StatsQueries().historyForGame("whats-missing", 10);
    // Five rounds make one stored play, filed under the difficulty as its variant.
    ASSERT_EQ(plays.size(), 1);
    EXPECT_EQ(plays[0].toMap().value("variant"), "medium");
    EXPECT_EQ(plays[0].toMap().value("score").toInt(), 400);
    s.c->toMenu();
    EXPECT_EQ(s.c->bestText(), "Best on Medium: 400 points");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(WhatsMissingScreen, BackDuringTheLookDropsTheCountdown) {
    Screen s("/game/whats-missing", "whats-missing");
    ASSERT_TRUE(s.c);
    s.c->start();
    EXPECT_GT(s.c->pendingCount(), 0);
    s.c->toMenu();
    // No pending step may survive the return to the menu, or it could change the phase from there.
    EXPECT_EQ(s.c->pendingCount(), 0);
    // 20 seconds is well past the 8-second look of easy, so a surviving countdown would have
    // opened the quiz by now.
    s.advance(20000);
    EXPECT_EQ(s.c->phase(), "menu");
}
