#pragma once
// Tower of Hanoi without any UI: the tower sizes, the pegs, the pick-up-and-drop play of
// a round, the disk colours and widths, and the score and stars of a rebuilt tower.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::hanoi {

/// The smallest and largest towers on offer.
constexpr int kMinDisks = 3;
constexpr int kMaxDisks = 7;

/// The fewest moves that rebuild a tower of `disks`: 2^disks − 1.
int minimumMoves(int disks);

/// The key results are kept under: "{N}-disks".
std::string variantKey(int disks);

/// The disks named by a variant key ("5-disks" → 5), or nothing when it is not one on offer.
std::optional<int> parseVariant(std::string_view key);

/// Three pegs, each a stack listed bottom first; disks are numbered 1 (smallest) to N.
struct Tower {
    int disks = 0;
    std::array<std::vector<int>, 3> pegs;

    /// The top disk of peg `peg` (0-based), or 0 when it is empty or out of range.
    int top(int peg) const;
    /// True when the third peg holds all the disks.
    bool isSolved() const;
};

/// The start: the first peg holds N, N − 1, …, 1 and the others are empty.
Tower newTower(int disks);

/// True when the top disk of `from` may go onto `to`: `to` is empty or its top disk is larger.
bool canMove(const Tower& tower, int from, int to);

/// What a tap on a peg did.
enum class TapResult { Ignored, Selected, Deselected, Illegal, Moved, Solved };

/// One round in play: the tower, the selected peg (if any) and the moves made.
struct Round {
    Tower tower;
    std::optional<int> selected;
    int moves = 0;
};

/// A fresh round with nothing selected and no moves.
Round newRound(int disks);

/// A tap on peg `peg` (0-based): picks up a non-empty peg, drops the selection on the same
/// peg, or moves the selected top disk there when legal (illegal drops cost no move but
/// clear the selection). A solved round ignores taps.
TapResult tapPeg(Round& round, int peg);

/// The colour of disk `n` (1-based): entry (n − 1) mod 7 of the disk palette, as #rrggbb.
std::string_view diskColor(int n);

/// The width of disk `n` of a tower of `disks` as a share of the peg: 0.28 + 0.68 × n / N.
double diskWidthShare(int n, int disks);

/// The score: max(100, round(800 × N × minimum / max(moves, minimum) − seconds)).
int score(int disks, int moves, int elapsedSeconds);

/// 3 stars at exactly the minimum, 2 up to 1.4 × the minimum, else 1.
int stars(int disks, int moves);

}  // namespace quorvy::hanoi
