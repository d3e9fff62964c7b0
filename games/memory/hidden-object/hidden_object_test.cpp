// Hidden Object Hunt: the glyph pool, scene generation over many seeds, clicks on stacked
// and tilted items, turns, and the score and star table.

#include "games/memory/hidden-object/hidden_object_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace quorvy;
using namespace quorvy::hiddenobject;

// Also pins the first and last glyph, so a change to the order of the pool shows up here, and the
// fallback to easy for an unknown id.
TEST(HiddenObject, PoolHoldsNinetyFourDistinctGlyphs) {
    const auto& pool = glyphPool();
    EXPECT_EQ(pool.size(), 94u);
    // A set drops repeats, so a size equal to the vector's means no glyph occurs twice.
    EXPECT_EQ(std::set<std::string>(pool.begin(), pool.end()).size(), 94u);
    EXPECT_EQ(pool.front(), "🐶");
    EXPECT_EQ(pool.back(), "🪥");
    EXPECT_STREQ(difficultyById("x").id, "easy");
    EXPECT_STREQ(difficultyById("hard").description, "12 targets · chaos!");
}

// Builds 300 scenes per difficulty and checks every item. Distinct targets follow from three
// checks together: the number of target items equals d.targets, each shows a listed glyph, and
// clutter never shows one.
TEST(HiddenObject, ScenesHoldEachTargetOnceAndNoClutterShowsATarget) {
    for (const Difficulty& d : difficulties())
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            const Scene s = buildScene(d, seededRandom(seed));
            ASSERT_EQ(s.targets.size(), static_cast<size_t>(d.targets));
            ASSERT_EQ(s.items.size(), static_cast<size_t>(d.targets + d.clutter));
            const std::set<std::string> targets(s.targets.begin(), s.targets.end());
            std::map<std::string, int> clutterUse;
            int targetItems = 0;
            for (size_t i = 0; i < s.items.size(); ++i) {
                const Item& it = s.items[i];
                // Ids must equal positions in drawing order, so the index a hit test returns and
                // an item's id name the same item.
                ASSERT_EQ(it.id, static_cast<int>(i));
                ASSERT_GE(it.x, 0); ASSERT_LT(it.x, 100);
                ASSERT_GE(it.y, 0); ASSERT_LT(it.y, 100);
                if (it.target) {
                    ++targetItems;
                    ASSERT_TRUE(targets.count(it.glyph));
                    ASSERT_GE(it.size, 22); ASSERT_LE(it.size, 33);
                    // Targets measure 22 to 33 px and tilt under 25 degrees, inside the clutter's
                    // 20 to 37 px and 30 degrees, so neither size nor tilt singles a target out.
                    // The upper tilt bound is exclusive, the lower one is not.
                    ASSERT_GE(it.rotation, -25); ASSERT_LT(it.rotation, 25);
                } else {
                    ASSERT_FALSE(targets.count(it.glyph)) << "clutter shows target " << it.glyph;
                    ++clutterUse[it.glyph];
                    ASSERT_GE(it.size, 20); ASSERT_LE(it.size, 37);
                    ASSERT_GE(it.rotation, -30); ASSERT_LT(it.rotation, 30);
                }
            }
            ASSERT_EQ(targetItems, d.targets);
            // Clutter cycles through the other glyphs: at most two of each, on hard 13 twice.
            int twice = 0;
            for (const auto& [glyph, n] : clutterUse) { ASSERT_LE(n, 2); twice += n == 2; }
            // Hard has 12 targets, which leaves 94 - 12 = 82 glyphs for 95 pieces of clutter. One
            // full cycle uses all 82 and the remaining 13 start a second one.
            if (std::string(d.id) == "hard") ASSERT_EQ(twice, 95 - 82);
            else ASSERT_EQ(twice, 0);
        }
}

TEST(HiddenObject, PlacedItemsStayInsideTheScene) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        const Scene s = buildScene(difficultyById("hard"), seededRandom(seed));
        for (const Item& it : s.items)
            for (double scale : {1.0, 0.62}) {
                const Placed p = place(it, 336, 320, scale);
                // Half the width of the tilted glyph's bounding box, less 8 px, so the checks let
                // up to 8 px of that box cross an edge. The 1e-9 below absorbs rounding for items
                // that touch the limit.
                const double reach = scenekit::extent(p.size, it.rotation) / 2 - 8;
                ASSERT_GE(p.cx - reach, -1e-9); ASSERT_LE(p.cx + reach, 336 + 1e-9);
                ASSERT_GE(p.cy - reach, -1e-9); ASSERT_LE(p.cy + reach, 320 + 1e-9);
            }
    }
}

TEST(HiddenObject, ClutterOnTopTakesTheClickAndTheTargetsVisiblePartFindsIt) {
    Scene s;
    Item target{0, "🐶", 50, 50, 30, 20, false, true};
    // The fields run id, glyph, x, y, size, rotation, mirrored, target, so both items are 30 px
    // and only the dog is a target.
    Item clutter{1, "🍎", 50, 50, 30, -10, true, false};
    s.items = {target, clutter};
    s.items[1].x = 52;  // a little to the right, on top
    s.targets = {"🐶"};
    // The hunt starts with nothing found, no wrong clicks and two players, with player 0 to move.
    Hunt h{s, {}, 0, scenekit::Turns(2)};
    const auto boxes = hitBoxes(h.scene, 400, 300, 1.0);
    const Placed t = place(h.scene.items[0], 400, 300, 1.0);
    const int onTop = scenekit::topmostHit(boxes, t.cx, t.cy);
    EXPECT_EQ(onTop, 1) << "the clutter covers the target's centre";
    EXPECT_EQ(click(h, onTop), Click::Miss);
    EXPECT_EQ(h.wrong, 1);
    EXPECT_EQ(h.turns.active, 1) << "a miss passes the turn";
    // The clutter sits further right, so 18 px left of the target's centre is outside its box but
    // still inside the target's.
    const int visible = scenekit::topmostHit(boxes, t.cx - 18, t.cy);
    EXPECT_EQ(visible, 0) << "the target's left edge shows";
    EXPECT_EQ(click(h, visible), Click::Hit);
    // The earlier miss had passed the turn to player 1, so the point lands in the second slot.
    EXPECT_EQ(h.turns.scores, (std::vector<int>{0, 1}));
    EXPECT_EQ(h.turns.active, 1) << "a find keeps the turn";
    EXPECT_TRUE(allFound(h));
    // The two clicks below each count as wrong, which takes the count from 1 to 3 even though the
    // hunt is already complete.
    EXPECT_EQ(click(h, 0), Click::Miss) << "a target already found is a miss";
    EXPECT_EQ(click(h, -1), Click::Miss) << "the background is a miss";
    EXPECT_EQ(h.wrong, 3);
}

TEST(HiddenObject, ScoresAndStars) {
    struct Case { int found, total, left, wrong, score, stars; };
    // The rows fit 100 points per find, 2 per second left once everything is found, and 10 off per
    // wrong click: 500 + 80 - 30 = 550. With 3 of 5 found, the 70 seconds add nothing, and 100 -
    // 300 stops at 0. For stars, a full find keeps three up to 3 wrong clicks and drops to two at
    // 4. A partial find earns one at 3 of 5 or 8 of 12, but none at 7 of 12.
    for (const Case c : {Case{5, 5, 40, 0, 580, 3}, Case{5, 5, 40, 3, 550, 3}, Case{5, 5, 40, 4, 540, 2}, Case{4, 5, 0, 1, 390, 1},
                         Case{3, 5, 70, 0, 300, 1}, Case{2, 5, 0, 0, 200, 0}, Case{1, 5, 0, 30, 0, 0}, Case{12, 12, 0, 0, 1200, 3},
                         Case{7, 12, 0, 0, 700, 0}, Case{8, 12, 0, 0, 800, 1}}) {
        EXPECT_EQ(score(c.found, c.total, c.left, c.wrong), c.score) << c.found << "/" << c.total;
        EXPECT_EQ(stars(c.found, c.total, c.wrong), c.stars) << c.found << "/" << c.total << " w" << c.wrong;
    }
    scenekit::Turns tie(2);
    tie.scores = {3, 3};
    // A tie gives -1, otherwise the result is the index of the leading player.
    EXPECT_EQ(tie.winner(), -1);
    tie.scores = {2, 4};
    EXPECT_EQ(tie.winner(), 1);
}
