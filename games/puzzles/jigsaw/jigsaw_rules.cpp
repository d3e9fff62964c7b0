/*
 * Builds the puzzle's content and applies its rules: fixed tables of sizes and colours, a random
 * landscape, a shuffled board and the effect of one tap. Chance enters solely through the Random
 * argument, so the same run of numbers gives the same picture and board. scramble makes a Board,
 * tap then changes it in place, and score and stars work from plain counts without looking at the
 * Board.
 */
#include "games/puzzles/jigsaw/jigsaw_rules.h"

#include <algorithm>
#include <cmath>

namespace quorvy::jigsaw {

namespace {
// The list must not be empty, as there would be no element to return. The result refers into the
// list itself; the palettes passed in here are static, so it stays valid.
template <class T>
const T& pickOne(const std::vector<T>& list, const Random& random) {
    return list[static_cast<std::size_t>(randomIndex(random, static_cast<int>(list.size())))];
}
std::string pickColour(const std::vector<std::string_view>& list, const Random& random) {
    return std::string(pickOne(list, random));
}
}  // namespace

const std::array<SizeOption, 4>& sizeOptions() {
    static const std::array<SizeOption, 4> options{{
        {"3x3", "9 pieces", "3 × 3 · quick", 3},
        {"4x4", "16 pieces", "4 × 4 · fun", 4},
        {"6x6", "36 pieces", "6 × 6 · tricky", 6},
        {"8x8", "64 pieces", "8 × 8 · epic", 8},
    }};
    return options;
}

// The fallback is the first row of the table, so reordering the rows also changes the default
// size.
const SizeOption& findSize(std::string_view id) {
    for (const auto& o : sizeOptions())
        if (o.id == id) return o;
    return sizeOptions()[0];
}

// Top and bottom colours are kept as pairs so that one draw picks both and they always match.
const std::vector<std::pair<std::string_view, std::string_view>>& skyPairs() {
    static const std::vector<std::pair<std::string_view, std::string_view>> pairs{
        {"#7dd3fc", "#e0f2fe"}, {"#fda4af", "#fef3c7"}, {"#c4b5fd", "#fbcfe8"}, {"#fdba74", "#fef9c3"}, {"#67e8f9", "#ddd6fe"}};
    return pairs;
}
const std::vector<std::string_view>& groundColours() {
    static const std::vector<std::string_view> c{"#86efac", "#a3e635", "#6ee7b7", "#fde68a"};
    return c;
}
const std::vector<std::string_view>& mountainColours() {
    static const std::vector<std::string_view> c{"#94a3b8", "#a78bfa", "#7dd3fc", "#f9a8d4"};
    return c;
}
const std::vector<std::string_view>& roofColours() {
    static const std::vector<std::string_view> c{"#ef4444", "#f97316", "#8b5cf6", "#0ea5e9"};
    return c;
}
const std::vector<std::string_view>& treeColours() {
    static const std::vector<std::string_view> c{"#16a34a", "#15803d", "#65a30d"};
    return c;
}
const std::vector<std::string_view>& brightColours() {
    static const std::vector<std::string_view> c{"#ef4444", "#f59e0b", "#8b5cf6", "#ec4899", "#0ea5e9", "#22c55e"};
    return c;
}

// Both ends count: a house at 40 has walls from 40 to 56 and blocks 34 to 62, which is 6 units
// clear on either side.
bool inHouseBand(const House& house, int x) { return x >= house.x - 6 && x <= house.x + 22; }

// The horizon is drawn before the house, trees, flowers and tufts because their heights are
// offsets from it, and the house before the trees because they must avoid it. Adding or moving a
// draw shifts the numbers used by everything after it, so a given seed would then yield another
// picture.
Landscape drawLandscape(const Random& random) {
    Landscape p;
    const auto& sky = pickOne(skyPairs(), random);
    p.skyTop = std::string(sky.first);
    p.skyBottom = std::string(sky.second);
    p.horizon = randomInt(random, 52, 62);
    p.ground = pickColour(groundColours(), random);

    const int mountains = randomInt(random, 2, 3);
    for (int k = 0; k < mountains; ++k) {
        Mountain m;
        // The ranges are 10..30, 40..60 and 70..90, so the centres run left to right and never
        // coincide.
        m.centreX = randomInt(random, 10 + 30 * k, 30 + 30 * k);
        m.baseWidth = randomInt(random, 22, 34);
        m.height = randomInt(random, 18, 30);
        m.colour = pickColour(mountainColours(), random);
        p.mountains.push_back(std::move(m));
    }

    // Braces evaluate their items from left to right, so x, y and radius take their numbers in a
    // fixed order.
    p.sun = {randomInt(random, 12, 88), randomInt(random, 10, 20), randomInt(random, 6, 9)};
    const int clouds = randomInt(random, 2, 4);
    for (int i = 0; i < clouds; ++i) p.clouds.push_back({randomInt(random, 10, 90), randomInt(random, 8, 26)});

    p.house.x = randomInt(random, 15, 70);
    p.house.bottom = p.horizon + randomInt(random, 4, 10);
    p.house.roof = pickColour(roofColours(), random);

    const int trees = randomInt(random, 3, 6);
    for (int i = 0; i < trees; ++i) {
        // The band covers at most 29 of the 91 positions, so a few redraws always find room.
        int x = randomInt(random, 5, 95);
        // The cap ends the loop even with a source that keeps returning the same number.
        for (int tries = 0; inHouseBand(p.house, x) && tries < 64; ++tries) x = randomInt(random, 5, 95);
        // Still in the band after 64 redraws: the tree is left out, so the list can be shorter
        // than `trees`.
        if (inHouseBand(p.house, x)) continue;
        Tree t;
        t.x = x;
        t.base = p.horizon + randomInt(random, 6, 26);
        t.height = randomInt(random, 8, 13);
        t.colour = pickColour(treeColours(), random);
        p.trees.push_back(std::move(t));
    }
    // Nearer trees (lower on the picture) are drawn last, over the farther ones.
    std::stable_sort(p.trees.begin(), p.trees.end(), [](const Tree& a, const Tree& b) { return a.base < b.base; });

    const int balloons = randomInt(random, 1, 3);
    for (int i = 0; i < balloons; ++i)
        p.balloons.push_back({randomInt(random, 15, 85), randomInt(random, 22, 40), pickColour(brightColours(), random)});
    const int flowers = randomInt(random, 4, 8);
    for (int i = 0; i < flowers; ++i)
        p.flowers.push_back({randomInt(random, 5, 95), p.horizon + randomInt(random, 10, 32), pickColour(brightColours(), random)});
    const int tufts = randomInt(random, 12, 18);
    for (int i = 0; i < tufts; ++i) p.tufts.push_back({randomInt(random, 3, 97), randomInt(random, p.horizon + 3, 98)});
    return p;
}

int Board::placed() const {
    int n = 0;
    for (int i = 0; i < pieceCount(); ++i) n += placement[static_cast<std::size_t>(i)] == i ? 1 : 0;
    return n;
}

// A grid below 2 is raised to 2: a single piece could not be out of place, and the final swap
// needs two slots.
Board scramble(int grid, const Random& random) {
    Board b;
    b.grid = std::max(2, grid);
    b.placement.resize(static_cast<std::size_t>(b.pieceCount()));
    for (int i = 0; i < b.pieceCount(); ++i) b.placement[static_cast<std::size_t>(i)] = i;
    // Fisher–Yates from the last slot down. The i + 1 candidates include slot i itself, since a
    // piece must be able to stay put for every order to be possible.
    for (int i = b.pieceCount() - 1; i > 0; --i)
        std::swap(b.placement[static_cast<std::size_t>(i)], b.placement[static_cast<std::size_t>(randomIndex(random, i + 1))]);
    if (b.solved()) std::swap(b.placement[0], b.placement[1]);
    return b;
}

Tap tap(Board& board, int slot) {
    if (slot < 0 || slot >= board.pieceCount()) return Tap::Ignored;
    // Checked before the selection is touched, so a tap on a finished slot leaves a pending
    // selection alone.
    if (board.locked(slot)) return Tap::Locked;
    if (board.selected < 0) {
        board.selected = slot;
        return Tap::Selected;
    }
    if (board.selected == slot) {
        board.selected = -1;
        return Tap::Cleared;
    }
    const int other = board.selected;
    std::swap(board.placement[static_cast<std::size_t>(other)], board.placement[static_cast<std::size_t>(slot)]);
    board.selected = -1;
    ++board.swaps;
    // Read after the exchange, when both slots hold their new pieces.
    return board.locked(other) || board.locked(slot) ? Tap::SwappedHome : Tap::Swapped;
}

// For 16 pieces, 30 swaps and 50 seconds: par is 24, 960 × 24 / 30 is 768, less 50 gives 718.
// Taking at least one swap avoids dividing by zero.
int score(int pieces, int swaps, int elapsedSeconds) {
    const double par = 1.5 * pieces;
    const double raw = 60.0 * pieces * std::min(1.0, par / std::max(swaps, 1)) - elapsedSeconds;
    return std::max(100, static_cast<int>(std::floor(raw + 0.5)));
}

// Time plays no part. With 16 pieces, 19 swaps still earn three stars (limit 19.2), 20 to 32 earn
// two and 33 earns one.
int stars(int pieces, int swaps) {
    if (swaps <= 1.2 * pieces) return 3;
    if (swaps <= 2 * pieces) return 2;
    return 1;
}

}  // namespace quorvy::jigsaw
