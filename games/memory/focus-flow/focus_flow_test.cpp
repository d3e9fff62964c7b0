// Focus Flow: slot layout, swaps and the star's bubble followed through a seeded swap list,
// timings and the star table.

#include "games/memory/focus-flow/focus_flow_rules.h"

#include <gtest/gtest.h>

#include <set>

using namespace quorvy;
using namespace quorvy::focusflow;

TEST(FocusFlow, SlotsFormCentredRows) {
    using P = std::pair<double, double>;
    EXPECT_EQ(slotPosition(0, 4), (P{25, 25}));
    EXPECT_EQ(slotPosition(3, 4), (P{75, 75}));
    EXPECT_NEAR(slotPosition(2, 6).first, 500.0 / 6, 1e-9);
    EXPECT_EQ(slotPosition(4, 8), (P{12.5, 75}));
    // An odd count centres the shorter bottom row.
    EXPECT_EQ(slotPosition(2, 3), (P{50, 75}));
    EXPECT_EQ(slotPosition(0, 1), (P{50, 50}));
}

TEST(FocusFlow, TheStarsBubbleIsFollowedThroughASeededSwapList) {
    // A fixed list first: bubbles 0..3, the star under bubble 2.
    Round r{{0, 1, 2, 3}, 2};
    for (auto s : std::vector<std::pair<int, int>>{{2, 0}, {1, 3}, {0, 2}, {2, 3}}) applySwap(r, s);
    EXPECT_EQ(r.slotOf, (std::vector<int>{0, 3, 1, 2}));
    EXPECT_EQ(r.slotOf[r.target], 1) << "the star's bubble ends in slot 1";
    // Then seeded lists: the slot of the star follows every swap that moves it, and only those.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const Random random = seededRandom(seed);
        Round round = newRound(8, random);
        int starSlot = round.target;
        for (int i = 0; i < 13; ++i) {
            const auto swap = drawSwap(8, random);
            ASSERT_NE(swap.first, swap.second);
            ASSERT_GE(std::min(swap.first, swap.second), 0);
            ASSERT_LT(std::max(swap.first, swap.second), 8);
            const int a = round.slotOf[swap.first], b = round.slotOf[swap.second];
            if (swap.first == round.target) starSlot = b;
            else if (swap.second == round.target) starSlot = a;
            applySwap(round, swap);
            ASSERT_EQ(round.slotOf[round.target], starSlot);
            ASSERT_EQ(std::set<int>(round.slotOf.begin(), round.slotOf.end()).size(), 8u) << "still a permutation";
        }
    }
}

TEST(FocusFlow, TimingsAndStars) {
    EXPECT_EQ(msUntilPick(difficultyById("easy")), 7400);
    EXPECT_EQ(glideMs(900), 820);
    EXPECT_EQ(glideMs(480), 400);
    EXPECT_EQ(glideMs(250), 200);
    EXPECT_STREQ(difficultyById("?").id, "easy");
    struct Case { int tracked, score, stars; const char* title; };
    for (const Case c : {Case{5, 100, 3, "Unshakeable focus!"}, Case{4, 80, 2, "Sharp tracking!"}, Case{3, 60, 1, "Sharp tracking!"},
                         Case{2, 40, 0, "Slippery bubbles!"}, Case{0, 0, 0, "Slippery bubbles!"}}) {
        EXPECT_EQ(score(c.tracked), c.score);
        EXPECT_EQ(stars(c.tracked), c.stars);
        EXPECT_STREQ(title(c.tracked), c.title);
    }
}
