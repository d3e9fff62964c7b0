// The Math Sprint screen offscreen, played from the keyboard: a solo sprint scored with its
// streaks and recorded, a sprint whose time runs out during a reveal, and the two-player hand-over.
#include "tests/support/app_window.h"
#include "games/words-math/choice-kit/choice_screen_test.h"
#include "games/words-math/math-sprint/MathSprintController.h"

using namespace quorvy;
using namespace quorvy::choicetest;

TEST(MathSprintScreen, MathSprintSoloByKeyboardScoresStreaksAndRecords) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<MathSprintController>(w, "math-sprint", 3);
        ASSERT_TRUE(c);
        c->setDifficulty("medium");
        shot(w, QString("math-sprint-menu-") + look.tag);
        c->setTickMs(60000);  // the clock waits while the answers go in
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        // Four right answers (10, 10, 12, 14), one wrong, one right (10).
        for (int i = 0; i < 6; ++i) {
            const QString before = c->questionText();
            const QString pick = i == 4 ? wrongOf(c->choices(), c->answer()) : c->answer();
            ASSERT_TRUE(pressChoice(w, c->choices(), pick));
            EXPECT_EQ(c->picked(), pick);
            key(w, Qt::Key_1);  // ignored during the reveal
            EXPECT_EQ(c->picked(), pick);
            if (i == 4) shot(w, QString("math-sprint-reveal-") + look.tag, 200);
            ASSERT_TRUE(QTest::qWaitFor([&] { return c->picked().isEmpty() && c->questionText() != before; }, 3000));
        }
        EXPECT_EQ(c->score(), 56);
        EXPECT_EQ(c->streak(), 1);
        shot(w, QString("math-sprint-play-") + look.tag);
        // A sprint whose time runs out during the reveal ends at once with what it earned.
        c->setTickMs(3);
        c->start();  // restart drops the old sprint and its timers
        EXPECT_EQ(c->score(), 0);
        ASSERT_TRUE(pressChoice(w, c->choices(), c->answer()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 5000));
        EXPECT_EQ(c->roundEnd().outcome, "lose");
        EXPECT_EQ(c->roundEnd().title, "Keep practicing!");
        EXPECT_EQ(c->roundEnd().stars, 0);
        EXPECT_EQ(c->roundEnd().subtitle, QString::fromUtf8("1 correct \u00b7 0 missed"));
        shot(w, QString("math-sprint-over-") + look.tag, 900);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("math-sprint", 5);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "medium");
        // Only the beat before the end panel is left; once the panel is open nothing waits.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 2000));
        EXPECT_EQ(c->pendingCount(), 0);
        EXPECT_EQ(warnings(), "");
    }
}

TEST(MathSprintScreen, MathSprintTwoPlayersHandOverAndRecordNothing) {
    AppWindow w("Maya", "light", {1280, 900});
    auto* c = open<MathSprintController>(w, "math-sprint", 4);
    ASSERT_TRUE(c);
    c->setMode("multi");
    EXPECT_FALSE(c->canStart());
    EXPECT_EQ(c->startLabel(), "Add 2 players to start");
    c->setPlayers({QVariantMap{{"name", "Ann"}, {"avatarKey", "fox"}}, QVariantMap{{"name", "Ben"}, {"avatarKey", "owl"}}});
    ASSERT_TRUE(c->canStart());
    c->setTickMs(40);  // a 2.4-second sprint
    c->start();
    ASSERT_TRUE(w.settle());
    ASSERT_TRUE(pressChoice(w, c->choices(), c->answer()));
    EXPECT_EQ(c->score(), 10);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "handoff"; }, 8000));
    EXPECT_EQ(c->handoffScoreText(), "Ann scored 10!");
    EXPECT_EQ(c->handoffPassText(), "Pass the device to Ben");
    shot(w, "math-sprint-handoff");
    auto* ready = w.find("mathSprintReady");
    ASSERT_TRUE(ready);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready->hasActiveFocus(); }, 2000)) << "\"I'm ready!\" takes the focus";
    key(w, Qt::Key_Space);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "playing"; }, 2000));
    EXPECT_EQ(c->activePlayer(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 5000));
    EXPECT_EQ(c->roundEnd().title, "Ann wins!");
    EXPECT_EQ(c->roundEnd().subtitle, "10 vs 0");
    EXPECT_EQ(c->winnerIndex(), 0);
    StatsQueries results;
    EXPECT_EQ(results.historyForGame("math-sprint", 5).size(), 0);
    EXPECT_EQ(warnings(), "");
}
