/*
 * Exercises the jigsaw rules directly, with no window or event loop. Random results are checked
 * over thousands of fixed seeds, both for limits that each picture or board must keep and for
 * variety across the whole run. Tapping and scoring use hand-made boards and a table of worked
 * cases, so the expected values can be followed on paper.
 */
#include "games/puzzles/jigsaw/jigsaw_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace quorvy::jigsaw {
namespace {

bool inList(const std::vector<std::string_view>& list, const std::string& c) {
    return std::find(list.begin(), list.end(), c) != list.end();
}

// Menu order matters here: the rows are compared by position, and the label is rebuilt from the
// grid, so 6 must go with "36 pieces".
TEST(JigsawRules, SizesAndTheirVariantKeys) {
    const auto& sizes = sizeOptions();
    const std::pair<const char*, int> expected[] = {{"3x3", 3}, {"4x4", 4}, {"6x6", 6}, {"8x8", 8}};
    // A fatal check, because the loop below indexes `expected` by the same position.
    ASSERT_EQ(sizes.size(), 4u);
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(sizes[i].id, expected[i].first);
        EXPECT_EQ(sizes[i].grid, expected[i].second);
        EXPECT_EQ(sizes[i].label, std::to_string(expected[i].second * expected[i].second) + " pieces");
    }
    EXPECT_EQ(sizes[0].description, "3 × 3 · quick");
    EXPECT_EQ(sizes[3].description, "8 × 8 · epic");
    EXPECT_EQ(findSize("6x6").grid, 6);
    EXPECT_EQ(findSize("5x5").id, "3x3") << "an unknown size falls back to the default";
}

// Every figure of the picture stays inside its range, over many pictures, and every palette
// entry turns up.
TEST(JigsawRules, LandscapeFiguresStayInTheirRangesAndUseEveryPalette) {
    // These sets gather what turned up across all seeds. Their sizes are compared after the loop,
    // which catches a palette entry or count that is never drawn, something no single picture can
    // show.
    std::set<std::string> skies, grounds, mountainColoursSeen, roofs, trees, brights;
    std::set<int> mountainCounts, treeCounts, balloonCounts, flowerCounts, cloudCounts, horizons;
    for (std::uint64_t seed = 1; seed <= 2000; ++seed) {
        const Landscape p = drawLandscape(seededRandom(seed));
        // Both colours must come from the same pair; a top from one and a bottom from another is
        // not found.
        const auto sky = std::find_if(skyPairs().begin(), skyPairs().end(),
                                      [&](const auto& pair) { return pair.first == p.skyTop && pair.second == p.skyBottom; });
        ASSERT_NE(sky, skyPairs().end()) << seed;
        // The top colour is enough to tell the pairs apart, since the five tops all differ.
        skies.insert(p.skyTop);
        ASSERT_GE(p.horizon, 52);
        ASSERT_LE(p.horizon, 62);
        horizons.insert(p.horizon);
        ASSERT_TRUE(inList(groundColours(), p.ground));
        grounds.insert(p.ground);

        mountainCounts.insert(static_cast<int>(p.mountains.size()));
        for (std::size_t k = 0; k < p.mountains.size(); ++k) {
            const auto& m = p.mountains[k];
            // The allowed range moves with the index, so this also fixes the left-to-right order
            // of the mountains.
            ASSERT_GE(m.centreX, 10 + 30 * static_cast<int>(k));
            ASSERT_LE(m.centreX, 30 + 30 * static_cast<int>(k));
            ASSERT_GE(m.baseWidth, 22);
            ASSERT_LE(m.baseWidth, 34);
            ASSERT_GE(m.height, 18);
            ASSERT_LE(m.height, 30);
            ASSERT_TRUE(inList(mountainColours(), m.colour));
            mountainColoursSeen.insert(m.colour);
        }
        ASSERT_GE(p.sun.x, 12);
        ASSERT_LE(p.sun.x, 88);
        ASSERT_GE(p.sun.y, 10);
        ASSERT_LE(p.sun.y, 20);
        ASSERT_GE(p.sun.radius, 6);
        ASSERT_LE(p.sun.radius, 9);
        cloudCounts.insert(static_cast<int>(p.clouds.size()));
        for (const auto& c : p.clouds) {
            ASSERT_TRUE(c.x >= 10 && c.x <= 90 && c.y >= 8 && c.y <= 26);
        }
        ASSERT_GE(p.house.x, 15);
        ASSERT_LE(p.house.x, 70);
        // Measured from this picture's own horizon, as the house, trees and flowers are placed
        // relative to it.
        ASSERT_GE(p.house.bottom - p.horizon, 4);
        ASSERT_LE(p.house.bottom - p.horizon, 10);
        ASSERT_TRUE(inList(roofColours(), p.house.roof));
        roofs.insert(p.house.roof);

        treeCounts.insert(static_cast<int>(p.trees.size()));
        for (const auto& t : p.trees) {
            ASSERT_TRUE(t.x >= 5 && t.x <= 95);
            ASSERT_FALSE(inHouseBand(p.house, t.x)) << "seed " << seed << ": tree at " << t.x << ", house at " << p.house.x;
            ASSERT_GE(t.base - p.horizon, 6);
            ASSERT_LE(t.base - p.horizon, 26);
            ASSERT_GE(t.height, 8);
            ASSERT_LE(t.height, 13);
            ASSERT_TRUE(inList(treeColours(), t.colour));
            trees.insert(t.colour);
        }
        balloonCounts.insert(static_cast<int>(p.balloons.size()));
        for (const auto& b : p.balloons) {
            ASSERT_TRUE(b.x >= 15 && b.x <= 85 && b.y >= 22 && b.y <= 40);
            ASSERT_TRUE(inList(brightColours(), b.colour));
            // Only balloons feed this set, so the final count of six shows that balloons alone
            // reach the whole bright palette. Flowers are just checked for membership.
            brights.insert(b.colour);
        }
        flowerCounts.insert(static_cast<int>(p.flowers.size()));
        for (const auto& f : p.flowers) {
            ASSERT_GE(f.y - p.horizon, 10);
            ASSERT_LE(f.y - p.horizon, 32);
            // The lowest flower possible is at 62 + 32 = 94, inside the box of 100.
            ASSERT_LT(f.y, kPictureSize);
            ASSERT_TRUE(inList(brightColours(), f.colour));
        }
        ASSERT_GE(p.tufts.size(), 12u);
        ASSERT_LE(p.tufts.size(), 18u);
        for (const auto& t : p.tufts) ASSERT_TRUE(t.y > p.horizon && t.y < kPictureSize && t.x > 0 && t.x < kPictureSize);
    }
    EXPECT_EQ(skies.size(), 5u);
    EXPECT_EQ(grounds.size(), 4u);
    EXPECT_EQ(mountainColoursSeen.size(), 4u);
    EXPECT_EQ(roofs.size(), 4u);
    EXPECT_EQ(trees.size(), 3u);
    EXPECT_EQ(brights.size(), 6u);
    // 52 to 62 with both ends included makes 11 values, so the two limits themselves must be
    // drawn.
    EXPECT_EQ(horizons.size(), 11u);
    EXPECT_EQ(mountainCounts, (std::set<int>{2, 3}));
    EXPECT_EQ(cloudCounts, (std::set<int>{2, 3, 4}));
    EXPECT_EQ(treeCounts, (std::set<int>{3, 4, 5, 6})) << "trees in the house band are drawn again, so the count holds";
    EXPECT_EQ(balloonCounts, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(flowerCounts, (std::set<int>{4, 5, 6, 7, 8}));
}

TEST(JigsawRules, ScrambleIsAPermutationThatNeverStartsSolved) {
    for (int grid : {3, 4, 6, 8}) {
        for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
            // Multiplying by 31, which is more than the largest grid, gives each pair of seed and
            // grid its own number: seed 1 gives 34 for grid 3 and 39 for grid 8.
            const Board b = scramble(grid, seededRandom(seed * 31 + static_cast<std::uint64_t>(grid)));
            ASSERT_EQ(b.pieceCount(), grid * grid);
            ASSERT_FALSE(b.solved()) << grid << " seed " << seed;
            // Sorted, a permutation reads 0, 1, 2 and so on; a lost or doubled piece breaks the
            // run.
            std::vector<int> sorted = b.placement;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < b.pieceCount(); ++i) ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i);
            ASSERT_EQ(b.swaps, 0);
            ASSERT_EQ(b.selected, -1);
        }
    }
    // A source just below 1 makes every Fisher–Yates step keep its piece: the identity,
    // which becomes the first two pieces swapped.
    const Board identity = scramble(3, [] { return 0.999999; });
    EXPECT_EQ(identity.placement, (std::vector<int>{1, 0, 2, 3, 4, 5, 6, 7, 8}));
    // Pieces 2 to 8 are home, and only the first two slots are wrong.
    EXPECT_EQ(identity.placed(), 7);
}

// One board is carried through the whole test, so each step relies on the selection, placement and
// swap count left by the one before.
TEST(JigsawRules, TapsSelectSwapAndLock) {
    // Only grid and placement are given; the selection starts at -1 and the swaps at 0 from their
    // defaults.
    Board b{3, {1, 0, 2, 4, 3, 5, 7, 8, 6}};
    EXPECT_EQ(b.placed(), 2);  // slots 2 and 5
    // A locked slot is never selected, and does not disturb a selection either.
    EXPECT_EQ(tap(b, 2), Tap::Locked);
    EXPECT_EQ(b.selected, -1);
    EXPECT_EQ(tap(b, 6), Tap::Selected);
    EXPECT_EQ(tap(b, 5), Tap::Locked);
    // The tap on locked slot 5 came between the two taps on slot 6 and left the selection in
    // place.
    EXPECT_EQ(b.selected, 6);
    // Tapping the selection again clears it.
    EXPECT_EQ(tap(b, 6), Tap::Cleared);
    EXPECT_EQ(b.selected, -1);
    EXPECT_EQ(b.swaps, 0);
    // The first index past the board: nine slots run from 0 to 8.
    EXPECT_EQ(tap(b, 9), Tap::Ignored);
    EXPECT_EQ(tap(b, -1), Tap::Ignored);

    // 6 ↔ 7: slot 6 holds 7 and slot 7 holds 8, so after the swap slot 7 holds 7 (home).
    EXPECT_EQ(tap(b, 6), Tap::Selected);
    EXPECT_EQ(tap(b, 7), Tap::SwappedHome);
    EXPECT_EQ(b.placement, (std::vector<int>{1, 0, 2, 4, 3, 5, 8, 7, 6}));
    EXPECT_EQ(b.swaps, 1);
    EXPECT_TRUE(b.locked(7));
    EXPECT_EQ(tap(b, 7), Tap::Locked) << "a piece that reached home can never move again";
    // A swap that puts neither piece home.
    EXPECT_EQ(tap(b, 0), Tap::Selected);
    // Slot 0 receives piece 4 and slot 3 receives piece 1, so both are still away from home.
    EXPECT_EQ(tap(b, 3), Tap::Swapped);
    EXPECT_EQ(b.placement, (std::vector<int>{4, 0, 2, 1, 3, 5, 8, 7, 6}));
    // A swap that puts both pieces home counts once.
    EXPECT_EQ(tap(b, 6), Tap::Selected);
    // Slot 6 held 8 and slot 8 held 6, so one exchange settles both.
    EXPECT_EQ(tap(b, 8), Tap::SwappedHome);
    EXPECT_EQ(b.swaps, 3);
    EXPECT_TRUE(b.locked(6) && b.locked(8));
    // Slots 0, 1, 3 and 4 still hold 4, 0, 1 and 3.
    EXPECT_FALSE(b.solved());
}

TEST(JigsawRules, TheSwapThatCompletesThePictureSolvesIt) {
    // Only the last two pieces are exchanged, so the board is one swap from done.
    Board b{3, {0, 1, 2, 3, 4, 5, 6, 8, 7}};
    EXPECT_FALSE(b.solved());
    EXPECT_EQ(tap(b, 8), Tap::Selected);
    EXPECT_EQ(tap(b, 7), Tap::SwappedHome);
    EXPECT_TRUE(b.solved());
    EXPECT_EQ(b.swaps, 1);
    EXPECT_EQ(b.placed(), 9);
}

TEST(JigsawRules, ScoreAndStars) {
    struct Case {
        int pieces, swaps, seconds, score, stars;
    };
    // The rows sit on and next to each limit, because the star limits and the scoring par differ:
    // 11 swaps on 9 pieces lose a star but no points. The last row would come to 540 − 1000 = −460
    // and is lifted to 100, yet keeps three stars since time does not affect them.
    const Case cases[] = {
        {9, 6, 30, 510, 3},      // worked example: par 13.5 ≥ 6 swaps → full 540, less 30 s
        {9, 0, 0, 540, 3},       // no swaps counts as one
        {9, 10, 0, 540, 3},      // 10 ≤ 10.8
        {9, 11, 0, 540, 2},      // 11 > 1.2 × 9, still within par
        {9, 18, 0, 405, 2},      // 540 × 13.5 / 18
        {9, 19, 0, 384, 1},      // 383.68 → 384
        {9, 20, 0, 365, 1},      // 364.5 rounds up
        {16, 40, 100, 476, 1},   // 960 × 24 / 40 − 100
        {64, 70, 0, 3840, 3},    // within 1.2 × 64 = 76.8
        {64, 128, 0, 2880, 2},   // 2 × 64 exactly
        {9, 5, 1000, 100, 3},    // never below 100
    };
    for (const Case& c : cases) {
        // The three inputs are printed on failure, as every row shares this line.
        EXPECT_EQ(score(c.pieces, c.swaps, c.seconds), c.score) << c.pieces << "/" << c.swaps << "/" << c.seconds;
        EXPECT_EQ(stars(c.pieces, c.swaps), c.stars) << c.pieces << "/" << c.swaps;
    }
}

}  // namespace
}  // namespace quorvy::jigsaw
