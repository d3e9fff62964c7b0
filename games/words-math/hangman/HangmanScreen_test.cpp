// The Hangman screen offscreen: a solo word won by typed letters, and a two-player game with a
// typed secret word that is lost.
#include "tests/support/app_window.h"
#include "games/words-math/choice-kit/choice_screen_test.h"
#include "games/words-math/hangman/HangmanController.h"

using namespace quorvy;
using namespace quorvy::choicetest;

// Repeats both games for each theme and size in kLooks, with a new window each time. Keys go
// through the window rather than straight to the controller, so the screen's key handling is
// covered too.
TEST(HangmanScreen, HangmanSoloWinByTypedLettersAndTwoPlayerLoss) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<HangmanController>(w, "hangman", 8);
        ASSERT_TRUE(c);
        c->setCategory("food");
        c->setLength("medium");
        shot(w, QString("hangman-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        const std::string word = c->round().word();
        EXPECT_TRUE(word.size() >= 6 && word.size() <= 7) << word;
        // One miss first, then the word's letters typed on the keyboard.
        char miss = 'a';
        while (word.find(miss) != std::string::npos) ++miss;
        // miss is the first letter from 'a' that the word lacks. A medium word has at most 7
        // letters, so the search stops by 'h'.
        QTest::keyClick(w.window, miss);
        QTest::keyClick(w.window, miss);  // a repeated letter costs nothing
        EXPECT_EQ(c->wrong(), 1);
        shot(w, QString("hangman-play-") + look.tag);
        // Letters that occur twice are typed twice; the round ignores the second press, so wrong
        // stays at 1.
        for (char ch : word) QTest::keyClick(w.window, ch);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 2000));
        EXPECT_EQ(c->roundEnd().outcome, "win");
        EXPECT_EQ(c->roundEnd().stars, 2);
        // With one miss, 6 letters give 20 + 48 − 5 = 63 and 7 letters give 71, both above the
        // floor of 10.
        EXPECT_EQ(c->roundEnd().score, std::max<int>(10, 20 + 8 * static_cast<int>(word.size()) - 5));
        EXPECT_EQ(c->roundEnd().subtitle, QString("The word was \"%1\"").arg(QString::fromStdString(word).toUpper()));
        shot(w, QString("hangman-over-") + look.tag, 900);
        StatsQueries results;
        ASSERT_EQ(results.historyForGame("hangman", 5).size(), 1);
        // The history row carries the solo variant, built from the category and length set above.
        EXPECT_EQ(results.historyForGame("hangman", 5)[0].toMap().value("variant"), "food-medium");

        c->toMenu();
        c->setMode("2p");
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "setword");
        QTest::qWait(50);
        // Three characters pass the length check, so it is the '4' that gets the word refused.
        type(w, "C4t");
        key(w, Qt::Key_Return);
        EXPECT_EQ(c->phase(), "setword") << "a digit is refused";
        auto* field = w.find("hangmanSecret");
        ASSERT_TRUE(field);
        // The refused text is still in the field and would otherwise be joined to the next word.
        field->setProperty("text", "");
        type(w, " Cat ");
        shot(w, QString("hangman-secret-") + look.tag, 200);
        key(w, Qt::Key_Enter);
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_EQ(c->round().word(), "cat");
        // 'c' is a hit and b, d, e, f, g are the five misses.
        for (char ch : std::string("cbdefg")) QTest::keyClick(w.window, ch);
        EXPECT_EQ(c->wrong(), 5);
        QTest::keyClick(w.window, 'h');  // the last life
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 2000));
        EXPECT_EQ(c->roundEnd().outcome, "lose");
        EXPECT_EQ(c->roundEnd().stars, 0);
        shot(w, QString("hangman-lost-") + look.tag, 900);
        // The one row is the solo win from earlier in this pass.
        EXPECT_EQ(results.historyForGame("hangman", 5).size(), 1) << "two-player games record nothing";
        EXPECT_EQ(warnings(), "");
    }
}
