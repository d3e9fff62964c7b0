// Picture Recall Quiz through the real screen: study on the fake clock, then every
// question answered by number key, one of them wrong on purpose.

#include "data/stats/StatsQueries.h"
#include "games/memory/picture-recall/PictureRecallController.h"
#include "games/memory/scene-kit/ScenesScreen_support.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

using namespace quorvy;
using Screen = scenetest::Screen<PictureRecallController>;

TEST(PictureRecallScreen, StudyThenAnswerByKeyboard) {
    Screen s("/game/picture-recall", "picture-recall");
    ASSERT_TRUE(s.c);
    // Cuts the pause after each answer from 1300 ms to 20, so the waits below stay well inside
    // their limit.
    s.c->setAnswerMsForTests(20);
    s.c->setDifficulty("hard");
    s.c->start();
    ASSERT_EQ(s.c->phase(), "memorize");
    // The list stays empty until the scene has a size, so the test waits for the layout.
    ASSERT_EVENTUALLY_EQ(s.c->items().size(), 12, 1000);
    EXPECT_EQ(s.c->secondsLeft(), 14);
    s.shot("memorize");
    s.advance(14'000);
    ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("quiz"), 1000);
    EXPECT_EQ(s.c->questionCount(), 5);
    for (int i = 0; i < 5; ++i) {
        ASSERT_EVENTUALLY_EQ(s.c->questionIndex(), i, 1000);
        const int answer = s.c->choices().indexOf(s.c->answer());
        ASSERT_GE(answer, 0);
        if (i == 1) s.shot("quiz");
        // Question 2 gets the choice after the right one, wrapping at the end. The choices are
        // distinct, so this one is wrong.
        const int press = i == 2 ? (answer + 1) % s.c->choices().size() : answer;
        s.key(static_cast<Qt::Key>(Qt::Key_1 + press));
        EXPECT_TRUE(s.c->revealed());
        // For question 2 this second key is the right answer. If it were accepted, the count would
        // reach 5 and the check for 4 below would fail.
        s.key(static_cast<Qt::Key>(Qt::Key_1 + answer));  // a second answer is ignored
    }
    ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("over"), 1000);
    EXPECT_EQ(s.c->correct(), 4);
    EXPECT_EQ(s.c->roundEnd().title, "Sharp eyes!");
    EXPECT_EQ(s.c->roundEnd().subtitle, "You answered 4 of 5 questions correctly");
    EXPECT_EQ(s.c->roundEnd().outcome, "win");
    EXPECT_EQ(s.c->roundEnd().stars, 2);
    EXPECT_EQ(s.c->roundEnd().score, 400);
    s.shot("over");
    const QVariantList plays = StatsQueries().historyForGame("picture-recall", 10);
    // Exactly one entry shows that the finished round was recorded once.
    ASSERT_EQ(plays.size(), 1);
    EXPECT_EQ(plays[0].toMap().value("variant"), "hard");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
