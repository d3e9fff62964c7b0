/*
 * Holds the rules for one round and the star rating for a whole game, with no timing or display.
 * buildRound deals the tray and choices, toggle edits the set of picked indices, and check
 * compares those picks with the tray without changing the round. Since toggle only stores valid
 * indices, check can look them up directly.
 */
#include "games/memory/kims-game/kims_game_rules.h"

#include "games/memory/scene-kit/scene_kit.h"

#include <algorithm>
#include <cmath>

namespace quorvy::kimsgame {

const std::vector<Difficulty>& difficulties() {
    static const std::vector<Difficulty> list{
        {"easy", "Easy", "6 items · 10s look", 6, 12, 10},
        {"medium", "Medium", "9 items · 12s look", 9, 18, 12},
        {"hard", "Hard", "12 items · 15s look", 12, 24, 15},
    };
    return list;
}

const Difficulty& difficultyById(const std::string& id) {
    for (const Difficulty& d : difficulties())
        if (id == d.id) return d;
    // An unknown id falls back to the first entry, so easy must stay at the front.
    return difficulties().front();
}

const std::vector<std::string>& itemPool() {
    static const std::vector<std::string> pool{
        "🍎", "🍌", "🍇", "🍓", "🍒", "🍑", "🍍", "🥝", "🍉", "🍋", "🥕", "🌽", "🍞", "🧀", "🍩", "🍪", "🧁", "🍭", "⚽", "🏀", "🎾",
        "🎈", "🎁", "🎨", "🎸", "🥁", "🎺", "🪁", "🧸", "🎲", "🧩", "🪀", "🎯", "🎪", "⏰", "💡", "🔑", "📚", "✏️", "📷", "☂️", "🎩",
        "👟", "🧦", "🧤", "🎀", "👑", "💎", "🔔", "🧭", "🔍", "✂️", "🖍", "📌", "🐶", "🐱", "🦊", "🐼", "🐸", "🦁", "🐰", "🦉", "🐢",
        "🦋", "🐝", "🐞", "🐠", "🦀", "🐬", "🌸", "🌻", "🌵", "🍄", "🍁", "⭐", "🌙", "🌈", "🚗", "🚲", "🚀", "⛵", "🚁", "🛴"};
    return pool;
}

Round buildRound(const Difficulty& difficulty, const Random& random) {
    std::vector<std::string> pool = itemPool();
    scenekit::shuffle(pool, random);
    Round r;
    r.tray.assign(pool.begin(), pool.begin() + difficulty.tray);
    // Both lists start from the front of the same shuffled pool, so every tray item is among the
    // choices and nothing repeats. This needs tray ≤ choices ≤ 83.
    r.choices.assign(pool.begin(), pool.begin() + difficulty.choices);
    // Without this second shuffle the tray items would always be the first choices.
    scenekit::shuffle(r.choices, random);
    return r;
}

bool toggle(Round& round, int index) {
    if (index < 0 || index >= static_cast<int>(round.choices.size())) return false;
    // Removal comes before the limit test, so a pick can be undone even when the tray's count is
    // reached.
    if (round.picked.erase(index)) return true;
    if (static_cast<int>(round.picked.size()) >= static_cast<int>(round.tray.size())) return false;
    round.picked.insert(index);
    return true;
}

Check check(const Round& round) {
    Check c;
    for (int i : round.picked) {
        const bool onTray = std::find(round.tray.begin(), round.tray.end(), round.choices[static_cast<size_t>(i)]) != round.tray.end();
        (onTray ? c.right : c.wrong) += 1;
    }
    // Five right and one wrong give 100 - 5 = 95, while three wrong alone give 0 instead of -15.
    c.points = std::max(0, 20 * c.right - 5 * c.wrong);
    return c;
}

int stars(int right, int wrong, int trayItems) {
    if (right >= trayItems && wrong == 0) return 3;
    // Adding 0.5 before floor rounds to the nearest whole: for 27 items the limits are 22 (from
    // 21.6) and 14 (from 13.5). Wrong picks only cost the third star.
    if (right >= static_cast<int>(std::floor(0.8 * trayItems + 0.5))) return 2;
    if (right >= static_cast<int>(std::floor(0.5 * trayItems + 0.5))) return 1;
    return 0;
}

}  // namespace quorvy::kimsgame
