/*
 * Supplies the item data and the arithmetic of the game. drawRound() shuffles a copy of a pack and
 * gives each drawn item a slider through challengeFor() and sliderFor(), whose step comes from
 * stepFor(). Once a guess is locked, points() rates it, and stars() and endTitle() rate the total.
 * Slider limits and points use whole numbers only, so values exactly on a limit do not depend on
 * floating-point rounding.
 */
#include "games/quiz/guess-the-price/price_rules.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace quorvy::price {

// Built on the first call and kept until the program ends, so references and pointers into it stay
// valid. The first entry doubles as the fallback of pack().
const std::vector<Pack>& packs() {
    static const std::vector<Pack> all{
        {"snacks", "Snacks & Treats", "yummy little prices",
         {{"\U0001F36B", "Chocolate bar", 45}, {"\U0001F35F", "Packet of chips", 20}, {"\U0001F366", "Ice cream cone", 40},
          {"\U0001F355", "Medium pizza", 250}, {"\U0001F354", "Veg burger", 120}, {"\U0001F95F", "Samosa", 15},
          {"\U0001F964", "Cold drink bottle", 40}, {"\U0001F36A", "Biscuit packet", 30}, {"\U0001F370", "Slice of cake", 80},
          {"\U0001F95B", "Milkshake", 150}, {"\U0001F37F", "Popcorn tub", 180}, {"\U0001F36D", "Lollipop", 10},
          {"\U0001F9C3", "Fruit juice glass", 60}, {"\U0001F369", "Donut", 90}}},
        {"toys", "Toys & Games", "playtime price tags",
         {{"\U0001F9F8", "Teddy bear", 400}, {"\U0001F3CF", "Cricket bat", 800}, {"\u265F\uFE0F", "Chess set", 500},
          {"\U0001F3B2", "Ludo board", 200}, {"\U0001F3CE\uFE0F", "Remote control car", 1500}, {"\U0001FA81", "Kite", 50},
          {"\U0001F52E", "Bag of marbles", 100}, {"\u26BD", "Football", 600}, {"\U0001F3F8", "Badminton racket", 700},
          {"\U0001F9E9", "Jigsaw puzzle", 350}, {"\U0001FA80", "Yo-yo", 120}, {"\U0001F9F1", "Building blocks set", 900},
          {"\U0001FAA2", "Skipping rope", 150}, {"\U0001F52B", "Water gun", 250}}},
        {"gadgets", "Gadgets", "big shiny numbers",
         {{"\U0001F4F1", "Smartphone", 15000}, {"\U0001F4BB", "Laptop", 50000}, {"\U0001F3A7", "Headphones", 1500},
          {"\u231A", "Smartwatch", 3000}, {"\U0001F4FA", "Big screen TV", 30000}, {"\U0001F4F7", "Camera", 25000},
          {"\U0001F4F2", "Tablet", 20000}, {"\U0001F50A", "Bluetooth speaker", 2000}, {"\U0001F50B", "Power bank", 1200},
          {"\U0001F3AE", "Gaming console", 40000}, {"\U0001F3B5", "Wireless earbuds", 2500},
          {"\u2328\uFE0F", "Computer keyboard", 800}, {"\U0001F4A1", "Desk lamp", 700}, {"\U0001FAD6", "Electric kettle", 1100}}},
        {"everyday", "Everyday Things", "around the house",
         {{"\u2602\uFE0F", "Umbrella", 300}, {"\U0001F6CF\uFE0F", "Bedsheet", 600}, {"\U0001F372", "Pressure cooker", 1800},
          {"\U0001F963", "Mixer grinder", 3000}, {"\U0001F300", "Ceiling fan", 2200}, {"\U0001F37C", "Water bottle", 150},
          {"\U0001F392", "School bag", 800}, {"\U0001F45F", "Pair of sneakers", 1200}, {"\U0001F455", "T-shirt", 400},
          {"\U0001F9FB", "Bath towel", 250}, {"\U0001FAA3", "Bucket", 150}, {"\U0001F570\uFE0F", "Wall clock", 500},
          {"\U0001FAA5", "Toothbrush", 40}, {"\U0001F4D3", "Notebook", 60}}},
    };
    return all;
}

const Pack& pack(std::string_view id) {
    // The id is a string_view, so this compares the text and not the pointers.
    for (const Pack& p : packs())
        if (id == p.id) return p;
    return packs().front();
}

// Tested from the highest limit down, so the first match decides: 10000 gives 500 and 9999 gives
// 100.
int stepFor(int price) { return price >= 10000 ? 500 : price >= 1000 ? 100 : price >= 100 ? 10 : 5; }

estimate::SliderRange sliderFor(int price) {
    // For 45 the step is 5: low is 115 / 50 = 2 steps, so 10, and high is 275 / 10 = 27 steps, so
    // 135. The division must drop its remainder before the last multiplication, or the limits
    // would not be whole steps.
    const int s = stepFor(price);
    // round(x) with halves upward, in whole numbers: round(p × 0.2 / s) = floor((2p + 5s) / 10s),
    // round(3p / s) = floor((6p + s) / 2s).
    const int low = (2 * price + 5 * s) / (10 * s) * s;
    const int high = (6 * price + s) / (2 * s) * s;
    // A price of 10 gives low = 45 / 50 = 0 steps, so max() lifts the minimum to one step, 5.
    return {std::max(s, low), high, s};
}

Challenge challengeFor(const Item& item) { return {item, sliderFor(item.price)}; }

std::vector<Challenge> drawRound(const Pack& pack, const Random& random) {
    // A copy, so the shared pack keeps its order.
    std::vector<Item> items = pack.items;
    // Fisher-Yates from the end: slot i swaps with a slot from 0 to i. The i + 1 lets an item stay
    // where it is, which a uniform shuffle needs. The signed counter starts at -1 for an empty
    // pack and skips the loop.
    for (int i = static_cast<int>(items.size()) - 1; i >= 1; --i)
        std::swap(items[static_cast<std::size_t>(i)], items[static_cast<std::size_t>(randomIndex(random, i + 1))]);
    std::vector<Challenge> out;
    // A pack with fewer items than a round gives a shorter round.
    for (std::size_t i = 0; i < items.size() && static_cast<int>(i) < kItemsPerRound; ++i) out.push_back(challengeFor(items[i]));
    return out;
}

int points(int guess, int price) {
    // A percentage needs a positive price, so anything else scores 0.
    if (price <= 0) return 0;
    // d = |g − p| / p × 100 compared in whole numbers: |g − p| × 100 ≤ limit × p.
    const long long off = std::llabs(static_cast<long long>(guess) - price) * 100;
    // Kept as long long because 50 * p would pass the int range at a price of 50,000,000.
    const long long p = price;
    // Limits are inclusive and tested from the tightest: 115 for 100 gives 1500 <= 1500 and 15
    // points, while 116 gives 1600 and falls to 10.
    if (off <= 5 * p) return 20;
    if (off <= 15 * p) return 15;
    if (off <= 30 * p) return 10;
    if (off <= 50 * p) return 5;
    return 0;
}

// Five guesses of 15 points make 75, which is two stars.
int stars(int score) { return score >= 80 ? 3 : score >= 55 ? 2 : score >= 30 ? 1 : 0; }

// A score from 30 to 54 earns one star but still gets the lowest title.
const char* endTitle(int score) { return score >= 80 ? "Super shopper!" : score >= 55 ? "Great price sense!" : "Wild guesses!"; }

std::string rupees(long long amount) {
    const bool negative = amount < 0;
    std::string digits = std::to_string(negative ? -amount : amount);
    std::string out;
    if (digits.size() <= 3) {
        out = digits;
    } else {
        // The last three digits form the first group, then pairs go in front: 12345678 gives 678,
        // then 45,678, then 23,45,678, then 1,23,45,678.
        out = digits.substr(digits.size() - 3);
        std::string head = digits.substr(0, digits.size() - 3);
        // Stops with one or two digits left, so head is never empty and no comma leads the text:
        // 15000 leaves "15" and gives 15,000.
        while (head.size() > 2) {
            out = head.substr(head.size() - 2) + "," + out;
            head.erase(head.size() - 2);
        }
        out = head + "," + out;
    }
    // A minus goes after the rupee sign, before the digits.
    return std::string("\u20B9") + (negative ? "-" : "") + out;
}

}  // namespace quorvy::price
