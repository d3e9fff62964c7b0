/*
 * Tests the rules, the solver and the generator with GoogleTest. Small hand-built grids cover
 * shapes, placement, conflicts and malformed input; known puzzles check the solver against
 * solutions and exact counts. Seeded sources then feed the generator, whose puzzles are checked
 * with countSolutions, solve and isSolvedGrid. The generator tests therefore lean on the solver
 * tests: if those fail, look there first.
 */
#include "games/puzzles/sudoku/sudoku_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <tuple>

namespace quorvy::sudoku {
namespace {

// Reads a grid written as digits, '.' or '0' for an empty cell; anything else is skipped.
Grid parse(const std::string& text) {
    Grid grid;
    for (char ch : text) {
        if (ch == '.') grid.push_back(0);
        else if (ch >= '0' && ch <= '9') grid.push_back(ch - '0');
    }
    return grid;
}

const std::string kClassic =
    "53..7...."
    "6..195..."
    ".98....6."
    "8...6...3"
    "4..8.3..1"
    "7...2...6"
    ".6....28."
    "...419..5"
    "....8..79";
const std::string kClassicSolution =
    "534678912"
    "672195348"
    "198342567"
    "859761423"
    "426853791"
    "713924856"
    "961537284"
    "287419635"
    "345286179";

TEST(SudokuShape, BoxesPerSize) {
    struct Case {
        int size, boxRows, boxCols;
    };
    for (const Case& c : {Case{4, 2, 2}, Case{6, 2, 3}, Case{9, 3, 3}}) {
        const Shape shape = shapeFor(c.size);
        EXPECT_EQ(shape.boxRows, c.boxRows) << c.size;
        EXPECT_EQ(shape.boxCols, c.boxCols) << c.size;
        EXPECT_EQ(shape.cellCount(), c.size * c.size);
    }
    // 6 × 6: two boxes side by side in each band of two rows.
    const Shape six = shapeFor(6);
    // boxOf(5, 5) is 5 / 2 = 2 bands down, times 2 boxes per band, plus 5 / 3 = 1, so 5.
    EXPECT_EQ(six.boxOf(1, 2), 0);
    EXPECT_EQ(six.boxOf(1, 3), 1);
    EXPECT_EQ(six.boxOf(2, 0), 2);
    EXPECT_EQ(six.boxOf(5, 5), 5);
    for (int bad : {0, 3, 5, 8, 16}) {
        EXPECT_FALSE(isSupportedSize(bad));
        EXPECT_THROW(shapeFor(bad), std::invalid_argument) << bad;
    }
}

TEST(SudokuDifficulty, TargetsNamesAndVariants) {
    struct Case {
        int size;
        Difficulty difficulty;
        int holes;
    };
    // Targets round down: 16 cells give 6.72, 8.64 and 10.24, so 6, 8 and 10; 81 cells give 34.02,
    // 43.74 and 51.84. Rounding to nearest would turn 43.74 into 44.
    const Case cases[] = {
        {4, Difficulty::Easy, 6},   {4, Difficulty::Medium, 8},  {4, Difficulty::Hard, 10},
        {6, Difficulty::Easy, 15},  {6, Difficulty::Medium, 19}, {6, Difficulty::Hard, 23},
        {9, Difficulty::Easy, 34},  {9, Difficulty::Medium, 43}, {9, Difficulty::Hard, 51},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(holeTarget(c.size, c.difficulty), c.holes) << variantKey(c.size, c.difficulty);
        EXPECT_EQ(parseDifficulty(difficultyName(c.difficulty)), c.difficulty);
    }
    EXPECT_EQ(variantKey(9, Difficulty::Hard), "9x9-hard");
    EXPECT_EQ(variantKey(4, Difficulty::Easy), "4x4-easy");
    // Names are matched exactly, capitals included.
    EXPECT_FALSE(parseDifficulty("Hard"));
    EXPECT_FALSE(parseDifficulty("expert"));
    EXPECT_FALSE(parseDifficulty(""));
}

TEST(SudokuChecks, PlacementFollowsRowsColumnsAndBoxes) {
    // With a single clue in an otherwise empty grid, each refusal can only come from that 1 in
    // cell 0.
    Grid six(36, 0);
    six[0] = 1;  // row 0, column 0
    EXPECT_FALSE(canPlace(six, 6, 1 * 6 + 2, 1)) << "same 2 × 3 box";
    EXPECT_TRUE(canPlace(six, 6, 2 * 6 + 1, 1)) << "rows 0-1 and 2-3 are different boxes";
    EXPECT_TRUE(canPlace(six, 6, 1 * 6 + 3, 1)) << "columns 0-2 and 3-5 are different boxes";
    EXPECT_FALSE(canPlace(six, 6, 0 * 6 + 5, 1)) << "same row";
    EXPECT_FALSE(canPlace(six, 6, 5 * 6 + 0, 1)) << "same column";
    EXPECT_TRUE(canPlace(six, 6, 0, 1)) << "a cell never clashes with itself";

    Grid nine = parse(kClassic);
    EXPECT_TRUE(conflictingCells(nine, 9).empty());
    nine[2] = 5;  // a second 5 in row 0
    nine[78] = 9;  // a second 9 in the last row and box
    // Both partners of a clash are reported: cells 0 and 2 for the 5s, 78 and 80 for the 9s.
    EXPECT_EQ(conflictingCells(nine, 9), (std::vector<int>{0, 2, 78, 80}));
}

TEST(SudokuChecks, SolvedGrid) {
    EXPECT_TRUE(isSolvedGrid(parse(kClassicSolution), 9));
    EXPECT_TRUE(isSolvedGrid(parse("123456 456123 231564 564231 312645 645312"), 6));
    // Rows and columns fine but boxes broken under 2 × 3 boxes.
    EXPECT_FALSE(isSolvedGrid(parse("123456 234561 345612 456123 561234 612345"), 6));
    EXPECT_FALSE(isSolvedGrid(parse(kClassic), 9)) << "empty cells";
    Grid swapped = parse(kClassicSolution);
    // Row 0 and its first box keep the same digits, so only columns 0 and 1 break: column 0 now
    // has a 3 at both ends.
    std::swap(swapped[0], swapped[1]);
    EXPECT_FALSE(isSolvedGrid(swapped, 9));
}

TEST(SudokuChecks, MalformedGridsAreRejected) {
    // One cell short, then one digit above the range and one below it. The grid full of 4s clashes
    // everywhere yet is well formed, since form says nothing about conflicts.
    EXPECT_FALSE(isWellFormed(Grid(80, 0), 9));
    EXPECT_FALSE(isWellFormed(Grid(16, 5), 4));
    EXPECT_FALSE(isWellFormed(Grid(16, -1), 4));
    EXPECT_TRUE(isWellFormed(Grid(16, 4), 4));
    EXPECT_THROW(countSolutions(Grid(80, 0), 9, 2), std::invalid_argument);
    EXPECT_THROW(solve(Grid(36, 7), 6), std::invalid_argument);
    EXPECT_THROW(canPlace(Grid(16, 0), 4, 16, 1), std::invalid_argument);
    EXPECT_THROW(canPlace(Grid(16, 0), 4, 0, 5), std::invalid_argument);
    EXPECT_THROW(generatePuzzle(5, Difficulty::Easy, seededRandom(1)), std::invalid_argument);
}

TEST(SudokuSolver, KnownPuzzles) {
    const Grid classic = parse(kClassic);
    EXPECT_EQ(countSolutions(classic, 9, 2), 1);
    // An optional equals a plain grid only when it holds a value, so this also fails if nothing
    // was found.
    EXPECT_EQ(solve(classic, 9), parse(kClassicSolution));

    // A hard published puzzle with a single solution.
    const Grid hard = parse(
        "1....7.9..3..2...8..96..5....53..9...1..8...26....4...3......1..4......7..7...3..");
    EXPECT_EQ(countSolutions(hard, 9, 2), 1);
    const auto hardSolution = solve(hard, 9);
    ASSERT_TRUE(hardSolution);
    EXPECT_TRUE(isSolvedGrid(*hardSolution, 9));
    // A solved grid alone would not prove much: it must also keep the clues it was given.
    for (int i = 0; i < 81; ++i) {
        if (hard[i] != 0) {
            EXPECT_EQ((*hardSolution)[i], hard[i]) << i;
        }
    }

    // Without any 1 or 2, swapping those two digits gives a second solution.
    Grid twoWays = parse(kClassicSolution);
    for (int& d : twoWays) {
        if (d == 1 || d == 2) d = 0;
    }
    EXPECT_EQ(countSolutions(twoWays, 9, 2), 2);
    // The limit cuts the count to 1; a limit of 10 leaves room to show that there are no more than
    // 2.
    EXPECT_EQ(countSolutions(twoWays, 9, 1), 1);
    EXPECT_EQ(countSolutions(twoWays, 9, 10), 2) << "exactly the two swaps";

    // No clash among the clues, yet the top-right cell can only be 9, which column 8 already has.
    Grid none = parse("12345678. ......... ......... ......... ........9 "
                      "......... ......... ......... .........");
    EXPECT_TRUE(conflictingCells(none, 9).empty());
    EXPECT_EQ(countSolutions(none, 9, 2), 0);
    EXPECT_FALSE(solve(none, 9));

    // Clashing clues have no solution at all.
    Grid clash = parse(kClassic);
    // Row 0 now starts with two 5s, which the counter notices while loading the clues, before any
    // search.
    clash[1] = 5;
    EXPECT_EQ(countSolutions(clash, 9, 2), 0);

    // Every 4 × 4 sudoku: there are 288.
    EXPECT_EQ(countSolutions(Grid(16, 0), 4, 1000), 288);
    EXPECT_EQ(countSolutions(Grid(16, 0), 4, 0), 0);
}

TEST(SudokuFill, BacktracksRowMajorInShuffledDigitOrder) {
    // A source stuck just below 1 leaves every shuffle in ascending order, so the fill yields
    // the smallest grid in row-major reading order.
    const Random high = [] { return std::nextafter(1.0, 0.0); };
    // In row 1, column 0 the box already holds 1 and 2, so 3 is the smallest fit, then 4; row 2
    // starts with 2 because 1 and 3 are used in column 0.
    EXPECT_EQ(fillRandomGrid(4, high), parse("1234 3412 2143 4321"));
    EXPECT_EQ(fillRandomGrid(9, high), parse("123456789 456789123 789123456 214365897 365897214 "
                                             "897214365 531642978 642978531 978531642"));
    for (int size : {4, 6, 9}) {
        EXPECT_TRUE(isSolvedGrid(fillRandomGrid(size, seededRandom(7)), size)) << size;
    }
}

class SudokuGeneration : public ::testing::TestWithParam<std::tuple<int, Difficulty>> {};

TEST_P(SudokuGeneration, UniqueAndConsistentWithItsSolution) {
    const auto [size, difficulty] = GetParam();
    const int target = holeTarget(size, difficulty);
    // Six seeds for each of the nine size and level pairs, 54 puzzles in all.
    for (std::uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        const Puzzle p = generatePuzzle(size, difficulty, seededRandom(seed));
        ASSERT_EQ(p.size, size);
        ASSERT_EQ(static_cast<int>(p.board.size()), size * size);
        ASSERT_EQ(p.fixed.size(), p.board.size());
        EXPECT_TRUE(isSolvedGrid(p.solution, size));
        int holes = 0;
        for (int i = 0; i < size * size; ++i) {
            EXPECT_EQ(p.fixed[i], p.board[i] != 0) << i;
            if (p.board[i] == 0) {
                ++holes;
            } else {
                EXPECT_EQ(p.board[i], p.solution[i]) << i;
            }
        }
        EXPECT_EQ(countSolutions(p.board, size, 2), 1);
        // Because the solution is unique, solve must return the stored one whatever order it
        // searches in.
        EXPECT_EQ(solve(p.board, size), p.solution);
        // The count may fall short of the target but not exceed it: the generator stops removing
        // once it is reached.
        EXPECT_LE(holes, target);
        if (holes < target) {
            // Every cell was tried: each remaining clue is needed for a unique solution.
            for (int i = 0; i < size * size; ++i) {
                if (p.board[i] == 0) continue;
                Grid fewer = p.board;
                fewer[i] = 0;
                // Removing a clue keeps the old solution valid, so a needed clue shows as a second
                // one; the limit caps the count at 2.
                EXPECT_EQ(countSolutions(fewer, size, 2), 2) << "clue " << i << " is not needed";
            }
        }
    }
}

// Runs the test for all nine pairs. The name function yields for instance Size9_hard, because
// GoogleTest allows only letters, digits and underscores in such names, which rules out the hyphen
// of variantKey.
INSTANTIATE_TEST_SUITE_P(AllSizesAndLevels, SudokuGeneration,
                         ::testing::Combine(::testing::Values(4, 6, 9),
                                            ::testing::Values(Difficulty::Easy, Difficulty::Medium,
                                                              Difficulty::Hard)),
                         [](const auto& info) {
                             const int n = std::get<0>(info.param);
                             return "Size" + std::to_string(n) + "_" +
                                    std::string(difficultyName(std::get<1>(info.param)));
                         });

TEST(SudokuGenerationSeeds, SameSeedSamePuzzle) {
    for (int size : {4, 6, 9}) {
        // Each puzzle gets its own freshly built source, so a and b see the same draws from the
        // start. Sharing one source would let the first puzzle use up draws.
        const Puzzle a = generatePuzzle(size, Difficulty::Hard, seededRandom(42));
        const Puzzle b = generatePuzzle(size, Difficulty::Hard, seededRandom(42));
        EXPECT_EQ(a.board, b.board) << size;
        EXPECT_EQ(a.solution, b.solution) << size;
        const Puzzle c = generatePuzzle(size, Difficulty::Hard, seededRandom(43));
        EXPECT_NE(a.board, c.board) << size;
    }
}

TEST(SudokuGenerationSeeds, DegenerateSourcesStillGiveUniquePuzzles) {
    // Uniqueness must not rest on good randomness: the removal loop tests each step with the
    // counter, so a constant source can only make the choice of cells monotonous.
    const Random sources[] = {
        [] { return 0.0; },
        [] { return 1.0; },  // out of range: clamped to the last index
        [] { return -3.0; },
        [] { return std::numeric_limits<double>::quiet_NaN(); },
    };
    for (const Random& random : sources) {
        for (int size : {4, 9}) {
            const Puzzle p = generatePuzzle(size, Difficulty::Hard, random);
            EXPECT_TRUE(isSolvedGrid(p.solution, size));
            EXPECT_EQ(countSolutions(p.board, size, 2), 1);
        }
    }
}

}  // namespace
}  // namespace quorvy::sudoku
