#pragma once
// The three-pile mind-reading trick (no Qt): trick items, the pile helpers and one
// performance as a small state machine. Three gathers with the chosen pile in the middle and
// round-robin deals bring any item of a 21- or 27-item set to the middle of the stack, so the
// program never needs to know the secret before the end.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace quorvy::trick {

struct Item {
    std::string id;       ///< unique within its set
    std::string label;    ///< the item's name (tooltip, reveal)
    std::string display;  ///< what the tile shows: an emoji, a number or a card face

    bool operator==(const Item&) const = default;
};

using Items = std::vector<Item>;
using Piles = std::array<Items, 3>;

/// n1 … nN: id "n{k}", label and display the number k.
Items numberedItems(int count);

/// One entry of an authored pack: what the tile shows, then the item's name.
struct PackEntry {
    const char* display;
    const char* label;
};
/// A pack's items with ids "{packId}-{position}", counting from 0.
Items packItems(const std::string& packId, std::span<const PackEntry> entries);

/// The first, second and last third, each in order (the count is a multiple of 3).
Piles splitThirds(const Items& items);
/// Item i goes to pile i mod 3, in order.
Piles deal(const Items& stack);
/// The other two piles around the chosen one: first other, chosen, second other.
Items gather(const Piles& piles, int chosen);
/// The piles laid end to end in order.
Items layEndToEnd(const Piles& piles);
/// (n + 1) / 2 − 1: 10 of 21, 13 of 27.
int middlePosition(int count);

/// The reveal show: the charging state lasts this long, with a tick at each of the marks.
inline constexpr int kRevealChargeMs = 2600;
inline constexpr std::array<int, 3> kRevealTickMs{350, 1050, 1750};

enum class Phase { Menu, Think, Pick, Confirm, Reveal };

/// What a step asks the screen to do.
enum class Step { None, Flip, Reveal };

/// One performance of the three-pile trick.
class Performance {
public:
    explicit Performance(bool withConfirmRound = false) : confirm_(withConfirmRound) {}

    Phase phase() const { return phase_; }
    const Items& items() const { return items_; }
    const Piles& piles() const { return piles_; }
    int round() const { return round_; }
    int totalRounds() const { return confirm_ ? 4 : 3; }
    bool withConfirmRound() const { return confirm_; }
    const std::optional<Item>& revealed() const { return revealed_; }

    /// A new performance of `items` (a multiple of 3): the spectator now thinks of one.
    void begin(Items items);
    /// The spectator has an item in mind: the first piles are the thirds.
    bool beginPicks();
    /// The spectator points at pile 0, 1 or 2; anything else (or another phase) is ignored.
    Step choosePile(int pile);
    void backToMenu();

private:
    void reveal(const Items& stack);

    bool confirm_ = false;
    Phase phase_ = Phase::Menu;
    Items items_;
    Piles piles_;
    int round_ = 1;
    std::optional<Item> revealed_;
};

/// The pile that holds `id`, or -1.
int pileOf(const Piles& piles, const std::string& id);

}  // namespace quorvy::trick
