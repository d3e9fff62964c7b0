/*
 * Exercises the rules directly, with no window or controller. Most boards are drawn as text and
 * turned into cell vectors by grid(), then passed to the clue, paint, hint or saved-picture
 * functions. Random input comes from fixed seeds or a constant source, so failures repeat. Tables
 * of cases print their input or name on failure, which tells which entry broke.
 */
#include "games/puzzles/nonogram/nonogram_rules.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorvy;
using namespace quorvy::nonogram;

namespace {

// A grid from rows of '#' (filled), 'x' (crossed) and '.' (empty).
std::vector<std::uint8_t> grid(std::initializer_list<const char*> rows) {
    std::vector<std::uint8_t> out;
    // Rows are joined with no length check, so a drawing must have equal rows for its indices to
    // mean row * size + column. Any character other than '#' and 'x' becomes empty.
    for (const char* row : rows)
        for (const char* p = row; *p; ++p) out.push_back(*p == '#' ? Filled : *p == 'x' ? Crossed : Empty);
    return out;
}

}  // namespace

TEST(NonogramClues, RunsOfFilledCellsInOrder) {
    struct Case {
        const char* line;
        Clue clue;
    };
    // Crosses must split runs just as empty cells do: "##x##" gives {2, 2}, and a line of crosses
    // alone gives {0}.
    const Case cases[] = {
        {".....", {0}},        {"xxxxx", {0}},       {"#####", {5}},       {"#.#.#", {1, 1, 1}},
        {"##x##", {2, 2}},     {".###.", {3}},       {"#....", {1}},       {"....#", {1}},
        {"#x#x#x#x#x", {1, 1, 1, 1, 1}},             {"..####..##", {4, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(lineClue(grid({c.line})), c.clue) << c.line;
}

TEST(NonogramClues, PuzzleCluesFollowRowsAndColumns) {
    const Puzzle p = makePuzzle(5, grid({"##.##", ".....", "#####", "#...#", ".#.#."}));
    EXPECT_EQ(p.rowClues, (std::vector<Clue>{{2, 2}, {0}, {5}, {1, 1}, {1, 1}}));
    // Column 0 reads "#.##." from top to bottom, hence {1, 2}. The grid is not symmetric, so
    // mixing up rows and columns would show.
    EXPECT_EQ(p.colClues, (std::vector<Clue>{{1, 2}, {1, 1, 1}, {1}, {1, 1, 1}, {1, 2}}));
}

TEST(NonogramPlay, PaintTogglesByMode) {
    // Four cells are enough, as paint() looks only at the index and the length of the board.
    std::vector<std::uint8_t> b(4, Empty);
    paint(b, 0, Mode::Fill);
    EXPECT_EQ(b[0], Filled);
    paint(b, 0, Mode::Fill);
    EXPECT_EQ(b[0], Empty) << "the same mode clears the cell";
    paint(b, 1, Mode::Fill);
    paint(b, 1, Mode::Cross);
    EXPECT_EQ(b[1], Crossed) << "a filled cell tapped in cross mode becomes a cross, not empty";
    paint(b, 1, Mode::Fill);
    EXPECT_EQ(b[1], Filled);
    paint(b, 99, Mode::Fill);  // out of range: ignored
    paint(b, -1, Mode::Fill);
    EXPECT_EQ(b, (std::vector<std::uint8_t>{Empty, Filled, Empty, Empty}));
}

TEST(NonogramPlay, SolvedTestReadsOnlyFilledCellsAndAcceptsAnyPictureMeetingTheClues) {
    // Two diagonal pictures share every clue: either one solves the other's puzzle.
    const Puzzle p = makePuzzle(5, grid({"#....", ".#...", "..#..", "...#.", "....#"}));
    EXPECT_TRUE(isSolved(p, p.solution));
    EXPECT_TRUE(isSolved(p, grid({"#xxxx", "x#xxx", "xx#xx", "xxx#x", "xxxx#"}))) << "crosses read as empty";
    // Without the last diagonal cell, row 4 and column 4 both read {0} where their clues are {1}.
    EXPECT_FALSE(isSolved(p, grid({"#....", ".#...", "..#..", "...#.", "....."})));

    // Each row and column clue is {1} for both diagonals, so the clues cannot tell the two
    // pictures apart.
    const Puzzle twin = makePuzzle(2, grid({"#.", ".#"}));
    EXPECT_TRUE(isSolved(twin, grid({".#", "#."}))) << "a different picture with the same clues wins";

    // A row with clue [0] must stay unfilled; crossing it keeps the row done.
    const Puzzle gap = makePuzzle(5, grid({"#####", ".....", "#####", "#####", "#####"}));
    std::vector<std::uint8_t> b = gap.solution;
    EXPECT_TRUE(rowDone(gap, b, 1));
    // Cells 5 and 6 are row 1, columns 0 and 1.
    b[5] = Crossed;
    b[6] = Crossed;
    EXPECT_TRUE(rowDone(gap, b, 1));
    EXPECT_TRUE(isSolved(gap, b));
    // Cell 7 is row 1, column 2. Filling it turns the row from {0} into {1} and the column from
    // {1, 3} into {5}, so both stop being done. Column 0 keeps {1, 3}, because its cell in row 1
    // is only crossed.
    b[7] = Filled;
    EXPECT_FALSE(rowDone(gap, b, 1));
    EXPECT_FALSE(colDone(gap, b, 2));
    EXPECT_TRUE(colDone(gap, b, 0));
    EXPECT_FALSE(isSolved(gap, b));
}

TEST(NonogramPlay, HintFixesOneWrongCellAndDoesNothingWithoutOne) {
    const Puzzle p = makePuzzle(5, grid({"##.##", ".....", "#####", "#...#", ".#.#."}));
    std::vector<std::uint8_t> b = p.solution;
    b[1] = Crossed;  // should be filled
    b[2] = Filled;   // should be empty
    b[5] = Crossed;  // empty cell crossed: not wrong
    const Random r = seededRandom(3);
    EXPECT_EQ(wrongCells(p, b), (std::vector<int>{1, 2}));
    const auto first = applyHint(p, b, r);
    ASSERT_TRUE(first);
    const auto second = applyHint(p, b, r);
    ASSERT_TRUE(second);
    // The first hint leaves one wrong cell, so the second must take the other. The checks hold
    // whichever cell the seed picks first.
    EXPECT_NE(*first, *second);
    EXPECT_EQ(b[1], Filled);
    EXPECT_EQ(b[2], Empty) << "a wrongly filled cell goes back to empty";
    EXPECT_EQ(b[5], Crossed);
    const auto before = b;
    // With no wrong cell left, the hint returns nothing, and the board, including its cross, stays
    // as it was.
    EXPECT_FALSE(applyHint(p, b, r));
    EXPECT_EQ(b, before);
}

TEST(NonogramGenerate, EveryLineHasAFillAndTheDensityFollowsTheSize) {
    for (int size : kSizes) {
        long filled = 0, cells = 0;
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            const Puzzle p = generate(size, seededRandom(seed));
            ASSERT_EQ(p.solution.size(), static_cast<std::size_t>(size * size));
            for (int i = 0; i < size; ++i) {
                // Clue{0} is a list holding a single 0, the clue of a line without a fill, and not
                // an empty list.
                EXPECT_NE(p.rowClues[static_cast<std::size_t>(i)], Clue{0}) << size << " seed " << seed;
                EXPECT_NE(p.colClues[static_cast<std::size_t>(i)], Clue{0}) << size << " seed " << seed;
            }
            // Adding up the values counts the filled cells, since a pattern holds only 0 and 1.
            for (auto v : p.solution) filled += v;
            cells += static_cast<long>(p.solution.size());
            EXPECT_TRUE(isSolved(p, p.solution));
        }
        // The tolerance covers chance and a small upward pull: grids with an unfilled line are
        // redrawn, which favours fuller ones. Size 5 has the smallest sample, 60 * 25 = 1500
        // cells.
        EXPECT_NEAR(static_cast<double>(filled) / static_cast<double>(cells), fillProbability(size), 0.04) << size;
    }
    // The same seed gives the same picture.
    EXPECT_EQ(generate(10, seededRandom(9)).solution, generate(10, seededRandom(9)).solution);
}

TEST(NonogramGenerate, KeepsTheFiftiethPatternWhenNoneFits) {
    // A source that always says "empty" never fits; generation still ends with a picture.
    int draws = 0;
    const Puzzle p = generate(5, [&draws] { ++draws; return 0.99; });
    // One draw per cell in each of the 50 attempts makes 1250, so no attempt stops early and none
    // is added.
    EXPECT_EQ(draws, 50 * 25);
    EXPECT_EQ(p.rowClues[0], Clue{0});
}

TEST(NonogramScore, ScoreAndStarsTable) {
    struct Case {
        int size, elapsed, hints, score, stars;
    };
    // The times 90, 420 and 900 lie exactly on the three-star limits, and one second more drops to
    // two. Size 10 with 100 s and three hints gives 1200 - 120 - 360 = 720. Size 5 after 500 s
    // falls to the minimum score but keeps two stars, as no hint was used.
    const Case cases[] = {
        {5, 0, 0, 300, 3},      {5, 90, 0, 192, 3},      {5, 91, 0, 191, 2},     {5, 30, 1, 144, 2},
        {5, 30, 2, 100, 1},     {5, 500, 0, 100, 2},     {10, 0, 0, 1200, 3},    {10, 420, 0, 696, 3},
        {10, 421, 0, 695, 2},   {10, 100, 3, 720, 1},    {15, 0, 0, 2700, 3},    {15, 900, 0, 1620, 3},
        {15, 901, 0, 1619, 2},  {15, 1000, 1, 1380, 2},  {15, 3000, 3, 100, 1},
        {10, 1, 0, 1199, 3},    // 1198.8 rounds up
        {10, 3, 0, 1196, 3},    // 1196.4 rounds down
    };
    for (const Case& c : cases) {
        EXPECT_EQ(score(c.size, c.elapsed, c.hints), c.score) << c.size << " " << c.elapsed << " " << c.hints;
        EXPECT_EQ(stars(c.size, c.elapsed, c.hints), c.stars) << c.size << " " << c.elapsed << " " << c.hints;
    }
}

TEST(NonogramSaved, OnlyPlayableRecordsAreResumed) {
    // The values follow the field order of SavedGame: size, pattern, board, time, hints.
    // Reordering those fields would change what this record means.
    const SavedGame sound{5, grid({"##.##", ".....", "#####", "#...#", ".#.#."}), std::vector<std::uint8_t>(25, Empty), 42, 1};
    EXPECT_TRUE(isPlayable(sound));
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*spoil)(SavedGame&);
    };
    // Several entries sit just past a limit: four hints against a maximum of three, board value 3
    // above Crossed, and pattern value 2, which would be valid on a board.
    const Case cases[] = {
        {"unknown size", [](SavedGame& s) { s.size = 7; }},
        {"short pattern", [](SavedGame& s) { s.solution.pop_back(); }},
        {"board of another size", [](SavedGame& s) { s.board.resize(100); }},
        {"pattern value 2", [](SavedGame& s) { s.solution[3] = 2; }},
        {"board value 3", [](SavedGame& s) { s.board[0] = 3; }},
        {"negative time", [](SavedGame& s) { s.elapsed = -1; }},
        {"four hints", [](SavedGame& s) { s.hintsUsed = 4; }},
        {"already solved", [](SavedGame& s) { s.board = s.solution; }},
    };
    for (const Case& c : cases) {
        // Each case spoils a fresh copy, so one fault cannot hide the effect of the next.
        SavedGame s = sound;
        c.spoil(s);
        EXPECT_FALSE(isPlayable(s)) << c.name;
    }
}
