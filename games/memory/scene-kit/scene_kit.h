#pragma once
// What the scattered-picture and recall games share, without Qt: shuffling, the hit boxes
// of tilted glyphs (the item drawn last is on top and takes the click), the margin that
// keeps a tilted glyph inside its scene, arrow-key moves between scattered items, and a
// countdown that reads a clock instead of counting ticks.

#include "framework/random/random_source.h"

#include <cstdint>
#include <string>
#include <vector>

namespace quorvy::scenekit {

/// Fisher–Yates from the last index down.
template <class T>
void shuffle(std::vector<T>& items, const Random& random) {
    for (int i = static_cast<int>(items.size()) - 1; i > 0; --i) {
        const int j = randomIndex(random, i + 1);
        std::swap(items[static_cast<size_t>(i)], items[static_cast<size_t>(j)]);
    }
}

/// A glyph's drawn box is a square this many times its font size.
inline constexpr double kGlyphBox = 1.18;

/// A rectangle centred on (cx, cy), turned by `rotation` degrees (clockwise, as drawn).
struct Box {
    double cx = 0, cy = 0;
    double halfWidth = 0, halfHeight = 0;
    double rotation = 0;
};

/// The square a glyph of `size` px fills, centred and tilted like the glyph.
Box glyphBox(double cx, double cy, double size, double rotation = 0);
bool contains(const Box& box, double x, double y);
/// The index of the last box in drawing order that holds (x, y), or -1 for the background.
int topmostHit(const std::vector<Box>& boxes, double x, double y);

/// How far a glyph of `size` px tilted by `rotation` degrees reaches across, plus 8 px each side.
double extent(double size, double rotation);
/// Where a glyph placed at `p` (0–100) lands, in % of a scene dimension of `dimension` px,
/// so that it never sticks out: the margin is min(49, half its extent) %.
double placed(double p, double size, double rotation, double dimension);

enum class Direction { Up, Down, Left, Right };
/// The item an arrow key moves to from `from`: the nearest one lying in that direction
/// (sideways distance counts double); `from` itself when there is none. `from` = -1 picks the first.
int step(const std::vector<std::pair<double, double>>& points, int from, Direction direction);

/// Whole seconds left of a countdown of `seconds` started at `startMs` (rounded up, never negative).
int secondsLeft(std::int64_t startMs, int seconds, std::int64_t nowMs);

/// Stars by thresholds: 3, 2, 1 when `value` reaches the given marks, else 0.
int starsAtLeast(int value, int three, int two, int one);

/// Alternating finders on one device: a find scores and keeps the turn, a miss passes it.
struct Turns {
    std::vector<int> scores;  // empty in solo play
    int active = 0;
    explicit Turns(int players = 0) : scores(static_cast<size_t>(players), 0) {}
    void found() { if (!scores.empty()) ++scores[static_cast<size_t>(active)]; }
    void missed() { if (!scores.empty()) active = (active + 1) % static_cast<int>(scores.size()); }
    /// The single player with the most finds, or -1 for a tie.
    int winner() const;
};

/// A finding round's score: 100 per find, twice the seconds left when all were found, 10 off per miss, never below 0.
int findingScore(int found, int total, int secondsLeft, int wrong);
/// Its stars: all found with at most `fewWrong` misses 3, all found 2, at least 60 % found 1.
int findingStars(int found, int total, int wrong, int fewWrong);

}  // namespace quorvy::scenekit
