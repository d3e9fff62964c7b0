// Word Scramble's turn: tapping, checking as text, hints, undo, skip and the wrap-around.
#include "games/words-math/word-scramble/word_scramble_rules.h"

#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::scramble;

namespace {

words::RoundEntry entry(const std::string& word, const std::string& scrambled) {
    return {word, std::vector<char>(scrambled.begin(), scrambled.end()), "Food"};
}

}  // namespace

TEST(WordScramble, FullEntryIsCheckedAsTextSoEqualLettersSwap) {
    Turn t({entry("egg", "geg"), entry("tea", "eat")});
    EXPECT_EQ(t.tap(1), TapResult::Added);  // e
    EXPECT_EQ(t.tap(1), TapResult::Ignored);  // used tile
    EXPECT_EQ(t.tap(2), TapResult::Added);  // the second g first
    EXPECT_EQ(t.tap(0), TapResult::Solved);
    EXPECT_EQ(t.score(), 25);
    EXPECT_EQ(t.flash(), Flash::Correct);
    EXPECT_EQ(t.tap(0), TapResult::Ignored);  // nothing during a flash
    EXPECT_FALSE(t.undo());
    EXPECT_FALSE(t.skip());
    t.next();
    EXPECT_EQ(t.current().word, "tea");
    EXPECT_EQ(t.tap(0), TapResult::Added);
    EXPECT_EQ(t.tap(1), TapResult::Added);
    EXPECT_EQ(t.tap(2), TapResult::Wrong);  // "eat"
    EXPECT_EQ(t.solved(), 1);
    t.clearWrong();
    EXPECT_EQ(t.current().word, "tea");
    EXPECT_EQ(t.entry(), "");
    EXPECT_TRUE(t.skip());
    EXPECT_EQ(t.skipped(), 1);
    EXPECT_EQ(t.current().word, "egg") << "the list starts over";
}

TEST(WordScramble, HintPlacesTheNextLetterAndNeverCountsWhenNoTileHoldsIt) {
    Turn t({entry("cat", "tac")});
    EXPECT_EQ(t.hint(), TapResult::Added);  // c
    EXPECT_EQ(t.entry(), "c");
    EXPECT_EQ(t.tap(0), TapResult::Added);  // t, a wrong letter
    // The word needs "t" at position 2 but the only t is used: the hint does nothing.
    EXPECT_EQ(t.hintTile(), -1);
    EXPECT_EQ(t.hint(), TapResult::Ignored);
    EXPECT_EQ(t.hintsUsed(), 1);
    EXPECT_TRUE(t.undo());
    EXPECT_EQ(t.hint(), TapResult::Added);  // a
    EXPECT_EQ(t.hint(), TapResult::Solved);  // t
    EXPECT_EQ(t.hintsUsed(), 3);
    t.next();
    EXPECT_EQ(t.hint(), TapResult::Ignored) << "three hints per turn";
    EXPECT_EQ(t.hintsUsed(), 3);
    // A hint after a wrong first letter still places the word's second letter.
    Turn u({entry("dog", "god")});
    u.tap(0);  // g
    EXPECT_EQ(u.hint(), TapResult::Added);
    EXPECT_EQ(u.entry(), "go");
}

TEST(WordScramble, RoundsAndVariant) {
    const auto rounds = words::buildRounds("school", "hard", seededRandom(9));
    Turn t(rounds);
    for (int i = 0; i < 13; ++i) t.skip();
    EXPECT_EQ(t.current().word, rounds.front().word) << "after the thirteenth the first word comes back";
    EXPECT_EQ(variant("food", "medium"), "food-medium");
    EXPECT_EQ(variant("cars", "x"), "animals-easy");
    Turn s({entry("strawberry", "yrrebwarts")});
    for (int i = 9; i >= 0; --i) s.tap(i);
    EXPECT_EQ(s.score(), 60);
    EXPECT_STREQ(endTitle(8), "Word wizard!");
    EXPECT_STREQ(endTitle(2), "Nicely spelled!");
    EXPECT_STREQ(endTitle(1), "Tough letters!");
}
