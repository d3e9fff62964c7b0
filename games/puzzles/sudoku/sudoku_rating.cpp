/*
 * Rates a Sudoku by solving it the way a person would, on bit sets of the digits still possible in
 * each empty cell. ratePuzzle() checks the grid and hands it to a HumanSolver, which places the
 * clues and then repeats step(): the simplest technique that changes something is applied, and the
 * search starts again from the simplest. Singles fill cells through place(), the other techniques
 * only strike candidates through eliminate(), and both work on the same grid and candidate sets.
 * The hardest technique used becomes the rating, with TrialAndError when nothing helps or a cell
 * runs out of candidates. inBand() then compares such a rating with a difficulty level.
 */
#include "games/puzzles/sudoku/sudoku_rating.h"

#include <bit>
#include <cstdint>
#include <stdexcept>
#include <vector>

namespace quorvy::sudoku {

namespace {

using Mask = std::uint16_t;

// Digit d sits at bit d, so bit 0 stays unused and std::countr_zero() on a one-digit mask gives
// the digit back. Digit 9 is bit 9, value 512, which fits the 16 bits.
Mask bit(int digit) { return static_cast<Mask>(1u << digit); }

// Cell lists of every row, column and box of a shape, plus each cell's peers.
struct Units {
    // Cells are numbered row by row, and each one joins three lists. On a 9 × 9 grid cell 40 has r
    // = 4 and c = 4, so it goes to list 4, list 13 and list 18 + its box number. Cells arrive in
    // ascending order, so position p in a row's list is column p, and in a column's list row p.
    explicit Units(const Shape& shape) : size(shape.size) {
        const int n = shape.size;
        all.assign(static_cast<std::size_t>(3 * n), {});
        for (int cell = 0; cell < n * n; ++cell) {
            const int r = cell / n;
            const int c = cell % n;
            all[static_cast<std::size_t>(r)].push_back(cell);
            all[static_cast<std::size_t>(n + c)].push_back(cell);
            all[static_cast<std::size_t>(2 * n + shape.boxOf(r, c))].push_back(cell);
        }
        // The reverse lookup, from a cell to its box number, used by place() and intersection().
        boxOf.resize(static_cast<std::size_t>(n * n));
        for (int cell = 0; cell < n * n; ++cell) boxOf[static_cast<std::size_t>(cell)] = shape.boxOf(cell / n, cell % n);
    }
    const std::vector<int>& row(int r) const { return all[static_cast<std::size_t>(r)]; }
    const std::vector<int>& col(int c) const { return all[static_cast<std::size_t>(size + c)]; }
    const std::vector<int>& box(int b) const { return all[static_cast<std::size_t>(2 * size + b)]; }

    int size;
    std::vector<std::vector<int>> all;  // rows, then columns, then boxes
    std::vector<int> boxOf;
};

// Holds one solving run. Once the clues are placed, a filled cell has an empty candidate set and
// an empty cell has the digits not yet ruled out, so the techniques can count candidates without
// meeting filled cells. broken_ is never cleared again, so each rating needs its own solver.
class HumanSolver {
public:
    HumanSolver(const Shape& shape, const Grid& grid) : shape_(shape), units_(shape), grid_(grid) {
        const int n = shape.size;
        // Bits 1 to n set, bit 0 clear. For n = 4: (1 << 5) - 1 = 31, less bit 0 gives 30, binary
        // 11110.
        const Mask full = static_cast<Mask>(((1u << (n + 1)) - 1u) & ~1u);
        cand_.assign(grid.size(), full);
        for (int cell = 0; cell < n * n; ++cell) {
            if (grid[static_cast<std::size_t>(cell)] == 0) continue;
            const int digit = grid[static_cast<std::size_t>(cell)];
            if (!(cand_[static_cast<std::size_t>(cell)] & bit(digit))) {
                broken_ = true;
                return;
            }
            place(cell, digit);
        }
    }

    Rating run() {
        Rating rating;
        // Ends because each successful step fills a cell or removes at least one candidate, and a
        // 9 × 9 grid starts with at most 729 of them. broken_ is looked at before every step,
        // since a step can make progress and still leave a cell with no candidates.
        while (!broken_ && !solved()) {
            const Technique used = step();
            if (used == Technique::TrialAndError) break;
            // Counts steps, not cells or candidates: one intersection may strike several
            // candidates and adds 1. Clues placed by the constructor are not counted.
            ++rating.uses[static_cast<std::size_t>(used)];
            // Relies on Technique being declared from simplest to hardest.
            if (used > rating.hardest) rating.hardest = used;
        }
        // Overrides whatever was reached so far, while uses and the partly filled grid are kept
        // for the caller.
        if (broken_ || !solved()) rating.hardest = Technique::TrialAndError;
        rating.reached = grid_;
        return rating;
    }

private:
    bool solved() const {
        for (int v : grid_)
            if (v == 0) return false;
        return true;
    }

    // The cell belongs to its own three units, but as it is filled and its candidates are cleared
    // first, eliminate() passes over it. Peers that share both a line and the box are visited
    // twice, the second time without effect.
    void place(int cell, int digit) {
        grid_[static_cast<std::size_t>(cell)] = digit;
        cand_[static_cast<std::size_t>(cell)] = 0;
        const int n = shape_.size;
        for (int other : units_.row(cell / n)) eliminate(other, bit(digit));
        for (int other : units_.col(cell % n)) eliminate(other, bit(digit));
        for (int other : units_.box(units_.boxOf[static_cast<std::size_t>(cell)])) eliminate(other, bit(digit));
    }

    // Removes `digits` from an empty cell's candidates; true when something went.
    bool eliminate(int cell, Mask digits) {
        auto& c = cand_[static_cast<std::size_t>(cell)];
        if (grid_[static_cast<std::size_t>(cell)] != 0 || !(c & digits)) return false;
        c = static_cast<Mask>(c & ~digits);
        if (c == 0) broken_ = true;  // an empty cell with nothing left: the clues contradict
        return true;
    }

    // The order must match the order of Technique. Later techniques also build on the failure of
    // earlier ones: after both singles fail, no empty cell has just one candidate and no digit has
    // just one place in a unit.
    Technique step() {
        if (nakedSingle()) return Technique::NakedSingle;
        if (hiddenSingle()) return Technique::HiddenSingle;
        if (intersection()) return Technique::Intersection;
        if (nakedSubset(2)) return Technique::NakedPair;
        if (hiddenSubset(2)) return Technique::HiddenPair;
        if (nakedSubset(3)) return Technique::NakedTriple;
        if (hiddenSubset(3)) return Technique::HiddenTriple;
        if (xWing()) return Technique::XWing;
        return Technique::TrialAndError;
    }

    bool nakedSingle() {
        for (int cell = 0; cell < shape_.cellCount(); ++cell) {
            const Mask c = cand_[static_cast<std::size_t>(cell)];
            // A set with only bit 4 is 16, and its four trailing zeros are the digit 4.
            if (grid_[static_cast<std::size_t>(cell)] == 0 && std::popcount(c) == 1) {
                place(cell, std::countr_zero(c));
                return true;
            }
        }
        return false;
    }

    bool hiddenSingle() {
        for (const auto& unit : units_.all) {
            // A count of 0 is normal for a digit the unit already holds. A count of 1 places the
            // digit even when its cell has other candidates: if only one cell of a row allows 7,
            // it gets 7 although 2 and 9 were possible there too.
            for (int digit = 1; digit <= shape_.size; ++digit) {
                int where = -1;
                int count = 0;
                for (int cell : unit) {
                    if (cand_[static_cast<std::size_t>(cell)] & bit(digit)) {
                        where = cell;
                        ++count;
                    }
                }
                if (count == 1) {
                    place(where, digit);
                    return true;
                }
            }
        }
        return false;
    }

    // Pointing: a digit confined to one line within a box leaves the rest of that line.
    // Box-line reduction: a digit confined to one box within a line leaves the rest of that box.
    bool intersection() {
        const int n = shape_.size;
        for (int digit = 1; digit <= n; ++digit) {
            for (int b = 0; b < n; ++b) {
                int row = -1, col = -1;
                bool oneRow = true, oneCol = true, any = false;
                for (int cell : units_.box(b)) {
                    if (!(cand_[static_cast<std::size_t>(cell)] & bit(digit))) continue;
                    // The first cell that allows the digit sets the row and column the others must
                    // share. With candidates at cells 0 and 2 of a 9 × 9 grid, both lie in row 0
                    // but in columns 0 and 2, so only the row is cleared outside the box.
                    if (!any) {
                        row = cell / n;
                        col = cell % n;
                        any = true;
                    }
                    oneRow = oneRow && cell / n == row;
                    oneCol = oneCol && cell % n == col;
                }
                // Without a candidate both flags are still true and row and col are -1, which must
                // not be used as an index.
                if (!any) continue;
                // Here and in the loops below, |= calls eliminate() for every cell; a
                // short-circuiting || would stop after the first removal.
                bool changed = false;
                if (oneRow)
                    for (int cell : units_.row(row))
                        if (units_.boxOf[static_cast<std::size_t>(cell)] != b) changed |= eliminate(cell, bit(digit));
                if (oneCol)
                    for (int cell : units_.col(col))
                        if (units_.boxOf[static_cast<std::size_t>(cell)] != b) changed |= eliminate(cell, bit(digit));
                if (changed) return true;
            }
            for (int line = 0; line < 2 * n; ++line) {
                const auto& unit = units_.all[static_cast<std::size_t>(line)];
                int box = -1;
                bool oneBox = true, any = false;
                for (int cell : unit) {
                    if (!(cand_[static_cast<std::size_t>(cell)] & bit(digit))) continue;
                    const int b = units_.boxOf[static_cast<std::size_t>(cell)];
                    if (!any) box = b;
                    any = true;
                    oneBox = oneBox && b == box;
                }
                if (!any || !oneBox) continue;
                bool changed = false;
                for (int cell : units_.box(box)) {
                    const bool onLine = line < n ? cell / n == line : cell % n == line - n;
                    if (!onLine) changed |= eliminate(cell, bit(digit));
                }
                if (changed) return true;
            }
        }
        return false;
    }

    // k empty cells of a unit whose candidates together are k digits: those digits leave the
    // unit's other cells.
    bool nakedSubset(int k) {
        for (const auto& unit : units_.all) {
            std::vector<int> open;
            for (int cell : unit) {
                const int count = std::popcount(cand_[static_cast<std::size_t>(cell)]);
                // More than k candidates can never fit in a set of k digits, and filled cells drop
                // out with a count of 0.
                if (grid_[static_cast<std::size_t>(cell)] == 0 && count >= 2 && count <= k) open.push_back(cell);
            }
            if (static_cast<int>(open.size()) < k) continue;
            std::vector<int> pick;
            if (nakedFrom(unit, open, k, 0, 0, pick)) return true;
        }
        return false;
    }

    // Tries the combinations of k open cells, with joined as the union of their candidates. Each
    // level continues after the last chosen index, so no combination comes up twice. For k = 3,
    // cells with {1,2}, {2,3} and {1,3} join to {1,2,3} and qualify, though none holds all three
    // digits.
    bool nakedFrom(const std::vector<int>& unit, const std::vector<int>& open, int k, std::size_t start, Mask joined,
                   std::vector<int>& pick) {
        if (static_cast<int>(pick.size()) == k) {
            // Three cells that all hold {1,2} join to only two digits and are passed over.
            if (std::popcount(joined) != k) return false;
            bool changed = false;
            for (int cell : unit) {
                bool inPick = false;
                for (int p : pick) inPick = inPick || p == cell;
                if (!inPick) changed |= eliminate(cell, joined);
            }
            // False when the subset was already used up, so the search goes on to the next
            // combination instead of reporting progress that did not happen.
            return changed;
        }
        for (std::size_t i = start; i < open.size(); ++i) {
            const Mask next = static_cast<Mask>(joined | cand_[static_cast<std::size_t>(open[i])]);
            if (std::popcount(next) > k) continue;
            pick.push_back(open[i]);
            if (nakedFrom(unit, open, k, i + 1, next, pick)) return true;
            pick.pop_back();
        }
        return false;
    }

    // k digits of a unit that fit only in the same k cells: those cells lose every other digit.
    bool hiddenSubset(int k) {
        // The mirror image of nakedSubset(): it combines digits and joins their places, where the
        // other combines cells and joins their digits.
        const int n = shape_.size;
        for (const auto& unit : units_.all) {
            // Places of each digit as a bit set over the unit's positions.
            std::vector<std::uint16_t> places(static_cast<std::size_t>(n + 1), 0);
            std::vector<int> digits;
            for (int digit = 1; digit <= n; ++digit) {
                for (std::size_t p = 0; p < unit.size(); ++p)
                    if (cand_[static_cast<std::size_t>(unit[p])] & bit(digit)) places[static_cast<std::size_t>(digit)] |= static_cast<std::uint16_t>(1u << p);
                const int count = std::popcount(places[static_cast<std::size_t>(digit)]);
                // Digits already placed in the unit have no places left and drop out here.
                if (count >= 2 && count <= k) digits.push_back(digit);
            }
            if (static_cast<int>(digits.size()) < k) continue;
            std::vector<int> pick;
            if (hiddenFrom(unit, places, digits, k, 0, 0, pick)) return true;
        }
        return false;
    }

    // Searches like nakedFrom(), but joined holds positions within the unit, not digits. If 3 and
    // 7 both fit only at positions 1 and 4, each has places 18 (2 + 16), the union has two bits,
    // and those two cells keep only 3 and 7.
    bool hiddenFrom(const std::vector<int>& unit, const std::vector<std::uint16_t>& places, const std::vector<int>& digits,
                    int k, std::size_t start, std::uint16_t joined, std::vector<int>& pick) {
        if (static_cast<int>(pick.size()) == k) {
            if (std::popcount(joined) != k) return false;
            Mask keep = 0;
            for (int d : pick) keep |= bit(d);
            bool changed = false;
            // Every cell in joined allows at least one of the picked digits, so this removal
            // cannot empty it.
            for (std::size_t p = 0; p < unit.size(); ++p)
                if (joined & (1u << p)) changed |= eliminate(unit[p], static_cast<Mask>(~keep));
            return changed;
        }
        for (std::size_t i = start; i < digits.size(); ++i) {
            const auto next = static_cast<std::uint16_t>(joined | places[static_cast<std::size_t>(digits[i])]);
            if (std::popcount(next) > k) continue;
            pick.push_back(digits[i]);
            if (hiddenFrom(unit, places, digits, k, i + 1, next, pick)) return true;
            pick.pop_back();
        }
        return false;
    }

    // A digit that fits in exactly the same two columns of two rows leaves the rest of those
    // columns (and the same with rows and columns swapped).
    bool xWing() {
        const int n = shape_.size;
        for (int digit = 1; digit <= n; ++digit) {
            // With byRows 0 the lines are columns and pos is a row; with 1 the lines are rows and
            // pos is a column. The cell formula is the only place where the two cases differ.
            for (int byRows = 0; byRows < 2; ++byRows) {
                std::vector<std::uint16_t> spots(static_cast<std::size_t>(n), 0);
                for (int line = 0; line < n; ++line)
                    for (int pos = 0; pos < n; ++pos) {
                        const int cell = byRows ? line * n + pos : pos * n + line;
                        if (cand_[static_cast<std::size_t>(cell)] & bit(digit)) spots[static_cast<std::size_t>(line)] |= static_cast<std::uint16_t>(1u << pos);
                    }
                for (int a = 0; a < n; ++a) {
                    if (std::popcount(spots[static_cast<std::size_t>(a)]) != 2) continue;
                    for (int b = a + 1; b < n; ++b) {
                        // Equal masks mean the same two positions. If 5 fits in rows 1 and 6 only
                        // at columns 2 and 7, both masks are 132 (4 + 128). One row must take
                        // column 2 and the other column 7, so 5 leaves both columns in all other
                        // rows.
                        if (spots[static_cast<std::size_t>(b)] != spots[static_cast<std::size_t>(a)]) continue;
                        bool changed = false;
                        for (int pos = 0; pos < n; ++pos) {
                            if (!(spots[static_cast<std::size_t>(a)] & (1u << pos))) continue;
                            for (int line = 0; line < n; ++line) {
                                if (line == a || line == b) continue;
                                const int cell = byRows ? line * n + pos : pos * n + line;
                                changed |= eliminate(cell, bit(digit));
                            }
                        }
                        if (changed) return true;
                    }
                }
            }
        }
        return false;
    }

    Shape shape_;
    Units units_;
    Grid grid_;
    // One candidate mask per cell, in the cell order of grid_.
    std::vector<Mask> cand_;
    bool broken_ = false;
};

}  // namespace

std::string_view techniqueName(Technique technique) {
    switch (technique) {
    case Technique::NakedSingle: return "naked-single";
    case Technique::HiddenSingle: return "hidden-single";
    case Technique::Intersection: return "intersection";
    case Technique::NakedPair: return "naked-pair";
    case Technique::HiddenPair: return "hidden-pair";
    case Technique::NakedTriple: return "naked-triple";
    case Technique::HiddenTriple: return "hidden-triple";
    case Technique::XWing: return "x-wing";
    case Technique::TrialAndError: return "trial-and-error";
    }
    // Reached only for a value outside the enumeration. The names are string literals, so the
    // returned view stays valid.
    return "trial-and-error";
}

Rating ratePuzzle(const Grid& grid, int size) {
    // Must come before the solver is built, because its constructor reads size × size cells and
    // uses each digit as a shift count.
    if (!isWellFormed(grid, size)) throw std::invalid_argument("sudoku: grid does not match its size");
    return HumanSolver(shapeFor(size), grid).run();
}

// Compares by the order of Technique. Easy and Medium have no lower limit, so a puzzle solved by
// singles alone also passes as Medium, while Hard rejects it. NakedPair fits only Hard, and
// TrialAndError lies above every upper limit.
bool inBand(Difficulty difficulty, Technique hardest) {
    switch (difficulty) {
    case Difficulty::Easy: return hardest <= Technique::HiddenSingle;
    case Difficulty::Medium: return hardest <= Technique::Intersection;
    case Difficulty::Hard: return hardest > Technique::HiddenSingle && hardest <= Technique::HiddenPair;
    }
    return false;
}

}  // namespace quorvy::sudoku
