/*
 * Generates the challenges and turns a guess into points, with no state beyond constant tables.
 * makeChallenge picks a kind, an answer and a slider range, and points later measures the miss
 * against that same range and the difficulty's tolerance. The remaining functions map enum values
 * to ids and texts, totals to stars and titles, and answers to picture coordinates.
 */
#include "games/words-math/estimation-station/estimation_rules.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace quorvy::estimation {

namespace {

struct Constants {
    double tolerance;
    int dotsMin, dotsMax, sliderMin, sliderMax;
};

const Constants& constants(Difficulty d) {
    // Rows are picked by the enum's numeric value, so their order must match the enumerators. The
    // dot and slider columns serve the counting kind only; tolerance applies to all kinds.
    static const Constants table[] = {{0.35, 10, 40, 5, 60}, {0.22, 25, 80, 10, 100}, {0.14, 50, 140, 20, 180}};
    return table[static_cast<int>(d)];
}

}  // namespace

const std::vector<DifficultyOption>& difficultyOptions() {
    // difficultyId indexes this list by enum value, so reordering the entries would change which
    // id each difficulty reports.
    static const std::vector<DifficultyOption> options{{"easy", "Easy", "forgiving scoring"},
                                                       {"medium", "Medium", "sharper eyes needed"},
                                                       {"hard", "Hard", "precision expert"}};
    return options;
}

Difficulty parseDifficulty(std::string_view id) {
    if (id == "medium") return Difficulty::Medium;
    if (id == "hard") return Difficulty::Hard;
    return Difficulty::Easy;
}

const char* difficultyId(Difficulty d) { return difficultyOptions()[static_cast<std::size_t>(d)].id; }

double tolerance(Difficulty d) { return constants(d).tolerance; }

const char* kindId(Kind k) {
    switch (k) {
        case Kind::Count: return "count";
        case Kind::Length: return "length";
        case Kind::Angle: return "angle";
        case Kind::Percent: return "percent";
    }
    // Reached only by a value outside the enumerators, which a cast from a number could produce.
    return "count";
}

const char* prompt(Kind k) {
    switch (k) {
        case Kind::Count: return "How many dots are in the box?";
        case Kind::Length: return "The top bar is 100 units. How long is the bottom bar?";
        case Kind::Angle: return "How wide is this angle in degrees?";
        case Kind::Percent: return "How full is the tank?";
    }
    return "";
}

const char* unit(Kind k) {
    switch (k) {
        case Kind::Count: return "dots";
        case Kind::Length: return "units";
        case Kind::Angle: return "\u00b0";
        case Kind::Percent: return "%";
    }
    return "";
}

const char* pictureLabel(Kind k) {
    switch (k) {
        case Kind::Count: return "A box full of dots";
        case Kind::Length: return "Two bars to compare";
        case Kind::Angle: return "An angle between two rays";
        case Kind::Percent: return "A partly filled tank";
    }
    return "";
}

// Each kind draws its answer from a band inside its slider, such as 25 to 180 on a slider of 10 to
// 200, so an exact guess is within reach.
Challenge makeChallenge(Difficulty d, const Random& random) {
    Challenge c;
    c.kind = static_cast<Kind>(randomIndex(random, 4));
    const Constants& k = constants(d);
    switch (c.kind) {
        case Kind::Count:
            c.actual = randomInt(random, k.dotsMin, k.dotsMax);
            c.sliderMin = k.sliderMin;
            c.sliderMax = k.sliderMax;
            c.dots.reserve(static_cast<std::size_t>(c.actual));
            for (int i = 0; i < c.actual; ++i) {
                // Two named draws fix the order, x before y. For draws from 0 to 1, dots land at x
                // 4 to 96 and y 5 to 55, clear of the edges.
                const double r1 = random();
                const double r2 = random();
                c.dots.push_back({4 + 92 * r1, 5 + 50 * r2});
            }
            break;
        case Kind::Length:
            c.actual = randomInt(random, 25, 180);
            c.sliderMin = 10;
            c.sliderMax = 200;
            break;
        case Kind::Angle:
            // Easy angles are multiples of five, from 5 × 2 = 10 to 5 × 34 = 170, the same span as
            // the other levels.
            c.actual = d == Difficulty::Easy ? 5 * randomInt(random, 2, 34) : randomInt(random, 10, 170);
            c.sliderMin = 0;
            c.sliderMax = 180;
            break;
        case Kind::Percent:
            c.actual = randomInt(random, 5, 95);
            c.sliderMin = 0;
            c.sliderMax = 100;
            break;
    }
    return c;
}

int points(const Challenge& c, int guess, Difficulty d) {
    // The miss that earns nothing, as a share of the slider. A percent challenge on Medium allows
    // 100 × 0.22 = 22, so a guess 11 off earns half the round's points and one 22 or more off
    // earns none.
    const double allowed = (c.sliderMax - c.sliderMin) * tolerance(d);
    // An empty slider range would otherwise lead to a division by zero.
    if (allowed <= 0) return guess == c.actual ? kRoundPoints : 0;
    const double share = std::max(0.0, 1.0 - std::abs(guess - c.actual) / allowed);
    return static_cast<int>(std::floor(kRoundPoints * share + 0.5));
}

// The limits are inclusive: 80 earns three stars, 55 two and 30 one. endTitle shares the upper two
// limits, so one star and none get the same title.
int stars(int total) { return total >= 80 ? 3 : total >= 55 ? 2 : total >= 30 ? 1 : 0; }

const char* endTitle(int total) {
    return total >= 80 ? "Eagle-eye estimator!" : total >= 55 ? "Great guessing!" : "Tricky eyes!";
}

Dot angleTip(int degrees) {
    const double a = degrees * std::numbers::pi / 180.0;
    // The vertex is at (20, 52) and the ray is 34 long. Sine is subtracted because y grows
    // downward on screen: 0° ends at (54, 52) and 90° at (20, 18).
    return {20 + 34 * std::cos(a), 52 - 34 * std::sin(a)};
}

// 100 units are 45 wide, so an answer of 180 gives a bar of 81.
double barWidth(int actual) { return actual / 100.0 * 45; }

// A full tank is 41 high, so 50 percent gives 20.5.
double fillHeight(int percent) { return percent / 100.0 * 41; }

}  // namespace quorvy::estimation
