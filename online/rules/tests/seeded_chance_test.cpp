// Golden vectors of the seeded chance. The expected values were computed once, outside this
// project, by a JavaScript transcription of the definition run under Node 20: strings are
// UTF-16 there, Math.imul gives the low 32 bits of a product and `>>> 0` the unsigned wrap, so
// the numbers come from an independent implementation, not from the C++ under test.
#include "online/rules/seeded_chance.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <string>
#include <vector>

namespace quorvy::online {
namespace {

struct HashCase {
    std::string seed;
    std::uint32_t hash;
    double r0, r1, r7, r1000, rMax;  // seededRandom at k = 0, 1, 7, 1000, 2^32 - 1
};

const std::vector<HashCase> kHashCases = {
    {"", 167010153u, 0.83382927114143968, 0.71163583034649491, 0.73032811563462019, 0.92830328643321991, 0.75443221884779632},
    {"a", 519299066u, 0.73336348263546824, 0.88249380327761173, 0.27876078919507563, 0.30745970900170505, 0.47872419375926256},
    {"seed", 131604589u, 0.35059750452637672, 0.57047100784257054, 0.97608688683249056, 0.71308146673254669, 0.83400014601647854},
    {"quorvy-42", 3646763230u, 0.82266938313841820, 0.097693483345210552, 0.52877636416815221, 0.015864675631746650, 0.40380377275869250},
    {"0123456789abcdef0123456789abcdef", 780040662u, 0.90354176843538880, 0.042659886181354523, 0.024224398657679558, 0.55720702954567969, 0.23990935436449945},
    // Non-ASCII seeds hash their UTF-16 code units: é is one unit, 🎲 a surrogate pair.
    {"h\xC3\xA9llo", 3960454150u, 0.94419168937020004, 0.023585279006510973, 0.31940540601499379, 0.10138617246411741, 0.045250678434967995},
    {"\xF0\x9F\x8E\xB2x", 4230126728u, 0.11071430542506278, 0.049104351550340652, 0.88341002655215561, 0.66213674540631473, 0.14352269726805389},
};

TEST(SeededChance, HashAndDrawsMatchTheGoldenVectors) {
    for (const HashCase& c : kHashCases) {
        SCOPED_TRACE("seed \"" + c.seed + "\"");
        EXPECT_EQ(seedHash(c.seed), c.hash);
        // The draws are exact binary fractions of 2^32, so they compare exactly.
        EXPECT_EQ(seededRandom(c.seed, 0), c.r0);
        EXPECT_EQ(seededRandom(c.seed, 1), c.r1);
        EXPECT_EQ(seededRandom(c.seed, 7), c.r7);
        EXPECT_EQ(seededRandom(c.seed, 1000), c.r1000);
        EXPECT_EQ(seededRandom(c.seed, 4294967295u), c.rMax);
    }
}

TEST(SeededChance, DiceMatchTheGoldenVectors) {
    const std::vector<std::pair<std::string, std::vector<int>>> cases = {
        {"", {6, 5, 2, 2, 1, 6, 1, 5, 4, 1, 3, 2}},
        {"a", {5, 6, 6, 1, 5, 6, 6, 2, 1, 3, 4, 4}},
        {"seed", {3, 4, 1, 5, 4, 1, 1, 6, 1, 2, 3, 4}},
        {"quorvy-42", {5, 1, 2, 6, 3, 2, 1, 4, 5, 5, 5, 3}},
        {"0123456789abcdef0123456789abcdef", {6, 1, 4, 4, 3, 3, 4, 1, 4, 4, 2, 5}},
        {"h\xC3\xA9llo", {6, 1, 6, 4, 3, 4, 6, 2, 6, 4, 2, 3}},
        {"\xF0\x9F\x8E\xB2x", {1, 1, 6, 4, 6, 3, 2, 6, 3, 4, 2, 1}},
    };
    for (const auto& [seed, dice] : cases) {
        SCOPED_TRACE("seed \"" + seed + "\"");
        std::vector<int> got;
        for (std::uint32_t k = 0; k < dice.size(); ++k) got.push_back(seededDie(seed, k));
        EXPECT_EQ(got, dice);
    }
}

TEST(SeededChance, ShufflesMatchTheGoldenVectors) {
    const std::vector<std::pair<std::string, std::vector<int>>> cases = {
        {"", {9, 4, 7, 5, 0, 8, 1, 3, 2, 6}},
        {"a", {7, 1, 5, 9, 2, 3, 4, 6, 0, 8}},
        {"seed", {7, 8, 5, 0, 1, 9, 4, 6, 3, 2}},
        {"quorvy-42", {8, 0, 9, 2, 6, 4, 3, 1, 5, 7}},
        {"0123456789abcdef0123456789abcdef", {4, 6, 0, 2, 8, 1, 5, 7, 3, 9}},
        {"h\xC3\xA9llo", {4, 9, 7, 6, 2, 1, 8, 0, 3, 5}},
        {"\xF0\x9F\x8E\xB2x", {3, 8, 4, 5, 7, 1, 9, 2, 6, 0}},
    };
    for (const auto& [seed, expected] : cases) {
        SCOPED_TRACE("seed \"" + seed + "\"");
        std::vector<int> list(10);
        std::iota(list.begin(), list.end(), 0);
        seededShuffle(list, seed, 5);
        EXPECT_EQ(list, expected);
    }
}

TEST(SeededChance, IndexEdgeCases) {
    EXPECT_EQ(seededIndex("seed", 3, 0), 0);
    EXPECT_EQ(seededIndex("seed", 3, -2), 0);
    EXPECT_EQ(seededIndex("seed", 3, 1), 0);
    EXPECT_EQ(seededIndex("seed", 3, 1000000), 681419);
    // A list of zero or one entries is left as it is.
    std::vector<int> none;
    seededShuffle(none, "seed", 0);
    EXPECT_TRUE(none.empty());
    std::vector<int> one{42};
    seededShuffle(one, "seed", 0);
    EXPECT_EQ(one, std::vector<int>{42});
}

TEST(SeededChance, InvalidUtf8ReadsAsReplacementCharacter) {
    // A stray continuation byte and a lone lead byte each count as U+FFFD, as a UTF-16 runtime
    // decoding the same bytes would see them.
    EXPECT_EQ(seedHash("a\x80"), seedHash("a\xEF\xBF\xBD"));
    EXPECT_EQ(seedHash("\xC3"), seedHash("\xEF\xBF\xBD"));
    EXPECT_NE(seedHash("a\x80"), seedHash("a"));
}

}  // namespace
}  // namespace quorvy::online
