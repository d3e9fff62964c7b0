#pragma once
// Spot the Difference: two generated pictures, the second with a few changes to find.

#include "games/memory/scene-kit/scene_kit.h"

#include <set>
#include <string>
#include <vector>

namespace quorvy::spotdifference {

struct Difficulty {
    const char* id;
    const char* label;
    const char* description;
    int items;
    int differences;
    int seconds;
};
const std::vector<Difficulty>& difficulties();
const Difficulty& difficultyById(const std::string& id);  // unknown: easy
/// The 58 glyphs pictures are made of.
const std::vector<std::string>& glyphPool();
/// The pool glyphs whose mirror image differs from the glyph itself; only these may be
/// changed by mirroring (a mirrored symmetric glyph would be a difference nobody can see).
const std::set<std::string>& mirrorableGlyphs();

enum class Diff { None, Removed, Swapped, Flipped, Resized };
inline constexpr double kResizedScale = 1.65;
inline constexpr double kRemovedSpotPx = 34;

struct Item {
    int id = 0;
    std::string glyph;
    double x = 0, y = 0;  // centre, % of the picture
    int size = 0;         // px at full scale
    bool flip = false;    // mirrored in picture A
    Diff diff = Diff::None;
    std::string altGlyph;  // the replacement of a swapped item
    int column = 0, row = 0;
};

struct Layout {
    int columns, rows;
};
Layout layoutFor(int items);
std::vector<Item> buildScene(const Difficulty& difficulty, const Random& random);

/// How an item looks in picture B.
struct Drawn {
    std::string glyph;  // empty: removed
    double size;
    bool mirrored;
};
Drawn inPictureB(const Item& item);
/// The clickable boxes of picture B (width × height px, glyphs scaled by `scale`).
std::vector<scenekit::Box> hitBoxesB(const std::vector<Item>& items, double width, double height, double scale);

struct Round {
    std::vector<Item> items;
    std::set<int> found;
    int wrong = 0;
    scenekit::Turns turns;
    int differences() const;
};
enum class Click { Hit, Miss };
/// A click on item `index` of picture B (-1: the background).
Click click(Round& round, int index);
inline bool allFound(const Round& round) { return static_cast<int>(round.found.size()) == round.differences(); }

inline int score(int found, int total, int secondsLeft, int wrong) { return scenekit::findingScore(found, total, secondsLeft, wrong); }
inline int stars(int found, int total, int wrong) { return scenekit::findingStars(found, total, wrong, 2); }

}  // namespace quorvy::spotdifference
