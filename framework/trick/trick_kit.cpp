/*
 * The pile handling and state machine behind the three-pile trick. A performance goes from begin
 * to beginPicks and then through choosePile, which gathers the piles around the chosen one and
 * deals again until the item lies in the middle. Nothing here depends on the screen.
 */
#include "framework/trick/trick_kit.h"

#include <algorithm>

namespace quorvy::trick {

Items numberedItems(int count) {
    Items out;
    // Without the clamp a negative count would become a huge size when cast.
    out.reserve(static_cast<std::size_t>(std::max(0, count)));
    for (int k = 1; k <= count; ++k) out.push_back({"n" + std::to_string(k), std::to_string(k), std::to_string(k)});
    return out;
}

Items packItems(const std::string& packId, std::span<const PackEntry> entries) {
    Items out;
    out.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        out.push_back({packId + "-" + std::to_string(i), entries[i].label, entries[i].display});
    return out;
}

Piles splitThirds(const Items& items) {
    Piles piles;
    const std::size_t third = items.size() / 3;
    // With 22 items a third is 7, and index 21 would land in pile 3, so it is capped at 2. Fewer
    // than three items make a third 0; they all go to pile 0 and the division is avoided.
    for (std::size_t i = 0; i < items.size(); ++i) piles[std::min<std::size_t>(2, third ? i / third : 0)].push_back(items[i]);
    return piles;
}

Piles deal(const Items& stack) {
    Piles piles;
    for (std::size_t i = 0; i < stack.size(); ++i) piles[i % 3].push_back(stack[i]);
    return piles;
}

Items gather(const Piles& piles, int chosen) {
    // The chosen pile goes between the other two: 0 gives the order 1, 0, 2 and 2 gives 0, 2, 1.
    const int first = chosen == 0 ? 1 : 0;
    const int second = chosen == 2 ? 1 : 2;
    Items out;
    for (int p : {first, chosen, second}) out.insert(out.end(), piles[static_cast<std::size_t>(p)].begin(), piles[static_cast<std::size_t>(p)].end());
    return out;
}

Items layEndToEnd(const Piles& piles) {
    Items out;
    for (const Items& p : piles) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// 21 items give index 10, 4 give 1, and 0 gives -1, which reveal() has to reject.
int middlePosition(int count) { return (count + 1) / 2 - 1; }

void Performance::begin(Items items) {
    items_ = std::move(items);
    piles_ = {};
    revealed_.reset();
    round_ = 1;
    phase_ = Phase::Think;
}

bool Performance::beginPicks() {
    if (phase_ != Phase::Think) return false;
    piles_ = splitThirds(items_);
    round_ = 1;
    phase_ = Phase::Pick;
    return true;
}

Step Performance::choosePile(int pile) {
    if (pile < 0 || pile > 2) return Step::None;
    if (phase_ == Phase::Confirm) {
        reveal(layEndToEnd(piles_));
        return Step::Reveal;
    }
    if (phase_ != Phase::Pick) return Step::None;
    const Items stack = gather(piles_, pile);
    // With 21 items the first gather leaves the item at indexes 7 to 13, the second at 9 to 11 and
    // the third at 10, the middle. Placing the chosen pile elsewhere would break this.
    if (round_ < 3) {
        piles_ = deal(stack);
        ++round_;
        return Step::Flip;
    }
    if (confirm_) {
        // The stack is cut into consecutive runs, not dealt, so layEndToEnd restores its order.
        // The pile chosen in the confirm round therefore has no effect on the item revealed.
        piles_ = splitThirds(stack);
        round_ = 4;
        phase_ = Phase::Confirm;
        return Step::Flip;
    }
    reveal(stack);
    return Step::Reveal;
}

void Performance::reveal(const Items& stack) {
    const int middle = middlePosition(static_cast<int>(stack.size()));
    // An empty stack reveals no item, yet the phase still moves to Reveal.
    if (middle >= 0 && middle < static_cast<int>(stack.size())) revealed_ = stack[static_cast<std::size_t>(middle)];
    phase_ = Phase::Reveal;
}

void Performance::backToMenu() {
    phase_ = Phase::Menu;
    piles_ = {};
    revealed_.reset();
    round_ = 1;
}

int pileOf(const Piles& piles, const std::string& id) {
    for (int p = 0; p < 3; ++p)
        for (const Item& item : piles[static_cast<std::size_t>(p)])
            if (item.id == id) return p;
    return -1;
}

}  // namespace quorvy::trick
