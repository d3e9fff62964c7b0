// Odd One Out rules: the puzzles over many seeds (one odd tile, changed as its level says and
// never invisibly), the shape-change table, clamping, and the race on a fake clock.

#include "games/memory/odd-one-out/odd_one_out_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <set>

using namespace quorvy;
using namespace quorvy::oddoneout;

// Each star threshold is tested on both sides: 4 and 5, 9 and 10, 14 and 15. The title changes
// only at 5 and 15, so 9 and 10 share a title although they differ by a star.
TEST(OddOneOut, StarAndTitleTable) {
    struct Case { int solved, stars; const char* title; };
    for (const Case& c : {Case{0, 0, "Keep training!"}, {4, 0, "Keep training!"}, {5, 1, "Well spotted!"},
                          {9, 1, "Well spotted!"}, {10, 2, "Well spotted!"}, {14, 2, "Well spotted!"}, {15, 3, "Hawk eyes!"}}) {
        EXPECT_EQ(stars(c.solved), c.stars) << c.solved;
        EXPECT_STREQ(endTitle(c.solved), c.title) << c.solved;
    }
    // An unknown id gives the easy level rather than an error, so a bad id still yields a playable
    // grid.
    EXPECT_STREQ(levelFor("nope").id, "easy");
    EXPECT_EQ(levelFor("hard").grid, 5);
}

// The table is not a set of pairs: a circle becomes a hexagon, but a hexagon becomes a pentagon.
// Equal sizes are required first. A name absent from the table then makes at() throw, which fails
// the test.
TEST(OddOneOut, ShapeChangesAlwaysGiveAnotherOfTheTen) {
    const std::map<std::string, std::string> expected{
        {"circle", "hexagon"}, {"hexagon", "pentagon"}, {"pentagon", "hexagon"}, {"square", "cross"}, {"cross", "square"},
        {"triangle", "drop"},  {"drop", "triangle"},    {"star", "cross"},       {"heart", "drop"},   {"diamond", "triangle"}};
    ASSERT_EQ(shapeNames().size(), expected.size());
    for (const char* shape : shapeNames()) EXPECT_EQ(changedShape(shape), expected.at(shape)) << shape;
}

TEST(OddOneOut, LooksAlikeKnowsEachShapesTurnSymmetry) {
    // The two tiles differ in rotation alone, so the result depends only on the shape and the
    // angle between them.
    auto turned = [](const char* shape, double a, double b) {
        Tile x{shape, 200, 70, 50, 1, a}, y = x;
        y.rotation = b;
        return looksAlike(x, y);
    };
    struct Case { const char* shape; double a, b; bool alike; };
    // What counts is the difference between the angles, not the angles themselves. A hexagon at 40
    // and -20 is 60 apart, one sixth of a turn, and looks the same; a pentagon at 10 and 70 is
    // also 60 apart but needs a multiple of 72. Negative angles are included to check the
    // wrapping.
    const Case cases[] = {
        {"circle", 10, 70, true},    {"circle", 0, 24, true},     {"hexagon", 5, 65, true},   {"hexagon", 40, -20, true},
        {"hexagon", 10, 48, false},  {"hexagon", 20, 44, false},  {"square", 0, 90, true},    {"square", 0, 60, false},
        {"cross", 30, -60, true},    {"star", 0, 72, true},       {"star", 0, 60, false},     {"pentagon", 10, 70, false},
        {"triangle", 0, 60, false},  {"diamond", 0, 180, true},   {"diamond", 0, 60, false},  {"heart", 0, 24, false},
        {"drop", 45, 21, false},
    };
    for (const Case& c : cases) EXPECT_EQ(turned(c.shape, c.a, c.b), c.alike) << c.shape << " " << c.a << "/" << c.b;
    Tile a{"square", 10, 60, 50, 1, 0};
    Tile b = a;
    // 370 is 10 plus a full turn of the colour wheel, so it is the same colour as hue 10.
    b.hue = 370;
    EXPECT_TRUE(looksAlike(a, b)) << "hue wraps";
    b = a;
    // A lightness difference of only 2 already makes the tiles count as different; looksAlike
    // compares for equality of appearance, not for how easily a player would notice.
    b.lightness = 58;
    EXPECT_FALSE(looksAlike(a, b));
}

TEST(OddOneOut, PuzzlesHaveOneVisiblyOddTileChangedAsTheLevelSays) {
    for (const Level& level : levels()) {
        // The generator is seeded afresh for each level, so a failure in one level repeats
        // whatever happened in the levels before it.
        const Random random = seededRandom(1234);
        std::map<Variation, int> kinds;
        std::set<std::string> rotatedShapes;
        for (int n = 0; n < 20000; ++n) {
            const Puzzle p = makePuzzle(level, random);
            ASSERT_EQ(static_cast<int>(p.tiles.size()), level.grid * level.grid);
            ASSERT_GE(p.odd, 0);
            ASSERT_LT(p.odd, level.grid * level.grid);
            // Tile 0 serves as the base unless it is the odd one, in which case tile 1 does. This
            // relies on there being exactly one odd tile, which the loop below checks.
            const Tile& base = p.tiles[p.odd == 0 ? 1 : 0];
            const Tile& odd = p.tiles[static_cast<std::size_t>(p.odd)];
            for (std::size_t i = 0; i < p.tiles.size(); ++i) {
                if (static_cast<int>(i) != p.odd) {
                    ASSERT_EQ(p.tiles[i], base) << "every other tile is the base";
                }
            }
            ASSERT_FALSE(looksAlike(base, odd)) << level.id << " puzzle " << n << " has no visible odd tile";
            ASSERT_GE(base.hue, 0);
            ASSERT_LE(base.hue, 359);
            ASSERT_GE(base.saturation, 55);
            ASSERT_LE(base.saturation, 85);
            ASSERT_GE(base.lightness, 42);
            ASSERT_LE(base.lightness, 62);
            ++kinds[p.variation];
            switch (p.variation) {
                case Variation::Color: {
                    ASSERT_EQ(odd.shape, base.shape);
                    // The remainder in C++ keeps the sign, so 360 is added before the second one
                    // to bring the difference into 0 to 359. With a base hue of 340 and an odd hue
                    // of 35, -305 becomes 55. A change downwards by 55 shows up as 305.
                    const int dh = ((odd.hue - base.hue) % 360 + 360) % 360;
                    if (dh != 0) {  // a hue change
                        ASSERT_TRUE(dh == level.colorChange || dh == 360 - level.colorChange) << dh;
                        ASSERT_EQ(odd.lightness, base.lightness);
                    } else {
                        // With the hue unchanged, the lightness must have moved by half the colour
                        // change, held within 22 to 78. For a change of 55 and a base of 42, the
                        // results allowed are 69.5 and 22, since 14.5 is below the floor.
                        const double want = std::clamp(base.lightness + level.colorChange / 2.0, 22.0, 78.0);
                        const double wantDown = std::clamp(base.lightness - level.colorChange / 2.0, 22.0, 78.0);
                        ASSERT_TRUE(odd.lightness == want || odd.lightness == wantDown) << odd.lightness;
                    }
                    break;
                }
                case Variation::Shape: ASSERT_EQ(odd.shape, changedShape(base.shape)); break;
                case Variation::Size:
                    // The tolerance absorbs floating-point rounding in 1 plus or minus the size
                    // change; the odd tile may be larger or smaller.
                    ASSERT_TRUE(std::abs(odd.scale - (1 + level.sizeChange)) < 1e-9 ||
                                std::abs(odd.scale - (1 - level.sizeChange)) < 1e-9);
                    break;
                case Variation::Rotation:
                    ASSERT_GE(base.rotation, 0);
                    ASSERT_LE(base.rotation, 45);
                    ASSERT_EQ(std::abs(odd.rotation - base.rotation), level.tiltChange);
                    rotatedShapes.insert(base.shape);
                    break;
            }
            // Only rotation puzzles tilt the base. In the other kinds a tilt would be a second
            // thing to look at, so it must be 0.
            if (p.variation != Variation::Rotation) {
                ASSERT_EQ(base.rotation, 0);
            }
        }
        // Four kinds share 20000 puzzles, about 5000 each. The floor of 4000 leaves room for
        // chance and for rotation puzzles that are drawn again because the turn would not show.
        for (auto [kind, count] : kinds) EXPECT_GT(count, 4000) << level.id << " " << variationName(kind);
        EXPECT_FALSE(rotatedShapes.contains("circle")) << "a turned circle is never the odd one";
        // A sixth of a turn leaves the hexagon looking the same; other tilts show.
        EXPECT_EQ(rotatedShapes.contains("hexagon"), level.tiltChange % 60 != 0) << level.id;
        // Ten shapes less the circle leave nine, or eight when the hexagon drops out too. The
        // exact count also shows that every other shape does turn up in rotation puzzles.
        EXPECT_EQ(rotatedShapes.size(), level.tiltChange % 60 != 0 ? 9u : 8u) << level.id;
    }
}

namespace {
// A scripted source: the listed values in order, then 0.
Random scripted(std::deque<double> values) {
    // The queue is held through a shared pointer because the lambda is not mutable and could not
    // pop a queue captured by value. Copies of the source also go on drawing from the same queue
    // instead of starting again.
    auto queue = std::make_shared<std::deque<double>>(std::move(values));
    return [queue] {
        if (queue->empty()) return 0.0;
        const double v = queue->front();
        queue->pop_front();
        return v;
    };
}
}  // namespace

TEST(OddOneOut, LightnessChangesAreClampedAndRotationsCanSpanTheBase) {
    // Colour puzzle, a square, hue 0, saturation 55, lightness 62; + sign; lightness branch; odd at 0.
    Puzzle p = makePuzzle(levelFor("easy"), scripted({0.0, 0.15, 0.0, 0.0, 0.999, 0.2, 0.7, 0.0}));
    ASSERT_EQ(p.variation, Variation::Color);
    EXPECT_EQ(p.tiles[1].lightness, 62);
    EXPECT_EQ(p.tiles[0].lightness, 78) << "62 + 27.5 is held at 78";
    // A rotation puzzle on hard: the base at 45°, the odd tile 24° either way.
    p = makePuzzle(levelFor("hard"), scripted({0.8, 0.45, 0.0, 0.0, 0.0, 0.999, 0.7, 0.0}));
    ASSERT_EQ(p.variation, Variation::Rotation);
    EXPECT_EQ(p.tiles[1].rotation, 45);
    // The sign draw of 0.7 turns the odd tile back, so 45 - 24 gives 21.
    EXPECT_EQ(p.tiles[0].rotation, 21);
    // A turned circle is drawn again: the second draw (a size change) is the one kept.
    p = makePuzzle(levelFor("easy"), scripted({0.8, 0.0, 0.0, 0.0, 0.0, 0.0, 0.1, 0.0, /* again */ 0.6, 0.0}));
    EXPECT_EQ(p.variation, Variation::Size);
}

TEST(OddOneOut, RaceOnAFakeClockFeedbackPenaltiesAndTheLastSecond) {
    const Random random = seededRandom(9);
    oddoneout::Run run;
    run.start(levelFor("medium"), 0, random);
    std::vector<Event> happened;
    const int odd = run.puzzle().odd;
    ASSERT_EQ(run.tap(odd, 1000, random, happened), Tap::Right);
    EXPECT_EQ(run.solved, 1);
    EXPECT_EQ(run.tap(odd, 1200, random, happened), Tap::Ignored) << "during the 260 ms feedback";
    EXPECT_EQ(run.puzzleSerial(), 1);
    // The feedback ended at 1260, so this tap itself brings in the second puzzle. It is not judged
    // against that grid, which is why the serial moves on while the result is Ignored.
    EXPECT_EQ(run.tap(odd, 1300, random, happened), Tap::Ignored) << "meant for the grid that was just replaced";
    EXPECT_EQ(run.puzzleSerial(), 2);
    const int odd2 = run.puzzle().odd;
    // Adding 3 and wrapping at 16, the number of tiles on a 4 by 4 grid, gives a valid index that
    // cannot equal odd2.
    const int wrong2 = (odd2 + 3) % 16;
    ASSERT_EQ(run.tap(wrong2, 2500, random, happened), Tap::Wrong);
    EXPECT_EQ(run.remaining(), 55) << "58 left at 2.5 s, less 3";
    // One millisecond before the pause ends at 2500 + 350 = 2850, even the right tile is refused.
    EXPECT_EQ(run.tap(odd2, 2849, random, happened), Tap::Ignored) << "during the 350 ms feedback";
    run.advance(2850, random);
    EXPECT_EQ(run.puzzleSerial(), 2) << "the same puzzle can be tried again";
    EXPECT_EQ(run.mark(), Mark::None);
    ASSERT_EQ(run.tap(odd2, 2900, random, happened), Tap::Right);
    // 2 s left: a wrong tap leaves 1, and the next tick still ends the race.
    run.advance(55000, random);
    ASSERT_EQ(run.remaining(), 2) << "60 − 55 − the 3 s penalty";
    run.advance(55500, random);
    // The odd position is read again because the right answer at 2900 has since led to a new grid.
    const int odd3 = run.puzzle().odd;
    ASSERT_EQ(run.tap((odd3 + 1) % 16, 55500, random, happened), Tap::Wrong);
    // Taking the full 3 from 2 would go below zero, so the clock stops at 1 instead. The penalty
    // total still counts the full 3 seconds for each wrong tap, hence 6 below.
    EXPECT_EQ(run.remaining(), 1);
    EXPECT_EQ(run.penaltySeconds, 6);
    EXPECT_EQ(run.wrongTaps, 2);
    // Seconds still fall on whole seconds of the race clock, not one second after the tap at
    // 55500. The last one therefore survives at 55999 and is gone at 56000.
    run.advance(55999, random);
    EXPECT_FALSE(run.over());
    const auto events = run.advance(56000, random);
    EXPECT_TRUE(run.over());
    EXPECT_EQ(events.back(), Event::TimeUp);
    EXPECT_EQ(run.mark(), Mark::None) << "the last grid stays, unmarked";
    EXPECT_EQ(run.tap(run.puzzle().odd, 56001, random, happened), Tap::Ignored);
    EXPECT_EQ(run.solved, 2);
}
