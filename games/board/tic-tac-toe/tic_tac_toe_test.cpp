// Tic Tac Toe checks: the line table and its order, draws, refused moves, and each computer
// level's choices on small positions with fixed or seeded random sources.

#include "games/board/tic-tac-toe/tic_tac_toe_ai.h"
#include "games/board/tic-tac-toe/tic_tac_toe_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quorvy::tictactoe {
namespace {

// "XO.X....." row by row: X, O, or '.' for an empty cell.
Board board(const std::string& cells) {
    EXPECT_EQ(cells.size(), 9u) << cells;
    Board b{};
    for (int i = 0; i < kCellCount && i < static_cast<int>(cells.size()); ++i) {
        b[i] = cells[i] == 'X' ? Mark::X : (cells[i] == 'O' ? Mark::O : Mark::None);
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

const Random kNoDraws = fixed({});

// ---------------------------------------------------------------------------------------------
// Rules

TEST(TicTacToeRules, EvaluationTable) {
    struct Case {
        const char* cells;
        Status status;
        Mark winner;
        Line line;
    };
    const Case cases[] = {
        {"XXXOO....", Status::Won, Mark::X, {0, 1, 2}},
        {"OO.XXX...", Status::Won, Mark::X, {3, 4, 5}},
        {"X.X.X.OOO", Status::Won, Mark::O, {6, 7, 8}},
        {"OX.OX.O..", Status::Won, Mark::O, {0, 3, 6}},
        {"OX..X..XO", Status::Won, Mark::X, {1, 4, 7}},
        {"X.OX.O..O", Status::Won, Mark::O, {2, 5, 8}},
        {"XO.OX...X", Status::Won, Mark::X, {0, 4, 8}},
        {"X.OXO.O.X", Status::Won, Mark::O, {2, 4, 6}},
        // Two lines at once: the first in table order is reported.
        {"XXXX..X..", Status::Won, Mark::X, {0, 1, 2}},
        {"X.OXO.XO.", Status::Won, Mark::X, {0, 3, 6}},
        {"OXXXOXXOO", Status::Won, Mark::O, {0, 4, 8}},  // full board with a line is a win
        {"XOXXOOOXX", Status::Draw, Mark::None, {}},
        {"XOXOXXOXO", Status::Draw, Mark::None, {}},
        {"XOXXOOOX.", Status::Playing, Mark::None, {}},
        {".........", Status::Playing, Mark::None, {}},
    };
    for (const Case& c : cases) {
        const Evaluation e = evaluate(board(c.cells));
        EXPECT_EQ(e.status, c.status) << c.cells;
        EXPECT_EQ(e.winner, c.winner) << c.cells;
        EXPECT_EQ(e.isOver(), c.status != Status::Playing) << c.cells;
        if (c.status == Status::Won) {
            ASSERT_TRUE(e.line.has_value()) << c.cells;
            EXPECT_EQ(*e.line, c.line) << c.cells;
        } else {
            EXPECT_FALSE(e.line.has_value()) << c.cells;
        }
    }
}

TEST(TicTacToeRules, EveryLineWinsForEitherMark) {
    for (const Line& line : kWinLines) {
        for (Mark m : {Mark::X, Mark::O}) {
            Board b{};
            for (int cell : line) b[cell] = m;
            const Evaluation e = evaluate(b);
            EXPECT_EQ(e, (Evaluation{Status::Won, m, line}));
            EXPECT_TRUE(hasLine(b, m));
            EXPECT_FALSE(hasLine(b, otherMark(m)));
        }
    }
}

TEST(TicTacToeRules, MarksAndCells) {
    EXPECT_EQ(otherMark(Mark::X), Mark::O);
    EXPECT_EQ(otherMark(Mark::O), Mark::X);
    EXPECT_EQ(otherMark(Mark::None), Mark::X);
    EXPECT_EQ(markText(Mark::X), "X");
    EXPECT_EQ(markText(Mark::O), "O");
    EXPECT_EQ(markText(Mark::None), "");
    EXPECT_EQ(parseMark("X"), Mark::X);
    EXPECT_EQ(parseMark("O"), Mark::O);
    EXPECT_EQ(parseMark("x"), std::nullopt);
    EXPECT_EQ(parseMark(""), std::nullopt);
    EXPECT_EQ(seatMark(0), Mark::X);
    EXPECT_EQ(seatMark(1), Mark::O);
    EXPECT_EQ(emptyCells(board("X.O.X..OX")), (std::vector<int>{1, 3, 5, 6}));
    EXPECT_EQ(emptyCells(board(".........")).size(), 9u);
    EXPECT_TRUE(emptyCells(board("XOXXOOOXX")).empty());
    EXPECT_TRUE(isFull(board("XOXXOOOXX")));
    EXPECT_FALSE(isFull(board("XOXXOOOX.")));
}

TEST(TicTacToeRules, CompletesLineOnlyThroughAnEmptyCell) {
    const Board b = board("XX.O.O..X");
    EXPECT_TRUE(completesLine(b, 2, Mark::X));   // row
    EXPECT_TRUE(completesLine(b, 4, Mark::X));   // diagonal 0-4-8
    EXPECT_TRUE(completesLine(b, 4, Mark::O));   // row 3-4-5
    EXPECT_FALSE(completesLine(b, 2, Mark::O));
    EXPECT_FALSE(completesLine(b, 6, Mark::X));
    EXPECT_FALSE(completesLine(b, 0, Mark::X));  // taken
    EXPECT_FALSE(completesLine(b, 9, Mark::X));  // off the board
}

TEST(TicTacToeRules, MovesPassTheTurnUntilTheRoundEnds) {
    Game g = newGame();
    EXPECT_EQ(g.toMove, Mark::X);
    EXPECT_EQ(newGame(Mark::O).toMove, Mark::O);
    EXPECT_EQ(newGame(Mark::None).toMove, Mark::X);
    // X wins along the diagonal on the fifth mark.
    for (int cell : {0, 1, 4, 2}) {
        const Mark mover = g.toMove;
        auto next = applyMove(g, cell);
        ASSERT_TRUE(next) << cell;
        EXPECT_EQ(next->board[cell], mover);
        EXPECT_EQ(next->toMove, otherMark(mover));
        EXPECT_FALSE(next->result.isOver());
        g = *next;
    }
    auto won = applyMove(g, 8);
    ASSERT_TRUE(won);
    EXPECT_EQ(won->result, (Evaluation{Status::Won, Mark::X, Line{0, 4, 8}}));
    EXPECT_EQ(won->toMove, Mark::X);  // the winner stays the mark to move
}

TEST(TicTacToeRules, NinthMarkGivesADrawOrAWin) {
    Game g = newGame();
    for (int cell : {0, 4, 8, 1, 7, 6, 2, 5}) g = applyMove(g, cell).value();
    // X O X / . O O / O X X with X to move; 3 fills the board without a line.
    auto draw = applyMove(g, 3);
    ASSERT_TRUE(draw);
    EXPECT_EQ(draw->result.status, Status::Draw);
    EXPECT_EQ(draw->result.winner, Mark::None);

    Game w = newGame();
    for (int cell : {0, 1, 2, 4, 3, 5, 7, 8}) w = applyMove(w, cell).value();
    // X O X / X O O / . X O: X on 6 is the ninth mark and completes the column 0-3-6.
    auto win = applyMove(w, 6);
    ASSERT_TRUE(win);
    EXPECT_EQ(win->result, (Evaluation{Status::Won, Mark::X, Line{0, 3, 6}}));
}

TEST(TicTacToeRules, IllegalMovesAreRefusedAndChangeNothing) {
    const Game start = applyMove(newGame(), 4).value();
    struct Case {
        int cell;
        MoveError error;
    };
    const Case cases[] = {{4, MoveError::Occupied}, {-1, MoveError::OffBoard},
                          {9, MoveError::OffBoard}, {100, MoveError::OffBoard},
                          {0, MoveError::Ok},       {8, MoveError::Ok}};
    for (const Case& c : cases) {
        EXPECT_EQ(checkMove(start, c.cell), c.error) << c.cell;
        EXPECT_EQ(applyMove(start, c.cell).has_value(), c.error == MoveError::Ok) << c.cell;
    }
    EXPECT_EQ(start.board, board("....X...."));  // the input is never changed

    Game over = newGame();
    for (int cell : {0, 3, 1, 4, 2}) over = applyMove(over, cell).value();
    ASSERT_TRUE(over.result.isOver());
    EXPECT_EQ(checkMove(over, 8), MoveError::GameOver);
    EXPECT_EQ(checkMove(over, 0), MoveError::GameOver);  // finished comes before taken
    EXPECT_FALSE(applyMove(over, 8).has_value());
}

// ---------------------------------------------------------------------------------------------
// Random helpers and the thinking delay

TEST(TicTacToeRandom, IndexAndDelayMapTheUnitInterval) {
    EXPECT_EQ(randomIndex(fixed({0.0}), 9), 0);
    EXPECT_EQ(randomIndex(fixed({0.5}), 9), 4);
    EXPECT_EQ(randomIndex(fixed({0.999999}), 9), 8);
    EXPECT_EQ(randomIndex(fixed({1.0}), 9), 8);   // a faulty source is kept in range
    EXPECT_EQ(randomIndex(fixed({-0.1}), 9), 0);
    EXPECT_EQ(randomIndex(kNoDraws, 1), 0);       // one choice draws nothing

    EXPECT_EQ(thinkingDelayMs(fixed({0.0})), 450);
    EXPECT_EQ(thinkingDelayMs(fixed({0.5})), 650);
    EXPECT_EQ(thinkingDelayMs(fixed({0.9999999})), 850);

    const Random r = seededRandom(7);
    int low = 10000, high = 0;
    for (int i = 0; i < 20000; ++i) {
        const int d = thinkingDelayMs(r);
        low = std::min(low, d);
        high = std::max(high, d);
    }
    EXPECT_EQ(low, 450);
    EXPECT_EQ(high, 850);
}

TEST(TicTacToeRandom, SeededSourceRepeatsAndStaysInRange) {
    const Random a = seededRandom(42), b = seededRandom(42), c = seededRandom(43);
    bool differs = false;
    for (int i = 0; i < 1000; ++i) {
        const double x = a(), y = b(), z = c();
        EXPECT_EQ(x, y);
        EXPECT_GE(x, 0.0);
        EXPECT_LT(x, 1.0);
        differs = differs || x != z;
    }
    EXPECT_TRUE(differs);
}

TEST(TicTacToeAi, LevelKeys) {
    for (Level l : {Level::Easy, Level::Medium, Level::Hard}) EXPECT_EQ(parseLevel(levelId(l)), l);
    EXPECT_EQ(levelId(Level::Hard), "hard");
    EXPECT_EQ(parseLevel("expert"), std::nullopt);
}

// Share of picks per cell over many seeded draws.
std::map<int, double> pickShares(const Board& b, Mark computer, Level level, std::uint64_t seed,
                                 int draws) {
    const Random r = seededRandom(seed);
    std::map<int, double> shares;
    for (int i = 0; i < draws; ++i) shares[chooseMove(b, computer, level, r).value()] += 1.0 / draws;
    return shares;
}

// ---------------------------------------------------------------------------------------------
// Easy

TEST(TicTacToeAi, EasyPicksAnyEmptyCellUniformly) {
    const Board b = board("XX.OO.X..");  // empty: 2, 5, 7, 8; both sides could win at once
    const std::vector<int> empty = emptyCells(b);
    for (std::size_t k = 0; k < empty.size(); ++k) {
        const double r = (k + 0.5) / empty.size();
        EXPECT_EQ(chooseMove(b, Mark::O, Level::Easy, fixed({r})), empty[k]) << r;
    }
    const auto shares = pickShares(b, Mark::O, Level::Easy, 11, 8000);
    ASSERT_EQ(shares.size(), empty.size());
    for (const auto& [cell, share] : shares) {
        EXPECT_TRUE(b[cell] == Mark::None) << cell;
        EXPECT_NEAR(share, 0.25, 0.03) << cell;
    }
}

// ---------------------------------------------------------------------------------------------
// Medium

TEST(TicTacToeAi, MediumWinsThenBlocksAtTheLowestCell) {
    struct Case {
        const char* cells;
        Mark computer;
        int expected;
    };
    const Case cases[] = {
        {"XX.OO....", Mark::O, 5},  // can win at 5 and must block at 2: wins
        {"XX.OO....", Mark::X, 2},
        {"O.O.O.XX.", Mark::O, 1},  // wins at 1 and at 8: the lowest is taken
        {"OX..X....", Mark::O, 7},  // nothing to win, blocks the column 1-4-7
        {"X.X.O.O.X", Mark::O, 1},  // two threats of X (1 and 5): blocks the lower
        {"XO.X.O..X", Mark::O, 4},  // X threatens 6 (column) and 4 (diagonal): blocks 4
    };
    for (const Case& c : cases) {
        const Board b = board(c.cells);
        // A win or a block never draws from the random source.
        EXPECT_EQ(chooseMove(b, c.computer, Level::Medium, kNoDraws), c.expected) << c.cells;
    }
}

TEST(TicTacToeAi, MediumTakesTheCentreSevenTimesInTen) {
    const Board b = board("X........");
    EXPECT_EQ(chooseMove(b, Mark::O, Level::Medium, fixed({0.0})), kCentre);
    EXPECT_EQ(chooseMove(b, Mark::O, Level::Medium, fixed({0.6999})), kCentre);
    // At 0.7 the centre draw fails and a second draw picks among the eight empty cells,
    // the centre included.
    EXPECT_EQ(chooseMove(b, Mark::O, Level::Medium, fixed({0.7, 0.0})), 1);
    EXPECT_EQ(chooseMove(b, Mark::O, Level::Medium, fixed({0.7, 3.5 / 8})), kCentre);
    EXPECT_EQ(chooseMove(b, Mark::O, Level::Medium, fixed({0.95, 0.99})), 8);
    // A taken centre makes no centre draw at all.
    EXPECT_EQ(chooseMove(board("....X...."), Mark::O, Level::Medium, fixed({0.0})), 0);

    for (std::uint64_t seed : {1u, 2u, 3u}) {
        const auto shares = pickShares(b, Mark::O, Level::Medium, seed, 20000);
        EXPECT_NEAR(shares.at(kCentre), 0.7 + 0.3 / 8, 0.015) << seed;
        for (int cell : {1, 2, 3, 5, 6, 7, 8}) EXPECT_NEAR(shares.at(cell), 0.3 / 8, 0.008) << seed;
        EXPECT_EQ(shares.count(0), 0u);
    }
}

// ---------------------------------------------------------------------------------------------
// Hard

TEST(TicTacToeAi, HardOpensAnywhereOnAnEmptyBoard) {
    const Board empty{};
    const std::vector<MoveScore> scores = hardMoveScores(empty, Mark::X);
    ASSERT_EQ(scores.size(), 9u);
    for (int cell = 0; cell < 9; ++cell) EXPECT_EQ(scores[cell], (MoveScore{cell, 0}));
    EXPECT_EQ(hardBestMoves(empty, Mark::O).size(), 9u);
    for (int k = 0; k < 9; ++k) {
        EXPECT_EQ(chooseMove(empty, Mark::X, Level::Hard, fixed({(k + 0.5) / 9})), k);
    }
}

TEST(TicTacToeAi, HardBestMovesOnKnownPositions) {
    struct Case {
        const char* cells;
        Mark computer;
        std::vector<int> best;
    };
    const Case cases[] = {
        {"X........", Mark::O, {4}},           // a corner opening must be answered in the centre
        {"....X....", Mark::O, {0, 2, 6, 8}},  // a centre opening must be answered in a corner
        {".X.......", Mark::O, {0, 2, 4, 7}},  // an edge opening: next to it, centre or opposite
        {"XX.OO....", Mark::O, {5}},           // win now rather than block
        {"X...O...X", Mark::O, {1, 3, 5, 7}},  // opposite corners: only an edge holds the draw
        {"OX..X....", Mark::O, {7}},           // the only block
    };
    for (const Case& c : cases) {
        EXPECT_EQ(hardBestMoves(board(c.cells), c.computer), c.best) << c.cells;
    }
}

TEST(TicTacToeAi, HardScoresPreferQuickWinsAndSlowLosses) {
    // O to move wins at once on 5 (10 − 1); the block on 2 makes two threats and wins on O's
    // next mark (10 − 3); everything else lets X win on its next mark (2 − 10).
    const std::vector<MoveScore> scores = hardMoveScores(board("XX.OO...."), Mark::O);
    std::map<int, int> byCell;
    for (const MoveScore& s : scores) byCell[s.cell] = s.score;
    EXPECT_EQ(byCell.at(5), 9);
    for (int cell : {6, 7, 8}) EXPECT_EQ(byCell.at(cell), -8) << cell;
    EXPECT_EQ(byCell.at(2), 7);

    // Lost whatever it does: blocking the diagonal on 8 only delays X's fork (4 − 10);
    // anything else loses on X's next mark (2 − 10).
    const Board lost = board("XO..X....");
    for (const MoveScore& s : hardMoveScores(lost, Mark::O)) {
        EXPECT_EQ(s.score, s.cell == 8 ? -6 : -8) << s.cell;
    }
    EXPECT_EQ(hardBestMoves(lost, Mark::O), (std::vector<int>{8}));
}

TEST(TicTacToeAi, HardOnAFinishedBoardTakesTheFirstEmptyCell) {
    const Board won = board("XXX.OO...");
    EXPECT_TRUE(hardMoveScores(won, Mark::O).empty());
    EXPECT_TRUE(hardBestMoves(won, Mark::O).empty());
    EXPECT_EQ(chooseMove(won, Mark::O, Level::Hard, kNoDraws), 3);
    for (Level l : {Level::Easy, Level::Medium, Level::Hard}) {
        EXPECT_EQ(chooseMove(board("XOXXOOOXX"), Mark::O, l, kNoDraws), std::nullopt);
    }
}

TEST(TicTacToeAi, HardPicksUniformlyAmongEquallyGoodMoves) {
    // X on opposite corners: the four edges hold the draw equally well.
    for (std::uint64_t seed : {5u, 6u}) {
        const auto shares = pickShares(board("X...O...X"), Mark::O, Level::Hard, seed, 8000);
        ASSERT_EQ(shares.size(), 4u);
        for (int cell : {1, 3, 5, 7}) EXPECT_NEAR(shares.at(cell), 0.25, 0.025) << cell;
    }
    const Board b = board("X...O...X");
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(chooseMove(b, Mark::O, Level::Hard, fixed({(k + 0.5) / 4})), 1 + 2 * k);
    }
}

// Plays every game the human could choose against every move the hard computer might pick,
// and counts the outcomes seen by the computer.
struct Tally {
    int games = 0, wins = 0, draws = 0, losses = 0;
};

void playAll(const Board& b, Mark toMove, Mark computer, std::map<Board, std::vector<int>>& memo,
             Tally& tally) {
    const Evaluation e = evaluate(b);
    if (e.isOver()) {
        ++tally.games;
        if (e.status == Status::Draw) ++tally.draws;
        else if (e.winner == computer) ++tally.wins;
        else ++tally.losses;
        return;
    }
    std::vector<int> moves;
    if (toMove == computer) {
        auto it = memo.find(b);
        if (it == memo.end()) it = memo.emplace(b, hardBestMoves(b, computer)).first;
        moves = it->second;
        EXPECT_FALSE(moves.empty());
    } else {
        moves = emptyCells(b);
    }
    for (int cell : moves) playAll(withMark(b, cell, toMove), otherMark(toMove), computer, memo, tally);
}

TEST(TicTacToeAi, HardNeverLosesWhoeverStarts) {
    std::map<Board, std::vector<int>> memo;
    Tally tally;
    for (Mark computer : {Mark::X, Mark::O}) {
        playAll(Board{}, Mark::X, computer, memo, tally);
    }
    EXPECT_EQ(tally.losses, 0);
    EXPECT_GT(tally.wins, 0);   // it punishes mistakes
    EXPECT_GT(tally.draws, 0);
    EXPECT_GT(tally.games, 1000);
    std::printf("hard vs every line: %d games, %d won, %d drawn, %d lost\n", tally.games,
                tally.wins, tally.draws, tally.losses);
}

TEST(TicTacToeAi, HardAgainstItselfAlwaysDraws) {
    const Random r = seededRandom(99);
    for (int game = 0; game < 20; ++game) {
        Game g = newGame(game % 2 == 0 ? Mark::X : Mark::O);
        // Skip the costly empty-board search: the opening is random among all nine anyway.
        g = applyMove(g, randomIndex(r, 9)).value();
        while (!g.result.isOver()) {
            g = applyMove(g, chooseMove(g.board, g.toMove, Level::Hard, r).value()).value();
        }
        EXPECT_EQ(g.result.status, Status::Draw) << game;
    }
}

}  // namespace
}  // namespace quorvy::tictactoe
