// The shared scene pieces: tilted hit boxes taken by the item on top, margins of tilted
// glyphs, arrow moves between scattered items and the clock-read countdown.

#include "games/memory/scene-kit/scene_kit.h"

#include <gtest/gtest.h>

#include <set>

using namespace quorvy;
using namespace quorvy::scenekit;


TEST(SceneKit, TheItemDrawnLastTakesTheClickWhereItemsOverlap) {
    const std::vector<Box> boxes{glyphBox(100, 100, 40), glyphBox(110, 100, 40), glyphBox(300, 300, 20)};
    EXPECT_EQ(topmostHit(boxes, 105, 100), 1) << "both hold the point; the later one is on top";
    EXPECT_EQ(topmostHit(boxes, 80, 100), 0) << "only the lower one reaches here";
    EXPECT_EQ(topmostHit(boxes, 200, 200), -1) << "background";
    EXPECT_EQ(topmostHit(boxes, 300, 300), 2);
}

TEST(SceneKit, ATiltedGlyphIsHitInsideItsTurnedSquareOnly) {
    // A 40 px glyph fills a 47.2 px square; turned 45° its corners reach 33.4 px along the axes.
    const Box tilted = glyphBox(0, 0, 40, 45);
    EXPECT_TRUE(contains(tilted, 0, 30)) << "inside the turned corner, outside the upright square";
    EXPECT_FALSE(contains(tilted, 22, 22)) << "the upright square's corner is cut off by the turn";
    EXPECT_TRUE(contains(tilted, 16, 0));
    const Box upright = glyphBox(0, 0, 40, 0);
    EXPECT_FALSE(contains(upright, 0, 30));
    EXPECT_TRUE(contains(upright, 22, 22));
    // A small tilted item on top of a big one takes only its own turned area.
    const std::vector<Box> stack{glyphBox(0, 0, 60, 0), glyphBox(0, 0, 20, 30)};
    EXPECT_EQ(topmostHit(stack, 0, 0), 1);
    EXPECT_EQ(topmostHit(stack, 13, 13), 0) << "outside the small tilted square, inside the big one";
}

TEST(SceneKit, MarginsKeepTiltedGlyphsInsideTheScene) {
    // 33 px at 25° in a 300 px scene: extent about 68 px, margin about 11 %.
    EXPECT_NEAR(extent(33, 25), 67.7, 0.2);
    EXPECT_NEAR(placed(0, 33, 25, 300), 11.3, 0.1);
    EXPECT_NEAR(placed(100, 33, 25, 300), 88.7, 0.1);
    EXPECT_NEAR(placed(50, 33, 25, 300), 50, 1e-9);
    EXPECT_NEAR(extent(33, -25), extent(33, 25), 1e-9) << "the tilt's sign does not matter";
    EXPECT_DOUBLE_EQ(placed(0, 400, 0, 100), 49) << "the margin never passes 49 %";
}

TEST(SceneKit, ArrowsMoveToTheNearestItemInThatDirection) {
    //  0 . 1
    //  . 2 .
    //  3 . 4
    const std::vector<std::pair<double, double>> p{{0, 0}, {10, 0}, {5, 5}, {0, 10}, {10, 10}};
    EXPECT_EQ(step(p, -1, Direction::Right), 0) << "no focus yet: the first item";
    EXPECT_EQ(step(p, 0, Direction::Right), 1);
    EXPECT_EQ(step(p, 0, Direction::Down), 3);
    EXPECT_EQ(step(p, 2, Direction::Up), 0) << "ties go to the first in drawing order";
    EXPECT_EQ(step(p, 1, Direction::Right), 1) << "nothing further right: stay";
    EXPECT_EQ(step(p, 4, Direction::Left), 3);
}

TEST(SceneKit, CountdownRoundsUpAndStopsAtZero) {
    struct Case { std::int64_t elapsed; int left; };
    for (const Case c : {Case{0, 10}, Case{1, 10}, Case{999, 10}, Case{1000, 9}, Case{9001, 1}, Case{10000, 0}, Case{99999, 0}})
        EXPECT_EQ(secondsLeft(5000, 10, 5000 + c.elapsed), c.left) << c.elapsed;
}

TEST(SceneKit, ShuffleIsAPermutationAndDependsOnTheSeed) {
    std::vector<int> a(20), b(20);
    for (int i = 0; i < 20; ++i) a[i] = b[i] = i;
    shuffle(a, seededRandom(1));
    shuffle(b, seededRandom(2));
    EXPECT_EQ(std::set<int>(a.begin(), a.end()).size(), 20u);
    EXPECT_NE(a, b);
}
