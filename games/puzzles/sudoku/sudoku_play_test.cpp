/*
 * Checks the round logic with GoogleTest on one 4 × 4 puzzle whose solution is known. The fixture
 * hands each of its tests a fresh state, which they drive through enterDigit and useHint, reading
 * back the outcome, grid, counters and conflicts. Scores and stars are checked from a table of
 * worked cases. The restore test starts from one valid record and damages a copy per case, so a
 * refusal can be tied to that single change.
 */
#include "games/puzzles/sudoku/sudoku_play.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvy::sudoku {
namespace {

Grid digits(const std::string& text) {
    Grid grid;
    // Spaces are skipped, so a grid can be written as one group per row.
    for (char ch : text)
        if (ch >= '0' && ch <= '9') grid.push_back(ch - '0');
    return grid;
}

// A sparse 4 × 4 puzzle (three givens), so wrong digits can be entered with and without clashes.
Puzzle smallPuzzle() {
    Puzzle p;
    p.size = 4;
    p.solution = digits("1234 3412 2143 4321");
    // Givens: cell 0 holds 1, cell 5 holds 4 and cell 15 holds 1; the tests below rely on these
    // positions.
    p.board = digits("1000 0400 0000 0001");
    p.fixed.resize(16);
    for (int i = 0; i < 16; ++i) p.fixed[i] = p.board[i] != 0;
    return p;
}

class SudokuPlay : public ::testing::Test {
protected:
    PlayState state = startPlay(smallPuzzle());
};

TEST_F(SudokuPlay, EntriesAreJudgedAgainstTheSolution) {
    // Cell 1 should hold 2. A 4 clashes with the given 4 below it; a 3 clashes with nothing
    // yet is still wrong: mistakes follow the solution, not the conflicts.
    Outcome o = enterDigit(state, 1, 4);
    EXPECT_EQ(o.effect, Effect::Wrong);
    EXPECT_EQ(state.mistakes, 1);
    // Cell 1 is row 0, column 1 and cell 5 is row 1, column 1, so the two 4s share a column and a
    // box; both cells are listed.
    EXPECT_EQ(state.conflicts, (std::vector<int>{1, 5}));
    o = enterDigit(state, 1, 3);
    EXPECT_EQ(o.effect, Effect::Wrong);
    EXPECT_EQ(state.mistakes, 2);
    EXPECT_TRUE(state.conflicts.empty());
    enterDigit(state, 1, 3);
    EXPECT_EQ(state.mistakes, 3) << "the same wrong digit twice counts twice";

    enterDigit(state, 1, 4);
    o = enterDigit(state, 1, 0);
    EXPECT_EQ(o.effect, Effect::Erased);
    EXPECT_EQ(state.grid[1], 0);
    EXPECT_EQ(state.mistakes, 4) << "erasing keeps the mistake";
    EXPECT_TRUE(state.conflicts.empty()) << "erasing removes the conflict marks";

    EXPECT_EQ(enterDigit(state, 1, 2).effect, Effect::Correct);
    EXPECT_EQ(state.mistakes, 4);
}

TEST_F(SudokuPlay, RefusedEntriesChangeNothing) {
    const PlayState before = state;
    // Two tries on the given cell 0, then cells just outside 0..15, then digits just outside 0..4.
    for (auto [cell, digit] : {std::pair{0, 4}, {0, 0}, {-1, 1}, {16, 1}, {1, 5}, {1, -1}}) {
        EXPECT_EQ(enterDigit(state, cell, digit).effect, Effect::Ignored) << cell << "," << digit;
        EXPECT_EQ(state.grid, before.grid);
        EXPECT_EQ(state.mistakes, 0);
    }
}

TEST_F(SudokuPlay, HintsFillTheSolutionDigitAtMostThreeTimes) {
    enterDigit(state, 1, 2);  // already right
    EXPECT_FALSE(canHint(state, 1));
    EXPECT_EQ(useHint(state, 1).effect, Effect::Ignored);
    EXPECT_EQ(useHint(state, 0).effect, Effect::Ignored) << "given cell";
    EXPECT_EQ(state.hintsUsed, 0) << "a refused hint costs nothing";

    enterDigit(state, 3, 1);  // wrong, clashes with the given 1s of row 0 and column 3
    ASSERT_EQ(state.conflicts, (std::vector<int>{0, 3, 15}));
    EXPECT_EQ(useHint(state, 3).effect, Effect::Hinted);
    EXPECT_EQ(state.grid[3], 4);
    EXPECT_TRUE(state.conflicts.empty());
    // Cells 4 and 6 are empty and not given, so these two hints bring the count to the limit.
    useHint(state, 4);
    useHint(state, 6);
    EXPECT_EQ(state.hintsUsed, 3);
    // Cell 9 is empty and not given, so the spent hints are the only reason left to refuse.
    EXPECT_FALSE(canHint(state, 9));
    EXPECT_EQ(useHint(state, 9).effect, Effect::Ignored) << "the fourth hint is refused";
    EXPECT_EQ(state.grid[9], 0);
}

TEST_F(SudokuPlay, TheLastRightDigitSolves) {
    const Grid& solution = state.puzzle.solution;
    Outcome last;
    // The outcome kept after the loop is that of cell 14, since cell 15 is given.
    for (int i = 0; i < 16; ++i)
        if (!state.puzzle.fixed[i]) last = enterDigit(state, i, solution[i]);
    EXPECT_TRUE(last.solved);
    EXPECT_EQ(state.grid, solution);
    // A grid that is complete and valid but not the stored solution does not count.
    PlayState other = startPlay(smallPuzzle());
    EXPECT_FALSE(enterDigit(other, 1, 2).solved);
}

TEST(SudokuScore, FormulaAndStars) {
    struct Case {
        int size;
        Difficulty difficulty;
        int elapsed, hints, mistakes;
        int score, stars;
    };
    // Expected scores follow the formula. For 9 × 9 hard with 600 seconds and 2 mistakes: 1200 × 4
    // × 2 = 9600, less 900 and 120, gives 8580. The easy 9 × 9 case comes to 4800 − 4500 − 450 −
    // 600 = −750 and is raised to 100.
    const Case cases[] = {
        {4, Difficulty::Easy, 60, 0, 0, 1110, 3},     // the quick mini solve
        {4, Difficulty::Easy, 0, 0, 1, 1140, 3},
        {6, Difficulty::Medium, 101, 1, 2, 3179, 2},  // 3600 − 151.5 − 150 − 120 = 3178.5, rounded up
        {9, Difficulty::Hard, 600, 0, 2, 8580, 2},
        {9, Difficulty::Hard, 0, 1, 5, 9150, 1},
        {9, Difficulty::Easy, 3000, 3, 10, 100, 1},   // never below 100
        {6, Difficulty::Easy, 0, 2, 0, 2100, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(finishScore(c.size, c.difficulty, c.elapsed, c.hints, c.mistakes), c.score)
            << variantKey(c.size, c.difficulty) << " t=" << c.elapsed;
        EXPECT_EQ(starRating(c.hints, c.mistakes), c.stars);
    }
    // Values right at the edges: a second mistake loses the third star, 1 hint with 4 mistakes
    // still earns two, and a second hint leaves one.
    EXPECT_EQ(starRating(0, 2), 2);
    EXPECT_EQ(starRating(1, 4), 2);
    EXPECT_EQ(starRating(2, 0), 1);
}

TEST(SudokuRestore, AcceptsASoundRecordAndRefusesBrokenOnes) {
    const Puzzle p = smallPuzzle();
    SavedPlay sound{4, p.board, p.fixed, p.solution, 1, 2, 95};
    sound.board[1] = 4;  // a wrong entry in progress, clashing with the given below it
    const auto restored = restorePlay(sound);
    ASSERT_TRUE(restored);
    EXPECT_EQ(restored->grid, sound.board);
    // The wrong 4 in cell 1 must not leak into the starting board.
    EXPECT_EQ(restored->puzzle.board, p.board);
    EXPECT_EQ(restored->conflicts, (std::vector<int>{1, 5}));
    EXPECT_EQ(restored->hintsUsed, 1);
    EXPECT_EQ(restored->mistakes, 2);

    struct Case {
        const char* name;
        void (*damage)(SavedPlay&);
    };
    // Swapping solution cells 0 and 1 puts a second 2 in column 0, so that record fails the
    // solved-grid test.
    const Case cases[] = {
        {"unsupported size", [](SavedPlay& s) { s.size = 5; }},
        {"size does not match the lists", [](SavedPlay& s) { s.size = 6; }},
        {"short board", [](SavedPlay& s) { s.board.pop_back(); }},
        {"short fixed", [](SavedPlay& s) { s.fixed.pop_back(); }},
        {"digit out of range", [](SavedPlay& s) { s.board[1] = 7; }},
        {"negative digit", [](SavedPlay& s) { s.board[1] = -2; }},
        {"solution not solved", [](SavedPlay& s) { std::swap(s.solution[0], s.solution[1]); }},
        {"given differs from solution", [](SavedPlay& s) { s.board[0] = 4; }},
        {"given cell empty", [](SavedPlay& s) { s.board[0] = 0; }},
        {"too many hints", [](SavedPlay& s) { s.hintsUsed = 4; }},
        {"negative mistakes", [](SavedPlay& s) { s.mistakes = -1; }},
        {"negative time", [](SavedPlay& s) { s.elapsedSeconds = -5; }},
        {"already solved", [](SavedPlay& s) { s.board = s.solution; }},
    };
    for (const Case& c : cases) {
        SavedPlay broken = sound;
        c.damage(broken);
        EXPECT_FALSE(restorePlay(broken)) << c.name;
    }
}

}  // namespace
}  // namespace quorvy::sudoku
