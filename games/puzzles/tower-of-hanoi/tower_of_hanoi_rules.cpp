/*
 * Implements play as plain functions over a Tower and a Round that the caller owns. tapPeg() is
 * the step that advances a round: it relies on canMove() for legality and on isSolved() for the
 * end, and both read the pegs through the same bottom-first stacks. Scoring takes only numbers, so
 * it can be run without a round.
 */
#include "games/puzzles/tower-of-hanoi/tower_of_hanoi_rules.h"

#include <algorithm>
#include <cmath>

namespace quorvy::hanoi {

int minimumMoves(int disks) {
    // The cap at 30 keeps the shift within a signed int. Three disks give 8 − 1 = 7.
    return disks <= 0 ? 0 : (1 << std::min(disks, 30)) - 1;
}

std::string variantKey(int disks) {
    return std::to_string(disks) + "-disks";
}

std::optional<int> parseVariant(std::string_view key) {
    for (int n = kMinDisks; n <= kMaxDisks; ++n)
        if (key == variantKey(n)) return n;
    return std::nullopt;
}

int Tower::top(int peg) const {
    // Disks are numbered from 1, which leaves 0 free to mean no disk.
    if (peg < 0 || peg > 2 || pegs[static_cast<std::size_t>(peg)].empty()) return 0;
    return pegs[static_cast<std::size_t>(peg)].back();
}

bool Tower::isSolved() const {
    // Counting is enough because canMove() keeps stacks ordered. The first test stops an empty
    // tower from counting as solved.
    return disks > 0 && static_cast<int>(pegs[2].size()) == disks;
}

Tower newTower(int disks) {
    Tower tower;
    tower.disks = std::max(0, disks);
    for (int n = tower.disks; n >= 1; --n) tower.pegs[0].push_back(n);
    return tower;
}

bool canMove(const Tower& tower, int from, int to) {
    if (from < 0 || from > 2 || to < 0 || to > 2 || from == to) return false;
    const int disk = tower.top(from);
    if (disk == 0) return false;
    const int below = tower.top(to);
    // An empty target needs its own test, as its 0 would fail the size comparison.
    return below == 0 || below > disk;
}

Round newRound(int disks) {
    return Round{newTower(disks), std::nullopt, 0};
}

TapResult tapPeg(Round& round, int peg) {
    if (peg < 0 || peg > 2 || round.tower.isSolved()) return TapResult::Ignored;
    if (!round.selected) {
        if (round.tower.top(peg) == 0) return TapResult::Ignored;
        round.selected = peg;
        return TapResult::Selected;
    }
    const int from = *round.selected;
    // Clearing before the outcome is known means a put-back, a refusal and a move all end with
    // nothing selected.
    round.selected.reset();
    if (from == peg) return TapResult::Deselected;
    if (!canMove(round.tower, from, peg)) return TapResult::Illegal;
    // from and peg differ by now, so source and target are separate vectors.
    auto& source = round.tower.pegs[static_cast<std::size_t>(from)];
    round.tower.pegs[static_cast<std::size_t>(peg)].push_back(source.back());
    source.pop_back();
    ++round.moves;
    return round.tower.isSolved() ? TapResult::Solved : TapResult::Moved;
}

std::string_view diskColor(int n) {
    static constexpr std::array<std::string_view, 7> palette{"#ef4444", "#f97316", "#eab308", "#22c55e",
                                                            "#0ea5e9", "#8b5cf6", "#ec4899"};
    // The second modulo brings negative remainders back into range: n = 0 gives −1, then 6.
    const int index = ((n - 1) % 7 + 7) % 7;
    return palette[static_cast<std::size_t>(index)];
}

double diskWidthShare(int n, int disks) {
    return disks <= 0 ? 0.28 : 0.28 + 0.68 * n / disks;
}

int score(int disks, int moves, int elapsedSeconds) {
    const int minimum = minimumMoves(disks);
    // The 1 in the max prevents division by zero for an empty tower. Three disks in 9 moves and 10
    // seconds give 1866.67 − 10, rounded to 1857.
    const double raw = 800.0 * disks * minimum / std::max({moves, minimum, 1}) - elapsedSeconds;
    return std::max(100, static_cast<int>(std::floor(raw + 0.5)));
}

int stars(int disks, int moves) {
    const int minimum = minimumMoves(disks);
    if (moves == minimum) return 3;
    // With three disks, 9 moves pass (90 ≤ 98) and 10 do not (100 > 98).
    return moves * 10 <= minimum * 14 ? 2 : 1;  // up to 1.4 × the minimum, in whole numbers
}

}  // namespace quorvy::hanoi
