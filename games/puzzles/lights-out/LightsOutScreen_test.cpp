// The Lights Out screen offscreen: a board switched off from the keyboard is scored,
// titled and recorded, and a round left for the menu records nothing.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "data/stats/StatsQueries.h"
#include "games/puzzles/lights-out/LightsOutController.h"
#include "tests/support/app_window.h"
#include "tests/support/screen_test_kit.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

using namespace quorvy;

namespace {

// Gives null if the window does not settle, so callers must check the result before using it.
LightsOutController* openGame(AppWindow& w) {
    w.context->router()->navigate("/game/lights-out");
    if (!w.settle()) return nullptr;
    return findObject<LightsOutController>(w);
}

using screentest::shot;

// The key goes to the window, not to a chosen item, so whatever holds the focus receives it.
void key(AppWindow& w, Qt::Key k) { QTest::keyClick(w.window, k); }

// Walks the focus cell to `cell` with the arrow keys.
void focusWithArrows(AppWindow& w, LightsOutController* c, int cell) {
    // Rows are matched before columns: on a 5 × 5 board the walk from 12 to 4 goes 7, 2, 3, 4. The
    // longest walk is 2 × (n − 1) steps, so 4 × n is ample, and the limit stops the loop if the
    // keys have no effect.
    const int n = c->size();
    for (int guard = 0; guard < 4 * n && c->focusCell() != cell; ++guard) {
        const int row = c->focusCell() / n, col = c->focusCell() % n;
        if (row < cell / n) key(w, Qt::Key_Down);
        else if (row > cell / n) key(w, Qt::Key_Up);
        else if (col < cell % n) key(w, Qt::Key_Right);
        else key(w, Qt::Key_Left);
    }
}

struct Look {
    const char* theme;
    QSize size;
    const char* tag;
    const char* sizeId;
    bool undoFirst;  // a press and its undo before solving: two moves over par
};
// Each theme is paired with both window sizes. Two rows add the extra press and undo, and two
// solve the board directly, so the move count is tested with and without the detour.
const Look kLooks[] = {{"light", {1280, 900}, "wide-light", "5x5", true}, {"dark", {360, 640}, "small-dark", "7x7", false},
                       {"dark", {1280, 900}, "wide-dark", "7x7", true}, {"light", {360, 640}, "small-light", "3x3", false}};

}  // namespace

TEST(LightsOutScreen, BoardSwitchedOffFromTheKeyboardIsScoredAndRecorded) {
    for (const Look& look : kLooks) {
        // Each look needs a window with no earlier results: 7x7 comes up twice, and the checks for
        // an empty best and a single recorded play would otherwise fail the second time.
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openGame(w);
        ASSERT_TRUE(c);
        // Has to come before start, because the controller ignores a new size while a round is in
        // play.
        c->setSizeId(look.sizeId);
        ASSERT_TRUE(w.settle());
        shot(w, QString("lights-out-menu-") + look.tag);
        EXPECT_EQ(c->bestText(), "") << "no best yet";
        // Set before start, which draws the scramble from this source.
        c->setRandom(seededRandom(11));
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_GT(c->lit(), 0);
        EXPECT_EQ(c->lights().size(), c->size() * c->size());
        auto* grid = w.find("lightsOutGrid");
        ASSERT_TRUE(grid);
        // Without focus on the grid the key presses below would not reach the board.
        EXPECT_TRUE(grid->hasActiveFocus());
        // The grid fits the window.
        EXPECT_LE(grid->width(), look.size.width() - 20);
        shot(w, QString("lights-out-play-") + look.tag);

        // A press and its undo cost two moves and change nothing.
        if (look.undoFirst) {
            // No arrow key has been pressed yet, so both presses hit the centre cell where start
            // put the focus. Space and Return are used in turn to show that either one presses a
            // light.
            const QVariantList before = c->lights();
            key(w, Qt::Key_Space);
            EXPECT_NE(c->lights(), before);
            key(w, Qt::Key_Return);
            EXPECT_EQ(c->lights(), before);
            EXPECT_EQ(c->moves(), 2);
        }

        // Undo the scramble from the keyboard.
        const std::vector<int> presses = c->scramblePresses();
        // Pressing a cell twice restores the lights, so repeating the scramble's own presses turns
        // the board dark. The last of them ends the round.
        for (int cell : presses) {
            focusWithArrows(w, c, cell);
            // Stops here if the walk went astray, before a press on the wrong cell confuses the
            // later checks.
            ASSERT_EQ(c->focusCell(), cell);
            key(w, Qt::Key_Space);
        }
        ASSERT_EQ(c->phase(), "over");
        const int moves = (look.undoFirst ? 2 : 0) + static_cast<int>(presses.size());
        EXPECT_EQ(c->moves(), moves);
        EXPECT_EQ(c->lit(), 0);
        EXPECT_EQ(c->roundEnd().title, moves <= c->par() ? "Perfect blackout!" : "All lights out!");
        EXPECT_EQ(c->roundEnd().subtitle, QString("Solved in %1 moves (par %2)").arg(moves).arg(c->par()));
        // Computed from the controller's own elapsed time, as the real duration varies from run to
        // run.
        EXPECT_EQ(c->roundEnd().score, lightsout::score(c->size(), c->par(), moves, c->elapsed()));
        EXPECT_EQ(c->roundEnd().stars, lightsout::stars(c->par(), moves));
        EXPECT_TRUE(c->roundEnd().isNewBest);
        const QVariantList stats = c->roundEnd().stats;
        // Fatal, because the next lines read the entry at index 3.
        ASSERT_EQ(stats.size(), 4);
        EXPECT_EQ(stats[3].toMap().value("label"), "Best");
        EXPECT_EQ(stats[3].toMap().value("value"), QString::number(c->roundEnd().score));
        shot(w, QString("lights-out-over-") + look.tag);

        StatsQueries results;
        // Reads the play back through the queries, so this covers what was stored and not only
        // what the controller reports.
        const QVariantList plays = results.historyForGame("lights-out", 10);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), QString(look.sizeId));
        EXPECT_EQ(plays[0].toMap().value("score").toInt(), c->roundEnd().score);

        c->toMenu();
        EXPECT_EQ(c->bestText(), QString("Best on %1: %2 points")
                                     .arg(QString::fromUtf8(lightsout::findSize(look.sizeId)->label.data()))
                                     .arg(c->roundEnd().score));
        // Joined into one string so that a failure prints the warnings themselves.
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

TEST(LightsOutScreen, LeavingARoundRecordsNothingAndStopsTheClock) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    c->setRandom(seededRandom(2));
    c->start();
    // One real move, so the round is under way when it is abandoned.
    c->press(0);
    c->toMenu();
    EXPECT_EQ(c->phase(), "menu");
    const int elapsed = c->elapsed();
    // Longer than a second, so a clock still counting whole seconds would have moved on.
    QTest::qWait(1100);
    EXPECT_EQ(c->elapsed(), elapsed);
    c->press(4);
    // The count is still 1: the press in the menu added nothing, and going to the menu did not
    // reset it.
    EXPECT_EQ(c->moves(), 1) << "presses outside play are ignored";
    StatsQueries results;
    EXPECT_TRUE(results.historyForGame("lights-out", 10).isEmpty());
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(LightsOutScreen, EndPanelOpensAfterTheBeatAndWorksFromTheKeyboard) {
    AppWindow w("Maya", "dark", {360, 640});
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    c->setRandom(seededRandom(5));
    c->start();
    ASSERT_TRUE(w.settle());
    // Solves through the controller, as this test is about the panel and not about playing by
    // keyboard.
    for (int cell : std::vector<int>(c->scramblePresses())) c->press(cell);
    ASSERT_EQ(c->phase(), "over");
    // The solved board shows for a beat before the panel covers it.
    EXPECT_FALSE(c->panelOpen());
    // The panel opens on a delay, so its state is polled for up to two seconds instead of being
    // read once.
    ASSERT_EVENTUALLY(c->panelOpen(), 2000);
    // The extra wait is spent only when screenshots are wanted.
    if (qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) QTest::qWait(500);  // the stars have popped in
    shot(w, "lights-out-end-panel-small-dark");
    auto* playAgain = w.find("playAgainButton");
    ASSERT_TRUE(playAgain);
    ASSERT_EVENTUALLY(playAgain->hasActiveFocus(), 2000);

    // Escape hides the panel to look at the board; Enter on "Show results" brings it back.
    key(w, Qt::Key_Escape);
    EXPECT_TRUE(c->panelHidden());
    shot(w, "lights-out-see-the-board-small-dark");
    auto* showResults = w.find("showResultsButton");
    ASSERT_TRUE(showResults);
    // Return acts on the focused item, so the focus must have arrived before the key is sent.
    ASSERT_EVENTUALLY(showResults->hasActiveFocus(), 2000);
    key(w, Qt::Key_Return);
    EXPECT_TRUE(c->panelOpen());

    // Enter on the focused "Play again" starts a new round.
    ASSERT_EVENTUALLY(playAgain->hasActiveFocus(), 2000);
    // The same button object found earlier is used again, so this also relies on it surviving the
    // hiding and reopening of the panel.
    key(w, Qt::Key_Return);
    EXPECT_EQ(c->phase(), "playing");
    EXPECT_FALSE(c->panelOpen());
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
