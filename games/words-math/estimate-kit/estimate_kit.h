#pragma once
// What the two slider-estimate games share (no Qt): the slider's range and steps, and the
// party round in which every player locks a hidden guess and the closest ones take it.

#include <optional>
#include <vector>

namespace quorvy::estimate {

/// A slider from `min` to `max` in whole `step`s.
struct SliderRange {
    int min = 0;
    int max = 100;
    int step = 1;

    /// round((min + max) / 2 / step) × step, halves upward: where every guess starts.
    int midpoint() const;
    /// `value` snapped to the nearest step (halves upward) and kept within the bounds.
    int clamp(int value) const;
    /// `value` moved by `steps` whole steps (negative: down), kept within the bounds.
    int moveBy(int value, int steps) const;
    /// How many steps Page Up / Page Down move: a tenth of the range, at least one step.
    int pageSteps() const;
};

/// One locked party guess.
struct Guess {
    int player = 0;
    int value = 0;
};

/// The players whose guesses are nearest to `actual` (every one of them on a tie), in locking order.
std::vector<int> closestPlayers(const std::vector<Guess>& guesses, int actual);

/// One party item: players lock their guesses in seat order; nobody's guess is shown until all are in.
class PartyRound {
public:
    explicit PartyRound(int players = 2) : players_(players < 1 ? 1 : players) {}

    int players() const { return players_; }
    int active() const { return static_cast<int>(guesses_.size()); }
    bool complete() const { return active() >= players_; }
    /// Locks the active player's guess; false (and nothing changes) once everyone has locked.
    bool lock(int value);
    /// The guesses so far, in locking order. Screens show them only once the round is complete.
    const std::vector<Guess>& guesses() const { return guesses_; }
    /// The winners once complete (empty before).
    std::vector<int> winners(int actual) const;

private:
    int players_;
    std::vector<Guess> guesses_;
};

/// The single player with the most round wins, or none on a tie at the top (or no players).
std::optional<int> singleTop(const std::vector<int>& wins);

}  // namespace quorvy::estimate
