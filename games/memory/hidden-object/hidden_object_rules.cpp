/*
 * Builds a random scene, places its items in pixels and judges each pick. Item positions are
 * stored as percentages and sizes as unscaled pixels, so one scene can be laid out again at any
 * size through place(), which hitBoxes also uses. An item's position in the list is both its id
 * and its stacking order, and click() relies on it to remember finds. Each pick is either a hit or
 * a miss, and both are reported to the turns.
 */
#include "games/memory/hidden-object/hidden_object_rules.h"

namespace quorvy::hiddenobject {

const std::vector<Difficulty>& difficulties() {
    static const std::vector<Difficulty> list{
        {"easy", "Easy", "5 targets · light clutter", 5, 45, 120},
        {"medium", "Medium", "8 targets · busy scene", 8, 70, 150},
        {"hard", "Hard", "12 targets · chaos!", 12, 95, 180},
    };
    return list;
}

const Difficulty& difficultyById(const std::string& id) {
    for (const Difficulty& d : difficulties())
        if (id == d.id) return d;
    return difficulties().front();
}

const std::vector<std::string>& glyphPool() {
    static const std::vector<std::string> pool{
        "🐶", "🐱", "🦊", "🐼", "🐸", "🦁", "🐰", "🦉", "🐧", "🦆", "🐢", "🦋", "🐝", "🐞", "🐌", "🐠", "🐙", "🦀", "🐬",
        "🦈", "🌸", "🌻", "🌹", "🌵", "🌴", "🍄", "🍁", "🍀", "⭐", "🌙", "⛅", "🌈", "🌷", "🌼", "🍂", "🍎", "🍌", "🍇",
        "🍓", "🍒", "🍑", "🍍", "🥝", "🍅", "🥕", "🌽", "🍕", "🍩", "🍦", "🎂", "🍪", "🧁", "🍭", "🥨", "⚽", "🏀", "🏈",
        "🎾", "🎈", "🎁", "🎨", "🎸", "🥁", "🎺", "🚗", "🚌", "🚲", "🚀", "⛵", "🪁", "🧸", "🎲", "🧩", "⏰", "💡", "👑",
        "💎", "🔔", "🔑", "📚", "✏️", "📷", "☂️", "🎩", "👟", "🧦", "🧤", "🎀", "🪀", "🎯", "🪆", "🧃", "🍼", "🪥"};
    return pool;
}

namespace {
double uniform(const Random& random, double lo, double hi) { return lo + random() * (hi - lo); }
}  // namespace

Scene buildScene(const Difficulty& difficulty, const Random& random) {
    std::vector<std::string> pool = glyphPool();
    scenekit::shuffle(pool, random);
    Scene scene;
    // Targets take the front of the shuffled pool and clutter draws on the rest, so a target's
    // glyph doesn't appear again as clutter.
    scene.targets.assign(pool.begin(), pool.begin() + difficulty.targets);
    const std::vector<std::string> clutter(pool.begin() + difficulty.targets, pool.end());
    for (const std::string& glyph : scene.targets) {
        Item item;
        item.glyph = glyph;
        item.target = true;
        item.x = uniform(random, 0, 100);
        item.y = uniform(random, 0, 100);
        // With random() in [0, 1) the cast gives 0 to 11, so targets measure 22 to 33; clutter
        // below ranges from 20 to 37.
        item.size = 22 + static_cast<int>(12 * random());
        item.rotation = uniform(random, -25, 25);
        item.mirrored = random() < 0.5;
        scene.items.push_back(item);
    }
    for (int k = 0; k < difficulty.clutter; ++k) {
        Item item;
        // On hard, the 95 clutter items outnumber the glyphs left over, so the modulo starts again
        // from the first and some appear twice.
        item.glyph = clutter[static_cast<size_t>(k) % clutter.size()];
        item.x = uniform(random, 0, 100);
        item.y = uniform(random, 0, 100);
        item.size = 20 + static_cast<int>(18 * random());
        item.rotation = uniform(random, -30, 30);
        item.mirrored = random() < 0.5;
        scene.items.push_back(item);
    }
    // Mixes targets into the clutter; otherwise they would all lie at the bottom of the stack.
    // Numbering has to follow, so that id and index agree.
    scenekit::shuffle(scene.items, random);
    for (size_t i = 0; i < scene.items.size(); ++i) scene.items[i].id = static_cast<int>(i);
    return scene;
}

Placed place(const Item& item, double width, double height, double scale) {
    const double size = item.size * scale;
    // The adjusted position is still a percentage, so 50 in a scene 760 px wide becomes 380 px.
    return {scenekit::placed(item.x, size, item.rotation, width) / 100 * width,
            scenekit::placed(item.y, size, item.rotation, height) / 100 * height, size};
}

std::vector<scenekit::Box> hitBoxes(const Scene& scene, double width, double height, double scale) {
    std::vector<scenekit::Box> boxes;
    for (const Item& item : scene.items) {
        const Placed p = place(item, width, height, scale);
        boxes.push_back(scenekit::glyphBox(p.cx, p.cy, p.size, item.rotation));
    }
    return boxes;
}

Click click(Hunt& hunt, int index) {
    // The range test comes first and protects the lookup, so an index of -1 is simply a miss. So
    // is a target that was already found.
    const bool hit = index >= 0 && index < static_cast<int>(hunt.scene.items.size()) && hunt.scene.items[static_cast<size_t>(index)].target &&
                     !hunt.foundIds.count(index);
    if (hit) {
        hunt.foundIds.insert(index);
        hunt.turns.found();
        return Click::Hit;
    }
    ++hunt.wrong;
    hunt.turns.missed();
    return Click::Miss;
}

// Comparing counts is enough because click() stores only target items, each once.
bool allFound(const Hunt& hunt) { return hunt.foundIds.size() == hunt.scene.targets.size(); }

}  // namespace quorvy::hiddenobject
