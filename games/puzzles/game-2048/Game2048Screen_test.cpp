// The 2048 screen offscreen: a classic run played with arrows, WASD and swipes through the
// real window until no move is left; timed runs that end by being stuck or by the clock
// name what ended them; the clock waits while the window is in the background and stops on Back.
#include "games/puzzles/game-2048/Game2048Controller.h"
#include "games/words-math/choice-kit/choice_screen_test.h"

#include <QWindow>

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {

const Look kAllLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"},
                          {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "small-light"}};

int tileCount(const Game2048Controller* c) {
    int n = 0;
    for (int v : c->run().grid) n += v != 0;
    return n;
}

// A swipe on the board from its centre by (dx, dy) pixels.
void swipe(AppWindow& w, QQuickItem* board, int dx, int dy) {
    const QPoint from = board->mapToScene(QPointF(board->width() / 2, board->height() / 2)).toPoint();
    const QPoint to = from + QPoint(dx, dy);
    QTest::mousePress(w.window, Qt::LeftButton, {}, from);
    for (int i = 1; i <= 4; ++i) QTest::mouseMove(w.window, from + (to - from) * i / 4, 5);
    QTest::mouseRelease(w.window, Qt::LeftButton, {}, to);
}

// No move is possible on this grid except the ones its top row allows.
const g2048::Grid kNearlyStuck{0, 8, 2, 8,
                               2, 8, 2, 8,
                               8, 2, 8, 2,
                               2, 8, 2, 8};

}  // namespace

TEST(Game2048Screen, ClassicRunPlayedByKeysAndSwipesEndsWithNoMovesLeft) {
    for (const Look& look : kAllLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<Game2048Controller>(w, "game-2048", 5);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->mode(), "classic");
        shot(w, QString("g2048-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_EQ(tileCount(c), 2);
        auto* board = w.find("game2048Board");
        ASSERT_TRUE(board);
        ASSERT_TRUE(QTest::qWaitFor([&] { return board->hasActiveFocus(); }, 2000));
        EXPECT_LE(board->width(), look.size.width() - 20);
        EXPECT_LE(board->mapToScene({0, board->height()}).y(), look.size.height()) << "the board fits the window";

        // Arrows and WASD move tiles; each move that changes the grid adds one tile.
        int moves = 0;
        for (Qt::Key k : {Qt::Key_Left, Qt::Key_Down, Qt::Key_D, Qt::Key_S, Qt::Key_A, Qt::Key_W, Qt::Key_Right, Qt::Key_Up}) {
            const g2048::Grid before = c->run().grid;
            const int tiles = tileCount(c);
            const int score = c->score();
            key(w, k);
            if (c->run().grid == before) continue;
            ++moves;
            EXPECT_LE(tileCount(c), tiles + 1);
            EXPECT_GE(c->score(), score);
        }
        EXPECT_GT(moves, 0);
        // A move that changes nothing adds nothing: pack everything to the left, then left again.
        c->setGrid({2, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 0});
        key(w, Qt::Key_Left);
        EXPECT_EQ(tileCount(c), 3);
        // Swipes: too short does nothing, a long one moves the tiles right.
        swipe(w, board, 12, 3);
        EXPECT_EQ(tileCount(c), 3);
        swipe(w, board, 80, 10);
        EXPECT_EQ(c->run().grid[3], 2);
        EXPECT_EQ(c->run().grid[7], 4);
        EXPECT_EQ(c->run().grid[15], 8);
        EXPECT_EQ(tileCount(c), 4);
        // Merges score their sum.
        c->setGrid({2, 2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        const int before = c->score();
        key(w, Qt::Key_A);
        EXPECT_EQ(c->run().grid[0], 4);
        EXPECT_EQ(c->run().grid[1], 4);
        EXPECT_EQ(c->score(), before + 8);
        EXPECT_EQ(c->tiles()->rowCount(), 5) << "two merged-away tiles fade while three remain";
        shot(w, QString("g2048-play-") + look.tag);
        // Every colour of the table, with the smaller numbers from 128 and 1024.
        c->setGrid({2, 4, 8, 16, 32, 64, 128, 256, 512, 1024, 2048, 4096, 8192, 0, 0, 0});
        auto* tiles = c->tiles();
        ASSERT_EQ(tiles->rowCount(), 13);
        for (int row = 0; row < 13; ++row) {
            const QModelIndex i = tiles->index(row);
            const int value = tiles->data(i, Game2048TileModel::ValueRole).toInt();
            EXPECT_EQ(tiles->data(i, Game2048TileModel::BackgroundRole).toString(),
                      GameController::text(g2048::tileStyle(value).background));
        }
        shot(w, QString("g2048-colours-") + look.tag);

        // Stuck after the next move: the run ends and says so.
        c->setGrid(kNearlyStuck);
        c->setRandom([] { return 0.95; });  // the spawn is a 4 on the only empty cell
        key(w, Qt::Key_Left);
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->roundEnd().title, "No moves left!");
        EXPECT_EQ(c->roundEnd().subtitle, "Highest tile: 8");
        EXPECT_EQ(c->roundEnd().outcome, c->score() >= 2000 ? "win" : "lose");
        EXPECT_EQ(c->roundEnd().score, c->score());
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 3000));
        EXPECT_EQ(c->pendingCount(), 0);
        shot(w, QString("g2048-over-") + look.tag);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("game-2048", 5);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "classic");
        c->toMenu();
        EXPECT_EQ(c->bestText(), QString("Best classic score: %1").arg(c->roundEnd().score));
        EXPECT_EQ(warnings(), "");
    }
}

TEST(Game2048Screen, TimedRunsNameWhatEndedThemAndTheClockStopsWithTheScreen) {
    AppWindow w("Maya", "light", {1280, 900});
    auto* c = open<Game2048Controller>(w, "game-2048", 9);
    ASSERT_TRUE(c);
    c->setMode("timed");
    c->setTickMs(60000);
    c->start();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->remaining(), 180);
    EXPECT_EQ(c->remainingText(), "3:00");
    EXPECT_TRUE(c->countdownRunning());
    shot(w, "g2048-timed-play");

    // Stuck with time left: "No moves left!", not "Time's up!".
    c->setGrid(kNearlyStuck);
    c->setRandom([] { return 0.95; });
    key(w, Qt::Key_Left);
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->roundEnd().title, "No moves left!");
    EXPECT_FALSE(c->countdownRunning());

    // The clock runs out: "Time's up!"; reaching 2048 on the way keeps it running.
    c->setRandom(seededRandom(3));
    c->setTickMs(4);
    c->start();
    c->setGrid({1024, 1024, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    key(w, Qt::Key_Left);
    EXPECT_TRUE(c->reached());
    EXPECT_EQ(c->phase(), "playing");
    EXPECT_TRUE(c->countdownRunning());
    auto* banner = w.find("game2048Banner");
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->isVisible());
    shot(w, "g2048-banner", 100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 5000));
    EXPECT_EQ(c->remaining(), 0);
    EXPECT_EQ(c->roundEnd().title, "You made 2048!");
    EXPECT_EQ(c->roundEnd().stars, 3);

    c->setTickMs(4);
    c->start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 5000));
    EXPECT_EQ(c->roundEnd().title, "Time's up!");
    StatsQueries results;
    const QVariantList plays = results.historyForGame("game-2048", 5);
    ASSERT_EQ(plays.size(), 3);
    EXPECT_EQ(plays[0].toMap().value("variant"), "timed");

    // Another window takes the focus: the clock waits, and goes on when the board is back.
    c->setTickMs(60000);
    c->start();
    ASSERT_TRUE(c->countdownRunning());
    QWindow other;
    other.resize(100, 100);
    other.show();
    other.requestActivate();
    if (QTest::qWaitFor([&] { return !w.window->isActive(); }, 1000)) {
        EXPECT_FALSE(c->countdownRunning()) << "the clock waits while the window is in the background";
        w.window->requestActivate();
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.window->isActive(); }, 1000));
        EXPECT_TRUE(c->countdownRunning());
    } else {
        c->setWindowActive(false);
        EXPECT_FALSE(c->countdownRunning());
        c->setWindowActive(true);
        EXPECT_TRUE(c->countdownRunning());
    }
    other.hide();
    // Back drops the run and every pending step.
    c->toMenu();
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_EQ(c->pendingCount(), 0);
    EXPECT_EQ(warnings(), "");
}
