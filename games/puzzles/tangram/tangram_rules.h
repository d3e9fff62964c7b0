#pragma once
// Tangram Blocks without any UI: the eleven polyomino shapes, normal form and quarter
// turns, the randomized growth of a silhouette from a set of pieces (with retries),
// placing and removing pieces by their anchor, and the score and stars.

#include "framework/random/random_source.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace quorvy::tangram {

struct Cell {
    int r = 0;
    int c = 0;
    friend bool operator==(const Cell&, const Cell&) = default;
    friend bool operator<(const Cell& a, const Cell& b) { return a.r != b.r ? a.r < b.r : a.c < b.c; }
};
using Cells = std::vector<Cell>;

/// The eleven piece shapes, each in normal form.
const std::array<Cells, 11>& shapes();
/// Piece colours by piece number.
const std::array<std::string_view, 7>& colours();

/// Shifted so the smallest row and column are 0, sorted by row, then column.
Cells normalize(Cells cells);
/// k quarter turns of (r, c) → (c, −r), normalised after each.
Cells rotated(const Cells& cells, int k);

/// The field pieces are glued together on, and the attempts before giving up.
constexpr int kField = 10;
constexpr int kAttempts = 60;

struct Piece {
    int id = 0;
    Cells cells;           ///< normal form of the placed orientation at generation
    int rotation = 0;      ///< 0..3 quarter turns shown now
    std::optional<Cell> offset;  ///< where it lies on the board (added to its rotated cells), or unplaced

    Cells current() const { return rotated(cells, rotation); }
    /// The first cell of the rotated normal form (top-most, then left-most).
    Cell anchor() const { return current().front(); }
    /// The board cells it covers while placed (empty when unplaced).
    Cells placedCells() const;
};

struct Puzzle {
    Cells silhouette;  ///< sorted, smallest row and column 0
    int rows = 0;
    int cols = 0;
    std::vector<Piece> pieces;

    bool inSilhouette(Cell cell) const;
    /// The index of the placed piece covering `cell`, or -1.
    int pieceAt(Cell cell) const;
    int placedCount() const;
    bool solved() const { return placedCount() == static_cast<int>(pieces.size()); }
};

/// One growth attempt with `count` pieces; nothing when a shape fits nowhere.
std::optional<Puzzle> growOnce(int count, const Random& random);
/// Up to kAttempts growth attempts; nothing when all of them fail.
std::optional<Puzzle> generate(int count, const Random& random);

enum class PlaceResult { Placed, Refused };
/// Puts unplaced piece `index` so that its anchor lands on `target`; refused (and nothing
/// changes) when a cell would fall outside the silhouette or on another piece.
PlaceResult place(Puzzle& puzzle, int index, Cell target);
/// Takes the piece covering `cell` off the board (it keeps its rotation); its index or -1.
int removeAt(Puzzle& puzzle, Cell cell);
/// The first unplaced piece, or -1.
int firstUnplaced(const Puzzle& puzzle);

/// The difficulties of the menu; the id is also the variant.
struct DifficultyOption {
    std::string_view id;
    std::string_view label;
    std::string_view description;
    int pieces = 0;
    int par = 0;
};
const std::array<DifficultyOption, 3>& difficultyOptions();
const DifficultyOption* findDifficulty(std::string_view id);

/// max(100, round(150 × pieces − 1.5 × seconds − rotations)).
int score(int pieces, int elapsedSeconds, int rotations);
/// 3 within par, 2 within twice par, else 1.
int stars(int par, int elapsedSeconds);

}  // namespace quorvy::tangram
