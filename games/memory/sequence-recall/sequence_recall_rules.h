#pragma once
// Sequence Recall: the levels, the six pads, the show schedule of a sequence and the stars.

#include "framework/random/random_source.h"

#include <span>
#include <string_view>
#include <vector>

namespace quorvy::sequence {

struct Level {
    std::string_view id, label, description;
    int pads;
    int litMs;
    int gapMs;
};

struct Pad {
    std::string_view colour, lit;
    double hz;
};

std::span<const Level> levels();
/// The level called `id`; unknown ids fall back to easy.
const Level& level(std::string_view id);
std::span<const Pad> pads();

/// One lit pad of a show: lit at onMs, dark at offMs (from the show's start).
struct ShowStep {
    int pad;
    double onMs;
    double offMs;
};
struct Show {
    std::vector<ShowStep> steps;
    double inputAtMs = 0;  ///< when the player's turn opens
};

/// Pads light from 400 ms, each for the lit time and then a gap; input opens 120 ms after the last gap.
Show showSchedule(const std::vector<int>& sequence, const Level& level);

/// A pad drawn uniformly from the level's pads.
int randomPad(const Random& random, const Level& level);
std::vector<int> randomSequence(const Random& random, const Level& level, int length);

/// Stars from rounds completed: 12 → 3, 8 → 2, 4 → 1.
int stars(int rounds);

inline constexpr int kPressLitMs = 200;
inline constexpr int kNextRoundMs = 700;
inline constexpr int kHandoffMs = 1600;

}  // namespace quorvy::sequence
