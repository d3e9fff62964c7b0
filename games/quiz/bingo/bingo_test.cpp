// Bingo: card columns, the call order, daubing only called numbers, the winning lines and
// their order, and the caller running out.
#include "games/quiz/bingo/bingo_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace quorvy;
using namespace quorvy::bingo;

namespace {

// Marks the free cell as newGame() does, so each case lists only the cells a player would have to
// daub.
Marks marksOf(std::initializer_list<int> cells) {
    Marks m;
    m.set(kFreeCell);
    for (int c : cells) m.set(static_cast<std::size_t>(c));
    return m;
}

// A game whose call order is the given numbers first, then the rest in order.
Game gameCalling(std::vector<int> first) {
    // The seed fixes the cards, and only the call order is replaced. Another game dealt for two
    // players with seed 5 therefore has the same cards.
    Game g = newGame(2, seededRandom(5));
    std::vector<int> order = first;
    // Adds each number not already listed, so the order still holds all 75 once, provided `first`
    // has no repeats.
    for (int n = 1; n <= kBalls; ++n)
        if (std::find(first.begin(), first.end(), n) == first.end()) order.push_back(n);
    g.callOrder = order;
    return g;
}

}  // namespace

TEST(Bingo, ColumnsAndBalls) {
    // The first and last number of each column, where an off-by-one in the division would show.
    const std::pair<int, int> columns[] = {{1, 0}, {15, 0}, {16, 1}, {30, 1}, {31, 2}, {45, 2}, {46, 3}, {60, 3}, {61, 4}, {75, 4}};
    for (const auto& [n, column] : columns) EXPECT_EQ(columnOf(n), column) << n;
    EXPECT_EQ(ballText(7), "B7");
    EXPECT_EQ(ballText(31), "N31");
    EXPECT_EQ(ballText(75), "O75");
}

// Deals 200 cards from fixed seeds, so a failure can be repeated, and checks each cell against its
// column's range.
TEST(Bingo, CardsTakeFiveDistinctNumbersFromEachColumn) {
    std::set<int> seenTopLeft;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const Card card = newCard(seededRandom(seed));
        EXPECT_EQ(card[kFreeCell], 0);
        std::set<int> all;
        for (int k = 0; k < kCells; ++k) {
            if (k == kFreeCell) continue;
            const int n = card[static_cast<std::size_t>(k)];
            const int column = k % 5;
            EXPECT_GE(n, column * 15 + 1) << "cell " << k;
            EXPECT_LE(n, column * 15 + 15) << "cell " << k;
            // insert() reports false for a number already in the set, so this catches a repeat
            // anywhere on the card.
            EXPECT_TRUE(all.insert(n).second) << n << " twice";
        }
        EXPECT_EQ(all.size(), 24u);
        seenTopLeft.insert(card[0]);
    }
    // The chance that one given number never lands top left in 200 fair deals is (14/15)^200,
    // about one in a million. A missing one therefore points to a biased shuffle, for example one
    // that cannot reach the last entry.
    EXPECT_EQ(seenTopLeft.size(), 15u) << "every B number can head the card";
    const auto order = newCallOrder(seededRandom(9));
    // Sorting a true shuffle of 1 to 75 must give the numbers back in order, which rules out both
    // gaps and repeats.
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    for (int n = 1; n <= kBalls; ++n) EXPECT_EQ(sorted[static_cast<std::size_t>(n - 1)], n);
}

// Checks each kind of line alone, then marks that complete two lines at once, where the lower
// index must be returned.
TEST(Bingo, WinningLinesInTheirOrder) {
    struct Case {
        const char* what;
        Marks marks;
        int line;
    };
    const Case cases[] = {
        {"free space alone", marksOf({}), -1},
        {"top row", marksOf({0, 1, 2, 3, 4}), 0},
        {"bottom row", marksOf({20, 21, 22, 23, 24}), 4},
        {"middle row with the free space", marksOf({10, 11, 13, 14}), 2},
        {"middle column with the free space", marksOf({2, 7, 17, 22}), 7},
        {"first column", marksOf({0, 5, 10, 15, 20}), 5},
        {"last column", marksOf({4, 9, 14, 19, 24}), 9},
        {"diagonal with the free space", marksOf({0, 6, 18, 24}), 10},
        {"other diagonal with the free space", marksOf({4, 8, 16, 20}), 11},
        {"four of a row", marksOf({0, 1, 2, 3}), -1},
        {"row and column at once: the row", marksOf({0, 1, 2, 3, 4, 5, 10, 15, 20}), 0},
        {"column and diagonal at once: the column", marksOf({4, 9, 14, 19, 24, 0, 6, 18}), 9},
        {"both diagonals: the first", marksOf({0, 6, 18, 24, 4, 8, 16, 20}), 10},
    };
    // Each case is tested on bare marks, without a game, so neither the cards nor the calls play a
    // part.
    for (const Case& c : cases) EXPECT_EQ(firstCompleteLine(c.marks), c.line) << c.what;
    EXPECT_EQ(lines()[7], (Line{2, 7, 12, 17, 22}));
    EXPECT_EQ(lines()[11], (Line{4, 8, 12, 16, 20}));
}

TEST(Bingo, OnlyCalledNumbersAreDaubed) {
    Game g = newGame(2, seededRandom(11));
    const Card& card = g.cards[0];
    const int later = card[0];
    // Moves the number to the end of the order instead of deleting it, so the order still has 75
    // entries and this number comes out on the very last call.
    g.callOrder.erase(std::find(g.callOrder.begin(), g.callOrder.end(), later));
    g.callOrder.push_back(later);  // called last
    EXPECT_EQ(g.tap(0, 0), Tap::NotCalled);
    EXPECT_FALSE(g.marks[0].test(0));
    EXPECT_EQ(g.tap(0, kFreeCell), Tap::Ignored);
    // Neither refused tap may leave a mark, and the free space does not count, so the total is
    // still 0.
    EXPECT_EQ(g.markedCount(0), 0);
    while (g.callCount < kBalls) g.advance();
    // The tap inside this check also sets the mark that the next lines look at. One daubed corner
    // and the free space cannot complete a line, so the game goes on and the second tap is refused
    // only because the cell is marked.
    EXPECT_NE(g.tap(0, 0), Tap::NotCalled) << "an earlier call can be marked any time later";
    EXPECT_TRUE(g.marks[0].test(0));
    EXPECT_EQ(g.tap(0, 0), Tap::Ignored) << "already marked";
    EXPECT_EQ(g.markedCount(0), 1);
    // Two players have indexes 0 and 1, and cells end at 24, so 2 and 25 are the first values out
    // of range.
    EXPECT_EQ(g.tap(2, 0), Tap::Ignored) << "no third player";
    EXPECT_EQ(g.tap(0, 25), Tap::Ignored);
}

TEST(Bingo, FirstCompleteLineWinsAndStopsTheGame) {
    // Dealt with the same player count and seed as gameCalling() uses, so this card equals the one
    // player 2 gets in the game below. With another seed the numbers called first would not be
    // those on the tapped cells.
    Game probe = newGame(2, seededRandom(5));
    const Card card = probe.cards[1];
    // Player 2's middle row is called first.
    Game g = gameCalling({card[10], card[11], card[13], card[14]});
    for (int i = 0; i < 4; ++i) EXPECT_EQ(g.advance(), Call::Called);
    EXPECT_EQ(g.tap(1, 10), Tap::Marked);
    EXPECT_EQ(g.tap(1, 11), Tap::Marked);
    EXPECT_EQ(g.tap(1, 13), Tap::Marked);
    EXPECT_EQ(g.tap(1, 14), Tap::Bingo);
    EXPECT_EQ(g.winner, 1);
    EXPECT_EQ(g.winningLine, 2);
    // The winning line has five cells, but the count leaves out the free space.
    EXPECT_EQ(g.markedCount(1), 4);
    EXPECT_EQ(g.advance(), Call::None) << "the caller stops at a winner";
    // Cell 0 of the other player is unmarked, so only the finished game can make this tap Ignored.
    EXPECT_EQ(g.tap(0, 0), Tap::Ignored);
}

TEST(Bingo, TheCallerRunsOutOnePeriodAfterTheLastBall) {
    // The number of steps must not depend on the speed, since advance() counts balls and knows
    // nothing of time.
    for (const Speed& speed : speeds()) {
        Game g = newGame(3, seededRandom(2));
        int period = 0;
        while (g.advance() == Call::Called) ++period;
        // The 75th ball comes on the 75th period, exhaustion on the 76th.
        EXPECT_EQ(period, 75);
        EXPECT_EQ(g.callCount, 75);
        EXPECT_TRUE(g.exhausted);
        EXPECT_EQ((period + 1) * speed.periodMs, 76 * speed.periodMs);
        // Once exhausted the game is finished, so further steps do nothing rather than report
        // exhaustion again.
        EXPECT_EQ(g.advance(), Call::None);
    }
    EXPECT_EQ(findSpeed("quick").periodMs, 2500);
    EXPECT_EQ(findSpeed("relaxed").periodMs, 6000);
    // An id that is not in the list falls back to the default.
    EXPECT_EQ(findSpeed("warp").id, std::string("normal"));
    EXPECT_EQ(findSpeed("normal").periodMs, 4000);
}

TEST(Bingo, EarlierCalls) {
    // The first seven calls are chosen, so the expected texts can be written out in full.
    Game g = gameCalling({7, 20, 33, 50, 70, 1, 2});
    EXPECT_EQ(earlierText(g), "First number coming up…");
    g.advance();
    // With one call the only ball is the current one, which does not count as earlier.
    EXPECT_EQ(earlierText(g), "");
    g.advance();
    EXPECT_EQ(earlierText(g), "Earlier: B7");
    // Brings the count to seven: 2 is now the current ball, the five before it are listed newest
    // first, and 7, the oldest, drops off.
    for (int i = 0; i < 5; ++i) g.advance();
    EXPECT_EQ(earlierText(g), "Earlier: B1  O70  G50  N33  I20");
}
