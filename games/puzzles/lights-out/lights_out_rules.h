#pragma once
// Lights Out without any UI: the grid sizes with their par, the press, the scramble from
// the dark board, and the score and stars of a solved board.

#include "framework/random/random_source.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace quorvy::lightsout {

/// One grid size of the menu: its key (also the variant), label, description, side and par.
struct SizeOption {
    std::string_view id;
    std::string_view label;
    std::string_view description;
    int size = 0;
    int par = 0;  // scramble presses, and the moves for three stars
};

/// The three sizes in menu order; the first is the default.
const std::array<SizeOption, 3>& sizeOptions();

/// The size with key `id` ("3x3", "5x5", "7x7"), or nullptr.
const SizeOption* findSize(std::string_view id);

/// size² lights in row-major order, 1 for a light that is on.
struct Board {
    int size = 0;
    std::vector<std::uint8_t> lights;

    /// Number of cells, size².
    int cellCount() const { return size * size; }
    /// True when every light is off.
    bool isDark() const;
    /// How many lights are on.
    int litCount() const;
};

/// An all-dark board of the given side.
Board darkBoard(int size);

/// Flips `cell` and its up, down, left and right neighbours inside the grid; returns how
/// many lights flipped (0 when the cell is outside the grid).
int press(Board& board, int cell);

/// A scrambled board and the presses that made it (pressing them again solves it).
struct Scramble {
    Board board;
    std::vector<int> presses;
};

/// From the dark board, presses min(par, size²) distinct cells chosen uniformly; should that
/// leave the board dark, cell 0 is pressed once more. Never returns a dark board.
Scramble scramble(int size, int par, const Random& random);

/// The score of a solved board: max(100, round(40 × size² × par / max(moves, par) − seconds)).
int score(int size, int par, int moves, int elapsedSeconds);

/// 3 stars within par moves, 2 within ceil(1.8 × par), else 1.
int stars(int par, int moves);

}  // namespace quorvy::lightsout
