#pragma once
// The chess rules draw from the shared random source: the screen passes the platform's
// uniform source, tests and tools pass a seeded one so every choice can be replayed.

#include "framework/random/random_source.h"

namespace quorvy::chess {
using quorvy::Random;
using quorvy::randomIndex;
using quorvy::randomInt;
using quorvy::seededRandom;
}  // namespace quorvy::chess
