/*
 * Checks the rules without any UI, both by hand-written cases and by playing whole towers.
 * solveByTaps() drives a Round through tapPeg() and collects the results, while shortestSolution()
 * searches arrangements using only canMove() and top(). Together they pin minimumMoves() from two
 * sides: a solution of that length exists, and no shorter one does.
 */
#include "games/puzzles/tower-of-hanoi/tower_of_hanoi_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <map>

namespace quorvy::hanoi {
namespace {

// Plays the classic recursive solution through taps.
void solveByTaps(Round& round, int n, int from, int to, int via, std::vector<TapResult>& results) {
    // An empty sub-tower needs no taps, which ends the recursion.
    if (n == 0) return;
    solveByTaps(round, n - 1, from, via, to, results);
    // Each move is a pick-up and a drop, so results gains two entries per move and its last entry
    // is the outcome of the final drop.
    results.push_back(tapPeg(round, from));
    results.push_back(tapPeg(round, to));
    solveByTaps(round, n - 1, via, to, from, results);
}

// The fewest legal moves from the start to the solved tower, by breadth-first search over
// every arrangement (a disk's peg per digit), independent of the formula.
int shortestSolution(int disks) {
    // Maps an arrangement to its distance from the start and doubles as the visited set. Index i
    // holds the peg of disk i + 1; seven disks give at most 3^7 = 2187 arrangements.
    std::map<std::vector<int>, int> dist;
    std::vector<int> start(static_cast<std::size_t>(disks), 0), goal(static_cast<std::size_t>(disks), 2);
    dist[start] = 0;
    std::deque<std::vector<int>> queue{start};
    while (!queue.empty()) {
        const auto where = queue.front();
        queue.pop_front();
        // Breadth-first order takes arrangements out by increasing distance, so the first time the
        // goal appears its distance is the shortest.
        if (where == goal) return dist[where];
        Tower t;
        t.disks = disks;
        // Placing disks from largest to smallest rebuilds correctly ordered stacks from the
        // per-disk pegs.
        for (int n = disks; n >= 1; --n) t.pegs[static_cast<std::size_t>(where[static_cast<std::size_t>(n - 1)])].push_back(n);
        for (int from = 0; from < 3; ++from)
            for (int to = 0; to < 3; ++to) {
                if (!canMove(t, from, to)) continue;
                auto next = where;
                // Only the moved disk changes peg. Its number minus one is its index in the
                // arrangement.
                next[static_cast<std::size_t>(t.top(from) - 1)] = to;
                // emplace() inserts only unseen arrangements, so a known one keeps its shorter
                // distance and is not queued again.
                if (dist.emplace(next, dist[where] + 1).second) queue.push_back(next);
            }
    }
    return -1;
}

TEST(HanoiTower, StartsOnTheLeftPegLargestAtTheBottom) {
    const Tower t = newTower(4);
    EXPECT_EQ(t.pegs[0], (std::vector<int>{4, 3, 2, 1}));
    EXPECT_TRUE(t.pegs[1].empty());
    EXPECT_TRUE(t.pegs[2].empty());
    EXPECT_EQ(t.top(0), 1);
    EXPECT_EQ(t.top(1), 0);
    EXPECT_FALSE(t.isSolved());
}

TEST(HanoiTower, OnlyASmallerDiskMayGoOnTop) {
    Tower t;
    t.disks = 3;
    // Set up by hand so that one position offers a larger target, a smaller target and an empty
    // peg.
    t.pegs = {std::vector<int>{3}, std::vector<int>{2, 1}, std::vector<int>{}};
    struct Case { int from, to; bool legal; };
    const Case cases[] = {
        {1, 0, true},   // 1 onto 3
        {1, 2, true},   // onto an empty peg
        {0, 1, false},  // 3 onto 1
        {0, 2, true},
        {2, 0, false},  // from an empty peg
        {1, 1, false},  // onto itself
        {0, 3, false}, {-1, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(canMove(t, c.from, c.to), c.legal) << c.from << "→" << c.to;
}

TEST(HanoiRound, TapsPickUpDropAndRefuse) {
    Round r = newRound(3);
    EXPECT_EQ(tapPeg(r, 1), TapResult::Ignored) << "an empty peg cannot be picked";
    EXPECT_FALSE(r.selected);
    EXPECT_EQ(tapPeg(r, 0), TapResult::Selected);
    EXPECT_EQ(r.selected, 0);
    EXPECT_EQ(tapPeg(r, 0), TapResult::Deselected);
    EXPECT_FALSE(r.selected);
    EXPECT_EQ(tapPeg(r, 0), TapResult::Selected);
    EXPECT_EQ(tapPeg(r, 2), TapResult::Moved);
    EXPECT_EQ(r.moves, 1);
    EXPECT_EQ(r.tower.pegs[2], (std::vector<int>{1}));
    // Disk 2 onto disk 1 is refused: no move is counted and the selection drops.
    EXPECT_EQ(tapPeg(r, 0), TapResult::Selected);
    EXPECT_EQ(tapPeg(r, 2), TapResult::Illegal);
    // The count is still 1 from the earlier legal move, which shows the refusal added nothing.
    EXPECT_EQ(r.moves, 1);
    EXPECT_FALSE(r.selected);
    EXPECT_EQ(r.tower.pegs[0], (std::vector<int>{3, 2}));
}

TEST(HanoiRound, TheWholeTowerOnTheMiddlePegIsNotSolved) {
    Round r = newRound(3);
    std::vector<TapResult> results;
    // Swapping the target and spare pegs plays a complete, legal transfer that ends on the wrong
    // peg.
    solveByTaps(r, 3, 0, 1, 2, results);
    EXPECT_EQ(r.tower.pegs[1], (std::vector<int>{3, 2, 1}));
    EXPECT_FALSE(r.tower.isSolved());
    EXPECT_EQ(results.back(), TapResult::Moved);
}

TEST(HanoiRound, TheRecursiveSolutionSolvesInTheMinimumForEverySize) {
    for (int n = kMinDisks; n <= kMaxDisks; ++n) {
        Round r = newRound(n);
        std::vector<TapResult> results;
        solveByTaps(r, n, 0, 2, 1, results);
        EXPECT_EQ(r.moves, minimumMoves(n));
        EXPECT_EQ(results.back(), TapResult::Solved);
        // Exactly one Solved, together with the check that it comes last, shows the tower isn't
        // reported as finished early.
        EXPECT_EQ(std::count(results.begin(), results.end(), TapResult::Solved), 1);
        EXPECT_EQ(std::count(results.begin(), results.end(), TapResult::Illegal), 0);
        EXPECT_EQ(tapPeg(r, 2), TapResult::Ignored) << "a solved round takes no more taps";
    }
}

TEST(HanoiRound, MinimumMovesMatchTheShortestSearch) {
    // Running through the sizes on offer ties the formula to the search. The fixed values below
    // guard both against a shared mistake.
    for (int n = kMinDisks; n <= kMaxDisks; ++n) EXPECT_EQ(minimumMoves(n), shortestSolution(n)) << n;
    EXPECT_EQ(minimumMoves(3), 7);
    EXPECT_EQ(minimumMoves(7), 127);
}

TEST(HanoiScoring, ScoresAndStarsFollowTheMinimumAndTime) {
    struct Case { int disks, moves, seconds, score, stars; };
    // The pairs around each star limit differ by one move. For five disks, 43 moves give 430 ≤ 434
    // and two stars, while 44 give 440 and one. The 3000-second case would score 2400 − 3000 =
    // −600 before the floor, yet keeps three stars because time doesn't affect them.
    const Case cases[] = {
        {3, 7, 20, 2380, 3},     // the worked example
        {3, 9, 0, 1867, 2},      // 1866.67; 9 ≤ 9.8
        {3, 10, 0, 1680, 1},
        {5, 43, 0, 2884, 2},     // 43 ≤ 43.4
        {5, 44, 0, 2818, 1},
        {7, 127, 600, 5000, 3},
        {7, 177, 0, 4018, 2},    // 177 ≤ 177.8
        {7, 178, 0, 3996, 1},
        {3, 7, 3000, 100, 3},    // never below 100
    };
    for (const Case& c : cases) {
        EXPECT_EQ(score(c.disks, c.moves, c.seconds), c.score) << c.disks << " " << c.moves;
        EXPECT_EQ(stars(c.disks, c.moves), c.stars) << c.disks << " " << c.moves;
    }
}

TEST(HanoiLook, DiskColoursCycleAndWidthsGrowWithSize) {
    EXPECT_EQ(diskColor(1), "#ef4444");
    EXPECT_EQ(diskColor(5), "#0ea5e9");
    EXPECT_EQ(diskColor(7), "#ec4899");
    EXPECT_EQ(diskColor(8), "#ef4444");
    // The largest disk gets 0.28 + 0.68 = 0.96 of the peg whatever the tower size.
    EXPECT_DOUBLE_EQ(diskWidthShare(7, 7), 0.96);
    EXPECT_DOUBLE_EQ(diskWidthShare(3, 3), 0.96);
    // 0.28 + 0.68 / 4 is 0.45 on paper, but binary rounding may differ in the last digits, so a
    // tolerance is used.
    EXPECT_NEAR(diskWidthShare(1, 4), 0.45, 1e-12);
}

TEST(HanoiVariant, KeysNameTheDiskCount) {
    EXPECT_EQ(variantKey(5), "5-disks");
    EXPECT_EQ(parseVariant("7-disks"), 7);
    // Well formed but above kMaxDisks, so it is refused like a malformed key.
    EXPECT_EQ(parseVariant("8-disks"), std::nullopt);
    EXPECT_EQ(parseVariant("disks"), std::nullopt);
}

}  // namespace
}  // namespace quorvy::hanoi
