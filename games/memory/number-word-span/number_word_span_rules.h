#pragma once
// Number & Word Span: levels, the word pool, sequences, the show schedule, the expected entry
// order, the word choices and the stars.

#include "framework/random/random_source.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::span {

struct Level {
    std::string_view id, label, description;
    int firstSpan;
    int shownMs;
    int gapMs;
};

std::span<const Level> levels();
const Level& level(std::string_view id);
/// The 60 words of the words mode.
std::span<const std::string_view> wordPool();

/// Digits: n digits 0–9 (repeats allowed); words: n different pool words.
std::vector<std::string> makeSequence(const Random& random, bool words, int n);
/// The order entries must come in: as shown, or reversed for backward.
std::vector<std::string> expectedOrder(const std::vector<std::string>& sequence, bool backward);

struct ShowStep {
    double onMs, offMs;
};
struct Show {
    std::vector<ShowStep> steps;
    double inputAtMs = 0;
};
/// Items from 500 ms on, each shown then hidden for a gap; input opens 150 ms after the last gap.
Show showSchedule(int n, const Level& level);

/// The sequence's words plus up to 3 other pool words, shuffled.
std::vector<std::string> wordChoices(const Random& random, const std::vector<std::string>& sequence);

/// k = longest − first + 1: 5 → 3, 3 → 2, 1 → 1.
int stars(int longest, int firstSpan);

inline constexpr int kNextMs = 900;

}  // namespace quorvy::span
