/*
 * Supplies the difficulty and theme tables and builds one round of the missing-item game from
 * them. buildRound shuffles a theme, cuts the studied grid from the front, removes one item and
 * draws the wrong choices from what lies behind the cut. The randomness comes in from the caller,
 * so the same random sequence gives the same round. Score, stars and title depend only on the
 * number of right answers.
 */
#include "games/memory/whats-missing/whats_missing_rules.h"

#include "games/memory/scene-kit/scene_kit.h"

#include <algorithm>

namespace quorvy::whatsmissing {

// The list is built once and lives until the program ends, so callers may keep pointers to its
// entries and compare them. The last three numbers are side, look seconds and choices.
const std::vector<Difficulty>& difficulties() {
    static const std::vector<Difficulty> list{
        {"easy", "Easy", "9 items · 8s look", 3, 8, 3},
        {"medium", "Medium", "16 items · 10s look", 4, 10, 4},
        {"hard", "Hard", "25 items · 12s look", 5, 12, 5},
    };
    return list;
}

const Difficulty& difficultyById(const std::string& id) {
    for (const Difficulty& d : difficulties())
        if (id == d.id) return d;
    return difficulties().front();
}

// Hard needs 25 grid items and 4 wrong choices, so a theme needs at least 29 distinct items to
// avoid borrowing from the grid.
const std::vector<Theme>& themes() {
    static const std::vector<Theme> list{
        {"animals", "Animals", {"🐶", "🐱", "🦊", "🐼", "🐸", "🦁", "🐮", "🐷", "🐵", "🐰", "🐨", "🐯", "🦒", "🦓", "🐘",
                                "🦉", "🦅", "🐧", "🦆", "🐢", "🐍", "🦎", "🐙", "🦀", "🐬", "🐳", "🦈", "🐝", "🦋", "🐌"}},
        {"food", "Food", {"🍎", "🍌", "🍇", "🍓", "🍒", "🍑", "🥭", "🍍", "🥥", "🥝", "🍅", "🥕", "🌽", "🥦", "🍞",
                          "🧀", "🍕", "🍔", "🌮", "🍩", "🍪", "🎂", "🍦", "🍫", "🍿", "🥨", "🥐", "🍜", "🍣", "🍉"}},
        {"objects", "Objects", {"⚽", "🏀", "🎈", "🎁", "🎨", "🎸", "🥁", "🎺", "🚗", "🚲", "✈️", "🚀", "⛵", "🪁", "🧸",
                                "🪀", "🎲", "🧩", "📚", "✏️", "🎯", "🔑", "⏰", "💡", "📷", "☂️", "👑", "💎", "🔔", "🧭"}},
        {"nature", "Nature", {"🌸", "🌻", "🌹", "🌷", "🌵", "🌴", "🍄", "🍁", "🍀", "🌈", "⭐", "🌙", "☀️", "⛅", "❄️",
                              "⚡", "🌊", "🔥", "🌍", "🌼", "🌺", "🌾", "🌰", "🐚", "🪨", "💧", "🌪", "🏔", "🌋", "🏝"}},
    };
    return list;
}

const Theme& themeById(const std::string& id) {
    for (const Theme& t : themes())
        if (id == t.id) return t;
    return themes().front();
}

Round buildRound(const Theme& theme, const Difficulty& difficulty, const Random& random) {
    // The shuffle works on a copy, as the theme is shared by all rounds.
    std::vector<std::string> pool = theme.items;
    scenekit::shuffle(pool, random);
    const size_t cells = static_cast<size_t>(difficulty.side * difficulty.side);
    Round round;
    round.items.assign(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(std::min(cells, pool.size())));
    // An index is drawn from the grid, so the grid must hold at least one item.
    const int missing = randomIndex(random, static_cast<int>(round.items.size()));
    round.missingItem = round.items[static_cast<size_t>(missing)];
    for (size_t i = 0; i < round.items.size(); ++i)
        if (static_cast<int>(i) != missing) round.remaining.push_back(round.items[i]);
    // Without this second shuffle the items would keep their studied order and give away where the
    // gap is.
    scenekit::shuffle(round.remaining, random);

    std::vector<std::string> others(pool.begin() + static_cast<std::ptrdiff_t>(round.items.size()), pool.end());
    scenekit::shuffle(others, random);
    // One choice is the missing item itself. The lower bound of 0 keeps a negative count from
    // turning into a huge unsigned one.
    const size_t wanted = static_cast<size_t>(std::max(0, difficulty.choices - 1));
    // On hard 30 - 25 leaves 5 others, of which 4 are taken.
    std::vector<std::string> distractors(others.begin(), others.begin() + static_cast<std::ptrdiff_t>(std::min(wanted, others.size())));
    // A theme too small for its grid would borrow from the grid; the built-in ones never need to.
    for (size_t i = 0; distractors.size() < wanted && i < round.remaining.size(); ++i) distractors.push_back(round.remaining[i]);

    round.choices = distractors;
    round.choices.push_back(round.missingItem);
    // The missing item was added last, so without this shuffle the answer would sit at the end
    // each time.
    scenekit::shuffle(round.choices, random);
    return round;
}

int stars(int correct) { return correct >= 5 ? 3 : correct == 4 ? 2 : correct == 3 ? 1 : 0; }

const char* title(int correct) {
    return correct >= 5 ? "Eagle eyes!" : correct == 4 ? "So close to perfect!" : "Keep practicing!";
}

}  // namespace quorvy::whatsmissing
