/*
 * Deals and runs a bingo game as plain data. newGame() fixes the cards and the whole call order up
 * front; after that advance() extends the called part of the order and tap() marks cells against
 * it. Whether a number is out is not stored but read from the first callCount entries of
 * callOrder. A daub that completes a line sets the winner, and from then on, as after exhaustion,
 * both methods refuse to change the game. Chance enters only through the Random passed in, so the
 * same seed deals the same game.
 */
#include "games/quiz/bingo/bingo_rules.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace quorvy::bingo {

namespace {

// Walks from the last entry down and swaps each with one at or before it. An entry must be able to
// stay where it is, hence the range up to i itself, or the orders would not be equally likely.
// Lists of zero or one entry are left alone.
template <class T>
void shuffle(std::vector<T>& list, const Random& random) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i)
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(randomInt(random, 0, i))]);
}

}  // namespace

const std::vector<Speed>& speeds() {
    static const std::vector<Speed> list{{"relaxed", "Relaxed", "a number every 6 seconds", 6000},
                                         {"normal", "Normal", "a number every 4 seconds", 4000},
                                         {"quick", "Quick", "a number every 2.5 seconds", 2500}};
    return list;
}

const Speed& findSpeed(const std::string& id) {
    for (const Speed& s : speeds())
        if (id == s.id) return s;
    // The fallback goes by position: entry 1 must remain "normal" if the list is reordered or
    // extended.
    return speeds()[1];
}

// Subtracting 1 first keeps the multiples of 15 in their own column: 15 gives 0, 16 gives 1, 75
// gives 4. The clamp keeps the result a valid index into "BINGO" even for numbers off the board,
// such as 90.
int columnOf(int n) { return std::clamp((n - 1) / 15, 0, 4); }

std::string ballText(int n) { return std::string(1, "BINGO"[columnOf(n)]) + std::to_string(n); }

Card newCard(const Random& random) {
    Card card{};
    for (int c = 0; c < 5; ++c) {
        std::vector<int> column(15);
        // Column c holds c × 15 + 1 to c × 15 + 15, so column 2 runs from 31 to 45. The ranges do
        // not overlap, so no number can appear twice on a card.
        std::iota(column.begin(), column.end(), c * 15 + 1);
        shuffle(column, random);
        for (int r = 0; r < 5; ++r) card[static_cast<std::size_t>(r * 5 + c)] = column[static_cast<std::size_t>(r)];
    }
    // The centre was dealt a number like the other cells; 0 replaces it and never occurs in the
    // call order.
    card[kFreeCell] = 0;
    return card;
}

std::vector<int> newCallOrder(const Random& random) {
    std::vector<int> order(kBalls);
    std::iota(order.begin(), order.end(), 1);
    shuffle(order, random);
    return order;
}

const std::array<Line, 12>& lines() {
    static const std::array<Line, 12> all = [] {
        std::array<Line, 12> out{};
        for (int r = 0; r < 5; ++r)
            for (int c = 0; c < 5; ++c) out[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)] = r * 5 + c;
        for (int c = 0; c < 5; ++c)
            for (int r = 0; r < 5; ++r) out[static_cast<std::size_t>(5 + c)][static_cast<std::size_t>(r)] = r * 5 + c;
        // The diagonals step by 6 and by 4 cells. They come last, so a row or column completed by
        // the same daub is reported instead.
        out[10] = {0, 6, 12, 18, 24};
        out[11] = {4, 8, 12, 16, 20};
        return out;
    }();
    return all;
}

int firstCompleteLine(const Marks& marks) {
    for (int i = 0; i < 12; ++i) {
        const Line& line = lines()[static_cast<std::size_t>(i)];
        if (std::all_of(line.begin(), line.end(), [&](int cell) { return marks.test(static_cast<std::size_t>(cell)); })) return i;
    }
    return -1;
}

bool Game::isCalled(int n) const {
    // Keeps the end of the search inside the list whatever callCount holds.
    const int count = std::clamp(callCount, 0, static_cast<int>(callOrder.size()));
    return std::find(callOrder.begin(), callOrder.begin() + count, n) != callOrder.begin() + count;
}

int Game::markedCount(int player) const {
    if (player < 0 || player >= static_cast<int>(marks.size())) return 0;
    // Works on a copy, so clearing the free cell does not unmark it in the game.
    Marks m = marks[static_cast<std::size_t>(player)];
    m.reset(kFreeCell);
    return static_cast<int>(m.count());
}

Call Game::advance() {
    if (finished()) return Call::None;
    if (callCount < static_cast<int>(callOrder.size())) {
        ++callCount;
        return Call::Called;
    }
    exhausted = true;
    return Call::Exhausted;
}

Tap Game::tap(int player, int cell) {
    // The range checks must come before the indexing below. The free cell is refused here because
    // it is marked from the deal.
    if (finished() || player < 0 || player >= static_cast<int>(cards.size()) || cell < 0 || cell >= kCells || cell == kFreeCell)
        return Tap::Ignored;
    Marks& m = marks[static_cast<std::size_t>(player)];
    if (m.test(static_cast<std::size_t>(cell))) return Tap::Ignored;
    if (!isCalled(cards[static_cast<std::size_t>(player)][static_cast<std::size_t>(cell)])) return Tap::NotCalled;
    m.set(static_cast<std::size_t>(cell));
    const int line = firstCompleteLine(m);
    if (line < 0) return Tap::Marked;
    // Setting the winner makes finished() true, which blocks further calls and daubs.
    winner = player;
    winningLine = line;
    return Tap::Bingo;
}

Game newGame(int players, const Random& random) {
    Game game;
    // cards and marks grow together: tap() checks the player against cards only and then indexes
    // marks.
    for (int p = 0; p < players; ++p) {
        game.cards.push_back(newCard(random));
        Marks marks;
        marks.set(kFreeCell);
        game.marks.push_back(marks);
    }
    game.callOrder = newCallOrder(random);
    return game;
}

std::string earlierText(const Game& game) {
    if (game.callCount <= 0) return "First number coming up…";
    if (game.callCount == 1) return {};
    std::string out = "Earlier: ";
    // Starts at callCount - 2 to skip the current ball. After seven calls it lists indexes 5 down
    // to 1 and leaves out index 0.
    for (int i = game.callCount - 2, shown = 0; i >= 0 && shown < 5; --i, ++shown) {
        if (shown > 0) out += "  ";
        out += ballText(game.callOrder[static_cast<std::size_t>(i)]);
    }
    return out;
}

}  // namespace quorvy::bingo
