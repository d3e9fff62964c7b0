// Connect Four online: move reading, refusals in their order, the drop, the win scan and draws.
#include "online/rules/tests/online_rules_test_support.h"

#include <gtest/gtest.h>

namespace quorvy::online {
namespace {

using testing::playAll;
using testing::rulesOf;
using testing::startGame;

// Drives the Connect Four rule set through its JSON interface with column drops and compares the
// states it returns. The board is a flat list of 42 cells, row by row from the top, so a cell is
// row × 7 + column and the bottom row is 35 to 41. The first player drops red and the second
// yellow, while winners and scores are given by player id.
const RuleSet& c4() { return rulesOf("connect-four"); }
Json col(int c) { return Json{{"column", c}}; }

TEST(ConnectFourOnline, ParseMoveAcceptsOnlyAWholeColumn) {
    // A whole floating 3.0 is cleaned to 3, while fractions, texts and columns outside 0..6 are
    // refused, as is a record with another field name.
    const std::vector<std::pair<Json, std::optional<Json>>> cases = {
        {col(0), col(0)},          {col(6), col(6)},           {Json{{"column", 3.0}}, col(3)},
        {col(7), std::nullopt},    {col(-1), std::nullopt},    {Json{{"column", 0.5}}, std::nullopt},
        {Json{{"column", "1"}}, std::nullopt}, {Json{{"index", 1}}, std::nullopt}, {Json::array({1}), std::nullopt},
        {Json(nullptr), std::nullopt},
    };
    for (const auto& [raw, parsed] : cases) {
        SCOPED_TRACE(raw.dump());
        EXPECT_EQ(c4().parseMove(raw), parsed);
    }
}

TEST(ConnectFourOnline, DiscsLandInTheLowestEmptyRow) {
    Json s = startGame("connect-four", {"red", "yel"});
    EXPECT_EQ(s["board"].size(), 42u);
    EXPECT_TRUE(s["lastDrop"].is_null());
    s = c4().applyMove(s, "red", col(3), 0);
    // The first disc falls to the bottom row: 5 × 7 + 3 = 38.
    EXPECT_EQ(s["board"][5 * 7 + 3], "red");
    EXPECT_EQ(s["lastDrop"], (Json{{"row", 5}, {"column", 3}}));
    s = c4().applyMove(s, "yel", col(3), 0);
    // The next disc lands on top, at 4 × 7 + 3 = 31. The cell holds the colour "yellow", not the
    // player id "yel".
    EXPECT_EQ(s["board"][4 * 7 + 3], "yellow");
    EXPECT_EQ(s["lastDrop"], (Json{{"row", 4}, {"column", 3}}));
    EXPECT_EQ(s["moveCount"], 2);
    EXPECT_EQ(c4().currentPlayerId(s), "red");
}

TEST(ConnectFourOnline, RefusalsComeInTheirOrder) {
    const Json start = startGame("connect-four", {"red", "yel"});
    // Six drops in one column alternate in colour, so the column fills without a four and red is
    // to move again.
    const Json full = playAll(c4(), start, {col(0), col(0), col(0), col(0), col(0), col(0)});
    ASSERT_FALSE(c4().isComplete(full));
    const Json won = playAll(c4(), start, {col(0), col(1), col(0), col(1), col(0), col(1), col(0)});
    ASSERT_TRUE(c4().isComplete(won));
    struct Case {
        std::string name;
        Json state;
        std::string player;
        Json move;
        std::string reason;
    };
    // Yellow dropping into the full column breaks two rules and is told about the turn; once the
    // game is won, that comes before both.
    const std::vector<Case> cases = {
        {"open column", full, "red", col(1), ""},
        {"six discs", full, "red", col(0), "That column is full."},
        {"not your turn before full", full, "yel", col(0), "It is not your turn."},
        {"finished first", won, "yel", col(0), "This game has already finished."},
        {"unreadable", full, "red", col(9), "That move could not be read."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Validation v = c4().validateMove(c.state, c.player, c.move);
        EXPECT_EQ(v.ok, c.reason.empty());
        EXPECT_EQ(v.reason, c.reason);
    }
}

TEST(ConnectFourOnline, WinsAreFoundInScanOrder) {
    struct Case {
        std::string name;
        std::vector<int> columns;
        std::vector<int> line;
        std::string winner;
    };
    // The expected line is compared in order, so each case also fixes the direction in which the
    // scan runs. In the diagonal case red holds 35, 29, 23 and 17, and the line is listed from the
    // top cell 17 down.
    const std::vector<Case> cases = {
        // Four reds up column 0: the scan meets row 2 first and runs down.
        {"vertical", {0, 1, 0, 1, 0, 1, 0}, {14, 21, 28, 35}, "red"},
        {"horizontal", {0, 0, 1, 1, 2, 2, 3}, {35, 36, 37, 38}, "red"},
        // Yellow wins on the bottom row with red stacked above.
        {"second player", {0, 1, 0, 2, 0, 3, 6, 4}, {36, 37, 38, 39}, "yel"},
        // Red diagonal rising to the right: found from its top cell going down-left.
        {"diagonal", {0, 1, 1, 2, 2, 3, 2, 3, 3, 6, 3}, {17, 23, 29, 35}, "red"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Json> moves;
        for (int column : c.columns) moves.push_back(col(column));
        const Json s = playAll(c4(), startGame("connect-four", {"red", "yel"}), moves);
        EXPECT_TRUE(s["isComplete"].get<bool>());
        EXPECT_EQ(s["winnerPlayerId"], c.winner);
        EXPECT_EQ(s["winningLine"], Json(c.line));
        EXPECT_EQ(c4().outcome(s).scores.at(c.winner), 3);
    }
}

TEST(ConnectFourOnline, AFullBoardWithoutFourIsADraw) {
    // Columns filled in the order 0 1 2 0 1 2 … then 3 4 5 …, then 6: the colours alternate in
    // pairs of rows so no four line up anywhere.
    std::vector<Json> moves;
    // Each block takes 18 discs, an even number, so red opens every block and the bottom row reads
    // R Y R R Y R R. Inside a block the colours form a checkerboard, whose diagonals are broken at
    // the next block after at most three cells.
    for (int block : {0, 3}) {
        for (int round = 0; round < 6; ++round)
            for (int c = block; c < block + 3; ++c) moves.push_back(col(c));
    }
    for (int round = 0; round < 6; ++round) moves.push_back(col(6));
    const Json s = playAll(c4(), startGame("connect-four", {"red", "yel"}), moves);
    EXPECT_TRUE(s["isComplete"].get<bool>());
    EXPECT_TRUE(s["isDraw"].get<bool>());
    // All 42 cells are filled, so the last drop ends the game without a winner.
    EXPECT_EQ(s["moveCount"], 42);
    EXPECT_EQ(c4().outcome(s).scores, (std::map<std::string, int>{{"red", 1}, {"yel", 1}}));
}

}  // namespace
}  // namespace quorvy::online
