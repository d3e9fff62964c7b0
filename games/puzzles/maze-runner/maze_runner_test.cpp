// Maze Runner rules: generated mazes are spanning trees over many seeds, the generator follows
// its neighbour order and shuffle, the shortest path is the breadth-first distance, a run
// counts every step, and the score and stars.

#include "games/puzzles/maze-runner/maze_runner_rules.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

using namespace quorvy;
using namespace quorvy::maze;

namespace {

// A source that replays the given draws, then keeps returning 0.
Random replay(std::vector<double> draws) {
    auto left = std::make_shared<std::deque<double>>(draws.begin(), draws.end());
    return [left]() {
        if (left->empty()) return 0.0;
        const double r = left->front();
        left->pop_front();
        return r;
    };
}

// The route from cell 0 to the last cell found by a plain depth-first walk, independent of
// the breadth-first code: in a tree the only route is the shortest one.
int treeRouteLength(const Maze& m) {
    std::vector<int> parent(static_cast<std::size_t>(m.cellCount()), -2);
    std::vector<int> stack{0};
    parent[0] = -1;
    while (!stack.empty()) {
        const int cell = stack.back();
        stack.pop_back();
        for (Direction d : {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
            const auto next = m.open(cell, d);
            if (next && parent[static_cast<std::size_t>(*next)] == -2) {
                parent[static_cast<std::size_t>(*next)] = cell;
                stack.push_back(*next);
            }
        }
    }
    int length = 0;
    for (int cell = m.lastCell(); parent[static_cast<std::size_t>(cell)] != -1; cell = parent[static_cast<std::size_t>(cell)]) ++length;
    return length;
}

}  // namespace

TEST(MazeSizes, EasyMediumAndHardWithTheirSides) {
    ASSERT_EQ(sizeOptions().size(), 3u);
    EXPECT_EQ(sizeOptions()[0].id, "easy");
    EXPECT_EQ(sizeOptions()[0].description, "9 × 9 corridors");
    EXPECT_EQ(findSize("medium")->side, 15);
    EXPECT_EQ(findSize("hard")->side, 21);
    EXPECT_EQ(findSize("hard")->description, "21 × 21 corridors");
    EXPECT_TRUE(findSize("hard")->needsLargeScreen);
    EXPECT_FALSE(findSize("medium")->needsLargeScreen);
    EXPECT_EQ(findSize("expert"), nullptr);
}

TEST(MazeGenerator, EveryMazeIsASpanningTreeWithItsShortestPathFilledIn) {
    for (int side : {1, 2, 9, 15, 21}) {
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            const Maze m = generate(side, side, seededRandom(seed * 131 + static_cast<std::uint64_t>(side)));
            SCOPED_TRACE("side " + std::to_string(side) + " seed " + std::to_string(seed));
            ASSERT_EQ(m.cellCount(), side * side);
            ASSERT_TRUE(isSpanningTree(m));
            EXPECT_EQ(m.shortestPath, treeRouteLength(m));
            EXPECT_GE(m.shortestPath, 2 * (side - 1)) << "never shorter than the straight distance";
        }
    }
    // Non-square grids work too.
    const Maze wide = generate(7, 3, seededRandom(4));
    EXPECT_TRUE(isSpanningTree(wide));
}

TEST(MazeGenerator, SameSeedSameMazeAndSeedsDiffer) {
    const std::string a = render(generate(9, 9, seededRandom(42)), false);
    EXPECT_EQ(a, render(generate(9, 9, seededRandom(42)), false));
    EXPECT_NE(a, render(generate(9, 9, seededRandom(43)), false));
}

TEST(MazeGenerator, NeighboursInTheOrderUpDownLeftRightThenShuffled) {
    // With every draw 0 the Fisher–Yates shuffle from the last index down rotates the list
    // [a, b] into [b, a], [a, b, c] into [b, c, a]: from cell 0 of a 2 × 2 grid the neighbours
    // are (down, right), shuffled to (right, down), so the walk goes right first, then down
    // from cell 1 to cell 3, then left to cell 2.
    const Maze m = generate(2, 2, replay({}));
    EXPECT_FALSE(m.cells[0].right);
    EXPECT_FALSE(m.cells[1].bottom);
    EXPECT_FALSE(m.cells[3].left);
    EXPECT_TRUE(m.cells[0].bottom) << "the walk never came back through 0 → 2";
    EXPECT_EQ(m.shortestPath, 2);

    // A draw of 0.99 at the one swap of cell 0 keeps (down, right): the walk goes down first.
    const Maze d = generate(2, 2, replay({0.99}));
    EXPECT_FALSE(d.cells[0].bottom);
    EXPECT_TRUE(d.cells[0].right);
}

TEST(MazeShortestPath, IsTheBreadthFirstDistanceThroughOpenWalls) {
    // 3 × 1 corridor: 0 – 1 – 2.
    Maze m;
    m.cols = 3;
    m.rows = 1;
    m.cells.assign(3, Cell{});
    m.cells[0].right = m.cells[1].left = false;
    m.cells[1].right = m.cells[2].left = false;
    EXPECT_EQ(shortestPath(m), 2);
    EXPECT_TRUE(isSpanningTree(m));
    EXPECT_EQ(distancesFrom(m, 2), (std::vector<int>{2, 1, 0}));
    // A one-sided wall, an opening to the outside or a missing passage is not a tree.
    Maze oneSided = m;
    oneSided.cells[1].right = true;
    EXPECT_FALSE(isSpanningTree(oneSided));
    Maze leaky = m;
    leaky.cells[0].left = false;
    EXPECT_FALSE(isSpanningTree(leaky));
    Maze cut = m;
    cut.cells[1].right = cut.cells[2].left = true;
    EXPECT_FALSE(isSpanningTree(cut));
    EXPECT_EQ(shortestPath(cut), -1);
    // A loop: a 2 × 2 grid with all four inner walls open.
    Maze loop;
    loop.cols = loop.rows = 2;
    loop.cells.assign(4, Cell{});
    loop.cells[0].right = loop.cells[1].left = loop.cells[0].bottom = loop.cells[2].top = false;
    loop.cells[1].bottom = loop.cells[3].top = loop.cells[2].right = loop.cells[3].left = false;
    EXPECT_FALSE(isSpanningTree(loop));
}

TEST(MazeRun, WallsBlockAndEveryStepCountsEvenOverTheTrail) {
    const Maze m = generate(9, 9, seededRandom(7));
    maze::Run run = startRun(m);
    EXPECT_EQ(run.position, 0);
    EXPECT_TRUE(run.trail[0]);
    EXPECT_FALSE(run.step(m, Direction::Up)) << "the grid edge";
    EXPECT_FALSE(run.step(m, Direction::Left));
    EXPECT_EQ(run.moves, 0);
    // Leave the corner by an open side; the other side may be closed.
    const Direction out = m.open(0, Direction::Right) ? Direction::Right : Direction::Down;
    const Direction back = out == Direction::Right ? Direction::Left : Direction::Up;
    const Direction shut = out == Direction::Right ? Direction::Down : Direction::Right;
    if (!m.open(0, shut)) {
        EXPECT_FALSE(run.step(m, shut)) << "a closed wall";
        EXPECT_EQ(run.moves, 0);
    }
    ASSERT_TRUE(run.step(m, out));
    const int first = run.position;
    EXPECT_TRUE(run.trail[static_cast<std::size_t>(first)]);
    ASSERT_TRUE(run.step(m, back));
    ASSERT_TRUE(run.step(m, out));
    EXPECT_EQ(run.moves, 3);
    EXPECT_EQ(std::count(run.trail.begin(), run.trail.end(), true), 2);
    EXPECT_FALSE(run.solved(m));
}

TEST(MazeScore, ScoresAndStars) {
    struct Case {
        int shortest, moves, seconds, score, stars;
    };
    const Case cases[] = {
        {16, 16, 30, 1480, 3},  // shortest path in 30 s
        {16, 16, 0, 1600, 3},   {16, 16, 150, 1000, 3}, {16, 16, 400, 1000, 3},
        {10, 11, 0, 1509, 3},   // 1.1 × 10 is exactly 11
        {10, 12, 0, 1433, 2},   {10, 15, 0, 1267, 2},  {10, 16, 200, 625, 1},
        {16, 8, 0, 1600, 3},    // fewer moves than the shortest cannot happen, but never scores more
        {40, 4000, 900, 100, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(score(c.shortest, c.moves, c.seconds), c.score) << c.shortest << "/" << c.moves << "/" << c.seconds;
        EXPECT_EQ(stars(c.shortest, c.moves), c.stars) << c.shortest << "/" << c.moves;
    }
}

TEST(MazeRender, DrawsWallsStartEndAndPath) {
    Maze m;
    m.cols = 2;
    m.rows = 2;
    m.cells.assign(4, Cell{});
    // 0 → 1 → 3, and 2 hangs below 0.
    m.cells[0].right = m.cells[1].left = false;
    m.cells[1].bottom = m.cells[3].top = false;
    m.cells[0].bottom = m.cells[2].top = false;
    m.shortestPath = shortestPath(m);
    EXPECT_EQ(render(m, false),
              "+---+---+\n"
              "| S     |\n"
              "+   +   +\n"
              "|   | E |\n"
              "+---+---+\n");
    Maze longer = generate(3, 1, seededRandom(1));
    EXPECT_EQ(render(longer, true),
              "+---+---+---+\n"
              "| S   .   E |\n"
              "+---+---+---+\n");
}
