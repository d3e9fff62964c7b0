// Word Ladder: the generator at every level, rungs only one-letter changes to dictionary
// words, and the score.
#include "games/words-math/word-ladder/word_ladder_rules.h"

#include "games/words-math/word-lists/word_graph.h"
#include "games/words-math/word-lists/word_lists.h"

#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::ladder;

// The par a puzzle carries is not taken on trust: distances() walks the word graph again from the
// start, and the goal must turn up exactly par steps away, so a ladder that has a shorter route
// fails.
TEST(WordLadder, PuzzlesHaveTheirParAsTheShortestLadder) {
    for (const auto& level : levels()) {
        for (std::uint64_t seed = 0; seed < 80; ++seed) {
            const Puzzle p = generate(level, seededRandom(seed));
            SCOPED_TRACE(std::string(level.id) + " " + p.start + " -> " + p.target);
            ASSERT_EQ(static_cast<int>(p.start.size()), level.length);
            ASSERT_TRUE(words::isShortWord(p.start));
            ASSERT_TRUE(words::isShortWord(p.target));
            // Stricter than generate() promises, because its fallback may return another par. A
            // change to the word lists that makes one of these seeds run out of draws shows up
            // here.
            ASSERT_EQ(p.par, level.par) << "the shipped lists give every level its par";
            // Stays -1 when the goal cannot be reached from the start, which no par can equal.
            int distance = -1;
            for (const auto& [w, d] : words::distances(p.start))
                if (w == p.target) distance = d;
            ASSERT_EQ(distance, p.par);
        }
    }
}

TEST(WordLadder, FallbackDrawsAgainPastIsolatedStarts) {
    // A source that keeps pointing at an isolated word for the first 60 draws, then moves on.
    const auto& pool = words::fourLetterWords();
    // std::find gives end() for a missing word, so the index would equal the pool size. The
    // assertion below catches that before the index is used.
    const int lion = static_cast<int>(std::find(pool.begin(), pool.end(), "lion") - pool.begin());
    ASSERT_LT(lion, static_cast<int>(pool.size()));
    // The lambda is not mutable and could not change an int it captured by value. Through the
    // shared pointer it can count, and copies of the source share one count.
    auto calls = std::make_shared<int>(0);
    const Random random = [calls, lion, n = pool.size()] {
        ++*calls;
        // The half aims at the middle of lion's slot, so floor(value × n) gives lion's index even
        // with rounding. At one call per start, 62 calls cover the 60 draws for par and two
        // fallback starts.
        return *calls <= 62 ? (lion + 0.5) / static_cast<double>(n) : 0.3;
    };
    const Puzzle p = generate(findLevel("hard"), random);
    EXPECT_NE(p.start, "lion");
    EXPECT_GE(p.par, 2);
    EXPECT_NE(p.start, p.target);
}

TEST(WordLadder, RungsAreOneLetterChangesToDictionaryWords) {
    Climb c({"cat", "dog", 4});
    EXPECT_EQ(c.type('b'), Rung::Ignored) << "no position selected";
    ASSERT_TRUE(c.select(0));
    // Typing the letter that is already there would add a rung without moving, so it counts as
    // rejected.
    EXPECT_EQ(c.type('c'), Rung::Rejected) << "the same word";
    EXPECT_EQ(c.type('q'), Rung::Rejected) << "qat is no word";
    EXPECT_EQ(c.selected(), 0) << "the selection stays";
    EXPECT_EQ(c.steps(), 0);
    // An upper-case letter is accepted and stored in lower case, and a successful rung clears the
    // selection.
    EXPECT_EQ(c.type('B'), Rung::Step);
    EXPECT_EQ(c.current(), "bat");
    EXPECT_EQ(c.selected(), -1);
    EXPECT_TRUE(c.undo());
    EXPECT_FALSE(c.undo()) << "the start stays";
    c.select(2);
    c.select(2);
    EXPECT_EQ(c.selected(), -1) << "tapping again clears";
    c.select(0);
    ASSERT_EQ(c.type('h'), Rung::Step);  // hat
    c.select(1);
    ASSERT_EQ(c.type('o'), Rung::Step);  // hot
    c.select(0);
    ASSERT_EQ(c.type('d'), Rung::Step);  // dot
    c.select(2);
    ASSERT_EQ(c.type('g'), Rung::Goal);  // dog
    EXPECT_TRUE(c.finished());
    EXPECT_EQ(c.steps(), 4);
    EXPECT_FALSE(c.undo()) << "the climb is over";
    EXPECT_FALSE(c.select(0));
    // Every accepted rung of many random climbs is one letter from the last and a word.
    for (std::uint64_t seed = 0; seed < 20; ++seed) {
        const Random r = seededRandom(seed);
        Climb k(generate(findLevel("medium"), r));
        for (int i = 0; i < 200 && !k.finished(); ++i) {
            const std::string before = k.current();
            // Picking the position that is still selected after a rejection clears it. The letter
            // is then ignored, and the else branch covers that as well.
            k.select(randomIndex(r, 4));
            const Rung rung = k.type(static_cast<char>('a' + randomIndex(r, 26)));
            if (rung == Rung::Step || rung == Rung::Goal) {
                ASSERT_TRUE(words::oneLetterApart(before, k.current()));
                ASSERT_TRUE(words::isShortWord(k.current()));
            } else {
                ASSERT_EQ(k.current(), before);
            }
        }
    }
    // Two positions differ here, and the next pair differs in length. Either one rules a rung out.
    EXPECT_FALSE(validRung("cat", "cog"));
    EXPECT_FALSE(validRung("cat", "cats"));
    EXPECT_TRUE(validRung("cat", "hat"));
    EXPECT_FALSE(validRung("cat", "cot")) << "cot is not in the dictionary";
}

TEST(WordLadder, ScoreStarsWinnerAndTitles) {
    // Row three: 100 − 8 × 2 − floor(47 / 10) = 80. The last two rows fall below the floor of 10,
    // and the last still earns 3 stars because time does not count towards them.
    const int cases[][5] = {// steps, par, seconds, score, stars
                            {4, 4, 0, 100, 3},   {4, 4, 59, 95, 3}, {6, 4, 47, 80, 2}, {7, 4, 0, 76, 1},
                            {40, 3, 900, 10, 1}, {3, 3, 2000, 10, 3}};
    for (const auto& c : cases) {
        EXPECT_EQ(score(c[0], c[1], c[2], false), c[3]);
        EXPECT_EQ(stars(c[0], c[1], false), c[4]);
    }
    // Giving up skips the floor of 10 as well.
    EXPECT_EQ(score(2, 3, 10, true), 0);
    EXPECT_EQ(stars(3, 3, true), 0);
    EXPECT_EQ(winner(80, 60), 0);
    EXPECT_EQ(winner(10, 60), 1);
    EXPECT_EQ(winner(60, 60), std::nullopt);
    EXPECT_EQ(winner(0, 0), std::nullopt);
    EXPECT_STREQ(endTitle(4, 4, false), "Perfect climb!");
    EXPECT_STREQ(endTitle(5, 4, false), "You made it!");
    EXPECT_STREQ(endTitle(1, 4, true), "That ladder was slippery!");
    EXPECT_EQ(std::string(findLevel("???").id), "easy");
}
