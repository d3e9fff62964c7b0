#include "games/puzzles/fifteen-puzzle/fifteen_puzzle_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <memory>
#include <unordered_set>

namespace quorvy::fifteen {
namespace {

Board board3(std::vector<int> cells) { return Board{3, std::move(cells)}; }

// Every 3 × 3 arrangement reachable from the solved board by sliding (breadth-first),
// as an independent check of the scramble and the parity test.
const std::unordered_set<long long>& reachable3() {
    static const std::unordered_set<long long> seen = [] {
        auto key = [](const Board& b) {
            long long k = 0;
            for (int v : b.cells) k = k * 9 + v;
            return k;
        };
        std::unordered_set<long long> out;
        std::deque<Board> queue{solvedBoard(3)};
        out.insert(key(queue.front()));
        while (!queue.empty()) {
            const Board b = queue.front();
            queue.pop_front();
            for (int cell = 0; cell < 9; ++cell) {
                Board next = b;
                if (slide(next, cell) && out.insert(key(next)).second) queue.push_back(next);
            }
        }
        return out;
    }();
    return seen;
}

long long key3(const Board& b) {
    long long k = 0;
    for (int v : b.cells) k = k * 9 + v;
    return k;
}

TEST(FifteenSlide, OnlyTilesOrthogonallyNextToTheGapMove) {
    // 1 2 3 / 4 0 5 / 6 7 8: the gap is in the centre.
    const Board start = board3({1, 2, 3, 4, 0, 5, 6, 7, 8});
    struct Case { int cell; bool moves; };
    const Case cases[] = {{1, true}, {3, true}, {5, true}, {7, true},
                          {0, false}, {2, false}, {6, false}, {8, false},  // diagonal
                          {4, false}, {-1, false}, {9, false}};            // the gap, outside
    for (const Case& c : cases) {
        Board b = start;
        EXPECT_EQ(slide(b, c.cell), c.moves) << "cell " << c.cell;
        if (c.moves) {
            EXPECT_EQ(b.cells[static_cast<std::size_t>(c.cell)], 0);
            EXPECT_EQ(b.cells[4], start.cells[static_cast<std::size_t>(c.cell)]);
        } else {
            EXPECT_EQ(b.cells, start.cells);
        }
    }
    // Edges do not wrap: the gap at the end of a row is not next to the next row's start.
    Board wrap = board3({1, 2, 0, 3, 4, 5, 6, 7, 8});
    EXPECT_FALSE(slide(wrap, 3));
}

TEST(FifteenSlide, ArrowsNameTheTileThatMovesIntoTheGap) {
    const Board centre = board3({1, 2, 3, 4, 0, 5, 6, 7, 8});
    EXPECT_EQ(tileMovingToward(centre, Direction::Up), 7);
    EXPECT_EQ(tileMovingToward(centre, Direction::Down), 1);
    EXPECT_EQ(tileMovingToward(centre, Direction::Left), 5);
    EXPECT_EQ(tileMovingToward(centre, Direction::Right), 3);
    const Board solved = solvedBoard(3);  // gap bottom-right
    EXPECT_EQ(tileMovingToward(solved, Direction::Up), std::nullopt);
    EXPECT_EQ(tileMovingToward(solved, Direction::Left), std::nullopt);
    EXPECT_EQ(tileMovingToward(solved, Direction::Down), 5);
    EXPECT_EQ(tileMovingToward(solved, Direction::Right), 7);
}

TEST(FifteenBoard, SolvedHomeAndParity) {
    for (int size : {3, 4, 5}) {
        Board b = solvedBoard(size);
        EXPECT_TRUE(b.isSolved());
        EXPECT_TRUE(isSolvable(b));
        EXPECT_TRUE(b.atHome(0));
        EXPECT_FALSE(b.atHome(b.cellCount() - 1)) << "the gap is never home";
        std::swap(b.cells[0], b.cells[1]);  // the classic impossible swap
        EXPECT_FALSE(b.isSolved());
        EXPECT_FALSE(isSolvable(b)) << size;
        EXPECT_FALSE(b.atHome(0));
        EXPECT_TRUE(b.atHome(2));
    }
    // 4 × 4: moving the gap up one row keeps the board solvable.
    Board up = solvedBoard(4);
    ASSERT_TRUE(slide(up, 11));
    EXPECT_TRUE(isSolvable(up));
    EXPECT_FALSE(up.isSolved());
}

TEST(FifteenScramble, NeverSolvedAndAlwaysSolvableOverManySeeds) {
    for (const SizeOption& option : sizeOptions()) {
        for (std::uint64_t seed = 1; seed <= 300; ++seed) {
            const Board b = scramble(option.size, option.shuffleSteps, seededRandom(seed));
            ASSERT_EQ(b.cellCount(), option.size * option.size);
            std::vector<int> sorted = b.cells;
            std::sort(sorted.begin(), sorted.end());
            for (int i = 0; i < b.cellCount(); ++i) ASSERT_EQ(sorted[static_cast<std::size_t>(i)], i);
            ASSERT_FALSE(b.isSolved()) << option.id << " seed " << seed;
            ASSERT_TRUE(isSolvable(b)) << option.id << " seed " << seed;
            if (option.size == 3) {
                ASSERT_TRUE(reachable3().count(key3(b))) << "seed " << seed;
            }
        }
    }
    EXPECT_EQ(reachable3().size(), 181440u) << "half of the 9! arrangements";
}

TEST(FifteenScramble, AShortWalkNeverStepsStraightBack) {
    // Two steps that may not undo each other can never return to the solved board.
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
        const Board b = scramble(3, 2, seededRandom(seed));
        EXPECT_FALSE(b.isSolved());
        EXPECT_NE(b.gap(), 8);
    }
    // Three laps of the gap round one square put every tile back; such a walk is drawn again.
    // (A corner with one way on draws nothing, so the laps take 1 + 3 × 3 draws.)
    auto next = std::make_shared<std::size_t>(0);
    const Random lapsFirst = [next] {
        static constexpr double laps[] = {0.0, 0.6, 0.4, 0.6, 0.6, 0.4, 0.6, 0.6, 0.4, 0.6};  // up, left, down, right …
        const std::size_t i = (*next)++;
        return i < std::size(laps) ? laps[i] : 0.0;
    };
    const Board again = scramble(3, 12, lapsFirst);
    EXPECT_EQ(*next, 19u) << "a second walk was drawn";
    EXPECT_FALSE(again.isSolved());
    EXPECT_EQ(again.cells, (std::vector<int>{5, 8, 2, 1, 7, 3, 0, 4, 6}));
}

TEST(FifteenScoring, ScoresAndStarsFollowParAndTime) {
    struct Case { int size, par, moves, seconds, score, stars; };
    const Case cases[] = {
        {3, 40, 40, 30, 510, 3},    // the worked example
        {3, 40, 20, 0, 540, 3},     // fewer moves than par count as par
        {3, 40, 64, 0, 338, 2},     // 337.5 rounds up; 64 = 1.6 × par
        {3, 40, 65, 0, 332, 1},
        {4, 120, 120, 100, 860, 3},
        {4, 120, 192, 0, 600, 2},
        {4, 120, 193, 0, 597, 1},
        {5, 260, 500, 2000, 100, 1},  // never below 100
    };
    for (const Case& c : cases) {
        EXPECT_EQ(score(c.size, c.par, c.moves, c.seconds), c.score) << c.size << " " << c.moves;
        EXPECT_EQ(stars(c.par, c.moves), c.stars) << c.size << " " << c.moves;
    }
}

TEST(FifteenOptions, SizesCarryTheirLabelsShuffleAndPar) {
    ASSERT_EQ(sizeOptions().size(), 3u);
    EXPECT_EQ(sizeOptions()[1].label, "4 × 4");
    EXPECT_EQ(sizeOptions()[1].description, "15 tiles · classic");
    EXPECT_EQ(findSize("3x3")->shuffleSteps, 60);
    EXPECT_EQ(findSize("5x5")->par, 260);
    EXPECT_EQ(findSize("6x6"), nullptr);
}

}  // namespace
}  // namespace quorvy::fifteen
