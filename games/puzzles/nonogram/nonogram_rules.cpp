/*
 * Turns grids into clues, draws pictures that can be solved without guessing, and judges and
 * scores the player's board. Grids are flat and row by row, with cell (r, c) at r * size + c.
 * lineClue is the single source of clues: makePuzzle builds a puzzle with it, and rowDone and
 * colDone compare the board through it, so a board is judged by its clues and not cell by cell.
 * generate ties the drawing to the line solver, which has cell values of its own: -1 unknown, 0
 * empty, 1 filled. Nothing is kept between calls, and randomness comes from the caller.
 */
#include "games/puzzles/nonogram/nonogram_rules.h"

#include <algorithm>
#include <cmath>

namespace quorvy::nonogram {

bool isValidSize(int size) { return std::find(std::begin(kSizes), std::end(kSizes), size) != std::end(kSizes); }

// Small grids are filled more densely: 25 * 0.62 gives about 15 or 16 filled cells on a 5 × 5. The
// default branch serves 15 and any other size.
double fillProbability(int size) {
    switch (size) {
    case 5: return 0.62;
    case 10: return 0.55;
    default: return 0.52;
    }
}

// Only Filled extends a run, so a cross separates runs just as an empty cell does: filled, filled,
// crossed, filled gives {2, 1}.
Clue lineClue(const std::vector<std::uint8_t>& line) {
    Clue clue;
    int run = 0;
    for (std::uint8_t cell : line) {
        if (cell == Filled) {
            ++run;
        } else if (run > 0) {
            clue.push_back(run);
            run = 0;
        }
    }
    // A run that touches the end of the line has no cell after it to close it.
    if (run > 0) clue.push_back(run);
    // A blank line is {0}, not an empty clue, so it compares equal to another blank line and still
    // has a number to show.
    if (clue.empty()) clue.push_back(0);
    return clue;
}

std::vector<std::uint8_t> rowOf(const std::vector<std::uint8_t>& grid, int size, int r) {
    const auto first = grid.begin() + static_cast<std::ptrdiff_t>(r) * size;
    return {first, first + size};
}

std::vector<std::uint8_t> colOf(const std::vector<std::uint8_t>& grid, int size, int c) {
    std::vector<std::uint8_t> line(static_cast<std::size_t>(size));
    for (int r = 0; r < size; ++r) line[static_cast<std::size_t>(r)] = grid[static_cast<std::size_t>(r * size + c)];
    return line;
}

// The solution must hold size * size cells; the row and column readers do not check.
Puzzle makePuzzle(int size, std::vector<std::uint8_t> solution) {
    Puzzle p;
    p.size = size;
    p.solution = std::move(solution);
    for (int i = 0; i < size; ++i) {
        p.rowClues.push_back(lineClue(rowOf(p.solution, size, i)));
        p.colClues.push_back(lineClue(colOf(p.solution, size, i)));
    }
    return p;
}

namespace {

bool everyLineHasAFill(const std::vector<std::uint8_t>& grid, int size) {
    for (int i = 0; i < size; ++i) {
        const auto row = rowOf(grid, size, i);
        const auto col = colOf(grid, size, i);
        if (std::count(row.begin(), row.end(), Filled) == 0 || std::count(col.begin(), col.end(), Filled) == 0) return false;
    }
    return true;
}

}  // namespace

Puzzle generateCandidate(int size, const Random& random) {
    const double p = fillProbability(size);
    std::vector<std::uint8_t> grid(static_cast<std::size_t>(size * size));
    // A grid with a blank row or column is redrawn as a whole. After 50 failures the last grid is
    // kept, so generate tests for blank lines again.
    for (int attempt = 0; attempt < 50; ++attempt) {
        for (auto& cell : grid) cell = random() < p ? Filled : Empty;
        if (everyLineHasAFill(grid, size)) break;
    }
    return makePuzzle(size, std::move(grid));
}

namespace {

// Settles what can be settled in one line. `line` holds -1/0/1 and is updated in place;
// returns false when no placement of the runs fits it.
bool solveLine(std::vector<std::int8_t>& line, const Clue& clue) {
    const int n = static_cast<int>(line.size());
    // Zeros are dropped, so the clue {0} means no runs and leaves only the all-empty placement.
    std::vector<int> runs;
    for (int r : clue)
        if (r > 0) runs.push_back(r);
    const int k = static_cast<int>(runs.size());
    // emptyBefore[i]: known-empty cells among the first i.
    std::vector<int> emptyBefore(static_cast<std::size_t>(n + 1), 0);
    for (int i = 0; i < n; ++i) emptyBefore[static_cast<std::size_t>(i + 1)] = emptyBefore[static_cast<std::size_t>(i)] + (line[static_cast<std::size_t>(i)] == 0);
    // Two equal prefix counts mean that no known-empty cell lies in between. For -1, 0, -1 the
    // counts are 0, 0, 1, 1, so a run of 2 from cell 0 is refused. The length test comes first and
    // keeps the index in range.
    auto canFill = [&](int from, int len) { return from + len <= n && emptyBefore[static_cast<std::size_t>(from + len)] == emptyBefore[static_cast<std::size_t>(from)]; };
    auto canEmpty = [&](int i) { return line[static_cast<std::size_t>(i)] != 1; };
    const auto at = [&](std::vector<char>& t, int i, int j) -> char& { return t[static_cast<std::size_t>(i * (k + 1) + j)]; };

    // fw(i, j): the first i cells can hold the first j runs, ending on an empty cell or the line start.
    std::vector<char> fw(static_cast<std::size_t>((n + 1) * (k + 1)), 0);
    at(fw, 0, 0) = 1;
    // Going upwards in i means that a state has received all its ways in before it is read.
    for (int i = 0; i <= n; ++i) {
        for (int j = 0; j <= k; ++j) {
            if (!at(fw, i, j)) continue;
            if (i < n && canEmpty(i)) at(fw, i + 1, j) = 1;
            // A run takes its separating empty cell with it and lands on end + 1, which keeps two
            // runs from touching. At the line's end no separator is needed.
            if (j < k && canFill(i, runs[static_cast<std::size_t>(j)])) {
                const int end = i + runs[static_cast<std::size_t>(j)];
                if (end == n) at(fw, n, j + 1) = 1;
                else if (canEmpty(end)) at(fw, end + 1, j + 1) = 1;
            }
        }
    }
    // bw(i, j): cells i.. can hold runs j.. (cell i starts either an empty cell or run j).
    std::vector<char> bw(static_cast<std::size_t>((n + 2) * (k + 1)), 0);
    // Only "all runs placed" is a good ending. The other states at n stay 0, so a placement with
    // runs left over fails.
    at(bw, n, k) = 1;
    // Goes from the end backwards, because each state depends on states further right.
    for (int i = n - 1; i >= 0; --i) {
        for (int j = k; j >= 0; --j) {
            char ok = canEmpty(i) && at(bw, i + 1, j);
            if (!ok && j < k && canFill(i, runs[static_cast<std::size_t>(j)])) {
                const int end = i + runs[static_cast<std::size_t>(j)];
                ok = end == n ? (j + 1 == k) : (canEmpty(end) && at(bw, end + 1, j + 1));
            }
            at(bw, i, j) = ok;
        }
    }
    if (!at(bw, 0, 0)) return false;

    // A value is possible for a cell when a fitting left part meets a fitting right part. With
    // five unknown cells and the clue {3}, the run can start at 0, 1 or 2, so cell 2 is filled in
    // every placement and gets settled, while the other four stay unknown.
    std::vector<char> mayEmpty(static_cast<std::size_t>(n), 0), mayFill(static_cast<std::size_t>(n), 0);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j <= k; ++j)
            if (at(fw, i, j) && canEmpty(i) && at(bw, i + 1, j)) mayEmpty[static_cast<std::size_t>(i)] = 1;
    for (int j = 0; j < k; ++j) {
        const int len = runs[static_cast<std::size_t>(j)];
        for (int s = 0; s + len <= n; ++s) {
            if (!at(fw, s, j) || !canFill(s, len)) continue;
            const int end = s + len;
            const bool after = end == n ? (j + 1 == k) : (canEmpty(end) && at(bw, end + 1, j + 1));
            if (!after) continue;
            for (int c = s; c < end; ++c) mayFill[static_cast<std::size_t>(c)] = 1;
            // The forward table jumps over the separator, so the loop above can miss it. With {1,
            // 1} on three cells, the middle cell is found empty only here.
            if (end < n) mayEmpty[static_cast<std::size_t>(end)] = 1;
        }
    }
    for (int i = 0; i < n; ++i) {
        auto& cell = line[static_cast<std::size_t>(i)];
        const bool e = mayEmpty[static_cast<std::size_t>(i)], f = mayFill[static_cast<std::size_t>(i)];
        // A cell that can be neither value means that the line contradicts its clue.
        if (!e && !f) return false;
        // Known cells are left alone; an unknown one is settled only when a single value remains.
        if (cell == -1 && e != f) cell = f ? 1 : 0;
    }
    return true;
}

}  // namespace

LineLogicResult solveByLineLogic(int size, const std::vector<Clue>& rowClues, const std::vector<Clue>& colClues) {
    LineLogicResult result;
    result.cells.assign(static_cast<std::size_t>(size * size), -1);
    // A wrong number of clues counts as a contradiction and keeps the clue indexing below in
    // range.
    if (static_cast<int>(rowClues.size()) != size || static_cast<int>(colClues.size()) != size) {
        result.contradiction = true;
        return result;
    }
    // Lines 0..size-1 are rows, size..2·size-1 columns; a line is looked at again when a cell of
    // it was settled from the other direction.
    std::vector<char> dirty(static_cast<std::size_t>(2 * size), 1);
    bool any = true;
    // This ends because another pass needs a newly settled cell, and a cell goes from -1 to 0 or 1
    // just once.
    while (any) {
        any = false;
        for (int l = 0; l < 2 * size; ++l) {
            if (!dirty[static_cast<std::size_t>(l)]) continue;
            dirty[static_cast<std::size_t>(l)] = 0;
            const bool isRow = l < size;
            const int idx = isRow ? l : l - size;
            std::vector<std::int8_t> line(static_cast<std::size_t>(size));
            for (int p = 0; p < size; ++p) line[static_cast<std::size_t>(p)] = result.cells[static_cast<std::size_t>(isRow ? idx * size + p : p * size + idx)];
            const auto before = line;
            if (!solveLine(line, isRow ? rowClues[static_cast<std::size_t>(idx)] : colClues[static_cast<std::size_t>(idx)])) {
                result.contradiction = true;
                return result;
            }
            for (int p = 0; p < size; ++p) {
                if (line[static_cast<std::size_t>(p)] == before[static_cast<std::size_t>(p)]) continue;
                result.cells[static_cast<std::size_t>(isRow ? idx * size + p : p * size + idx)] = line[static_cast<std::size_t>(p)];
                dirty[static_cast<std::size_t>(isRow ? size + p : p)] = 1;
                any = true;
            }
        }
    }
    // Lines can run dry with cells still unknown, which is neither solved nor a contradiction. As
    // only forced values are written, a solved result means that one picture alone fits the clues.
    result.solved = std::none_of(result.cells.begin(), result.cells.end(), [](std::int8_t v) { return v == -1; });
    return result;
}

bool isLineSolvable(const Puzzle& puzzle) {
    return solveByLineLogic(puzzle.size, puzzle.rowClues, puzzle.colClues).solved;
}

Puzzle generate(int size, const Random& random) {
    Puzzle puzzle = generateCandidate(size, random);
    // The first candidate counts as a draw, so there are at most kMaxDraws. The cheap blank-line
    // test runs before the solver. When the draws run out, the last candidate is returned even if
    // it failed the tests.
    for (int draw = 1; draw < kMaxDraws && !(everyLineHasAFill(puzzle.solution, size) && isLineSolvable(puzzle)); ++draw)
        puzzle = generateCandidate(size, random);
    return puzzle;
}

// Compares run lengths, not positions: a row with the clue {1} is done with any single cell
// filled, even the wrong one.
bool rowDone(const Puzzle& puzzle, const std::vector<std::uint8_t>& board, int r) {
    return lineClue(rowOf(board, puzzle.size, r)) == puzzle.rowClues[static_cast<std::size_t>(r)];
}

bool colDone(const Puzzle& puzzle, const std::vector<std::uint8_t>& board, int c) {
    return lineClue(colOf(board, puzzle.size, c)) == puzzle.colClues[static_cast<std::size_t>(c)];
}

bool isSolved(const Puzzle& puzzle, const std::vector<std::uint8_t>& board) {
    // Must come first, because the row and column readers trust the board's length.
    if (board.size() != static_cast<std::size_t>(puzzle.size * puzzle.size)) return false;
    for (int i = 0; i < puzzle.size; ++i)
        if (!rowDone(puzzle, board, i) || !colDone(puzzle, board, i)) return false;
    return true;
}

void paint(std::vector<std::uint8_t>& board, int index, Mode mode) {
    if (index < 0 || static_cast<std::size_t>(index) >= board.size()) return;
    const auto m = static_cast<std::uint8_t>(mode);
    auto& cell = board[static_cast<std::size_t>(index)];
    // A Mode value doubles as the cell value it paints. Painting the same value again empties the
    // cell; painting the other one replaces it.
    cell = cell == m ? static_cast<std::uint8_t>(Empty) : m;
}

std::vector<int> wrongCells(const Puzzle& puzzle, const std::vector<std::uint8_t>& board) {
    std::vector<int> out;
    // Only filled or not filled matters, so a cross on an empty cell is not wrong, while a cross
    // on a pattern cell is.
    for (std::size_t i = 0; i < puzzle.solution.size() && i < board.size(); ++i)
        if ((puzzle.solution[i] == Filled) != (board[i] == Filled)) out.push_back(static_cast<int>(i));
    return out;
}

std::optional<int> applyHint(const Puzzle& puzzle, std::vector<std::uint8_t>& board, const Random& random) {
    const auto wrong = wrongCells(puzzle, board);
    if (wrong.empty()) return std::nullopt;
    const int cell = wrong[static_cast<std::size_t>(randomIndex(random, static_cast<int>(wrong.size())))];
    // An unwanted fill is emptied, not crossed.
    board[static_cast<std::size_t>(cell)] = puzzle.solution[static_cast<std::size_t>(cell)] == Filled ? Filled : Empty;
    return cell;
}

int score(int size, int elapsedSeconds, int hintsUsed) {
    // A 10 × 10 in 100 seconds with one hint gives 1200 - 120 - 120 = 960. A 5 × 5 after 200
    // seconds gives 300 - 240 = 60 and is lifted to 100.
    const double raw = 12.0 * size * size - 1.2 * elapsedSeconds - 120.0 * hintsUsed;
    return std::max(100, static_cast<int>(std::floor(raw + 0.5)));
}

int stars(int size, int elapsedSeconds, int hintsUsed) {
    const int par = size == 5 ? 90 : size == 10 ? 420 : 900;
    // Past par without hints still gives 2 stars, and so does a single hint at any speed; from two
    // hints on it is 1.
    if (hintsUsed == 0 && elapsedSeconds <= par) return 3;
    return hintsUsed <= 1 ? 2 : 1;
}

bool isPlayable(const SavedGame& saved) {
    // The order matters: the size is checked first, then the lengths, because makePuzzle and
    // isSolved below index by them.
    if (!isValidSize(saved.size)) return false;
    const auto cells = static_cast<std::size_t>(saved.size * saved.size);
    if (saved.solution.size() != cells || saved.board.size() != cells) return false;
    // A solution knows only empty and filled; crosses are allowed on the board alone.
    if (std::any_of(saved.solution.begin(), saved.solution.end(), [](std::uint8_t v) { return v > Filled; })) return false;
    if (std::any_of(saved.board.begin(), saved.board.end(), [](std::uint8_t v) { return v > Crossed; })) return false;
    if (saved.elapsed < 0 || saved.hintsUsed < 0 || saved.hintsUsed > kMaxHints) return false;
    // A solved board is refused because the controller tests for the end only after a paint or a
    // hint, so such a picture would open without finishing.
    return !isSolved(makePuzzle(saved.size, saved.solution), saved.board);
}

}  // namespace quorvy::nonogram
