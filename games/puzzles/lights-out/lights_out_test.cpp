/*
 * Tests the rules without a UI, mixing hand-written tables of expected results with properties
 * checked over many seeded scrambles. Solvability is judged by a separate linear-algebra solver,
 * while a replay of the recorded presses checks that they really undo the board. One test replaces
 * the random source with a scripted one to reach the rare case where the scramble's presses cancel
 * out.
 */
#include "games/puzzles/lights-out/lights_out_rules.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace quorvy::lightsout {
namespace {

// Whether `board` can be switched off at all, by Gaussian elimination over GF(2) on the
// press matrix: it must lie in the span of the press patterns. Independent of how the
// scramble built it.
bool solvableByElimination(const Board& board) {
    // One equation per light and one unknown per cell, namely whether that cell is pressed an odd
    // number of times. The extra column at index n holds the state of the light in `board`.
    const int n = board.cellCount();
    std::vector<std::vector<std::uint8_t>> rows(static_cast<std::size_t>(n), std::vector<std::uint8_t>(static_cast<std::size_t>(n + 1), 0));
    for (int cell = 0; cell < n; ++cell) {
        // Pressing one cell on a dark board leaves exactly the lights that cell affects, which
        // become column `cell` of the matrix.
        Board pattern = darkBoard(board.size);
        press(pattern, cell);
        for (int i = 0; i < n; ++i) rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(cell)] = pattern.lights[static_cast<std::size_t>(i)];
    }
    for (int i = 0; i < n; ++i) rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(n)] = board.lights[static_cast<std::size_t>(i)];
    int pivotRow = 0;
    for (int col = 0; col < n && pivotRow < n; ++col) {
        int found = -1;
        for (int r = pivotRow; r < n; ++r)
            if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)]) { found = r; break; }
        // A column with no pivot is a press that can be made from other presses. It is skipped
        // without advancing pivotRow, so the row stays available for the next column; on 5 × 5
        // this does happen, as its press matrix has rank 23.
        if (found < 0) continue;
        std::swap(rows[static_cast<std::size_t>(found)], rows[static_cast<std::size_t>(pivotRow)]);
        // XOR is addition in GF(2), so adding the pivot row clears this column in the other rows,
        // above as well as below the pivot.
        for (int r = 0; r < n; ++r)
            if (r != pivotRow && rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(col)])
                for (int c = 0; c <= n; ++c) rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] ^= rows[static_cast<std::size_t>(pivotRow)][static_cast<std::size_t>(c)];
        ++pivotRow;
    }
    // The rows from pivotRow down have no coefficients left, so only their last column can still
    // contradict them.
    for (int r = pivotRow; r < n; ++r)
        if (rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(n)]) return false;  // 0 = 1: no solution
    return true;
}

TEST(LightsOutPress, FlipsTheCellAndItsNeighboursInsideTheGrid) {
    struct Case { int size, cell, flipped; std::string after; };
    // Lights are written row by row: cell 1 on a side of 3 flips 0, 1, 2 and 4, which gives 111
    // 010 000.
    const Case cases[] = {
        {3, 0, 3, "110100000"},  // corner
        {3, 1, 4, "111010000"},  // edge
        {3, 4, 5, "010111010"},  // centre
        {3, 8, 3, "000001011"},  // far corner
        {5, 12, 5, "0000000100011100010000000"},
        {3, 9, 0, "000000000"},  // outside the grid
        {3, -1, 0, "000000000"},
    };
    for (const Case& c : cases) {
        Board board = darkBoard(c.size);
        EXPECT_EQ(press(board, c.cell), c.flipped) << "cell " << c.cell;
        std::string lights;
        for (auto on : board.lights) lights += on ? '1' : '0';
        EXPECT_EQ(lights, c.after) << "cell " << c.cell;
        // Starting from dark, each flip turns a light on, so the lit count must equal the returned
        // count.
        EXPECT_EQ(board.litCount(), c.flipped);
    }
}

TEST(LightsOutPress, PressingTwiceRestoresTheBoard) {
    Board board = scramble(5, 8, seededRandom(3)).board;
    const Board before = board;
    press(board, 7);
    // Without this check a press that did nothing would also pass the comparison below.
    EXPECT_NE(board.lights, before.lights);
    press(board, 7);
    EXPECT_EQ(board.lights, before.lights);
}

TEST(LightsOutScramble, EverySizeIsLitAndSolvableWithinParOverManySeeds) {
    for (const SizeOption& option : sizeOptions()) {
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            const Scramble s = scramble(option.size, option.par, seededRandom(seed));
            ASSERT_EQ(s.board.cellCount(), option.size * option.size);
            ASSERT_FALSE(s.board.isDark()) << option.id << " seed " << seed;
            ASSERT_TRUE(solvableByElimination(s.board)) << option.id << " seed " << seed;
            // The scramble's own presses are distinct cells, par of them, and undo it.
            const std::set<int> distinct(s.presses.begin(), s.presses.begin() + option.par);
            // Only the first par presses go into the set, because an extra press on cell 0 may
            // repeat one of them.
            ASSERT_EQ(static_cast<int>(distinct.size()), option.par);
            ASSERT_LE(static_cast<int>(s.presses.size()), option.par + 1);
            // Two presses of a cell cancel and their order is irrelevant, so replaying the list on
            // a copy must end dark.
            Board board = s.board;
            for (int cell : s.presses) press(board, cell);
            ASSERT_TRUE(board.isDark()) << option.id << " seed " << seed;
        }
    }
}

// A source that makes the partial Fisher–Yates pick `cells` in order (from a board of `count` cells).
Random pickingInOrder(std::vector<int> cells, int count) {
    // Mirrors a shuffle that fills positions from the end, so `cells` must be distinct and below
    // `count`; the search for a cell has no other stop.
    std::vector<double> draws;
    std::vector<int> order(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) order[static_cast<std::size_t>(i)] = i;
    int i = count - 1;
    for (int cell : cells) {
        int j = 0;
        while (order[static_cast<std::size_t>(j)] != cell) ++j;
        // Aims at the middle of slot j, so that floor(draw × (i + 1)) gives j despite rounding.
        // For cell 1 of 16 the draw is 1.5 / 16, which scales back to 1.5 and picks 1.
        draws.push_back((j + 0.5) / (i + 1));
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
        --i;
    }
    // The position is shared, so copies of the returned source continue one sequence instead of
    // each restarting it.
    auto next = std::make_shared<std::size_t>(0);
    return [draws, next] { return draws[(*next)++ % draws.size()]; };
}

TEST(LightsOutScramble, PressesThatCancelOutGetAnExtraPressOnCellZero) {
    // These eight presses switch a 4 × 4 board back off (a quiet pattern).
    const std::vector<int> quiet{1, 2, 3, 4, 6, 8, 9, 12};
    // Each light is flipped an even number of times: light 0 by presses 1 and 4, light 5 by
    // presses 1, 4, 6 and 9.
    const Scramble s = scramble(4, 8, pickingInOrder(quiet, 16));
    ASSERT_EQ(s.presses.size(), 9u);
    EXPECT_EQ(std::vector<int>(s.presses.begin(), s.presses.begin() + 8), quiet);
    EXPECT_EQ(s.presses.back(), 0);
    EXPECT_EQ(s.board.litCount(), 3) << "exactly cell 0's press pattern is lit";
    EXPECT_TRUE(s.board.lights[0] && s.board.lights[1] && s.board.lights[4]);
}

TEST(LightsOutScoring, ScoresAndStarsFollowParAndTime) {
    struct Case { int size, par, moves, seconds, score, stars; };
    // For 7 × 7 in 22 moves and 5 seconds: 40 × 49 × 12 / 22 is 1069.09, less 5 gives 1064.09,
    // rounded to 1064.
    const Case cases[] = {
        {3, 4, 4, 10, 350, 3},     // the worked example
        {3, 4, 3, 0, 360, 3},      // beating par is scored as par
        {3, 4, 8, 0, 180, 2},      // ceil(1.8 × 4) = 8
        {3, 4, 9, 0, 160, 1},
        {5, 8, 8, 30, 970, 3},
        {5, 8, 15, 0, 533, 2},     // ceil(14.4) = 15
        {5, 8, 16, 0, 500, 1},
        {7, 12, 22, 5, 1064, 2},   // ceil(21.6) = 22
        {7, 12, 23, 0, 1023, 1},
        {7, 12, 64, 0, 368, 1},    // 367.5 rounds up
        {3, 4, 40, 100, 100, 1},   // never below 100
    };
    for (const Case& c : cases) {
        EXPECT_EQ(score(c.size, c.par, c.moves, c.seconds), c.score) << c.size << " " << c.moves << " " << c.seconds;
        EXPECT_EQ(stars(c.par, c.moves), c.stars) << c.size << " " << c.moves;
    }
}

TEST(LightsOutOptions, SizesCarryTheirLabelsAndPar) {
    ASSERT_EQ(sizeOptions().size(), 3u);
    EXPECT_EQ(sizeOptions()[0].id, "3x3");
    EXPECT_EQ(sizeOptions()[0].label, "3 × 3");
    EXPECT_EQ(sizeOptions()[0].description, "warm-up · par 4");
    EXPECT_EQ(sizeOptions()[2].description, "marathon · par 12");
    // Has to stop the test on failure, since the next line dereferences the result.
    ASSERT_NE(findSize("5x5"), nullptr);
    EXPECT_EQ(findSize("5x5")->par, 8);
    EXPECT_EQ(findSize("9x9"), nullptr);
}

}  // namespace
}  // namespace quorvy::lightsout
