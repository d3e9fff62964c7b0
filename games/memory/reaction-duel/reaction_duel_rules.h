#pragma once
// Reaction Duel: the waits, the solo score, stars and rating.

#include "framework/random/random_source.h"

#include <span>
#include <string_view>
#include <vector>

namespace quorvy::reaction {

struct Level {
    std::string_view id, label, description;
    double minWaitMs, maxWaitMs;
};

std::span<const Level> levels();
const Level& level(std::string_view id);

inline constexpr int kRounds = 5;
inline constexpr double kPenaltyMs = 1000;
inline constexpr double kResultMs = 1500;

/// A red wait drawn uniformly from [min, max).
double drawWait(const Random& random, const Level& level);
/// round(mean), 0 for none.
int average(const std::vector<int>& times);
/// max(0, 1200 − average).
int soloScore(int average);
/// 3 for ≤ 300 ms, 2 for ≤ 420, 1 for ≤ 600, else 0 (and 0 for an average of 0 or less).
int stars(int average);
std::string_view rating(int reactionMs);

}  // namespace quorvy::reaction
