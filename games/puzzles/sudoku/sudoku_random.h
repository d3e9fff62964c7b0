#pragma once
// The Sudoku generator draws from the shared random source.

#include "framework/random/random_source.h"

namespace quorvy::sudoku {
using quorvy::Random;
using quorvy::randomIndex;
using quorvy::seededRandom;
}  // namespace quorvy::sudoku
