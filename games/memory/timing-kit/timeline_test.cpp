/*
 * Checks the order in which steps run, steps added or cancelled along the way, and the two number
 * helpers, with times passed in by hand and no real clock.
 */
#include "games/memory/timing-kit/timeline.h"

#include <gtest/gtest.h>

#include <string>

using namespace quorvy::timing;

TEST(Timeline, RunsStepsInTimeOrderAndSameTimeInInsertionOrder) {
    Timeline t;
    std::string log;
    t.at(30, [&] { log += "c"; });
    t.at(10, [&] { log += "a"; });
    t.at(10, [&] { log += "b"; });
    const auto dropped = t.at(20, [&] { log += "x"; });
    EXPECT_TRUE(t.cancel(dropped));
    EXPECT_FALSE(t.cancel(dropped));
    // Just short of 10, so nothing may run yet.
    t.runDue(9.999);
    EXPECT_EQ(log, "");
    EXPECT_EQ(t.nextDue(), 10);
    t.runDue(30);
    EXPECT_EQ(log, "abc");
    EXPECT_TRUE(t.empty());
}

TEST(Timeline, StepsAddedWhileRunningRunWhenAlreadyDue) {
    Timeline t;
    std::vector<double> seen;
    t.at(5, [&] {
        t.at(7, [&] { seen.push_back(7); });
        t.at(50, [&] { seen.push_back(50); });
    });
    t.runDue(10, [&](double at) { seen.push_back(at); });
    // The callback logs 5 and 7 and the inner step logs the second 7; the step at 50 stays queued.
    EXPECT_EQ(seen, (std::vector<double>{5, 7, 7}));
    EXPECT_EQ(t.size(), 1u);
}

TEST(Lerp, ClampsAndInterpolates) {
    // 1000 + (650 - 1000) × 0.5 = 825.
    EXPECT_DOUBLE_EQ(lerp(1000, 650, 0.5), 825);
    EXPECT_DOUBLE_EQ(lerp(1000, 650, -1), 1000);
    EXPECT_DOUBLE_EQ(lerp(1000, 650, 2), 650);
    EXPECT_EQ(roundHalfUp(2.5), 3);
    EXPECT_EQ(roundHalfUp(2.49), 2);
}
