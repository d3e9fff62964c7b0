#pragma once
// What's Missing: five rounds of studying a grid and naming the item that vanished.

#include "framework/random/random_source.h"

#include <string>
#include <vector>

namespace quorvy::whatsmissing {

inline constexpr int kRounds = 5;
inline constexpr int kRevealMs = 1400;
inline constexpr int kCellPopMs = 35;

struct Difficulty {
    const char* id;
    const char* label;
    const char* description;
    int side;          // the grid is side × side
    int lookSeconds;
    int choices;
};
struct Theme {
    const char* id;
    const char* label;
    std::vector<std::string> items;
};

const std::vector<Difficulty>& difficulties();
const Difficulty& difficultyById(const std::string& id);  // unknown: easy
const std::vector<Theme>& themes();
const Theme& themeById(const std::string& id);            // unknown: animals

struct Round {
    std::vector<std::string> items;      // the grid as studied
    std::vector<std::string> remaining;  // the grid without the missing item, reshuffled
    std::string missingItem;
    std::vector<std::string> choices;
};

Round buildRound(const Theme& theme, const Difficulty& difficulty, const Random& random);

inline int score(int correct) { return 100 * correct; }
int stars(int correct);
/// The end title for a number right of five.
const char* title(int correct);

}  // namespace quorvy::whatsmissing
