/*
 * Runs the waiting checks through both outcomes: conditions that a timer makes true, and
 * conditions that stay false. The failing ones are wrapped in the gtest-spi macros, which catch
 * the expected failure and look for the given text in its message, so this test still passes.
 * Those cases use up their whole wait, hence limits of 1 or 20 ms.
 */
#include "tests/support/wait_checks.h"

#include <QTimer>
#include <gtest/gtest-spi.h>

namespace {

TEST(WaitChecks, AConditionMetWhileWaitingPasses) {
    bool ready = false;
    int value = 0;
    QTimer::singleShot(0, [&] {
        ready = true;
        value = 3;
    });
    ASSERT_EVENTUALLY(ready, 1000);
    ASSERT_EVENTUALLY_EQ(value, 3, 1000);
}

TEST(WaitChecks, AConditionNeverMetFailsTheTest) {
    EXPECT_FATAL_FAILURE(ASSERT_EVENTUALLY(1 + 1 == 3, 20), "still false after 20 ms: 1 + 1 == 3");
    EXPECT_NONFATAL_FAILURE(EXPECT_EVENTUALLY(false, 20), "still false after 20 ms: false");
}

TEST(WaitChecks, AnUnequalValueIsShownInTheFailure) {
    EXPECT_FATAL_FAILURE(ASSERT_EVENTUALLY_EQ(QString("menu"), QString("over"), 20),
                         "after 20 ms, QString(\"menu\") is \"menu\", expected QString(\"over\") = \"over\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EVENTUALLY_EQ(2 * 2, 5, 20), "2 * 2 is 4, expected 5 = 5");
}

TEST(WaitChecks, AFailedAssertionStopsTheTest) {
    // Static because EXPECT_FATAL_FAILURE runs its statement inside another function, which cannot
    // use this test's automatic locals.
    static bool reached;
    reached = false;
    EXPECT_FATAL_FAILURE(
        {
            ASSERT_EVENTUALLY(false, 1);
            reached = true;
        },
        "still false");
    EXPECT_FALSE(reached);
}

TEST(WaitChecks, ItBindsAsOneStatementUnderIf) {
    int failures = 0;
    // An else after the check belongs to the caller's if, not to the check.
    if (failures > 0)
        EXPECT_EVENTUALLY(false, 1);
    else
        ++failures;
    EXPECT_EQ(failures, 1);
}

}  // namespace
