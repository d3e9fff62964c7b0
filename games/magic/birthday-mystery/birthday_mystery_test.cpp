// Birthday Mystery: the cards hold exactly the numbers with their binary digit, honest answers
// always name the secret, and every answer pattern either names one birthday or fogs the ball.
#include "games/magic/birthday-mystery/birthday_mystery_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace quorvy;
using namespace quorvy::birthday;

// Deals 40 seeds in both modes and checks what must hold for any shuffle: the set of card values
// and the numbers listed on each card.
TEST(BirthdayMystery, CardsHoldTheirBinaryDigitInShuffledOrder) {
    // Sizes for the cards 1, 2, 4 and 8 among 1 to 12; for example, card 8 holds 8, 9, 10, 11 and
    // 12.
    const std::vector<int> expectedMonthSizes{6, 6, 5, 5};
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        for (Mode mode : {Mode::Month, Mode::Day}) {
            const auto cards = dealCards(mode, seededRandom(seed));
            ASSERT_EQ(cards.size(), mode == Mode::Month ? 4u : 5u);
            std::set<int> values;
            for (const Card& card : cards) {
                values.insert(card.value);
                // The dealt numbers are shuffled and cardNumbers() is ascending, so a sorted copy
                // is compared.
                std::vector<int> sorted = card.numbers;
                std::sort(sorted.begin(), sorted.end());
                EXPECT_EQ(sorted, cardNumbers(card.value, largestValue(mode)));
                for (int n : card.numbers) EXPECT_NE(n & card.value, 0);
                // Each of the five binary digits is set in half of the 32 numbers 0 to 31, and 0
                // is never among them, which leaves 16 within 1 to 31.
                if (mode == Mode::Day) EXPECT_EQ(card.numbers.size(), 16u) << card.value;
            }
            // Together with the card count checked above, equal sets also mean that no value was
            // dealt twice.
            EXPECT_EQ(values, mode == Mode::Month ? (std::set<int>{1, 2, 4, 8}) : (std::set<int>{1, 2, 4, 8, 16}));
        }
    }
    for (int i = 0, b = 1; i < 4; ++i, b *= 2) EXPECT_EQ(static_cast<int>(cardNumbers(b, 12).size()), expectedMonthSizes[static_cast<std::size_t>(i)]);
    // The shuffles really move things: over a few seeds the first card is not always the same.
    std::set<int> firstValues;
    std::set<int> firstNumbers;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const auto cards = dealCards(Mode::Day, seededRandom(seed));
        firstValues.insert(cards[0].value);
        firstNumbers.insert(cards[0].numbers[0]);
    }
    // Only some variation is required, so the test does not depend on the exact order a seed
    // produces.
    EXPECT_GT(firstValues.size(), 1u);
    EXPECT_GT(firstNumbers.size(), 1u);
}

// Plays the trick for each possible secret with truthful answers. For secret 5, cards 1 and 4 hold
// it and the total is 5 again.
TEST(BirthdayMystery, HonestAnswersNameEverySecret) {
    for (Mode mode : {Mode::Month, Mode::Day}) {
        for (int secret = 1; secret <= largestValue(mode); ++secret) {
            // The seed changes with the secret, so the secrets are not all tried on the same deal.
            const auto cards = dealCards(mode, seededRandom(static_cast<std::uint64_t>(secret) * 7));
            int total = 0;
            for (const Card& card : cards)
                if (std::find(card.numbers.begin(), card.numbers.end(), secret) != card.numbers.end()) total += card.value;
            EXPECT_EQ(total, secret);
            EXPECT_TRUE(isReadable(mode, total));
        }
    }
}

// Every pattern of yes and no: the total names the one value that fits every answer, or no
// value fits and the crystal ball gets foggy.
TEST(BirthdayMystery, EveryAnswerPatternNamesTheOnlyFittingBirthdayOrFogs) {
    for (Mode mode : {Mode::Month, Mode::Day}) {
        // One deal per mode is enough, since the loop below goes through every combination of yes
        // and no on it.
        const auto cards = dealCards(mode, seededRandom(3));
        const int n = static_cast<int>(cards.size());
        // Bit i of answers is the reply to the card at position i, not to the card worth that
        // power of two. There are 16 patterns for months and 32 for days.
        for (int answers = 0; answers < (1 << n); ++answers) {
            int total = 0;
            std::vector<int> fits;
            for (int i = 0; i < n; ++i)
                if (answers & (1 << i)) total += cards[static_cast<std::size_t>(i)].value;
            for (int v = 1; v <= largestValue(mode); ++v) {
                bool ok = true;
                for (int i = 0; i < n; ++i) {
                    const auto& nums = cards[static_cast<std::size_t>(i)].numbers;
                    const bool on = std::find(nums.begin(), nums.end(), v) != nums.end();
                    // A no counts as much as a yes: v fits only if it is absent from each card
                    // answered no and present on each card answered yes.
                    ok = ok && on == ((answers & (1 << i)) != 0);
                }
                if (ok) fits.push_back(v);
            }
            if (isReadable(mode, total)) {
                // Comparing the whole list proves both that the total fits and that no other value
                // does.
                ASSERT_EQ(fits, std::vector<int>{total}) << modeId(mode) << " answers " << answers;
            } else {
                EXPECT_TRUE(fits.empty()) << modeId(mode) << " answers " << answers;
                // Four of the month patterns name nothing: 0, 13, 14 and 15. For days only 0 is
                // left, because the highest sum, 31, is itself a day.
                EXPECT_TRUE(total == 0 || (mode == Mode::Month && total >= 13 && total <= 15)) << total;
            }
        }
    }
}

TEST(BirthdayMystery, OrdinalsReadingsAndThinkItems) {
    // 101 and 111 are beyond any calendar day; they check that the last two digits decide the
    // suffix.
    const std::pair<int, const char*> ordinals[] = {{1, "1st"},   {2, "2nd"},   {3, "3rd"},   {4, "4th"},   {11, "11th"},
                                                    {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"}, {23, "23rd"},
                                                    {31, "31st"}, {111, "111th"}, {101, "101st"}};
    for (const auto& [n, text] : ordinals) EXPECT_EQ(ordinal(n), text);
    const Reading may = reading(Mode::Month, 5);
    EXPECT_EQ(may.display, "🌞");
    EXPECT_EQ(reading(Mode::Month, 4).display, "🌷");
    EXPECT_EQ(may.label, "May");
    EXPECT_EQ(may.caption, "That is your birthday month!");
    const Reading day = reading(Mode::Day, 31);
    EXPECT_EQ(day.display, "🎂 31");
    EXPECT_EQ(day.label, "The 31st");
    EXPECT_EQ(day.caption, "That is your birthday day!");
    EXPECT_EQ(reading(Mode::Month, 12).display, "🎄");
    const auto months = thinkItems(Mode::Month);
    ASSERT_EQ(months.size(), 12u);
    EXPECT_EQ(months[4], (trick::Item{"m-5", "May", "May"}));
    // September tells the full name and the short name apart, which May cannot do.
    EXPECT_EQ(months[8], (trick::Item{"m-9", "September", "Sep"}));
    const auto days = thinkItems(Mode::Day);
    ASSERT_EQ(days.size(), 31u);
    EXPECT_EQ(days[30], (trick::Item{"d-31", "Day 31", "31"}));
    EXPECT_EQ(numberText(Mode::Month, 2), "Feb");
    EXPECT_EQ(numberText(Mode::Day, 2), "2");
    // May is on the cards for 1 and 4 only.
    EXPECT_EQ(cardNumbers(1, 12), (std::vector<int>{1, 3, 5, 7, 9, 11}));
    // 12 is 8 + 4, so it appears on this card and on the next one.
    EXPECT_EQ(cardNumbers(4, 12), (std::vector<int>{4, 5, 6, 7, 12}));
    EXPECT_EQ(cardNumbers(8, 12), (std::vector<int>{8, 9, 10, 11, 12}));
    EXPECT_EQ(modeFromId("day"), Mode::Day);
    // An unknown id falls back to the default mode.
    EXPECT_EQ(modeFromId("year"), Mode::Month);
}
