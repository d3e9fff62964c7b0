// The Word Ladder screen offscreen: a solo climb from the keyboard (digits pick a letter,
// typing replaces it, Backspace undoes) finished with the on-screen letter keyboard; and a
// two-player race where both climbers give up.
#include "tests/support/app_window.h"
#include "games/words-math/word-kit/word_screen_test.h"
#include "games/words-math/word-ladder/WordLadderController.h"

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {

// The on-screen key showing `letter`.
QQuickItem* screenKey(AppWindow& w, const QString& letter) {
    QQuickItem* keyboard = w.find("wordLadderKeyboard");
    if (!keyboard) return nullptr;
    QList<QQuickItem*> items;
    AppWindow::collect(keyboard, items);
    for (QQuickItem* item : items)
        if (item->inherits("QQuickAbstractButton") && item->property("text").toString() == letter) return item;
    return nullptr;
}

void click(AppWindow& w, QQuickItem* item) {
    // Mouse events go to the window, so the item's centre is first mapped from its own coordinates
    // to the scene.
    const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
    QTest::mouseClick(w.window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
}

}  // namespace

// Each look plays the same round in a window of its own. The history counts further down rely on
// every pass starting without earlier plays.
TEST(WordLadderScreen, SoloClimbByKeyboardAndOnScreenKeys) {
    for (const Look& look : wordtest::kAllLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<WordLadderController>(w, "word-ladder", 3);
        ASSERT_TRUE(c);
        shot(w, QString("word-ladder-menu-") + look.tag);
        // The climb below goes cat, hat, hot, dot, dog: four steps for a par of 4, which is what
        // the perfect title and three stars depend on.
        c->setNextPuzzle({"cat", "dog", 4});
        c->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "playing"; }, 3000));
        ASSERT_TRUE(w.settle());
        auto* board = w.find("wordLadderBoard");
        ASSERT_TRUE(board);
        // The board must hold the focus before any key is sent, or the digits and letters would
        // not reach it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return board->hasActiveFocus(); }, 2000));
        EXPECT_EQ(c->tip(), "Tap the letter you want to change");
        key(w, Qt::Key_H);  // nothing selected: nothing happens
        EXPECT_EQ(c->steps(), 0);
        // Digits count from 1 and positions from 0, so this key selects the c of "cat".
        key(w, Qt::Key_1);
        EXPECT_EQ(c->tip(), "Now pick its new letter below");
        key(w, Qt::Key_H);  // hat
        EXPECT_EQ(c->climb().current(), "hat");
        key(w, Qt::Key_2);
        // Puts an a where "hat" already has one. The word would not change, so it is rejected and
        // the step count stays at 1.
        key(w, Qt::Key_A);  // the letter already there
        EXPECT_TRUE(c->wrongFlash());
        EXPECT_EQ(c->steps(), 1);
        shot(w, QString("word-ladder-wrong-") + look.tag, 100);
        // The flash lasts 500 ms, so two seconds leave room for a slow machine.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !c->wrongFlash(); }, 2000));
        EXPECT_EQ(c->selected(), 1) << "the selection stays after a rejection";
        // No digit is pressed first: position 1 is still selected from the rejected try.
        key(w, Qt::Key_O);  // hot
        key(w, Qt::Key_Backspace);
        EXPECT_EQ(c->climb().current(), "hat");
        // Undo clears the selection along with the step, which sets up the arrow key check from
        // nothing.
        EXPECT_EQ(c->selected(), -1);
        key(w, Qt::Key_Right);  // from nothing: the first letter
        EXPECT_EQ(c->selected(), 0);
        key(w, Qt::Key_Right);
        EXPECT_EQ(c->selected(), 1);
        key(w, Qt::Key_O);  // hot again
        ASSERT_EQ(c->climb().current(), "hot");
        // The trail leaves out the current word "hot".
        EXPECT_EQ(c->trail(), QStringList({"cat", "hat"}));
        shot(w, QString("word-ladder-play-") + look.tag);
        key(w, Qt::Key_1);
        auto* d = screenKey(w, "d");
        ASSERT_TRUE(d);
        click(w, d);  // dot, from the on-screen keyboard
        ASSERT_EQ(c->climb().current(), "dot");
        // Selects the t of "dot", the last letter still to change.
        key(w, Qt::Key_3);
        click(w, screenKey(w, "g"));  // dog
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->roundEnd().title, "Perfect climb!");
        EXPECT_EQ(c->roundEnd().stars, 3);
        EXPECT_EQ(c->roundEnd().subtitle, QString::fromUtf8("CAT \u2192 DOG"));
        // At par the score is 100 less one point for every full ten seconds, so 90 still holds for
        // a climb of up to 109 seconds.
        EXPECT_GE(c->roundEnd().score, 90);
        shot(w, QString("word-ladder-over-") + look.tag, 900);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("word-ladder", 5);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "easy");
        // The stored outcome is "complete", although the round end on screen counts as a win.
        EXPECT_EQ(plays[0].toMap().value("outcome"), "complete");
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 2000));
        EXPECT_EQ(c->pendingCount(), 0);
        // Play again and give up: recorded as a loss with 0 points and no stars.
        c->setNextPuzzle({"cat", "dog", 4});
        c->start();
        // No waiting here: a puzzle set in advance skips the background work, so the climb begins
        // inside start().
        ASSERT_EQ(c->phase(), "playing");
        c->giveUp();
        EXPECT_EQ(c->roundEnd().title, "That ladder was slippery!");
        EXPECT_EQ(c->roundEnd().outcome, "lose");
        EXPECT_EQ(c->roundEnd().stars, 0);
        EXPECT_EQ(c->roundEnd().score, 0);
        const QVariantList after = results.historyForGame("word-ladder", 5);
        ASSERT_EQ(after.size(), 2);
        // History comes newest first, so entry 0 is the climb just given up.
        EXPECT_EQ(after[0].toMap().value("outcome"), "lose");
        EXPECT_EQ(warnings(), "");
    }
}

// Plays a race on a generated puzzle and checks the handoff, the fresh second climb and what is
// stored when neither climber scores.
TEST(WordLadderScreen, GeneratedPuzzleAndTwoPlayersWhoBothGiveUp) {
    AppWindow w("Maya", "dark", {1280, 900});
    auto* c = open<WordLadderController>(w, "word-ladder", 8);
    ASSERT_TRUE(c);
    c->setDifficulty("hard");
    c->setMode("multi");
    EXPECT_EQ(c->startLabel(), "Add 2 players to start");
    c->setPlayers({QVariantMap{{"name", "Ann"}, {"avatarKey", "fox"}}, QVariantMap{{"name", "Ben"}, {"avatarKey", "owl"}}});
    c->start();
    // No puzzle was set, so it is generated in the background and the phase changes some time
    // after start() returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "playing"; }, 5000));
    // Hard asks for a target six steps from the start, so par must be 6.
    EXPECT_EQ(c->climb().puzzle().par, 6);
    EXPECT_EQ(c->stepsText(), "0 / par 6");
    EXPECT_EQ(c->variant(), "hard-race");
    // Lets the first climber's clock pass one second. Without this the later check that the second
    // climber starts at 0 would pass even if the clock were not reset.
    QTest::qWait(1100);
    c->giveUp();
    ASSERT_EQ(c->phase(), "handoff");
    EXPECT_EQ(c->handoffScoreText(), "Ann scored 0!");
    EXPECT_EQ(c->handoffPassText(), QString::fromUtf8("Same ladder, fresh climb \u2014 pass the device to Ben"));
    shot(w, "word-ladder-handoff");
    auto* ready = w.find("wordLadderReady");
    ASSERT_TRUE(ready);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready->hasActiveFocus(); }, 2000));
    // Space presses the focused ready button, so the second climb starts the way a keyboard player
    // would start it.
    key(w, Qt::Key_Space);
    ASSERT_EQ(c->phase(), "playing");
    EXPECT_EQ(c->activePlayer(), 1);
    EXPECT_EQ(c->elapsed(), 0) << "the second climber's time starts at 0";
    EXPECT_EQ(c->climb().steps(), 0);
    c->giveUp();
    ASSERT_EQ(c->phase(), "over");
    // Both scores are 0, and winner() names nobody when neither climber has points.
    EXPECT_EQ(c->roundEnd().title, "It's a tie!");
    EXPECT_EQ(c->roundEnd().outcome, "draw");
    EXPECT_EQ(c->roundEnd().subtitle, "0 vs 0");
    StatsQueries results;
    const QVariantList plays = results.historyForGame("word-ladder", 5);
    // One race leaves two entries, one for each climber.
    ASSERT_EQ(plays.size(), 2);
    for (const auto& p : plays) {
        EXPECT_EQ(p.toMap().value("variant"), "hard-race");
        // The race itself is a draw, yet each climber is stored with a loss because giving up sets
        // that outcome per person.
        EXPECT_EQ(p.toMap().value("outcome"), "lose");
    }
    EXPECT_EQ(warnings(), "");
}
