// What's Missing: the option and theme tables, the rounds and the score and star table.

#include "games/memory/whats-missing/whats_missing_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace quorvy;
using namespace quorvy::whatsmissing;

// Guards the tables that buildRound relies on: a repeated item could appear twice on a grid, or
// both on it and among the wrong choices.
TEST(WhatsMissing, ThemesHoldThirtyDistinctItemsEach) {
    ASSERT_EQ(themes().size(), 4u);
    std::set<std::string> all;
    for (const Theme& t : themes()) {
        EXPECT_EQ(t.items.size(), 30u) << t.id;
        EXPECT_EQ(std::set<std::string>(t.items.begin(), t.items.end()).size(), 30u) << t.id;
        all.insert(t.items.begin(), t.items.end());
    }
    // 4 themes of 30 items give 120 only if no item appears in two of them.
    EXPECT_EQ(all.size(), 120u) << "no item is shared between themes";
    EXPECT_EQ(themeById("nature").items.back(), "🏝");
    EXPECT_EQ(themeById("objects").items[10], "✈️");
    // Unknown ids have to give the first entry of each table rather than fail.
    EXPECT_STREQ(themeById("nope").id, "animals");
    EXPECT_STREQ(difficultyById("nope").id, "easy");
    EXPECT_STREQ(difficultyById("hard").description, "25 items · 12s look");
}

// Tries 3 difficulties, 4 themes and 200 seeds, 2400 rounds in all. A wrong choice that had been
// on the grid could still be seen in the quiz, so it would be no real choice.
TEST(WhatsMissing, EveryWrongChoiceWasNeverOnTheGrid) {
    for (const Difficulty& d : difficulties())
        for (const Theme& t : themes())
            for (std::uint64_t seed = 1; seed <= 200; ++seed) {
                const Round r = buildRound(t, d, seededRandom(seed));
                const std::set<std::string> grid(r.items.begin(), r.items.end());
                ASSERT_EQ(r.items.size(), static_cast<size_t>(d.side * d.side));
                // A set drops duplicates, so equal sizes show that the grid has no repeated item.
                ASSERT_EQ(grid.size(), r.items.size());
                ASSERT_TRUE(grid.count(r.missingItem));
                ASSERT_EQ(r.remaining.size(), r.items.size() - 1);
                // Together with the size check this shows that the missing item, and no other, was
                // taken out.
                ASSERT_EQ(std::count(r.remaining.begin(), r.remaining.end(), r.missingItem), 0);
                for (const std::string& s : r.remaining) ASSERT_TRUE(grid.count(s));
                ASSERT_EQ(r.choices.size(), static_cast<size_t>(d.choices));
                ASSERT_EQ(std::set<std::string>(r.choices.begin(), r.choices.end()).size(), r.choices.size());
                // The answer must be offered exactly once, or the round could not be won or would
                // show it twice.
                ASSERT_EQ(std::count(r.choices.begin(), r.choices.end(), r.missingItem), 1);
                for (const std::string& c : r.choices)
                    if (c != r.missingItem) {
                        ASSERT_FALSE(grid.count(c)) << "distractor " << c << " was on the grid";
                    }
            }
}

// Hard is the tightest case, as only 5 of a theme's 30 items stay off the grid.
TEST(WhatsMissing, HardUsesTwentyFiveItemsAndFourOfTheOtherFive) {
    const Theme& t = themeById("food");
    const Round r = buildRound(t, difficultyById("hard"), seededRandom(9));
    std::set<std::string> outside(t.items.begin(), t.items.end());
    // Removing the studied items from the whole theme leaves exactly those the wrong choices may
    // come from.
    for (const std::string& s : r.items) outside.erase(s);
    ASSERT_EQ(outside.size(), 5u);
    int fromOutside = 0;
    for (const std::string& c : r.choices) fromOutside += outside.count(c) ? 1 : 0;
    // Hard offers five choices; the one not counted here is the missing item, which was on the
    // grid.
    EXPECT_EQ(fromOutside, 4);
}

TEST(WhatsMissing, ScoresStarsAndTitles) {
    struct Case { int correct; int score; int stars; const char* title; };
    // Three and two right answers share a title but differ in stars, 1 against 0.
    for (const Case c : {Case{5, 500, 3, "Eagle eyes!"}, Case{4, 400, 2, "So close to perfect!"}, Case{3, 300, 1, "Keep practicing!"},
                         Case{2, 200, 0, "Keep practicing!"}, Case{0, 0, 0, "Keep practicing!"}}) {
        EXPECT_EQ(score(c.correct), c.score);
        EXPECT_EQ(stars(c.correct), c.stars);
        EXPECT_STREQ(title(c.correct), c.title);
    }
}
