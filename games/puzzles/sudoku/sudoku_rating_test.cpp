#include "games/puzzles/sudoku/sudoku_rating.h"

#include <gtest/gtest.h>

#include <string>

namespace quorvy::sudoku {
namespace {

Grid parse(const std::string& text) {
    Grid grid;
    for (char ch : text) {
        if (ch == '.') grid.push_back(0);
        else if (ch >= '0' && ch <= '9') grid.push_back(ch - '0');
    }
    return grid;
}

// Every digit the rater placed is the puzzle's (unique) solution digit: a wrong elimination
// anywhere would sooner or later put a wrong digit down or stall.
void expectSound(const Grid& puzzle, int size, const Rating& rating) {
    const auto solution = solve(puzzle, size);
    ASSERT_TRUE(solution.has_value());
    ASSERT_EQ(rating.reached.size(), solution->size());
    for (std::size_t i = 0; i < solution->size(); ++i) {
        if (rating.reached[i] != 0) {
            EXPECT_EQ(rating.reached[i], (*solution)[i]) << "cell " << i;
        }
    }
    if (rating.hardest != Technique::TrialAndError) {
        EXPECT_EQ(rating.reached, *solution);
    }
}

TEST(SudokuRating, ClassicNewspaperPuzzleNeedsOnlySingles) {
    const Grid puzzle = parse(
        "53..7....6..195....98....6.8...6...34..8.3..17...2...6.6....28....419..5....8..79");
    const Rating rating = ratePuzzle(puzzle, 9);
    EXPECT_LE(rating.hardest, Technique::HiddenSingle);
    expectSound(puzzle, 9, rating);
}

TEST(SudokuRating, PuzzleBuiltToDefeatLogicNeedsGuessing) {
    // A well-known puzzle made to resist every basic technique.
    const Grid puzzle = parse(
        "8..........36......7..9.2...5...7.......457.....1...3...1....68..85...1..9....4..");
    const Rating rating = ratePuzzle(puzzle, 9);
    EXPECT_EQ(rating.hardest, Technique::TrialAndError);
    expectSound(puzzle, 9, rating);
}

TEST(SudokuRating, ClashingOrMalformedGrids) {
    Grid clash(81, 0);
    clash[0] = 5;
    clash[1] = 5;
    EXPECT_EQ(ratePuzzle(clash, 9).hardest, Technique::TrialAndError);
    EXPECT_THROW(ratePuzzle(Grid(80, 0), 9), std::invalid_argument);
    EXPECT_THROW(ratePuzzle(Grid(16, 7), 4), std::invalid_argument);
}

TEST(SudokuRating, BandsByLevel) {
    struct Case {
        Difficulty level;
        Technique hardest;
        bool in;
    };
    const Case cases[] = {
        {Difficulty::Easy, Technique::NakedSingle, true},     {Difficulty::Easy, Technique::HiddenSingle, true},
        {Difficulty::Easy, Technique::Intersection, false},   {Difficulty::Medium, Technique::HiddenSingle, true},
        {Difficulty::Medium, Technique::Intersection, true},  {Difficulty::Medium, Technique::NakedPair, false},
        {Difficulty::Medium, Technique::TrialAndError, false}, {Difficulty::Hard, Technique::HiddenSingle, false},
        {Difficulty::Hard, Technique::Intersection, true},    {Difficulty::Hard, Technique::HiddenPair, true},
        {Difficulty::Hard, Technique::NakedTriple, false},    {Difficulty::Hard, Technique::XWing, false},
        {Difficulty::Hard, Technique::TrialAndError, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(inBand(c.level, c.hardest), c.in) << difficultyName(c.level) << " " << techniqueName(c.hardest);
}

// The rater never places a wrong digit, whatever it is fed: raw draws at every size and level,
// including those it cannot finish.
TEST(SudokuRating, SoundOnManyRawDraws) {
    for (int size : {4, 6, 9}) {
        for (Difficulty level : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
            const Random random = seededRandom(static_cast<std::uint64_t>(size * 10 + static_cast<int>(level)));
            for (int k = 0; k < 40; ++k) {
                const Puzzle p = generateCandidate(size, level, random);
                expectSound(p.board, size, ratePuzzle(p.board, size));
            }
        }
    }
}

// The band checker: what players get at 9 × 9 is inside its level's band, is unique and keeps
// the level's hole count; the harder levels really use more than singles.
TEST(SudokuRating, GeneratedNineByNineLevelsStayInBand) {
    for (Difficulty level : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        const Random random = seededRandom(900 + static_cast<std::uint64_t>(level));
        int beyondSingles = 0;
        for (int k = 0; k < 60; ++k) {
            const Puzzle p = generatePuzzle(9, level, random);
            const Rating rating = ratePuzzle(p.board, 9);
            EXPECT_TRUE(inBand(level, rating.hardest)) << difficultyName(level) << " draw " << k << " rated "
                                                       << techniqueName(rating.hardest);
            EXPECT_EQ(countSolutions(p.board, 9, 2), 1);
            int holes = 0;
            for (int v : p.board) holes += v == 0;
            EXPECT_EQ(holes, holeTarget(9, level));
            if (rating.hardest > Technique::HiddenSingle) ++beyondSingles;
        }
        if (level == Difficulty::Easy) {
            EXPECT_EQ(beyondSingles, 0);
        }
        if (level == Difficulty::Hard) {
            EXPECT_EQ(beyondSingles, 60);
        }
    }
}

// Smaller grids: easy and medium always reach their band; no level ever hands out a puzzle
// that needs guessing.
TEST(SudokuRating, SmallGridsNeverNeedGuessing) {
    for (int size : {4, 6}) {
        for (Difficulty level : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
            const Random random = seededRandom(static_cast<std::uint64_t>(size * 100 + static_cast<int>(level)));
            for (int k = 0; k < 40; ++k) {
                const Puzzle p = generatePuzzle(size, level, random);
                const Technique hardest = ratePuzzle(p.board, size).hardest;
                EXPECT_NE(hardest, Technique::TrialAndError);
                if (level != Difficulty::Hard) {
                    EXPECT_TRUE(inBand(level, hardest)) << size << " " << techniqueName(hardest);
                }
                EXPECT_EQ(countSolutions(p.board, size, 2), 1);
            }
        }
    }
}

}  // namespace
}  // namespace quorvy::sudoku
