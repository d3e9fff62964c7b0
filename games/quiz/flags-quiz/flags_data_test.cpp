// Flags & Capitals data and its built-in question builder.

#include "games/quiz/flags-quiz/flags_data.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace quorvy;
using namespace quorvy::flagsquiz;

// Guards the table against slips in editing: pack sizes, the count written in each description,
// and names and codes that must not repeat across packs.
TEST(FlagsData, SixtySixCountriesInFourPacks) {
    const std::map<std::string_view, std::size_t> sizes{{"asia", 18}, {"europe", 18}, {"americas", 15}, {"africa-oceania", 15}};
    std::size_t total = 0;
    std::set<std::string_view> names, codes;
    for (const auto& r : regions()) {
        // The map's at() throws for an id it doesn't know, so a renamed or added pack fails here
        // until the expected sizes are updated.
        EXPECT_EQ(r.countries.size(), sizes.at(r.id)) << r.id;
        EXPECT_EQ(r.description, std::to_string(r.countries.size()) + " countries");
        total += r.countries.size();
        for (const auto& c : r.countries) {
            names.insert(c.name);
            codes.insert(c.code);
            EXPECT_EQ(c.code.size(), 2u) << c.name;
        }
    }
    EXPECT_EQ(total, 66u);
    // Sets drop duplicates, so 66 entries in each prove that no name or code occurs twice in any
    // pack.
    EXPECT_EQ(names.size(), 66u);
    EXPECT_EQ(codes.size(), 66u);
    EXPECT_EQ(regions()[3].label, "Africa & Oceania");
}

// Spot-checks rows from all four packs, then the emoji encoding, including lower-case input and a
// code with a digit.
TEST(FlagsData, CapitalsAndFlagsAsGiven) {
    struct Row { const char* region; const char* name; const char* capital; const char* code; };
    for (const Row& row : {Row{"asia", "Mongolia", "Ulaanbaatar", "MN"}, {"europe", "Ukraine", "Kyiv", "UA"},
                           {"americas", "United States", "Washington, D.C.", "US"}, {"americas", "Brazil", "Brasília", "BR"},
                           {"americas", "Bolivia", "Sucre", "BO"}, {"africa-oceania", "Tanzania", "Dodoma", "TZ"},
                           {"africa-oceania", "South Africa", "Pretoria", "ZA"}, {"europe", "United Kingdom", "London", "GB"}}) {
        const Region* r = findRegion(row.region);
        ASSERT_TRUE(r);
        auto it = std::find_if(r->countries.begin(), r->countries.end(), [&](const Country& c) { return c.name == row.name; });
        // Must stop the test when the name is absent, since the iterator is dereferenced next.
        ASSERT_NE(it, r->countries.end()) << row.name;
        EXPECT_EQ(it->capital, row.capital);
        EXPECT_EQ(it->code, row.code);
    }
    // The expected bytes are written out, so this check doesn't depend on the encoding of the
    // source file: four bytes for U, then four for S.
    EXPECT_EQ(flagEmoji("US"), "\xF0\x9F\x87\xBA\xF0\x9F\x87\xB8");  // 🇺🇸
    EXPECT_EQ(flagEmoji("fr"), "🇫🇷");
    EXPECT_EQ(flagEmoji("U1"), "");
}

// Asks for 200 questions per pack, so even the 18-country packs are cycled more than eleven times
// with fresh wrong choices each time.
TEST(FlagsBuilder, FourDistinctChoicesFromTheSameRegion) {
    for (const auto& region : regions()) {
        std::set<std::string> regionNames, regionCapitals;
        for (const auto& c : region.countries) regionNames.emplace(c.name), regionCapitals.emplace(c.capital);
        const auto round = buildRegionQuestions(region.id, {"flags", "capitals"}, 200, seededRandom(11));
        ASSERT_EQ(round.size(), 200u);
        int flagQs = 0;
        for (const auto& q : round) {
            ASSERT_EQ(q.choices.size(), 4u);
            // Four distinct texts also require that no two countries in a region share a capital.
            EXPECT_EQ(std::set<std::string>(q.choices.begin(), q.choices.end()).size(), 4u) << q.prompt;
            EXPECT_EQ(std::count(q.choices.begin(), q.choices.end(), q.answer), 1);
            // An empty display means a capital question, so its choices are looked up among the
            // capitals; otherwise they must be country names.
            const auto& pool = q.display.empty() ? regionCapitals : regionNames;
            for (const auto& c : q.choices) EXPECT_TRUE(pool.count(c)) << c << " is not from " << region.id;
            if (!q.display.empty()) {
                ++flagQs;
                EXPECT_EQ(q.prompt, kFlagPrompt);
            } else {
                EXPECT_EQ(q.prompt.rfind("What is the capital of ", 0), 0u);
            }
        }
        // With even odds about 100 of 200 are flag questions, with a standard deviation near 7.
        // Limits of 60 and 140 are over five deviations away, so a failure points to the odds and
        // not to chance.
        EXPECT_GT(flagQs, 60) << "mixed asks both kinds at even odds";
        EXPECT_LT(flagQs, 140);
    }
}

// Pins down that the pack is shuffled once per round and then repeated in that order, and that a
// single kind never lets the other in.
TEST(FlagsBuilder, CyclesThroughTheShuffledPackAndKeepsToItsKind) {
    // Four players in a 15-country pack: 40 questions, the shuffled pack in the same cycle.
    const auto round = buildRegionQuestions("americas", {"capitals"}, 40, seededRandom(4));
    ASSERT_EQ(round.size(), 40u);
    std::set<std::string> firstCycle;
    for (int k = 0; k < 15; ++k) firstCycle.insert(round[static_cast<std::size_t>(k)].answer);
    EXPECT_EQ(firstCycle.size(), 15u);
    // 40 questions over 15 countries are two full cycles and ten more. Capital prompts contain the
    // country's name, so equal prompts 15 apart mean the same country; the wrong choices may
    // differ.
    for (std::size_t k = 15; k < 40; ++k) EXPECT_EQ(round[k].prompt, round[k - 15].prompt);
    for (const auto& q : round) EXPECT_TRUE(q.display.empty());
    const auto flags = buildRegionQuestions("europe", {"flags"}, 10, seededRandom(4));
    for (const auto& q : flags) EXPECT_FALSE(q.display.empty());
}

// Covers each type with and without flag drawing, and the inputs that must give an empty round: an
// unknown region and an empty list of kinds.
TEST(FlagsBuilder, KindsFollowTheTypeAndTheDevice) {
    using Kinds = std::vector<std::string>;
    EXPECT_EQ(questionKinds("mixed", true), (Kinds{"flags", "capitals"}));
    EXPECT_EQ(questionKinds("mixed", false), (Kinds{"capitals"}));
    // The flags type has nothing left to ask on such a device; it does not switch to capitals by
    // itself at this level.
    EXPECT_EQ(questionKinds("flags", false), Kinds{});
    EXPECT_EQ(questionKinds("capitals", true), (Kinds{"capitals"}));
    EXPECT_EQ(questionKinds("nonsense", true), Kinds{});
    EXPECT_TRUE(buildRegionQuestions("atlantis", {"capitals"}, 10, seededRandom(1)).empty());
    EXPECT_TRUE(buildRegionQuestions("asia", {}, 10, seededRandom(1)).empty());
}
