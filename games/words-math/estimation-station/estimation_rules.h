#pragma once
// Estimation Station (no Qt): the four generated pictures with their answers and slider
// ranges, closeness points, stars and the end titles.

#include "framework/random/random_source.h"
#include "games/words-math/estimate-kit/estimate_kit.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvy::estimation {

enum class Difficulty { Easy, Medium, Hard };
enum class Kind { Count, Length, Angle, Percent };

inline constexpr int kRounds = 5;
inline constexpr int kRoundPoints = 20;
inline constexpr int kWinTotal = 55;

struct DifficultyOption {
    const char* id;
    const char* label;
    const char* description;
};
const std::vector<DifficultyOption>& difficultyOptions();
Difficulty parseDifficulty(std::string_view id);  // unknown ids: easy
const char* difficultyId(Difficulty d);

/// The allowed error as a share of the slider's range.
double tolerance(Difficulty d);

struct Dot {
    double x = 0;
    double y = 0;
};

/// One round's picture and its answer. Pictures live in a 100 × 60 box.
struct Challenge {
    Kind kind = Kind::Count;
    int actual = 0;
    int sliderMin = 0;
    int sliderMax = 100;
    std::vector<Dot> dots;  // count only

    estimate::SliderRange range() const { return {sliderMin, sliderMax, 1}; }
};

const char* kindId(Kind k);
const char* prompt(Kind k);
const char* unit(Kind k);
/// The picture's accessible label.
const char* pictureLabel(Kind k);

/// A new challenge: the kind drawn uniformly, then its answer (and for dots their places).
Challenge makeChallenge(Difficulty d, const Random& random);

/// round(20 × max(0, 1 − |guess − actual| / (range × tolerance))).
int points(const Challenge& c, int guess, Difficulty d);

/// Solo stars by the total of five rounds (0–100).
int stars(int total);
const char* endTitle(int total);

/// The second ray's far end for an angle of `degrees` (vertex at (20, 52), ray length 34).
Dot angleTip(int degrees);
/// The answer bar's width (the 100-unit bar is 45 wide).
double barWidth(int actual);
/// The tank's fill height (of 41).
double fillHeight(int percent);

}  // namespace quorvy::estimation
