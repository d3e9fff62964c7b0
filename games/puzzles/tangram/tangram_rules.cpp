/*
 * Builds block puzzles and applies moves to them. Growth glues randomly turned shapes together on
 * a square field, and the union of their cells, shifted to the origin, becomes the silhouette, so
 * a full tiling exists by construction. Pieces leave generation unplaced; their optional offset is
 * the only record of placement, and occupancy is worked out from it on each query.
 */
#include "games/puzzles/tangram/tangram_rules.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace quorvy::tangram {

namespace {
// Fisher-Yates from the back: slot i swaps with a random slot in 0..i. The signed index lets an
// empty list start at -1 and skip the loop.
template <class T>
void shuffle(std::vector<T>& items, const Random& random) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i)
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(randomInt(random, 0, i))]);
}
}  // namespace

const std::array<Cells, 11>& shapes() {
    static const std::array<Cells, 11> all{{
        {{0, 0}, {0, 1}, {1, 0}, {1, 1}},
        {{0, 0}, {0, 1}, {0, 2}, {0, 3}},
        {{0, 0}, {0, 1}, {0, 2}, {1, 1}},
        {{0, 0}, {0, 1}, {1, 1}, {1, 2}},
        {{0, 1}, {0, 2}, {1, 0}, {1, 1}},
        {{0, 0}, {1, 0}, {1, 1}, {1, 2}},
        {{0, 2}, {1, 0}, {1, 1}, {1, 2}},
        {{0, 0}, {0, 1}, {0, 2}},
        {{0, 0}, {0, 1}, {1, 0}},
        {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 2}},
        {{0, 1}, {1, 0}, {1, 1}, {1, 2}, {2, 1}},
    }};
    return all;
}

const std::array<std::string_view, 7>& colours() {
    static const std::array<std::string_view, 7> all{"#ef4444", "#3b82f6", "#22c55e", "#eab308",
                                                     "#a855f7", "#f97316", "#14b8a6"};
    return all;
}

Cells normalize(Cells cells) {
    if (cells.empty()) return cells;
    int minR = cells.front().r, minC = cells.front().c;
    for (const Cell& x : cells) {
        minR = std::min(minR, x.r);
        minC = std::min(minC, x.c);
    }
    for (Cell& x : cells) {
        x.r -= minR;
        x.c -= minC;
    }
    // Sorting makes equal shapes compare equal cell by cell and puts the cell that Piece::anchor()
    // returns in front.
    std::sort(cells.begin(), cells.end());
    return cells;
}

Cells rotated(const Cells& cells, int k) {
    Cells out = normalize(cells);
    // Folds k into 0..3, negatives included: -1 gives (-1 + 4) % 4 = 3 turns.
    for (int i = 0; i < ((k % 4) + 4) % 4; ++i) {
        // The new Cell is complete before it is assigned, so x.r is still the old row. One turn of
        // (0,0)(0,1)(0,2)(1,1) gives (0,0)(1,0)(2,0)(1,-1), normalised to (0,1)(1,0)(1,1)(2,1).
        for (Cell& x : out) x = Cell{x.c, -x.r};
        out = normalize(std::move(out));
    }
    return out;
}

Cells Piece::placedCells() const {
    if (!offset) return {};
    Cells out = current();
    for (Cell& x : out) {
        x.r += offset->r;
        x.c += offset->c;
    }
    return out;
}

// Binary search needs the silhouette sorted by Cell's operator<; in an unsorted one it could miss
// cells.
bool Puzzle::inSilhouette(Cell cell) const { return std::binary_search(silhouette.begin(), silhouette.end(), cell); }

int Puzzle::pieceAt(Cell cell) const {
    for (std::size_t i = 0; i < pieces.size(); ++i)
        for (const Cell& x : pieces[i].placedCells())
            if (x == cell) return static_cast<int>(i);
    return -1;
}

int Puzzle::placedCount() const {
    return static_cast<int>(std::count_if(pieces.begin(), pieces.end(), [](const Piece& p) { return p.offset.has_value(); }));
}

std::optional<Puzzle> growOnce(int count, const Random& random) {
    std::vector<int> order(shapes().size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    shuffle(order, random);
    // order is a permutation, so capping count at its size means no shape is used twice.
    count = std::clamp(count, 1, static_cast<int>(order.size()));

    std::set<Cell> occupied;
    std::vector<Cells> placed;
    const std::vector<Cell> kOffsets{{-1, 0}, {1, 0}, {0, -1}, {0, 1}, {0, 0}, {-1, -1}, {1, 1}, {-2, 0}, {0, 2}};
    auto nextToOccupied = [&](const Cell& x) {
        return occupied.count({x.r - 1, x.c}) || occupied.count({x.r + 1, x.c}) || occupied.count({x.r, x.c - 1}) ||
               occupied.count({x.r, x.c + 1});
    };
    for (int n = 0; n < count; ++n) {
        const Cells shape = rotated(shapes()[static_cast<std::size_t>(order[static_cast<std::size_t>(n)])], randomInt(random, 0, 3));
        std::vector<Cell> anchors;
        // The first piece always fits: offsets run from -2 to 2 and a shape spans at most 4 cells,
        // so no coordinate leaves 2..9 (4 + 2 + 3 = 9).
        if (n == 0) anchors.push_back({4, 4});
        else {
            anchors.assign(occupied.begin(), occupied.end());
            shuffle(anchors, random);
        }
        std::optional<Cells> fit;
        for (const Cell& anchor : anchors) {
            std::vector<Cell> offsets = kOffsets;
            shuffle(offsets, random);
            for (const Cell& off : offsets) {
                Cells cells = shape;
                // The first piece has nothing to touch. Later ones need a cell sharing an edge
                // with an occupied one, which keeps the silhouette connected; diagonal contact
                // does not count.
                bool ok = true, touches = n == 0;
                for (Cell& x : cells) {
                    x.r += anchor.r + off.r;
                    x.c += anchor.c + off.c;
                    if (x.r < 0 || x.r >= kField || x.c < 0 || x.c >= kField || occupied.count(x)) ok = false;
                }
                if (!ok) continue;
                for (const Cell& x : cells) touches = touches || nextToOccupied(x);
                if (!touches) continue;
                fit = std::move(cells);
                break;
            }
            if (fit) break;
        }
        // Earlier pieces are not moved to make room; the whole attempt is dropped and generate()
        // starts over.
        if (!fit) return std::nullopt;
        for (const Cell& x : *fit) occupied.insert(x);
        placed.push_back(std::move(*fit));
    }

    Puzzle puzzle;
    int minR = kField, minC = kField, maxR = 0, maxC = 0;
    for (const Cell& x : occupied) {
        minR = std::min(minR, x.r);
        minC = std::min(minC, x.c);
        maxR = std::max(maxR, x.r);
        maxC = std::max(maxC, x.c);
    }
    for (const Cell& x : occupied) puzzle.silhouette.push_back({x.r - minR, x.c - minC});
    std::sort(puzzle.silhouette.begin(), puzzle.silhouette.end());
    puzzle.rows = maxR - minR + 1;
    puzzle.cols = maxC - minC + 1;
    shuffle(placed, random);
    for (std::size_t i = 0; i < placed.size(); ++i) {
        Piece piece;
        piece.id = static_cast<int>(i);
        // Keeps the orientation used in growth, so rotation 0 belongs to a known solution whatever
        // turn is drawn next.
        piece.cells = normalize(placed[i]);
        piece.rotation = randomInt(random, 0, 3);
        puzzle.pieces.push_back(std::move(piece));
    }
    return puzzle;
}

std::optional<Puzzle> generate(int count, const Random& random) {
    for (int attempt = 0; attempt < kAttempts; ++attempt)
        if (auto puzzle = growOnce(count, random)) return puzzle;
    return std::nullopt;
}

// The offset is target minus anchor: cells (0,1)(0,2)(1,0)(1,1) have anchor (0,1), so target (2,3)
// gives offset (2,2) and covers (2,3)(2,4)(3,2)(3,3). It is stored only after every cell has
// passed, which leaves the puzzle untouched on refusal. A piece already on the board must go
// through removeAt() first.
PlaceResult place(Puzzle& puzzle, int index, Cell target) {
    if (index < 0 || index >= static_cast<int>(puzzle.pieces.size())) return PlaceResult::Refused;
    Piece& piece = puzzle.pieces[static_cast<std::size_t>(index)];
    if (piece.offset) return PlaceResult::Refused;
    const Cell anchor = piece.anchor();
    const Cell offset{target.r - anchor.r, target.c - anchor.c};
    for (Cell x : piece.current()) {
        x.r += offset.r;
        x.c += offset.c;
        if (!puzzle.inSilhouette(x) || puzzle.pieceAt(x) >= 0) return PlaceResult::Refused;
    }
    piece.offset = offset;
    return PlaceResult::Placed;
}

int removeAt(Puzzle& puzzle, Cell cell) {
    const int index = puzzle.pieceAt(cell);
    if (index >= 0) puzzle.pieces[static_cast<std::size_t>(index)].offset.reset();
    return index;
}

int firstUnplaced(const Puzzle& puzzle) {
    for (std::size_t i = 0; i < puzzle.pieces.size(); ++i)
        if (!puzzle.pieces[i].offset) return static_cast<int>(i);
    return -1;
}

const std::array<DifficultyOption, 3>& difficultyOptions() {
    static const std::array<DifficultyOption, 3> options{{
        {"easy", "Easy", "3 pieces", 3, 60},
        {"medium", "Medium", "5 pieces", 5, 150},
        {"hard", "Hard", "7 pieces", 7, 300},
    }};
    return options;
}

// The pointer refers to the static table and stays valid; an unknown id gives nullptr.
const DifficultyOption* findDifficulty(std::string_view id) {
    for (const DifficultyOption& o : difficultyOptions())
        if (o.id == id) return &o;
    return nullptr;
}

int score(int pieces, int elapsedSeconds, int rotations) {
    // Adding 0.5 before floor rounds halves up: 5 pieces in 3 seconds give 750 - 4.5 = 745.5,
    // scored as 746.
    const double raw = 150.0 * pieces - 1.5 * elapsedSeconds - rotations;
    return std::max(100, static_cast<int>(std::floor(raw + 0.5)));
}

int stars(int par, int elapsedSeconds) { return elapsedSeconds <= par ? 3 : elapsedSeconds <= 2 * par ? 2 : 1; }

}  // namespace quorvy::tangram
