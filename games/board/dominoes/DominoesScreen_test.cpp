// The Dominoes screen offscreen: a game against the computer played from the keyboard in every
// look, a pass-and-play game with its hand-over, the end choice, and a computer turn that never
// lands after leaving.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "data/stats/StatsQueries.h"
#include "games/board/dominoes/DominoesController.h"
#include "tests/support/app_window.h"
#include "tests/support/screen_test_kit.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::dominoes;

namespace {

// Gives null if the screen doesn't settle or has no controller, so callers check it. Both delays
// are set to 0 so that games don't wait for the computer's pause or the end of the round.
DominoesController* openDominoes(AppWindow& w) {
    w.context->router()->navigate("/game/dominoes");
    if (!w.settle()) return nullptr;
    auto* c = findObject<DominoesController>(w);
    if (c) {
        c->setThinkingDelayForTests(0);
        c->setEndBeatMs(0);
    }
    return c;
}

using screentest::shot;

// The key goes to the window and from there to the item with focus, which is why the tests check
// focus before they type.
void key(AppWindow& w, Qt::Key k) { QTest::keyClick(w.window, k); }

// One human action by keys: draw, pass, or walk the focus to the first playable tile and play it
// (answering the end choice with L).
void humanStep(AppWindow& w, DominoesController* c) {
    // Drawing and passing come first and end the step, because in those cases the search below
    // might find no playable tile. One call draws one tile, so the caller's loop comes back for
    // more.
    if (c->canDraw()) { key(w, Qt::Key_D); return; }
    if (c->canPass()) { key(w, Qt::Key_P); return; }
    const QVariantList hand = c->hand();
    int target = -1;
    for (int i = 0; i < hand.size(); ++i) {
        if (hand[i].toMap().value("playable").toBool()) { target = i; break; }
    }
    // A failed ASSERT leaves only this helper; the calling test carries on with its loop.
    ASSERT_GE(target, 0);
    // The focus wraps round, so a hand of n tiles needs at most n - 1 presses. The limit ends the
    // loop if the keys have no effect.
    for (int guard = 0; guard < 30 && c->focusTile() != target; ++guard) key(w, Qt::Key_Right);
    ASSERT_EQ(c->focusTile(), target);
    key(w, Qt::Key_Return);
    if (!c->choicePrompt().isEmpty()) key(w, Qt::Key_L);
}

// Only Maya carries a stored profile id. The other two have an empty one, so recording is also
// tried with guests.
QVariantList threePlayers(AppWindow& w) {
    const QVariantMap maya = w.context->appStore()->activeProfile().toMap();
    return {QVariantMap{{"profileId", maya.value("id")}, {"name", "Maya"}, {"avatarKey", "cat"}},
            QVariantMap{{"profileId", QVariant()}, {"name", "Sam"}, {"avatarKey", "owl"}},
            QVariantMap{{"profileId", QVariant()}, {"name", "James"}, {"avatarKey", "fox"}}};
}

}  // namespace

TEST(DominoesScreen, AGameAgainstTheComputerByKeyboardInEveryLook) {
    struct Look { const char* theme; QSize size; const char* tag; const char* level; };
    // The four looks pair both themes with both window sizes and cover all three level names used
    // here.
    const Look looks[] = {{"light", {1280, 900}, "wide-light", "hard"}, {"dark", {360, 640}, "small-dark", "easy"},
                          {"dark", {1280, 900}, "wide-dark", "medium"}, {"light", {360, 640}, "small-light", "hard"}};
    for (const Look& look : looks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openDominoes(w);
        ASSERT_TRUE(c);
        c->setLevel(look.level);
        shot(w, QString("dominoes-menu-") + look.tag);
        // Must come before start, which deals from this generator.
        c->setRandom(seededRandom(11));
        c->start();
        ASSERT_TRUE(w.settle());
        EXPECT_EQ(c->variant(), QString("ai-") + look.level);
        auto* hand = w.find("dominoHand");
        ASSERT_TRUE(hand);
        EXPECT_TRUE(hand->hasActiveFocus()) << look.tag;
        // Either side may have the first move after the deal, so both texts are accepted.
        EXPECT_TRUE(c->status().contains("in the boneyard") || c->status() == "Computer is thinking…") << c->status().toStdString();
        // The limit stops a game that makes no progress, and the check for "over" after the loop
        // then fails.
        for (int guard = 0; guard < 120 && c->phase() == "playing"; ++guard) {
            ASSERT_EVENTUALLY(!c->thinking(), 3000);
            // The computer may have finished the game during the wait, and a human step would then
            // find nothing to play.
            if (c->phase() != "playing") break;
            if (guard == 3) shot(w, QString("dominoes-play-") + look.tag);
            humanStep(w, c);
        }
        ASSERT_EVENTUALLY_EQ(c->phase(), QString("over"), 3000);
        EXPECT_EQ(c->status(), "Game finished");
        const QString outcome = c->roundEnd().outcome;
        const QVariantList plays = StatsQueries().historyForGame("dominoes", 10);
        // The count is for this look alone, so the test relies on a new AppWindow starting without
        // the history of the last one.
        ASSERT_EQ(plays.size(), outcome == "win" ? 1 : 0) << "only a human win is recorded";
        if (outcome == "win") {
            EXPECT_EQ(c->roundEnd().title, "You win!");
            EXPECT_GE(plays[0].toMap().value("score").toDouble(), 1.0);
            EXPECT_EQ(plays[0].toMap().value("outcome").toString(), "complete");
        } else {
            EXPECT_EQ(c->roundEnd().title, "Computer wins!");
        }
        shot(w, QString("dominoes-over-") + look.tag);
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "") << look.tag;
    }
}

TEST(DominoesScreen, PassAndPlayHidesEveryHandUntilTheNextPlayerIsReady) {
    AppWindow w("Maya", "dark", {360, 640});
    auto* c = openDominoes(w);
    ASSERT_TRUE(c);
    c->setMode("multi");
    // One player is too few, which checks the refusal and its label before the full list is set.
    c->setParticipants(threePlayers(w).mid(0, 1));
    EXPECT_FALSE(c->canStart());
    EXPECT_EQ(c->startLabel(), "Add 2-4 players to start");
    c->setParticipants(threePlayers(w));
    ASSERT_TRUE(c->canStart());
    EXPECT_EQ(c->variant(), "3p");
    c->setRandom(seededRandom(4));
    c->start();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->game().hands[0].size(), 5u);
    EXPECT_EQ(c->turnPhase(), "handoff");
    EXPECT_FALSE(c->handVisible());
    EXPECT_TRUE(c->hand().isEmpty()) << "no hand is drawn during the hand-over";
    shot(w, "dominoes-handoff-small-dark");
    int handoffs = 0;
    // A hand-over takes a pass of its own, so the limit is higher than in the game against the
    // computer.
    for (int guard = 0; guard < 200 && c->phase() == "playing"; ++guard) {
        if (c->turnPhase() == "handoff") {
            ++handoffs;
            EXPECT_TRUE(c->hand().isEmpty());
            // Return reaches the button only once it exists and has focus, so the test waits for
            // both.
            ASSERT_EVENTUALLY(w.find("dominoReady") && w.find("dominoReady")->hasActiveFocus(), 2000);
            key(w, Qt::Key_Return);
            ASSERT_EQ(c->turnPhase(), "play");
            ASSERT_EVENTUALLY(w.find("dominoHand")->hasActiveFocus(), 2000);
            continue;
        }
        if (guard == 3) shot(w, "dominoes-2p-play-small-dark");
        humanStep(w, c);
    }
    ASSERT_EQ(c->phase(), "over");
    // With three players, more than three hand-overs mean that at least one of them had the device
    // twice.
    EXPECT_GT(handoffs, 3);
    const int winner = *c->game().winner;
    EXPECT_EQ(c->roundEnd().title, c->players()[winner].toMap().value("name").toString() + " wins!");
    if (c->game().blocked) EXPECT_TRUE(c->roundEnd().subtitle.startsWith("Game blocked — lowest pips wins (Maya "));
    else EXPECT_EQ(c->roundEnd().subtitle, "All tiles played!");
    shot(w, "dominoes-2p-over-small-dark");
    const QVariantList plays = StatsQueries().historyForGame("dominoes", 10);
    // Pass-and-play records one entry per seat, losers included, unlike a lost game against the
    // computer.
    ASSERT_EQ(plays.size(), 3);
    int winners = 0;
    for (const auto& p : plays) {
        const QVariantMap m = p.toMap();
        if (m.value("outcome").toString() == "win") {
            ++winners;
            EXPECT_GE(m.value("score").toDouble(), 1.0);
        } else {
            EXPECT_EQ(m.value("score").toDouble(), 0.0);
        }
    }
    EXPECT_EQ(winners, 1);
    // Playing again keeps the three seats and must begin with a hand-over, though the last game
    // ended in "play".
    c->playAgain();
    EXPECT_EQ(c->phase(), "playing");
    EXPECT_EQ(c->turnPhase(), "handoff");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(DominoesScreen, ATileFittingBothEndsAsksWhichEnd) {
    AppWindow w("Maya");
    auto* c = openDominoes(w);
    ASSERT_TRUE(c);
    c->start();
    ASSERT_TRUE(w.settle());
    Game g;
    g.hands = {{{3, 6}, {1, 3}, {0, 0}}, {{4, 4}, {5, 5}}};
    // Both open ends are 3, so 3-6 and 1-3 each fit left and right, while 0-0 fits neither.
    g.line = {{Tile{3, 2}, Tile{2, 3}}, 3, 3};
    g.boneyard = {{2, 4}};
    g.current = 0;
    c->setGameForTests(g);
    ASSERT_EVENTUALLY(w.find("dominoHand")->hasActiveFocus(), 2000);
    // setGameForTests puts the focus on tile 0, so Return picks 3-6 and has to ask for the end.
    key(w, Qt::Key_Return);
    EXPECT_EQ(c->choicePrompt(), "Play 3-6 on which end?");
    EXPECT_EQ(c->game().line.tiles.size(), 2u) << "nothing played yet";
    key(w, Qt::Key_Escape);
    EXPECT_EQ(c->choicePrompt(), "");
    key(w, Qt::Key_Right);
    // R names the end itself, so 1-3 is laid without a question although it fits both ends. Its 3
    // joins the line and its 1 becomes the open right end.
    key(w, Qt::Key_R);
    EXPECT_EQ(c->game().line.right, 1) << "1-3 played on the right by R";
    EXPECT_EQ(c->game().line.left, 3);
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(DominoesScreen, LeavingWhileTheComputerThinksDropsItsTurn) {
    AppWindow w("Maya");
    auto* c = openDominoes(w);
    ASSERT_TRUE(c);
    c->setThinkingDelayForTests(80);
    c->start();
    Game g;
    g.hands = {{{1, 1}}, {{1, 2}, {6, 6}}};
    // The computer's 1-2 fits the open 1, so a late turn would lay it and the line would grow from
    // one tile to two.
    g.line = {{Tile{1, 5}}, 1, 5};
    g.current = 1;
    c->setGameForTests(g);
    c->playAgain();  // a fresh deal; force the computer to move next
    c->setGameForTests(g);
    c->toMenu();
    // Well past the 80 ms pause, so a turn that was still waiting would have run by now.
    QTest::qWait(250);
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_EQ(c->game().line.tiles.size(), 1u) << "no late computer move";
    EXPECT_EQ(c->pendingCount(), 0);
}
