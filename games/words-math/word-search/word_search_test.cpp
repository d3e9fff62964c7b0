// Word Search: the generator over many seeds, line selection and the scores.
#include "games/words-math/word-search/word_search_rules.h"

#include "games/words-math/word-lists/word_categories.h"

#include <gtest/gtest.h>

#include <set>

using namespace quorvy;
using namespace quorvy::wordsearch;

// Generates 60 grids per category and level and reads each word back through its stored cells. The
// seed keeps counting across all loops, so no two grids share one.
TEST(WordSearch, EveryWordIsPlacedOnceReadableInItsLevelsDirectionsInsideTheGrid) {
    int seed = 0;
    for (const auto& category : words::wordCategories()) {
        for (const auto& level : levels()) {
            for (int run = 0; run < 60; ++run, ++seed) {
                // Names category, level and seed in a failure message, which is enough to generate
                // the failing grid again.
                SCOPED_TRACE(category.id + "-" + level.id + " seed " + std::to_string(seed));
                const auto p = generate(category.id, level.id, seededRandom(static_cast<std::uint64_t>(seed)));
                // Stops the test on an empty result, because the lines below dereference it.
                ASSERT_TRUE(p);
                ASSERT_EQ(p->size, level.size);
                ASSERT_EQ(static_cast<int>(p->letters.size()), level.size * level.size);
                ASSERT_EQ(static_cast<int>(p->words.size()), level.words);
                std::set<std::string> seen;
                // A '.' left over from placing would fail here.
                for (char c : p->letters) ASSERT_TRUE(c >= 'a' && c <= 'z');
                for (const auto& w : p->words) {
                    ASSERT_TRUE(seen.insert(w.word).second) << w.word << " placed twice";
                    ASSERT_GE(static_cast<int>(w.word.size()), level.minLength);
                    ASSERT_LE(static_cast<int>(w.word.size()), level.maxLength);
                    ASSERT_EQ(w.cells.size(), w.word.size());
                    std::string read;
                    for (int c : w.cells) {
                        ASSERT_GE(c, 0);
                        ASSERT_LT(c, level.size * level.size);
                        read += p->letters[static_cast<std::size_t>(c)];
                    }
                    ASSERT_EQ(read, w.word);
                    // The step between the first two cells gives the word's direction. Reading
                    // cells[1] relies on the minimum length checked above, which is at least 3 in
                    // every level.
                    const int dr = w.cells[1] / level.size - w.cells[0] / level.size;
                    const int dc = w.cells[1] % level.size - w.cells[0] % level.size;
                    ASSERT_NE(std::find(level.directions.begin(), level.directions.end(), Direction{dr, dc}), level.directions.end());
                    // Rebuilding the path from its two end cells must give the stored cells in the
                    // same order, so selecting a word's ends yields a path matchWord accepts.
                    ASSERT_EQ(line(level.size, w.cells.front(), w.cells.back()), w.cells) << "a straight line";
                }
            }
        }
    }
}

TEST(WordSearch, LinesRunStraightAndWordsMatchFromEitherEnd) {
    EXPECT_EQ(line(8, 0, 3), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(line(8, 27, 9), (std::vector<int>{27, 18, 9}));
    // Cell 7 is the end of row 0 and 14 is row 1, column 6, so this is a diagonal running down and
    // left, although the numbers rise.
    EXPECT_EQ(line(8, 7, 14), (std::vector<int>{7, 14}));
    EXPECT_FALSE(line(8, 0, 17));  // a knight's move
    // 64 is the first index past an 8 × 8 grid.
    EXPECT_FALSE(line(8, 0, 64));
    // The letters are all 'x', so the matches below can only come from the cell lists, not from
    // spelling.
    Puzzle p{8, std::string(64, 'x'), {{"cat", {0, 1, 2}}, {"dog", {8, 16, 24}}}};
    EXPECT_EQ(matchWord(p, {0, 1, 2}), 0);
    EXPECT_EQ(matchWord(p, {2, 1, 0}), 0);
    EXPECT_EQ(matchWord(p, {24, 16, 8}), 1);
    EXPECT_EQ(matchWord(p, {0, 1}), -1);
    // Has the right length and overlaps "cat" in two cells, yet each position must agree.
    EXPECT_EQ(matchWord(p, {1, 2, 3}), -1);
}

TEST(WordSearch, ScoresStarsAndFallbacks) {
    // Each row holds words, seconds, expected score and expected stars. The rows sit on both sides
    // of the limits: for 5 words 125 seconds still earns 3 stars and 250 still earns 2, while 251
    // seconds scores 500 + 98 = 598.
    const int cases[][4] = {{5, 100, 900, 3}, {5, 125, 850, 3}, {5, 126, 848, 2}, {5, 250, 600, 2},
                            {5, 251, 598, 1}, {5, 300, 500, 1}, {9, 1000, 900, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(soloScore(c[0], c[1]), c[2]) << c[0] << " words in " << c[1];
        EXPECT_EQ(stars(c[0], c[1]), c[3]) << c[0] << " words in " << c[1];
    }
    EXPECT_EQ(soloScore(0, 1000), 50);
    EXPECT_EQ(std::string(findLevel("nope").id), "easy");
    EXPECT_EQ(variant("sports", "hard"), "sports-hard");
    EXPECT_STREQ(finderColour(5), "#f59e0b");
}
