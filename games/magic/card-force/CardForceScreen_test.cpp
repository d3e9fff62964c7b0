// The Card Force screen offscreen: the custom deck's editor (typed fields, the problem line,
// Reset), and a custom deck performed from the keyboard with its trimmed reveal.
#include "games/magic/card-force/CardForceController.h"
#include "games/magic/magic_screen_test.h"

#include <QQuickItem>

using namespace quorvy;
using namespace quorvy::magictest;

// Follows one custom deck from editing to its reveal in each look. Mistakes are made first, so the
// problem line and the refused start are checked before the deck is reset and performed.
TEST(CardForceScreen, CustomDeckEditedPerformedAndRevealed) {
    for (const Look& look : looks()) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<CardForceController>(w, "card-force", 3);
        ASSERT_TRUE(c);
        c->setRevealTimeScale(0.1);
        EXPECT_TRUE(c->canStart());
        c->setDeck("custom");
        ASSERT_TRUE(w.settle());
        EXPECT_EQ(c->customProblem(), "");

        // Clear two fields from the keyboard.
        for (const char* name : {"customItem2", "customItem9"}) {
            // The field names count from 1 and the texts from 0, so customItem2 edits the text at
            // index 1.
            QQuickItem* field = w.find(name);
            ASSERT_TRUE(field) << name;
            field->forceActiveFocus();
            // Selecting and deleting with keys goes through the field itself, so its link to the
            // controller is tested as well.
            QTest::keyClick(w.window, Qt::Key_A, Qt::ControlModifier);
            key(w, Qt::Key_Backspace);
        }
        EXPECT_EQ(c->customProblem(), "Fill all items (19/21)");
        EXPECT_FALSE(c->canStart());
        shot(w, QString("card-force-editor-") + look.tag);
        // Calling start() directly shows that the controller itself refuses, whatever the screen
        // allows.
        c->start();
        EXPECT_EQ(c->phase(), "menu") << "no show with a problem";

        QQuickItem* second = w.find("customItem2");
        second->forceActiveFocus();
        type(w, "Cat");
        QQuickItem* ninth = w.find("customItem9");
        ninth->forceActiveFocus();
        // Differs from "Cat" in case and outer spaces, yet the two must count as the same item.
        type(w, "  cat ");
        EXPECT_EQ(c->customProblem(), "Items must all be different");
        c->resetCustom();
        EXPECT_EQ(c->customProblem(), "");
        EXPECT_EQ(c->customTexts().value(1), QString::fromUtf8("🚗"));
        // The reset has to reach the field on the screen too, even after it was typed into.
        EXPECT_EQ(w.find("customItem2")->property("text").toString(), QString::fromUtf8("🚗"));
        // Exactly 12 characters with its outer spaces, so nothing is cut here; the reveal below
        // expects the text without those spaces.
        c->setCustomText(4, "  Magic hat ");
        c->setCustomText(5, "A very long item name");
        // The space at the end is the twelfth character, so the stored text is cut but not
        // trimmed.
        EXPECT_EQ(c->customTexts().value(5), "A very long ") << "12 characters at most";

        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "think");
        shot(w, QString("card-force-think-") + look.tag);
        key(w, Qt::Key_Space);
        ASSERT_EQ(c->phase(), "pick");
        for (int round = 1; round <= 3; ++round) {
            if (round == 1) shot(w, QString("card-force-pick-") + look.tag, 350);
            // Item ids count from 0, so custom-4 is the "Magic hat" set at index 4. The last
            // argument is false in the second round only, so both ways of pointing are used.
            pointAt(w, c, "custom-4", round != 2);
        }
        ASSERT_EQ(c->phase(), "reveal");
        EXPECT_EQ(c->revealedItem().value("label"), "Magic hat");
        EXPECT_EQ(c->revealedItem().value("display"), "Magic hat");
        ASSERT_TRUE(QTest::qWaitFor([&] { return !c->revealCharging(); }, 3000));
        shot(w, QString("card-force-reveal-") + look.tag, 600);
        const QVariantList plays = history("card-force");
        // A single entry also shows that the refused start() earlier recorded no play.
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "custom");
        EXPECT_EQ(warnings(), "");
    }
}

// Plays the default built-in deck, with no editing before the start. Return leaves the think phase
// here, where the custom deck test uses Space.
TEST(CardForceScreen, PlayingCardsFindTheirCard) {
    AppWindow w("Maya");
    auto* c = open<CardForceController>(w, "card-force", 8);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->deck(), "cards");
    c->start();
    QTest::qWait(50);
    key(w, Qt::Key_Return);
    ASSERT_EQ(c->phase(), "pick");
    shot(w, "card-force-cards-pick", 350);
    for (int round = 1; round <= 3; ++round) {
        // The round counts from 1 and moves on once per pointing; the third pointing leads to the
        // reveal.
        EXPECT_EQ(c->round(), round);
        pointAt(w, c, "cards-12", true);
    }
    ASSERT_EQ(c->phase(), "reveal");
    EXPECT_EQ(c->revealedItem().value("label"), "Queen of Hearts");
    shot(w, "card-force-cards-reveal", 3000);
    c->backToMenu();
    EXPECT_EQ(c->pendingCount(), 0);
    EXPECT_EQ(warnings(), "");
}
