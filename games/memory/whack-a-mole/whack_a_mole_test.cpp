/*
 * Checks the whacking rules with made-up clock values and scripted or seeded random numbers, so no
 * test waits for real time. The cases cover the pace and threshold tables, the first spawn, the
 * cap on targets and the scoring. A step that spawns draws two numbers, first the kind and then
 * the hole, which is why the scripts come in pairs.
 */
#include "games/memory/whack-a-mole/whack_a_mole_rules.h"

#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::whack;

namespace {
// A random source that plays back fixed numbers over and over.
Random fixed(std::vector<double> values) {
    // The position sits behind a shared pointer, so copies of the returned function continue one
    // sequence. The list must not be empty, as its size is the divisor.
    auto i = std::make_shared<std::size_t>(0);
    return [values, i] {
        const double v = values[*i % values.size()];
        ++*i;
        return v;
    };
}
}  // namespace

TEST(WhackRules, PaceLerpsOverTheRoundAndKindsFollowTheirShares) {
    EXPECT_DOUBLE_EQ(spawnInterval(level("easy"), 22500), 825);
    EXPECT_DOUBLE_EQ(targetLife(level("easy"), 22500), 1250);
    EXPECT_DOUBLE_EQ(spawnInterval(level("hard"), 0), 650);
    // Twice the round length still gives the end value: the pace stops changing at 45000 ms.
    EXPECT_DOUBLE_EQ(spawnInterval(level("hard"), 90000), 360);
    // The values sit on both sides of each threshold, and a value equal to a threshold belongs to
    // the next kind.
    const struct { double r; Kind k; } table[] = {
        {0, Kind::Bomb}, {0.1199, Kind::Bomb}, {0.12, Kind::Gold}, {0.2399, Kind::Gold}, {0.24, Kind::Mole}, {0.999, Kind::Mole}};
    for (auto c : table) EXPECT_EQ(drawKind(c.r), c.k) << c.r;
    const struct { int score, stars; } stars_[] = {{0, 0}, {89, 0}, {90, 1}, {199, 1}, {200, 2}, {319, 2}, {320, 3}};
    for (auto c : stars_) EXPECT_EQ(stars(c.score), c.stars) << c.score;
    EXPECT_EQ(level("hard").holes, 12);
    EXPECT_EQ(level("?").id, "easy");
}

TEST(WhackRules, FirstSpawnAt600AndThePickNumberChoosesAmongEmptyHoles) {
    Round round(level("easy"), 1000);
    const Random r = fixed({0.5, 0.99});  // a mole, in the last empty hole
    // This turn is 40 ms early and draws nothing, so the scripted pair is still whole at 1600.
    round.step(1560, r);
    EXPECT_EQ(round.up(), 0);
    round.step(1600, r);
    ASSERT_EQ(round.up(), 1);
    EXPECT_EQ(round.holes()[8].kind, Kind::Mole);
    // The round is 600 ms old here, so the life is 1500 - 6.67, about 1493.33 ms.
    EXPECT_DOUBLE_EQ(round.holes()[8].expiresAt, 1600 + 1500 - 500.0 * 600 / 45000);
    EXPECT_DOUBLE_EQ(round.nextSpawn(), 1600 + 1000 - 350.0 * 600 / 45000);
}

TEST(WhackRules, AtMostTheLevelsTargetsAreUpAndAWhackFreesASlotAtOnce) {
    Round round(level("easy"), 0);
    const Random r = seededRandom(2);
    int most = 0;
    for (double t = 0; t < 20000; t += 80) {
        round.step(t, r);
        most = std::max(most, round.up());
        ASSERT_LE(round.up(), 2) << t;
    }
    EXPECT_EQ(most, 2);
    // A slow-fading level makes the cap bite: the third spawn is lost, and a whack frees its
    // slot at once while the whacked target still shows in its hole.
    const Level lasting{"t", "t", "t", 9, 100, 100, 5000, 5000, 2};
    Round full(lasting, 0);
    const Random mole = fixed({0.5, 0.0});
    full.step(600, mole);
    full.step(700, mole);
    ASSERT_EQ(full.up(), 2);
    full.step(800, mole);
    EXPECT_EQ(full.up(), 2) << "the third spawn is lost at the cap";
    EXPECT_DOUBLE_EQ(full.nextSpawn(), 900) << "and the next spawn time stays as set";
    ASSERT_TRUE(full.hit(0).hit);
    EXPECT_FALSE(full.hit(0).hit) << "a whacked target cannot be hit again";
    EXPECT_EQ(full.up(), 1);
    // Hole 0 still shows its whacked target and hole 1 is taken, so pick 0.0 lands in hole 2.
    full.step(900, mole);
    EXPECT_EQ(full.up(), 2);
    EXPECT_TRUE(full.holes()[0].whacked);
    EXPECT_EQ(full.holes()[2].kind, Kind::Mole);
    full.clearWhacked(0, full.holes()[0].spawnKey);
    EXPECT_EQ(full.holes()[0].kind, Kind::None);
}

TEST(WhackRules, ScoresNeverDropBelowZero) {
    Round round(level("easy"), 0);
    round.step(600, fixed({0.5, 0.0}));  // a mole in hole 0
    ASSERT_TRUE(round.hit(0).hit);
    EXPECT_EQ(round.score(), 10);
    // The second spawn was due at about 1595.33. The whacked mole stays in hole 0 until about
    // 2093.33, so hole 1 is the first empty one.
    round.step(1600, fixed({0.05, 0.0}));  // a bomb in the first empty hole
    ASSERT_EQ(round.holes()[1].kind, Kind::Bomb);
    EXPECT_EQ(round.hit(1).kind, Kind::Bomb);
    // 10 - 20 would be -10, which is held at 0.
    EXPECT_EQ(round.score(), 0);
    EXPECT_EQ(round.whacked(), 1);
    EXPECT_FALSE(round.hit(5).hit) << "an empty hole does nothing";
}
