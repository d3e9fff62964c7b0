#pragma once
// Melody Memory: the piano keys, the levels, tune generation, the playback schedule and stars.

#include "framework/random/random_source.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace quorvy::melody {

struct Key {
    std::string_view id, label;
    double hz;
    std::string_view colour;
};

struct Level {
    std::string_view id, label, description;
    std::vector<int> keys;  ///< indices into keys()
    int firstLength;
    int noteMs;
};

std::span<const Key> keys();
std::span<const Level> levels();
/// Unknown ids fall back to easy.
const Level& level(std::string_view id);

/// A tune of `length` notes over `keyCount` keys (indices into the level's keys): the first
/// uniform, then with probability 0.65 a step one key down or up (clamped), else uniform.
std::vector<int> generateTune(const Random& random, int keyCount, int length);

struct Note {
    int key;
    double onMs, offMs;
};
struct Playback {
    std::vector<Note> notes;
    double echoAtMs = 0;
};
/// Note i sounds at i × len and goes dark at (i + 0.72) × len; echo opens at L × len + 150.
Playback playback(const std::vector<int>& tune, int noteMs);

/// Stars by tunes completed: 6 → 3, 4 → 2, 2 → 1.
int stars(int tunes);
/// The hearts line, e.g. "♥♥♡".
std::string hearts(int left, int total = 3);

inline constexpr int kHearts = 3;
inline constexpr int kReplays = 2;
inline constexpr int kTapToneMs = 220;
inline constexpr int kNextLevelMs = 700;
inline constexpr int kRetryMs = 650;

}  // namespace quorvy::melody
