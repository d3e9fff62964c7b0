/*
 * Checks the rules without a controller or a clock: the key and level tables, the shape of
 * generated tunes, and the schedule, stars and hearts line. The tunes come from a seeded source
 * and are judged by proportions over many draws, while the other results are compared with exact
 * values.
 */
#include "games/memory/melody-memory/melody_memory_rules.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

using namespace quorvy;
using namespace quorvy::melody;

TEST(MelodyRules, KeysAndLevels) {
    ASSERT_EQ(keys().size(), 8u);
    EXPECT_EQ(keys()[7].label, "C+");
    EXPECT_DOUBLE_EQ(keys()[5].hz, 440);
    EXPECT_EQ(level("easy").keys, (std::vector<int>{0, 1, 2, 4, 5}));
    EXPECT_EQ(level("medium").keys.size(), 7u);
    EXPECT_EQ(level("hard").firstLength, 4);
    // An unknown id must give a usable level instead of failing.
    EXPECT_EQ(level("bogus").id, "easy");
    // The set drops duplicates, so a size of eight proves that no two keys share a colour.
    std::set<std::string_view> colours;
    for (const Key& k : keys()) colours.insert(k.colour);
    EXPECT_EQ(colours.size(), 8u);
}

TEST(MelodyRules, TunesStepMostlyByOneKeyAndMayRepeatAtTheEnds) {
    const Random r = seededRandom(11);
    int steps = 0, total = 0, repeats = 0;
    // Each tune of eight has seven transitions, so the ratio below rests on 2100 of them.
    for (int n = 0; n < 300; ++n) {
        const auto tune = generateTune(r, 5, 8);
        ASSERT_EQ(tune.size(), 8u);
        for (std::size_t i = 1; i < tune.size(); ++i) {
            ASSERT_TRUE(tune[i] >= 0 && tune[i] < 5);
            ++total;
            if (std::abs(tune[i] - tune[i - 1]) == 1) ++steps;
            if (tune[i] == tune[i - 1]) ++repeats;
        }
    }
    // 0.65 steps (a clamped step at an end repeats the key) plus the uniform draws that land next door.
    EXPECT_GT(static_cast<double>(steps) / total, 0.6);
    EXPECT_GT(repeats, 0);
}

TEST(MelodyRules, PlaybackScheduleStarsAndHearts) {
    const Playback p = playback({0, 1, 2}, 600);
    ASSERT_EQ(p.notes.size(), 3u);
    EXPECT_DOUBLE_EQ(p.notes[2].onMs, 1200);
    EXPECT_DOUBLE_EQ(p.notes[2].offMs, 1632);
    EXPECT_DOUBLE_EQ(p.echoAtMs, 1950);
    // Covers both sides of each threshold, for example 3 tunes for one star and 4 for two.
    const struct { int tunes, stars; } table[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {6, 3}};
    for (auto c : table) EXPECT_EQ(stars(c.tunes), c.stars) << c.tunes;
    EXPECT_EQ(hearts(2), "♥♥♡");
    EXPECT_EQ(hearts(0), "♡♡♡");
}
