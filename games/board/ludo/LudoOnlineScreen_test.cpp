// The online Ludo screen through the real window against a scripted server: names from the
// room, the roll by keyboard only on the viewer's turn, a choice of tokens waiting for a key, a
// lone move sent by itself, the leave wording with three players, and the end panel with
// rematch; nothing recorded locally.

#include "data/stats/StatsQueries.h"
#include "games/board/ludo/LudoOnlineController.h"
#include "games/board/online-match/online_match_test_kit.h"
#include "online/rules/rule_sets.h"

#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::screentest;

namespace {

// A redacted state (players never see the seed) with the given tokens, seat to move and die.
QJsonObject ludoState(const std::vector<std::string>& players, const std::vector<std::array<int, 4>>& tokens, int turn,
                      std::optional<int> die) {
    online::Json state = online::ludoRuleSet().redactFor(*online::ludoRuleSet().createInitialState(players, "standard", "seed-1"));
    for (std::size_t seat = 0; seat < tokens.size(); ++seat)
        state["players"][seat]["tokens"] = std::vector<int>(tokens[seat].begin(), tokens[seat].end());
    state["turnIndex"] = turn;
    state["die"] = die ? online::Json(*die) : online::Json(nullptr);
    return toQt(state);
}

const std::array<int, 4> kBase{-1, -1, -1, -1};

}  // namespace

TEST(LudoOnlineScreen, TheRollButtonIsInViewWithTheBoardAtEverySize) {
    // The window opens on the match: the die's button must be there without scrolling, a
    // margin clear of the window's bottom edge, and the board whole.
    for (const QSize size : {QSize(1280, 900), QSize(360, 640)}) {
        SCOPED_TRACE(size.width());
        AppWindow w("Ada", "light", size);
        OnlineMatch match("ludo");
        const std::vector<std::string> two{"m-0", "m-1"};
        match.setSession("s1", QJsonArray{"m-0", "m-1"}, ludoState(two, {kBase, kBase}, 0, std::nullopt));
        ASSERT_TRUE(match.open(w));
        QTest::qWait(100);  // the layout of the first state
        shot(w, QString("ludo-online-roll-%1").arg(size.width()));
        QQuickItem* roll = w.find("ludoRoll");
        QQuickItem* board = w.find("ludoBoard");
        ASSERT_TRUE(roll && board);
        ASSERT_TRUE(roll->isVisible());
        const QRectF button = roll->mapRectToScene(QRectF(0, 0, roll->width(), roll->height()));
        const QRectF drawn = board->mapRectToScene(QRectF(0, 0, board->width(), board->height()));
        EXPECT_LE(button.bottom(), size.height() - 12.0) << "the roll button reaches the bottom edge";
        EXPECT_GE(button.left(), 12.0);
        EXPECT_LE(button.right(), size.width() - 12.0);
        EXPECT_FALSE(button.intersects(drawn)) << "the button covers the board";
        if (size.width() >= 1000) {
            EXPECT_LE(drawn.bottom(), size.height() - 12.0) << "the board is cut at the bottom";
        }
        // Bo's turn relabels the button ("Waiting — Bo"); the board stays where it was.
        const QString label = roll->property("text").toString();
        ASSERT_TRUE(match.update(ludoState(two, {kBase, kBase}, 1, std::nullopt), 1));
        ASSERT_TRUE(QTest::qWaitFor([&] { return roll->property("text").toString() != label; }, 3000));
        QTest::qWait(50);
        EXPECT_EQ(board->mapRectToScene(QRectF(0, 0, board->width(), board->height())), drawn);
        EXPECT_EQ(warnings(), "");
    }
}

TEST(LudoOnlineScreen, RollsAndMovesByKeyboardOnlyOnTheViewersTurn) {
    const Look l = look();
    AppWindow w("Ada", l.theme, l.size);
    OnlineMatch match("ludo");
    const std::vector<std::string> two{"m-0", "m-1"};
    match.setSession("s1", QJsonArray{"m-0", "m-1"}, ludoState(two, {kBase, kBase}, 0, std::nullopt));
    OnlineGameController* online = match.open(w);
    ASSERT_TRUE(online);
    auto* c = findObject<LudoOnlineController>(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->phase(), "playing");
    ASSERT_EQ(c->players().size(), 2);
    EXPECT_EQ(c->players().at(1).toMap().value("name").toString(), "Bo");
    EXPECT_EQ(c->message(), "Your turn (Red) — roll the die!");
    EXPECT_TRUE(c->canRoll());
    shot(w, lookName("ludo-online-roll"));

    // Space rolls: the roll goes to the server, which answers with the die.
    QQuickItem* board = w.find("ludoBoard");
    ASSERT_TRUE(board);
    // The board has the keys from the moment the game opens: no Tab needed first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->hasActiveFocus(); }, 3000));
    key(w, Qt::Key_Space);
    ASSERT_TRUE(match.waitForSent("move", 1));
    EXPECT_EQ(match.sent("move").back().value("move").toObject(), (QJsonObject{{"kind", "roll"}}));

    // A 6 with every token in base: four choices, nothing is sent until a token is picked.
    ASSERT_TRUE(match.update(ludoState(two, {kBase, kBase}, 0, 6), 1));
    EXPECT_EQ(c->message(), "You rolled 6 — pick a token");
    EXPECT_TRUE(c->choosing());
    EXPECT_FALSE(c->canRoll());
    int movable = 0;
    for (const QVariant& t : c->tokens()) movable += t.toMap().value("movable").toBool() ? 1 : 0;
    EXPECT_EQ(movable, 4);
    shot(w, lookName("ludo-online-pick"));
    EXPECT_EQ(match.sent("move").size(), 1u);
    key(w, Qt::Key_3);
    ASSERT_TRUE(match.waitForSent("move", 2));
    EXPECT_EQ(match.sent("move").back().value("move").toObject(), (QJsonObject{{"kind", "move"}, {"tokenIndex", 2}}));

    // Bo's turn: the button names him and keys send nothing.
    ASSERT_TRUE(match.update(ludoState(two, {{-1, -1, 0, -1}, kBase}, 1, std::nullopt), 2));
    EXPECT_EQ(c->rollLabel(), "Waiting — Bo");
    EXPECT_EQ(c->message(), "Bo's turn (Green)");
    EXPECT_FALSE(c->canRoll());
    key(w, Qt::Key_Space);
    key(w, Qt::Key_1);
    c->roll();
    EXPECT_EQ(match.sent("move").size(), 2u);

    // Back to the viewer with a 3 and one token out: the lone move goes by itself.
    ASSERT_TRUE(match.update(ludoState(two, {{-1, -1, 0, -1}, kBase}, 0, 3), 3));
    EXPECT_EQ(c->message(), "You rolled 3");
    EXPECT_FALSE(c->choosing());
    ASSERT_TRUE(match.waitForSent("move", 3));
    EXPECT_EQ(match.sent("move").back().value("move").toObject(), (QJsonObject{{"kind", "move"}, {"tokenIndex", 2}}));

    // The viewer brings the last token home and wins.
    ASSERT_TRUE(match.update(ludoState(two, {{56, 56, 56, 56}, {0, -1, -1, -1}}, 1, std::nullopt), 4));
    ASSERT_TRUE(match.deliver("gameOver", {{"sessionId", "s1"}, {"winnerPlayerId", "m-0"}, {"isDraw", false},
                                           {"scores", QJsonObject{}}, {"resignedPlayerId", QJsonValue()}}));
    EXPECT_EQ(c->message(), "Ada wins! 🎉");
    EXPECT_EQ(c->rollLabel(), "Game over");
    EXPECT_FALSE(c->canRoll());
    EXPECT_EQ(c->roundEnd().outcome, "win");
    EXPECT_EQ(c->roundEnd().title, "You win! 🏆");
    EXPECT_EQ(c->roundEnd().subtitle, "All four tokens made it home!");
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 5000)) << "c->panelOpen()";
    EXPECT_EQ(OnlineMatch::part(w, "overPanel")->property("changeSettingsLabel").toString(), "Back to room");
    shot(w, lookName("ludo-online-won"));
    c->playAgain();
    ASSERT_TRUE(match.waitForSent("rematch", 1));

    StatsQueries results;
    EXPECT_TRUE(results.historyForGame("ludo", 10).isEmpty());
    EXPECT_EQ(warnings(), "");
}

TEST(LudoOnlineScreen, ThreePlayersLeaveRatherThanResign) {
    const Look l = look("dark", {360, 640});
    AppWindow w("Ada", l.theme, l.size);
    OnlineMatch match("ludo");
    const std::vector<std::string> three{"m-1", "m-0", "m-2"};
    match.setSession("s1", QJsonArray{"m-1", "m-0", "m-2"}, ludoState(three, {kBase, kBase, kBase}, 0, std::nullopt));
    OnlineGameController* online = match.open(w);
    ASSERT_TRUE(online);
    auto* c = findObject<LudoOnlineController>(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->message(), "Bo's turn (Red)");
    QQuickItem* leave = w.find("onlineResign");
    ASSERT_TRUE(leave);
    EXPECT_TRUE(leave->isVisible());
    EXPECT_EQ(leave->property("text").toString(), "Leave game");
    shot(w, lookName("ludo-online-three-small-dark"));

    // Everyone else left before anything was decided: the game ends without a rematch.
    ASSERT_TRUE(match.deliver("gameOver", {{"sessionId", "s1"}, {"winnerPlayerId", QJsonValue()}, {"isDraw", false},
                                           {"scores", QJsonObject{}}, {"resignedPlayerId", "m-1"}}));
    EXPECT_EQ(c->roundEnd().outcome, "ended");
    EXPECT_EQ(c->roundEnd().title, "Game ended");
    EXPECT_EQ(c->roundEnd().subtitle, "Bo left before the game started.");
    EXPECT_FALSE(c->canRematch());
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 5000)) << "c->panelOpen()";
    EXPECT_FALSE(leave->isVisible());
    shot(w, lookName("ludo-online-ended-small-dark"));
    c->toMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.context->router()->path() == QString("/rooms/room-1"); }, 5000)) << "w.context->router()->path() == QString(\"/rooms/room-1\")";
    EXPECT_EQ(warnings(), "");
}
