// Spot the Difference: the pool, the layout grid, scene generation over many seeds
// (positions in their cells, the right number of changes, swaps from unused glyphs, no
// mirroring of symmetric glyphs), clicks on picture B and the score and star table.

#include "games/memory/spot-difference/spot_difference_rules.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace quorvy;
using namespace quorvy::spotdifference;

TEST(SpotDifference, PoolAndLayouts) {
    EXPECT_EQ(glyphPool().size(), 58u);
    // A set drops duplicates, so an equal size proves that each glyph appears once, which the
    // swaps rely on.
    EXPECT_EQ(std::set<std::string>(glyphPool().begin(), glyphPool().end()).size(), 58u);
    for (const std::string& g : mirrorableGlyphs())
        EXPECT_NE(std::find(glyphPool().begin(), glyphPool().end(), g), glyphPool().end()) << g;
    struct Case { int items, columns, rows; };
    // The item counts of easy, medium and hard. For 26, the root of 36.4 rounds up to 7 columns,
    // and 32 / 7 gives 4 rows.
    for (const Case c : {Case{18, 6, 3}, Case{26, 7, 4}, Case{34, 7, 5}}) {
        EXPECT_EQ(layoutFor(c.items).columns, c.columns);
        EXPECT_EQ(layoutFor(c.items).rows, c.rows);
    }
    EXPECT_STREQ(difficultyById("?").id, "easy");
}

// Checks rules that must hold for any random sequence, over 300 fixed seeds per difficulty, so a
// failure can be repeated.
TEST(SpotDifference, ScenesKeepItemsInTheirCellsAndChangesVisible) {
    std::map<Diff, int> kinds;
    for (const Difficulty& d : difficulties())
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            const std::vector<Item> items = buildScene(d, seededRandom(seed));
            ASSERT_EQ(items.size(), static_cast<size_t>(d.items));
            const Layout l = layoutFor(d.items);
            std::set<std::string> glyphs;
            std::set<std::pair<int, int>> cells;
            int changes = 0;
            for (const Item& it : items) glyphs.insert(it.glyph);
            // Glyphs within one picture must be distinct, or a swap could not be told from its
            // neighbours.
            ASSERT_EQ(glyphs.size(), items.size());
            std::set<std::string> swaps;
            for (const Item& it : items) {
                ASSERT_TRUE(cells.insert({it.column, it.row}).second) << "two items in one cell";
                const double cx = 6 + (it.column + 0.5) * 88 / l.columns, cy = 8 + (it.row + 0.5) * 84 / l.rows;
                // The shift is 70 / columns times at most one half, hence 35 / columns; the tiny
                // addition allows for floating-point rounding.
                ASSERT_LE(std::abs(it.x - cx), 35.0 / l.columns + 1e-9);
                ASSERT_LE(std::abs(it.y - cy), 27.5 / l.rows + 1e-9);
                ASSERT_GE(it.size, 26); ASSERT_LE(it.size, 39);
                if (it.diff == Diff::None) continue;
                ++changes;
                ++kinds[it.diff];
                if (it.diff == Diff::Flipped) {
                    ASSERT_TRUE(mirrorableGlyphs().count(it.glyph)) << it.glyph << " is symmetric";
                }
                if (it.diff == Diff::Swapped) {
                    // Compared with all glyphs of picture A, which is why they are collected
                    // before this loop.
                    ASSERT_FALSE(glyphs.count(it.altGlyph)) << "a swap shows a glyph of the picture";
                    // Two swaps in one scene must not bring in the same new glyph either.
                    ASSERT_TRUE(swaps.insert(it.altGlyph).second);
                } else {
                    ASSERT_TRUE(it.altGlyph.empty());
                }
            }
            ASSERT_EQ(changes, d.differences);
        }
    // The seeds produce 300 * (5 + 7 + 10) = 6600 changes in total, so more than 300 of each kind
    // is a loose floor that only fails when a kind is nearly absent.
    for (Diff k : {Diff::Removed, Diff::Swapped, Diff::Flipped, Diff::Resized}) EXPECT_GT(kinds[k], 300) << static_cast<int>(k);
}

TEST(SpotDifference, PictureBShowsEachChange) {
    // Mirrored in picture A on purpose, so that the flipped copy has to come out unmirrored.
    Item base{0, "🐶", 50, 50, 30, true, Diff::None, {}, 0, 0};
    Item removed = base, swapped = base, flipped = base, resized = base;
    removed.diff = Diff::Removed;
    swapped.diff = Diff::Swapped; swapped.altGlyph = "🍕";
    flipped.diff = Diff::Flipped;
    resized.diff = Diff::Resized;
    EXPECT_EQ(inPictureB(base).glyph, "🐶");
    EXPECT_TRUE(inPictureB(removed).glyph.empty());
    EXPECT_EQ(inPictureB(swapped).glyph, "🍕");
    EXPECT_FALSE(inPictureB(flipped).mirrored) << "mirrored the other way";
    // 30 px times 1.65.
    EXPECT_DOUBLE_EQ(inPictureB(resized).size, 49.5);
    // A removed small item keeps a 34 px spot to click.
    Item tiny = removed;
    // Smaller than any size buildScene() gives, so the minimum spot decides the box.
    tiny.size = 20;
    const auto boxes = hitBoxesB({tiny}, 200, 200, 1.0);
    // The item's centre is at 100 px and half of 34 is 17, so a point 16.5 px to the right is just
    // inside.
    EXPECT_TRUE(scenekit::contains(boxes[0], 100 + 16.5, 100));
}

// Follows one round through each kind of click; the order matters, since every step builds on the
// turn and the finds before it.
TEST(SpotDifference, ClicksScoreTurnsAndMisses) {
    Item a{0, "🐶", 20, 50, 30, false, Diff::Resized, {}, 0, 0};
    Item b{1, "🐱", 80, 50, 30, false, Diff::None, {}, 1, 0};
    Round r{{a, b}, {}, 0, scenekit::Turns(2)};
    EXPECT_EQ(click(r, 1), Click::Miss) << "an unchanged item";
    // The miss has passed the turn from player 0 to player 1, so the find that follows is credited
    // to the second player.
    EXPECT_EQ(r.turns.active, 1);
    EXPECT_EQ(click(r, 0), Click::Hit);
    EXPECT_EQ(r.turns.active, 1);
    EXPECT_EQ(r.turns.scores, (std::vector<int>{0, 1}));
    EXPECT_EQ(click(r, 0), Click::Miss) << "a difference already found";
    EXPECT_EQ(click(r, -1), Click::Miss) << "the background";
    // The unchanged item, the repeated find and the background each count once.
    EXPECT_EQ(r.wrong, 3);
    // Misses do not stand in the way: one difference exists and one is found.
    EXPECT_TRUE(allFound(r));
}

TEST(SpotDifference, ScoresAndStars) {
    struct Case { int found, total, left, wrong, score, stars; };
    // Each find is worth 100, each second left 2, and each wrong click costs 10: 500 + 190 - 30 =
    // 660. With 30 wrong clicks the score stops at 0. All found gives three stars up to 2 wrong
    // clicks and two stars at 3; below that, 6 of 10 still earns one star and 5 of 10 none.
    for (const Case c : {Case{5, 5, 95, 3, 660, 2}, Case{5, 5, 95, 2, 670, 3}, Case{4, 5, 0, 0, 400, 1}, Case{4, 5, 0, 2, 380, 1},
                         Case{2, 5, 0, 30, 0, 0}, Case{3, 5, 0, 0, 300, 1}, Case{6, 10, 0, 0, 600, 1}, Case{5, 10, 0, 0, 500, 0},
                         Case{7, 7, 0, 0, 700, 3}}) {
        EXPECT_EQ(score(c.found, c.total, c.left, c.wrong), c.score) << c.found << "/" << c.total;
        EXPECT_EQ(stars(c.found, c.total, c.wrong), c.stars) << c.found << "/" << c.total << " w" << c.wrong;
    }
}
