// Ludo checks: the board geometry, legal moves (leaving base, exact finishing, captures, safe
// squares, stacks), the order of play, Robo's priorities, the local turn flow and the shared die.

#include "games/board/ludo/die_roll.h"
#include "games/board/ludo/ludo_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace quorvy::ludo {
namespace {

// A scripted source that hands out the given values in order. Copies share one position through
// the shared pointer, which also lets the lambda advance it without being mutable. An exhausted
// script records a test failure and returns 0.0 rather than reading past the end.
quorvy::Random fixed(std::vector<double> values) {
    auto next = std::make_shared<std::size_t>(0);
    return [values = std::move(values), next]() {
        if (*next >= values.size()) {
            ADD_FAILURE() << "random source asked for more values than expected";
            return 0.0;
        }
        return values[(*next)++];
    };
}

constexpr int B = kBase;
constexpr int H = kHome;

// The progress a seat needs to stand on a track square.
int progressOn(int seat, int square) { return ((square - startSquare(seat)) % kTrackSquares + kTrackSquares) % kTrackSquares; }

// ---------------------------------------------------------------------------------------------
// Geometry

TEST(LudoBoard, TrackIsOneClosedPathOfDistinctCells) {
    // Cells are collected as pairs, so a repeated cell would leave the set smaller than 52.
    std::set<std::pair<double, double>> seen;
    int diagonals = 0;
    for (int square = 0; square < kTrackSquares; ++square) {
        const GridPoint here = trackCell(square);
        // For square 51 this asks for 52, which wraps to square 0, so the closing step from (6, 0)
        // to (6, 1) is checked as well.
        const GridPoint next = trackCell(square + 1);
        seen.insert({here.row, here.column});
        EXPECT_GE(here.row, 0);
        EXPECT_LT(here.row, kGridSize);
        const double dr = std::abs(next.row - here.row);
        const double dc = std::abs(next.column - here.column);
        EXPECT_TRUE((dr + dc == 1) || (dr == 1 && dc == 1)) << "square " << square;
        // The diagonal steps are squares 4 to 5, 17 to 18, 30 to 31 and 43 to 44.
        diagonals += dr == 1 && dc == 1;
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(kTrackSquares));
    EXPECT_EQ(diagonals, 4) << "one diagonal step at each inner corner";
    EXPECT_EQ(trackCell(0), (GridPoint{6, 1}));
    EXPECT_EQ(trackCell(51), (GridPoint{6, 0}));
    EXPECT_EQ(trackCell(13), (GridPoint{1, 8}));
    EXPECT_EQ(trackCell(26), (GridPoint{8, 13}));
    EXPECT_EQ(trackCell(39), (GridPoint{13, 6}));
}

TEST(LudoBoard, EachSeatTurnsIntoItsHomeColumnAndOnToTheCentre) {
    for (int seat = 0; seat < kMaxPlayers; ++seat) {
        const GridPoint last = tokenPoint(seat, 0, kLastTrackProgress);
        const GridPoint first = tokenPoint(seat, 0, kFirstHomeColumnProgress);
        EXPECT_EQ(std::abs(first.row - last.row) + std::abs(first.column - last.column), 1) << "seat " << seat;
        // Stops at 54 so that `p + 1` is at most 55; the jump from 55 to the centre is longer than
        // one cell and is checked separately.
        for (int p = kFirstHomeColumnProgress; p < kHome - 1; ++p) {
            const GridPoint a = tokenPoint(seat, 0, p);
            const GridPoint b = tokenPoint(seat, 0, p + 1);
            EXPECT_EQ(std::abs(a.row - b.row) + std::abs(a.column - b.column), 1) << "seat " << seat << " progress " << p;
            EXPECT_FALSE(trackSquare(seat, p)) << "the home column is off the shared track";
        }
        // The last home-column cell touches the 3 × 3 centre area.
        const GridPoint end = tokenPoint(seat, 0, kHome - 1);
        // Seat 0 ends at (7, 5), two columns short of the centre at (7, 7).
        EXPECT_EQ(std::abs(end.row - kCentre.row) + std::abs(end.column - kCentre.column), 2) << "seat " << seat;
        EXPECT_EQ(tokenPoint(seat, 2, kHome), kCentre);
        // The start square is a safe square.
        EXPECT_TRUE(isSafeSquare(*trackSquare(seat, 0)));
        EXPECT_TRUE(isSafeSquare(*trackSquare(seat, 8)));
    }
    EXPECT_EQ(homeColumnCell(2, 0), (GridPoint{7, 13}));
    EXPECT_EQ(homeColumnCell(3, 4), (GridPoint{9, 7}));
}

TEST(LudoBoard, BaseSpotsSitInTheirCorners) {
    EXPECT_EQ(baseSpot(0, 0), (GridPoint{1.5, 1.5}));
    EXPECT_EQ(baseSpot(0, 3), (GridPoint{3.5, 3.5}));
    // Token 1 takes the first row and second column of its corner; seat 1 is top right, hence the
    // near row 1.5 and far column 12.5.
    EXPECT_EQ(baseSpot(1, 1), (GridPoint{1.5, 12.5}));
    EXPECT_EQ(baseSpot(2, 2), (GridPoint{12.5, 10.5}));
    EXPECT_EQ(baseSpot(3, 1), (GridPoint{10.5, 3.5}));
    EXPECT_EQ(tokenPoint(3, 1, kBase), baseSpot(3, 1));
    EXPECT_EQ(seatColour(2).name, "Yellow");
    EXPECT_EQ(seatColour(3).hex, "#3b82f6");
}

TEST(LudoBoard, TrackSquaresCountFromEachSeatsStart) {
    EXPECT_EQ(trackSquare(0, 0), 0);
    EXPECT_EQ(trackSquare(1, 0), 13);
    // Seat 3 starts on 39, and 39 + 13 = 52 wraps to 0.
    EXPECT_EQ(trackSquare(3, 13), 0);
    EXPECT_EQ(trackSquare(2, 50), 24);
    EXPECT_FALSE(trackSquare(0, kBase));
    EXPECT_FALSE(trackSquare(0, 51));
    EXPECT_FALSE(trackSquare(0, kHome));
    for (int square = 0; square < kTrackSquares; ++square) {
        // Starts are 13 squares apart, so every start leaves remainder 0 and the square 8 steps on
        // leaves 8.
        EXPECT_EQ(isSafeSquare(square), square % 13 == 0 || square % 13 == 8) << square;
    }
}

// ---------------------------------------------------------------------------------------------
// Moves

TEST(LudoRules, LegalMovesTable) {
    struct Case {
        const char* name;
        Seats seats;
        int die;
        std::vector<Move> moves;  // of seat 0
    };
    // Each expected move lists token, from, to, captures and finishes, in token order, and the
    // whole vector is compared, so an extra or reordered move fails too. Opponents are placed
    // through `progressOn`: seat 1 on square 5 has progress 44, since 5 − 13 = −8 and −8 + 52 =
    // 44.
    const std::vector<Case> cases = {
        {"base needs a six", {baseTokens(), baseTokens()}, 5, {}},
        {"a six brings any token out", {baseTokens(), baseTokens()}, 6,
         {{0, B, 0, false, false}, {1, B, 0, false, false}, {2, B, 0, false, false}, {3, B, 0, false, false}}},
        // Seat 1 stands on square 0 (its progress 39): leaving base onto it captures nothing.
        {"leaving base never captures", {{B, H, H, H}, {progressOn(1, 0), B, B, B}}, 6, {{0, B, 0, false, false}}},
        {"exact roll to finish", {{55, 52, H, B}, baseTokens()}, 1, {{0, 55, 56, false, true}, {1, 52, 53, false, false}}},
        {"overshooting home is not a move", {{55, 52, H, B}, baseTokens()}, 5, {}},
        {"four from 52 finishes", {{55, 52, H, B}, baseTokens()}, 4, {{1, 52, 56, false, true}}},
        {"capture on an unsafe square", {{2, H, H, H}, {progressOn(1, 5), B, B, B}}, 3, {{0, 2, 5, true, false}}},
        {"no capture on a safe square", {{5, H, H, H}, baseTokens(), {progressOn(2, 8), B, B, B}}, 3, {{0, 5, 8, false, false}}},
        {"own tokens are no capture", {{2, 5, H, H}, baseTokens()}, 3, {{0, 2, 5, false, false}, {1, 5, 8, false, false}}},
        // Progress 52 is in seat 0's home column; a token of another seat elsewhere is no target.
        {"the home column is off the track", {{49, H, H, H}, {progressOn(1, 0), B, B, B}}, 3, {{0, 49, 52, false, false}}},
        {"tokens home have no move", {{H, H, H, H}, baseTokens()}, 6, {}},
        {"a bad die gives nothing", {{3, H, H, H}, baseTokens()}, 7, {}},
    };
    for (const Case& c : cases) EXPECT_EQ(legalMoves(c.seats, 0, c.die), c.moves) << c.name;
    // Only seat 0 exists here, so seat 1 has to be turned away before its tokens are looked up.
    EXPECT_TRUE(legalMoves({baseTokens()}, 1, 6).empty()) << "a seat that does not exist";
}

TEST(LudoRules, CapturesSendEveryOpponentOnTheSquareBackAndLeaveSafeSquaresAlone) {
    // Two tokens of seat 1 and one of seat 2 on square 5; seat 0 lands there with a 3.
    const Seats seats = {{2, B, B, B}, {progressOn(1, 5), progressOn(1, 5), 7, B}, {progressOn(2, 5), B, B, B}};
    // Only token 0 is out of base, so a 3 gives exactly one move, 2 to 5.
    const std::vector<Move> moves = legalMoves(seats, 0, 3);
    ASSERT_EQ(moves.size(), 1u);
    const MoveResult result = applyMove(seats, 0, moves[0]);
    // Captures come out by seat, then by token; seat 1's token at progress 7 is on square 20 and
    // stays.
    EXPECT_EQ(result.captured, (std::vector<Captured>{{1, 0}, {1, 1}, {2, 0}}));
    EXPECT_EQ(result.seats[0], (Tokens{5, B, B, B}));
    EXPECT_EQ(result.seats[1], (Tokens{B, B, 7, B}));
    EXPECT_EQ(result.seats[2], baseTokens());

    // On a safe square both stay.
    const Seats safe = {{5, B, B, B}, baseTokens(), {progressOn(2, 8), B, B, B}};
    const MoveResult stayed = applyMove(safe, 0, legalMoves(safe, 0, 3)[0]);
    EXPECT_TRUE(stayed.captured.empty());
    EXPECT_EQ(stayed.seats[2][0], progressOn(2, 8));

    // Leaving base next to an opponent on the start square leaves it there.
    const Seats start = {baseTokens(), {progressOn(1, 0), B, B, B}};
    // All four tokens may leave on a 6; index 0 is token 0, which lands on square 0 beside the
    // opponent at progress 39.
    const MoveResult out = applyMove(start, 0, legalMoves(start, 0, 6)[0]);
    EXPECT_TRUE(out.captured.empty());
    EXPECT_EQ(out.seats[1][0], progressOn(1, 0));

    // Finishing is reported.
    const Seats last = {{55, H, H, H}, baseTokens()};
    EXPECT_TRUE(applyMove(last, 0, legalMoves(last, 0, 1)[0]).finished);
    EXPECT_TRUE(hasWon(applyMove(last, 0, legalMoves(last, 0, 1)[0]).seats[0]));
    EXPECT_EQ(tokensHome({H, 3, H, B}), 2);
}

TEST(LudoRules, TokensWalkSquareBySquare) {
    EXPECT_EQ(walk(B, 0), (std::vector<int>{0}));
    EXPECT_EQ(walk(3, 7), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(walk(50, 56), (std::vector<int>{51, 52, 53, 54, 55, 56}));
}

TEST(LudoRules, TheTurnGoesRoundSkippingSeatsThatAreHome) {
    const Seats seats = {baseTokens(), {H, H, H, H}, baseTokens(), baseTokens()};
    EXPECT_EQ(nextSeat(seats, 0), 2);
    EXPECT_EQ(nextSeat(seats, 3), 0);
    EXPECT_EQ(nextSeat({baseTokens(), {H, H, H, H}}, 0), 0) << "nobody else left: the same seat";
    EXPECT_EQ(nextSeat({baseTokens(), baseTokens()}, 1), 0);
}

TEST(LudoRules, RoboTakesCapturesThenFinishesThenLeavesBaseThenTheLeader) {
    // Die 6: token 0 leaves base, token 1 finishes from 50, token 2 captures on square 16
    // (seat 1 is there), token 3 lands on safe square 26.
    Seats seats = {{B, 50, 10, 20}, {progressOn(1, 16), B, B, B}};
    std::vector<Move> moves = legalMoves(seats, 0, 6);
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(moves[static_cast<std::size_t>(roboChoice(moves))].token, 2) << "capture beats finishing";

    // With seat 1 back in base there is nothing to capture on 16, which leaves token 1's finish
    // from 50 as the best choice.
    seats[1] = baseTokens();
    moves = legalMoves(seats, 0, 6);
    EXPECT_EQ(moves[static_cast<std::size_t>(roboChoice(moves))].token, 1) << "finishing beats leaving base";

    // Token 1 now starts from 20 and reaches only 26, so no move captures or finishes.
    seats[0] = {B, 20, 10, 20};
    moves = legalMoves(seats, 0, 6);
    EXPECT_EQ(moves[static_cast<std::size_t>(roboChoice(moves))].token, 0) << "leaving base beats running";

    // With token 0 home the list holds tokens 1, 2 and 3. The choice is an index into that list,
    // so 0 here means token 1, which ties with token 3 at 20.
    seats[0] = {H, 20, 10, 20};
    moves = legalMoves(seats, 0, 6);
    EXPECT_EQ(moves[static_cast<std::size_t>(roboChoice(moves))].token, 1) << "the leader, first on ties";

    EXPECT_EQ(roboChoice({}), -1);
}

// ---------------------------------------------------------------------------------------------
// Local turn flow

TEST(LudoLocalGame, ASixGivesAnotherTurnAndAnythingElsePassesIt) {
    LocalGame game = newLocalGame(3);
    ASSERT_EQ(game.seats.size(), 3u);
    EXPECT_EQ(game.current, 0);

    // With every token in base a 4 allows nothing, and `roll` leaves the turn where it is until
    // `passTurn` is called.
    EXPECT_TRUE(roll(game, 4).empty());
    passTurn(game);
    EXPECT_EQ(game.current, 1);
    EXPECT_FALSE(game.die);

    std::vector<Move> moves = roll(game, 6);
    ASSERT_EQ(moves.size(), 4u);
    auto turn = playMove(game, moves[0]);
    ASSERT_TRUE(turn);
    EXPECT_TRUE(turn->extraTurn);
    EXPECT_EQ(game.current, 1) << "a six: the same seat again";
    EXPECT_EQ(game.seats[1][0], 0);

    // Token 0 now stands on progress 0 and the other three need a 6, so the 3 has one move.
    moves = roll(game, 3);
    ASSERT_EQ(moves.size(), 1u);
    // A refused move changes nothing: the die stays recorded, which is why the legal move right
    // after still works.
    EXPECT_FALSE(playMove(game, Move{1, B, 0, false, false})) << "not among the moves for a 3";
    turn = playMove(game, moves[0]);
    ASSERT_TRUE(turn);
    EXPECT_FALSE(turn->extraTurn);
    EXPECT_EQ(game.current, 2);
    EXPECT_FALSE(playMove(game, moves[0])) << "no die, no move";

    EXPECT_EQ(newLocalGame(1).seats.size(), 2u);
    EXPECT_EQ(newLocalGame(9).seats.size(), 4u);
}

TEST(LudoLocalGame, ASixWithNoMovePassesTheTurn) {
    LocalGame game = newLocalGame(2);
    // The one token left would go from 55 to 61, past home, so even a 6 gives no move and no extra
    // turn.
    game.seats[0] = {H, H, H, 55};
    EXPECT_TRUE(roll(game, 6).empty());
    passTurn(game);
    EXPECT_EQ(game.current, 1);
}

TEST(LudoLocalGame, CapturesAreReportedAndTheLastTokenHomeWins) {
    LocalGame game = newLocalGame(2);
    game.seats = {{2, H, H, 55}, {progressOn(1, 5), B, B, B}};
    // Token 3 cannot use a 3 from 55, so the first move is token 0 from 2 to 5, onto seat 1's
    // token.
    std::vector<Move> moves = roll(game, 3);
    auto turn = playMove(game, moves[0]);
    ASSERT_TRUE(turn);
    EXPECT_EQ(turn->captured, (std::vector<Captured>{{1, 0}}));
    EXPECT_EQ(game.current, 1);

    // The position is set by hand to put seat 0 one step from winning; no die is pending, as the
    // last play cleared it.
    game.current = 0;
    game.seats[0] = {H, H, H, 55};
    moves = roll(game, 1);
    ASSERT_EQ(moves.size(), 1u);
    turn = playMove(game, moves[0]);
    ASSERT_TRUE(turn);
    EXPECT_TRUE(turn->won);
    EXPECT_EQ(game.winner, 0);
    EXPECT_EQ(game.current, 0);
    EXPECT_TRUE(roll(game, 6).empty()) << "nothing after the winner";
}

TEST(LudoLocalGame, AGameOfRandomTurnsAlwaysEndsWithOneWinner) {
    // Whole games with Robo's choice for everyone: tokens stay in range and somebody wins.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
        const quorvy::Random random = quorvy::seededRandom(seed);
        // The remainder gives 0, 1 or 2, so the seeds spread over games of two, three and four
        // players.
        LocalGame game = newLocalGame(2 + static_cast<int>(seed % 3));
        int rolls = 0;
        // The cap turns a game that never ends into a failed assertion on the winner instead of a
        // hanging test.
        while (!game.winner && rolls < 5000) {
            ++rolls;
            const std::vector<Move> moves = roll(game, quorvy::randomInt(random, 1, 6));
            if (moves.empty()) {
                passTurn(game);
                continue;
            }
            // A move picked from the list `roll` returned must be accepted, which ties the two
            // functions together.
            ASSERT_TRUE(playMove(game, moves[static_cast<std::size_t>(roboChoice(moves))]));
            for (const Tokens& tokens : game.seats) {
                for (int p : tokens) {
                    EXPECT_GE(p, kBase);
                    EXPECT_LE(p, kHome);
                }
            }
        }
        ASSERT_TRUE(game.winner) << "seed " << seed;
        EXPECT_TRUE(hasWon(game.seats[static_cast<std::size_t>(*game.winner)]));
    }
}

TEST(LudoLocalGame, Messages) {
    EXPECT_EQ(startMessage("Mia", 0), "Mia (Red) starts!");
    EXPECT_EQ(turnMessage("You", 0), "Your turn (Red)");
    EXPECT_EQ(turnMessage("Robo", 1), "Robo's turn (Green)");
    // A name ending in s takes only an apostrophe.
    EXPECT_EQ(turnMessage("James", 3), "James' turn (Blue)");
    EXPECT_EQ(extraTurnMessage("Robo", 1), "Robo (Green) — extra turn!");
    EXPECT_EQ(noMovesMessage("Mia", 6), "Mia rolled 6 — no moves!");
    EXPECT_EQ(pickTokenMessage("Mia", 4), "Mia: pick a token to move 4");
    EXPECT_EQ(winMessage("Sam"), "Sam wins! 🎉");
}

// ---------------------------------------------------------------------------------------------
// The die

TEST(Dice, EightTumblingFacesThenTheValue) {
    // Eight numbers feed the tumbling faces and the ninth the value. The expected results fit 1 +
    // floor(6 × v): 0.17 gives 2, 0.5 gives 4 and 0.999 gives 6. A tenth draw would run past the
    // script and fail the test.
    const dice::DieRoll roll =
        dice::rollDie(fixed({0.0, 0.17, 0.34, 0.5, 0.67, 0.84, 0.999, 0.2, 0.9}));
    EXPECT_EQ(roll.tumble, (std::array<int, 8>{1, 2, 3, 4, 5, 6, 6, 2}));
    EXPECT_EQ(roll.value, 6);
    EXPECT_EQ(dice::kRollDurationMs, 640);
    EXPECT_EQ(dice::dieFace(1), "⚀");
    EXPECT_EQ(dice::dieFace(6), "⚅");
    EXPECT_EQ(dice::dieFace(0), "🎲");
    // Every face and value is a die value, and all six turn up.
    const quorvy::Random random = quorvy::seededRandom(11);
    std::set<int> values;
    // Range checks cover the tumbling faces; the values are gathered in a set, which has to end up
    // as exactly 1 to 6.
    for (int i = 0; i < 200; ++i) {
        const dice::DieRoll r = dice::rollDie(random);
        for (int face : r.tumble) {
            EXPECT_GE(face, 1);
            EXPECT_LE(face, 6);
        }
        values.insert(r.value);
    }
    EXPECT_EQ(values, (std::set<int>{1, 2, 3, 4, 5, 6}));
}

}  // namespace
}  // namespace quorvy::ludo
