// Color-Shape Sort rules: bins and items, the right bin, the rule flips (time-outs count),
// the feedback pauses and late answers on a fake clock, and the score tables.

#include "games/memory/color-shape-sort/color_shape_sort_rules.h"

#include <gtest/gtest.h>

#include <set>

using namespace quorvy;
using namespace quorvy::colorshape;
using sprint::Event;

// Each threshold is tested together with the score just below it. 159 and 160 differ in stars but
// share a title, because the titles have no step at 160.
TEST(ColorShapeSort, StarTitleAndWinnerTables) {
    struct Star { int score, stars; const char* title; };
    for (const Star& s : {Star{0, 0, "Rule-bending stuff!"}, {69, 0, "Rule-bending stuff!"}, {70, 1, "Nicely sorted!"},
                          {159, 1, "Nicely sorted!"}, {160, 2, "Nicely sorted!"}, {259, 2, "Nicely sorted!"},
                          {260, 3, "Master sorter!"}}) {
        EXPECT_EQ(stars(s.score), s.stars) << s.score;
        EXPECT_STREQ(endTitle(s.score), s.title) << s.score;
    }
    // The result is a player index, 0 for the first and 1 for the second, and a tie has no index
    // at all.
    EXPECT_EQ(twoPlayerWinner(40, 30), 0);
    EXPECT_EQ(twoPlayerWinner(30, 40), 1);
    EXPECT_EQ(twoPlayerWinner(30, 30), std::nullopt);
    EXPECT_STREQ(levelFor("x").id, "easy");
    EXPECT_EQ(levelFor("hard").itemMs, 2200);
}

// The fixed seed makes the 5000 draws repeatable, so a failure comes back on the next run.
TEST(ColorShapeSort, BinsNeverShareAColourOrShapeAndItemsTakeFromBoth) {
    const Random random = seededRandom(3);
    std::set<std::pair<int, int>> pairs;
    for (int i = 0; i < 5000; ++i) {
        const Bins bins = makeBins(random);
        ASSERT_NE(bins.left.colour, bins.right.colour);
        ASSERT_NE(bins.left.shape, bins.right.shape);
        pairs.insert({bins.left.colour, bins.right.colour});
        const Token item = makeItem(bins, random);
        ASSERT_TRUE(item.colour == bins.left.colour || item.colour == bins.right.colour);
        ASSERT_TRUE(item.shape == bins.left.shape || item.shape == bins.right.shape);
    }
    // Four choices for the left bin times three remaining for the right make 12.
    EXPECT_EQ(pairs.size(), 12u) << "every ordered pair of the four colours turns up";
}

// The items are all four mixes of the two bins' parts. Those that match a bin completely keep
// their side under both rules, and the mixed ones swap.
TEST(ColorShapeSort, RightBinByRule) {
    const Bins bins{{0, 0}, {1, 2}};  // red circle | blue triangle
    struct Case { Token item; Rule rule; Side side; };
    const Case cases[] = {
        {{0, 0}, Rule::Color, Side::Left},  {{0, 0}, Rule::Shape, Side::Left},   // identical to the left bin
        {{1, 2}, Rule::Color, Side::Right}, {{1, 2}, Rule::Shape, Side::Right},
        {{0, 2}, Rule::Color, Side::Left},  {{0, 2}, Rule::Shape, Side::Right},  // left colour, right shape
        {{1, 0}, Rule::Color, Side::Right}, {{1, 0}, Rule::Shape, Side::Left},
    };
    for (const Case& c : cases) EXPECT_EQ(rightBin(bins, c.item, c.rule), c.side);
}

// Reading the entries by index pins the order of the tables too, since a Token stores only
// indices.
TEST(ColorShapeSort, OutlinesAreTheGameGeometry) {
    EXPECT_STREQ(shapes()[1].outline, "M8 8 L40 8 L40 40 L8 40 Z");
    EXPECT_STREQ(shapes()[2].outline, "M24 6 L44 42 L4 42 Z");
    EXPECT_STREQ(colours()[3].hex, "#eab308");
}

// Plays 14 items per level and seed and measures the number of items between flips. Right answers
// and time-outs take turns, so a time-out that failed to count would stretch a gap beyond its
// range.
TEST(ColorShapeSort, RuleFlipsEveryFewItemsCountingTimeOuts) {
    for (const Level& level : levels()) {
        for (std::uint64_t seed = 1; seed <= 30; ++seed) {
            const Random random = seededRandom(seed);
            Sprint s;
            s.start(level, 0, random);
            Rule rule = s.rule();
            // Counts the items replaced since the last flip, or since the start for the first gap.
            int sinceFlip = 0;
            std::set<int> gaps;
            sprint::Ms t = 0;
            // Alternate answering and letting items run out; both move the rule on.
            for (int i = 0; i < 14 && !s.clock().over(); ++i) {
                bool flipped = false;
                // An answered item takes 100 + 180 = 280 ms and the next one starts exactly at t.
                // The odd branch can therefore add the full item time and land on the very
                // millisecond it runs out.
                if (i % 2 == 0) {
                    t += 100;
                    std::vector<Event> happened;
                    ASSERT_NE(s.send(rightBin(s.bins(), s.item(), s.rule()), t, random, happened), Answer::Ignored);
                    t += 180;
                    // The flip is read from this call and not from send(), because the next item
                    // is drawn only when the feedback ends.
                    s.advance(t, random, &flipped);
                } else {
                    t += level.itemMs;
                    const auto events = s.advance(t, random, &flipped);
                    ASSERT_EQ(events.back(), Event::TimedOut);
                }
                ++sinceFlip;
                // Each pass replaces exactly one item, so there can be at most one flip, and
                // comparing the rule before and after is enough to detect it.
                EXPECT_EQ(flipped, s.rule() != rule);
                EXPECT_EQ(s.justSwitched(), flipped);
                if (flipped) {
                    gaps.insert(sinceFlip);
                    sinceFlip = 0;
                    rule = s.rule();
                }
            }
            for (int gap : gaps) {
                EXPECT_GE(gap, level.minGap) << level.id;
                EXPECT_LE(gap, level.maxGap) << level.id;
            }
            // The longest gap is 9 items on easy, so 14 items must contain a flip. Even there they
            // take 7 × 280 + 7 × 4000 = 29960 ms, well inside the sprint.
            EXPECT_FALSE(gaps.empty()) << level.id << " seed " << seed;
        }
    }
}

// Follows one medium sprint to the millisecond: a right answer at 400 with feedback until 580, a
// wrong one at 1000 with feedback until 1420, and then an item left to run out.
TEST(ColorShapeSort, FeedbackPausesLateAnswersAndScoring) {
    const Random random = seededRandom(11);
    Sprint s;
    s.start(levelFor("medium"), 0, random);
    std::vector<Event> happened;
    // Both lambdas read the sprint afresh on each call, so they follow the current item and rule.
    auto rightSide = [&] { return rightBin(s.bins(), s.item(), s.rule()); };
    auto wrongSide = [&] { return rightSide() == Side::Left ? Side::Right : Side::Left; };
    ASSERT_EQ(s.send(rightSide(), 400, random, happened), Answer::Right);
    EXPECT_EQ(s.clock().score, 10);
    EXPECT_EQ(s.send(rightSide(), 500, random, happened), Answer::Ignored) << "during the 180 ms feedback";
    // One millisecond before the pause ends the first item is still in place, and at 580 the
    // second takes over.
    s.advance(579, random);
    EXPECT_EQ(s.clock().itemSerial(), 1);
    s.advance(580, random);
    EXPECT_EQ(s.clock().itemSerial(), 2);
    ASSERT_EQ(s.send(wrongSide(), 1000, random, happened), Answer::Wrong);
    EXPECT_EQ(s.send(rightSide(), 1419, random, happened), Answer::Ignored) << "during the 420 ms feedback";
    s.advance(1420, random);
    EXPECT_EQ(s.clock().itemSerial(), 3);
    // This item's 3 s run out at 4420: an answer at 4421 is too late and a miss is counted.
    EXPECT_EQ(s.send(rightSide(), 4421, random, happened), Answer::Ignored);
    // The two misses are the wrong bin at 1000 and the time-out at 4420. The late press adds
    // neither a miss nor a right answer.
    EXPECT_EQ(s.clock().missed, 2);
    EXPECT_EQ(s.clock().correct, 1);
    EXPECT_EQ(s.clock().streak, 0);
    // The sprint ends at 60 s whatever is showing.
    s.advance(60000, random);
    // The jump from 4421 to 60000 passes many item ends in one call, and the sprint still has to
    // stop at its limit.
    EXPECT_TRUE(s.clock().over());
    EXPECT_EQ(s.send(rightSide(), 60001, random, happened), Answer::Ignored);
}
