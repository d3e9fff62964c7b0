// The Times Table Trainer screen offscreen: a quiz whose questions time out, then a practice run.
#include "tests/support/app_window.h"
#include "games/words-math/choice-kit/choice_screen_test.h"
#include "games/words-math/times-table/TimesTableController.h"

using namespace quorvy;
using namespace quorvy::choicetest;

// Drives one quiz and one practice run through the real screen for each look. The chip presses
// take the tables from {2} to {2, 7} to {7}, and the last press changes nothing.
TEST(TimesTableScreen, TimesTableQuizTimesOutAndPracticeFinishes) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<TimesTableController>(w, "times-table", 5);
        ASSERT_TRUE(c);
        c->toggleTable(7);
        c->toggleTable(2);
        c->toggleTable(7);  // the last table stays
        EXPECT_EQ(c->tables(), QVariantList{7});
        c->setMode("quiz");
        EXPECT_EQ(c->startLabel(), "Start quiz");
        shot(w, QString("times-table-menu-") + look.tag);
        // A long clock leaves time to press the right choice, while the short pause brings
        // question 2 quickly.
        c->setTimingForTests(10000, 10);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_TRUE(pressChoice(w, c->choices(), c->answer()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->questionNumber() == 2; }, 2000));
        shot(w, QString("times-table-play-") + look.tag);
        // Question 2 already runs on the 10-second clock; only questions 3 to 12 get the 15 ms
        // one. The 20-second wait below has to cover both.
        c->setTimingForTests(15, 5);
        // The rest time out untouched.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 20000));
        EXPECT_EQ(c->correct(), 1);
        // One press plus eleven timeouts. One right answer is below the six needed, hence "lose"
        // and no stars.
        EXPECT_EQ(c->attempted(), 12);
        EXPECT_EQ(c->roundEnd().outcome, "lose");
        EXPECT_EQ(c->roundEnd().subtitle, "1 of 12 correct");
        EXPECT_EQ(c->roundEnd().stars, 0);
        shot(w, QString("times-table-over-") + look.tag, 900);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("times-table", 5);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "quiz");

        c->setMode("practice");
        c->setTimingForTests(10000, 10);
        c->start();
        ASSERT_TRUE(pressChoice(w, c->choices(), wrongOf(c->choices(), c->answer())));
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->questionNumber() == 2; }, 2000));
        // Question 2 is still open here and is not counted, so the subtitle says "0 of 1".
        c->finishPractice();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 2000));
        EXPECT_EQ(c->roundEnd().title, "Great practice!");
        EXPECT_EQ(c->roundEnd().subtitle, "0 of 1 correct");
        // Practice sets no stars, so the field keeps its initial value.
        EXPECT_EQ(c->roundEnd().stars, -1);
        EXPECT_EQ(results.historyForGame("times-table", 5).size(), 1) << "practice records nothing";
        EXPECT_EQ(warnings(), "");
    }
}
