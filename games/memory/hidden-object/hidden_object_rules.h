#pragma once
// Hidden Object Hunt: a cluttered scene of tilted glyphs hides a list of targets.

#include "games/memory/scene-kit/scene_kit.h"

#include <set>
#include <string>
#include <vector>

namespace quorvy::hiddenobject {

struct Difficulty {
    const char* id;
    const char* label;
    const char* description;
    int targets;
    int clutter;
    int seconds;
};
const std::vector<Difficulty>& difficulties();
const Difficulty& difficultyById(const std::string& id);  // unknown: easy
/// The 94 distinct glyphs targets and clutter are drawn from.
const std::vector<std::string>& glyphPool();

struct Item {
    int id = 0;
    std::string glyph;
    double x = 0, y = 0;  // 0–100, before the margins
    int size = 0;         // px at full scale
    double rotation = 0;  // degrees
    bool mirrored = false;
    bool target = false;
};

struct Scene {
    std::vector<Item> items;  // drawing order: later items on top
    std::vector<std::string> targets;
};
Scene buildScene(const Difficulty& difficulty, const Random& random);

/// Where an item is drawn in a scene of width × height px with glyphs scaled by `scale`.
struct Placed {
    double cx, cy, size;
};
Placed place(const Item& item, double width, double height, double scale);
std::vector<scenekit::Box> hitBoxes(const Scene& scene, double width, double height, double scale);

struct Hunt {
    Scene scene;
    std::set<int> foundIds;
    int wrong = 0;
    scenekit::Turns turns;
};
enum class Click { Hit, Miss };
/// A click on item `index` (-1 for the background).
Click click(Hunt& hunt, int index);
bool allFound(const Hunt& hunt);

inline int score(int found, int total, int secondsLeft, int wrong) { return scenekit::findingScore(found, total, secondsLeft, wrong); }
inline int stars(int found, int total, int wrong) { return scenekit::findingStars(found, total, wrong, 3); }

}  // namespace quorvy::hiddenobject
