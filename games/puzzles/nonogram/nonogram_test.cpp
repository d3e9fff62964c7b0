/*
 * Checks the nonogram rules with small pictures drawn as text, which grid() turns into row-major
 * cells for makePuzzle(), boards and saved records. Hand-worked cases pin clues, painting, hints,
 * scoring and resuming, while seeded runs check generated pictures over many draws. Line logic is
 * checked twice over: its cells are compared with the known pattern, and BruteCounter counts
 * solutions by a separate search. The tests share no state, so they can run in any order, and
 * randomness comes from a fixed seed or a constant lambda, which makes a failure repeatable.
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
    // Characters other than '#' and 'x' read as Empty, and row lengths are not compared, so a
    // mistyped row shifts every cell after it. Cell (r, c) of a square picture lands at r * size +
    // c.
    for (const char* row : rows)
        for (const char* p = row; *p; ++p) out.push_back(*p == '#' ? Filled : *p == 'x' ? Crossed : Empty);
    return out;
}

}  // namespace

// The cases cover the edges of run counting: a line without fills gives {0} rather than an empty
// clue, a run touching either end is still counted, and a cross splits a run as an empty cell
// does, so "##x##" gives {2, 2}. Lines may have any length here, such as ten cells.
TEST(NonogramClues, RunsOfFilledCellsInOrder) {
    struct Case {
        const char* line;
        Clue clue;
    };
    const Case cases[] = {
        {".....", {0}},        {"xxxxx", {0}},       {"#####", {5}},       {"#.#.#", {1, 1, 1}},
        {"##x##", {2, 2}},     {".###.", {3}},       {"#....", {1}},       {"....#", {1}},
        {"#x#x#x#x#x", {1, 1, 1, 1, 1}},             {"..####..##", {4, 2}},
    };
    for (const Case& c : cases) EXPECT_EQ(lineClue(grid({c.line})), c.clue) << c.line;
}

TEST(NonogramClues, PuzzleCluesFollowRowsAndColumns) {
    // The picture is not symmetric, so swapped rows and columns would show. Column 0 reads #.##.
    // from top to bottom and gives {1, 2}, while row 0 gives {2, 2}.
    const Puzzle p = makePuzzle(5, grid({"##.##", ".....", "#####", "#...#", ".#.#."}));
    EXPECT_EQ(p.rowClues, (std::vector<Clue>{{2, 2}, {0}, {5}, {1, 1}, {1, 1}}));
    EXPECT_EQ(p.colClues, (std::vector<Clue>{{1, 2}, {1, 1, 1}, {1}, {1, 1, 1}, {1, 2}}));
}

TEST(NonogramPlay, PaintTogglesByMode) {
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
    // Without the last fill, row 4 and column 4 both read {0} instead of {1}, so a board that is
    // merely incomplete is not solved.
    EXPECT_FALSE(isSolved(p, grid({"#....", ".#...", "..#..", "...#.", "....."})));

    // Size 2 is not among kSizes, yet makePuzzle() takes it; the canvas sizes bind only what
    // isValidSize() guards. Every row and column clue here is {1}, which both diagonals meet.
    const Puzzle twin = makePuzzle(2, grid({"#.", ".#"}));
    EXPECT_TRUE(isSolved(twin, grid({".#", "#."}))) << "a different picture with the same clues wins";

    // A row with clue [0] must stay unfilled; crossing it keeps the row done.
    const Puzzle gap = makePuzzle(5, grid({"#####", ".....", "#####", "#####", "#####"}));
    std::vector<std::uint8_t> b = gap.solution;
    EXPECT_TRUE(rowDone(gap, b, 1));
    // Indexes 5 to 7 are row 1, columns 0 to 2 of the five-wide board.
    b[5] = Crossed;
    b[6] = Crossed;
    EXPECT_TRUE(rowDone(gap, b, 1));
    EXPECT_TRUE(isSolved(gap, b));
    // This one fill breaks two lines: row 1 reads {1} instead of {0}, and column 2 reads {5}
    // instead of {1, 3}. Column 0 holds only a cross in that row, so it stays done.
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
    // Which of the two wrong cells is fixed first depends on the random source, but the checks
    // below hold in either order: the first hint leaves one wrong cell, so the second must pick
    // the other.
    const Random r = seededRandom(3);
    EXPECT_EQ(wrongCells(p, b), (std::vector<int>{1, 2}));
    const auto first = applyHint(p, b, r);
    ASSERT_TRUE(first);
    const auto second = applyHint(p, b, r);
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(b[1], Filled);
    EXPECT_EQ(b[2], Empty) << "a wrongly filled cell goes back to empty";
    EXPECT_EQ(b[5], Crossed);
    // With no wrong cell left, a hint must return nothing and also leave the board alone,
    // including the harmless cross at index 5.
    const auto before = b;
    EXPECT_FALSE(applyHint(p, b, r));
    EXPECT_EQ(b, before);
}

TEST(NonogramGenerate, EveryLineHasAFillAndTheDensityFollowsTheSize) {
    for (int size : kSizes) {
        // Counts are summed over 60 pictures per size before the density is compared, since a
        // single picture strays too far: size 5 gives 60 * 25 = 1500 cells, size 15 gives 13500.
        long filled = 0, cells = 0;
        for (std::uint64_t seed = 1; seed <= 60; ++seed) {
            const Puzzle p = generate(size, seededRandom(seed));
            ASSERT_EQ(p.solution.size(), static_cast<std::size_t>(size * size));
            for (int i = 0; i < size; ++i) {
                // Clue{0} is a vector with one element, 0, which is the clue of a line with no
                // fill, and not an empty vector.
                EXPECT_NE(p.rowClues[static_cast<std::size_t>(i)], Clue{0}) << size << " seed " << seed;
                EXPECT_NE(p.colClues[static_cast<std::size_t>(i)], Clue{0}) << size << " seed " << seed;
            }
            // Pattern cells are 1 or 0, so their sum is the number of filled cells.
            for (auto v : p.solution) filled += v;
            cells += static_cast<long>(p.solution.size());
            EXPECT_TRUE(isSolved(p, p.solution));
        }
        // Redrawing rejects some patterns and so shifts the density away from the plain cell
        // probability; the margin of 0.04 has to absorb that shift as well as chance.
        EXPECT_NEAR(static_cast<double>(filled) / static_cast<double>(cells), fillProbability(size), 0.04) << size;
    }
    // The same seed gives the same picture.
    EXPECT_EQ(generate(10, seededRandom(9)).solution, generate(10, seededRandom(9)).solution);
}

TEST(NonogramGenerate, KeepsTheFiftiethPatternWhenNoneFits) {
    // A source that always says "empty" never fits; one draw still ends with a picture.
    int draws = 0;
    // The lambda stands in for a random source, and a value of 0.99 leaves every cell empty.
    // Calling generateCandidate() directly keeps the count to one candidate: 50 tries of 25 cells
    // are 1250 draws, so an extra try or a second draw per cell would show.
    const Puzzle p = generateCandidate(5, [&draws] { ++draws; return 0.99; });
    EXPECT_EQ(draws, 50 * 25);
    EXPECT_EQ(p.rowClues[0], Clue{0});
    // A source that always says "filled" gives the full square, which line logic solves at once.
    const Puzzle full = generate(10, [] { return 0.0; });
    EXPECT_TRUE(isLineSolvable(full));
    EXPECT_EQ(full.rowClues[3], Clue{10});
}

namespace {

// An independent solution counter (rows by backtracking, columns checked as they grow), so the
// line solver is not checked against itself.
class BruteCounter {
public:
    // Lists for each row all bit patterns that meet its clue, so search() has only columns left to
    // check. This tries 2^n patterns per row, 32768 at size 15, and the shift needs n below 32.
    explicit BruteCounter(const Puzzle& p) : p_(p), n_(p.size) {
        for (int r = 0; r < n_; ++r) {
            std::vector<std::uint32_t> fits;
            for (std::uint32_t bits = 0; bits < (1u << n_); ++bits)
                if (clueOf(bits) == p.rowClues[static_cast<std::size_t>(r)]) fits.push_back(bits);
            rows_.push_back(std::move(fits));
        }
        chosen_.assign(static_cast<std::size_t>(n_), 0);
    }
    // Counts solutions but stops at the limit, so a result equal to the limit means "at least that
    // many". A limit of 2 is enough to prove uniqueness: 1 means exactly one solution. The
    // counters are reset, so it can be called again.
    int count(int limit) {
        limit_ = limit;
        found_ = 0;
        search(0);
        return found_;
    }

private:
    // Bit i stands for column i, the same order columnCanGrow() uses when it shifts by c.
    Clue clueOf(std::uint32_t bits) const {
        std::vector<std::uint8_t> line(static_cast<std::size_t>(n_));
        for (int i = 0; i < n_; ++i) line[static_cast<std::size_t>(i)] = (bits >> i) & 1u ? Filled : Empty;
        return lineClue(line);
    }
    // Whether column c, with rows 0..depth-1 chosen, can still grow into its clue.
    bool columnCanGrow(int c, int depth) const {
        // Runs already ended by an empty cell go into runs, while run holds one still open at the
        // lowest chosen row. They are kept apart because an open run may still grow and a closed
        // one must match exactly.
        Clue runs;
        int run = 0;
        for (int r = 0; r < depth; ++r) {
            if ((chosen_[static_cast<std::size_t>(r)] >> c) & 1u) {
                ++run;
            } else if (run > 0) {
                runs.push_back(run);
                run = 0;
            }
        }
        Clue want = p_.colClues[static_cast<std::size_t>(c)];
        // {0} means no runs at all; left as it is, it would count as one wanted run of length 0
        // and upset the size comparisons below.
        if (want == Clue{0}) want.clear();
        const std::size_t closed = runs.size();
        if (closed > want.size()) return false;
        for (std::size_t i = 0; i < closed; ++i)
            if (runs[i] != want[i]) return false;
        // An open run must have a wanted run to grow into and not be longer than it. With {1, 2},
        // two fills at the top are rejected at depth 2.
        if (run > 0 && (closed >= want.size() || run > want[closed])) return false;
        // Rows left must hold what is still missing.
        int need = 0;
        // Adds the lengths still wanted plus one gap between neighbours, less the part of the open
        // run already placed. For {1, 2} after "#..." in five rows, one run is closed and 2 cells
        // are needed, but only 1 row is left, so the branch is cut.
        for (std::size_t i = closed; i < want.size(); ++i) need += want[i] + 1;
        if (need > 0) need -= 1;
        if (run > 0) need -= run;
        // With every row chosen, a run touching the bottom edge was never closed, so it has to be
        // the last wanted one. For {1, 2} and "#..##", closed is 1, run is 2 and need is 0, which
        // is accepted.
        if (depth == n_) return need <= 0 && (run == 0 || closed + 1 == want.size()) && (run > 0 || closed == want.size());
        return need <= n_ - depth + (run > 0 ? 0 : 0);
    }
    // Tries each fitting pattern for one row and goes deeper only while all columns can still
    // grow. Nothing is undone on the way back, because columnCanGrow() reads only rows above the
    // given depth and a later pattern overwrites this row.
    void search(int depth) {
        if (found_ >= limit_) return;
        if (depth == n_) {
            ++found_;
            return;
        }
        for (std::uint32_t bits : rows_[static_cast<std::size_t>(depth)]) {
            chosen_[static_cast<std::size_t>(depth)] = bits;
            bool ok = true;
            for (int c = 0; c < n_ && ok; ++c) ok = columnCanGrow(c, depth + 1);
            if (ok) search(depth + 1);
            if (found_ >= limit_) return;
        }
    }

    // Held by reference, so the puzzle must outlive the counter.
    const Puzzle& p_;
    int n_;
    std::vector<std::vector<std::uint32_t>> rows_;
    // One bit pattern per row; entries at or below the current depth may be left over from an
    // abandoned branch.
    std::vector<std::uint32_t> chosen_;
    int limit_ = 2;
    int found_ = 0;
};

}  // namespace

TEST(NonogramLineLogic, SettlesForcedPicturesAndStopsOnAmbiguousOnes) {
    // One cell per row and column: any permutation fits, so nothing is forced.
    const Puzzle permutation = makePuzzle(5, grid({"#....", ".#...", "..#..", "...#.", "....#"}));
    const LineLogicResult stuck = solveByLineLogic(5, permutation.rowClues, permutation.colClues);
    EXPECT_FALSE(stuck.solved);
    EXPECT_FALSE(stuck.contradiction);
    // Five rows can be matched to five columns in 5! = 120 ways. The limit of 200 lies above that,
    // so the count is complete.
    EXPECT_EQ(BruteCounter(permutation).count(200), 120);

    // Forced by overlaps: a 4 in five cells fixes its middle three, and so on.
    const Puzzle forced = makePuzzle(5, grid({"####.", "####.", "..#..", "#####", "#...#"}));
    // Column 0 has clue {2, 2}, which needs 2 + 1 + 2 = 5 cells and so settles the whole column at
    // once; such lines give the others their first known cells.
    const LineLogicResult done = solveByLineLogic(5, forced.rowClues, forced.colClues);
    ASSERT_TRUE(done.solved);
    for (std::size_t i = 0; i < forced.solution.size(); ++i) EXPECT_EQ(done.cells[i], forced.solution[i]) << i;
    EXPECT_EQ(BruteCounter(forced).count(2), 1);

    // Clues that cannot all hold: five full rows against empty columns.
    const std::vector<Clue> full(5, Clue{5}), none(5, Clue{0});
    EXPECT_TRUE(solveByLineLogic(5, full, none).contradiction);
    // These clues agree cell by cell; only their number is wrong, four columns for size 5, and
    // that too must be reported as a contradiction.
    EXPECT_TRUE(solveByLineLogic(5, full, std::vector<Clue>(4, Clue{5})).contradiction);
}

// What players get: over many seeds every picture is solved by line logic alone, to the
// picture itself, and an independent search finds no second solution.
TEST(NonogramLineLogic, GeneratedPicturesAreUniqueAndLineSolvable) {
    const struct {
        int size;
        int seeds;
    } runs[] = {{5, 300}, {10, 150}, {15, 25}};
    for (const auto& run : runs) {
        for (int seed = 1; seed <= run.seeds; ++seed) {
            // The product peaks at 300 * 7919 = 2375700, which fits an int before the cast.
            const Puzzle p = generate(run.size, seededRandom(static_cast<std::uint64_t>(seed * 7919)));
            const LineLogicResult logic = solveByLineLogic(p.size, p.rowClues, p.colClues);
            ASSERT_TRUE(logic.solved) << run.size << " seed " << seed;
            // An unknown cell is -1 and would match neither pattern value, so this also proves
            // that every cell was settled.
            for (std::size_t i = 0; i < p.solution.size(); ++i) ASSERT_EQ(logic.cells[i], p.solution[i]);
            EXPECT_EQ(BruteCounter(p).count(2), 1) << run.size << " seed " << seed;
        }
    }
}

TEST(NonogramScore, ScoreAndStarsTable) {
    struct Case {
        int size, elapsed, hints, score, stars;
    };
    // The columns are size, elapsed seconds, hints, score and stars. For {5, 30, 1}: 300 - 36 -
    // 120 = 144, and the hint costs the third star. For {5, 30, 2} the sum is 24, so the floor of
    // 100 applies. {5, 500, 0} also falls to the floor but keeps 2 stars, since without hints
    // slowness costs only one. Pairs such as 90 and 91 seconds show that the time limit itself
    // still earns 3.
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
    // The record that every case below starts from must be playable itself, or the rejections
    // would prove nothing.
    const SavedGame sound{5, grid({"##.##", ".....", "#####", "#...#", ".#.#."}), std::vector<std::uint8_t>(25, Empty), 42, 1};
    EXPECT_TRUE(isPlayable(sound));
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas in the table cannot capture anything.
        void (*spoil)(SavedGame&);
    };
    // Some cases are valid in another place: 2 is a cross on a board but not allowed in a pattern,
    // and 100 cells would suit size 10. Four hints is one more than kMaxHints.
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
        // Each case damages a fresh copy, so faults do not add up from one case to the next.
        SavedGame s = sound;
        c.spoil(s);
        EXPECT_FALSE(isPlayable(s)) << c.name;
    }
}
