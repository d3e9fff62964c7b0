#pragma once
// A human-style Sudoku solver that rates a puzzle by the hardest technique it needs, and the
// bands each difficulty level must fall in. It never guesses: a puzzle its techniques cannot
// finish is rated TrialAndError.

#include "games/puzzles/sudoku/sudoku_rules.h"

#include <array>
#include <string_view>

namespace quorvy::sudoku {

/// The techniques the solver knows, from simplest to hardest. The solver always applies the
/// simplest one that makes progress, so the hardest one it used is the one the puzzle needs.
enum class Technique {
    NakedSingle,   // a cell with one candidate left
    HiddenSingle,  // a digit with one place left in a row, column or box
    Intersection,  // pointing (box → line) and box-line reduction (line → box)
    NakedPair,
    HiddenPair,
    NakedTriple,
    HiddenTriple,
    XWing,
    TrialAndError,  // none of the above finishes it: a player would have to guess
};
inline constexpr int kTechniqueCount = static_cast<int>(Technique::TrialAndError) + 1;

/// "naked-single", "hidden-single", "intersection", "naked-pair", "hidden-pair",
/// "naked-triple", "hidden-triple", "x-wing", "trial-and-error".
std::string_view techniqueName(Technique technique);

struct Rating {
    /// The hardest technique needed; TrialAndError when the techniques got stuck.
    Technique hardest = Technique::NakedSingle;
    /// How often each technique made progress.
    std::array<int, kTechniqueCount> uses{};
    /// The grid as far as the techniques got (the solution when hardest != TrialAndError).
    Grid reached;
};

/// Rates a puzzle (throws std::invalid_argument for a malformed grid). A grid whose clues clash
/// or that has no solution is rated TrialAndError.
Rating ratePuzzle(const Grid& grid, int size);

/// The techniques each level allows:
///  easy   - naked and hidden singles only;
///  medium - singles, and at most intersections (pointing, box-line reduction);
///  hard   - more than singles: at least an intersection, at most naked/hidden pairs.
/// Triples and the X-Wing are left out of every level: common solvers that stop at pairs
/// would have to guess there, and "hard" promises no trial and error.
bool inBand(Difficulty difficulty, Technique hardest);

}  // namespace quorvy::sudoku
