// Anagram Attack: racks, the order of the checks, points per length and repeated words.
#include "games/words-math/anagram-attack/anagram_rules.h"

#include "games/words-math/word-lists/word_lists.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quorvy;
using namespace quorvy::anagram;

namespace {

// The word doubles as its own letter pool in unshuffled order, so these checks run on a known rack
// without drawing random numbers.
Rack rack(const Level& level, const std::string& word) { return rackFrom(level, word, {word.begin(), word.end()}); }

}  // namespace

TEST(AnagramAttack, RacksAreShuffledRackWordsWithTheirHiddenCount) {
    for (const auto& level : levels()) {
        for (std::uint64_t seed = 0; seed < 30; ++seed) {
            const Rack r = newRack(level, seededRandom(seed));
            const auto& pool = words::rackWords(level.rackSize);
            ASSERT_NE(std::find(pool.begin(), pool.end(), r.word), pool.end());
            // Sorting both sides ignores the order but still counts repeats, so a lost or doubled
            // letter fails the comparison.
            std::string a(r.letters.begin(), r.letters.end()), b = r.word;
            std::sort(a.begin(), a.end());
            std::sort(b.begin(), b.end());
            ASSERT_EQ(a, b);
            ASSERT_EQ(static_cast<int>(r.letters.size()), level.rackSize);
        }
    }
    // A rack may hold no word of four or more letters that the word book knows; rackFrom() then
    // reports 0 and still returns the rack.
    EXPECT_EQ(rack(findLevel("hard"), "journey").findableCount, 0);
    EXPECT_GT(rack(findLevel("easy"), "garden").findableCount, 2);
}

TEST(AnagramAttack, ChecksRunInOrderAndRepeatedWordsAreRefused) {
    const Level& easy = findLevel("easy");
    const Rack r = rack(easy, "garden");
    std::vector<std::string> found;
    // "qz" is also missing from the rack, so getting Short here proves that the length is looked
    // at before the letters.
    EXPECT_EQ(check("qz", r, easy, found), Rejection::Short) << "too short before anything else";
    EXPECT_EQ(check("dragon", r, easy, found), Rejection::Letters);
    // An anagram of the rack word passes the length and letter checks, which leaves the word book
    // as the one that refuses it.
    EXPECT_EQ(check("gander", r, easy, found), Rejection::Unknown);
    EXPECT_EQ(check("garden", r, easy, found), Rejection::Unknown) << "the rack word is not in the word book";
    EXPECT_EQ(check("ranged", r, easy, found), Rejection::Unknown);
    EXPECT_EQ(check("range", r, easy, found), Rejection::None);
    // check() only reads the found list, so the caller has to add an accepted word itself before a
    // repeat can be refused.
    found.push_back("range");
    EXPECT_EQ(check("range", r, easy, found), Rejection::Duplicate);
    // Long enough at three letters, but the rack holds a single "e", and a rack letter counts
    // once.
    EXPECT_EQ(check("eee", r, easy, found), Rejection::Letters);
    EXPECT_STREQ(message(Rejection::Short), "Too short for this round!");
    EXPECT_STREQ(message(Rejection::Letters), "Those letters are not on the rack!");
    EXPECT_STREQ(message(Rejection::Unknown), "Not in our word book!");
    EXPECT_STREQ(message(Rejection::Duplicate), "Already found that one!");
    // A doubled letter may be used twice.
    const Rack l = rack(easy, "letter");
    EXPECT_EQ(check("tree", l, easy, {}), Rejection::None);
    EXPECT_EQ(check("teeth", l, easy, {}), Rejection::Letters);
    const Level& hard = findLevel("hard");
    // All three letters are on the rack; only the hard level's minimum of four refuses the word.
    EXPECT_EQ(check("ant", rack(hard, "painter"), hard, {}), Rejection::Short);
}

TEST(AnagramAttack, PointsPerLengthStarsAndWinner) {
    const int points_[][2] = {{2, 0}, {3, 10}, {4, 20}, {5, 40}, {6, 70}, {7, 100}, {8, 0}};
    for (const auto& p : points_) EXPECT_EQ(points(static_cast<std::size_t>(p[0])), p[1]) << p[0];
    // The pairs sit on both sides of each threshold: 2 and 3, 5 and 6, 9 and 10.
    const int stars_[][2] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {6, 2}, {9, 2}, {10, 3}};
    for (const auto& s : stars_) EXPECT_EQ(stars(s[0]), s[1]) << s[0];
    EXPECT_STREQ(endTitle(10), "Word storm!");
    EXPECT_STREQ(endTitle(3), "Nice word hunting!");
    EXPECT_STREQ(endTitle(2), "Tricky letters!");
    EXPECT_EQ(winner({10, 40, 20}), 1);
    EXPECT_EQ(winner({40, 40, 20}), std::nullopt);
    // Equal zeros are a shared top as well, so a round where nobody scored has no winner.
    EXPECT_EQ(winner({0, 0}), std::nullopt);
    EXPECT_EQ(findLevel("x").seconds, 90);
    EXPECT_EQ(findLevel("hard").shortest, 4);
}
