/*
 * Pins the word categories and length bands: their order, sizes and word rules, how the bands
 * split each category, and what unknown ids turn into. The expected figures are literals, so
 * adding or removing a word means updating both its category's total and its split.
 */
#include "games/words-math/word-lists/word_categories.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

using namespace quorvy::words;

TEST(WordCategories, ListsHoldDistinctLowerCaseWords) {
    const auto& categories = wordCategories();
    // ASSERT stops the test here on a wrong count, since the loop below indexes the categories up
    // to 4.
    ASSERT_EQ(categories.size(), 5u);
    const std::vector<std::pair<std::string, std::size_t>> expected = {
        {"animals", 50}, {"food", 50}, {"school", 43}, {"nature", 50}, {"sports", 50}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& c = categories[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.id, expected[i].first);
        EXPECT_EQ(c.words.size(), expected[i].second);
        // A set drops repeats, so equal sizes mean no word is listed twice.
        EXPECT_EQ(std::set<std::string>(c.words.begin(), c.words.end()).size(), c.words.size());
        for (const auto& w : c.words) {
            EXPECT_GE(w.size(), 3u) << w;
            EXPECT_LE(w.size(), 10u) << w;
            EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](char ch) { return ch >= 'a' && ch <= 'z'; })) << w;
            EXPECT_FALSE(std::equal(w.begin(), w.end(), w.rbegin())) << w << " reads the same backwards";
        }
    }
    EXPECT_EQ(categories[0].label, "Animals");
    EXPECT_EQ(categories[4].label, "Sports");
}

TEST(WordCategories, EveryWordFallsInExactlyOneBandWithTheListedSplit) {
    // Rows follow the category order and columns the band order: 20 + 18 + 12 makes the 50
    // animals.
    const std::vector<std::array<std::size_t, 3>> split = {{20, 18, 12}, {20, 20, 10}, {16, 14, 13}, {20, 20, 10}, {20, 15, 15}};
    for (std::size_t i = 0; i < wordCategories().size(); ++i) {
        const auto& c = wordCategories()[i];
        SCOPED_TRACE(c.id);
        std::size_t total = 0;
        for (std::size_t b = 0; b < 3; ++b) {
            const auto words = wordsInBand(c, wordBands()[b]);
            EXPECT_EQ(words.size(), split[i][b]) << wordBands()[b].id;
            total += words.size();
        }
        EXPECT_EQ(total, c.words.size());
    }
    // Six letters is still medium and seven is hard, which pins the border between them.
    EXPECT_TRUE(findBand("medium").contains(std::string("tomato").size()));
    EXPECT_TRUE(findBand("hard").contains(std::string("dolphin").size()));
}

TEST(WordCategories, UnknownIdsFallBack) {
    EXPECT_EQ(findCategory("planets").id, "animals");
    EXPECT_EQ(findCategory("sports").id, "sports");
    EXPECT_EQ(findBand("extreme").id, "easy");
    EXPECT_EQ(findBand("hard").min, 7);
}
