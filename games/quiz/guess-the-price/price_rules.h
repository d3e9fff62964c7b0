#pragma once
// Guess the Price (no Qt): the four item packs with rupee prices, the slider steps by price,
// closeness points, stars, titles and the rupee text with Indian digit grouping.

#include "framework/random/random_source.h"
#include "games/words-math/estimate-kit/estimate_kit.h"

#include <string>
#include <string_view>
#include <vector>

namespace quorvy::price {

inline constexpr int kItemsPerRound = 5;
inline constexpr int kWinScore = 55;

struct Item {
    const char* emoji;
    const char* name;
    int price;  // whole rupees
};

struct Pack {
    const char* id;
    const char* label;
    const char* description;
    std::vector<Item> items;
};

const std::vector<Pack>& packs();
/// The pack with `id`; unknown ids give the first pack (snacks).
const Pack& pack(std::string_view id);

/// One item of the round with its slider.
struct Challenge {
    Item item;
    estimate::SliderRange range;
};

/// The slider step for a price: 500 from 10000, 100 from 1000, 10 from 100, else 5.
int stepFor(int price);
/// From max(step, round(price × 0.2 / step) × step) to round(price × 3 / step) × step.
estimate::SliderRange sliderFor(int price);
Challenge challengeFor(const Item& item);
/// The round: the first five items of a uniform shuffle of the pack.
std::vector<Challenge> drawRound(const Pack& pack, const Random& random);

/// 20 within 5 %, 15 within 15 %, 10 within 30 %, 5 within 50 %, else 0.
int points(int guess, int price);
int stars(int score);
const char* endTitle(int score);

/// "₹" and the number with Indian grouping: the last three digits, then groups of two (₹1,00,000).
std::string rupees(long long amount);

}  // namespace quorvy::price
