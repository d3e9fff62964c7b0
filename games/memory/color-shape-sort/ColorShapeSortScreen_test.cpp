// The Color-Shape Sort screen offscreen on a fake clock, played with Left and Right: streaks,
// a wrong bin, a time-out, a late press that must not count, the rule flip banner, the end
// panel and the recorded result; and the two-player hand-over.
#include "games/memory/color-shape-sort/ColorShapeSortController.h"
#include "games/words-math/choice-kit/choice_screen_test.h"

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {
// Two themes by two window sizes. The tag ends each screenshot name, so the four passes do not
// share a name.
constexpr Look kAllLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {1280, 900}, "wide-dark"},
                              {"light", {360, 640}, "small-light"}, {"dark", {360, 640}, "small-dark"}};

// The answer side is read at the moment of the press, so the key follows whichever rule and item
// are in force then.
void sendRight(AppWindow& w, ColorShapeSortController* c) { key(w, c->answerSide() == "left" ? Qt::Key_Left : Qt::Key_Right); }
void sendWrong(AppWindow& w, ColorShapeSortController* c) { key(w, c->answerSide() == "left" ? Qt::Key_Right : Qt::Key_Left); }
}  // namespace

// One hard round is replayed for each look. Game time moves only when the test adds to the fake
// clock, so every score and miss can be worked out beforehand, while focus, the end panel and one
// feedback pause are waited for in real time.
TEST(ColorShapeSortScreen, SoloRushByKeyboardOnAFakeClock) {
    for (const Look& look : kAllLooks) {
        // The clock lambda below copies this pointer, so the controller and the test share one
        // value and each addition is seen at the next reading.
        auto fake = std::make_shared<qint64>(3'000'000);
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<ColorShapeSortController>(w, "color-shape-sort", 12);
        ASSERT_TRUE(c);
        c->setClock([fake] { return *fake; });
        c->setEndBeatMs(0);
        c->setDifficulty("hard");
        EXPECT_EQ(c->startLabel(), "Start sorting");
        shot(w, QString("color-shape-sort-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        auto* area = w.find("colorShapeSortPlay");
        ASSERT_TRUE(area);
        // The presses that follow are plain key events, so the play area needs the focus before
        // the first one is sent.
        ASSERT_TRUE(QTest::qWaitFor([&] { return area->hasActiveFocus(); }, 2000));
        // The bins carry their colour and shape in their names.
        auto* left = w.find("colorShapeSortLeft");
        ASSERT_TRUE(left);
        EXPECT_TRUE(c->leftBin().value("name").toString().startsWith("Left bin: "));
        EXPECT_EQ(c->leftBin().value("name").toString(),
                  "Left bin: " + c->leftBin().value("colorName").toString() + " " + c->leftBin().value("shape").toString());
        // Both parts must differ between the bins, or one of the two rules could not tell them
        // apart.
        EXPECT_NE(c->leftBin().value("colorName"), c->rightBin().value("colorName"));
        EXPECT_NE(c->leftBin().value("shape"), c->rightBin().value("shape"));
        shot(w, QString("color-shape-sort-play-") + look.tag, 100);

        // Four right in a row: 10, 10, 12, 14 — the rule flips after 3 or 4 items on hard.
        int flips = 0;
        for (int i = 0; i < 4; ++i) {
            *fake += 300;
            // Kept from before the answer, because a flip can only show once the feedback ends and
            // the next item is drawn.
            const QString rule = c->ruleText();
            sendRight(w, c);
            EXPECT_EQ(c->feedback(), "correct");
            // If this press counted, it would break the streak, and the checks for 4 in a row and
            // 46 points would fail.
            sendWrong(w, c);  // ignored during the feedback
            *fake += 180;
            // Pulsing by hand ends the 180 ms pause at once, without waiting for the controller's
            // own timer.
            c->pulse();
            EXPECT_EQ(c->feedback(), "");
            if (c->ruleText() != rule) {
                ++flips;
                EXPECT_TRUE(c->justSwitched());
                if (flips == 1) shot(w, QString("color-shape-sort-flip-") + look.tag, 100);
            }
        }
        // A first gap of 3 flips at the third new item and the next flip is at least 3 items
        // later, while a gap of 4 flips at the fourth. Either way four items give exactly one
        // flip.
        EXPECT_EQ(flips, 1);
        EXPECT_EQ(c->score(), 46);
        EXPECT_EQ(c->streak(), 4);
        // A wrong bin, then a time-out, then a press 5 ms after the bar ran out.
        *fake += 300;
        sendWrong(w, c);
        EXPECT_EQ(c->feedback(), "wrong");
        EXPECT_EQ(c->streak(), 0);
        *fake += 420;
        // There is no pulse by hand here. The fake clock is already past the 420 ms pause, so the
        // wait proves that the running timer ends the feedback by itself.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->feedback().isEmpty(); }, 2000)) << "the pulse ends the feedback";
        *fake += 1100;
        c->pulse();
        // 1100 of the 2200 ms for a hard item are gone, which leaves half the bar.
        EXPECT_NEAR(c->barLeft(), 0.5, 0.01);
        *fake += 1100;
        c->pulse();
        EXPECT_EQ(c->wrong(), 2) << "wrong bin + time-out";
        *fake += 2205;
        // No pulse comes between the time-out and this press, so the press itself has to move time
        // on first. It then finds a fresh item and is dropped: one more miss, no feedback and
        // still 4 correct.
        sendRight(w, c);
        EXPECT_EQ(c->feedback(), "");
        EXPECT_EQ(c->wrong(), 3);
        EXPECT_EQ(c->correct(), 4);
        EXPECT_EQ(c->score(), 46);
        // Time up.
        *fake += 60'000;
        // A single pulse has to catch up on a whole minute, including the items that ran out
        // within it.
        c->pulse();
        ASSERT_EQ(c->phase(), "over");
        const RoundEnd& end = c->roundEnd();
        // 46 points are below kWinScore, which is 70, so stars() gives 0 and endTitle() its lowest
        // title.
        EXPECT_EQ(end.outcome, "lose");
        EXPECT_EQ(end.title, "Rule-bending stuff!");
        EXPECT_GT(c->wrong(), 3) << "the items left on the clock ran out one by one";
        EXPECT_EQ(end.subtitle, QString::fromUtf8("4 sorted right \u00b7 %1 slipped").arg(c->wrong()));
        EXPECT_EQ(end.stars, 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 2000));
        EXPECT_EQ(c->pendingCount(), 0) << "the pulse stops with the round";
        shot(w, QString("color-shape-sort-over-") + look.tag, 1200);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("color-shape-sort", 5);
        // One play is expected on every pass, so each look has to start with an empty history.
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "hard");
        EXPECT_EQ(warnings(), "");
    }
}

// Ann plays a full turn, the device changes hands, and Ben plays a turn with a single answer. The
// same fake clock runs through both turns.
TEST(ColorShapeSortScreen, TwoPlayersHandOverWithNewBinsAndRecordNothing) {
    auto fake = std::make_shared<qint64>(1'000'000);
    AppWindow w("Maya", "light", {1280, 900});
    auto* c = open<ColorShapeSortController>(w, "color-shape-sort", 5);
    ASSERT_TRUE(c);
    c->setClock([fake] { return *fake; });
    c->setEndBeatMs(0);
    c->setMode("multi");
    // Switching to two players blocks the start until setPlayers() has supplied both of them.
    EXPECT_FALSE(c->canStart());
    EXPECT_EQ(c->startLabel(), "Add 2 players to start");
    EXPECT_EQ(c->bestText(), "");
    c->setPlayers({QVariantMap{{"name", "Ann"}, {"avatarKey", "fox"}}, QVariantMap{{"name", "Ben"}, {"avatarKey", "owl"}}});
    ASSERT_TRUE(c->canStart());
    shot(w, "color-shape-sort-menu-2p");
    c->start();
    ASSERT_TRUE(w.settle());
    for (int i = 0; i < 5; ++i) {
        *fake += 200;
        // send() takes true for the right bin. Calling it directly skips the keyboard, which the
        // solo test covers.
        c->send(c->answerSide() == "right");
        *fake += 180;
        c->pulse();
    }
    // From the third right answer in a row each one is worth 2 more, which makes 62, the figure
    // the hand-over text shows.
    EXPECT_EQ(c->score(), 10 + 10 + 12 + 14 + 16);
    *fake += 60'000;
    c->pulse();
    ASSERT_EQ(c->phase(), "handoff");
    EXPECT_EQ(c->handoffScoreText(), "Ann scored 62!");
    EXPECT_EQ(c->handoffPassText(), "Pass the device to Ben");
    EXPECT_EQ(c->pendingCount(), 0) << "nothing runs while the device changes hands";
    shot(w, "color-shape-sort-handoff");
    auto* ready = w.find("colorShapeSortReady");
    ASSERT_TRUE(ready);
    // Space goes to whatever has the focus, so the next step depends on this wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready->hasActiveFocus(); }, 2000)) << "\"I'm ready!\" takes the focus";
    key(w, Qt::Key_Space);
    ASSERT_EQ(c->phase(), "playing");
    EXPECT_EQ(c->activePlayer(), 1);
    EXPECT_EQ(c->score(), 0);
    // Ben gets the full 60 seconds although the shared clock has already passed Ann's minute,
    // because his turn is timed from the button press.
    EXPECT_EQ(c->remaining(), 60);
    *fake += 300;
    c->send(c->answerSide() == "right");
    *fake += 60'000;
    c->pulse();
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->roundEnd().title, "Ann wins!");
    // Ben's one right answer brings 10 and the items that run out afterwards take nothing away.
    EXPECT_EQ(c->roundEnd().subtitle, "62 vs 10");
    EXPECT_EQ(c->winnerIndex(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 2000));
    shot(w, "color-shape-sort-2p-over", 1200);
    StatsQueries results;
    EXPECT_EQ(results.historyForGame("color-shape-sort", 5).size(), 0);
    EXPECT_EQ(warnings(), "");
}
