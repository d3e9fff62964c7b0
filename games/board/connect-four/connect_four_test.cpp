// Connect Four checks: drops, the win scan in all four directions and its order, full boards,
// the window evaluation, and each computer level on fixed positions with fixed or seeded sources.

#include "games/board/connect-four/connect_four_ai.h"
#include "games/board/connect-four/connect_four_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace quorvy::connectfour {
namespace {

// Six rows of seven, top row first: R, Y, or '.' for an empty cell.
Board board(const std::vector<std::string>& rows) {
    EXPECT_EQ(rows.size(), static_cast<std::size_t>(kRows));
    Board b{};
    for (int r = 0; r < kRows && r < static_cast<int>(rows.size()); ++r) {
        EXPECT_EQ(rows[static_cast<std::size_t>(r)].size(), static_cast<std::size_t>(kColumns)) << rows[static_cast<std::size_t>(r)];
        for (int c = 0; c < kColumns && c < static_cast<int>(rows[static_cast<std::size_t>(r)].size()); ++c) {
            const char ch = rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            b[static_cast<std::size_t>(cellOf(r, c))] = ch == 'R' ? Disc::Red : (ch == 'Y' ? Disc::Yellow : Disc::None);
        }
    }
    return b;
}

// A source that hands out the given values in turn and fails the test if asked for more.
Random fixed(std::vector<double> values) {
    auto next = std::make_shared<std::size_t>(0);
    return [values = std::move(values), next]() {
        if (*next >= values.size()) {
            ADD_FAILURE() << "random source asked for more values than expected";
            return 0.0;
        }
        return values[(*next)++];
    };
}

// ---------------------------------------------------------------------------------------------
// Rules

TEST(ConnectFourRules, DropsLandInTheLowestEmptyRowAndPassTheTurn) {
    Game game = newGame();
    EXPECT_EQ(game.toMove, Disc::Red);
    auto next = applyMove(game, 3);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->board[static_cast<std::size_t>(cellOf(5, 3))], Disc::Red);
    EXPECT_EQ(next->lastDrop, (Drop{5, 3}));
    EXPECT_EQ(next->toMove, Disc::Yellow);
    EXPECT_EQ(next->moveCount, 1);
    next = applyMove(*next, 3);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->lastDrop, (Drop{4, 3}));
    EXPECT_EQ(next->board[static_cast<std::size_t>(cellOf(4, 3))], Disc::Yellow);
    EXPECT_EQ(game, newGame()) << "the input round is not changed";
    EXPECT_EQ(newGame(Disc::Yellow).toMove, Disc::Yellow);
}

TEST(ConnectFourRules, FullColumnsOffBoardColumnsAndFinishedRoundsAreRefused) {
    Game game = newGame();
    for (int i = 0; i < kRows; ++i) game = *applyMove(game, 0);
    EXPECT_TRUE(isColumnFull(game.board, 0));
    EXPECT_FALSE(landingRow(game.board, 0));
    EXPECT_EQ(checkMove(game, 0), MoveError::ColumnFull);
    EXPECT_FALSE(applyMove(game, 0));
    EXPECT_EQ(checkMove(game, -1), MoveError::OffBoard);
    EXPECT_EQ(checkMove(game, 7), MoveError::OffBoard);
    EXPECT_EQ(openColumns(game.board), (std::vector<int>{1, 2, 3, 4, 5, 6}));

    Game won = newGame();
    for (int column : {0, 1, 0, 1, 0, 1, 0}) won = *applyMove(won, column);
    EXPECT_EQ(won.result.status, Status::Won);
    EXPECT_EQ(won.toMove, Disc::Red) << "the turn stays with the winner";
    EXPECT_EQ(checkMove(won, 3), MoveError::GameOver);
}

TEST(ConnectFourRules, WinScanTable) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Status status;
        Disc winner;
        Line line;
    };
    const Case cases[] = {
        {"across",
         {".......", ".......", ".......", ".......", "YYY....", "YRRRR.."},
         Status::Won, Disc::Red, {cellOf(5, 1), cellOf(5, 2), cellOf(5, 3), cellOf(5, 4)}},
        {"down",
         {".......", ".......", "......Y", "R.....Y", "R.....Y", "RR....Y"},
         Status::Won, Disc::Yellow, {cellOf(2, 6), cellOf(3, 6), cellOf(4, 6), cellOf(5, 6)}},
        {"down-right",
         {".......", ".......", "R......", "YR.....", "YYR....", "YYRR..."},
         Status::Won, Disc::Red, {cellOf(2, 0), cellOf(3, 1), cellOf(4, 2), cellOf(5, 3)}},
        // Rising to the right: found from its top end going down-left.
        {"up-right",
         {".......", ".......", "......Y", ".....YR", "....YRR", "...YRRR"},
         Status::Won, Disc::Yellow, {cellOf(2, 6), cellOf(3, 5), cellOf(4, 4), cellOf(5, 3)}},
        // A run of five is reported from its first cell.
        {"five across",
         {".......", ".......", ".......", ".......", ".......", "RRRRR.."},
         Status::Won, Disc::Red, {cellOf(5, 0), cellOf(5, 1), cellOf(5, 2), cellOf(5, 3)}},
        // Two fours: the one starting at the earlier cell in row-major order wins the scan.
        {"two fours",
         {".......", ".......", "Y......", "Y......", "Y......", "YRRRR.."},
         Status::Won, Disc::Yellow, {cellOf(2, 0), cellOf(3, 0), cellOf(4, 0), cellOf(5, 0)}},
        // From the same start cell, across is tried before down.
        {"across before down",
         {".......", ".......", "RRRR...", "R......", "R......", "R......"},
         Status::Won, Disc::Red, {cellOf(2, 0), cellOf(2, 1), cellOf(2, 2), cellOf(2, 3)}},
        // Full board whose last disc (top right) made a four: a win, not a draw.
        {"full board with a four",
         {"YRYRRRR", "RYRYRYY", "YRYRYRY", "YRYRYRY", "RYRYRYR", "RYRYRYR"},
         Status::Won, Disc::Red, {cellOf(0, 3), cellOf(0, 4), cellOf(0, 5), cellOf(0, 6)}},
        {"full board draw",
         {"RYRYRYR", "RYRYRYR", "YRYRYRY", "YRYRYRY", "RYRYRYR", "RYRYRYR"},
         Status::Draw, Disc::None, {}},
        {"three only",
         {".......", ".......", ".......", "R......", "R......", "RYY.Y.."},
         Status::Playing, Disc::None, {}},
    };
    for (const Case& c : cases) {
        const Board b = board(c.rows);
        const Evaluation e = evaluate(b);
        EXPECT_EQ(e.status, c.status) << c.name;
        EXPECT_EQ(e.winner, c.winner) << c.name;
        if (c.status == Status::Won) {
            ASSERT_TRUE(e.line) << c.name;
            EXPECT_EQ(*e.line, c.line) << c.name;
            for (int cell : *e.line) EXPECT_TRUE(makesFour(b, cell)) << c.name << " cell " << cell;
        } else {
            EXPECT_FALSE(e.line) << c.name;
        }
    }
}

TEST(ConnectFourRules, FullBoardWinFromTheLastDropOfARound) {
    // Fill the board so that the 42nd disc completes a row; the round must end as a win.
    Game game = newGame();
    game.board = board({"YRYRRR.", "RYRYRYY", "YRYRYRY", "YRYRYRY", "RYRYRYR", "RYRYRYR"});
    game.toMove = Disc::Red;
    ASSERT_EQ(evaluate(game.board).status, Status::Playing);
    const auto last = applyMove(game, 6);
    ASSERT_TRUE(last);
    EXPECT_TRUE(isFull(last->board));
    EXPECT_EQ(last->result.status, Status::Won);
    EXPECT_EQ(last->result.winner, Disc::Red);
}

TEST(ConnectFourRules, TheLastDropTestAgreesWithTheWholeBoardScan) {
    // Random games: the round ends exactly when the last drop makes a four or fills the board.
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const Random random = seededRandom(seed);
        Game game = newGame();
        while (!game.result.isOver()) {
            const std::vector<int> open = openColumns(game.board);
            const int column = open[static_cast<std::size_t>(randomIndex(random, static_cast<int>(open.size())))];
            const Game next = *applyMove(game, column);
            const bool four = makesFour(next.board, next.lastDrop->cell());
            EXPECT_EQ(next.result.status == Status::Won, four) << "seed " << seed;
            if (four) {
                EXPECT_EQ(next.result.winner, game.toMove);
            } else {
                EXPECT_EQ(next.result.status == Status::Draw, isFull(next.board));
            }
            game = next;
        }
    }
}

TEST(ConnectFourRules, SeatsAndNames) {
    EXPECT_EQ(seatDisc(0), Disc::Red);
    EXPECT_EQ(seatDisc(1), Disc::Yellow);
    EXPECT_EQ(otherDisc(Disc::Red), Disc::Yellow);
    EXPECT_EQ(otherDisc(Disc::Yellow), Disc::Red);
    EXPECT_EQ(otherDisc(Disc::None), Disc::Red);
    EXPECT_EQ(parseDisc(discText(Disc::Yellow)), Disc::Yellow);
    EXPECT_EQ(parseDisc(discText(Disc::Red)), Disc::Red);
    EXPECT_FALSE(parseDisc("blue"));
}

// ---------------------------------------------------------------------------------------------
// Evaluation

TEST(ConnectFourAi, EvaluationTable) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        Disc computer;
        int score;
    };
    const Case cases[] = {
        {"empty", {".......", ".......", ".......", ".......", ".......", "......."}, Disc::Red, 0},
        {"centre disc", {".......", ".......", ".......", ".......", ".......", "...R..."}, Disc::Red, 5},
        {"opponent centre disc", {".......", ".......", ".......", ".......", ".......", "...R..."}, Disc::Yellow, 0},
        // Windows across from columns 0, 1, 2: three own + empty 60, two own + two empty 8.
        {"three own across", {".......", ".......", ".......", ".......", ".......", "RRR...."}, Disc::Red, 68},
        // The same board for the other side: three of the opponent's −80; two of theirs count 0.
        {"three theirs across", {".......", ".......", ".......", ".......", ".......", "RRR...."}, Disc::Yellow, -80},
        // Centre stack of three: 15 for the centre, 60 + 8 for the vertical windows.
        {"centre stack", {".......", ".......", ".......", "...Y...", "...Y...", "...Y..."}, Disc::Yellow, 83},
        // A four across: 10 000 for it, the window beside it (RRR + empty) 60, the next 8.
        {"four own", {".......", ".......", ".......", ".......", ".......", "RRRR..."}, Disc::Red, 10'000 + 60 + 8 + 5},
        {"four theirs", {".......", ".......", ".......", ".......", ".......", "RRRR..."}, Disc::Yellow, -10'000 - 80},
        // Windows holding both colours score nothing (the centre disc is the opponent's).
        {"blocked", {".......", ".......", ".......", ".......", ".......", "RRRY..."}, Disc::Red, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(evaluatePosition(board(c.rows), c.computer), c.score) << c.name;
}

// ---------------------------------------------------------------------------------------------
// Computer levels

TEST(ConnectFourAi, LevelsAndDelay) {
    for (Level level : {Level::Easy, Level::Medium, Level::Hard}) EXPECT_EQ(parseLevel(levelId(level)), level);
    EXPECT_FALSE(parseLevel("expert"));
    EXPECT_EQ(thinkingDelayMs(fixed({0.0})), 500);
    EXPECT_EQ(thinkingDelayMs(fixed({0.999999})), 950);
    const Random seeded = seededRandom(7);
    for (int i = 0; i < 500; ++i) {
        const int d = thinkingDelayMs(seeded);
        EXPECT_GE(d, 500);
        EXPECT_LE(d, 950);
    }
}

TEST(ConnectFourAi, EasyTakesAWinSixTimesInTen) {
    // Yellow (the computer) wins at column 6; the other columns are open.
    const Board b = board({".......", ".......", ".......", "......Y", "R.....Y", "RR....Y"});
    EXPECT_EQ(winningColumn(b, Disc::Yellow), 6);
    EXPECT_EQ(chooseMove(b, Disc::Yellow, Level::Easy, fixed({0.59})), 6);
    // Above the chance: any open column, drawn uniformly (7 open columns: 0.5 → index 3).
    EXPECT_EQ(chooseMove(b, Disc::Yellow, Level::Easy, fixed({0.6, 0.5})), 3);
    // Without a win nothing is drawn for the chance.
    const Board quiet = board({".......", ".......", ".......", ".......", ".......", "R......"});
    EXPECT_EQ(chooseMove(quiet, Disc::Yellow, Level::Easy, fixed({0.0})), 0);
    EXPECT_EQ(chooseMove(quiet, Disc::Yellow, Level::Easy, fixed({0.99})), 6);
}

TEST(ConnectFourAi, MediumWinsBeforeBlockingAndBlocksBeforeGuessing) {
    // Both sides have three down: yellow (computer) at column 1, red at column 0.
    const Board both = board({".......", ".......", ".......", "RY.....", "RY.....", "RY....."});
    EXPECT_EQ(chooseMove(both, Disc::Yellow, Level::Medium, fixed({})), 1);
    // Only red threatens (across at column 4): block it.
    const Board threat = board({".......", ".......", ".......", ".......", "YY.....", "RRR...."});
    EXPECT_EQ(chooseMove(threat, Disc::Yellow, Level::Medium, fixed({})), 3);
}

TEST(ConnectFourAi, MediumWeightsColumnsTowardsTheCentre) {
    const Board empty{};
    // Weights 1 2 3 4 3 2 1 (total 16): cumulative ends 1 3 6 10 13 15 16.
    struct Case {
        double r;
        int column;
    };
    for (const Case& c : {Case{0.0, 0}, Case{1.0 / 16, 1}, Case{2.99 / 16, 1}, Case{3.0 / 16, 2}, Case{6.0 / 16, 3},
                          Case{9.99 / 16, 3}, Case{10.0 / 16, 4}, Case{15.0 / 16, 6}, Case{0.999999, 6}}) {
        EXPECT_EQ(chooseMove(empty, Disc::Yellow, Level::Medium, fixed({c.r})), c.column) << c.r;
    }
    // A full centre column drops out of the weights: 1 2 3 3 2 1 (total 12).
    const Board fullCentre = board({"...R...", "...Y...", "...R...", "...Y...", "...R...", "...Y..."});
    EXPECT_EQ(chooseMove(fullCentre, Disc::Yellow, Level::Medium, fixed({6.0 / 12})), 4);
    EXPECT_EQ(chooseMove(fullCentre, Disc::Yellow, Level::Medium, fixed({5.99 / 12})), 2);
}

TEST(ConnectFourAi, HardWinsAtOnceAndBlocks) {
    // Red (computer) can win at column 4, yellow threatens at column 0: winning comes first.
    const Board win = board({".......", ".......", ".......", "Y......", "Y......", "YRRR..."});
    EXPECT_EQ(hardMove(win, Disc::Red), 4);
    EXPECT_EQ(hardMove(board({".......", ".......", ".......", ".......", "Y......", "RRR.YY."}), Disc::Red), 3);
    // Yellow (computer) must block red's three across.
    const Board block = board({".......", ".......", ".......", ".......", ".Y.....", "YRRR..."});
    EXPECT_EQ(hardMove(block, Disc::Yellow), 4);
    // A red threat down the centre.
    const Board down = board({".......", ".......", ".......", "...R...", "...R..Y", "...R..Y"});
    EXPECT_EQ(hardMove(down, Disc::Yellow), 3);
    EXPECT_EQ(chooseMove(down, Disc::Yellow, Level::Hard, fixed({})), 3) << "hard draws nothing at random";
}

TEST(ConnectFourAi, HardAvoidsAColumnThatHandsOverAWin) {
    // Red wins at (4, 3) as soon as column 3 holds a disc; yellow must not drop there.
    const Board b = board({".......", ".......", ".......", ".......", ".RR.R..", ".YR.Y.Y"});
    ASSERT_FALSE(winningColumn(b, Disc::Red));
    const std::vector<ColumnScore> scores = scoreColumns(b, Disc::Yellow);
    const auto column3 = std::find_if(scores.begin(), scores.end(), [](const ColumnScore& s) { return s.column == 3; });
    ASSERT_NE(column3, scores.end());
    EXPECT_EQ(column3->score, -(kWinScore + kHardDepth - 2));
    EXPECT_NE(hardMove(b, Disc::Yellow), 3);
}

TEST(ConnectFourAi, HardPicksTheFirstBestColumnInSearchOrder) {
    // On the pruned root, the choice must match the exact full-window values: the first column
    // in the order 3 2 4 1 5 0 6 that reaches the best value.
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        const Random random = seededRandom(seed);
        Game game = newGame();
        const int plies = randomInt(random, 0, 14);
        for (int i = 0; i < plies && !game.result.isOver(); ++i) {
            const std::vector<int> open = openColumns(game.board);
            game = *applyMove(game, open[static_cast<std::size_t>(randomIndex(random, static_cast<int>(open.size())))]);
        }
        if (game.result.isOver()) continue;
        const std::vector<ColumnScore> scores = scoreColumns(game.board, game.toMove);
        ASSERT_FALSE(scores.empty());
        int best = scores.front().score;
        int expected = scores.front().column;
        for (const ColumnScore& s : scores) {
            if (s.score > best) {
                best = s.score;
                expected = s.column;
            }
        }
        EXPECT_EQ(hardMove(game.board, game.toMove), expected) << "seed " << seed;
    }
    // The empty board: every value is known in advance only through the search, but the pick
    // must be the centre, which the evaluation favours and the order tries first.
    EXPECT_EQ(hardMove(Board{}, Disc::Red), 3);
}

TEST(ConnectFourAi, AQuickerWinScoresHigher) {
    // Immediate win: 100 000 + 4 plies left after the root drop.
    const Board b = board({".......", ".......", ".......", "R......", "R......", "R.YY..."});
    const std::vector<ColumnScore> scores = scoreColumns(b, Disc::Red);
    const auto column0 = std::find_if(scores.begin(), scores.end(), [](const ColumnScore& s) { return s.column == 0; });
    ASSERT_NE(column0, scores.end());
    EXPECT_EQ(column0->score, kWinScore + kHardDepth - 1);
}

TEST(ConnectFourAi, FullBoardsAndCancelledSearchesGiveNothing) {
    const Board full = board({"RYRYRYR", "RYRYRYR", "YRYRYRY", "YRYRYRY", "RYRYRYR", "RYRYRYR"});
    for (Level level : {Level::Easy, Level::Medium, Level::Hard}) EXPECT_FALSE(chooseMove(full, Disc::Red, level, fixed({})));
    CancelFlag cancel{true};
    EXPECT_FALSE(chooseMove(Board{}, Disc::Red, Level::Hard, fixed({}), &cancel));
    EXPECT_TRUE(scoreColumns(Board{}, Disc::Red, kHardDepth, &cancel).empty());
}

}  // namespace
}  // namespace quorvy::connectfour
