// The shared slider and the party's closest-guess rule: midpoints, steps and bounds, and who
// takes a round when guesses tie.
#include "games/words-math/estimate-kit/estimate_kit.h"

#include <gtest/gtest.h>

using namespace quorvy::estimate;

// The midpoint cases cover halves, which go up, and grids coarser than 1; moves and snapping are
// then checked on 10..135 by 5.
TEST(EstimateKit, SliderStartsAtTheMidpointAndMovesWithinItsBounds) {
    struct Case {
        SliderRange range;
        int midpoint;
    };
    const Case cases[] = {
        {{5, 60, 1}, 33},          // 32.5 rounds up
        {{0, 180, 1}, 90},
        {{10, 135, 5}, 75},        // 14.5 steps round up to 15
        {{10000, 150000, 500}, 80000},
        {{5, 30, 5}, 20},          // 3.5 steps round up to 4
    };
    for (const Case& c : cases) EXPECT_EQ(c.range.midpoint(), c.midpoint) << c.range.min << ".." << c.range.max;

    const SliderRange r{10, 135, 5};
    EXPECT_EQ(r.moveBy(75, 1), 80);
    EXPECT_EQ(r.moveBy(75, -1), 70);
    // Both moves overshoot: 130 + 15 = 145 is cut to 135, and 15 - 15 = 0 is raised to 10.
    EXPECT_EQ(r.moveBy(130, 3), 135) << "never past the top";
    EXPECT_EQ(r.moveBy(15, -3), 10) << "never below the bottom";
    // 77 lies 13.4 steps above 10 and drops to 13 steps, while 78 lies 13.6 above and rises to 14.
    EXPECT_EQ(r.clamp(77), 75) << "snapped to a step";
    EXPECT_EQ(r.clamp(78), 80);
    EXPECT_EQ(r.clamp(-40), 10);
    // 125 / 5 = 25 steps, and a tenth of that in whole numbers is 2. The 0..5 range would give 0
    // and is raised to 1.
    EXPECT_EQ(r.pageSteps(), 2);
    EXPECT_EQ((SliderRange{0, 180, 1}).pageSteps(), 18);
    EXPECT_EQ((SliderRange{0, 5, 1}).pageSteps(), 1);
}

// Winners are seat numbers, so tied seats are expected in the order in which they locked.
TEST(EstimateKit, ClosestGuessesTakeTheRoundAndTiesShareIt) {
    struct Case {
        const char* name;
        std::vector<int> guesses;  // in seat order
        int actual;
        std::vector<int> winners;
    };
    const Case cases[] = {
        {"exact beats near", {50, 48, 70}, 50, {0}},
        {"near beats far", {10, 45, 90}, 50, {1}},
        {"equal distance on both sides", {45, 55, 70}, 50, {0, 1}},
        {"all tie", {40, 60, 40, 60}, 50, {0, 1, 2, 3}},
        {"same guess", {33, 33}, 90, {0, 1}},
    };
    for (const Case& c : cases) {
        PartyRound round(static_cast<int>(c.guesses.size()));
        for (std::size_t i = 0; i < c.guesses.size(); ++i) {
            EXPECT_EQ(round.active(), static_cast<int>(i)) << c.name;
            EXPECT_TRUE(round.winners(c.actual).empty()) << c.name << ": no winners before everyone locked in";
            EXPECT_TRUE(round.lock(c.guesses[i]));
        }
        EXPECT_TRUE(round.complete());
        // The refused lock must leave the stored guesses as they were, because the winners are
        // checked right after it.
        EXPECT_FALSE(round.lock(1)) << "no guess after the last seat";
        EXPECT_EQ(round.winners(c.actual), c.winners) << c.name;
    }
}

// The result is an index into the win counts, so {1, 2, 4, 0} gives 2.
TEST(EstimateKit, SingleTopScorerOrNone) {
    EXPECT_EQ(singleTop({3, 1, 1}), 0);
    EXPECT_EQ(singleTop({1, 2, 4, 0}), 2);
    EXPECT_EQ(singleTop({2, 2, 1}), std::nullopt);
    EXPECT_EQ(singleTop({5, 5, 5, 5}), std::nullopt);
    EXPECT_EQ(singleTop({}), std::nullopt);
}
