/*
 * Checks the scoring functions at the edges of their ranges and the random waits against each
 * level's limits, without a controller or a clock.
 */
#include "games/memory/reaction-duel/reaction_duel_rules.h"

#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::reaction;

TEST(ReactionRules, AverageScoreStarsAndRating) {
    EXPECT_EQ(average({}), 0);
    EXPECT_EQ(average({1000, 1000, 1000, 1000, 1000}), 1000);
    EXPECT_EQ(average({300, 301}), 301);  // 300.5 rounds up
    EXPECT_EQ(soloScore(1000), 200);
    EXPECT_EQ(soloScore(1200), 0);
    EXPECT_EQ(soloScore(1500), 0);
    // Each limit is tested together with the next millisecond, so a < written for a <= would fail.
    const struct { int avg, stars; } table[] = {{0, 0}, {-5, 0}, {1, 3}, {300, 3}, {301, 2}, {420, 2}, {421, 1}, {600, 1}, {601, 0}};
    for (auto c : table) EXPECT_EQ(stars(c.avg), c.stars) << c.avg;
    const struct { int ms; std::string_view rating; } ratings[] = {
        {250, "Lightning bolt!"}, {251, "Super speedy!"}, {350, "Super speedy!"}, {500, "Quick fingers!"}, {501, "Keep practicing!"}};
    for (auto c : ratings) EXPECT_EQ(rating(c.ms), c.rating) << c.ms;
}

TEST(ReactionRules, WaitsAreDrawnFromTheLevelsRange) {
    // A fixed seed keeps the draws the same on each run.
    const Random r = seededRandom(4);
    for (const Level& l : levels()) {
        double lo = 1e9, hi = 0;
        for (int i = 0; i < 2000; ++i) {
            const double w = drawWait(r, l);
            ASSERT_GE(w, l.minWaitMs);
            ASSERT_LT(w, l.maxWaitMs);
            lo = std::min(lo, w);
            hi = std::max(hi, w);
        }
        // With 2000 draws, even the 5200 ms range on hard should yield values within 50 ms of both
        // ends, so a wait drawn from only part of the range fails.
        EXPECT_LT(lo, l.minWaitMs + 50) << l.id;
        EXPECT_GT(hi, l.maxWaitMs - 50) << l.id;
    }
    EXPECT_EQ(level("x").id, "easy");
}
