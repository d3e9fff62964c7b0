// Kim's Game: the pool, rounds over many seeds, the pick limit, round points and stars.

#include "games/memory/kims-game/kims_game_rules.h"

#include <gtest/gtest.h>

#include <set>

using namespace quorvy;
using namespace quorvy::kimsgame;

// Runs 200 seeds per difficulty, so the checks do not hang on one lucky shuffle.
TEST(KimsGame, PoolAndRounds) {
    ASSERT_EQ(itemPool().size(), 83u);
    EXPECT_EQ(std::set<std::string>(itemPool().begin(), itemPool().end()).size(), 83u);
    EXPECT_STREQ(difficultyById("?").id, "easy");
    for (const Difficulty& d : difficulties())
        for (std::uint64_t seed = 1; seed <= 200; ++seed) {
            const Round r = buildRound(d, seededRandom(seed));
            ASSERT_EQ(r.tray.size(), static_cast<size_t>(d.tray));
            ASSERT_EQ(r.choices.size(), static_cast<size_t>(d.choices));
            const std::set<std::string> choices(r.choices.begin(), r.choices.end());
            // Equal sizes mean that no glyph is offered twice, so a pick's glyph identifies a
            // single choice.
            ASSERT_EQ(choices.size(), r.choices.size());
            // Each tray item must be offered, otherwise a perfect round would be impossible.
            for (const std::string& t : r.tray) ASSERT_TRUE(choices.count(t));
        }
}

TEST(KimsGame, PicksStopAtTheTraySizeAndScoreNeverGoesNegative) {
    Round r = buildRound(difficultyById("easy"), seededRandom(3));
    std::vector<int> onTray, extra;
    for (int i = 0; i < 12; ++i)
        (std::find(r.tray.begin(), r.tray.end(), r.choices[i]) != r.tray.end() ? onTray : extra).push_back(i);
    // Easy offers 12 choices for a tray of 6, which leaves six extras for the picks below.
    ASSERT_EQ(onTray.size(), 6u);
    // 2 right and 4 wrong: 40 − 20.
    for (int i : {onTray[0], onTray[1], extra[0], extra[1], extra[2], extra[3]}) ASSERT_TRUE(toggle(r, i));
    // The refused pick must also leave the set as it was, which the size check confirms.
    EXPECT_FALSE(toggle(r, extra[4])) << "a seventh pick is refused";
    EXPECT_EQ(r.picked.size(), 6u);
    Check c = check(r);
    EXPECT_EQ(c.right, 2);
    EXPECT_EQ(c.wrong, 4);
    // 20 × 2 right less 5 × 4 wrong.
    EXPECT_EQ(c.points, 20);
    EXPECT_TRUE(toggle(r, extra[0])) << "un-picking is always allowed";
    EXPECT_EQ(r.picked.size(), 5u);
    // Sets the picks directly, without toggle, to get six wrong ones: 0 - 30 is held at 0.
    r.picked = {extra[0], extra[1], extra[2], extra[3], extra[4], extra[5]};
    EXPECT_EQ(check(r).points, 0) << "0 right scores 0, not less";
    // All six right is the most a round on easy can give, 6 × 20.
    r.picked = std::set<int>(onTray.begin(), onTray.end());
    EXPECT_EQ(check(r).points, 120);
}

TEST(KimsGame, Stars) {
    struct Case { int right, wrong, n, stars; };
    // The rows sit on both sides of each limit. For 18 items two stars need 14 and one needs 9;
    // for 27 they need 22 and 14; for 36 two need 29. One wrong pick turns a full 18 into two
    // stars, yet 22 of 27 keeps two with five wrong.
    for (const Case c : {Case{18, 0, 18, 3}, Case{18, 1, 18, 2}, Case{22, 5, 27, 2}, Case{21, 0, 27, 1}, Case{14, 0, 27, 1},
                         Case{13, 0, 27, 0}, Case{9, 9, 18, 1}, Case{8, 0, 18, 0}, Case{29, 0, 36, 2}, Case{28, 0, 36, 1}}) {
        EXPECT_EQ(stars(c.right, c.wrong, c.n), c.stars) << c.right << "/" << c.n;
    }
}
