// Number & Word Span on a fake clock: the show schedule, growth by one item, backward order,
// undo, the single mistake; then digits and words typed in the window.
#include "games/memory/number-word-span/NumberWordSpanController.h"
#include "games/words-math/choice-kit/choice_screen_test.h"

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {
// Reads the controller's current sequence, so the answer is only good until the next sequence
// replaces it.
QString expectedAt(const NumberWordSpanController& c, int i, bool backward) {
    const auto order = span::expectedOrder(c.sequence(), backward);
    return QString::fromStdString(order[static_cast<std::size_t>(i)]);
}
}  // namespace

// Follows one easy round through a recall of 3 items and a slip at 4, stepping to 1 ms before each
// deadline and then onto it, so that a step firing early or late fails the test.
TEST(SpanClock, BackwardDigitsGrowByOneUndoAndOneMistakeEnds) {
    NumberWordSpanController c;
    c.useFakeClock(0);
    c.setRandom(seededRandom(14));
    c.setEndBeatMs(0);
    c.setOrder("backward");
    EXPECT_EQ(c.variant(), "numbers-backward-easy");
    c.start();
    ASSERT_EQ(c.phase(), "showing");
    EXPECT_EQ(c.soundLog(), QStringList{"pop"});
    c.advance(499);
    EXPECT_EQ(c.shownItem(), "");
    c.advance(1);
    EXPECT_EQ(c.shownItem(), QString::fromStdString(c.sequence()[0]));
    EXPECT_EQ(c.shownCount(), 1);
    // Easy shows an item for 850 ms, so the first one, on at 500, goes off at 1350.
    c.advance(850);
    EXPECT_EQ(c.shownItem(), "");
    EXPECT_FALSE(c.enter("1")) << "no entries while showing";
    // Input opens at 500 + 3 × 1130 + 150 = 4040 ms, where 1130 is 850 shown plus 280 gap. With
    // 1350 already elapsed, this stops at 4039.
    c.advance(500 + 3 * 1130 + 150 - 1350 - 1);
    EXPECT_EQ(c.phase(), "showing");
    c.advance(1);
    ASSERT_EQ(c.phase(), "input");
    EXPECT_EQ(c.soundLog().count("tick"), 3);
    EXPECT_EQ(c.prompt(), "Enter the sequence in REVERSE order");
    // Entered and undone first, so the loop below also proves that undo returns to position 0.
    ASSERT_TRUE(c.enter(expectedAt(c, 0, true)));
    c.undo();
    EXPECT_TRUE(c.entries().isEmpty());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(c.enter(expectedAt(c, i, true)));
    EXPECT_EQ(c.longest(), 3);
    EXPECT_EQ(c.soundLog().back(), "success");
    // The next sequence starts kNextMs, 900 ms, after the last right entry; until then span()
    // still gives the old length.
    c.advance(899);
    EXPECT_EQ(c.span(), 3);
    c.advance(1);
    EXPECT_EQ(c.span(), 4);
    c.advance(500 + 4 * 1130 + 150);
    ASSERT_EQ(c.phase(), "input");
    ASSERT_TRUE(c.enter(expectedAt(c, 0, true)));
    // Adding 1 modulo 10 always gives a valid digit other than the expected one (9 becomes 0), so
    // the entry is taken as a mistake rather than refused.
    const QString wrong = QString::number((expectedAt(c, 1, true).toInt() + 1) % 10);
    // Empties the sound log so that the check below sees only the sounds of the mistake and the
    // round's end.
    c.clearLogs();
    c.enter(wrong);
    ASSERT_EQ(c.phase(), "over");
    EXPECT_EQ(c.soundLog(), (QStringList{"wrong", "win"}));
    EXPECT_EQ(c.roundEnd().score, 3);
    // Easy starts at 3, so a longest span of 3 gives k = 3 − 3 + 1 = 1 and one star.
    EXPECT_EQ(c.roundEnd().stars, 1);
    EXPECT_EQ(c.roundEnd().title, "Impressive span!");
    EXPECT_EQ(c.roundEnd().subtitle, "You recalled 3 digits backward");
    EXPECT_EQ(c.timedCount(), 0);
}

TEST(SpanClock, WordsOfferThreeExtraChoicesAndAFirstSlipScoresNothing) {
    NumberWordSpanController c;
    c.useFakeClock(0);
    c.setRandom(seededRandom(3));
    c.setEndBeatMs(0);
    c.setContent("words");
    c.setDifficulty("medium");
    c.start();
    // Medium starts at 4 items of 650 + 220 = 870 ms each, so input opens at 4130 ms.
    c.advance(500 + 4 * 870 + 150);
    ASSERT_EQ(c.phase(), "input");
    // The 4 words of the sequence plus 3 others from the pool.
    EXPECT_EQ(c.choices().size(), 7);
    EXPECT_FALSE(c.enter("notaword")) << "a typed word that is not offered is not an entry";
    ASSERT_TRUE(c.enter(expectedAt(c, 0, false).toUpper()));
    EXPECT_FALSE(c.enter(expectedAt(c, 0, false))) << "a word cannot be entered twice";
    QString wrong;
    // The wrong word has to be on offer and not yet entered, since enter() would otherwise refuse
    // it and the round would go on.
    for (const auto& w : c.choices()) if (w != expectedAt(c, 1, false) && !c.entries().contains(w)) wrong = w;
    c.enter(wrong);
    ASSERT_EQ(c.phase(), "over");
    // One right word out of four earns nothing, as only a complete sequence raises the longest
    // span.
    EXPECT_EQ(c.roundEnd().score, 0);
    EXPECT_EQ(c.roundEnd().stars, 0);
    EXPECT_EQ(c.roundEnd().outcome, "lose");
    EXPECT_EQ(c.roundEnd().subtitle, "That first sequence slipped away — try again!");
}

// Drives the same rules through real key events in the window, once for each look, with a new
// window each time.
TEST(SpanScreen, DigitsAndWordsTyped) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<NumberWordSpanController>(w, "number-word-span", 5);
        ASSERT_TRUE(c);
        c->useFakeClock(0);
        shot(w, QString("span-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        // At 600 ms the first item is on display, as it shows from 500 to 1350.
        c->advance(600);
        shot(w, QString("span-show-") + look.tag, 50);
        // Brings the clock to 5600 ms, well past the 4040 at which input opens.
        c->advance(5000);
        ASSERT_EQ(c->phase(), "input");
        for (int i = 0; i < 3; ++i) QTest::keyClick(w.window, expectedAt(*c, i, false).at(0).toLatin1());
        EXPECT_EQ(c->longest(), 3);
        // A single advance crosses the 900 ms pause and the whole showing of 4 items, 6070 ms in
        // all, so it also covers steps that are scheduled while the clock is moving.
        c->advance(900 + 500 + 4 * 1130 + 150);
        ASSERT_EQ(c->phase(), "input");
        QTest::keyClick(w.window, expectedAt(*c, 0, false).at(0).toLatin1());
        QTest::keyClick(w.window, Qt::Key_Backspace);
        EXPECT_TRUE(c->entries().isEmpty());
        QTest::keyClick(w.window, expectedAt(*c, 0, false).at(0).toLatin1());
        shot(w, QString("span-input-") + look.tag, 50);
        QTest::keyClick(w.window, static_cast<char>('0' + (expectedAt(*c, 1, false).toInt() + 1) % 10));
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->roundEnd().score, 3);
        shot(w, QString("span-over-") + look.tag, 900);

        c->toMenu();
        c->setContent("words");
        c->start();
        ASSERT_TRUE(w.settle());
        c->advance(500 + 3 * 1130 + 150);
        ASSERT_EQ(c->phase(), "input");
        // advance() moves only the fake clock; this lets the window process real events before
        // words are typed.
        QTest::qWait(30);
        for (int i = 0; i < 3; ++i) {
            type(w, expectedAt(*c, i, false).toLatin1().constData());
            if (i == 1) shot(w, QString("span-words-") + look.tag, 50);
            // Unlike a digit, which counts on its key press, a word is submitted with Return.
            key(w, Qt::Key_Return);
        }
        EXPECT_EQ(c->longest(), 3);
        StatsQueries results;
        // Only the digits round has been recorded: the words round was recalled in full but never
        // reached finish().
        EXPECT_EQ(results.historyForGame("number-word-span", 5).size(), 1);
        EXPECT_EQ(warnings(), "");
    }
}
