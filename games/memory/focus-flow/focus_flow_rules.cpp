/*
 * Holds the difficulty table, the slot geometry and the swap arithmetic of the game, without
 * timers or interface. A round starts with bubble i in slot i; drawSwap picks two bubbles and
 * applySwap exchanges their slots. The target is a bubble number and stays fixed, so its place is
 * read as slotOf[target].
 */
#include "games/memory/focus-flow/focus_flow_rules.h"

#include <cmath>

namespace quorvy::focusflow {

const std::vector<Difficulty>& difficulties() {
    static const std::vector<Difficulty> list{
        {"easy", "Easy", "4 shells · 6 slow swaps", 4, 6, 900},
        {"medium", "Medium", "6 shells · 9 swaps", 6, 9, 650},
        {"hard", "Hard", "8 shells · 13 fast swaps", 8, 13, 480},
    };
    return list;
}

const Difficulty& difficultyById(const std::string& id) {
    for (const Difficulty& d : difficulties())
        if (id == d.id) return d;
    return difficulties().front();
}

// For slot 2 of 3, c is 2 and the bottom row holds one bubble, so offset is 0.5 and x becomes (0 +
// 0.5 + 0.5) / 2 * 100 = 50.
std::pair<double, double> slotPosition(int i, int n) {
    const int c = (n + 1) / 2;
    const int rows = n > c ? 2 : 1;
    const int row = i / c, column = i % c;
    const int inRow = row == rows - 1 ? n - row * c : c;
    const double offset = (c - inRow) / 2.0;
    const double x = (column + offset + 0.5) / c * 100;
    const double y = rows == 1 ? 50 : 25 + row * 50;
    return {x, y};
}

Round newRound(int bubbles, const Random& random) {
    Round r;
    for (int i = 0; i < bubbles; ++i) r.slotOf.push_back(i);
    r.target = randomIndex(random, bubbles);
    return r;
}

std::pair<int, int> drawSwap(int bubbles, const Random& random) {
    const int a = randomIndex(random, bubbles);
    int b = randomIndex(random, bubbles - 1);
    // Skips over a without redrawing: with a = 1, draws 0, 1, 2 become 0, 2, 3.
    if (b >= a) ++b;
    return {a, b};
}

void applySwap(Round& round, std::pair<int, int> swap) {
    std::swap(round.slotOf[static_cast<size_t>(swap.first)], round.slotOf[static_cast<size_t>(swap.second)]);
}

int stars(int tracked) { return tracked >= 5 ? 3 : tracked == 4 ? 2 : tracked == 3 ? 1 : 0; }

const char* title(int tracked) {
    return tracked >= 5 ? "Unshakeable focus!" : tracked >= 3 ? "Sharp tracking!" : "Slippery bubbles!";
}

}  // namespace quorvy::focusflow
