// The Mind Reader and Mind Reader 27 screens offscreen: performances played from the keyboard
// (number keys and arrows), the reveal show with its record, perform again, and Back during the
// show dropping every pending sound.
#include "games/magic/magic_screen_test.h"
#include "games/magic/mind-reader-27/MindReader27Controller.h"
#include "games/magic/mind-reader/MindReaderController.h"

using namespace quorvy;
using namespace quorvy::magictest;

// Plays a whole show by keyboard for each look: menu, think, three picks, reveal, then a second
// show abandoned before any pick. Phase checks are ASSERTs because each later key press only makes
// sense in the phase before it.
TEST(MindReaderScreen, AnimalsPerformedFromTheKeyboardRevealTheSecret) {
    for (const Look& look : looks()) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<MindReaderController>(w, "mind-reader", 4);
        ASSERT_TRUE(c);
        c->setRevealTimeScale(0.1);
        c->setPack("animals");
        EXPECT_EQ(c->pack(), "animals");
        shot(w, QString("mind-reader-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "think");
        ASSERT_EQ(c->items().size(), 21);
        shot(w, QString("mind-reader-think-") + look.tag);
        key(w, Qt::Key_Return);  // "I have it in my mind" has the focus
        ASSERT_EQ(c->phase(), "pick");
        const QString secret = "animals-8";  // the giraffe
        for (int round = 1; round <= 3; ++round) {
            ASSERT_EQ(c->round(), round);
            if (round == 2) shot(w, QString("mind-reader-pick-") + look.tag, 350);
            // Round 2 points with the arrow keys and rounds 1 and 3 with number keys, so one show
            // covers both ways of choosing.
            pointAt(w, c, secret, round == 2);
        }
        ASSERT_EQ(c->phase(), "reveal");
        EXPECT_TRUE(c->revealCharging());
        shot(w, QString("mind-reader-charging-") + look.tag, 100);
        // Waits up to three seconds for the charging to end; qWaitFor returns false on a timeout,
        // so a show that never finishes fails here.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !c->revealCharging(); }, 3000));
        EXPECT_EQ(c->revealedItem().value("id"), secret);
        EXPECT_EQ(c->revealedItem().value("label"), "Giraffe");
        shot(w, QString("mind-reader-reveal-") + look.tag, 600);
        const QVariantList plays = history("mind-reader");
        // Exactly one play is expected for every look, so nothing from an earlier look's window
        // may remain in the history.
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "animals");
        EXPECT_EQ(plays[0].toMap().value("score").toInt(), 10);
        EXPECT_EQ(plays[0].toMap().value("outcome"), "complete");

        // "Perform again" has the focus: the same pack again.
        QTest::qWait(50);
        // No pack is set again, so the variant checked below shows that the choice survived the
        // first show.
        key(w, Qt::Key_Return);
        ASSERT_EQ(c->phase(), "think");
        EXPECT_EQ(c->variant(), "animals");
        // Back during the think phase: the menu, nothing recorded.
        c->backToMenu();
        EXPECT_EQ(c->phase(), "menu");
        // Still one: the second show was left before an item was found, so it must add no play.
        EXPECT_EQ(history("mind-reader").size(), 1);
        EXPECT_EQ(warnings(), "");
    }
}

// Leaves the reveal while it is still charging. The sounds still waiting must be dropped, but the
// play must stay in the history because it was recorded before the show ended.
TEST(MindReaderScreen, BackDuringTheShowDropsItsSounds) {
    AppWindow w("Maya");
    auto* c = open<MindReaderController>(w, "mind-reader", 2);
    ASSERT_TRUE(c);
    c->start();
    c->beginPicks();
    // Which item is found doesn't matter here, so the first pile is chosen each time.
    for (int r = 0; r < 3; ++r) c->choosePile(0);
    ASSERT_EQ(c->phase(), "reveal");
    EXPECT_TRUE(c->revealCharging());
    EXPECT_EQ(c->pendingCount(), 4) << "three ticks and the reveal";
    QTest::qWait(50);
    key(w, Qt::Key_Escape);  // closes the reveal dialog
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_EQ(c->pendingCount(), 0);
    EXPECT_FALSE(c->revealCharging());
    EXPECT_EQ(history("mind-reader").size(), 1) << "the reveal was recorded when the item was found";
    EXPECT_EQ(warnings(), "");
}

// Covers the 27-item trick with its fourth, confirming round: first by keyboard with the number
// pack, then twice through the controller with another pack.
TEST(MindReader27Screen, FourPicksWithTheFinalCheckAndTwoPerformances) {
    for (const Look& look : looks()) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<MindReader27Controller>(w, "mind-reader-27", 6);
        ASSERT_TRUE(c);
        c->setRevealTimeScale(0.1);
        EXPECT_EQ(c->pack(), "numbers");
        EXPECT_EQ(c->totalRounds(), 4);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->items().size(), 27);
        shot(w, QString("mind-reader-27-think-") + look.tag);
        key(w, Qt::Key_Enter);
        ASSERT_EQ(c->phase(), "pick");
        // Number-pack ids count from 1, so "n5" is the item displayed as 5. Rounds 1 and 2 use
        // number keys and round 3 the arrows.
        for (int round = 1; round <= 3; ++round) pointAt(w, c, "n5", round == 3);
        ASSERT_EQ(c->phase(), "confirm");
        EXPECT_EQ(c->round(), 4);
        shot(w, QString("mind-reader-27-confirm-") + look.tag, 350);
        // The third pile is chosen without looking for "n5"; the reveal must still be 5, because
        // three picks already tell 3 × 3 × 3 = 27 items apart.
        key(w, Qt::Key_3);  // any pile in the final check
        ASSERT_EQ(c->phase(), "reveal");
        EXPECT_EQ(c->revealedItem().value("display"), "5");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !c->revealCharging(); }, 3000));
        shot(w, QString("mind-reader-27-reveal-") + look.tag, 600);
        c->backToMenu();

        c->setPack("household");
        for (int show = 0; show < 2; ++show) {
            // On the second pass start() is called straight from the reveal, without a return to
            // the menu.
            c->start();
            c->beginPicks();
            // Three picks and the confirmation; the pile is looked up before each choice.
            for (int r = 0; r < 4; ++r) c->choosePile(pileHolding(c, "household-13"));
            ASSERT_EQ(c->phase(), "reveal");
            EXPECT_EQ(c->revealedItem().value("label"), "Teddy bear");
        }
        c->backToMenu();
        int household = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const QVariant& play : history("mind-reader-27")) household += play.toMap().value("variant") == "household";
        EXPECT_EQ(household, 2);
        // One play with numbers and two with household.
        EXPECT_EQ(history("mind-reader-27").size(), 3);
        EXPECT_EQ(warnings(), "");
    }
}
