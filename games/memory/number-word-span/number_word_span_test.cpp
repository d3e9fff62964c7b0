/*
 * Holds the span rules to fixed expectations with no screen involved: the word pool, the drawn
 * sequences and choices, the order of the answer, the show's timetable and the stars.
 */
#include "games/memory/number-word-span/number_word_span_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>

using namespace quorvy;
using namespace quorvy::span;

TEST(SpanRules, TheWordPoolIsSixtyDistinctShortLowerCaseWords) {
    ASSERT_EQ(wordPool().size(), 60u);
    std::set<std::string_view> seen(wordPool().begin(), wordPool().end());
    EXPECT_EQ(seen.size(), 60u);
    for (std::string_view w : wordPool()) {
        EXPECT_TRUE(w.size() >= 3 && w.size() <= 5) << w;
        // islower is undefined for negative char values, hence the cast.
        EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](char c) { return std::islower(static_cast<unsigned char>(c)); })) << w;
    }
}

TEST(SpanRules, SequencesOrdersAndChoices) {
    // The seed makes a failure repeatable; the checks below test properties of the draw, not exact
    // values.
    const Random r = seededRandom(7);
    const auto digits = makeSequence(r, false, 9);
    ASSERT_EQ(digits.size(), 9u);
    for (const auto& d : digits) EXPECT_TRUE(d.size() == 1 && d[0] >= '0' && d[0] <= '9');
    const auto words = makeSequence(r, true, 8);
    EXPECT_EQ(std::set<std::string>(words.begin(), words.end()).size(), 8u) << "words never repeat";
    EXPECT_EQ(expectedOrder({"3", "8", "8"}, true), (std::vector<std::string>{"8", "8", "3"}));
    EXPECT_EQ(expectedOrder({"3", "8", "8"}, false), (std::vector<std::string>{"3", "8", "8"}));
    const auto choices = wordChoices(r, words);
    // Together these checks prove the make-up: 8 shown words plus 3 others, with no duplicates.
    ASSERT_EQ(choices.size(), 11u);
    EXPECT_EQ(std::set<std::string>(choices.begin(), choices.end()).size(), 11u);
    for (const auto& w : words) EXPECT_NE(std::find(choices.begin(), choices.end(), w), choices.end());
}

TEST(SpanRules, ShowScheduleAndStars) {
    const Show show = showSchedule(3, level("easy"));
    ASSERT_EQ(show.steps.size(), 3u);
    // The second step lights at 1630 ms and goes dark 850 ms later, at 2480; input opens at 4040.
    EXPECT_DOUBLE_EQ(show.steps[1].onMs, 500 + 1130);
    EXPECT_DOUBLE_EQ(show.steps[1].offMs, 500 + 1130 + 850);
    EXPECT_DOUBLE_EQ(show.inputAtMs, 500 + 3 * 1130 + 150);
    const struct { int longest, stars; } table[] = {{0, 0}, {2, 0}, {3, 1}, {4, 1}, {5, 2}, {6, 2}, {7, 3}, {9, 3}};
    for (auto c : table) EXPECT_EQ(stars(c.longest, 3), c.stars) << c.longest;
    // The star steps move with the second argument: a 5 earns two stars from 3 but one from 5.
    EXPECT_EQ(stars(5, 5), 1);
    EXPECT_EQ(level("?").id, "easy");
}
