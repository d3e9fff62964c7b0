// A whole game through the real screen, offscreen: rounds are played through the
// controller the view uses, results land in the local store, and the panel shows.

#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "data/stats/StatsQueries.h"
#include "app/core/AppContext.h"
#include "games/board/tic-tac-toe/TicTacToeController.h"
#include "games/board/tic-tac-toe/tic_tac_toe_ai.h"
#include "tests/support/app_window.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

using namespace quorvy;

namespace {

// Opens the game by its route and returns the controller the view created, or null if the window
// does not settle or no controller is found. The controller belongs to the screen, so callers must
// keep the window alive while using it. A delay of 0 removes the pause, but computer moves still
// arrive asynchronously through the event loop.
TicTacToeController* openGame(AppWindow& w) {
    w.context->router()->navigate("/game/tic-tac-toe");
    if (!w.settle()) return nullptr;
    auto* c = findObject<TicTacToeController>(w);
    if (c) c->setThinkingDelayForTests(0);
    return c;
}

}  // namespace

TEST(TicTacToeScreen, PassAndPlayRoundsAreRecordedForBothPlayers) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->phase(), "menu");
    c->setMode("2p");
    EXPECT_FALSE(c->canStart());
    EXPECT_EQ(c->startLabel(), "Add 2 players to start");
    const QVariantMap maya = w.context->appStore()->activeProfile().toMap();
    c->setParticipants({QVariantMap{{"profileId", maya.value("id")}, {"name", "Maya"}, {"avatarKey", "cat"}, {"score", 0}},
                        QVariantMap{{"profileId", QVariant()}, {"name", "Sam"}, {"avatarKey", "owl"}, {"score", 0}}});
    ASSERT_TRUE(c->canStart());
    c->start();
    EXPECT_EQ(c->status(), "Maya's turn (X)");
    // The keyboard focus follows the pointer: a click on a cell moves the ring there, even
    // when the cell is taken, so the arrows carry on from the last click.
    EXPECT_EQ(c->focusCell(), 4);
    c->tap(7);
    EXPECT_EQ(c->focusCell(), 7);
    c->tap(7);  // taken now: no move, the ring stays
    EXPECT_EQ(c->focusCell(), 7);
    EXPECT_EQ(c->board().at(7), "X");
    c->moveFocus("up");
    EXPECT_EQ(c->focusCell(), 4);
    c->activateFocus();
    EXPECT_EQ(c->board().at(4), "O");
    // Back to the scripted game on a fresh round.
    c->toMenu();
    c->start();
    for (int cell : {0, 3, 1, 4, 2}) c->tap(cell);
    EXPECT_EQ(c->phase(), "over");
    EXPECT_EQ(c->roundEnd().title, "Maya wins!");
    EXPECT_EQ(c->roundEnd().subtitle, "Session: Maya 1 — 0 Sam (0 draws)");
    EXPECT_EQ(c->winLine(), (QVariantList{0, 1, 2}));
    ASSERT_EVENTUALLY(c->panelOpen(), 3000);
    c->hidePanel();  // "See the board": the winning line stays drawn
    if (qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) {
        QTest::qWait(600);
        w.window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/ttt-line-board.png");
    }

    c->playAgain();
    EXPECT_EQ(c->toMove(), "O") << "rounds alternate the starter";
    c->tap(0);
    EXPECT_EQ(c->board().at(0), "O");

    StatsQueries results;
    const QVariantList plays = results.historyForGame("tic-tac-toe", 10);
    ASSERT_EQ(plays.size(), 2);
    QStringList outcomes;
    for (const auto& p : plays) outcomes << p.toMap().value("playerName").toString() + ":" + p.toMap().value("outcome").toString();
    outcomes.sort();
    EXPECT_EQ(outcomes, (QStringList{"Maya:win", "Sam:lose"}));
    EXPECT_EQ(plays[0].toMap().value("sessionId"), plays[1].toMap().value("sessionId"));

    // The round shows on the stats screen and as the home badge.
    for (const char* route : {"/stats", "/"}) {
        w.context->router()->navigate(route);
        ASSERT_TRUE(w.settle());
        QTest::qWait(600);
        if (qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS"))
            w.window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + (route[1] ? "/stats.png" : "/home.png"));
    }
    EXPECT_EQ(w.context->progress()->statusOf("tic-tac-toe"), "played");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(TicTacToeScreen, ComputerAnswersAndOnlyHumanWinsAreRecorded) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    c->setRandom(tictactoe::seededRandom(7));
    c->setLevel("easy");
    c->start();
    EXPECT_EQ(c->variant(), "ai-easy");
    // Play the first free cell each turn until the round ends.
    for (int guard = 0; guard < 9 && c->phase() == "playing"; ++guard) {
        ASSERT_EVENTUALLY(!c->thinking(), 2000);
        if (c->phase() != "playing") break;
        const QStringList board = c->board();
        const int cell = board.indexOf("");
        c->tap(cell);
        c->tap(cell);  // a second tap on a taken cell does nothing
    }
    ASSERT_EVENTUALLY_EQ(c->phase(), QString("over"), 2000);
    StatsQueries results;
    const int recorded = results.historyForGame("tic-tac-toe", 10).size();
    EXPECT_EQ(recorded, c->roundEnd().outcome == "win" ? 1 : 0);
    EXPECT_TRUE(c->roundEnd().title == "You win!" || c->roundEnd().title == "Computer wins!" || c->roundEnd().title == "It's a draw!");
    const QImage shot = w.window->grabWindow();
    ASSERT_FALSE(shot.isNull());
    if (qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) shot.save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/ttt-over.png");

    // Leaving a round cancels the computer's pending move.
    c->setThinkingDelayForTests(50);
    c->playAgain();  // the computer starts this round
    EXPECT_TRUE(c->thinking());
    c->toMenu();
    QTest::qWait(150);
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_EQ(c->board().join(""), "") << "no late computer move";
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
