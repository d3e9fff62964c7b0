// The online Tic Tac Toe screen through the real window against a scripted server: no menu,
// names from the room, moves by keyboard sent only on the viewer's turn, the opponent's move,
// a refused move put back, the end panel with rematch and "Back to room", and nothing recorded
// locally.

#include "data/stats/StatsQueries.h"
#include "games/board/online-match/online_match_test_kit.h"
#include "games/board/tic-tac-toe/TicTacToeOnlineController.h"
#include "online/rules/rule_sets.h"

#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::screentest;

namespace {

const QJsonArray kOrder{"m-0", "m-1"};

// The state after these cells were played in turn, X first.
QJsonObject played(const std::vector<int>& cells, const std::vector<std::string>& players = {"m-0", "m-1"}) {
    const auto& rules = online::ticTacToeRuleSet();
    online::Json state = *rules.createInitialState(players, "standard", "");
    for (int cell : cells) state = rules.applyMove(state, *rules.currentPlayerId(state), online::Json{{"index", cell}}, 0);
    return toQt(state);
}

}  // namespace

TEST(TicTacToeOnlineScreen, PlaysAMatchByKeyboardAndOffersARematch) {
    const Look l = look();
    AppWindow w("Ada", l.theme, l.size);
    OnlineMatch match("tic-tac-toe");
    match.setSession("s1", kOrder, played({}));
    OnlineGameController* online = match.open(w);
    ASSERT_TRUE(online);
    auto* c = findObject<TicTacToeOnlineController>(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->phase(), "playing") << "no menu in online mode";
    EXPECT_EQ(c->xName(), "Ada");
    EXPECT_EQ(c->oName(), "Bo");
    EXPECT_EQ(c->status(), "Your turn (X)");
    shot(w, lookName("ttt-online-your-turn"));

    // Keyboard: the ring starts in the centre; right, then Enter places X on cell 5 at once.
    QQuickItem* board = w.find("tttBoard");
    ASSERT_TRUE(board);
    // The board has the keys from the moment the game opens: no Tab needed first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->hasActiveFocus(); }, 3000));
    key(w, Qt::Key_Right);
    key(w, Qt::Key_Return);
    ASSERT_TRUE(match.waitForSent("move", 1));
    EXPECT_EQ(match.sent("move").back().value("move").toObject().value("index").toInt(), 5);
    EXPECT_EQ(match.sent("move").back().value("expectedVersion").toInt(), 0);
    EXPECT_EQ(c->board().at(5), "X") << "shown before the server answers";
    EXPECT_EQ(c->status(), "Waiting for Bo…");

    // While it is Bo's turn a key sends nothing.
    ASSERT_TRUE(match.update(played({5}), 1));
    key(w, Qt::Key_Left);
    key(w, Qt::Key_Return);
    EXPECT_EQ(match.sent("move").size(), 1u);

    // Bo's move arrives; the viewer plays on, and the server refuses that move: it is put back.
    ASSERT_TRUE(match.update(played({5, 0}), 2));
    EXPECT_EQ(c->board().at(0), "O");
    EXPECT_EQ(c->status(), "Your turn (X)");
    c->tap(0);  // taken: nothing is sent
    EXPECT_EQ(match.sent("move").size(), 1u);
    key(w, Qt::Key_Down);  // from cell 4 to cell 7
    key(w, Qt::Key_Return);
    ASSERT_TRUE(match.waitForSent("move", 2));
    EXPECT_EQ(c->board().at(7), "X");
    ASSERT_TRUE(match.deliver("moveRejected", {{"sessionId", "s1"}, {"reason", "It is not your turn."}}));
    EXPECT_EQ(c->board().at(7), "") << "the refused move is taken back";
    EXPECT_EQ(online->lastError(), "It is not your turn.");
    EXPECT_TRUE(online->resyncing());
    shot(w, lookName("ttt-online-rejected"));

    // The game ends: X wins on 3-4-5.
    c->tap(4);
    ASSERT_TRUE(match.waitForSent("move", 3));
    ASSERT_TRUE(match.update(played({5, 0, 4, 1}), 4));
    c->tap(3);
    ASSERT_TRUE(match.waitForSent("move", 4));
    const QJsonObject final = played({5, 0, 4, 1, 3});
    ASSERT_TRUE(match.update(final, 5));
    ASSERT_TRUE(match.deliver("gameOver", {{"sessionId", "s1"}, {"winnerPlayerId", "m-0"}, {"isDraw", false},
                                           {"scores", QJsonObject{{"m-0", 1}, {"m-1", 0}}}, {"resignedPlayerId", QJsonValue()}}));
    EXPECT_EQ(c->phase(), "over");
    EXPECT_EQ(c->roundEnd().outcome, "win");
    EXPECT_EQ(c->roundEnd().title, "You win! 🏆");
    EXPECT_EQ(c->roundEnd().subtitle, "Ada vs Bo");
    EXPECT_TRUE(c->canRematch());
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 5000)) << "c->panelOpen()";
    QObject* panel = OnlineMatch::part(w, "overPanel");
    ASSERT_TRUE(panel);
    EXPECT_EQ(panel->property("changeSettingsLabel").toString(), "Back to room");
    EXPECT_TRUE(panel->property("canPlayAgain").toBool());
    shot(w, lookName("ttt-online-won"));

    // Play again (focused when the panel opens) asks for a rematch; the server's new session
    // moves the screen to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.window->activeFocusItem() && w.window->activeFocusItem()->objectName() == "playAgainButton"; }, 3000));
    key(w, Qt::Key_Return);
    ASSERT_TRUE(match.waitForSent("rematch", 1));
    EXPECT_EQ(match.sent("rematch").front().value("sessionId").toString(), "s1");
    const QJsonObject fresh = played({}, {"m-1", "m-0"});
    match.setSession("s2", QJsonArray{"m-1", "m-0"}, fresh);
    match.server.send(match.peer(), "sessionStarted", QJsonObject{{"session", match.session("s2", QJsonArray{"m-1", "m-0"}, 0)}, {"state", fresh}});
    ASSERT_TRUE(QTest::qWaitFor([&] { return online->sessionId() == QString("s2"); }, 10000)) << "online->sessionId() == QString(\"s2\")";
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == QString("playing"); }, 10000)) << "c->phase() == QString(\"playing\")";
    // The new session may come on a new connection: its state and its roster arrive in any order.
    ASSERT_TRUE(QTest::qWaitFor([&] { return online->hasState() && online->myPlayerId() == "m-0" && match.presence->size() == 3; }, 10000)) << "online->hasState() && online->myPlayerId() == \"m-0\" && match.presence->size() == 3";
    EXPECT_FALSE(c->panelOpen());
    EXPECT_EQ(c->myMark(), "O");
    EXPECT_EQ(c->status(), "Waiting for Bo…");

    // Nothing of the match went into the local results.
    StatsQueries results;
    EXPECT_TRUE(results.historyForGame("tic-tac-toe", 10).isEmpty());
    EXPECT_EQ(warnings(), "");
}

TEST(TicTacToeOnlineScreen, ResignationBeforeTheStartEndsWithoutRematchAndGoesBackToTheRoom) {
    const Look l = look("dark", {360, 640});
    AppWindow w("Ada", l.theme, l.size);
    OnlineMatch match("tic-tac-toe");
    match.setSession("s1", kOrder, played({}));
    OnlineGameController* online = match.open(w);
    ASSERT_TRUE(online);
    auto* c = findObject<TicTacToeOnlineController>(w);
    ASSERT_TRUE(c);
    shot(w, lookName("ttt-online-small-dark"));
    ASSERT_TRUE(match.deliver("gameOver", {{"sessionId", "s1"}, {"winnerPlayerId", QJsonValue()}, {"isDraw", false},
                                           {"scores", QJsonObject{}}, {"resignedPlayerId", "m-1"}}));
    EXPECT_EQ(c->roundEnd().outcome, "ended");
    EXPECT_EQ(c->roundEnd().title, "Game ended");
    EXPECT_EQ(c->roundEnd().subtitle, "Bo left before the game started.");
    EXPECT_FALSE(c->canRematch());
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 5000)) << "c->panelOpen()";
    EXPECT_FALSE(OnlineMatch::part(w, "overPanel")->property("canPlayAgain").toBool());
    shot(w, lookName("ttt-online-ended-small-dark"));
    c->playAgain();  // not offered: nothing is sent
    // The panel's first button now, and the one with the focus: "Back to room".
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.window->activeFocusItem() && w.window->activeFocusItem()->objectName() == "changeSettingsButton"; }, 3000)) << "w.window->activeFocusItem() && w.window->activeFocusItem()->objectName() == \"changeSettingsButton\"";
    key(w, Qt::Key_Return);
    EXPECT_TRUE(match.sent("rematch").empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.context->router()->path() == QString("/rooms/room-1"); }, 5000)) << "w.context->router()->path() == QString(\"/rooms/room-1\")";
    EXPECT_EQ(warnings(), "");
}

TEST(TicTacToeOnlineScreen, AResignationMidGameIsWordedFromTheNoticeThatFollowsTheFinalState) {
    // The server sends the finished state first and the game-over notice right after it; a
    // finished state that no notice follows still ends the game, worded from the state.
    struct Case {
        const char* name;
        bool notice;
        const char* outcome;
        const char* title;
        const char* subtitle;
    };
    const Case cases[] = {
        {"notice follows", true, "win", "You win! 🏆", "Bo left the game."},
        {"no notice", false, "win", "You win! 🏆", "Ada vs Bo"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const Look l = look();
        AppWindow w("Ada", l.theme, l.size);
        OnlineMatch match("tic-tac-toe");
        match.setSession("s1", kOrder, played({4, 0}));
        OnlineGameController* online = match.open(w);
        ASSERT_TRUE(online);
        auto* c = findObject<TicTacToeOnlineController>(w);
        ASSERT_TRUE(c);
        const auto& rules = online::ticTacToeRuleSet();
        const online::Json resignedState = rules.resign(fromQt(played({4, 0})), "m-1");
        ASSERT_TRUE(rules.isComplete(resignedState));
        const QJsonObject final = toQt(resignedState);
        // The finished state arrives with the turn of nobody in particular.
        ASSERT_TRUE(match.deliver("stateUpdate", {{"sessionId", "s1"}, {"state", final}, {"stateVersion", 3}, {"currentPlayerId", QJsonValue()}}));
        if (k.notice) {
            ASSERT_TRUE(match.deliver("gameOver", {{"sessionId", "s1"}, {"winnerPlayerId", "m-0"}, {"isDraw", false},
                                                   {"scores", QJsonObject{{"m-0", 1}, {"m-1", 0}}}, {"resignedPlayerId", "m-1"},
                                                   {"state", final}, {"stateVersion", 3}}));
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 5000)) << "c->panelOpen()";
        EXPECT_EQ(c->roundEnd().outcome.toStdString(), k.outcome);
        EXPECT_EQ(c->roundEnd().title.toStdString(), k.title);
        EXPECT_EQ(c->roundEnd().subtitle.toStdString(), k.subtitle);
        EXPECT_EQ(OnlineMatch::part(w, "overPanel")->property("canPlayAgain").toBool(), !k.notice) << "no rematch after a resignation";
        EXPECT_EQ(warnings(), "");
    }
}

TEST(TicTacToeOnlineScreen, ASessionThatCannotBeLoadedShowsTheErrorInsteadOfTheBoard) {
    const Look l = look();
    AppWindow w("Ada", l.theme, l.size);
    OnlineMatch match("tic-tac-toe");  // no session s1: the server answers 404 "Not here."
    OnlineGameController* online = match.open(w, "s1", false);
    ASSERT_TRUE(online);
    auto* c = findObject<TicTacToeOnlineController>(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->status(), "Not here.");
    EXPECT_FALSE(w.find("tttBoard")->isVisible());
    EXPECT_FALSE(c->canPlay());
    c->tap(4);
    EXPECT_TRUE(match.sent("move").empty());
    shot(w, lookName("ttt-online-load-error"));
    EXPECT_EQ(warnings(), "");
}
