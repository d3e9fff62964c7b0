// Backgammon rules: move generation on fixed positions (bar entry, blocked points, bearing off
// with a larger die), applying hits, pip counts, the evaluation and the computer's planning.

#include "games/board/backgammon/backgammon_rules.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace quorvy;
using namespace quorvy::backgammon;

namespace {

// White checkers as positive counts, black as negative.
Board with(std::initializer_list<std::pair<int, int>> points) {
    // Points not named stay empty, and the bar and off counts stay 0, so tests set those
    // afterwards.
    Board b;
    for (auto [p, n] : points) b.points[static_cast<std::size_t>(p)] = n;
    return b;
}
// Keeps the generated order, so comparing against a list also checks the order of the moves.
std::vector<int> targets(const std::vector<Move>& moves) {
    std::vector<int> out;
    for (const Move& m : moves) out.push_back(m.to);
    return out;
}

}  // namespace

// Each side's pips come to 2 * 24 + 5 * 13 + 3 * 8 + 5 * 6 = 167, Black's measured from the other
// end.
TEST(BackgammonRules, TheStartHasFifteenASideAndEqualPips) {
    const Board b = startBoard();
    int white = 0, black = 0;
    for (int p = 1; p <= 24; ++p) {
        white += b.count(p, Side::White);
        black += b.count(p, Side::Black);
    }
    EXPECT_EQ(white, 15);
    EXPECT_EQ(black, 15);
    EXPECT_EQ(pips(b, Side::White), 167);
    EXPECT_EQ(pips(b, Side::Black), 167);
}

TEST(BackgammonRules, PipCountsCountTheBarAsTwentyFive) {
    struct Case { Board board; int white; int black; };
    Board bar = with({{3, 1}, {20, -2}});
    bar.barWhite = 1;
    bar.barBlack = 2;
    // Black's distances run to 25: 19 is 6 away and three checkers on 24 are 1 away each, giving 6
    // + 3. In the bar case two checkers on 20 give 10 and two on the bar give 50.
    const Case cases[] = {{with({{6, 2}, {1, 1}}), 13, 0}, {with({{19, -1}, {24, -3}}), 0, 6 + 3}, {bar, 25 + 3, 50 + 10}};
    for (const Case& c : cases) {
        EXPECT_EQ(pips(c.board, Side::White), c.white);
        EXPECT_EQ(pips(c.board, Side::Black), c.black);
    }
}

TEST(BackgammonRules, MoveGenerationOnFixedPositions) {
    struct Case {
        const char* what;
        Board board;
        Side side;
        int die;
        std::vector<int> from;
        std::vector<int> to;
    };
    // The lone black checker on 20 does not stop White entering with a 5, while the pair on 22
    // blocks a 3. The checkers on 13 must stay put meanwhile.
    Board barWhite = with({{13, 2}, {22, -2}, {20, -1}});
    barWhite.barWhite = 1;
    // The mirrored case for Black: a 5 enters on the lone white checker on 5, and a 3 meets the
    // white pair on 3.
    Board barBlack = with({{12, -2}, {3, 2}, {5, 1}});
    barBlack.barBlack = 1;
    // Origins and targets are listed in parallel. In the exact bear-off case a 3 takes the checker
    // on 3 to 0 and moves the one on 5 to 2; for Black with a 5, the checker on 20 is exactly 5
    // away, while the one on 22 has a farther checker behind it.
    const Case cases[] = {
        {"white enters on 25 - die, nothing else moves", barWhite, Side::White, 5, {25}, {20}},
        {"a blocked entry point leaves no move for that die", barWhite, Side::White, 3, {}, {}},
        {"black enters on the die's point", barBlack, Side::Black, 5, {0}, {5}},
        {"black's blocked entry", barBlack, Side::Black, 3, {}, {}},
        {"blocked targets are skipped, origins ascend", with({{8, 1}, {13, 2}, {5, -2}, {10, -1}}), Side::White, 3, {13}, {10}},
        {"white moves down, black up", with({{8, 1}, {13, 2}}), Side::White, 2, {8, 13}, {6, 11}},
        {"no bearing off while a checker is outside home", with({{3, 1}, {8, 1}}), Side::White, 4, {8}, {4}},
        {"exact bear-off", with({{3, 1}, {5, 1}}), Side::White, 3, {3, 5}, {0, 2}},
        {"a larger die bears off the farthest checker only", with({{4, 1}, {2, 1}}), Side::White, 6, {4}, {0}},
        {"with a larger die only the farthest checker bears off", with({{4, 1}, {5, 1}}), Side::White, 6, {5}, {0}},
        {"black bears off to 25, the nearer checker moves on", with({{22, -1}, {20, -2}}), Side::Black, 5, {20}, {25}},
        {"black bears off exactly", with({{22, -1}, {20, -2}}), Side::Black, 3, {20, 22}, {23, 25}},
    };
    for (const Case& c : cases) {
        const auto moves = movesForDie(c.board, c.side, c.die);
        std::vector<int> from;
        for (const Move& m : moves) from.push_back(m.from);
        EXPECT_EQ(from, c.from) << c.what;
        EXPECT_EQ(targets(moves), c.to) << c.what;
        for (const Move& m : moves) {
            EXPECT_EQ(m.die, c.die);
            // Targets on the board lie in 1 to 24, so 0 and 25 can only mean bearing off.
            EXPECT_EQ(m.isBearOff, m.to == 0 || m.to == 25) << c.what;
        }
    }
    // The 6 from the 4-point with the 5-point empty but the 6-point held.
    EXPECT_TRUE(movesForDie(with({{4, 1}, {6, 1}}), Side::White, 6).size() == 1 &&
                movesForDie(with({{4, 1}, {6, 1}}), Side::White, 6).front().from == 6);
}

TEST(BackgammonRules, HitsSendALoneCheckerToTheBarAndRaiseItsPips) {
    // A 5 takes White from 10 onto the lone black checker on 5. Black's pips go from 4 + 20 = 24
    // to 4 + 25 = 29.
    Board b = with({{10, 1}, {21, -1}, {5, -1}});
    const auto moves = movesForDie(b, Side::White, 5);
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_TRUE(moves[0].isHit);
    const int before = pips(b, Side::Black);
    apply(b, Side::White, moves[0]);
    EXPECT_EQ(b.barBlack, 1);
    EXPECT_EQ(b.count(5, Side::White), 1);
    EXPECT_EQ(b.count(5, Side::Black), 0);
    EXPECT_EQ(pips(b, Side::Black), before - (25 - 5) + 25) << "a checker hit on 5 was 20 from home";
    // Black now must enter before anything else moves.
    const auto black = legalMoves(b, Side::Black, {4, 2});
    // The loop below would pass on an empty list, so there must be at least one entry; both 4 and
    // 2 are open here.
    ASSERT_FALSE(black.empty());
    for (const Move& m : black) EXPECT_EQ(m.from, kBlackBar);
    // Bearing off counts.
    Board off = with({{1, 1}});
    // Fourteen already off, so the last checker reaches the fifteen that hasWon needs.
    off.offWhite = 14;
    apply(off, Side::White, movesForDie(off, Side::White, 1).front());
    EXPECT_TRUE(hasWon(off, Side::White));
}

TEST(BackgammonRules, DiceAnyOrderAndDoubles) {
    EXPECT_EQ(diceToPlay(3, 5), (std::vector<int>{3, 5}));
    EXPECT_EQ(diceToPlay(4, 4), (std::vector<int>{4, 4, 4, 4}));
    std::vector<int> d{4, 4, 2};
    useDie(d, 4);
    EXPECT_EQ(d, (std::vector<int>{4, 2}));
    // The union keeps the values' first order and lists repeated values once.
    const Board b = with({{13, 1}});
    // From 13 the 5 leads to 8 and the 2 to 11; the second 5 adds nothing.
    const auto moves = legalMoves(b, Side::White, {5, 2, 5});
    EXPECT_EQ(targets(moves), (std::vector<int>{8, 11}));
}

TEST(BackgammonRules, TheEvaluationWeighsPipsPointsAndTheBar) {
    Board b = with({{6, 2}, {9, 1}, {19, -3}});
    // One checker on the bar counts three ways: 25 more black pips, +18 in White's score and -14
    // in Black's.
    b.barBlack = 1;
    // White: −(12+9) + 0.3·(18+25) + 18·1 − 7 (lone 9) + 6 (home point) = −21 + 12.9 + 18 − 1
    EXPECT_NEAR(evaluate(b, Side::White), -21 + 0.3 * 43 + 18 - 7 + 6, 1e-9);
    // Black: −43 + 0.3·21 − 14 + 6 (19 is in black's home)
    EXPECT_NEAR(evaluate(b, Side::Black), -43 + 0.3 * 21 - 14 + 6, 1e-9);
}

// Replays each plan on its own board with the dice still left, so a move is checked against the
// position it is really played from. The comparison covers the whole Move, including its hit and
// bear-off flags.
TEST(BackgammonRules, ThePlannerPlaysLegalSequencesAtEveryLevel) {
    const Board start = startBoard();
    for (Level level : {Level::Easy, Level::Medium, Level::Hard}) {
        for (auto [d1, d2] : {std::pair{6, 1}, std::pair{3, 3}, std::pair{5, 2}}) {
            Board b = start;
            std::vector<int> dice = diceToPlay(d1, d2);
            const auto plan = planTurn(b, Side::Black, dice, level, seededRandom(3));
            EXPECT_EQ(plan.size(), dice.size()) << "the opening can always use every die";
            for (const Move& m : plan) {
                const auto legal = legalMoves(b, Side::Black, dice);
                ASSERT_NE(std::find(legal.begin(), legal.end(), m), legal.end());
                apply(b, Side::Black, m);
                useDie(dice, m.die);
            }
        }
    }
    // Hard explores both dice together: with 6-1 black makes its 7-point (18) from 12 and 17.
    const auto hard = planTurn(start, Side::Black, {6, 1}, Level::Hard, seededRandom(1));
    Board after = start;
    for (const Move& m : hard) apply(after, Side::Black, m);
    // Point 18 is empty at the start, so a count of 2 means both dice landed there.
    EXPECT_EQ(after.count(18, Side::Black), 2);
    // A hit is worth more than a quiet move to medium.
    const Board hit = with({{1, -1}, {3, -2}, {7, 1}, {20, 2}});
    // The 4 is tried first. Hitting from 3 to 7 scores -64 + 0.3 * 65 + 18 - 21 = -47.5 despite
    // leaving three lone checkers, against -64 + 0.3 * 47 - 7 + 3 = -53.9 for the quiet 1 to 5.
    const auto medium = planTurn(hit, Side::Black, {4, 2}, Level::Medium, seededRandom(1));
    ASSERT_FALSE(medium.empty());
    const bool hits = std::any_of(medium.begin(), medium.end(), [](const Move& m) { return m.isHit; });
    EXPECT_TRUE(hits);
    // Nothing to move gives an empty plan.
    Board stuck = with({{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}});
    // White pairs on 1 to 6 close every entry point, so the search finds no move at its root and
    // keeps the empty path.
    stuck.barBlack = 1;
    EXPECT_TRUE(planTurn(stuck, Side::Black, {3, 5}, Level::Hard, seededRandom(1)).empty());
}
