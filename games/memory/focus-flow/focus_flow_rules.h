#pragma once
// Focus Flow: a shell game of bubbles swapping places; follow the one that hid the star.

#include "framework/random/random_source.h"

#include <string>
#include <utility>
#include <vector>

namespace quorvy::focusflow {

inline constexpr int kRounds = 5;
inline constexpr int kRevealMs = 1600;
inline constexpr int kFirstSwapMs = 400;
inline constexpr int kResultMs = 1600;

struct Difficulty {
    const char* id;
    const char* label;
    const char* description;
    int bubbles;
    int swaps;
    int stepMs;
};
const std::vector<Difficulty>& difficulties();
const Difficulty& difficultyById(const std::string& id);  // unknown: easy

/// How long a swap's glide takes.
inline int glideMs(int stepMs) { return stepMs - 80 > 200 ? stepMs - 80 : 200; }
/// Time from a round's start until the bubbles can be tapped.
inline int msUntilPick(const Difficulty& d) { return kRevealMs + kFirstSwapMs + d.swaps * d.stepMs; }

/// Where slot `i` of `n` lies in the arena, in % (x, y).
std::pair<double, double> slotPosition(int i, int n);

struct Round {
    std::vector<int> slotOf;  // slot of each bubble
    int target = 0;
};
Round newRound(int bubbles, const Random& random);
/// Two different bubbles, chosen uniformly.
std::pair<int, int> drawSwap(int bubbles, const Random& random);
void applySwap(Round& round, std::pair<int, int> swap);

inline int score(int tracked) { return 20 * tracked; }
int stars(int tracked);
const char* title(int tracked);

}  // namespace quorvy::focusflow
