// The Stroop Challenge screen offscreen on a fake clock, played from the number keys: streak
// scoring, a wrong answer, a time-out, a late press that must not count, the rule banner on
// hard, the end panel and the recorded result.
#include "games/memory/stroop/StroopChallengeController.h"
#include "games/words-math/choice-kit/choice_screen_test.h"

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {
constexpr Look kAllLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {1280, 900}, "wide-dark"},
                              {"light", {360, 640}, "small-light"}, {"dark", {360, 640}, "small-dark"}};

void pressColour(AppWindow& w, int index) { key(w, static_cast<Qt::Key>(Qt::Key_1 + index)); }
}  // namespace

TEST(StroopChallengeScreen, HardTestByKeyboardOnAFakeClock) {
    for (const Look& look : kAllLooks) {
        auto fake = std::make_shared<qint64>(5'000'000);
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<StroopChallengeController>(w, "stroop", 21);
        ASSERT_TRUE(c);
        c->setClock([fake] { return *fake; });
        c->setEndBeatMs(0);
        c->setDifficulty("hard");
        shot(w, QString("stroop-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        ASSERT_EQ(c->buttons().size(), 8);
        auto* area = w.find("stroopPlay");
        ASSERT_TRUE(area);
        ASSERT_TRUE(QTest::qWaitFor([&] { return area->hasActiveFocus(); }, 2000));
        // The word is named with its ink, so the ink is never told by colour alone.
        auto* word = w.find("stroopWord");
        ASSERT_TRUE(word);
        EXPECT_EQ(word->property("text").toString(), c->word());

        // Three right answers: 10, 10, 12.
        bool sawWordRule = false;
        for (int i = 0; i < 3; ++i) {
            *fake += 300;
            if (c->wordRule() && !sawWordRule) shot(w, QString("stroop-word-rule-") + look.tag, 100);
            sawWordRule = sawWordRule || c->wordRule();
            EXPECT_EQ(c->ruleText(), c->wordRule() ? "Tap what the WORD SAYS" : "Tap the INK COLOR");
            pressColour(w, c->answerIndex());
            EXPECT_EQ(c->feedback(), "correct") << i;
            pressColour(w, c->answerIndex());  // ignored during the feedback
            if (i == 1) shot(w, QString("stroop-right-") + look.tag, 100);
            *fake += 160;
            c->pulse();
            EXPECT_EQ(c->feedback(), "") << i;
        }
        EXPECT_EQ(c->score(), 32);
        EXPECT_EQ(c->streak(), 3);
        // The bar empties over the item's 2.2 s.
        *fake += 1100;
        c->pulse();
        EXPECT_NEAR(c->barLeft(), 0.5, 0.01);
        shot(w, QString("stroop-play-") + look.tag, 100);
        // A wrong colour: streak gone, feedback for 320 ms.
        pressColour(w, (c->answerIndex() + 1) % 8);
        EXPECT_EQ(c->feedback(), "wrong");
        EXPECT_EQ(c->streak(), 0);
        EXPECT_EQ(c->score(), 32);
        *fake += 320;
        c->pulse();
        // Let the next item run out: a miss, found by the screen's own pulse.
        const int item = c->itemNumber();
        *fake += 2200;
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->itemNumber() == item + 1; }, 2000));
        // The item after that runs out too, and a press arriving 10 ms after its bar ended,
        // before the screen moved on, counts for nothing.
        *fake += 2210;
        pressColour(w, c->answerIndex());
        EXPECT_EQ(c->feedback(), "");
        EXPECT_EQ(c->correct(), 3);
        EXPECT_EQ(c->missed(), 3);
        EXPECT_EQ(c->score(), 32);
        // The arrows move the ring and Enter presses the ringed colour.
        for (int i = 0; i < 8; ++i) key(w, Qt::Key_Left);
        for (int i = 0; i < c->answerIndex(); ++i) key(w, Qt::Key_Right);
        key(w, Qt::Key_Return);
        EXPECT_EQ(c->feedback(), "correct");
        // Time up.
        *fake += 60'000;
        c->pulse();
        ASSERT_EQ(c->phase(), "over");
        const RoundEnd& end = c->roundEnd();
        EXPECT_EQ(end.outcome, "lose");
        EXPECT_EQ(end.title, "Tricky, right?");
        const int correct = c->correct(), missed = c->missed();
        EXPECT_EQ(end.subtitle, QString::fromUtf8("%1 correct \u00b7 %2% accuracy").arg(correct).arg(stroop::accuracy(correct, missed)));
        EXPECT_EQ(end.stars, 0);
        ASSERT_GE(end.stats.size(), 3);
        EXPECT_EQ(end.stats[2].toMap().value("label"), "Missed");
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 2000));
        EXPECT_EQ(c->pendingCount(), 0) << "the pulse stops with the round";
        shot(w, QString("stroop-over-") + look.tag, 1200);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("stroop", 5);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "hard");
        EXPECT_EQ(warnings(), "");
    }
}

TEST(StroopChallengeScreen, BackDropsTheTestAndTheBestLineNamesTheLevel) {
    auto fake = std::make_shared<qint64>(1'000'000);
    AppWindow w("Maya", "light", {1280, 900});
    auto* c = open<StroopChallengeController>(w, "stroop", 4);
    ASSERT_TRUE(c);
    c->setClock([fake] { return *fake; });
    c->setEndBeatMs(0);
    c->start();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->buttons().size(), 4);
    for (int i = 0; i < 8; ++i) {
        *fake += 200;
        c->answer(c->answerIndex());
        *fake += 160;
        c->pulse();
    }
    EXPECT_EQ(c->score(), 10 + 10 + 12 + 14 + 16 + 18 + 20 + 22);
    *fake += 60'000;
    c->pulse();
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->roundEnd().outcome, "win");
    EXPECT_EQ(c->roundEnd().title, "Great focus!");
    EXPECT_EQ(c->roundEnd().stars, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->bestText() == "Best on Easy: 122 points"; }, 2000)) << c->bestText().toStdString();
    c->start();
    ASSERT_EQ(c->phase(), "playing");
    c->toMenu();
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_EQ(c->pendingCount(), 0) << "Back drops the pulse";
    EXPECT_EQ(warnings(), "");
}

TEST(StroopChallengeScreen, MediumShowsSixColoursAndNumberKeysBeyondFourWork) {
    auto fake = std::make_shared<qint64>(1'000'000);
    AppWindow w("Maya", "dark", {1280, 900});
    auto* c = open<StroopChallengeController>(w, "stroop", 6);
    ASSERT_TRUE(c);
    c->setClock([fake] { return *fake; });
    c->setDifficulty("medium");
    c->start();
    ASSERT_TRUE(w.settle());
    ASSERT_EQ(c->buttons().size(), 6);
    EXPECT_EQ(c->buttons()[5].toMap().value("word"), "ORANGE");
    auto* area = w.find("stroopPlay");
    ASSERT_TRUE(area);
    ASSERT_TRUE(QTest::qWaitFor([&] { return area->hasActiveFocus(); }, 2000));
    shot(w, "stroop-medium-wide-dark", 200);
    // Keys 7 and 8 press nothing with six colours; the right key counts.
    key(w, Qt::Key_7);
    key(w, Qt::Key_8);
    EXPECT_EQ(c->feedback(), "");
    pressColour(w, c->answerIndex());
    EXPECT_EQ(c->feedback(), "correct");
    EXPECT_EQ(c->score(), 10);
    EXPECT_EQ(warnings(), "");
}
