// Guess the Price: the packs as data, the slider by price, closeness points and the rupee text.
#include "games/quiz/guess-the-price/price_rules.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using namespace quorvy;
using namespace quorvy::price;

// Checks the data rules the game leans on: the packs in a fixed order, unique names within a pack,
// positive prices and a slider that can reach the price.
TEST(GuessThePrice, PacksHoldFourteenDistinctPricedItems) {
    ASSERT_EQ(packs().size(), 4u);
    // The order matters beyond the menu, since the first pack is the fallback for unknown ids.
    const char* ids[] = {"snacks", "toys", "gadgets", "everyday"};
    int total = 0;
    for (std::size_t i = 0; i < packs().size(); ++i) {
        const Pack& p = packs()[i];
        EXPECT_STREQ(p.id, ids[i]);
        EXPECT_EQ(p.items.size(), 14u) << p.id;
        std::set<std::string> names;
        for (const Item& item : p.items) {
            EXPECT_GT(item.price, 0) << item.name;
            // insert() reports false in second when the name is already in the set.
            EXPECT_TRUE(names.insert(item.name).second) << "duplicate " << item.name;
            EXPECT_FALSE(std::string(item.emoji).empty()) << item.name;
            const auto range = sliderFor(item.price);
            // The true price has to lie between the slider's ends, or a perfect guess would be
            // impossible.
            EXPECT_LE(range.min, item.price) << item.name;
            EXPECT_GE(range.max, item.price) << item.name;
            EXPECT_GE(range.min, range.step) << item.name << ": never 0";
        }
        total += static_cast<int>(p.items.size());
    }
    // Four packs of 14 items.
    EXPECT_EQ(total, 56);
    // An unknown id must fall back to the first pack.
    EXPECT_STREQ(pack("nope").id, "snacks");
    EXPECT_EQ(pack("gadgets").items[1].price, 50000);
}

// The rows at 100, 1000 and 10000 sit on the prices where the step changes.
TEST(GuessThePrice, SliderByPrice) {
    struct Case {
        int price, step, min, max, start;
    };
    // start is the middle of min and max brought to a whole step: for 45, (10 + 135) / 2 = 72.5
    // becomes 75, and for 10, (5 + 30) / 2 = 17.5 becomes 20.
    const Case cases[] = {
        {45, 5, 10, 135, 75},               // chocolate bar: 14.5 steps round up
        {50000, 500, 10000, 150000, 80000},  // laptop
        {10, 5, 5, 30, 20},                 // lollipop: the minimum is one step, never 0
        {15, 5, 5, 45, 25},
        {100, 10, 20, 300, 160},
        {1000, 100, 200, 3000, 1600},
        {10000, 500, 2000, 30000, 16000},
        {1100, 100, 200, 3300, 1800},       // 17.5 steps round up
    };
    for (const Case& c : cases) {
        const auto r = sliderFor(c.price);
        EXPECT_EQ(stepFor(c.price), c.step) << c.price;
        EXPECT_EQ(r.min, c.min) << c.price;
        EXPECT_EQ(r.max, c.max) << c.price;
        EXPECT_EQ(r.midpoint(), c.start) << c.price;
    }
}

TEST(GuessThePrice, ClosenessPointsTable) {
    struct Case {
        int guess, price, points;
    };
    // Pairs such as 150 and 151 sit on both sides of a limit, to prove that it is inclusive. The
    // last two rows repeat the 5 % and 15 % edges at a high price: 2500 off 50000 is exactly 5 %,
    // 7500 exactly 15 %.
    const Case cases[] = {
        {45, 45, 20},  {50, 45, 15},          // 11 % off
        {47, 45, 20},                         // 4.4 %
        {105, 100, 20}, {95, 100, 20},        // exactly 5 % either side
        {115, 100, 15}, {116, 100, 10},       // the 15 % edge
        {130, 100, 10}, {131, 100, 5},
        {150, 100, 5},  {151, 100, 0},  {10, 100, 0},
        {300, 100, 0},                        // far
        {52500, 50000, 20}, {57500, 50000, 15},
    };
    for (const Case& c : cases) EXPECT_EQ(points(c.guess, c.price), c.points) << c.guess << " for " << c.price;
}

TEST(GuessThePrice, RoundDrawsFiveDifferentItems) {
    // A fixed seed makes the draws repeatable. It is created once outside the loop, so the rounds
    // go on through one sequence instead of repeating the first.
    const Random random = seededRandom(5);
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const auto round = drawRound(pack("toys"), random);
        ASSERT_EQ(round.size(), 5u);
        std::set<std::string> names;
        for (const auto& c : round) {
            names.insert(c.item.name);
            seen.insert(c.item.name);
        }
        // A set drops repeats, so five names mean five different items.
        EXPECT_EQ(names.size(), 5u) << "no repeats in a round";
    }
    // 200 rounds make 1000 draws, so all 14 toys should turn up; a shuffle that kept some item out
    // of the first five places would fail here.
    EXPECT_EQ(seen.size(), 14u);
}

TEST(GuessThePrice, RupeesWithIndianGrouping) {
    struct Case {
        long long amount;
        const char* text;
    };
    // 999 and 1000 show where the first comma appears, and 100000 where the first group of two
    // does.
    const Case cases[] = {{0, "\u20B90"},           {5, "\u20B95"},           {999, "\u20B9999"},
                          {1000, "\u20B91,000"},    {15000, "\u20B915,000"},  {80000, "\u20B980,000"},
                          {100000, "\u20B91,00,000"}, {150000, "\u20B91,50,000"}, {12345678, "\u20B91,23,45,678"}};
    // rupees() returns a std::string, so this compares text although c.text is a pointer.
    for (const Case& c : cases) EXPECT_EQ(rupees(c.amount), c.text) << c.amount;
}

// A guess gives a multiple of 5, so 75, 50 and 25 are the highest totals below the limits of 80,
// 55 and 30.
TEST(GuessThePrice, StarsAndTitles) {
    EXPECT_EQ(stars(100), 3);
    EXPECT_EQ(stars(80), 3);
    EXPECT_EQ(stars(75), 2);
    EXPECT_EQ(stars(55), 2);
    EXPECT_EQ(stars(50), 1);
    EXPECT_EQ(stars(30), 1);
    EXPECT_EQ(stars(25), 0);
    EXPECT_STREQ(endTitle(80), "Super shopper!");
    EXPECT_STREQ(endTitle(55), "Great price sense!");
    // 50 earns a star above, yet keeps the lowest title.
    EXPECT_STREQ(endTitle(50), "Wild guesses!");
}
