/*
 * Keeps the lights as 0 or 1 bytes in row-major order and changes them only through press.
 * Scrambling applies press to a dark board and records the cells, so the result can be solved:
 * pressing the same cells again, in whatever order, turns it dark. Scoring works on plain numbers
 * alone.
 */
#include "games/puzzles/lights-out/lights_out_rules.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quorvy::lightsout {

const std::array<SizeOption, 3>& sizeOptions() {
    static const std::array<SizeOption, 3> options{{
        {"3x3", "3 × 3", "warm-up · par 4", 3, 4},
        {"5x5", "5 × 5", "classic · par 8", 5, 8},
        {"7x7", "7 × 7", "marathon · par 12", 7, 12},
    }};
    return options;
}

const SizeOption* findSize(std::string_view id) {
    for (const SizeOption& option : sizeOptions())
        if (option.id == id) return &option;
    return nullptr;
}

bool Board::isDark() const {
    return std::none_of(lights.begin(), lights.end(), [](std::uint8_t on) { return on != 0; });
}

int Board::litCount() const {
    return static_cast<int>(std::count_if(lights.begin(), lights.end(), [](std::uint8_t on) { return on != 0; }));
}

Board darkBoard(int size) {
    size = std::max(0, size);
    return Board{size, std::vector<std::uint8_t>(static_cast<std::size_t>(size * size), 0)};
}

int press(Board& board, int cell) {
    // A board of side 0 has no valid cell, so this also protects the divisions below.
    if (cell < 0 || cell >= board.cellCount()) return 0;
    const int row = cell / board.size, col = cell % board.size;
    int flipped = 0;
    auto flip = [&](int r, int c) {
        // Testing row and column separately keeps a press from wrapping to the next row. On 3 × 3
        // a corner flips 3 lights, an edge 4 and the centre 5.
        if (r < 0 || c < 0 || r >= board.size || c >= board.size) return;
        auto& light = board.lights[static_cast<std::size_t>(r * board.size + c)];
        light = light ? 0 : 1;
        ++flipped;
    };
    flip(row, col);
    flip(row - 1, col);
    flip(row + 1, col);
    flip(row, col - 1);
    flip(row, col + 1);
    return flipped;
}

Scramble scramble(int size, int par, const Random& random) {
    Scramble out{darkBoard(size), {}};
    const int cells = out.board.cellCount();
    if (cells == 0) return out;
    // A partial Fisher–Yates from the last index down: the last `count` entries are a
    // uniform choice of distinct cells.
    std::vector<int> order(static_cast<std::size_t>(cells));
    std::iota(order.begin(), order.end(), 0);
    // The cells are distinct, so there can't be more presses than cells. With par 4 on 9 cells, i
    // runs from 8 down to 5.
    const int count = std::clamp(par, 0, cells);
    for (int i = cells - 1; i >= cells - count; --i) {
        const int j = randomIndex(random, i + 1);
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
        out.presses.push_back(order[static_cast<std::size_t>(i)]);
        press(out.board, order[static_cast<std::size_t>(i)]);
    }
    // Distinct presses can still cancel each other out on some sizes. One more press lights at
    // least cell 0, so a board with cells is never returned dark; presses may then hold 0 twice.
    if (out.board.isDark()) {
        out.presses.push_back(0);
        press(out.board, 0);
    }
    return out;
}

int score(int size, int par, int moves, int elapsedSeconds) {
    // For 5 × 5 with par 8, 10 moves and 30 seconds: 1000 × 8 / 10 − 30 = 770.
    const double raw = 40.0 * size * size * par / std::max({moves, par, 1}) - elapsedSeconds;
    return std::max(100, static_cast<int>(std::floor(raw + 0.5)));
}

int stars(int par, int moves) {
    if (moves <= par) return 3;
    // For par 8 this is 153 / 10 = 15, the ceiling of 14.4.
    return moves <= (18 * par + 9) / 10 ? 2 : 1;  // ceil(1.8 × par) in whole numbers
}

}  // namespace quorvy::lightsout
