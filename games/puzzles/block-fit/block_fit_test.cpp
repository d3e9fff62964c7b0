#include "games/puzzles/block-fit/block_fit_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace quorvy::blockfit {
namespace {

// A well with the given rows (from the bottom up) filled except the listed holes.
Well wellWithRows(int rows, std::set<int> holes = {}) {
    Well w = emptyWell();
    for (int r = kRows - rows; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (!holes.count(c)) w[static_cast<std::size_t>(r * kCols + c)] = 1;
    return w;
}

Random constant(double v) { return [v] { return v; }; }

std::string cells(const Shape& s) {
    std::string out;
    for (const auto& [r, c] : s) out += "(" + std::to_string(r) + "," + std::to_string(c) + ")";
    return out;
}

TEST(BlockFitTable, RotationStatesAreTheListedOnes) {
    const char* expected[kTypes][4] = {
        {"(0,0)(0,1)(0,2)(0,3)", "(0,0)(1,0)(2,0)(3,0)", "(0,0)(0,1)(0,2)(0,3)", "(0,0)(1,0)(2,0)(3,0)"},
        {"(0,0)(0,1)(1,0)(1,1)", "(0,0)(0,1)(1,0)(1,1)", "(0,0)(0,1)(1,0)(1,1)", "(0,0)(0,1)(1,0)(1,1)"},
        {"(0,0)(0,1)(0,2)(1,1)", "(0,1)(1,0)(1,1)(2,1)", "(0,1)(1,0)(1,1)(1,2)", "(0,0)(1,0)(1,1)(2,0)"},
        {"(0,1)(0,2)(1,0)(1,1)", "(0,0)(1,0)(1,1)(2,1)", "(0,1)(0,2)(1,0)(1,1)", "(0,0)(1,0)(1,1)(2,1)"},
        {"(0,0)(0,1)(1,1)(1,2)", "(0,1)(1,0)(1,1)(2,0)", "(0,0)(0,1)(1,1)(1,2)", "(0,1)(1,0)(1,1)(2,0)"},
        {"(0,0)(1,0)(1,1)(1,2)", "(0,0)(0,1)(1,0)(2,0)", "(0,0)(0,1)(0,2)(1,2)", "(0,1)(1,1)(2,0)(2,1)"},
        {"(0,2)(1,0)(1,1)(1,2)", "(0,0)(1,0)(2,0)(2,1)", "(0,0)(0,1)(0,2)(1,0)", "(0,0)(0,1)(1,1)(2,1)"},
    };
    for (int t = 0; t < kTypes; ++t)
        for (int r = 0; r < 4; ++r) EXPECT_EQ(cells(shape(t, r)), expected[t][r]) << "type " << t << " rotation " << r;
    EXPECT_EQ(cells(shape(2, 5)), expected[2][1]) << "rotation wraps";
    EXPECT_EQ(typeColour(0), "#22d3ee");
    EXPECT_EQ(typeColour(6), "#f97316");
}

TEST(BlockFitCollision, WallsFloorAndFilledCellsButNotAboveTheTop) {
    const Well w = wellWithRows(1);
    struct Case { Block b; bool hit; };
    const Case cases[] = {
        {{0, 0, 0, 0}, false},     {{0, 0, 0, 6}, false},   {{0, 0, 0, 7}, true},   {{0, 0, 0, -1}, true},
        {{0, 1, 13, 0}, false},    {{0, 1, 14, 0}, true},   // vertical I onto the filled bottom row
        {{0, 1, -3, 0}, false},    {{0, 1, -10, 0}, false}, // above the top never collides
        {{1, 0, 16, 3}, true},     {{1, 0, 15, 3}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(collides(w, c.b), c.hit) << "type " << c.b.type << " rot " << c.b.rotation << " at " << c.b.row << "," << c.b.col;
}

TEST(BlockFitRotation, KicksAwayFromWallsWithTheListedOffsetsOrStays) {
    struct Case { Block start; int col; bool turns; };
    const Case cases[] = {
        {{0, 1, 5, 9}, 9, false},  // vertical I on the right wall: 9..12, 8..11, 10.., 7..10, 11.. all out
        {{0, 1, 5, 8}, 6, true},   // 8..11 out, 7..10 out, 9.. out, 6..9 fits
        {{0, 1, 5, 7}, 6, true},   // 7..10 out, then −1 fits
        {{0, 1, 5, 0}, 0, true},   // on the left wall the state fits as it is
        {{2, 1, 5, 8}, 7, true},   // T pointing left at the wall: 8..10 out, −1 fits
        {{6, 1, 5, -0}, 0, true},
    };
    for (const Case& c : cases) {
        blockfit::Run run;
        run.block = c.start;
        EXPECT_EQ(rotate(run), c.turns) << "type " << c.start.type << " col " << c.start.col;
        EXPECT_EQ(run.block.col, c.col) << "type " << c.start.type << " col " << c.start.col;
        EXPECT_EQ(run.block.rotation, c.turns ? (c.start.rotation + 1) % 4 : c.start.rotation);
        EXPECT_FALSE(collides(run.well, run.block));
    }
    // A kick also steps around filled cells, and a block partly above the top still turns.
    blockfit::Run run;
    run.well = emptyWell();
    run.block = {0, 1, -2, 4};  // rows −2..1
    EXPECT_TRUE(rotate(run));
    EXPECT_EQ(run.block.rotation, 2);
    EXPECT_EQ(run.block.row, -2);
    // In a one-column shaft a vertical I cannot lie down at any offset.
    blockfit::Run squeezed;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c)
            if (c != 4) squeezed.well[static_cast<std::size_t>(r * kCols + c)] = 1;
    squeezed.block = {0, 1, 4, 4};
    EXPECT_FALSE(rotate(squeezed));
    EXPECT_EQ(squeezed.block.rotation, 1);
}

TEST(BlockFitMoves, ShiftStopsAtWallsAndDropsLockWhereTheyLand) {
    blockfit::Run run;
    run.block = {1, 0, 0, 0};  // O at the left wall
    EXPECT_FALSE(shift(run, -1));
    EXPECT_TRUE(shift(run, 1));
    EXPECT_EQ(run.block.col, 1);
    run.block = {1, 0, 0, 8};
    EXPECT_FALSE(shift(run, 1));

    blockfit::Run drop;
    drop.block = {1, 0, -1, 4};
    drop.nextType = 2;
    const Lock lock = hardDrop(drop, constant(0.0));
    EXPECT_EQ(lock.cleared, 0);
    EXPECT_EQ(drop.score, 0) << "drops earn nothing";
    EXPECT_EQ(drop.well[16 * kCols + 4], 1);
    EXPECT_EQ(drop.well[17 * kCols + 5], 1);
    EXPECT_EQ(drop.block.type, 2) << "the stored next type comes in";
    EXPECT_EQ(drop.block.row, kSpawnRow);
    EXPECT_EQ(drop.block.col, kSpawnCol);
    EXPECT_EQ(drop.nextType, 0) << "a fresh next type is drawn";

    blockfit::Run step;
    step.block = {1, 0, 15, 0};
    EXPECT_TRUE(stepDown(step, constant(0.0)).moved);
    const Fall landed = stepDown(step, constant(0.0));
    EXPECT_FALSE(landed.moved);
    ASSERT_TRUE(landed.lock);
}

TEST(BlockFitClears, FullRowsGoAndScoreAtTheLevelBeforeTheyCount) {
    struct Case { int lines, rows; int points, linesAfter; };
    const Case cases[] = {
        {0, 1, 100, 1}, {0, 2, 300, 2}, {0, 3, 500, 3}, {0, 4, 800, 4},
        {16, 4, 2400, 20},  // level 3
        {6, 2, 300, 8},     // the clear that reaches line 8 still scores at level 1
        {8, 1, 200, 9},
    };
    for (const Case& c : cases) {
        blockfit::Run run;
        run.lines = c.lines;
        // Full rows at the bottom except column 0, filled by a vertical I (rows) dropped there.
        run.well = wellWithRows(c.rows, {0});
        run.block = {0, 1, -1, 0};
        const Lock lock = hardDrop(run, constant(0.5));
        EXPECT_EQ(lock.cleared, c.rows);
        EXPECT_EQ(lock.points, c.points) << c.lines << " lines before, " << c.rows << " rows";
        EXPECT_EQ(run.score, c.points);
        EXPECT_EQ(run.lines, c.linesAfter);
        // What is left of the I stands in column 0; nothing else.
        int filled = 0;
        for (int v : run.well) filled += v >= 0;
        EXPECT_EQ(filled, 4 - c.rows);
    }
    // A clear below a partly filled row moves it down by one.
    blockfit::Run run;
    run.well = wellWithRows(1, {0});
    run.well[16 * kCols + 5] = 3;
    run.block = {0, 1, -1, 0};  // fills column 0 of rows 14..17
    hardDrop(run, constant(0.5));
    EXPECT_EQ(run.well[17 * kCols + 5], 3);
    EXPECT_EQ(run.well[17 * kCols + 0], 0);
    EXPECT_EQ(run.well[14 * kCols + 0], -1);
}

TEST(BlockFitEnd, TheRunEndsWhenTheNextBlockCannotEnterAtRowZero) {
    // Row 0 blocked under the spawn, row −1 free: the run still ends.
    blockfit::Run run;
    run.well[0 * kCols + 5] = 2;
    run.block = {1, 0, 10, 0};
    run.nextType = 1;  // O at column 4 covers columns 4 and 5
    const Lock lock = lockBlock(run, constant(0.0));
    EXPECT_TRUE(lock.over);
    EXPECT_TRUE(run.over);
    // A filled cell lower down does not stop a flat I entering at row 0.
    blockfit::Run free;
    free.well[2 * kCols + 4] = 2;
    free.block = {1, 0, 10, 0};
    free.nextType = 0;
    EXPECT_FALSE(lockBlock(free, constant(0.0)).over);
    EXPECT_FALSE(free.over);
}

TEST(BlockFitScoring, GravityStarsAndTitles) {
    struct Speed { int start, level, ms; };
    const Speed speeds[] = {{850, 1, 850}, {850, 2, 780}, {850, 11, 150}, {850, 12, 120}, {850, 30, 120},
                            {600, 1, 600}, {600, 8, 120}, {600, 7, 180}, {420, 6, 120}, {420, 5, 140}};
    for (const Speed& s : speeds) EXPECT_EQ(gravityMs(s.start, s.level), s.ms) << s.start << " level " << s.level;
    struct Score { int score, stars; const char* title; };
    const Score scores[] = {{0, 0, "The blocks won!"}, {399, 0, "The blocks won!"}, {400, 1, "Nicely stacked!"},
                            {1200, 2, "Nicely stacked!"}, {2499, 2, "Nicely stacked!"}, {2500, 3, "Block legend!"}};
    for (const Score& s : scores) {
        EXPECT_EQ(stars(s.score), s.stars) << s.score;
        EXPECT_EQ(endTitle(s.score), s.title) << s.score;
    }
    EXPECT_EQ(twoPlayerWinner(300, 300), std::nullopt);
    EXPECT_EQ(twoPlayerWinner(300, 100), 0);
    EXPECT_EQ(twoPlayerWinner(0, 100), 1);
    ASSERT_TRUE(findSpeed("hard"));
    EXPECT_EQ(findSpeed("hard")->startMs, 420);
    EXPECT_EQ(findSpeed("medium")->startMs, 600);
    EXPECT_EQ(findSpeed("easy")->startMs, 850);
    EXPECT_EQ(findSpeed("multi"), nullptr);
}

TEST(BlockFitRun, DrawsAreUniformAndIndependent) {
    const Random random = seededRandom(21);
    int counts[kTypes] = {};
    const int n = 7000;
    for (int i = 0; i < n; ++i) {
        const blockfit::Run run = newRun(random);
        ++counts[run.block.type];
        EXPECT_EQ(run.block.row, kSpawnRow);
        EXPECT_EQ(run.block.col, kSpawnCol);
        EXPECT_EQ(run.block.rotation, 0);
    }
    for (int c : counts) EXPECT_NEAR(c, n / kTypes, n / kTypes / 5);
}

}  // namespace
}  // namespace quorvy::blockfit
