// The Carrom screen offscreen: a finishing shot against the computer aimed and powered from the
// keyboard, the computer pocketing and shooting again, a slingshot shot with the mouse in
// pass-and-play, a foul, every look, and leaving mid-shot stopping the frame loop.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "data/stats/StatsQueries.h"
#include "games/board/carrom/CarromController.h"
#include "tests/support/app_window.h"
#include "tests/support/screen_test_kit.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace quorvy;
using namespace quorvy::carrom;

namespace {

// Returns null when the route doesn't settle or no controller is found, so each test asserts the
// pointer before using it. Zero delays keep the computer's turn and the end of a round from adding
// waits.
CarromController* openCarrom(AppWindow& w) {
    w.context->router()->navigate("/game/carrom");
    if (!w.settle()) return nullptr;
    auto* c = findObject<CarromController>(w);
    if (c) {
        c->setComputerDelayForTests(0);
        c->setEndBeatMs(0);
    }
    return c;
}

using screentest::shot;

void key(AppWindow& w, Qt::Key k) { QTest::keyClick(w.window, k); }

// Steps the running shot at 20 frames a second of shot time until it is resolved.
void runShot(CarromController* c) {
    // The bound of 400 frames passes in at most 20 s, twice kShotTimeLimit. A shot that never
    // resolves thus ends the loop and fails the caller's next check instead of hanging the test.
    for (int i = 0; i < 400 && c->turnPhase() == "shooting"; ++i) c->frame(0.05);
}

Piece coin(int id, Colour colour, double x, double y) { return {id, Kind::Coin, colour, x, y, 0, 0, true}; }
// Goes last in each hand-made layout, because the tests read the striker as pieces().back().
Piece striker() { return {99, Kind::Striker, Colour::None, 50, 84, 0, 0, true}; }

// A light coin 12 from the top-left pocket on the line from the light baseline's left end (26, 84).
Piece lightStraightCoin(int id) {
    // The pocket at (5, 5) and the baseline end at (26, 84) are (21, 79) apart, a length of about
    // 81.7. Going 12 of that from the pocket puts the coin near (8.1, 16.6), so a striker sent
    // along the line hits it squarely.
    const double len = std::hypot(21.0, 79.0);
    return coin(id, Colour::Light, 5 + 21 * 12 / len, 5 + 79 * 12 / len);
}

// Scales both axes by the width, which relies on a square board. Rounding to whole pixels shifts a
// point slightly, so checks on mouse input need a tolerance.
QPoint boardPoint(AppWindow& w, double x, double y) {
    QQuickItem* board = w.find("carromBoard");
    const double u = board->width() / 100.0;
    return board->mapToScene(QPointF(x * u, y * u)).toPoint();
}

}  // namespace

TEST(CarromScreen, AFinishingShotByKeyboardAgainstTheComputerIsRecorded) {
    AppWindow w("Maya");
    auto* c = openCarrom(w);
    ASSERT_TRUE(c);
    qint64 fakeNow = 1000;
    // The charge is timed by this clock, so the test sets how long Space counts as held, whatever
    // the real speed of the run.
    c->setClock([&fakeNow] { return fakeNow; });
    c->start();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->variant(), "ai-easy");
    EXPECT_EQ(c->status(), "You — drag the striker back and release!");
    ASSERT_TRUE(w.find("carromBoard")->hasActiveFocus());
    // One coin is left on the board, so sinking it both scores and ends the game.
    c->setPositionForTests({lightStraightCoin(0), striker()}, Colour::Light, 4, 3);
    // More presses than the way from 50 to 26 needs; the surplus ones push against the limit.
    for (int i = 0; i < 30; ++i) key(w, Qt::Key_Left);
    EXPECT_EQ(c->pieces().back().x, 26) << "the striker stops at the baseline's end";
    for (int i = 0; i < 15; ++i) key(w, Qt::Key_Up);
    EXPECT_TRUE(c->aimVisible()) << "the keyboard aim shows its guide";
    // About -1.83 rad, some 15° to the left of straight up (-π/2), which is the line through the
    // coin to the pocket.
    EXPECT_NEAR(c->aimAngle(), std::atan2(-79.0, -21.0), 0.01);
    // About 75: enough to sink the coin, too little for the striker to follow it in.
    QTest::keyPress(w.window, Qt::Key_Space);
    // The clock moves on after the press, which marks the start of the charge. At
    // kChargePerSecond, 450 ms adds 45 to the minimum of 30. The real wait below lets the charge
    // timer run and update the aim.
    fakeNow += 450;
    QTest::qWait(60);
    EXPECT_GT(c->aimPower(), 30) << "holding Space builds the power";
    QTest::keyRelease(w.window, Qt::Key_Space);
    // Must be fatal: runShot returns at once in any other phase, and the checks after it would
    // then mean nothing.
    ASSERT_EQ(c->turnPhase(), "shooting");
    EXPECT_TRUE(c->animating());
    EXPECT_EQ(c->status(), "Coins are rolling…");
    runShot(c);
    ASSERT_EQ(c->phase(), "over");
    // 4 plus the coin. A striker falling in as well would be a foul and leave 4.
    EXPECT_EQ(c->lightScore(), 5);
    EXPECT_EQ(c->roundEnd().title, "You win!");
    EXPECT_EQ(c->roundEnd().subtitle, "Final score: You 5 — 3 Computer");
    EXPECT_EQ(c->status(), "Game finished");
    EXPECT_FALSE(c->animating()) << "the frame loop stops";
    const QVariantList plays = StatsQueries().historyForGame("carrom", 10);
    ASSERT_EQ(plays.size(), 1);
    EXPECT_EQ(plays[0].toMap().value("score").toDouble(), 50);
    EXPECT_EQ(plays[0].toMap().value("outcome").toString(), "complete");
    c->playAgain();
    EXPECT_EQ(c->lightScore(), 0);
    // The queen, 6 inner coins, 12 outer coins and the striker.
    EXPECT_EQ(c->pieces().size(), 20u);
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(CarromScreen, TheComputerPocketsAndShootsAgain) {
    AppWindow w("Maya");
    auto* c = openCarrom(w);
    ASSERT_TRUE(c);
    c->setDifficulty("hard");
    // The computer's search draws random numbers for its extra shots, its scoring and its final
    // aim error; a fixed seed makes those draws repeatable.
    c->setRandom(seededRandom(3));
    c->start();
    ASSERT_TRUE(w.settle());
    const double len = std::hypot(21.0, 79.0);
    // The mirror image of lightStraightCoin: 12 from the bottom-right pocket on the line from the
    // dark baseline's right end (74, 16). The two other coins keep the board from being cleared,
    // so the turn can go on.
    c->setPositionForTests({coin(0, Colour::Dark, 95 - 21 * 12 / len, 95 - 79 * 12 / len), coin(1, Colour::Light, 30, 50),
                            coin(2, Colour::Dark, 70, 50), striker()},
                           Colour::Dark, 0, 0);
    EXPECT_EQ(c->status(), "Computer is lining up a shot…");
    EXPECT_FALSE(c->canAim());
    // The search runs on a worker thread, so the phase changes some time later, once the result is
    // back.
    ASSERT_EVENTUALLY_EQ(c->turnPhase(), QString("shooting"), 3000);
    runShot(c);
    // At least 1, since the same shot may also sink the second dark coin.
    EXPECT_GE(c->darkScore(), 1);
    EXPECT_EQ(c->lightScore(), 0);
    EXPECT_EQ(c->shooter(), "dark") << "an own coin gives another shot";
    EXPECT_EQ(c->status(), "Computer is lining up a shot…");
    // Leaves while the computer is preparing its next shot, so the pending work has to be dropped.
    c->toMenu();
    EXPECT_EQ(c->pendingCount(), 0);
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(CarromScreen, ASlingshotByMouseAndAFoulInPassAndPlay) {
    AppWindow w("Maya", "dark", {360, 640});
    auto* c = openCarrom(w);
    ASSERT_TRUE(c);
    c->setMode("2p");
    EXPECT_EQ(c->startLabel(), "Add 2 players to start");
    const QVariantMap maya = w.context->appStore()->activeProfile().toMap();
    // Pass-and-play can start with exactly two participants. The second has no profile id, which
    // covers a player without a profile.
    c->setParticipants({QVariantMap{{"profileId", maya.value("id")}, {"name", "Maya"}, {"avatarKey", "cat"}},
                        QVariantMap{{"profileId", QVariant()}, {"name", "Sam"}, {"avatarKey", "owl"}}});
    c->start();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->variant(), "2p-easy");
    EXPECT_EQ(c->status(), "Maya — drag the striker back and release!");
    shot(w, "carrom-2p-play-small-dark");
    // A short pull (power under 30) shoots nothing.
    QTest::mousePress(w.window, Qt::LeftButton, {}, boardPoint(w, 50, 84));
    // 3 units of pull give 3 × 5.5 = 16.5. That is past the 1.5 dead zone, so an aim exists, but
    // it is too weak to shoot.
    QTest::mouseMove(w.window, boardPoint(w, 50, 87));
    QTest::mouseRelease(w.window, Qt::LeftButton, {}, boardPoint(w, 50, 87));
    EXPECT_EQ(c->turnPhase(), "aiming");
    EXPECT_FALSE(c->aimVisible());
    // Press off the striker near the baseline to slide it, then pull back and let go.
    QTest::mousePress(w.window, Qt::LeftButton, {}, boardPoint(w, 30, 88));
    QTest::mouseMove(w.window, boardPoint(w, 35, 86));
    QTest::mouseRelease(w.window, Qt::LeftButton, {}, boardPoint(w, 35, 86));
    // The striker takes the pointer's x alone; its y stays on the baseline. The tolerance covers
    // pixel rounding.
    EXPECT_NEAR(c->pieces().back().x, 35, 1.0);
    QTest::mousePress(w.window, Qt::LeftButton, {}, boardPoint(w, 35, 84));
    QTest::mouseMove(w.window, boardPoint(w, 35, 90));
    // A pull of 16 units straight down gives power 88 and an aim straight up.
    QTest::mouseMove(w.window, boardPoint(w, 35, 100));
    EXPECT_TRUE(c->aimVisible());
    EXPECT_NEAR(c->aimAngle(), -M_PI / 2, 0.05);
    shot(w, "carrom-2p-aim-small-dark");
    QTest::mouseRelease(w.window, Qt::LeftButton, {}, boardPoint(w, 35, 100));
    ASSERT_EQ(c->turnPhase(), "shooting");
    runShot(c);
    // Who shoots next depends on how the break falls, so just the phase is checked.
    EXPECT_EQ(c->turnPhase(), "aiming");

    // A foul: Sam (dark) sends the striker straight into the bottom-left pocket from the far end of
    // the baseline with only a light coin left elsewhere; the foul at 0 leaves 0 and the turn passes.
    c->setPositionForTests({coin(0, Colour::Light, 80, 40), striker()}, Colour::Dark, 2, 0);
    EXPECT_EQ(c->status(), "Sam — drag the striker back and release!");
    // From the dark baseline's left end (26, 16) to the pocket at (5, 95).
    const double angle = std::atan2(95 - 16.0, 5 - 26.0);
    c->nudgeStriker(-1);
    for (int i = 0; i < 30; ++i) c->nudgeStriker(-1);
    const QPoint from = boardPoint(w, 26, 16);
    QTest::mousePress(w.window, Qt::LeftButton, {}, from);
    // The pointer goes 20 units opposite to the shot, giving power 110. It ends near (31.1, -3.3),
    // beyond the board's top edge, so the drag has to keep working outside the board.
    QTest::mouseMove(w.window, boardPoint(w, 26 - std::cos(angle) * 20, 16 - std::sin(angle) * 20));
    QTest::mouseRelease(w.window, Qt::LeftButton, {}, boardPoint(w, 26 - std::cos(angle) * 20, 16 - std::sin(angle) * 20));
    ASSERT_EQ(c->turnPhase(), "shooting");
    runShot(c);
    EXPECT_EQ(c->darkScore(), 0);
    EXPECT_EQ(c->lightScore(), 2);
    EXPECT_EQ(c->shooter(), "light");
    EXPECT_TRUE(c->pieces().back().inPlay) << "the striker comes back on the next baseline";
    // 84 is the light baseline, so the striker was placed for the new shooter and not the one who
    // fouled.
    EXPECT_EQ(c->pieces().back().y, 84);
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(CarromScreen, EveryLookAndLeavingMidShot) {
    struct Look { const char* theme; QSize size; const char* tag; };
    const Look looks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {1280, 900}, "wide-dark"},
                          {"light", {360, 640}, "small-light"}, {"dark", {360, 640}, "small-dark"}};
    for (const Look& look : looks) {
        // Theme and size are set when the window is made, so each look gets a window of its own.
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openCarrom(w);
        ASSERT_TRUE(c);
        shot(w, QString("carrom-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        EXPECT_LE(w.find("carromBoard")->width(), look.size.width() - 20) << look.tag;
        c->turnAim(-1);
        shot(w, QString("carrom-play-") + look.tag);
        // The break, watched through the real frame clock for a moment, then left mid-shot.
        c->nudgeStriker(1);
        QTest::keyPress(w.window, Qt::Key_Space);
        QTest::keyRelease(w.window, Qt::Key_Space);
        ASSERT_EQ(c->turnPhase(), "shooting");
        const double strikerY = c->pieces().back().y;
        QTest::qWait(300);
        // Even at the minimum power of 30 the striker covers about 8 units in 0.3 s, and no coin
        // is that near, so 5 leaves some margin.
        EXPECT_LT(c->pieces().back().y, strikerY - 5) << "the frame clock moves the shot " << look.tag;
        shot(w, QString("carrom-rolling-") + look.tag);
        c->toMenu();
        EXPECT_FALSE(c->animating());
        EXPECT_EQ(c->pendingCount(), 0) << "the safety stop is dropped too";
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "") << look.tag;
    }
}
