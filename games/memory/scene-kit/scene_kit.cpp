/*
 * Stateless helpers for placing, hitting and scoring items in a scene; the one lasting state is
 * the turn counter, which its owner holds. Placement runs from extent to placed, which squeezes a
 * 0–100 position so that the tilted glyph has room at both ends. Clicks run through topmostHit,
 * which asks contains about one box at a time. Coordinates are screen coordinates, with y growing
 * downwards.
 */
#include "games/memory/scene-kit/scene_kit.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvy::scenekit {

namespace {
constexpr double kPi = 3.14159265358979323846;
}

Box glyphBox(double cx, double cy, double size, double rotation) {
    const double half = size * kGlyphBox / 2;
    return {cx, cy, half, half, rotation};
}

bool contains(const Box& box, double x, double y) {
    // Turn the point back by the box's rotation, into the box's own axes.
    const double a = -box.rotation * kPi / 180;
    const double dx = x - box.cx, dy = y - box.cy;
    const double lx = dx * std::cos(a) - dy * std::sin(a);
    const double ly = dx * std::sin(a) + dy * std::cos(a);
    // Both limits are inclusive, so a point exactly on an edge is a hit.
    return std::abs(lx) <= box.halfWidth && std::abs(ly) <= box.halfHeight;
}

int topmostHit(const std::vector<Box>& boxes, double x, double y) {
    for (int i = static_cast<int>(boxes.size()) - 1; i >= 0; --i)
        if (contains(boxes[static_cast<size_t>(i)], x, y)) return i;
    return -1;
}

double extent(double size, double rotation) {
    // A square of side s tilted by t spans s × (cos t + sin t), for tilts up to 90° either way: 33
    // px at 25° gives 38.94 × 1.329 + 16, about 67.7.
    const double t = std::abs(rotation) * kPi / 180;
    return size * kGlyphBox * (std::cos(t) + std::sin(t)) + 16;
}

double placed(double p, double size, double rotation, double dimension) {
    if (dimension <= 0) return p;
    // The cap of 49 leaves at least 2 % of the scene to spread over, so a larger p still lands
    // further along when the glyph is bigger than the scene.
    const double m = std::min(49.0, (extent(size, rotation) / 2) / dimension * 100);
    return m + p / 100 * (100 - 2 * m);
}

int step(const std::vector<std::pair<double, double>>& points, int from, Direction direction) {
    if (points.empty()) return -1;
    if (from < 0 || from >= static_cast<int>(points.size())) return 0;
    const auto [fx, fy] = points[static_cast<size_t>(from)];
    int best = from;
    double bestCost = std::numeric_limits<double>::infinity();
    for (int i = 0; i < static_cast<int>(points.size()); ++i) {
        if (i == from) continue;
        const double dx = points[static_cast<size_t>(i)].first - fx, dy = points[static_cast<size_t>(i)].second - fy;
        double along = 0, across = 0;
        switch (direction) {
            case Direction::Up: along = -dy; across = dx; break;
            case Direction::Down: along = dy; across = dx; break;
            case Direction::Left: along = -dx; across = dy; break;
            case Direction::Right: along = dx; across = dy; break;
        }
        // Only items ahead, within 60° of the arrow's direction (ties kept by index).
        if (along <= 1e-9 || std::abs(across) > along * 1.8) continue;
        // An item 30 ahead and 10 aside costs 50, so it beats one 60 straight ahead.
        const double cost = along + 2 * std::abs(across);
        if (cost < bestCost) { bestCost = cost; best = i; }
    }
    return best;
}

int secondsLeft(std::int64_t startMs, int seconds, std::int64_t nowMs) {
    const std::int64_t leftMs = static_cast<std::int64_t>(seconds) * 1000 - (nowMs - startMs);
    if (leftMs <= 0) return 0;
    // Adding 999 rounds up before the division truncates: 9999 ms gives 10, 999 ms gives 1.
    return static_cast<int>((leftMs + 999) / 1000);
}

int starsAtLeast(int value, int three, int two, int one) {
    return value >= three ? 3 : value >= two ? 2 : value >= one ? 1 : 0;
}

int Turns::winner() const {
    // top starts below zero so that a score of 0 can lead. A higher score clears an earlier tie:
    // {2, 2, 3} gives 2, but {3, 2, 3} gives -1.
    int best = -1, top = -1;
    bool tie = false;
    for (int i = 0; i < static_cast<int>(scores.size()); ++i) {
        const int v = scores[static_cast<size_t>(i)];
        if (v > top) { top = v; best = i; tie = false; }
        else if (v == top) tie = true;
    }
    return tie ? -1 : best;
}

int findingScore(int found, int total, int secondsLeft, int wrong) {
    return std::max(0, 100 * found + (found == total ? 2 * secondsLeft : 0) - 10 * wrong);
}

int findingStars(int found, int total, int wrong, int fewWrong) {
    if (found == total) return wrong <= fewWrong ? 3 : 2;
    return 10 * found >= 6 * total ? 1 : 0;  // ceil(0.6 t) finds, in whole numbers
}

}  // namespace quorvy::scenekit
