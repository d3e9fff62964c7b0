// Tic Tac Toe online: move reading, refusals in their order, the line order of a win, draws,
// scores and resignation.
#include "online/rules/tests/online_rules_test_support.h"

#include <gtest/gtest.h>

namespace quorvy::online {
namespace {

using testing::playAll;
using testing::rulesOf;
using testing::startGame;

// Plays tic-tac-toe only through the public rule-set calls, with states and moves as JSON.
// Positions are built by playAll, which validates each move before applying it, or by a direct
// applyMove when one move is enough. Cells are numbered 0 to 8 row by row, and the first player in
// the list has seat 0 and plays X. States are passed by value and never changed in place, so one
// start state can serve several cases.
const RuleSet& ttt() { return rulesOf("tic-tac-toe"); }
// Does no range check.
Json cell(int i) { return Json{{"index", i}}; }

TEST(TicTacToeOnline, ParseMoveAcceptsOnlyAWholeCellIndex) {
    struct Case {
        Json raw;
        std::optional<Json> parsed;
    };
    const std::vector<Case> cases = {
        {Json{{"index", 0}}, cell(0)},
        {Json{{"index", 8}}, cell(8)},
        {Json{{"index", 2.0}}, cell(2)},  // a whole number written with a fraction part
        {Json{{"index", 4}, {"extra", "ignored"}}, cell(4)},
        {Json{{"index", 9}}, std::nullopt},
        {Json{{"index", -1}}, std::nullopt},
        {Json{{"index", 2.5}}, std::nullopt},
        {Json{{"index", "3"}}, std::nullopt},
        {Json{{"index", nullptr}}, std::nullopt},
        {Json{{"index", true}}, std::nullopt},
        {Json::object(), std::nullopt},
        {Json::array({4}), std::nullopt},
        {Json(nullptr), std::nullopt},
        {Json(4), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw.dump());
        // JSON equality holds between 2 and 2.0, so that row proves the value is accepted, not
        // which number type comes back. The row with an extra member does prove that only "index"
        // is kept.
        EXPECT_EQ(ttt().parseMove(c.raw), c.parsed);
    }
}

TEST(TicTacToeOnline, RefusalsComeInTheirOrder) {
    const Json start = startGame("tic-tac-toe", {"ann", "bob"});
    const Json afterCentre = ttt().applyMove(start, "ann", cell(4), 0);
    // ann: 0 1 2 in a row; bob: 3 4.
    const Json won = playAll(ttt(), start, {cell(0), cell(3), cell(1), cell(4), cell(2)});
    // The rows for a finished game mean nothing unless this line of play has really ended it.
    ASSERT_TRUE(ttt().isComplete(won));
    struct Case {
        std::string name;
        Json state;
        std::string player;
        Json move;
        std::string reason;  // empty: accepted
    };
    // Rows that break two rules fix the order of the checks. After ann takes the centre, her
    // second try at cell 4 is both out of turn and on a taken cell, and the turn message must win.
    const std::vector<Case> cases = {
        {"first move", start, "ann", cell(4), ""},
        {"second seat first", start, "bob", cell(4), "It is not your turn."},
        {"stranger", start, "eve", cell(4), "It is not your turn."},
        {"taken cell", afterCentre, "bob", cell(4), "That square is already taken."},
        {"free cell", afterCentre, "bob", cell(0), ""},
        {"wrong player on a taken cell", afterCentre, "ann", cell(4), "It is not your turn."},
        {"finished beats wrong turn", won, "ann", cell(8), "This game has already finished."},
        {"finished, any player", won, "bob", cell(8), "This game has already finished."},
        {"unreadable move", afterCentre, "bob", Json{{"index", 12}}, "That move could not be read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Validation v = ttt().validateMove(c.state, c.player, c.move);
        EXPECT_EQ(v.ok, c.reason.empty());
        EXPECT_EQ(v.reason, c.reason);
        if (!v.ok) {
            // Applying a refused move has to give back an equal state, so a caller that skips
            // validation still cannot change the game.
            EXPECT_EQ(ttt().applyMove(c.state, c.player, c.move, 0), c.state);
        }
    }
}

TEST(TicTacToeOnline, AMoveMarksTheSeatAndPassesTheTurn) {
    const Json start = startGame("tic-tac-toe", {"ann", "bob"});
    // An empty cell is a JSON null, not an empty string, and all nine cells are present from the
    // start.
    EXPECT_EQ(start["board"], Json(std::vector<std::nullptr_t>(9, nullptr)));
    EXPECT_EQ(start["moveCount"], 0);
    EXPECT_TRUE(start["winningLine"].is_null());
    const Json one = ttt().applyMove(start, "ann", cell(4), 0);
    EXPECT_EQ(one["board"][4], "X");
    EXPECT_EQ(one["turnIndex"], 1);
    EXPECT_EQ(one["moveCount"], 1);
    const Json two = ttt().applyMove(one, "bob", cell(0), 0);
    EXPECT_EQ(two["board"][0], "O");
    EXPECT_EQ(two["turnIndex"], 0);
    // Two moves bring the turn back round: seat 0, then 1, then 0 again.
    EXPECT_EQ(ttt().currentPlayerId(two), "ann");
}

TEST(TicTacToeOnline, TheFirstCompleteLineInOrderWinsAndKeepsTheTurn) {
    // X: 1 2 3 6, O: 4 5 7 8 — X's last move on 0 completes row 0 and column 0 at once; rows are
    // tested first.
    const Json s = playAll(ttt(), startGame("tic-tac-toe", {"ann", "bob"}),
                           {cell(1), cell(4), cell(2), cell(5), cell(3), cell(7), cell(6), cell(8), cell(0)});
    EXPECT_TRUE(s["isComplete"].get<bool>());
    EXPECT_EQ(s["winnerPlayerId"], "ann");
    // Column 0 would have given 0, 3, 6.
    EXPECT_EQ(s["winningLine"], Json({0, 1, 2}));
    EXPECT_EQ(s["turnIndex"], 0);
    // The ninth move also fills the board, so a win has to be recognised before a full board is
    // called a draw.
    EXPECT_EQ(s["moveCount"], 9);
    EXPECT_FALSE(s["isDraw"].get<bool>());
    // turnIndex still names ann's seat, but a finished game has nobody to move.
    EXPECT_EQ(ttt().currentPlayerId(s), std::nullopt);
    const Outcome o = ttt().outcome(s);
    EXPECT_EQ(o.winnerPlayerId, "ann");
    // A win scores 3 to 0, while the draw in the next test gives 1 to each player.
    EXPECT_EQ(o.scores, (std::map<std::string, int>{{"ann", 3}, {"bob", 0}}));
}

TEST(TicTacToeOnline, AFullBoardWithoutALineIsADraw) {
    // X O X / X O O / O X X
    const Json s = playAll(ttt(), startGame("tic-tac-toe", {"ann", "bob"}),
                           {cell(0), cell(1), cell(2), cell(4), cell(3), cell(5), cell(7), cell(6), cell(8)});
    EXPECT_TRUE(s["isComplete"].get<bool>());
    EXPECT_TRUE(s["isDraw"].get<bool>());
    EXPECT_TRUE(s["winnerPlayerId"].is_null());
    // The member stays present as null, which is also how a running game is written.
    EXPECT_TRUE(s["winningLine"].is_null());
    EXPECT_EQ(s["turnIndex"], 0);  // the last mover's seat is kept
    EXPECT_EQ(ttt().outcome(s).scores, (std::map<std::string, int>{{"ann", 1}, {"bob", 1}}));
}

TEST(TicTacToeOnline, ResigningGivesTheOtherPlayerTheWin) {
    const Json s = ttt().applyMove(startGame("tic-tac-toe", {"ann", "bob"}), "ann", cell(4), 0);
    const Json r = ttt().resign(s, "bob");
    EXPECT_TRUE(ttt().isComplete(r));
    EXPECT_EQ(ttt().outcome(r).winnerPlayerId, "ann");
    // An id without a seat changes nothing, so the state comes back equal.
    EXPECT_EQ(ttt().resign(s, "eve"), s);
    EXPECT_EQ(ttt().resign(r, "ann"), r);  // a finished game stays as it ended
}

}  // namespace
}  // namespace quorvy::online
