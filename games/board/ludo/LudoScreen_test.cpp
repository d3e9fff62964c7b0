// The Ludo screen offscreen: a whole game against Robo played from the keyboard, a pass-and-play
// game for three, what gets recorded, and pending steps dropped on leaving mid-roll or mid-walk.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "data/stats/StatsQueries.h"
#include "games/board/ludo/LudoController.h"
#include "tests/support/app_window.h"
#include "tests/support/screen_test_kit.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

using namespace quorvy;

namespace {

// Returns null when the window does not settle or holds no controller, so callers assert on it
// before going on. The scale of 0 turns each pause into a zero-length timer; tests that need to
// catch a step in progress set it back to 1.
LudoController* openGame(AppWindow& w) {
    w.context->router()->navigate("/game/ludo");
    if (!w.settle()) return nullptr;
    auto* c = findObject<LudoController>(w);
    if (c) {
        c->setTimeScaleForTests(0);
        c->setEndBeatMs(0);
    }
    return c;
}

using screentest::shot;

void key(AppWindow& w, Qt::Key k) { QTest::keyClick(w.window, k); }

// Plays by keyboard until the game ends: Space to roll, then a digit or arrows + Enter to pick.
void playByKeyboard(AppWindow& w, LudoController* c, int maxRolls) {
    // Counts rolls made here, not Robo's, so maxRolls bounds the human turns and a small value
    // leaves the game unfinished.
    int rolls = 0;
    bool arrows = false;
    while (c->phase() == "playing" && rolls < maxRolls) {
        if (c->canRoll()) {
            ++rolls;
            // The count has already gone up, so the first roll uses Space and the second Return,
            // which covers both keys.
            key(w, rolls % 2 ? Qt::Key_Space : Qt::Key_Return);
        } else if (c->choosing()) {
            // Alternate: a digit for the first movable token, or arrows then Enter.
            arrows = !arrows;
            // The flag was flipped just above, so the first choice is made with the arrows and the
            // second with a digit.
            if (arrows) {
                key(w, Qt::Key_Right);
                key(w, Qt::Key_Return);
            } else {
                for (const QVariant& t : c->tokens()) {
                    const QVariantMap m = t.toMap();
                    if (m.value("movable").toBool()) {
                        // Token numbers start at 0 and the keys at 1: token 2 is picked with the 3
                        // key.
                        key(w, static_cast<Qt::Key>(Qt::Key_1 + m.value("token").toInt()));
                        // One key per choice: the list was read before the press, and a second
                        // digit could land on a later choice.
                        break;
                    }
                }
            }
        }
        // Runs the event loop, where the die, the token walks and Robo's turns make their
        // progress. When neither branch applies, the loop simply waits here.
        QTest::qWait(5);
    }
}

}  // namespace

TEST(LudoScreen, AGameAgainstRoboByKeyboardIsRecordedForBothSeats) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    c->setMode("ai");
    EXPECT_TRUE(c->canStart());
    // Real pauses are needed for the check below that a second Space is ignored: at scale 0 the
    // die could settle too soon to be seen rolling.
    c->setTimeScaleForTests(1);
    c->setRandom(seededRandom(21));
    c->start();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->variant(), "vs-ai");
    EXPECT_EQ(c->message(), "You (Red) starts!");
    EXPECT_EQ(c->rollLabel(), "Roll — You");
    EXPECT_EQ(c->dieFace(), "🎲");
    auto* board = w.find("ludoBoard");
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->hasActiveFocus());
    // Two seats with four tokens each.
    EXPECT_EQ(c->tokens().size(), 8);

    key(w, Qt::Key_Space);
    EXPECT_TRUE(c->rolling());
    EXPECT_EQ(c->rollLabel(), "Rolling…");
    key(w, Qt::Key_Space);  // ignored while rolling
    ASSERT_EVENTUALLY(!c->rolling(), 2000);
    EXPECT_NE(c->dieFace(), "🎲");
    shot(w, "ludo-ai-play");
    c->setTimeScaleForTests(0);

    playByKeyboard(w, c, 2000);
    // The helper can also return because its rolls are used up, so the end of the game is checked
    // separately.
    ASSERT_EVENTUALLY_EQ(c->phase(), QString("over"), 20000);
    EXPECT_EQ(c->roundEnd().subtitle, "All four tokens made it home!");
    const int winner = c->winner();
    // winner() is −1 while nobody has won; stopping here keeps the checks below from taking that
    // for a win by Robo.
    ASSERT_GE(winner, 0);
    EXPECT_EQ(c->roundEnd().title, (winner == 0 ? QString("You") : QString("Robo")) + " wins!");
    EXPECT_EQ(c->message(), (winner == 0 ? QString("You") : QString("Robo")) + " wins! 🎉");
    shot(w, "ludo-ai-over");

    StatsQueries results;
    const QVariantList plays = results.historyForGame("ludo", 10);
    ASSERT_EQ(plays.size(), 2) << "both seats are recorded, Robo without a profile";
    for (const QVariant& p : plays) {
        const QVariantMap m = p.toMap();
        if (m.value("playerName") == "Robo") {
            EXPECT_TRUE(m.value("profileId").isNull());
        }
        EXPECT_EQ(m.value("variant"), "vs-ai");
    }
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(LudoScreen, ThreePlayersPassAndPlayInEveryLook) {
    struct Look {
        const char* theme;
        QSize size;
        const char* tag;
    };
    const Look looks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"},
                          {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "small-light"}};
    for (const Look& look : looks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openGame(w);
        ASSERT_TRUE(c);
        // Local mode needs two to four participants and none have been added yet.
        EXPECT_FALSE(c->canStart());
        EXPECT_EQ(c->startLabel(), "Add 2–4 players to start");
        const QVariantMap maya = w.context->appStore()->activeProfile().toMap();
        // Maya carries a profile id while the two guests have a null one, so the game starts with
        // both kinds of player.
        c->setParticipants({QVariantMap{{"profileId", maya.value("id")}, {"name", "Maya"}, {"avatarKey", "cat"}, {"score", 0}},
                            QVariantMap{{"profileId", QVariant()}, {"name", "Sam"}, {"avatarKey", "owl"}, {"score", 0}},
                            QVariantMap{{"profileId", QVariant()}, {"name", "Chris"}, {"avatarKey", "panda"}, {"score", 0}}});
        ASSERT_TRUE(c->canStart());
        shot(w, QString("ludo-menu-") + look.tag);
        c->setRandom(seededRandom(3));
        c->start();
        ASSERT_TRUE(w.settle());
        EXPECT_EQ(c->variant(), "3p");
        EXPECT_EQ(c->players().size(), 3);
        auto* board = w.find("ludoBoard");
        ASSERT_TRUE(board);
        // Leaves at least 20 units beside the board: at most 340 wide in the 360 window.
        EXPECT_LE(board->width(), look.size.width() - 20) << look.tag;
        // A few turns, then a look at the board.
        playByKeyboard(w, c, 30);
        shot(w, QString("ludo-play-") + look.tag);
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "") << look.tag;
    }
}

TEST(LudoScreen, LeavingMidRollOrMidWalkDropsThePendingSteps) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    // openGame() set the scale to 0; at 1 the roll is still pending when toMenu() is called.
    c->setTimeScaleForTests(1);
    c->setMode("ai");
    c->setRandom(seededRandom(4));
    c->start();
    c->roll();
    EXPECT_TRUE(c->rolling());
    c->toMenu();
    // Waits past the full tumble, so a roll that had survived toMenu() would have landed by now
    // and shown a face.
    QTest::qWait(dice::kRollDurationMs + 200);
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_FALSE(c->rolling());
    EXPECT_EQ(c->dieFace(), "🎲") << "no face lands after leaving";

    // Restart while Robo waits to roll: the new game starts clean with you to move.
    c->start();
    // Plays the human's turns until Robo is to move, giving up after 200 rounds of 20 ms, about
    // four seconds.
    for (int guard = 0; guard < 200 && c->current() == 0; ++guard) {
        if (c->canRoll()) c->roll();
        if (c->choosing()) c->activate();
        QTest::qWait(20);
    }
    c->start();
    // Gives a step left over from the previous game time to fire; it would show as a changed seat,
    // die or message in the checks below.
    QTest::qWait(1200);
    EXPECT_EQ(c->current(), 0);
    EXPECT_EQ(c->dieFace(), "🎲");
    EXPECT_EQ(c->message(), "You (Red) starts!");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
