/*
 * Generates scenes and judges clicks without any drawing or timing. buildScene() places distinct
 * glyphs in grid cells and marks some as changed; picture A is the items as stored, and
 * inPictureB() derives the second picture from each mark. hitBoxesB() builds on that same view, so
 * what is clickable follows what is shown. click() then records finds, misses and turns in the
 * Round. Chance comes only from the Random passed in, so equal random sequences give equal scenes.
 */
#include "games/memory/spot-difference/spot_difference_rules.h"

#include <algorithm>
#include <cmath>

namespace quorvy::spotdifference {

// The static list lives until the program ends, so callers may keep pointers to its entries. The
// first entry is also the fallback for unknown ids.
const std::vector<Difficulty>& difficulties() {
    static const std::vector<Difficulty> list{
        {"easy", "Easy", "5 differences · 3 min", 18, 5, 180},
        {"medium", "Medium", "7 differences · 3 min", 26, 7, 180},
        {"hard", "Hard", "10 differences · 4 min", 34, 10, 240},
    };
    return list;
}

const Difficulty& difficultyById(const std::string& id) {
    for (const Difficulty& d : difficulties())
        if (id == d.id) return d;
    return difficulties().front();
}

// Needs at least as many distinct glyphs as items plus swaps: hard can use 34 + 10 = 44 of the 58.
const std::vector<std::string>& glyphPool() {
    static const std::vector<std::string> pool{
        "🐶", "🐱", "🦊", "🐼", "🐸", "🦁", "🐰", "🦉", "🐧", "🦆", "🐢", "🦋", "🐝", "🐞", "🐌", "🌸", "🌻", "🌹", "🌵", "🌴",
        "🍄", "🍁", "🍀", "⭐", "🌙", "⛅", "🌈", "🍎", "🍌", "🍇", "🍓", "🍒", "🍕", "🍩", "🍦", "🎂", "🥕", "🌽", "⚽", "🏀",
        "🎈", "🎁", "🎨", "🎸", "🥁", "🚗", "🚲", "🚀", "⛵", "🪁", "🧸", "🎲", "🧩", "⏰", "💡", "👑", "💎", "🔔"};
    return pool;
}

const std::set<std::string>& mirrorableGlyphs() {
    // Every pool glyph but the frog, the star, the alarm clock and the drum, whose artwork is
    // symmetric; checked against the colour emoji font by drawing each glyph and its mirror.
    static const std::set<std::string> glyphs{
        "🐶", "🐱", "🦊", "🐼", "🦁", "🐰", "🦉", "🐧", "🦆", "🐢", "🦋", "🐝", "🐞", "🐌", "🌸", "🌻", "🌹", "🌵",
        "🌴", "🍄", "🍁", "🍀", "🌙", "⛅", "🌈", "🍎", "🍌", "🍇", "🍓", "🍒", "🍕", "🍩", "🍦", "🎂", "🥕", "🌽",
        "⚽", "🏀", "🎈", "🎁", "🎨", "🎸", "🚗", "🚲", "🚀", "⛵", "🪁", "🧸", "🎲", "🧩", "💡", "👑", "💎", "🔔"};
    return glyphs;
}

Layout layoutFor(int items) {
    // Aims at somewhat more columns than rows. For 18 items, the root of 25.2 is about 5.02, so 6
    // columns, and (18 + 5) / 6 gives 3 rows, rounded up so that every item has a cell.
    const int columns = static_cast<int>(std::ceil(std::sqrt(1.4 * items)));
    return {columns, (items + columns - 1) / columns};
}

std::vector<Item> buildScene(const Difficulty& difficulty, const Random& random) {
    std::vector<std::string> pool = glyphPool();
    scenekit::shuffle(pool, random);
    const int n = difficulty.items;
    const Layout layout = layoutFor(n);
    // Cells are numbered row by row and shuffled; each item takes the next one, so no two share a
    // cell and leftover cells stay empty.
    std::vector<int> cells(static_cast<size_t>(layout.columns * layout.rows));
    for (size_t i = 0; i < cells.size(); ++i) cells[i] = static_cast<int>(i);
    scenekit::shuffle(cells, random);

    std::vector<Item> items;
    for (int t = 0; t < n; ++t) {
        Item item;
        item.id = t;
        item.glyph = pool[static_cast<size_t>(t)];
        const int cell = cells[static_cast<size_t>(t)];
        item.column = cell % layout.columns;
        item.row = cell / layout.columns;
        // Cell centre plus a random shift smaller than half a cell. With 6 columns a cell is 14.7
        // % wide and the shift at most 5.8 %, so the first column's centres lie between 7.5 % and
        // 19.2 %.
        item.x = 6 + (item.column + 0.5) * 88 / layout.columns + (random() - 0.5) * 70 / layout.columns;
        item.y = 8 + (item.row + 0.5) * 84 / layout.rows + (random() - 0.5) * 55 / layout.rows;
        // Gives whole sizes from 26 to 39, as random() stays below 1.
        item.size = 26 + static_cast<int>(14 * random());
        item.flip = random() < 0.4;
        items.push_back(item);
    }

    // Shuffled indices, so the changed items are distinct and spread over the scene.
    std::vector<int> picks(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) picks[static_cast<size_t>(i)] = i;
    scenekit::shuffle(picks, random);
    // The first n glyphs of the shuffled pool are in the picture, so swaps draw from position n
    // onwards and never show a glyph already there.
    size_t spare = static_cast<size_t>(n);
    for (int k = 0; k < difficulty.differences && k < n; ++k) {
        Item& item = items[static_cast<size_t>(picks[static_cast<size_t>(k)])];
        // A symmetric glyph cannot show a mirroring, so it draws from the other three kinds.
        std::vector<Diff> kinds{Diff::Removed, Diff::Swapped, Diff::Flipped, Diff::Resized};
        // Removes Flipped by its position, so the order of the list above matters.
        if (!mirrorableGlyphs().count(item.glyph)) kinds.erase(kinds.begin() + 2);
        item.diff = kinds[static_cast<size_t>(randomIndex(random, static_cast<int>(kinds.size())))];
        if (item.diff == Diff::Swapped) item.altGlyph = pool[spare++];
    }
    return items;
}

// Size is double because a resize leaves whole pixels: 30 becomes 49.5. A flip inverts the item's
// own state, so an item mirrored in A is drawn unmirrored in B.
Drawn inPictureB(const Item& item) {
    switch (item.diff) {
        case Diff::Removed: return {{}, static_cast<double>(item.size), item.flip};
        case Diff::Swapped: return {item.altGlyph, static_cast<double>(item.size), item.flip};
        case Diff::Flipped: return {item.glyph, static_cast<double>(item.size), !item.flip};
        case Diff::Resized: return {item.glyph, item.size * kResizedScale, item.flip};
        case Diff::None: break;
    }
    return {item.glyph, static_cast<double>(item.size), item.flip};
}

// One box per item in the same order, so the index of a hit box is the item index click() expects.
std::vector<scenekit::Box> hitBoxesB(const std::vector<Item>& items, double width, double height, double scale) {
    std::vector<scenekit::Box> boxes;
    for (const Item& item : items) {
        const Drawn d = inPictureB(item);
        scenekit::Box box = scenekit::glyphBox(item.x / 100 * width, item.y / 100 * height, d.size * scale);
        // Tested on the kind of change, so ordinary small glyphs keep their own box.
        if (item.diff == Diff::Removed) {
            // The empty spot stays clickable, at least 34 × 34 px.
            box.halfWidth = std::max(box.halfWidth, kRemovedSpotPx / 2);
            box.halfHeight = std::max(box.halfHeight, kRemovedSpotPx / 2);
        }
        boxes.push_back(box);
    }
    return boxes;
}

int Round::differences() const {
    return static_cast<int>(std::count_if(items.begin(), items.end(), [](const Item& i) { return i.diff != Diff::None; }));
}

// Any index is accepted. A repeated click on a found difference is a miss, so it cannot score
// twice.
Click click(Round& round, int index) {
    const bool hit = index >= 0 && index < static_cast<int>(round.items.size()) && round.items[static_cast<size_t>(index)].diff != Diff::None &&
                     !round.found.count(index);
    if (hit) {
        round.found.insert(index);
        // Credits the player whose turn it is, who then stays active; a miss passes the turn on.
        round.turns.found();
        return Click::Hit;
    }
    ++round.wrong;
    round.turns.missed();
    return Click::Miss;
}

}  // namespace quorvy::spotdifference
