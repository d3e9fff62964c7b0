/*
 * Checks the pattern rules over many seeds, without any UI. expectFollowsRule() works out each
 * family's parameters from the finished terms and tests their ranges and the rule itself. The
 * first test plays whole rounds through PatternDeck with it, and the others pin down the hidden
 * positions, negative distractors, question text and end titles. Seeded generators make a failure
 * repeatable.
 */
#include "games/words-math/number-sequence/number_sequence_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

using namespace quorvy;
using namespace quorvy::number_sequence;

namespace {

// Checks that the terms follow the family's rule and parameter ranges.
void expectFollowsRule(Family family, const std::vector<int>& t) {
    // Adds the family name to any failure reported below.
    SCOPED_TRACE(familyName(family));
    // The indexing below relies on this length. A failed ASSERT leaves just this helper, and the
    // calling test goes on.
    ASSERT_EQ(static_cast<int>(t.size()), termCount(family));
    const int n = static_cast<int>(t.size());
    switch (family) {
    case Family::Add:
        EXPECT_TRUE(t[0] >= 1 && t[0] <= 20);
        EXPECT_TRUE(t[1] - t[0] >= 2 && t[1] - t[0] <= 9);
        // Starts at 2 because the first difference serves as the expected step.
        for (int i = 2; i < n; ++i) EXPECT_EQ(t[i] - t[i - 1], t[1] - t[0]);
        break;
    case Family::Subtract:
        EXPECT_TRUE(t[0] >= 40 && t[0] <= 90);
        EXPECT_TRUE(t[0] - t[1] >= 2 && t[0] - t[1] <= 8);
        for (int i = 2; i < n; ++i) EXPECT_EQ(t[i - 1] - t[i], t[0] - t[1]);
        // Holds even in the tightest case, a start of 40 with a step of 8.
        EXPECT_GE(t.back(), 0);
        break;
    case Family::CountBy10:
        EXPECT_TRUE(t[0] >= 1 && t[0] <= 15);
        for (int i = 1; i < n; ++i) EXPECT_EQ(t[i] - t[i - 1], 10);
        break;
    case Family::Double:
    case Family::Triple: {
        const int factor = family == Family::Double ? 2 : 3;
        EXPECT_TRUE(t[0] >= 1 && t[0] <= (family == Family::Double ? 5 : 3));
        for (int i = 1; i < n; ++i) EXPECT_EQ(t[i], factor * t[i - 1]);
        break;
    }
    case Family::Squares:
        for (int i = 0; i < n; ++i) {
            // Rounding to the nearest integer avoids losing one when the root comes out slightly
            // low; squaring it again proves that the term is a perfect square.
            const int root = static_cast<int>(std::lround(std::sqrt(t[i])));
            EXPECT_EQ(root * root, t[i]);
            if (i > 0) {
                EXPECT_EQ(root, static_cast<int>(std::lround(std::sqrt(t[i - 1]))) + 1);
            }
        }
        EXPECT_TRUE(t[0] >= 1 && t[0] <= 16);
        break;
    case Family::GrowingStep:
        EXPECT_TRUE(t[0] >= 1 && t[0] <= 10);
        // The step into position 1 is 2, into position 2 it is 3, and so on.
        for (int i = 1; i < n; ++i) EXPECT_EQ(t[i] - t[i - 1], i + 1);
        break;
    case Family::FibonacciLike:
        EXPECT_TRUE(t[0] >= 1 && t[0] <= 5 && t[1] >= 2 && t[1] <= 6);
        for (int i = 2; i < n; ++i) EXPECT_EQ(t[i], t[i - 1] + t[i - 2]);
        break;
    case Family::Primes: EXPECT_EQ(t, (std::vector<int>{2, 3, 5, 7, 11, 13, 17})); break;
    case Family::AlternatingOps: {
        // The first three terms give both parameters back: 2, 6, 5 means p = 4 and m = 1.
        const int p = t[1] - t[0];
        const int m = t[1] - t[2];
        EXPECT_TRUE(t[0] >= 2 && t[0] <= 10 && p >= 4 && p <= 9 && m >= 1 && m <= 3);
        for (int i = 1; i < n; ++i) EXPECT_EQ(t[i] - t[i - 1], i % 2 == 1 ? p : -m);
        break;
    }
    case Family::MultiplyThenAdd:
        EXPECT_TRUE(t[0] >= 1 && t[0] <= 4);
        for (int i = 1; i < n; ++i) EXPECT_EQ(t[i], 2 * t[i - 1] + 1);
        break;
    }
}

}  // namespace

TEST(NumberSequencePatterns, RoundsOverManySeedsFollowTheRulesWithOneRightChoice) {
    for (auto difficulty : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        const auto allowed = familiesFor(difficulty);
        std::set<Family> seen;
        for (std::uint64_t seed = 1; seed <= 400; ++seed) {
            const auto random = seededRandom(seed);
            // A new deck per seed makes the ten draws below one round, while all of them share one
            // generator.
            PatternDeck deck;
            std::set<std::string> displays;
            for (int n = 0; n < 10; ++n) {
                const Pattern p = deck.next(difficulty, random);
                seen.insert(p.family);
                EXPECT_NE(std::find(allowed.begin(), allowed.end(), p.family), allowed.end());
                expectFollowsRule(p.family, p.terms);
                const int count = static_cast<int>(p.terms.size());
                EXPECT_TRUE(p.hidden >= std::max(2, count - 3) && p.hidden <= count - 1);
                EXPECT_EQ(p.answer, p.terms[static_cast<std::size_t>(p.hidden)]);
                ASSERT_EQ(p.choices.size(), 4u);
                // Four different values with the answer among them once means three distinct wrong
                // choices.
                EXPECT_EQ(std::set<int>(p.choices.begin(), p.choices.end()).size(), 4u);
                EXPECT_EQ(std::count(p.choices.begin(), p.choices.end(), p.answer), 1);
                const auto q = toQuizQuestion(p);
                // Compares the text the player sees, which covers the terms and the place of the
                // gap together.
                EXPECT_TRUE(displays.insert(q.display).second) << "pattern shown twice in a round: " << q.display;
                EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer), 1);
            }
        }
        // Each family in seen was checked against the allowed list, so equal sizes mean that each
        // allowed family turned up at least once in the 4000 draws.
        EXPECT_EQ(seen.size(), allowed.size()) << difficultyId(difficulty);
    }
}

TEST(NumberSequencePatterns, PrimesHideElevenThirteenOrSeventeenAndTripleOneOfItsLastThree) {
    std::set<int> primes;
    std::set<int> tripleHidden;
    for (std::uint64_t seed = 1; seed <= 300; ++seed) {
        // Each call gets its own generator, so one pattern's draws do not shift the other's. Seven
        // primes can hide positions 4 to 6, which hold 11, 13 and 17.
        primes.insert(makePattern(Family::Primes, seededRandom(seed)).answer);
        tripleHidden.insert(makePattern(Family::Triple, seededRandom(seed)).hidden);
    }
    EXPECT_EQ(primes, (std::set<int>{11, 13, 17}));
    EXPECT_EQ(tripleHidden, (std::set<int>{2, 3, 4}));
}

TEST(NumberSequencePatterns, DistractorsMayGoBelowZeroAndReadWithTheMinusSign) {
    bool negative = false;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        // An answer of 0 gets the minimum spread of 3, so the values lie from -3 to 3 without 0.
        const auto d = distractors(0, seededRandom(seed));
        EXPECT_EQ(std::set<int>(d.begin(), d.end()).size(), 3u);
        for (int v : d) {
            EXPECT_TRUE(v != 0 && v >= -3 && v <= 3);
            negative |= v < 0;
        }
    }
    EXPECT_TRUE(negative);
    EXPECT_EQ(numberText(-3), "\u22123");
    // Built by hand so that the text is known exactly: position 5 holds the answer 0, and one
    // choice is negative. The choices are expected back in this same order, as the conversion does
    // not shuffle.
    Pattern p{Family::Subtract, {40, 32, 24, 16, 8, 0}, 5, 0, {0, -2, 1, 3}};
    const auto q = toQuizQuestion(p);
    EXPECT_EQ(q.display, "40 32 24 16 8 ?");
    EXPECT_EQ(q.answer, "0");
    EXPECT_EQ(q.choices, (std::vector<std::string>{"0", "\u22122", "1", "3"}));
}

TEST(NumberSequenceScoring, TitlesByCorrectCount) {
    // The counts sit on both sides of the limits at 5 and 10. The titles are std::string, so the
    // comparison is by content and not by pointer.
    const std::map<int, std::string> titles = {{0, "Sneaky patterns!"}, {4, "Sneaky patterns!"}, {5, "Sharp thinking!"},
                                               {9, "Sharp thinking!"}, {10, "Pattern genius!"}};
    for (const auto& [correct, title] : titles) EXPECT_EQ(endTitle(correct), title);
    EXPECT_EQ(parseDifficulty("x"), Difficulty::Easy);
}
