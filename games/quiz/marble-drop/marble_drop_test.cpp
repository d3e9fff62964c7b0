// Marble Drop: peg layout, physics steps, landing over many drops, points, turns and scoring.
#include "games/quiz/marble-drop/marble_drop_rules.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quorvy;
using namespace quorvy::marbledrop;

// Checks the layout by working backwards from each peg to its row and column. The medium board has
// 4 even rows of 7 and 3 odd rows of 6, 46 pegs in all.
TEST(MarbleDropBoard, PegRowsFollowTheLayout) {
    struct Case { const char* id; int rows; int slots; std::size_t pegs; };
    // Even rows S + 1 pegs, odd rows S + 2 with the two at x 0 and 100 left out.
    for (const Case c : {Case{"easy", 5, 4, 3 * 5 + 2 * 4}, Case{"medium", 7, 6, 4 * 7 + 3 * 6}, Case{"hard", 9, 8, 5 * 9 + 4 * 8}}) {
        const Board* b = findBoard(c.id);
        ASSERT_TRUE(b);
        EXPECT_EQ(b->rows, c.rows);
        EXPECT_EQ(b->slotCount, c.slots);
        const auto ps = pegs(*b);
        EXPECT_EQ(ps.size(), c.pegs) << c.id;
        const double spacing = 67.0 / (c.rows - 1), col = 100.0 / (c.slots + 1);
        for (const Peg& p : ps) {
            EXPECT_GT(p.x, 2);
            EXPECT_LT(p.x, 98);
            // A peg on the grid gives a whole number here, apart from rounding error.
            const double row = (p.y - 18) / spacing;
            EXPECT_NEAR(row, std::round(row), 1e-9);
            const bool even = int(std::round(row)) % 2 == 0;
            // Even rows are shifted by half a column, so that offset comes off before dividing.
            const double k = (p.x - (even ? col / 2 : 0)) / col;
            EXPECT_NEAR(k, std::round(k), 1e-9);
        }
        EXPECT_DOUBLE_EQ(ps.front().y, 18);
        // pegs() fills row by row from the left, so the front is the first peg of row 0: x 10, y
        // 18 on the easy board.
        EXPECT_DOUBLE_EQ(ps.front().x, col / 2);
        EXPECT_DOUBLE_EQ(ps.back().y, 85);
    }
    EXPECT_EQ(findBoard("nope"), nullptr);
}

// The first marble moves from 1.0 to 0.8, is set back to 2.7, and its speed of -20 becomes 20 ×
// 0.6 = 12. The second reaches 99.8 and is set to 97.3 with -18.
TEST(MarbleDropPhysics, WallsBounceInwardAtSixtyPercent) {
    const Random none = [] { return 0.5; };
    Marble m{1.0, 50, -20, 0};
    step(m, {}, 0.01, none);
    EXPECT_DOUBLE_EQ(m.x, 2.7);
    EXPECT_DOUBLE_EQ(m.vx, 12);
    Marble r{99.5, 50, 30, 0};
    step(r, {}, 0.01, none);
    EXPECT_DOUBLE_EQ(r.x, 97.3);
    EXPECT_DOUBLE_EQ(r.vx, -18);
    // A marble resting against the wall is pushed back in.
    Marble rest{2.7, 50, -0.0, 0};
    step(rest, {}, 0.01, none);
    EXPECT_GE(rest.x, 2.7);
    EXPECT_GE(rest.vx, 0);
}

TEST(MarbleDropPhysics, APegPushesOutReflectsAndKicksSideways) {
    // Falling onto a peg just right of its centre: pushed to 4.4 away, bounced up and right.
    const Random mid = [] { return 0.5; };  // kick 0
    // After gravity the marble is about 3.99 from the peg, inside the 4.4 contact distance. Its
    // approach speed of about 39.9 is reflected, leaving vy near -21 and vx near 7.8.
    Marble m{50.5, 46.0, 0, 40};
    step(m, {{50, 50}}, 0.001, mid);
    EXPECT_NEAR(std::hypot(m.x - 50, m.y - 50), kContact, 1e-9);
    EXPECT_LT(m.vy, 0) << "bounced back up";
    EXPECT_GE(std::abs(m.vx), 4) << "never left creeping sideways";
    // A marble already moving away from the peg is only pushed out, not reflected.
    Marble away{50, 47, 0, -30};
    step(away, {{50, 50}}, 0.001, mid);
    EXPECT_NEAR(std::hypot(away.x - 50, away.y - 50), kContact, 1e-9);
    EXPECT_NEAR(away.vy, -30 + 240 * 0.001, 1e-9);
    EXPECT_DOUBLE_EQ(away.vx, 0);
    // Dead centre on top of a peg with no sideways speed: the push goes to the right.
    Marble top{50, 46, 0, 30};
    step(top, {{50, 50}}, 0.001, mid);
    EXPECT_GT(top.vx, 0);
}

// Compares one frame of 0.2 s with four hand-made steps of 0.008 s, the most a frame may cover.
// Without pegs step() draws no random numbers, so sharing the source does not disturb the
// comparison.
TEST(MarbleDropPhysics, ALongFrameAdvancesOnly32Ms) {
    const Random r = seededRandom(1);
    Marble a = newMarble(r), b = a;
    advanceFrame(a, {}, 0.2, r);
    for (int i = 0; i < 4; ++i) step(b, {}, 0.008, r);
    EXPECT_DOUBLE_EQ(a.y, b.y);
    EXPECT_NEAR(a.vy, 240 * 0.032, 1e-9);
    Marble c = newMarble(r);
    advanceFrame(c, {}, -1, r);  // a clock that ran backwards moves nothing
    EXPECT_DOUBLE_EQ(c.y, 6);
}

// Runs 3000 fixed seeds per board, so a failure can be repeated from the seed in its message.
TEST(MarbleDropPhysics, EveryDropLandsInASlotWithinFifteenSeconds) {
    // 60 frames a second, as the screen runs it.
    for (const Board& b : boards()) {
        const auto ps = pegs(b);
        double slowest = 0;
        std::vector<int> hits(static_cast<std::size_t>(b.slotCount), 0);
        for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
            const Random r = seededRandom(seed);
            Marble m = newMarble(r);
            ASSERT_GE(m.x, 12);
            ASSERT_LT(m.x, 88);
            // Counts frames that ended without a landing; the limit of 900 keeps a stuck marble
            // from looping forever and lets the assertion below report it.
            int frames = 0;
            while (!advanceFrame(m, ps, 1.0 / 60, r) && frames < 60 * 15) ++frames;
            ASSERT_TRUE(landed(m)) << b.id << " seed " << seed << " stuck at " << m.x << "," << m.y;
            ASSERT_GE(m.x, kMarbleRadius);
            ASSERT_LE(m.x, 100 - kMarbleRadius);
            slowest = std::max(slowest, frames / 60.0);
            ++hits[static_cast<std::size_t>(slotAt(m.x, b.slotCount))];
        }
        // Saves the longest fall per board in the test report without setting a limit on it.
        RecordProperty(std::string(b.id) + "_slowest_s", std::to_string(slowest));
        for (int h : hits) EXPECT_GT(h, 0) << b.id << ": every slot is reachable";
    }
}

TEST(MarbleDropScoring, SlotsPointsTurnsAndStars) {
    EXPECT_EQ(slotAt(0, 4), 0);
    EXPECT_EQ(slotAt(24.99, 4), 0);
    // Four slots are 25 wide, and a position exactly on a border belongs to the slot on its right.
    EXPECT_EQ(slotAt(25, 4), 1);
    EXPECT_EQ(slotAt(100, 4), 3);
    EXPECT_EQ(slotAt(-3, 4), 0);
    // 97.3 is where the right wall holds the marble's centre: 97.3 / 100 × 8 = 7.784, so slot 7.
    EXPECT_EQ(slotAt(97.3, 8), 7);
    struct P { int called, landed, points; };
    for (const P p : {P{2, 2, 20}, P{2, 3, 10}, P{2, 1, 10}, P{0, 2, 0}, P{7, 0, 0}})
        EXPECT_EQ(points(p.called, p.landed), p.points);
    EXPECT_EQ(totalDrops(1), 5);
    EXPECT_EQ(totalDrops(3), 9);
    std::vector<int> order;
    for (int t = 0; t < totalDrops(3); ++t) order.push_back(activePlayer(t, 3));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2}));
    // The cases sit on and around the limits. A score of 45 cannot come from drops worth 0, 10 or
    // 20, but it pins the exact point where winning begins, while 40 earns a star and still loses.
    struct S { int score, stars; const char* title; bool won; };
    for (const S s : {S{100, 3, "Marble whisperer!", true}, S{70, 3, "Marble whisperer!", true}, S{60, 2, "Great calls!", true},
                      S{45, 2, "Great calls!", true}, S{40, 1, "Bouncy business!", false}, S{20, 1, "Bouncy business!", false},
                      S{10, 0, "Bouncy business!", false}}) {
        EXPECT_EQ(soloStars(s.score), s.stars) << s.score;
        EXPECT_EQ(soloTitle(s.score), s.title) << s.score;
        EXPECT_EQ(soloWon(s.score), s.won) << s.score;
    }
    // The result is a position in the list, not the score itself.
    EXPECT_EQ(winner({20, 40, 10}), 1);
    EXPECT_EQ(winner({40, 40, 10}), std::nullopt);
}

// With 2000 draws over a width of 76, missing the outermost unit at either end is extremely
// unlikely, so the last two range checks show that the whole span is used.
TEST(MarbleDropPhysics, NewMarblesStartAtRestAcrossTheTop) {
    double lo = 100, hi = 0;
    const Random r = seededRandom(77);
    for (int i = 0; i < 2000; ++i) {
        const Marble m = newMarble(r);
        EXPECT_EQ(m.y, 6);
        EXPECT_EQ(m.vx, 0);
        EXPECT_EQ(m.vy, 0);
        lo = std::min(lo, m.x);
        hi = std::max(hi, m.x);
    }
    EXPECT_GE(lo, 12);
    EXPECT_LT(hi, 88);
    EXPECT_LT(lo, 13);
    EXPECT_GT(hi, 87);
    // Sources should stay below 1; newMarble() replaces a 1.0 with 0, which gives x 12 rather than
    // 88.
    EXPECT_DOUBLE_EQ(newMarble([] { return 1.0; }).x, 12) << "an out-of-range source stays inside";
}
