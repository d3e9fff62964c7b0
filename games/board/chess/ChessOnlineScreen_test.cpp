// The online chess screen through the real window against a scripted server, the viewer
// playing black: the turned board and clocks, names from the room, selection and moves by
// keyboard only on the viewer's turn, a refused move put back, captures read off the board,
// checkmate with "Back to room" and rematch, and the flag claimed once when the clock runs out.

#include "data/stats/StatsQueries.h"
#include "games/board/chess/ChessOnlineController.h"
#include "games/board/online-match/online_match_test_kit.h"
#include "online/rules/rule_sets.h"

#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::screentest;

namespace {

// Bo plays white, the viewer (Ada) black.
const QJsonArray kOrder{"m-1", "m-0"};
constexpr qint64 kStart = 1'000'000;

struct Play {
    int from, to;
    qint64 at;
};

// The state after these moves, each made at its time.
online::Json playedJson(const std::vector<Play>& moves, const char* variant = "standard:blitz-3-0") {
    const auto& rules = online::chessRuleSet();
    online::Json state = *rules.createInitialState({"m-1", "m-0"}, variant, "");
    for (const Play& m : moves) {
        const auto mover = *rules.currentPlayerId(state);
        const online::Json move{{"from", m.from}, {"to", m.to}};
        EXPECT_TRUE(rules.validateMove(state, mover, move).ok) << m.from << "-" << m.to;
        state = rules.applyMove(state, mover, move, m.at);
    }
    return state;
}
QJsonObject played(const std::vector<Play>& moves) { return toQt(playedJson(moves)); }

// Squares: a8 = 0 … h1 = 63.
constexpr int sq(char file, int rank) { return (8 - rank) * 8 + (file - 'a'); }

}  // namespace

TEST(ChessOnlineScreen, BlackPlaysOnATurnedBoardByKeyboardUntilCheckmate) {
    const Look l = look();
    AppWindow w("Ada", l.theme, l.size);
    OnlineMatch match("chess");
    match.nowMs = kStart;
    match.setSession("s1", kOrder, played({}));
    OnlineGameController* online = match.open(w);
    ASSERT_TRUE(online);
    auto* c = findObject<ChessOnlineController>(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->phase(), "playing");
    EXPECT_TRUE(c->flipped()) << "black sees the board from its side";
    EXPECT_TRUE(w.find("chessBoard")->property("flipped").toBool());
    // The square drawn top left is h1, and it holds white's rook.
    QQuickItem* topLeft = nullptr;
    for (QQuickItem* item : w.allItems())
        if (item->isVisible() && item->property("sq").isValid() && item->property("index").toInt() == 0) topLeft = item;
    ASSERT_TRUE(topLeft);
    EXPECT_EQ(topLeft->property("sq").toInt(), sq('h', 1));
    EXPECT_EQ(topLeft->property("piece").toString(), "R");
    EXPECT_EQ(c->whiteName(), "Bo");
    EXPECT_EQ(c->blackName(), "Ada");
    EXPECT_EQ(c->status(), "Waiting for Bo…");
    EXPECT_TRUE(c->timed());
    EXPECT_EQ(c->whiteTime(), "3:00");
    EXPECT_EQ(c->activeClock(), "") << "the clocks start with the first move";
    EXPECT_EQ(c->capturedByWhite(), "—");

    // Not the viewer's turn: taps select nothing and send nothing.
    c->tap(sq('e', 7));
    EXPECT_EQ(c->selected(), -1);

    // Bo opens 1.e4; the viewer answers e7-e5 by keyboard on the turned board.
    ASSERT_TRUE(match.update(played({{sq('e', 2), sq('e', 4), kStart}}), 1));
    EXPECT_EQ(c->status(), "Your turn — make a move!");
    EXPECT_EQ(c->activeClock(), "black");
    EXPECT_EQ(c->lastMove(), (QVariantList{sq('e', 2), sq('e', 4)}));
    QQuickItem* board = w.find("chessBoard");
    // The board has the keys from the moment the game opens: no Tab needed first.
    ASSERT_TRUE(QTest::qWaitFor([&] { return board->hasActiveFocus(); }, 3000));
    EXPECT_EQ(c->focusSquare(), sq('e', 7));
    key(w, Qt::Key_Return);
    EXPECT_EQ(c->selected(), sq('e', 7));
    EXPECT_EQ(c->targets(), (QVariantList{sq('e', 6), sq('e', 5)}));
    key(w, Qt::Key_Up);  // towards rank 1 on black's board
    key(w, Qt::Key_Up);
    EXPECT_EQ(c->focusSquare(), sq('e', 5));
    key(w, Qt::Key_Return);
    ASSERT_TRUE(match.waitForSent("move", 1));
    const QJsonObject sent = match.sent("move").back();
    EXPECT_EQ(sent.value("move").toObject(), (QJsonObject{{"from", sq('e', 7)}, {"to", sq('e', 5)}}));
    EXPECT_EQ(sent.value("expectedVersion").toInt(), 1);
    EXPECT_EQ(c->board().at(sq('e', 5)), "p") << "shown at once";
    shot(w, lookName("chess-online-black"));

    std::vector<Play> game{{sq('e', 2), sq('e', 4), kStart}, {sq('e', 7), sq('e', 5), kStart + 2000}};
    ASSERT_TRUE(match.update(played(game), 2));
    game.push_back({sq('d', 1), sq('h', 5), kStart + 4000});
    ASSERT_TRUE(match.update(played(game), 3));

    // A move the server refuses is put back, with its reason.
    c->tap(sq('b', 8));
    c->tap(sq('c', 6));
    ASSERT_TRUE(match.waitForSent("move", 2));
    EXPECT_EQ(c->board().at(sq('c', 6)), "n");
    ASSERT_TRUE(match.deliver("moveRejected", {{"sessionId", "s1"}, {"reason", "This game has changed. Try again."}}));
    EXPECT_EQ(c->board().at(sq('c', 6)), "");
    EXPECT_EQ(c->board().at(sq('b', 8)), "n");
    EXPECT_EQ(online->lastError(), "This game has changed. Try again.");
    QQuickItem* resign = w.find("onlineResign");
    ASSERT_TRUE(resign);
    EXPECT_TRUE(resign->isVisible());
    EXPECT_EQ(resign->property("text").toString(), "Resign");
    shot(w, lookName("chess-online-rejected"));

    // 2…Nc6 3.Bc4 Nf6?? 4.Qxf7#: white takes a pawn and mates.
    game.push_back({sq('b', 8), sq('c', 6), kStart + 6000});
    game.push_back({sq('f', 1), sq('c', 4), kStart + 8000});
    game.push_back({sq('g', 8), sq('f', 6), kStart + 10000});
    ASSERT_TRUE(match.update(played(game), 6));
    game.push_back({sq('h', 5), sq('f', 7), kStart + 12000});
    ASSERT_TRUE(match.update(played(game), 7));
    EXPECT_EQ(c->capturedByWhite(), "♟");
    EXPECT_EQ(c->capturedByBlack(), "—");
    ASSERT_TRUE(match.deliver("gameOver", {{"sessionId", "s1"}, {"winnerPlayerId", "m-1"}, {"isDraw", false},
                                           {"scores", QJsonObject{}}, {"resignedPlayerId", QJsonValue()}}));
    EXPECT_EQ(c->phase(), "over");
    EXPECT_EQ(c->status(), "Game finished");
    EXPECT_EQ(c->roundEnd().outcome, "lose");
    EXPECT_EQ(c->roundEnd().title, "Checkmate — Bo wins!");
    EXPECT_EQ(c->roundEnd().subtitle, "Bo vs Ada");
    EXPECT_EQ(c->winnerIndex(), 0);
    EXPECT_EQ(c->checkSquare(), sq('e', 8));
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 5000)) << "c->panelOpen()";
    EXPECT_FALSE(resign->isVisible()) << "no resigning a finished game";
    EXPECT_EQ(OnlineMatch::part(w, "overPanel")->property("changeSettingsLabel").toString(), "Back to room");
    shot(w, lookName("chess-online-mated"));
    c->playAgain();
    ASSERT_TRUE(match.waitForSent("rematch", 1));

    StatsQueries results;
    EXPECT_TRUE(results.historyForGame("chess", 10).isEmpty()) << "the server records online matches";
    EXPECT_EQ(warnings(), "");
}

TEST(ChessOnlineScreen, ClaimsTheTimeoutOnceWhenTheSideToMoveRunsOut) {
    const Look l = look("dark", {360, 640});
    AppWindow w("Ada", l.theme, l.size);
    OnlineMatch match("chess");
    match.nowMs = kStart;
    match.setSession("s1", kOrder, played({{sq('e', 2), sq('e', 4), kStart}}), 1);
    OnlineGameController* online = match.open(w);
    ASSERT_TRUE(online);
    auto* c = findObject<ChessOnlineController>(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->activeClock(), "black");
    shot(w, lookName("chess-online-small-dark"));
    EXPECT_TRUE(match.sent("claimTimeout").empty());

    // Three minutes pass on black's turn: the clock reads 0 and the screen claims the flag.
    match.nowMs = kStart + 3 * 60 * 1000 + 500;
    ASSERT_TRUE(match.waitForSent("claimTimeout", 1));
    EXPECT_EQ(c->blackTime(), "0.0");
    EXPECT_TRUE(c->blackLow());
    QSignalSpy ticks(c, &ChessOnlineController::clockChanged);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticks.count() >= 3; }, 10000));
    EXPECT_EQ(match.sent("claimTimeout").size(), 1u) << "once per turn";

    // The server ends the game on time: white wins, and a resignation line is not shown.
    const auto& rules = online::chessRuleSet();
    const auto flagged = rules.claimExpiry(playedJson({{sq('e', 2), sq('e', 4), kStart}}), match.nowMs);
    ASSERT_TRUE(flagged.has_value());
    ASSERT_TRUE(match.update(toQt(*flagged), 2));
    ASSERT_TRUE(match.deliver("gameOver", {{"sessionId", "s1"}, {"winnerPlayerId", "m-1"}, {"isDraw", false},
                                           {"scores", QJsonObject{}}, {"resignedPlayerId", QJsonValue()}}));
    EXPECT_EQ(c->roundEnd().title, "Time out — Bo wins!");
    EXPECT_EQ(c->activeClock(), "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 5000)) << "c->panelOpen()";
    shot(w, lookName("chess-online-timeout-small-dark"));
    EXPECT_EQ(warnings(), "");
}

TEST(ChessOnlineScreen, ResignationsReadForEachSide) {
    const Look l = look();
    AppWindow w("Ada", l.theme, l.size);
    OnlineMatch match("chess");
    match.setSession("s1", QJsonArray{"m-0", "m-1"}, toQt(*online::chessRuleSet().createInitialState({"m-0", "m-1"}, "standard", "")));
    OnlineGameController* online = match.open(w);
    ASSERT_TRUE(online);
    auto* c = findObject<ChessOnlineController>(w);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->flipped()) << "white sees the board as usual";
    EXPECT_FALSE(c->timed());
    EXPECT_EQ(c->status(), "Your turn — make a move!");
    ASSERT_TRUE(match.deliver("gameOver", {{"sessionId", "s1"}, {"winnerPlayerId", "m-0"}, {"isDraw", false},
                                           {"scores", QJsonObject{}}, {"resignedPlayerId", "m-1"}}));
    EXPECT_EQ(c->roundEnd().outcome, "win");
    EXPECT_EQ(c->roundEnd().title, "Your opponent resigned — you win! 🏆");
    EXPECT_EQ(c->roundEnd().subtitle, "Bo left the game.");
    EXPECT_FALSE(c->canRematch());
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 5000)) << "c->panelOpen()";
    EXPECT_FALSE(OnlineMatch::part(w, "overPanel")->property("canPlayAgain").toBool());
    c->toMenu();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.context->router()->path() == QString("/rooms/room-1"); }, 5000)) << "w.context->router()->path() == QString(\"/rooms/room-1\")";
    EXPECT_EQ(warnings(), "");
}
