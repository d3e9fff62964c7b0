// Estimation Station: closeness points, the generated challenges and their pictures, stars.
#include "games/words-math/estimation-station/estimation_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace quorvy;
using namespace quorvy::estimation;

namespace {

// The dots stay empty even for a Count, which is enough here because scoring needs just the
// answer, the slider's range and the difficulty.
Challenge challenge(Kind kind, int actual, int lo, int hi) {
    Challenge c;
    c.kind = kind;
    c.actual = actual;
    c.sliderMin = lo;
    c.sliderMax = hi;
    return c;
}

}  // namespace

TEST(EstimationStation, PointsByClosenessTable) {
    struct Case {
        Difficulty d;
        Challenge c;
        int guess;
        int points;
    };
    // The allowed error is the slider's range times the tolerance: 55 × 0.35 = 19.25 for the easy
    // counts, 180 × 0.22 = 39.6 for the medium angle. A guess of 35 against 30 then scores 20 × (1
    // − 5 / 19.25) = 14.8, rounded to 15. The rows cover exact, near, borderline and far guesses,
    // so a changed tolerance or rounding shows up here.
    const Case cases[] = {
        {Difficulty::Easy, challenge(Kind::Count, 30, 5, 60), 30, 20},       // exact
        {Difficulty::Easy, challenge(Kind::Count, 30, 5, 60), 35, 15},       // off by 5 of 19.25
        {Difficulty::Easy, challenge(Kind::Count, 30, 5, 60), 25, 15},       // either side alike
        {Difficulty::Easy, challenge(Kind::Count, 30, 5, 60), 49, 0},        // 19 of 19.25 → 0.26 rounds to 0
        {Difficulty::Easy, challenge(Kind::Count, 10, 5, 60), 60, 0},        // far
        {Difficulty::Medium, challenge(Kind::Angle, 90, 0, 180), 90, 20},
        {Difficulty::Medium, challenge(Kind::Angle, 90, 0, 180), 110, 10},   // 20 of 39.6 → 9.9
        {Difficulty::Medium, challenge(Kind::Angle, 90, 0, 180), 130, 0},    // past the allowed error
        {Difficulty::Hard, challenge(Kind::Percent, 50, 0, 100), 57, 10},    // 7 of 14 → exactly half
        {Difficulty::Hard, challenge(Kind::Percent, 50, 0, 100), 64, 0},     // exactly the allowed error
        {Difficulty::Hard, challenge(Kind::Length, 100, 10, 200), 101, 19},  // 1 of 26.6
    };
    for (const Case& c : cases)
        EXPECT_EQ(points(c.c, c.guess, c.d), c.points) << kindId(c.c.kind) << " " << c.c.actual << " guessed " << c.guess;
}

TEST(EstimationStation, ChallengesStayWithinTheirKindsRanges) {
    // One source with a fixed seed serves all three difficulties, so runs repeat exactly, but an
    // extra draw in makeChallenge shifts every challenge after it.
    const Random random = seededRandom(11);
    for (Difficulty d : {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard}) {
        // Both trackers start afresh for each difficulty, so each one has to show all four kinds
        // by itself. With four equally likely kinds, 600 draws make a missing one practically
        // impossible.
        std::set<Kind> seen;
        bool offFive = false;
        for (int i = 0; i < 600; ++i) {
            const Challenge c = makeChallenge(d, random);
            seen.insert(c.kind);
            EXPECT_LE(c.sliderMin, c.actual);
            EXPECT_GE(c.sliderMax, c.actual);
            const int mid = c.range().midpoint();
            // Half values round up: the easy count slider from 5 to 60 has its middle at 32.5,
            // which must come out as 33.
            EXPECT_EQ(mid, static_cast<int>(std::floor((c.sliderMin + c.sliderMax) / 2.0 + 0.5)));
            switch (c.kind) {
                case Kind::Count: {
                    // Indexed by the enum's numeric value, so the columns must keep the order
                    // Easy, Medium, Hard.
                    const int lo[] = {10, 25, 50}, hi[] = {40, 80, 140}, smin[] = {5, 10, 20}, smax[] = {60, 100, 180};
                    const int k = static_cast<int>(d);
                    EXPECT_GE(c.actual, lo[k]);
                    EXPECT_LE(c.actual, hi[k]);
                    EXPECT_EQ(c.sliderMin, smin[k]);
                    EXPECT_EQ(c.sliderMax, smax[k]);
                    ASSERT_EQ(c.dots.size(), static_cast<std::size_t>(c.actual)) << "one dot per counted dot";
                    for (const Dot& p : c.dots) {
                        // The upper bounds are exclusive. In the 100 × 60 box this leaves a margin
                        // of 4 at the sides and 5 at the top and bottom.
                        EXPECT_TRUE(p.x >= 4 && p.x < 96 && p.y >= 5 && p.y < 55);
                    }
                    break;
                }
                case Kind::Length:
                    EXPECT_TRUE(c.actual >= 25 && c.actual <= 180);
                    EXPECT_EQ(c.sliderMin, 10);
                    EXPECT_EQ(c.sliderMax, 200);
                    break;
                case Kind::Angle:
                    EXPECT_TRUE(c.actual >= 10 && c.actual <= 170);
                    EXPECT_EQ(c.sliderMax, 180);
                    if (d == Difficulty::Easy) {
                        EXPECT_EQ(c.actual % 5, 0) << "easy angles step by 5";
                    }
                    // One angle that is not a multiple of 5 is enough to prove that the finer step
                    // is in use.
                    if (c.actual % 5 != 0) offFive = true;
                    break;
                case Kind::Percent:
                    EXPECT_TRUE(c.actual >= 5 && c.actual <= 95);
                    EXPECT_EQ(c.sliderMax, 100);
                    break;
            }
        }
        EXPECT_EQ(seen.size(), 4u) << "all four pictures come up";
        if (d != Difficulty::Easy) {
            EXPECT_TRUE(offFive) << "medium and hard use any whole degree";
        }
    }
}

TEST(EstimationStation, PicturesFollowTheirAnswers) {
    // Each unit is 0.45 wide, so even the longest answer the slider allows, 200, fits the 100-wide
    // box at 90.
    EXPECT_DOUBLE_EQ(barWidth(100), 45);
    EXPECT_DOUBLE_EQ(barWidth(200), 90);
    EXPECT_DOUBLE_EQ(fillHeight(50), 20.5);
    // From the vertex at (20, 52) a ray of 34 pointing straight up ends at y = 52 − 34 = 18, since
    // y grows downwards. At 180 degrees it ends at x = 20 − 34 = −14, left of the box. The
    // comparison is approximate because the cosine of a right angle in radians is not exactly
    // zero.
    const Dot right = angleTip(90);
    EXPECT_NEAR(right.x, 20, 1e-9);
    EXPECT_NEAR(right.y, 18, 1e-9);
    const Dot wide = angleTip(180);
    EXPECT_NEAR(wide.x, -14, 1e-9);
}

TEST(EstimationStation, StarsTitlesAndLabels) {
    struct Case {
        int total, stars;
        const char* title;
    };
    // The totals sit on both sides of each star threshold: 80, 55 and 30. The title changes at the
    // first two only, so one star and none share theirs.
    const Case cases[] = {{100, 3, "Eagle-eye estimator!"}, {80, 3, "Eagle-eye estimator!"}, {79, 2, "Great guessing!"},
                          {55, 2, "Great guessing!"},       {54, 1, "Tricky eyes!"},         {30, 1, "Tricky eyes!"},
                          {29, 0, "Tricky eyes!"},          {0, 0, "Tricky eyes!"}};
    for (const Case& c : cases) {
        EXPECT_EQ(stars(c.total), c.stars) << c.total;
        EXPECT_STREQ(endTitle(c.total), c.title) << c.total;
    }
    EXPECT_EQ(parseDifficulty("nonsense"), Difficulty::Easy);
    EXPECT_DOUBLE_EQ(tolerance(Difficulty::Hard), 0.14);
}
