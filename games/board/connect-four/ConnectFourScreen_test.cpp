// The Connect Four screen offscreen: rounds played from the keyboard against the computer and
// between two players, what gets recorded, and a computer move that never lands after leaving.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "data/stats/StatsQueries.h"
#include "games/board/connect-four/ConnectFourController.h"
#include "tests/support/app_window.h"
#include "tests/support/screen_test_kit.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

using namespace quorvy;

namespace {

// Returns null when the window does not settle or no controller is found, so callers assert the
// result first.
ConnectFourController* openGame(AppWindow& w) {
    w.context->router()->navigate("/game/connect-four");
    if (!w.settle()) return nullptr;
    auto* c = findObject<ConnectFourController>(w);
    if (c) {
        // Without the two delays the rounds run as fast as the events allow; a test that needs a
        // thinking pause sets its own afterwards.
        c->setThinkingDelayForTests(0);
        c->setEndBeatMs(0);
    }
    return c;
}

using screentest::shot;

void key(AppWindow& w, Qt::Key k) { QTest::keyClick(w.window, k); }

// Picks a column with its digit and drops with Enter.
void dropByKeys(AppWindow& w, int column) {
    // Columns count from 0 while the keys count from 1: column 0 is the key 1, column 6 the key 7.
    key(w, static_cast<Qt::Key>(Qt::Key_1 + column));
    key(w, Qt::Key_Return);
}

QVariantList twoPlayers(AppWindow& w) {
    // Maya carries the active profile's id and Sam has none, so the pair covers a player with a
    // profile and one without.
    const QVariantMap maya = w.context->appStore()->activeProfile().toMap();
    return {QVariantMap{{"profileId", maya.value("id")}, {"name", "Maya"}, {"avatarKey", "cat"}, {"score", 0}},
            QVariantMap{{"profileId", QVariant()}, {"name", "Sam"}, {"avatarKey", "owl"}, {"score", 0}}};
}

}  // namespace

TEST(ConnectFourScreen, TwoPlayersByKeyboardAreRecordedAndFullColumnsOnlyTick) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    c->setMode("2p");
    // Two-player mode has no participants yet, which is what blocks the start.
    EXPECT_FALSE(c->canStart());
    EXPECT_EQ(c->startLabel(), "Add 2 players to start");
    c->setParticipants(twoPlayers(w));
    ASSERT_TRUE(c->canStart());
    c->start();
    ASSERT_TRUE(w.settle());
    auto* board = w.find("connectFourBoard");
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->hasActiveFocus());
    EXPECT_EQ(c->status(), "Maya's turn");

    // Fill column 7 (index 6) with six discs by arrows and Space; the seventh press changes nothing.
    for (int i = 0; i < 6; ++i) key(w, Qt::Key_Right);
    // Six presses reach the right edge from any column, so the surplus ones also check that the
    // focus stops there.
    EXPECT_EQ(c->focusColumn(), 6);
    for (int i = 0; i < 6; ++i) key(w, Qt::Key_Space);
    // The colours alternate within the column, so six discs fill it without making four in a row.
    EXPECT_TRUE(c->fullColumns().at(6).toBool());
    const QStringList before = c->board();
    const QString mover = c->toMove();
    key(w, Qt::Key_Space);
    EXPECT_EQ(c->board(), before);
    EXPECT_EQ(c->toMove(), mover);

    // Red (Maya, to move again after six drops) stacks column 1, yellow answers in column 2.
    for (int column : {0, 1, 0, 1, 0, 1, 0}) dropByKeys(w, column);
    // Red drops first, third, fifth and seventh, all in column 0, and so has four upright while
    // yellow has only three.
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->roundEnd().title, "Maya wins!");
    EXPECT_EQ(c->roundEnd().subtitle, "Session: Maya 1 — 0 Sam (0 draws)");
    EXPECT_EQ(c->winLine().size(), 4);
    EXPECT_EQ(c->status(), "Round finished");
    shot(w, "connect-four-2p-over");

    StatsQueries results;
    const QVariantList plays = results.historyForGame("connect-four", 10);
    // One round gives one row for each player.
    ASSERT_EQ(plays.size(), 2);
    QStringList outcomes;
    for (const auto& p : plays) outcomes << p.toMap().value("playerName").toString() + ":" + p.toMap().value("outcome").toString();
    // Sorted so that the check does not depend on the order of the rows.
    outcomes.sort();
    EXPECT_EQ(outcomes, (QStringList{"Maya:win", "Sam:lose"}));

    c->playAgain();
    EXPECT_EQ(c->toMove(), "yellow") << "rounds alternate the starter";
    // The tally survives playAgain(); only start() resets it.
    EXPECT_EQ(c->p1(), 1);
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(ConnectFourScreen, ARoundAgainstTheComputerByKeyboardInEveryLook) {
    struct Look {
        const char* theme;
        QSize size;
        const char* tag;
        const char* level;
    };
    // The rows pair both themes with both window sizes and include hard, medium and easy.
    const Look looks[] = {{"light", {1280, 900}, "wide-light", "hard"}, {"dark", {360, 640}, "small-dark", "easy"},
                          {"dark", {1280, 900}, "wide-dark", "medium"}, {"light", {360, 640}, "small-light", "easy"}};
    for (const Look& look : looks) {
        // Each look needs its own window: the history count below expects no results from an
        // earlier pass.
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openGame(w);
        ASSERT_TRUE(c);
        c->setLevel(look.level);
        shot(w, QString("connect-four-menu-") + look.tag);
        // A fixed seed makes the computer's random choices repeatable; it has to be in place
        // before the round starts.
        c->setRandom(seededRandom(5));
        c->start();
        ASSERT_TRUE(w.settle());
        EXPECT_EQ(c->variant(), QString("ai-") + look.level);
        auto* board = w.find("connectFourBoard");
        ASSERT_TRUE(board);
        // The board must leave at least 20 pixels of the width free, so it may take 340 in the 360
        // wide window.
        EXPECT_LE(board->width(), look.size.width() - 20) << look.tag;
        // The board has 42 cells and each pass drops a disc, so the limit only stops a round that
        // fails to end.
        for (int guard = 0; guard < 42 && c->phase() == "playing"; ++guard) {
            // Keys pressed while the computer thinks are ignored, so wait for its reply first.
            ASSERT_EVENTUALLY(!c->thinking(), 3000);
            // That reply may have ended the round.
            if (c->phase() != "playing") break;
            if (guard == 2) shot(w, QString("connect-four-play-") + look.tag);
            // Always the leftmost open column.
            const QVariantList full = c->fullColumns();
            // A round still in play has an open column, so the search below stays within the list.
            int column = 0;
            while (full.at(column).toBool()) ++column;
            dropByKeys(w, column);
        }
        // The loop can stop before the end of the round has been shown, hence the wait.
        ASSERT_EVENTUALLY_EQ(c->phase(), QString("over"), 3000);
        const QString outcome = c->roundEnd().outcome;
        StatsQueries results;
        EXPECT_EQ(results.historyForGame("connect-four", 10).size(), outcome == "win" ? 1 : 0) << "only a human win is recorded";
        // Comparing with a QString compares the text; two plain character pointers would compare
        // addresses.
        if (look.level == QString("hard")) {
            EXPECT_EQ(c->roundEnd().title, "Computer wins!") << "hard sees the stack coming";
        }
        shot(w, QString("connect-four-over-") + look.tag);
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "") << look.tag;
    }
}

TEST(ConnectFourScreen, LeavingWhileTheComputerThinksDropsItsMove) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    // Replaces the zero delay from openGame(), leaving time to go back to the menu before the
    // search begins.
    c->setThinkingDelayForTests(60);
    c->start();
    c->drop(3);
    // The flag is set within drop() itself, so no wait is needed before checking it.
    EXPECT_TRUE(c->thinking());
    c->toMenu();
    // Well past the 60 ms delay, so a move that was still pending would have landed by now.
    QTest::qWait(200);
    EXPECT_EQ(c->phase(), "menu");
    // Cells are texts, so a yellow disc would show up as "yellow" in the joined board.
    EXPECT_EQ(c->board().join("").count("yellow"), 0) << "no late computer move";
    // Restarting mid-think: the new round starts clean.
    c->start();
    c->drop(2);
    EXPECT_TRUE(c->thinking());
    // Red starts again, so the computer has no move of its own here; any disc found below would
    // come from the abandoned round.
    c->start();
    QTest::qWait(200);
    EXPECT_EQ(c->board().join(""), "");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

// Connect Four has a rule set for rooms but no online screen: a match's route opens the local
// game, with its menu, and a round starts as usual.
TEST(ConnectFourScreen, AMatchRouteOpensTheLocalGame) {
    AppWindow w("Maya");
    // Navigates directly because openGame() uses the plain route, without the room and session
    // parameters.
    w.context->router()->navigate("/game/connect-four?room=room-1&session=s1");
    ASSERT_TRUE(w.settle());
    auto* c = findObject<ConnectFourController>(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->phase(), "menu");
    // The default mode is against the computer, so no participants are needed to start.
    c->start();
    EXPECT_EQ(c->phase(), "playing");
    EXPECT_EQ(screentest::warnings(), "");
}
