/*
 * Draws a whole roll in one go from a random source and turns a value into the die symbol for it.
 */
#include "games/board/ludo/die_roll.h"

namespace quorvy::dice {

DieRoll rollDie(const quorvy::Random& random) {
    DieRoll roll;
    for (int& face : roll.tumble) face = quorvy::randomInt(random, 1, 6);
    roll.value = quorvy::randomInt(random, 1, 6);
    return roll;
}

std::string_view dieFace(int value) {
    static constexpr std::string_view kFaces[] = {"⚀", "⚁", "⚂", "⚃", "⚄", "⚅"};
    if (value < 1 || value > 6) return "🎲";
    // Value 1 sits at index 0.
    return kFaces[value - 1];
}

}  // namespace quorvy::dice
