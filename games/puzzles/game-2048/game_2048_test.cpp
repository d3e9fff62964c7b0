/*
 * Pins the rules of a 2048 game from the inside out: sliding one line, moving a whole grid,
 * playing a turn with its spawn and score, then input parsing, end-of-run results and tile styles.
 * Each test builds its own grid or run, so no state passes between them. Inside a test order does
 * matter, because play() updates the run in place and a second call continues from the grid and
 * score the first one left. Randomness comes in as an argument, either a seeded source or a lambda
 * with a fixed value, which keeps the expected results repeatable.
 */
#include "games/puzzles/game-2048/game_2048_rules.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvy::g2048 {
namespace {

// Each number is closed with a space, so two lines give the same text only when every cell
// matches, and a failed check prints the tiles in readable form.
std::string str(const std::array<int, kSide>& a) {
    std::string s;
    for (int v : a) s += std::to_string(v) + " ";
    return s;
}

TEST(Game2048Line, SlidesAndMergesEachTileOncePerMove) {
    // The gain is the sum of the tiles created by merging, not of those consumed: 1024 1024 2 2
    // creates 2048 and 4, so it earns 2052.
    struct Case { std::array<int, kSide> in, out; int gain; };
    const Case cases[] = {
        {{2, 2, 2, 2}, {4, 4, 0, 0}, 8},      // two pairs, never 8
        {{4, 4, 8, 0}, {8, 8, 0, 0}, 8},      // the new 8 does not merge again
        {{2, 2, 2, 0}, {4, 2, 0, 0}, 4},      // three equal: the first two merge
        {{0, 2, 0, 2}, {4, 0, 0, 0}, 4},      // gaps close before merging
        {{2, 0, 0, 2}, {4, 0, 0, 0}, 4},
        {{8, 4, 2, 2}, {8, 4, 4, 0}, 4},      // the merged 4 does not meet the 4 again
        {{4, 4, 4, 4}, {8, 8, 0, 0}, 16},
        {{2, 4, 8, 16}, {2, 4, 8, 16}, 0},    // nothing to do
        {{0, 0, 0, 0}, {0, 0, 0, 0}, 0},
        {{0, 0, 0, 2}, {2, 0, 0, 0}, 0},
        {{1024, 1024, 2, 2}, {2048, 4, 0, 0}, 2052},
    };
    for (const Case& c : cases) {
        // Index 0 is the wall: tiles pack towards it and pairs are matched from that end, which is
        // why 2 2 2 0 becomes 4 2 and not 2 4.
        const LineSlide s = slideLine(c.in);
        EXPECT_EQ(str(s.values), str(c.out)) << "from " << str(c.in);
        EXPECT_EQ(s.gain, c.gain) << "from " << str(c.in);
    }
}

TEST(Game2048Move, EveryDirectionReadsItsLinesTowardsTheWall) {
    // Row 0: 2 2 2 2; column 0: 2 (row 0), 2, 4, 4.
    const Grid g{2, 2, 2, 2,
                 2, 0, 0, 0,
                 4, 0, 0, 0,
                 4, 0, 0, 0};
    // Grids are stored row by row, so cell = row * 4 + column. Down shows the wall rule on column
    // 0: the two 4s at the bottom make 8 in row 3, the two 2s make 4 in row 2, and the gain is 8 +
    // 4 = 12.
    struct Case { Direction d; Grid out; int gain; };
    const Case cases[] = {
        {Direction::Left, {4, 4, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 4, 0, 0, 0}, 8},
        {Direction::Right, {0, 0, 4, 4, 0, 0, 0, 2, 0, 0, 0, 4, 0, 0, 0, 4}, 8},
        {Direction::Up, {4, 2, 2, 2, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 12},
        {Direction::Down, {0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 8, 2, 2, 2}, 12},
    };
    for (const Case& c : cases) {
        const Move m = move(g, c.d);
        EXPECT_EQ(m.grid, c.out) << static_cast<int>(c.d);
        EXPECT_EQ(m.gain, c.gain);
        EXPECT_TRUE(m.changed);
        EXPECT_TRUE(m.merged);
        // Every tile of the new grid names where it came from, and the values add up.
        for (int cell = 0; cell < kCells; ++cell) {
            const auto k = static_cast<std::size_t>(cell);
            // An empty cell has no source, and the loop must skip it before -1 is used as an index
            // into the old grid.
            if (m.grid[k] == 0) { EXPECT_EQ(m.from[k], -1); continue; }
            ASSERT_GE(m.from[k], 0);
            // A negative mergedFrom means the tile only slid, so a single source counts. For Left,
            // cell 0 adds two old 2s to get 4, while cell 4 keeps its lone 2.
            const int sum = g[static_cast<std::size_t>(m.from[k])] + (m.mergedFrom[k] >= 0 ? g[static_cast<std::size_t>(m.mergedFrom[k])] : 0);
            EXPECT_EQ(sum, m.grid[k]) << "cell " << cell;
        }
    }
}

TEST(Game2048Play, AMoveThatChangesNothingSpawnsNothingAndScoresNothing) {
    // The namespace is spelled out because a TEST body is a member of a class derived from
    // testing::Test, whose own Run member would be found first.
    g2048::Run run;
    run.grid = {2, 4, 0, 0,
                8, 0, 0, 0,
                0, 0, 0, 0,
                0, 0, 0, 0};
    const Grid before = run.grid;
    // Both occupied rows are already packed to the left and hold no equal neighbours, so this
    // direction has nothing to slide or merge.
    const Turn t = play(run, Direction::Left, seededRandom(1));
    EXPECT_FALSE(t.move.changed);
    EXPECT_EQ(t.spawned, -1);
    EXPECT_EQ(run.grid, before);
    EXPECT_EQ(run.score, 0);

    const Turn moved = play(run, Direction::Right, seededRandom(1));
    EXPECT_TRUE(moved.move.changed);
    // Has to be an assertion that stops the test, since the spawned cell is used as an index
    // below.
    ASSERT_GE(moved.spawned, 0);
    int tiles = 0;
    // The comparison adds 1 for each occupied cell. Right slides the three tiles without merging,
    // so the spawn makes four.
    for (int v : run.grid) tiles += v != 0;
    EXPECT_EQ(tiles, 4) << "exactly one spawn after a move that changed the grid";
    EXPECT_TRUE(run.grid[static_cast<std::size_t>(moved.spawned)] == 2 || run.grid[static_cast<std::size_t>(moved.spawned)] == 4);
}

TEST(Game2048Play, ReachingTheGoalIsReportedOnceAndPlayContinues) {
    g2048::Run run;
    run.grid = {1024, 1024, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    const Turn first = play(run, Direction::Left, seededRandom(3));
    EXPECT_TRUE(first.reachedNow);
    EXPECT_TRUE(run.reached);
    EXPECT_EQ(run.score, 2048);
    EXPECT_FALSE(first.stuck);
    // Row 0 now holds the 2048 in cell 0 and at most one spawned tile, so moving right must shift
    // something wherever the spawn landed. The goal tile is still on the grid, and only the flag
    // kept in the run stops a second report.
    const Turn next = play(run, Direction::Right, seededRandom(3));
    EXPECT_TRUE(next.move.changed);
    EXPECT_FALSE(next.reachedNow) << "the banner shows once per run";
}

TEST(Game2048Play, StuckWhenNoEmptyCellAndNoEqualNeighbours) {
    // A checkerboard of 2s and 4s: a step sideways or down always changes the value, so no pair
    // can merge. Altering one cell is then enough to create a pair.
    const Grid full{2, 4, 2, 4, 4, 2, 4, 2, 2, 4, 2, 4, 4, 2, 4, 2};
    EXPECT_FALSE(canMove(full));
    Grid pairDown = full;
    pairDown[4] = 2;  // equal to the cell above
    EXPECT_TRUE(canMove(pairDown));
    Grid pairSide = full;
    pairSide[1] = 2;  // equal to its left neighbour
    EXPECT_TRUE(canMove(pairSide));
    Grid hole = full;
    hole[15] = 0;
    EXPECT_TRUE(canMove(hole));
    // A move that fills the last hole with no merge left ends the run.
    g2048::Run run;
    run.grid = {0, 8, 2, 8,
                2, 8, 2, 8,
                8, 2, 8, 2,
                2, 8, 2, 8};
    // Left packs row 0 to 8 2 8 _ and the spawn lands on the only empty cell.
    const Turn t = play(run, Direction::Left, [] { return 0.95; });  // a 4 on the last cell
    EXPECT_EQ(run.grid[3], 4);
    EXPECT_TRUE(t.stuck);
}

TEST(Game2048Spawn, TwoOrFourOnAnEmptyCellWithTheStatedOdds) {
    const Random random = seededRandom(11);
    int fours = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        Grid g{};
        // The grid is rebuilt on each pass with one tile in cell 0, so a returned cell of 0 would
        // mean that an occupied cell was overwritten.
        g[0] = 2;
        const int cell = spawn(g, random);
        ASSERT_GT(cell, 0);
        ASSERT_LT(cell, kCells);
        fours += g[static_cast<std::size_t>(cell)] == 4;
    }
    // The tolerance accepts 1800 to 2200 fours out of 20000. The standard deviation is about 42,
    // so a fair one-in-ten draw stays well inside.
    EXPECT_NEAR(static_cast<double>(fours) / n, 0.1, 0.01);
    Grid full;
    full.fill(2);
    EXPECT_EQ(spawn(full, random), -1);
    const g2048::Run run = newRun(seededRandom(4));
    int tiles = 0;
    for (int v : run.grid) tiles += v != 0;
    EXPECT_EQ(tiles, 2);
}

TEST(Game2048Input, SwipesNeedTwentyFourPixelsAndTheLargerAxisDecides) {
    // The limit is inclusive, as 24 counts and 23.9 does not. Positive dy points down, and 40
    // against -41 goes up because only the sizes of the two axes are compared.
    struct Case { double dx, dy; std::optional<Direction> d; };
    const Case cases[] = {
        {30, 5, Direction::Right}, {-30, 5, Direction::Left}, {5, 30, Direction::Down}, {5, -30, Direction::Up},
        {23.9, 0, std::nullopt}, {0, -23, std::nullopt}, {24, 0, Direction::Right}, {40, -41, Direction::Up},
    };
    for (const Case& c : cases) EXPECT_EQ(swipeDirection(c.dx, c.dy), c.d) << c.dx << "," << c.dy;
    EXPECT_EQ(parseDirection("w"), Direction::Up);
    EXPECT_EQ(parseDirection("a"), Direction::Left);
    EXPECT_EQ(parseDirection("s"), Direction::Down);
    EXPECT_EQ(parseDirection("d"), Direction::Right);
    EXPECT_EQ(parseDirection("x"), std::nullopt);
}

TEST(Game2048End, TitleNamesWhatEndedTheRunAndStarsFollowTheScore) {
    EXPECT_EQ(endTitle(false, EndCause::NoMoves), "No moves left!");
    EXPECT_EQ(endTitle(false, EndCause::TimeUp), "Time's up!");
    EXPECT_EQ(endTitle(true, EndCause::TimeUp), "You made 2048!");
    EXPECT_EQ(endTitle(true, EndCause::NoMoves), "You made 2048!");
    // Reaching the goal gives three stars even at 500 points. Otherwise 2000 points give one star
    // and 8000 give two, and in each row a win goes with at least one star.
    struct Case { bool reached; int score; int stars; bool win; };
    const Case cases[] = {{false, 0, 0, false}, {false, 1999, 0, false}, {false, 2000, 1, true},
                          {false, 7999, 1, true}, {false, 8000, 2, true}, {true, 500, 3, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(stars(c.reached, c.score), c.stars) << c.score;
        EXPECT_EQ(isWin(c.reached, c.score), c.win) << c.score;
    }
}

TEST(Game2048Style, ColourTableAndNumberSizes) {
    // The scale shrinks with the digit count: 1 up to two digits, 0.85 for three and 0.72 for
    // four. Only 2 and 4 use the dark ink.
    struct Case { int value; const char* bg; const char* ink; double scale; };
    const Case cases[] = {
        {2, "#eee4da", "#776e65", 1}, {4, "#ede0c8", "#776e65", 1}, {8, "#f2b179", "#ffffff", 1},
        {16, "#f59563", "#ffffff", 1}, {32, "#f67c5f", "#ffffff", 1}, {64, "#f65e3b", "#ffffff", 1},
        {128, "#edcf72", "#ffffff", 0.85}, {256, "#edcc61", "#ffffff", 0.85}, {512, "#edc850", "#ffffff", 0.85},
        {1024, "#e4b942", "#ffffff", 0.72}, {2048, "#eab308", "#ffffff", 0.72}, {4096, "#8b5cf6", "#ffffff", 0.72},
        {8192, "#7c3aed", "#ffffff", 0.72},
    };
    for (const Case& c : cases) {
        const TileStyle s = tileStyle(c.value);
        EXPECT_EQ(s.background, c.bg) << c.value;
        EXPECT_EQ(s.ink, c.ink) << c.value;
        EXPECT_DOUBLE_EQ(s.scale, c.scale) << c.value;
    }
}

}  // namespace
}  // namespace quorvy::g2048
