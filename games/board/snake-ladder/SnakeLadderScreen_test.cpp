// The Snake & Ladder screen offscreen: a race rolled from the keyboard to the end, a ladder to
// 100 that wins on the spot, an overshoot that still rolls again, what gets recorded, and a walk
// that stops when the screen goes back to the menu.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "data/stats/StatsQueries.h"
#include "games/board/snake-ladder/SnakeLadderController.h"
#include "tests/support/app_window.h"
#include "tests/support/screen_test_kit.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

#include <memory>

using namespace quorvy;

namespace {

// Loads the game through the real route and returns its controller, or null when the window fails
// to settle or no controller turns up, so callers assert on the result first. With the time scale
// and the end beat at 0 a whole roll passes in a few turns of the event loop.
SnakeLadderController* openGame(AppWindow& w) {
    w.context->router()->navigate("/game/snake-ladder");
    if (!w.settle()) return nullptr;
    auto* c = findObject<SnakeLadderController>(w);
    if (c) {
        c->setTimeScaleForTests(0);
        c->setEndBeatMs(0);
    }
    return c;
}

using screentest::shot;

void key(AppWindow& w, Qt::Key k) { QTest::keyClick(w.window, k); }

// Only Maya carries a profile id; the others hold a null one. The list is cut to its first `count`
// entries, so seat 0 is Maya at every size and a count of 2 gives Maya and Sam.
QVariantList players(AppWindow& w, int count) {
    const QVariantMap maya = w.context->appStore()->activeProfile().toMap();
    QVariantList out{QVariantMap{{"profileId", maya.value("id")}, {"name", "Maya"}, {"avatarKey", "cat"}, {"score", 0}},
                     QVariantMap{{"profileId", QVariant()}, {"name", "Sam"}, {"avatarKey", "owl"}, {"score", 0}},
                     QVariantMap{{"profileId", QVariant()}, {"name", "Chris"}, {"avatarKey", "panda"}, {"score", 0}},
                     QVariantMap{{"profileId", QVariant()}, {"name", "Ana"}, {"avatarKey", "bunny"}, {"score", 0}}};
    return out.mid(0, count);
}

// A die that always lands on `value` (the tumbling faces too).
Random alwaysRolls(int value) {
    // Aims at the middle of the face's sixth of 0..1, clear of rounding at the edges: a 6 gives
    // 5.5 / 6 ≈ 0.917, a 3 gives 2.5 / 6 ≈ 0.417.
    return [value]() { return (value - 0.5) / 6.0; };
}

}  // namespace

TEST(SnakeLadderScreen, ARaceRolledFromTheKeyboardEndsAndIsRecorded) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->canStart());
    EXPECT_EQ(c->startLabel(), "Add 2–4 players to start");
    c->setParticipants(players(w, 3));
    EXPECT_EQ(c->startLabel(), "Start the race");
    // The seed has to be in place before start(), which already draws from the random source to
    // pick the board.
    c->setRandom(seededRandom(8));
    c->start();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->variant(), "3p");
    EXPECT_EQ(c->message(), "Maya starts!");
    EXPECT_EQ(c->rollLabel(), "Roll — Maya");
    auto* board = w.find("snakeLadderBoard");
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->hasActiveFocus());
    // The first board has 10 ladders and 8 snakes, the other three 8 of each, so the expected
    // total depends on the random pick.
    EXPECT_EQ(c->ladders().size() + c->snakes().size(), c->boardNumber() == 1 ? 18 : 16);

    // The guard bounds the loop: a race that stalls falls through to the phase check below instead
    // of hanging. Its parity also alternates Return and Space, so both keys get used.
    for (int guard = 0; guard < 3000 && c->phase() == "playing"; ++guard) {
        if (c->canRoll()) key(w, guard % 2 ? Qt::Key_Space : Qt::Key_Return);
        // Even at time scale 0 the steps run from the event loop, so the loop has to be given time
        // here or no token would move.
        QTest::qWait(2);
    }
    ASSERT_EQ(c->phase(), "over");
    const int winner = c->winner();
    // winner() is −1 while nobody has won, and the value is used as a list index next.
    ASSERT_GE(winner, 0);
    const QString name = c->players().at(winner).toMap().value("name").toString();
    EXPECT_EQ(c->roundEnd().title, name + " wins the race!");
    EXPECT_EQ(c->roundEnd().subtitle, "First to square 100!");
    EXPECT_EQ(c->message(), name + " wins! 🎉");

    StatsQueries results;
    const QVariantList plays = results.historyForGame("snake-ladder", 10);
    ASSERT_EQ(plays.size(), 3);
    for (const QVariant& p : plays) {
        const QVariantMap m = p.toMap();
        // Rows are matched to seats by player name, so the check does not depend on the order in
        // which the history returns them.
        int seat = 0;
        while (c->players().at(seat).toMap().value("name") != m.value("playerName")) ++seat;
        EXPECT_EQ(m.value("score").toInt(), c->players().at(seat).toMap().value("score").toInt()) << "score is the final square";
        EXPECT_EQ(m.value("outcome").toString(), seat == winner ? "win" : "lose");
    }
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(SnakeLadderScreen, TheLadderTo100WinsAndAnOvershootStillRollsAgain) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    c->setParticipants(players(w, 2));
    // Must come before start(), which chooses the board; index 0 is the one with the ladder 80 →
    // 100.
    c->setBoardForTests(0);
    c->start();
    // Too far with a 6: the token stays and Maya rolls again.
    c->setPositionForTests(0, 97);
    // Swapped in after start(), so the constant source drives the die only.
    c->setRandom(alwaysRolls(6));
    c->roll();
    ASSERT_EVENTUALLY(c->canRoll(), 2000);
    // The 3 is 100 − 97, counted from where the token stands and not from the square it would have
    // reached.
    EXPECT_EQ(c->message(), "Too far! Maya needs 3 or less. Extra turn!");
    EXPECT_EQ(c->current(), 0);
    EXPECT_EQ(c->players().at(0).toMap().value("score").toInt(), 97);
    // A 3 from 77 lands on the ladder 80 → 100.
    c->setPositionForTests(0, 77);
    c->setRandom(alwaysRolls(3));
    c->roll();
    ASSERT_EVENTUALLY_EQ(c->phase(), QString("over"), 2000);
    EXPECT_EQ(c->winner(), 0);
    EXPECT_EQ(c->roundEnd().title, "Maya wins the race!");
    StatsQueries results;
    const QVariantList plays = results.historyForGame("snake-ladder", 10);
    ASSERT_EQ(plays.size(), 2);
    for (const QVariant& p : plays) {
        const QVariantMap m = p.toMap();
        // Maya's score is the top of the ladder, not square 80 where her walk ended; Sam never
        // rolled and is still on square 1.
        EXPECT_EQ(m.value("score").toInt(), m.value("playerName") == "Maya" ? 100 : 1);
    }
}

TEST(SnakeLadderScreen, EveryLookAndAWalkStoppedByGoingBack) {
    struct Look {
        const char* theme;
        QSize size;
        const char* tag;
    };
    const Look looks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"},
                          {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "small-light"}};
    // Each look gets a window of its own, so theme, size and race state do not carry over.
    for (const Look& look : looks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openGame(w);
        ASSERT_TRUE(c);
        c->setParticipants(players(w, 4));
        shot(w, QString("snake-ladder-menu-") + look.tag);
        c->setRandom(seededRandom(2));
        c->start();
        ASSERT_TRUE(w.settle());
        auto* board = w.find("snakeLadderBoard");
        ASSERT_TRUE(board);
        EXPECT_LE(board->width(), look.size.width() - 20) << look.tag;
        // Each roll waits until the one before has been played out, since canRoll() has to be true
        // again first.
        for (int i = 0; i < 12; ++i) {
            ASSERT_EVENTUALLY(c->canRoll(), 2000);
            c->roll();
        }
        shot(w, QString("snake-ladder-play-") + look.tag);

        // With real pauses: back to the menu mid-walk, and nothing moves afterwards.
        c->setTimeScaleForTests(1);
        ASSERT_EVENTUALLY(c->canRoll(), 2000);
        c->roll();
        // Stops 50 ms after the first step is due and, with 220 ms between steps, about 170 ms
        // before the second, so a longer walk still has steps pending.
        QTest::qWait(dice::kRollDurationMs + snakeladder::kWalkStartDelayMs + 50);
        c->toMenu();
        // Taken after toMenu(), so it is the state that must hold still. A six-square walk would
        // take its last step 200 + 5 × 220 = 1300 ms after the die settles, about 1050 ms from
        // here, well inside the wait below.
        const QVariantList tokens = c->tokens();
        QTest::qWait(1500);
        EXPECT_EQ(c->phase(), "menu");
        EXPECT_EQ(c->tokens(), tokens) << "no step lands after going back";
        EXPECT_TRUE(c->players().isEmpty()) << "the menu shows no race";
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "") << look.tag;
    }
}
