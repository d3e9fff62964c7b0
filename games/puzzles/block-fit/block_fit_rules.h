#pragma once
// Block Fit without any UI: the 10 × 18 well, the seven block types with their rotation
// table, collisions, moves, wall-kicked rotation, drops, locking with row clears and
// scoring, the gravity interval per level, stars and titles, and the two-player result.

#include "framework/random/random_source.h"

#include <array>
#include <optional>
#include <string_view>
#include <utility>

namespace quorvy::blockfit {

constexpr int kCols = 10;
constexpr int kRows = 18;
constexpr int kCells = kCols * kRows;
constexpr int kTypes = 7;
constexpr int kLinesPerLevel = 8;
constexpr int kWinScore = 400;
/// Where a new block enters: anchor row −1, column 4, rotation 0.
constexpr int kSpawnRow = -1;
constexpr int kSpawnCol = 4;

using Offset = std::pair<int, int>;  // (row, column)
using Shape = std::array<Offset, 4>;

/// The four cells of `type` (0..6) in rotation state `rotation` (taken mod 4), as offsets from the anchor.
const Shape& shape(int type, int rotation);
/// The colour of a block type.
std::string_view typeColour(int type);

/// 180 cells row-major (row 0 at the top): -1 empty, else the type that filled it.
using Well = std::array<int, kCells>;
Well emptyWell();

struct Block {
    int type = 0;
    int rotation = 0;
    int row = kSpawnRow;
    int col = kSpawnCol;
};

/// A cell outside columns 0..9, at row 18 or below, or on a filled cell (rows ≥ 0) collides;
/// cells above the top never do.
bool collides(const Well& well, const Block& block);

/// The gravity interval: max(120, start − (level − 1) × 70) ms.
int gravityMs(int startMs, int level);
/// Points for clearing `rows` at once at `level`: [0, 100, 300, 500, 800][rows] × level.
int clearPoints(int rows, int level);
int stars(int score);
/// "Block legend!" from 2500, "Nicely stacked!" from 400, else "The blocks won!".
std::string_view endTitle(int score);

/// The starting speeds of the menu; the id is also the variant.
struct SpeedOption {
    std::string_view id;
    std::string_view label;
    std::string_view description;
    int startMs = 0;
};
const std::array<SpeedOption, 3>& speedOptions();
const SpeedOption* findSpeed(std::string_view id);

/// What locking a block did.
struct Lock {
    int cleared = 0;
    int points = 0;
    bool over = false;  ///< the next block could not enter
};

/// One run in the well.
struct Run {
    Well well = emptyWell();
    Block block;
    int nextType = 0;
    int score = 0;
    int lines = 0;
    bool over = false;

    int level() const { return lines / kLinesPerLevel + 1; }
};

/// An empty well with a random block and a random next type (independent draws).
Run newRun(const Random& random);

/// One column left (−1) or right (+1) when free; false (nothing changes) otherwise.
bool shift(Run& run, int dx);
/// To the next rotation state, trying column offsets 0, −1, +1, −2, +2; false when none fits.
bool rotate(Run& run);

/// One row down, or a lock when that row is blocked.
struct Fall {
    bool moved = false;
    std::optional<Lock> lock;
};
Fall stepDown(Run& run, const Random& random);
/// Straight down as far as it goes, then a lock.
Lock hardDrop(Run& run, const Random& random);

/// Writes the block (rows ≥ 0), clears full rows, scores them at the level before they
/// count, brings in the next block and draws a new next type. Ends the run when the new
/// block would collide at anchor row 0.
Lock lockBlock(Run& run, const Random& random);

/// The cells the falling block covers inside the well (row ≥ 0), as cell indices.
std::array<int, 4> blockCells(const Block& block);

/// The winner of a two-player game, or nothing on a tie.
std::optional<int> twoPlayerWinner(int score0, int score1);

}  // namespace quorvy::blockfit
