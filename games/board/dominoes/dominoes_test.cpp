// Dominoes rules: the set and the deals, matching either end and placing, the draw-then-pass
// order, the blocked-game count and the computer's choices.

#include "games/board/dominoes/dominoes_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace quorvy;
using namespace quorvy::dominoes;


TEST(DominoesRules, TheSetHoldsEveryPairOnceAndDealsBySeatCount) {
    const auto set = fullSet();
    ASSERT_EQ(set.size(), 28u);
    // A repeated pair would collapse in the set, so 28 entries from 28 tiles prove that they all
    // differ.
    std::set<std::pair<int, int>> seen;
    for (const Tile& t : set) {
        EXPECT_LE(t.a, t.b);
        seen.insert({t.a, t.b});
    }
    EXPECT_EQ(seen.size(), 28u);

    struct Case { int players; int each; int boneyard; };
    // Each row adds up to the full set: 2 × 7 + 14, 3 × 5 + 13 and 4 × 5 + 8.
    for (const Case& c : {Case{2, 7, 14}, Case{3, 5, 13}, Case{4, 5, 8}}) {
        const Game g = deal(c.players, seededRandom(static_cast<std::uint64_t>(c.players)));
        ASSERT_EQ(static_cast<int>(g.hands.size()), c.players);
        // Pools the hands and the boneyard, so a tile dealt twice or dropped would leave fewer
        // than 28 pairs.
        std::set<std::pair<int, int>> all;
        for (const Hand& h : g.hands) {
            EXPECT_EQ(static_cast<int>(h.size()), c.each) << c.players;
            for (const Tile& t : h) all.insert({t.a, t.b});
        }
        EXPECT_EQ(static_cast<int>(g.boneyard.size()), c.boneyard);
        for (const Tile& t : g.boneyard) all.insert({t.a, t.b});
        EXPECT_EQ(all.size(), 28u) << "no tile lost or repeated";
        EXPECT_EQ(g.current, starter(g.hands));
        EXPECT_TRUE(g.line.empty());
    }
    // Different sources deal differently.
    EXPECT_NE(deal(2, seededRandom(1)).hands[0], deal(2, seededRandom(2)).hands[0]);
}

TEST(DominoesRules, TheStarterHoldsTheHighestDoubleElseTheHeaviestTile) {
    // Seat 0 holds the heaviest tile, 5-6 with 11 pips, and a lower double, yet the 3-3 at seats 1
    // and 2 outranks both.
    EXPECT_EQ(starter({{{1, 1}, {5, 6}}, {{3, 3}}, {{3, 3}}}), 1) << "highest double, first seat on ties";
    // The heaviest tiles have 6, 11 and 10 pips, so seat 1 starts.
    EXPECT_EQ(starter({{{0, 6}, {1, 2}}, {{5, 6}}, {{4, 6}}}), 1) << "no double: highest pip total";
    EXPECT_EQ(starter({{{5, 6}}, {{0, 0}}}), 1) << "even the double blank beats any plain tile";
}

TEST(DominoesRules, MatchingAndPlacingAtEitherEnd) {
    Line line;
    EXPECT_EQ(endsFor(line, Tile{2, 5}), (std::vector<End>{End::Right})) << "any tile starts the line";
    place(line, Tile{2, 5}, End::Right);
    EXPECT_EQ(line.left, 2);
    EXPECT_EQ(line.right, 5);

    struct Case { Tile tile; std::vector<End> ends; };
    // All are tried against ends 2 and 5. The double 2-2 shows the left value twice but is still
    // listed once.
    const Case cases[] = {{{1, 2}, {End::Left}},
                          {{5, 6}, {End::Right}},
                          {{2, 5}, {End::Left, End::Right}},
                          {{3, 4}, {}},
                          {{2, 2}, {End::Left}}};
    for (const Case& c : cases) EXPECT_EQ(endsFor(line, c.tile), c.ends) << c.tile.a << "-" << c.tile.b;

    place(line, Tile{1, 2}, End::Left);  // turned so 2 touches 2: new left 1
    EXPECT_EQ(line.left, 1);
    EXPECT_EQ(line.tiles.front(), (Tile{1, 2}));
    place(line, Tile{0, 5}, End::Right);  // turned: 5 touches 5, new right 0
    EXPECT_EQ(line.right, 0);
    EXPECT_EQ(line.tiles.back(), (Tile{5, 0}));
    place(line, Tile{1, 4}, End::Left);  // turned: 1 touches 1, new left 4
    EXPECT_EQ(line.left, 4);
    EXPECT_EQ(line.tiles.front(), (Tile{4, 1}));
    // The line now reads 4-1, 1-2, 2-5, 5-0, so each b has to equal the a that follows it.
    for (std::size_t i = 0; i + 1 < line.tiles.size(); ++i) EXPECT_EQ(line.tiles[i].b, line.tiles[i + 1].a) << "touching halves match";

    // Both ends showing the same number: every matching tile fits both.
    const Line same{{Tile{3, 3}}, 3, 3};
    EXPECT_EQ(endsFor(same, Tile{3, 6}), (std::vector<End>{End::Left, End::Right}));
}

TEST(DominoesRules, DrawUntilSomethingFitsThenPassOnlyWhenTheBoneyardIsEmpty) {
    Game g;
    g.hands = {{{0, 1}}, {{6, 6}, {5, 5}}};
    g.line = {{Tile{4, 4}}, 4, 4};
    // The order matters: with both ends at 4, the first draw (2-2) does not help 0-1 and the
    // second (3-4) does, which leaves 0-0 for seat 1.
    g.boneyard = {{2, 2}, {3, 4}, {0, 0}};
    g.current = 0;
    EXPECT_FALSE(canPass(g)) << "no passing while the boneyard has tiles";
    EXPECT_EQ(passTurn(g), After::Invalid);
    ASSERT_TRUE(drawTile(g));
    EXPECT_EQ(g.hands[0].back(), (Tile{2, 2})) << "drawn from the front";
    ASSERT_TRUE(drawTile(g));
    EXPECT_EQ(g.hands[0].back(), (Tile{3, 4}));
    EXPECT_FALSE(canDraw(g)) << "a fitting tile stops the drawing";
    EXPECT_FALSE(drawTile(g));
    EXPECT_EQ(g.boneyard.size(), 1u);
    EXPECT_EQ(playTile(g, 0, End::Left), After::Invalid) << "0-1 does not fit";
    // Index 2 is the 3-4, behind 0-1 and the drawn 2-2. It is turned so that 4 touches 4, which
    // makes 3 the new left end.
    EXPECT_EQ(playTile(g, 2, End::Left), After::Next);
    EXPECT_EQ(g.current, 1);
    EXPECT_EQ(g.line.left, 3);

    // Seat 1 draws the last tile, still cannot play, and only now may pass.
    ASSERT_TRUE(drawTile(g));
    // Seat 1 now holds 6-6, 5-5 and 0-0 against ends 3 and 4, so it can neither play nor draw.
    EXPECT_TRUE(g.boneyard.empty());
    EXPECT_FALSE(canDraw(g));
    ASSERT_TRUE(canPass(g));
    EXPECT_EQ(passTurn(g), After::Next);
    EXPECT_EQ(g.passes, 1);
    EXPECT_EQ(g.current, 0);
}

TEST(DominoesRules, ABlockedGameGoesToTheLowestPipTotalEvenWithMoreTiles) {
    Game g;
    // No tile here shows 3 or 4 and the boneyard is empty by default, so each seat may pass. The
    // hands total 12, 5 and 11 pips.
    g.hands = {{{6, 6}}, {{0, 1}, {0, 2}, {1, 1}}, {{5, 6}}};
    g.line = {{Tile{3, 4}}, 3, 4};
    g.current = 0;
    EXPECT_EQ(passTurn(g), After::Next);
    EXPECT_EQ(passTurn(g), After::Next);
    // Two passes of three do not end the game yet.
    EXPECT_FALSE(g.winner);
    EXPECT_EQ(passTurn(g), After::Blocked);
    ASSERT_TRUE(g.winner);
    EXPECT_EQ(*g.winner, 1) << "5 pips in three tiles beats one heavy tile";
    EXPECT_TRUE(g.blocked);
    EXPECT_EQ(pointsFor(g, 1), 12 + 11);

    // A play in between resets the pass count.
    Game h;
    // 0-0 fits neither end, so seat 0 can pass; 3-5 fits the left 3, and the spare 6-6 keeps that
    // play from winning.
    h.hands = {{{0, 0}}, {{3, 5}, {6, 6}}};
    h.line = {{Tile{3, 4}}, 3, 4};
    EXPECT_EQ(passTurn(h), After::Next);
    EXPECT_EQ(playTile(h, 0, End::Left), After::Next);
    EXPECT_EQ(h.passes, 0);
    // Ties go to the first seat.
    Game t;
    // Both hands total 4 pips, and neither tile shows a 5.
    t.hands = {{{2, 2}}, {{1, 3}}};
    t.line = {{Tile{5, 5}}, 5, 5};
    passTurn(t);
    passTurn(t);
    EXPECT_EQ(*t.winner, 0);
}

TEST(DominoesRules, EmptyingTheHandWins) {
    Game g;
    // Seat 0 goes out with its single tile, and the loser's 0-0 is worth nothing, so a win can
    // bring 0 points.
    g.hands = {{{1, 4}}, {{0, 0}}};
    g.line = {{Tile{4, 6}}, 4, 6};
    EXPECT_EQ(playTile(g, 0, End::Left), After::Won);
    EXPECT_EQ(*g.winner, 0);
    EXPECT_EQ(pointsFor(g, 0), 0) << "the screen lifts a zero to 1";
}

TEST(DominoesRules, TheComputerLevelsPickAsTheyShould) {
    const Line line{{Tile{2, 5}}, 2, 5};
    // With ends 2 and 5, 1-2 and 2-2 fit on the left, 5-6 and 0-5 on the right, and 3-3 nowhere.
    const Hand hand{{1, 2}, {5, 6}, {0, 5}, {3, 3}, {2, 2}};
    // Medium: the heaviest fitting tile, first pair on ties.
    const auto medium = computerChoice(line, hand, Level::Medium, seededRandom(1));
    ASSERT_TRUE(medium);
    // The fitting tiles weigh 3, 11, 5 and 4 pips, so 5-6 at index 1 is picked.
    EXPECT_EQ(medium->tile, 1);
    EXPECT_EQ(medium->end, End::Right);
    // Hard: 2-2 on the left scores 1.5·4 + 4·(1-2 or 5-x still fit: 3) + 6 + 1.2·(2+2) = 28.8, the best.
    EXPECT_DOUBLE_EQ(hardScore(line, hand, {4, End::Left}), 6 + 4 * 3 + 6 + 1.2 * 4);
    // 5-6 turns the right end into 6, so just 1-2 and 2-2 still fit. The total of 28.1 falls a
    // little short of the 28.8 for 2-2.
    EXPECT_DOUBLE_EQ(hardScore(line, hand, {1, End::Right}), 16.5 + 4 * 2 + 1.2 * (2 + 1));
    const auto hard = computerChoice(line, hand, Level::Hard, seededRandom(1));
    ASSERT_TRUE(hard);
    EXPECT_EQ(hard->tile, 4);
    EXPECT_EQ(hard->end, End::Left);
    // Easy: always a fitting pair, and more than one over many draws.
    std::set<int> picked;
    // One source serves the whole loop, so its picks can differ from one pass to the next.
    const auto r = seededRandom(9);
    for (int i = 0; i < 60; ++i) {
        const auto c = computerChoice(line, hand, Level::Easy, r);
        ASSERT_TRUE(c);
        const auto ends = endsFor(line, hand[static_cast<std::size_t>(c->tile)]);
        EXPECT_NE(std::find(ends.begin(), ends.end(), c->end), ends.end());
        picked.insert(c->tile);
    }
    // Four of the five tiles fit, so at least three of them must turn up.
    EXPECT_GT(picked.size(), 2u);
    // 3-4 matches neither 2 nor 5, so there is no pick at all.
    EXPECT_FALSE(computerChoice(line, Hand{{3, 4}}, Level::Hard, r));
}
