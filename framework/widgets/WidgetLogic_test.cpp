/*
 * Exercises the static list, option, focus and text helpers of WidgetLogic, then the Countdown and
 * TickCounter timers. The helper tests are pure calls: a list goes in, a new list or value comes
 * back, and the caller keeps the result. The timer test needs a running Qt event loop, because
 * expiry and ticks arrive only while the test waits. It reuses one Countdown through three
 * expiries, so its expected counts build on each other and the steps must keep their order.
 */
#include "framework/widgets/GameClock.h"
#include "framework/widgets/WidgetLogic.h"
#include "tests/support/wait_checks.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvy;

namespace {
QVariantMap profile(int id, const QString& name) { return {{"id", id}, {"name", name}, {"avatarKey", "owl"}}; }
}  // namespace

TEST(PlayersSetup, ProfilesAndGuestsWithinTheLimit) {
    QVariantList players;
    players = WidgetLogic::toggleProfile(players, profile(1, "Ann"), 2);
    players = WidgetLogic::addGuest(players, "  Bob  ", 2);
    ASSERT_EQ(players.size(), 2);
    EXPECT_EQ(players[1].toMap().value("name").toString(), "Bob");
    EXPECT_EQ(players[1].toMap().value("avatarKey").toString(), "owl") << "second player slot: owl";
    EXPECT_TRUE(players[1].toMap().value("profileId").isNull());
    // A refused change hands back an equal list and no error, so callers can assign the result
    // without checking first.
    EXPECT_EQ(WidgetLogic::addGuest(players, "Cy", 2), players) << "full list";
    EXPECT_EQ(WidgetLogic::toggleProfile(players, profile(2, "Dee"), 2), players) << "full list";
    players = WidgetLogic::toggleProfile(players, profile(1, "Ann"), 2);
    ASSERT_EQ(players.size(), 1) << "pressing a chosen profile removes it";
    EXPECT_EQ(players[0].toMap().value("name").toString(), "Bob");
    EXPECT_EQ(WidgetLogic::addGuest(players, "   ", 4), players) << "empty names are refused";
    // Twenty characters go in and sixteen come out: long names are cut, not refused.
    EXPECT_EQ(WidgetLogic::addGuest({}, QString(20, 'x'), 4)[0].toMap().value("name").toString().size(), 16);

    QVariantList guests;
    for (const char* n : {"a", "b", "c"}) guests = WidgetLogic::addGuest(guests, n, 4);
    EXPECT_EQ(guests[2].toMap().value("avatarKey").toString(), "panda") << "the third guest gets the panda";
    // Neither call changes guests itself, so both start from three players. Index 1 is removed;
    // index 9 is past the end and changes nothing.
    EXPECT_EQ(WidgetLogic::removePlayer(guests, 1).size(), 2);
    EXPECT_EQ(WidgetLogic::removePlayer(guests, 9).size(), 3);
}

TEST(OptionGroup, FallsBackToTheFirstEnabledOption) {
    const QVariantList options{QVariantMap{{"id", "easy"}, {"label", "Easy"}},
                               QVariantMap{{"id", "hard"}, {"label", "Hard"}, {"disabled", true}},
                               QVariantMap{{"id", "expert"}, {"label", "Expert"}}};
    EXPECT_EQ(WidgetLogic::optionFallback(options, "expert").toString(), "expert");
    // A disabled choice is treated like an unknown one: both fall back to "easy", the first
    // enabled entry.
    EXPECT_EQ(WidgetLogic::optionFallback(options, "hard").toString(), "easy");
    EXPECT_EQ(WidgetLogic::optionFallback(options, "missing").toString(), "easy");
    const QVariantList none{QVariantMap{{"id", "x"}, {"disabled", true}}};
    // With every option disabled there is nothing to fall back to, and the result is an invalid
    // QVariant.
    EXPECT_FALSE(WidgetLogic::optionFallback(none, "x").isValid());
}

// Cells are numbered row by row from 0, so a vertical step adds or subtracts the column count: on
// 2x4, down from 2 gives 2 + 4 = 6. A step over an edge, or an unknown direction, returns the same
// cell.
TEST(FocusGrid, StepsStopAtTheEdges) {
    struct Case { int cell, rows, cols; const char* direction; int expected; };
    const Case cases[] = {
        {0, 3, 3, "up", 0},     {0, 3, 3, "left", 0},   {0, 3, 3, "down", 3},  {0, 3, 3, "right", 1},
        {8, 3, 3, "down", 8},   {8, 3, 3, "right", 8},  {5, 3, 3, "left", 4},  {2, 2, 4, "down", 6},
        {7, 2, 4, "right", 7},  {4, 2, 4, "up", 0},     {4, 3, 3, "sideways", 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WidgetLogic::stepFocus(c.cell, c.rows, c.cols, c.direction), c.expected)
            << c.cell << " " << c.direction << " on " << c.rows << "x" << c.cols;
}

TEST(GameOverPanel, GuestCallToAction) {
    EXPECT_EQ(WidgetLogic::guestCallToAction(0), "Playing as a guest — register to keep your games on every device.");
    EXPECT_EQ(WidgetLogic::guestCallToAction(1), "Playing as a guest — register to keep your games in 1 room on every device.");
    EXPECT_EQ(WidgetLogic::guestCallToAction(2), "Playing as a guest — register to keep your games in 2 rooms on every device.");
}

TEST(GameClock, CountdownExpiresOnceAndPausesWithoutExpiring) {
    Countdown zero;
    QSignalSpy expired(&zero, &Countdown::expired);
    int actions = 0;
    zero.onExpired([&] { ++actions; });
    zero.setStartSeconds(0);
    zero.setRunning(true);
    EXPECT_EQ(expired.count(), 0) << "expiry comes on the next turn of the event loop";
    ASSERT_EVENTUALLY_EQ(expired.count(), 1, 500);
    // The count has already reached 1, so this extra wait is what would reveal a second expiry.
    QTest::qWait(50);
    EXPECT_EQ(expired.count(), 1);
    EXPECT_EQ(actions, 1);

    // After expiry a reset counts down again and expires once more: rounds reuse one countdown.
    zero.reset(1);
    EXPECT_TRUE(zero.running());
    EXPECT_EQ(zero.remaining(), 1);
    ASSERT_EVENTUALLY_EQ(zero.remaining(), 0, 1500);
    ASSERT_EVENTUALLY_EQ(expired.count(), 2, 500);
    EXPECT_EQ(actions, 2);
    // The countdown is still running here, which is why a reset to zero expires; the paused one
    // below gets the same reset and stays silent.
    zero.reset(0);   // straight to zero while running: expires on the next turn
    ASSERT_EVENTUALLY_EQ(expired.count(), 3, 500);

    Countdown paused;
    QSignalSpy pausedExpired(&paused, &Countdown::expired);
    paused.setStartSeconds(1);
    EXPECT_EQ(paused.remaining(), 1);
    EXPECT_EQ(paused.text(), "0:01");
    paused.setRunning(true);
    paused.setRunning(false);
    // Longer than the one-second countdown, so a timer that survived the pause would show up in
    // the checks below.
    QTest::qWait(1200);
    EXPECT_EQ(paused.remaining(), 1);
    EXPECT_EQ(pausedExpired.count(), 0);
    paused.reset(0);
    EXPECT_EQ(pausedExpired.count(), 0) << "not running: no expiry";

    TickCounter ticks;
    ticks.setInterval(20);
    ticks.setRunning(true);
    ASSERT_EVENTUALLY(ticks.count() >= 2, 1000);
    ticks.setRunning(false);
    const int kept = ticks.count();
    // Three intervals of 20 ms, enough for a counter that had not stopped to move past the kept
    // value.
    QTest::qWait(60);
    EXPECT_EQ(ticks.count(), kept);
    ticks.reset();
    EXPECT_EQ(ticks.count(), 0);
}
