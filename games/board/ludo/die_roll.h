#pragma once
// The die both dice games share (Ludo, Snake & Ladder): a roll shows eight random faces 80 ms
// apart before it settles on its value, so players see it tumble. The faces and the value are
// drawn up front from the injected source; the screen only plays them back on its timers.

#include "framework/random/random_source.h"

#include <array>
#include <string_view>

namespace quorvy::dice {

/// Faces shown while the die tumbles, and the pause between them.
inline constexpr int kTumbleFaces = 8;
inline constexpr int kTumbleIntervalMs = 80;
/// From the first tumbling face to the value: eight faces then the value, 80 ms apart.
inline constexpr int kRollDurationMs = kTumbleFaces * kTumbleIntervalMs;

struct DieRoll {
    std::array<int, kTumbleFaces> tumble{};  ///< Each uniform in 1..6, shown in order.
    int value = 1;                           ///< The roll itself, uniform in 1..6.
};

/// One roll: the eight tumbling faces first, then the value, all from `random`.
DieRoll rollDie(const quorvy::Random& random);

/// The face of a value: ⚀ ⚁ ⚂ ⚃ ⚄ ⚅ for 1..6, 🎲 for anything else (before the first roll).
std::string_view dieFace(int value);

}  // namespace quorvy::dice
