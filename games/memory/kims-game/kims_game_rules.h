#pragma once
// Kim's Game: three rounds of memorising a tray, then picking its items from a larger set.

#include "framework/random/random_source.h"

#include <set>
#include <string>
#include <vector>

namespace quorvy::kimsgame {

inline constexpr int kRounds = 3;
inline constexpr int kRevealMs = 2200;
inline constexpr int kPopMs = 70;

struct Difficulty {
    const char* id;
    const char* label;
    const char* description;
    int tray;
    int choices;
    int lookSeconds;
};
const std::vector<Difficulty>& difficulties();
const Difficulty& difficultyById(const std::string& id);  // unknown: easy
/// The 83 distinct glyphs trays are filled from.
const std::vector<std::string>& itemPool();

struct Round {
    std::vector<std::string> tray;
    std::vector<std::string> choices;  // the tray and as many extras, shuffled together
    std::set<int> picked;              // indices into choices
};
Round buildRound(const Difficulty& difficulty, const Random& random);
/// Toggles choice `index`; a new pick is refused once the tray's count is picked. True when it changed.
bool toggle(Round& round, int index);

struct Check {
    int right = 0, wrong = 0, points = 0;
};
Check check(const Round& round);

/// Stars for `right` correct and `wrong` wrong picks over a game of `trayItems` tray items in all.
int stars(int right, int wrong, int trayItems);

}  // namespace quorvy::kimsgame
