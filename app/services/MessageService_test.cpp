/*
 * Builds a real MessageService for each test and reads its toasts back through the list model's
 * roles, the same way a view would. The second test lets real time pass on the event loop, so its
 * limits leave room for timer jitter.
 */
#include "app/services/MessageService.h"
#include "tests/support/wait_checks.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvy;

TEST(MessageService, TitlesTypesAndStacking) {
    MessageService m(false);
    m.show("Saved");
    m.error("Broken");
    m.success("Done", "Hooray");
    // A type outside the four known ones falls back to "info", which row 3 checks below.
    m.show("Odd", "mystery");
    ASSERT_EQ(m.rowCount(), 4);
    auto role = [&](int row, int r) { return m.data(m.index(row), r); };
    EXPECT_EQ(role(0, MessageService::TypeRole).toString(), "info");
    EXPECT_EQ(role(0, MessageService::TitleRole).toString(), "Info");
    EXPECT_EQ(role(1, MessageService::TitleRole).toString(), "Error");
    EXPECT_EQ(role(2, MessageService::TitleRole).toString(), "Hooray");
    EXPECT_EQ(role(3, MessageService::TypeRole).toString(), "info");
    EXPECT_EQ(role(1, MessageService::MessageRole).toString(), "Broken");
    EXPECT_EQ(role(0, MessageService::TimeoutRole).toInt(), 3500);
}

TEST(MessageService, PausingKeepsTheTimeLeftAndDismissAnimatesOut) {
    MessageService m(false);
    const int id = m.show("Hello");
    QTest::qWait(300);
    m.pause(id);
    const int left = m.data(m.index(0), MessageService::RemainingRole).toInt();
    // About 3500 - 300 = 3200 ms should be left. The upper limit tolerates a slightly early
    // wake-up, the lower one a slow machine.
    EXPECT_LT(left, 3350);
    EXPECT_GT(left, 2500);
    QTest::qWait(400);
    EXPECT_EQ(m.data(m.index(0), MessageService::RemainingRole).toInt(), left) << "paused toasts do not count down";
    m.resume(id);
    m.dismiss(id);
    EXPECT_TRUE(m.data(m.index(0), MessageService::LeavingRole).toBool());
    EXPECT_EQ(m.rowCount(), 1) << "the row stays for the exit animation";
    ASSERT_EVENTUALLY_EQ(m.rowCount(), 0, 1000);

    m.setReducedMotion(true);
    const int quick = m.show("Quick");
    m.dismiss(quick);
    EXPECT_EQ(m.rowCount(), 0) << "no exit animation under reduced motion";
}
