// The Block Fit screen offscreen, played from the keyboard and the on-screen buttons with
// gravity on a fake step clock: moves, rotation and drops, the fall that waits for the
// block's last change, row clears and scoring, pausing with the window, Back, the end of a
// solo run with its record, and the two-player hand-over.
#include "games/puzzles/block-fit/BlockFitController.h"
#include "games/words-math/choice-kit/choice_screen_test.h"

#include <QWindow>

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {

const Look kAllLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"},
                          {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "small-light"}};

// Fills the bottom `rows` rows except column `hole`.
void fillRows(blockfit::Run& run, int rows, int hole) {
    for (int r = blockfit::kRows - rows; r < blockfit::kRows; ++r)
        for (int c = 0; c < blockfit::kCols; ++c)
            if (c != hole) run.well[static_cast<std::size_t>(r * blockfit::kCols + c)] = 5;
}

// Blocks the spawn area so the next lock ends the run.
void blockTheTop(blockfit::Run& run) {
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < blockfit::kCols; ++c)
            if (c != 0) run.well[static_cast<std::size_t>(r * blockfit::kCols + c)] = 6;
}

void pressOn(AppWindow& w, QQuickItem* item) {
    QTest::mousePress(w.window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}
void releaseOn(AppWindow& w, QQuickItem* item) {
    QTest::mouseRelease(w.window, Qt::LeftButton, {}, item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint());
}

}  // namespace

TEST(BlockFitScreen, SoloRunByKeyboardWithGravityOnAFakeStepClock) {
    for (const Look& look : kAllLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<BlockFitController>(w, "block-fit", 11);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->speed(), "easy");
        EXPECT_EQ(c->mode(), "solo");
        shot(w, QString("blockfit-menu-") + look.tag);
        c->useFakeStepClock();
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        auto* well = w.find("blockFitWell");
        ASSERT_TRUE(well);
        ASSERT_TRUE(QTest::qWaitFor([&] { return well->hasActiveFocus(); }, 2000));
        EXPECT_LE(well->mapToScene({well->width(), well->height()}).x(), look.size.width());
        EXPECT_LE(well->mapToScene({0, well->height()}).y(), look.size.height()) << "the whole well is in view";
        auto* drop = w.find("blockFit-hard");
        ASSERT_TRUE(drop);
        EXPECT_LE(drop->mapToScene({0, drop->height()}).y(), look.size.height()) << "the buttons are in view";
        ASSERT_TRUE(w.find("blockFitNext"));

        // Gravity: one row per interval, and every change of the block starts the wait again.
        EXPECT_EQ(c->gravityInterval(), 850);
        const int row = c->run().block.row;
        c->advanceSteps(849);
        EXPECT_EQ(c->run().block.row, row);
        c->advanceSteps(1);
        EXPECT_EQ(c->run().block.row, row + 1);
        c->advanceSteps(800);
        const int col = c->run().block.col;
        key(w, Qt::Key_Left);
        EXPECT_EQ(c->run().block.col, col - 1);
        c->advanceSteps(100);
        EXPECT_EQ(c->run().block.row, row + 1) << "the move postponed the fall";
        c->advanceSteps(750);
        EXPECT_EQ(c->run().block.row, row + 2);
        key(w, Qt::Key_Right);
        key(w, Qt::Key_Right);
        EXPECT_EQ(c->run().block.col, col + 1);
        const int rotation = c->run().block.rotation;
        key(w, Qt::Key_Up);
        EXPECT_TRUE(c->run().block.rotation == (rotation + 1) % 4 || c->run().block.type == 1);
        key(w, Qt::Key_Down);
        EXPECT_EQ(c->run().block.row, row + 3) << "soft drop is one step";
        EXPECT_EQ(c->score(), 0);

        // The buttons act on press, before any release.
        auto* left = w.find("blockFit-left");
        ASSERT_TRUE(left);
        const int before = c->run().block.col;
        pressOn(w, left);
        EXPECT_EQ(c->run().block.col, before - 1);
        releaseOn(w, left);
        EXPECT_EQ(c->run().block.col, before - 1) << "the release does not move it again";
        QTest::qWait(50);
        ASSERT_TRUE(QTest::qWaitFor([&] { return well->hasActiveFocus(); }, 1000)) << "keys still go to the well";

        // Space drops the block to the floor and the next one enters.
        const int next = c->run().nextType;
        key(w, Qt::Key_Space);
        EXPECT_EQ(c->run().block.type, next);
        EXPECT_EQ(c->run().block.row, blockfit::kSpawnRow);
        EXPECT_EQ(c->score(), 0) << "drops earn nothing";

        // Four rows at once at level 1: 800; the well drops what is left.
        blockfit::Run& run = c->run();
        run.well = blockfit::emptyWell();
        fillRows(run, 4, 9);
        run.block = {0, 1, -1, 9};  // a standing I over the gap
        c->touchBoard();
        shot(w, QString("blockfit-play-") + look.tag);
        key(w, Qt::Key_Space);
        EXPECT_EQ(c->lines(), 4);
        EXPECT_EQ(c->score(), 800);
        for (int cell = 0; cell < blockfit::kCells; ++cell) ASSERT_EQ(c->run().well[static_cast<std::size_t>(cell)], -1);
        // Eight lines make level 2 and a quicker fall; the clear that got there scored at level 1.
        c->run().lines = 6;
        fillRows(c->run(), 2, 9);
        c->run().block = {0, 1, -1, 9};
        c->touchBoard();
        key(w, Qt::Key_Space);
        EXPECT_EQ(c->lines(), 8);
        EXPECT_EQ(c->level(), 2);
        EXPECT_EQ(c->score(), 1100);
        EXPECT_EQ(c->gravityInterval(), 780);

        // The top fills up: the run ends, is scored and recorded.
        blockTheTop(c->run());
        c->run().nextType = 1;
        c->run().block = {1, 0, 5, 0};
        c->touchBoard();
        key(w, Qt::Key_Space);
        ASSERT_EQ(c->phase(), "over");
        EXPECT_FALSE(c->gravityPending());
        EXPECT_EQ(c->roundEnd().title, "Nicely stacked!");
        EXPECT_EQ(c->roundEnd().outcome, "win");
        EXPECT_EQ(c->roundEnd().subtitle, QString::fromUtf8("8 lines cleared \u00b7 level 2"));
        EXPECT_EQ(c->roundEnd().stars, 1);
        EXPECT_EQ(c->roundEnd().score, 1100);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 3000));
        EXPECT_EQ(c->pendingCount(), 0);
        shot(w, QString("blockfit-over-") + look.tag);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("block-fit", 5);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "easy");
        c->toMenu();
        EXPECT_EQ(c->bestText(), "Best on easy: 1100 points");
        EXPECT_EQ(warnings(), "");
    }
}

TEST(BlockFitScreen, RealGravityStopsOnPauseBackAndRestart) {
    AppWindow w("Maya", "dark", {360, 640});
    auto* c = open<BlockFitController>(w, "block-fit", 12);
    ASSERT_TRUE(c);
    c->setSpeed("hard");
    c->start();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->gravityInterval(), 420);
    EXPECT_TRUE(c->gravityPending());
    EXPECT_EQ(c->pendingCount(), 1) << "one gravity step waits, nothing else";
    key(w, Qt::Key_Left);
    EXPECT_EQ(c->pendingCount(), 1) << "a move replaces the wait, it does not add one";

    // Another window takes the focus: play pauses until Resume (Space here).
    QWindow other;
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    if (!QTest::qWaitFor([&] { return !w.window->isActive(); }, 1000)) c->setWindowActive(false);
    EXPECT_TRUE(c->paused());
    EXPECT_FALSE(c->gravityPending());
    EXPECT_EQ(c->pendingCount(), 0);
    const auto block = c->run().block;
    key(w, Qt::Key_Left);
    EXPECT_EQ(c->run().block.col, block.col) << "paused: keys do not move the block";
    shot(w, "blockfit-paused-small-dark");
    other.hide();
    w.window->requestActivate();
    EXPECT_TRUE(QTest::qWaitFor([&] { return w.window->isActive(); }, 1000));
    auto* well = w.find("blockFitWell");
    well->forceActiveFocus();
    key(w, Qt::Key_Space);
    EXPECT_FALSE(c->paused());
    EXPECT_TRUE(c->gravityPending());
    EXPECT_EQ(c->run().block.row, block.row) << "Space resumes, it does not drop";

    // The block falls by itself.
    const int row = c->run().block.row;
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->run().block.row > row; }, 3000));
    // Restart and Back leave nothing waiting behind.
    c->start();
    EXPECT_EQ(c->pendingCount(), 1);
    c->toMenu();
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_EQ(c->pendingCount(), 0);
    EXPECT_FALSE(c->gravityPending());
    // Leaving the screen mid-run takes the run and its gravity step with it.
    c->start();
    ASSERT_TRUE(c->gravityPending());
    QPointer<BlockFitController> gone(c);
    w.context->router()->navigate("/");
    ASSERT_TRUE(w.settle());
    ASSERT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }, 2000)) << "the screen and its controller are gone";
    QTest::qWait(500);  // longer than a gravity step: nothing may land after the screen went
    EXPECT_EQ(warnings(), "");
}

TEST(BlockFitScreen, TwoPlayersHandOverBetweenRunsAndRecordNothing) {
    for (const Look& look : {kAllLooks[0], kAllLooks[1]}) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<BlockFitController>(w, "block-fit", 13);
        ASSERT_TRUE(c);
        c->setMode("multi");
        EXPECT_FALSE(c->canStart());
        EXPECT_EQ(c->startLabel(), "Add 2 players to start");
        EXPECT_EQ(c->bestText(), "");
        c->setPlayers({QVariantMap{{"name", "Ann"}, {"avatarKey", "fox"}}, QVariantMap{{"name", "Ben"}, {"avatarKey", "owl"}}});
        ASSERT_TRUE(c->canStart());
        shot(w, QString("blockfit-multi-menu-") + look.tag);
        c->useFakeStepClock();
        c->start();
        ASSERT_TRUE(w.settle());
        // Ann clears one row (100) and then tops out.
        fillRows(c->run(), 1, 0);
        c->run().block = {0, 1, -1, 0};
        c->touchBoard();
        key(w, Qt::Key_Space);
        EXPECT_EQ(c->score(), 100);
        blockTheTop(c->run());
        c->run().block = {1, 0, 5, 8};
        c->run().nextType = 1;
        c->touchBoard();
        key(w, Qt::Key_Space);
        ASSERT_EQ(c->phase(), "handoff");
        EXPECT_FALSE(c->gravityPending());
        EXPECT_EQ(c->handoffScoreText(), "Ann scored 100!");
        EXPECT_EQ(c->handoffPassText(), "Pass the device to Ben");
        auto* ready = w.find("blockFitReady");
        ASSERT_TRUE(ready);
        ASSERT_TRUE(QTest::qWaitFor([&] { return ready->hasActiveFocus(); }, 2000)) << "\"I'm ready!\" takes the focus";
        shot(w, QString("blockfit-handoff-") + look.tag);
        key(w, Qt::Key_Return);
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_EQ(c->activePlayer(), 1);
        EXPECT_EQ(c->score(), 0);
        EXPECT_TRUE(c->gravityPending());
        // Ben also scores 100: a tie.
        fillRows(c->run(), 1, 0);
        c->run().block = {0, 1, -1, 0};
        c->touchBoard();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.find("blockFitWell")->hasActiveFocus(); }, 2000));
        key(w, Qt::Key_Space);
        blockTheTop(c->run());
        c->run().block = {1, 0, 5, 8};
        c->run().nextType = 1;
        c->touchBoard();
        key(w, Qt::Key_Space);
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->roundEnd().outcome, "draw");
        EXPECT_EQ(c->roundEnd().title, "It's a tie!");
        EXPECT_EQ(c->roundEnd().subtitle, "100 vs 100");
        EXPECT_EQ(c->winnerIndex(), -1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 3000));
        shot(w, QString("blockfit-multi-over-") + look.tag);
        StatsQueries results;
        EXPECT_EQ(results.historyForGame("block-fit", 5).size(), 0) << "two-player runs record nothing";
        EXPECT_EQ(warnings(), "");
    }
}
