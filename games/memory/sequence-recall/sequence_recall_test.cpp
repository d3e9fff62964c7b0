/*
 * Checks the rules without a controller or a clock: the times of a show, the tables with their
 * fallback, the star marks and the range of the random pads.
 */
#include "games/memory/sequence-recall/sequence_recall_rules.h"

#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::sequence;

TEST(SequenceRecallRules, ShowScheduleLightsEachPadForItsLitTimeAndOpensInputAfterTheLastGap) {
    // Pad 1 comes twice in a row, so the schedule must give a repeat its own step instead of
    // merging the two.
    const std::vector<int> seq{0, 3, 1, 1, 2};
    const Show show = showSchedule(seq, level("easy"));
    ASSERT_EQ(show.steps.size(), 5u);
    EXPECT_DOUBLE_EQ(show.inputAtMs, 5370);  // 400 + 5 × 970 + 120
    for (std::size_t i = 0; i < seq.size(); ++i) {
        EXPECT_EQ(show.steps[i].pad, seq[i]);
        EXPECT_DOUBLE_EQ(show.steps[i].onMs, 400 + 970.0 * static_cast<double>(i));
        EXPECT_DOUBLE_EQ(show.steps[i].offMs - show.steps[i].onMs, 650);
    }
    EXPECT_DOUBLE_EQ(showSchedule({2}, level("hard")).inputAtMs, 400 + 480 + 120);
}

TEST(SequenceRecallRules, LevelsPadsAndStars) {
    EXPECT_EQ(level("nope").id, "easy");
    EXPECT_EQ(level("hard").pads, 6);
    ASSERT_EQ(pads().size(), 6u);
    EXPECT_DOUBLE_EQ(pads()[5].hz, 659.25);
    EXPECT_EQ(pads()[0].colour, "#dc2626");
    // The rows sit on both sides of each mark, so a threshold moved by one fails.
    const struct { int rounds, stars; } table[] = {{0, 0}, {3, 0}, {4, 1}, {7, 1}, {8, 2}, {11, 2}, {12, 3}, {30, 3}};
    for (auto c : table) EXPECT_EQ(stars(c.rounds), c.stars) << c.rounds;
}

TEST(SequenceRecallRules, RandomPadsStayOnTheLevelsPadsAndReachEveryOne) {
    const Random r = seededRandom(3);
    std::vector<int> seen(6, 0);
    for (int pad : randomSequence(r, level("medium"), 400)) {
        ASSERT_TRUE(pad >= 0 && pad < 4);
        ++seen[static_cast<std::size_t>(pad)];
    }
    // 400 draws over four pads average 100 each; 60 leaves room for chance.
    for (int i = 0; i < 4; ++i) EXPECT_GT(seen[static_cast<std::size_t>(i)], 60);
}
