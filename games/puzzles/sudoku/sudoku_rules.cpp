/*
 * Checks sudoku grids, counts their solutions and generates puzzles. A puzzle starts as a full
 * grid from fillRandomGrid, loses digits in generateCandidate as long as countSolutions still
 * finds one solution, and is then rated; generatePuzzle repeats this and keeps the draw nearest
 * the wanted level. Two searches share Masks: fillFrom goes cell by cell with digits in random
 * order, while Counter takes the tightest cell first. Grids handed in by a caller pass
 * requireWellFormed before a search, because digits serve as shift counts and cells as array
 * indexes there.
 */
#include "games/puzzles/sudoku/sudoku_rules.h"

#include "games/puzzles/sudoku/sudoku_rating.h"

#include <array>
#include <bit>
#include <cstdint>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace quorvy::sudoku {

namespace {

constexpr int MaxSize = 9;
constexpr int MaxCells = MaxSize * MaxSize;

// One bit per digit: bit d set means digit d is taken (bit 0 is unused).
using Mask = std::uint16_t;

// Bits 1 to size are set: for size 4, (1 << 5) - 1 is 31, and dropping bit 0 leaves 30, binary
// 11110.
Mask allDigits(int size) { return static_cast<Mask>(((1u << (size + 1)) - 1u) & ~1u); }

void requireWellFormed(const Grid& grid, int size) {
    if (!isWellFormed(grid, size)) throw std::invalid_argument("sudoku: grid does not match its size");
}

// Row, column and box masks of a grid, shared by the solver and the random fill.
class Masks {
public:
    // Works out row, column and box of each cell once, so that the searches need no division per
    // step. On a 6 × 6 grid cell 22 is row 3, column 4, and so box (3 / 2) · 2 + 4 / 3 = 3.
    explicit Masks(const Shape& shape) : shape_(shape) {
        for (int i = 0; i < shape.cellCount(); ++i) {
            const int row = i / shape.size;
            const int col = i % shape.size;
            where_[i] = {static_cast<std::uint8_t>(row), static_cast<std::uint8_t>(col),
                         static_cast<std::uint8_t>(shape.boxOf(row, col))};
        }
    }

    // Digits still allowed in `cell`.
    Mask candidates(int cell) const {
        const Where& w = where_[cell];
        // The complement also sets bit 0 and the bits above size; allDigits cuts those off, so
        // that the popcount in Counter counts real digits only.
        return static_cast<Mask>(allDigits(shape_.size) & ~(rows_[w.row] | cols_[w.col] | boxes_[w.box]));
    }
    void set(int cell, int digit) { toggle(cell, digit); }
    void clear(int cell, int digit) { toggle(cell, digit); }

private:
    struct Where {
        std::uint8_t row, col, box;
    };
    // XOR flips the bit, so set and clear are the same operation and must come in pairs. Setting a
    // digit that a row, column or box already holds would free it there, which is why callers test
    // candidates() first.
    void toggle(int cell, int digit) {
        const Where& w = where_[cell];
        const Mask bit = static_cast<Mask>(1u << digit);
        rows_[w.row] ^= bit;
        cols_[w.col] ^= bit;
        boxes_[w.box] ^= bit;
    }

    Shape shape_;
    std::array<Where, MaxCells> where_{};
    std::array<Mask, MaxSize> rows_{}, cols_{}, boxes_{};
};

// Counts solutions with bit sets and the most-constrained empty cell first. Whether a puzzle
// has zero, one or several solutions does not depend on the order cells are tried in.
class Counter {
public:
    Counter(const Shape& shape, const Grid& grid) : masks_(shape), grid_(grid) {
        for (int i = 0; i < shape.cellCount(); ++i) {
            const int digit = grid[i];
            if (digit == 0) {
                empty_[emptyCount_++] = static_cast<std::uint8_t>(i);
            } else if (masks_.candidates(i) & (1u << digit)) {
                masks_.set(i, digit);
            } else {
                // A clue that repeats one already entered is kept out of the masks, as the toggle
                // would erase the earlier one; the flag makes count() return 0 without searching.
                clash_ = true;
            }
        }
    }

    // Solutions up to `limit`; the first one found is kept for solution().
    int count(int limit) { return clash_ || limit <= 0 ? 0 : search(limit); }
    const std::optional<Grid>& solution() const { return solution_; }

private:
    // Returns at most limit solutions for the current state and leaves grid_, the masks and
    // emptyCount_ as it found them; only the order within empty_ may differ.
    int search(int limit) {
        if (emptyCount_ == 0) {
            if (!solution_) solution_ = grid_;
            return 1;
        }
        int bestSlot = 0;
        Mask bestMask = 0;
        int bestCount = MaxSize + 1;
        for (int k = 0; k < emptyCount_; ++k) {
            const Mask m = masks_.candidates(empty_[k]);
            const int c = std::popcount(m);
            if (c < bestCount) {
                bestSlot = k;
                bestMask = m;
                bestCount = c;
                if (c <= 1) break;
            }
        }
        if (bestCount == 0) return 0;
        const int cell = empty_[bestSlot];
        // The chosen cell moves just past the live part of the list. Deeper calls swap only below
        // that point, so raising emptyCount_ again afterwards brings the same cell back.
        std::swap(empty_[bestSlot], empty_[emptyCount_ - 1]);
        --emptyCount_;
        int found = 0;
        // Takes candidates from the lowest bit up: 18 (binary 10010) gives digit 1, then 18 & 17 =
        // 16 gives digit 4. Each branch gets only what is left of the limit, so with limit 2 and
        // one solution found the next branch stops at its first.
        for (Mask m = bestMask; m != 0 && found < limit; m &= static_cast<Mask>(m - 1)) {
            const int digit = std::countr_zero(m);
            masks_.set(cell, digit);
            grid_[cell] = digit;
            found += search(limit - found);
            grid_[cell] = 0;
            masks_.clear(cell, digit);
        }
        ++emptyCount_;
        return found;
    }

    Masks masks_;
    Grid grid_;
    std::array<std::uint8_t, MaxCells> empty_{};
    int emptyCount_ = 0;
    bool clash_ = false;
    std::optional<Grid> solution_;
};

// Fisher–Yates from the last index down.
template <typename Sequence>
void shuffle(Sequence& items, int count, const Random& random) {
    for (int i = count - 1; i > 0; --i) std::swap(items[i], items[randomIndex(random, i + 1)]);
}

// Fills this cell and those after it by backtracking. On true the digits stay in grid and masks;
// on false both are back as they were at entry.
bool fillFrom(int cell, const Shape& shape, Masks& masks, Grid& grid, const Random& random) {
    if (cell == shape.cellCount()) return true;
    std::array<int, MaxSize> digits{};
    std::iota(digits.begin(), digits.begin() + shape.size, 1);
    shuffle(digits, shape.size, random);
    // Reading this once is enough: each failed try clears its digit before the next one, so the
    // masks are the same at the top of each pass.
    const Mask allowed = masks.candidates(cell);
    for (int k = 0; k < shape.size; ++k) {
        const int digit = digits[k];
        if (!(allowed & (1u << digit))) continue;
        masks.set(cell, digit);
        grid[cell] = digit;
        if (fillFrom(cell + 1, shape, masks, grid, random)) return true;
        grid[cell] = 0;
        masks.clear(cell, digit);
    }
    return false;
}

}  // namespace

bool isSupportedSize(int size) { return size == 4 || size == 6 || size == 9; }

Shape shapeFor(int size) {
    switch (size) {
    case 4: return {4, 2, 2};
    case 6: return {6, 2, 3};
    case 9: return {9, 3, 3};
    default: throw std::invalid_argument("sudoku: size must be 4, 6 or 9");
    }
}

std::string_view difficultyName(Difficulty difficulty) {
    switch (difficulty) {
    case Difficulty::Easy: return "easy";
    case Difficulty::Medium: return "medium";
    case Difficulty::Hard: return "hard";
    }
    return "easy";
}

std::optional<Difficulty> parseDifficulty(std::string_view name) {
    for (Difficulty d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        if (difficultyName(d) == name) return d;
    }
    return std::nullopt;
}

std::string variantKey(int size, Difficulty difficulty) {
    const std::string n = std::to_string(size);
    return n + "x" + n + "-" + std::string(difficultyName(difficulty));
}

int holeTarget(int size, Difficulty difficulty) {
    const Shape shape = shapeFor(size);
    // Shares in hundredths keep the floor exact (81 × 0.42 is 34.02, not 34.0199…).
    const int percent = difficulty == Difficulty::Easy ? 42 : difficulty == Difficulty::Medium ? 54 : 64;
    // Multiplying first matters, as percent / 100 alone would be 0. For a hard 6 × 6, 36 · 64 =
    // 2304 gives 23 holes.
    return shape.cellCount() * percent / 100;
}

bool isWellFormed(const Grid& grid, int size) {
    if (!isSupportedSize(size) || static_cast<int>(grid.size()) != size * size) return false;
    for (int digit : grid) {
        if (digit < 0 || digit > size) return false;
    }
    return true;
}

bool canPlace(const Grid& grid, int size, int cell, int digit) {
    requireWellFormed(grid, size);
    const Shape shape = shapeFor(size);
    if (cell < 0 || cell >= shape.cellCount()) throw std::invalid_argument("sudoku: cell out of range");
    if (digit < 1 || digit > size) throw std::invalid_argument("sudoku: digit out of range");
    const int row = cell / size;
    const int col = cell % size;
    const int box = shape.boxOf(row, col);
    for (int i = 0; i < shape.cellCount(); ++i) {
        // Skipping the cell itself lets conflictingCells test a digit where it already stands.
        if (i == cell || grid[i] != digit) continue;
        const int r = i / size;
        const int c = i % size;
        if (r == row || c == col || shape.boxOf(r, c) == box) return false;
    }
    return true;
}

std::vector<int> conflictingCells(const Grid& grid, int size) {
    requireWellFormed(grid, size);
    std::vector<int> cells;
    for (int i = 0; i < size * size; ++i) {
        if (grid[i] != 0 && !canPlace(grid, size, i, grid[i])) cells.push_back(i);
    }
    return cells;
}

bool isSolvedGrid(const Grid& grid, int size) {
    requireWellFormed(grid, size);
    for (int digit : grid) {
        if (digit == 0) return false;
    }
    // With N cells per row, column and box and digits limited to 1..N, no repeats means that each
    // digit appears once.
    return conflictingCells(grid, size).empty();
}

int countSolutions(const Grid& grid, int size, int limit) {
    requireWellFormed(grid, size);
    return Counter(shapeFor(size), grid).count(limit);
}

std::optional<Grid> solve(const Grid& grid, int size) {
    requireWellFormed(grid, size);
    Counter counter(shapeFor(size), grid);
    counter.count(1);
    return counter.solution();
}

Grid fillRandomGrid(int size, const Random& random) {
    const Shape shape = shapeFor(size);
    Masks masks(shape);
    Grid grid(shape.cellCount(), 0);
    // An empty grid always has a completion, so the fill cannot fail.
    fillFrom(0, shape, masks, grid, random);
    return grid;
}

Puzzle generateCandidate(int size, Difficulty difficulty, const Random& random) {
    const Shape shape = shapeFor(size);
    Puzzle puzzle;
    puzzle.size = size;
    puzzle.solution = fillRandomGrid(size, random);
    puzzle.board = puzzle.solution;

    std::vector<int> order(shape.cellCount());
    std::iota(order.begin(), order.end(), 0);
    shuffle(order, shape.cellCount(), random);

    const int target = holeTarget(size, difficulty);
    int holes = 0;
    // The board has exactly one solution at the start of each pass. Trying each cell once is
    // enough: a clue that could not go earlier cannot go later, because removing others never
    // takes solutions away.
    for (int cell : order) {
        if (holes >= target) break;
        const int digit = puzzle.board[cell];
        puzzle.board[cell] = 0;
        // A limit of 2 tells one solution from several without counting them all.
        if (countSolutions(puzzle.board, size, 2) == 1) {
            ++holes;
        } else {
            puzzle.board[cell] = digit;
        }
    }
    puzzle.fixed.resize(puzzle.board.size());
    for (std::size_t i = 0; i < puzzle.board.size(); ++i) puzzle.fixed[i] = puzzle.board[i] != 0;
    return puzzle;
}

namespace {

// How far a rating lies from a level's band: 0 inside it, larger further away.
int bandDistance(Difficulty difficulty, Technique hardest) {
    if (inBand(difficulty, hardest)) return 0;
    const int h = static_cast<int>(hardest);
    if (hardest == Technique::TrialAndError) return 100;  // never keep a guess if anything else came
    switch (difficulty) {
    case Difficulty::Easy: return h - static_cast<int>(Technique::HiddenSingle);
    case Difficulty::Medium: return h - static_cast<int>(Technique::Intersection);
    case Difficulty::Hard:
        // Too easy is nearer than beyond pairs: a puzzle past pairs may stump a solver.
        return h <= static_cast<int>(Technique::HiddenSingle) ? static_cast<int>(Technique::Intersection) - h
                                                               : 10 + h - static_cast<int>(Technique::HiddenPair);
    }
    return 100;
}

}  // namespace

int maxRatedDraws(int size) { return size == 4 ? 40 : size == 6 ? 5000 : 500; }

Puzzle generatePuzzle(int size, Difficulty difficulty, const Random& random) {
    Puzzle best;
    // Higher than the 100 given to guessing puzzles, so that the first draw is kept even if it
    // needs trial and error.
    int bestDistance = 1000;
    const int draws = maxRatedDraws(size);
    for (int draw = 0; draw < draws; ++draw) {
        Puzzle candidate = generateCandidate(size, difficulty, random);
        const int distance = bandDistance(difficulty, ratePuzzle(candidate.board, size).hardest);
        // Strictly less keeps the earlier of two equally distant draws.
        if (distance < bestDistance) {
            best = std::move(candidate);
            bestDistance = distance;
        }
        if (bestDistance == 0) break;
    }
    return best;
}

}  // namespace quorvy::sudoku
