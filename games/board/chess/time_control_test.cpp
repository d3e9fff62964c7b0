// Time controls: the list, grouping, clock arithmetic of the shared record and of the local
// clock, variant keys and the clock text.

#include "games/board/chess/chess_fen.h"
#include "games/board/chess/local_clock.h"
#include "games/board/chess/time_control.h"

#include <gtest/gtest.h>

namespace quorvy::chess {
namespace {

// The constants in time_control.cpp are local to that file, so the tests define their own minute
// in milliseconds.
constexpr std::int64_t Min = 60'000;

// Pins the order and texts of the table as well as its size, because the default control and the
// order of the groups both depend on position.
TEST(TimeControl, ListAndGroups) {
    const auto& all = timeControls();
    ASSERT_EQ(all.size(), 16u);
    EXPECT_EQ(all.front().id, "none");
    EXPECT_EQ(findTimeControl("no-such-control").id, "none");
    const TimeControl& classical = findTimeControl("classical-90-30");
    EXPECT_EQ(classical.baseMs, 90 * Min);
    EXPECT_EQ(classical.incrementMs, 30'000);
    EXPECT_EQ(classical.label, "90 + 30");
    EXPECT_EQ(classical.detail, "FIDE: 90 min + 30s per move");
    EXPECT_EQ(findTimeControl("per-move-60").detail, "1 minute for every move");

    const auto groups = timeControlGroups();
    std::vector<std::string> names;
    std::size_t total = 0;
    for (const auto& g : groups) {
        names.push_back(g.groupName);
        total += g.controls.size();
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Casual time controls", "Bullet time controls", "Blitz time controls",
                                               "Rapid time controls", "Classical time controls",
                                               "Per move time controls"}));
    // The sum over the groups shows that grouping neither drops nor repeats a control.
    EXPECT_EQ(total, 16u);
    // Index 2 is Blitz, the third category to occur, with 3 + 0, 3 + 2, 5 + 0 and 5 + 3.
    EXPECT_EQ(groups[2].controls.size(), 4u);

    // Built by hand because every table entry has its texts, so none of them would reach the
    // fallbacks.
    const TimeControl custom{"mine", TimeControlKind::Fischer, Min, 0, 0, "", "", ""};
    EXPECT_EQ(displayCategory(custom), "Custom");
    EXPECT_EQ(displayLabel(custom), "Custom");
    EXPECT_EQ(displayDetail(custom), "Custom time control");
}

TEST(TimeControl, StartingValues) {
    EXPECT_EQ(startingValues(findTimeControl("none")), (ClockValues{0, 0}));
    EXPECT_EQ(startingValues(findTimeControl("blitz-5-3")), (ClockValues{5 * Min, 5 * Min}));
    EXPECT_EQ(startingValues(findTimeControl("per-move-30")), (ClockValues{30'000, 30'000}));
    const ClockRecord r = newClockRecord(findTimeControl("bullet-1-0"));
    EXPECT_FALSE(r.turnStartedAt);
    EXPECT_FALSE(r.flaggedColor);
}

TEST(TimeControl, FormatTable) {
    // The cases crowd around the switch at 20,000 ms. Just below it, rounding up gives "20.0"; at
    // the limit the other format gives "0:20". Others cover the hour boundary, dropped
    // milliseconds and a negative input.
    const std::pair<std::int64_t, const char*> cases[] = {
        {90 * Min, "1:30:00"}, {60 * Min, "1:00:00"}, {303'000, "5:03"}, {59'999, "0:59"}, {20'000, "0:20"},
        {19'999, "20.0"},      {19'950, "20.0"},      {19'900, "19.9"},  {101, "0.2"},     {100, "0.1"},
        {1, "0.1"},            {0, "0.0"},            {-500, "0.0"},     {10 * Min + 999, "10:00"},
    };
    for (const auto& [ms, text] : cases) EXPECT_EQ(formatClock(ms), text) << ms;
}

TEST(TimeControl, RemainingAndExpiry) {
    ClockRecord r = newClockRecord(findTimeControl("blitz-3-0"));
    // A start of realistic wall-clock size doesn't fit in 32 bits, so narrowing anywhere in the
    // arithmetic would show up here.
    const std::int64_t t0 = 1'700'000'000'000;
    // Not running before the first move.
    EXPECT_EQ(remainingMs(r, Color::White, Color::White, t0 + 10 * Min), 3 * Min);
    r.turnStartedAt = t0;
    struct Case {
        Color color;
        Color toMove;
        std::int64_t now;
        std::int64_t expected;
    };
    const Case cases[] = {
        {Color::White, Color::White, t0 + 1000, 3 * Min - 1000},
        {Color::Black, Color::White, t0 + 1000, 3 * Min},  // only the side to move loses time
        {Color::White, Color::White, t0 - 5000, 3 * Min},  // a start in the future used nothing
        {Color::White, Color::White, t0 + 4 * Min, 0},     // never below zero
    };
    for (const Case& c : cases) EXPECT_EQ(remainingMs(r, c.color, c.toMove, c.now), c.expected);
    // One millisecond before the full three minutes 1 ms remains, and at exactly three minutes the
    // value is 0, which already counts as expired.
    EXPECT_FALSE(hasExpired(r, Color::White, t0 + 3 * Min - 1));
    EXPECT_TRUE(hasExpired(r, Color::White, t0 + 3 * Min));
    // The flagged record also has 0 ms left for white, so only the flag makes this false.
    EXPECT_FALSE(hasExpired(flagColor(r, Color::White), Color::White, t0 + 3 * Min));

    ClockRecord untimed = newClockRecord(findTimeControl("none"));
    // An untimed record stores 0 ms, which would look expired if the kind of control weren't
    // tested first.
    untimed.turnStartedAt = t0;
    EXPECT_FALSE(hasExpired(untimed, Color::White, t0 + 100 * Min));

    // Black is flagged although white was to move: flagColor takes the colour it is given and
    // doesn't check whose turn it is.
    const ClockRecord flagged = flagColor(r, Color::Black);
    EXPECT_EQ(flagged.remainingMs.black, 0);
    EXPECT_FALSE(flagged.turnStartedAt);
    EXPECT_EQ(flagged.flaggedColor, Color::Black);
}

TEST(TimeControl, AfterMoveArithmetic) {
    const std::int64_t t0 = 1'000'000;
    // Fischer: the increment lands on top of what was left.
    ClockRecord f = newClockRecord(findTimeControl("blitz-3-2"));
    f.turnStartedAt = t0;
    // Uses 10 of the 180 seconds and gains 2, leaving 172,000 ms, and the opponent's turn starts
    // at the moment of the move.
    f = afterMove(f, Color::White, t0 + 10'000);
    EXPECT_EQ(f.remainingMs.white, 3 * Min - 10'000 + 2'000);
    EXPECT_EQ(f.turnStartedAt, t0 + 10'000);
    // The first move of a fresh record uses no time.
    ClockRecord first = afterMove(newClockRecord(findTimeControl("blitz-3-2")), Color::White, t0);
    EXPECT_EQ(first.remainingMs.white, 3 * Min + 2'000);
    // Per move: unused time is not carried over.
    ClockRecord p = newClockRecord(findTimeControl("per-move-10"));
    p.turnStartedAt = t0;
    p = afterMove(p, Color::White, t0 + 3'000);
    EXPECT_EQ(p.remainingMs.white, 10'000);
    // Untimed: nothing changes.
    const ClockRecord none = newClockRecord(findTimeControl("none"));
    // Compares whole records, so this also proves that an untimed move leaves turnStartedAt unset.
    EXPECT_EQ(afterMove(none, Color::White, t0), none);
}

TEST(TimeControl, VariantKeys) {
    const auto keys = chessVariants();
    ASSERT_EQ(keys.size(), 16u);
    EXPECT_EQ(keys[0], "standard");
    // Index 4 follows the untimed control, two bullet controls and "blitz-3-0", so reordering the
    // table breaks this line.
    EXPECT_EQ(keys[4], "standard:blitz-3-2");
    EXPECT_EQ(controlIdFromVariant("standard"), "none");
    EXPECT_EQ(controlIdFromVariant("standard:per-move-30"), "per-move-30");
    // Only the first colon separates, so later ones stay in the id. The next check shows that such
    // an unknown id ends up untimed.
    EXPECT_EQ(controlIdFromVariant("standard:a:b"), "a:b");
    EXPECT_EQ(findTimeControl(controlIdFromVariant("standard:a:b")).id, "none");
}

TEST(LocalClockTest, TicksChargeTheActiveSideAndFlag) {
    LocalClock clock;
    clock.start(findTimeControl("bullet-1-0"), startingValues(findTimeControl("bullet-1-0")), Color::White, 0);
    EXPECT_TRUE(clock.running());
    EXPECT_FALSE(clock.tick(100));
    // The second tick charges only the 150 ms since the first, for 250 in total. Charging from the
    // start each time would give 350.
    EXPECT_FALSE(clock.tick(250));
    EXPECT_EQ(clock.remaining(Color::White), Min - 250);
    EXPECT_EQ(clock.remaining(Color::Black), Min);
    EXPECT_FALSE(clock.isLow(Color::White));
    // Leaves exactly 10,000 ms, the limit itself, which already counts as low.
    EXPECT_FALSE(clock.tick(Min - 10'000));
    EXPECT_TRUE(clock.isLow(Color::White));
    // The tick arrives 5 ms late, and the value is still cut off at 0 instead of going negative.
    EXPECT_EQ(clock.tick(Min + 5), Color::White);
    EXPECT_EQ(clock.remaining(Color::White), 0);
    EXPECT_FALSE(clock.running());
    EXPECT_FALSE(clock.tick(Min + 500));  // stopped clocks stay put
}

TEST(LocalClockTest, MovesAddIncrementOrRefill) {
    LocalClock fischer;
    const TimeControl& f = findTimeControl("bullet-2-1");
    fischer.start(f, startingValues(f), Color::White, 0);
    EXPECT_FALSE(fischer.onMove(Color::White, 4'000));
    // 120,000 - 4,000 + 1,000 = 117,000 ms, charged by onMove alone with no tick in between.
    EXPECT_EQ(fischer.remaining(Color::White), 2 * Min - 4'000 + 1'000);
    EXPECT_EQ(fischer.active(), Color::Black);

    LocalClock perMove;
    const TimeControl& p = findTimeControl("per-move-10");
    // Uneven values, as a resumed game might have, tell the two sides apart: white's 2,000 must be
    // charged and black's 7,000 replaced by a full 10,000.
    perMove.start(p, {2'000, 7'000}, Color::White, 0);
    EXPECT_FALSE(perMove.onMove(Color::White, 1'500));
    EXPECT_EQ(perMove.remaining(Color::White), 500);     // the mover keeps what is left
    EXPECT_EQ(perMove.remaining(Color::Black), 10'000);  // the side now to move starts full
    // Black's turn began at 1,500, so 11,500 uses exactly 10,000 ms. Reaching zero on the move
    // itself counts as a loss.
    EXPECT_TRUE(perMove.onMove(Color::Black, 11'500));   // used all of it: lost on time
    EXPECT_FALSE(perMove.running());

    LocalClock untimed;
    untimed.start(findTimeControl("none"), {}, Color::White, 0);
    EXPECT_FALSE(untimed.running());
    EXPECT_FALSE(untimed.onMove(Color::White, 10 * Min));
    // Both values are 0 here, below the low-time limit, so only the kind of control keeps this
    // false.
    EXPECT_FALSE(untimed.isLow(Color::White));
}

TEST(LocalClockTest, WinnerOnTimeNeedsMatingMaterial) {
    // Returns the position by value, so it outlives the temporary parse result.
    const auto pos = [](const char* fen) { return *parseFen(fen).position; };
    EXPECT_EQ(winnerOnTime(pos("4k3/8/8/8/8/8/8/4K3 w - - 0 1"), Color::White), std::nullopt);
    // Black would win on time but has only a bishop beside the king, which doesn't count as mating
    // material.
    EXPECT_EQ(winnerOnTime(pos("4kb2/8/8/8/8/8/8/4K3 w - - 0 1"), Color::White), std::nullopt);
    // Two knights do count. The last check flags white on the same board, and black's bare king
    // gives no winner, so it is the opponent's material that decides.
    EXPECT_EQ(winnerOnTime(pos("4k3/8/8/8/8/8/8/1N2K1N1 w - - 0 1"), Color::Black), Color::White);
    EXPECT_EQ(winnerOnTime(pos("4k3/8/8/8/8/8/8/1N2K1N1 w - - 0 1"), Color::White), std::nullopt);
}

}  // namespace
}  // namespace quorvy::chess
