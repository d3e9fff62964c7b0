/*
 * Derives row and column clues from a pattern and judges a board by deriving its clues in the same
 * way and comparing the two. A board can therefore win without matching the pattern, while hints
 * do compare it with the pattern cell by cell. Nothing is kept between calls: the caller owns the
 * board and passes in the random source. A saved picture goes through the same clue and solved
 * code before it may be resumed.
 */
#include "games/puzzles/nonogram/nonogram_rules.h"

#include <algorithm>
#include <cmath>

namespace quorvy::nonogram {

bool isValidSize(int size) { return std::find(std::begin(kSizes), std::end(kSizes), size) != std::end(kSizes); }

double fillProbability(int size) {
    switch (size) {
    case 5: return 0.62;
    case 10: return 0.55;
    default: return 0.52;
    }
}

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
    // Closes a run that reaches the end of the line, where no later cell does it: "..####..##"
    // pushes 4 inside the loop and 2 here.
    if (run > 0) clue.push_back(run);
    if (clue.empty()) clue.push_back(0);
    return clue;
}

std::vector<std::uint8_t> rowOf(const std::vector<std::uint8_t>& grid, int size, int r) {
    // The row index is not checked here; callers keep it within 0 to size - 1.
    const auto first = grid.begin() + static_cast<std::ptrdiff_t>(r) * size;
    return {first, first + size};
}

std::vector<std::uint8_t> colOf(const std::vector<std::uint8_t>& grid, int size, int c) {
    std::vector<std::uint8_t> line(static_cast<std::size_t>(size));
    for (int r = 0; r < size; ++r) line[static_cast<std::size_t>(r)] = grid[static_cast<std::size_t>(r * size + c)];
    return line;
}

Puzzle makePuzzle(int size, std::vector<std::uint8_t> solution) {
    Puzzle p;
    p.size = size;
    // From here on the pattern is read through p.solution, since the parameter has been moved
    // from.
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

Puzzle generate(int size, const Random& random) {
    const double p = fillProbability(size);
    std::vector<std::uint8_t> grid(static_cast<std::size_t>(size * size));
    for (int attempt = 0; attempt < 50; ++attempt) {
        // Each attempt redraws the whole grid, one draw per cell. A draw of 0.99 never fills, as
        // the highest probability is 0.62.
        for (auto& cell : grid) cell = random() < p ? Filled : Empty;
        if (everyLineHasAFill(grid, size)) break;
    }
    return makePuzzle(size, std::move(grid));
}

bool rowDone(const Puzzle& puzzle, const std::vector<std::uint8_t>& board, int r) {
    return lineClue(rowOf(board, puzzle.size, r)) == puzzle.rowClues[static_cast<std::size_t>(r)];
}

bool colDone(const Puzzle& puzzle, const std::vector<std::uint8_t>& board, int c) {
    return lineClue(colOf(board, puzzle.size, c)) == puzzle.colClues[static_cast<std::size_t>(c)];
}

bool isSolved(const Puzzle& puzzle, const std::vector<std::uint8_t>& board) {
    // Has to come before the loop, because rowOf() and colOf() index the board without a bounds
    // check.
    if (board.size() != static_cast<std::size_t>(puzzle.size * puzzle.size)) return false;
    for (int i = 0; i < puzzle.size; ++i)
        if (!rowDone(puzzle, board, i) || !colDone(puzzle, board, i)) return false;
    return true;
}

void paint(std::vector<std::uint8_t>& board, int index, Mode mode) {
    if (index < 0 || static_cast<std::size_t>(index) >= board.size()) return;
    const auto m = static_cast<std::uint8_t>(mode);
    auto& cell = board[static_cast<std::size_t>(index)];
    // Relies on Mode values matching Cell values. A filled cell painted with Cross goes from 1 to
    // 2, and a second Cross takes it to 0.
    cell = cell == m ? static_cast<std::uint8_t>(Empty) : m;
}

std::vector<int> wrongCells(const Puzzle& puzzle, const std::vector<std::uint8_t>& board) {
    std::vector<int> out;
    // Empty and Crossed both count as not filled, so a cross on an empty cell of the pattern is
    // not wrong.
    for (std::size_t i = 0; i < puzzle.solution.size() && i < board.size(); ++i)
        if ((puzzle.solution[i] == Filled) != (board[i] == Filled)) out.push_back(static_cast<int>(i));
    return out;
}

std::optional<int> applyHint(const Puzzle& puzzle, std::vector<std::uint8_t>& board, const Random& random) {
    const auto wrong = wrongCells(puzzle, board);
    if (wrong.empty()) return std::nullopt;
    const int cell = wrong[static_cast<std::size_t>(randomIndex(random, static_cast<int>(wrong.size())))];
    // Only wrong cells get here, so this either fills a missing cell, replacing any cross, or
    // clears a wrong fill.
    board[static_cast<std::size_t>(cell)] = puzzle.solution[static_cast<std::size_t>(cell)] == Filled ? Filled : Empty;
    return cell;
}

int score(int size, int elapsedSeconds, int hintsUsed) {
    const double raw = 12.0 * size * size - 1.2 * elapsedSeconds - 120.0 * hintsUsed;
    // Adding 0.5 before the floor rounds to the nearest whole number. Size 5 with 30 s and two
    // hints gives 300 - 36 - 240 = 24, which the minimum lifts to 100.
    return std::max(100, static_cast<int>(std::floor(raw + 0.5)));
}

int stars(int size, int elapsedSeconds, int hintsUsed) {
    const int par = size == 5 ? 90 : size == 10 ? 420 : 900;
    if (hintsUsed == 0 && elapsedSeconds <= par) return 3;
    return hintsUsed <= 1 ? 2 : 1;
}

bool isPlayable(const SavedGame& saved) {
    if (!isValidSize(saved.size)) return false;
    const auto cells = static_cast<std::size_t>(saved.size * saved.size);
    if (saved.solution.size() != cells || saved.board.size() != cells) return false;
    // A pattern may hold only 0 and 1, while the board may also hold crosses.
    if (std::any_of(saved.solution.begin(), saved.solution.end(), [](std::uint8_t v) { return v > Filled; })) return false;
    if (std::any_of(saved.board.begin(), saved.board.end(), [](std::uint8_t v) { return v > Crossed; })) return false;
    if (saved.elapsed < 0 || saved.hintsUsed < 0 || saved.hintsUsed > kMaxHints) return false;
    // Comes last because makePuzzle() indexes the pattern by size and needs the length checks
    // above.
    return !isSolved(makePuzzle(saved.size, saved.solution), saved.board);
}

}  // namespace quorvy::nonogram
