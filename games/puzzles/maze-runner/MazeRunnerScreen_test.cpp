// The Maze Runner screen offscreen: a maze walked from the keyboard along its shortest path is
// scored and recorded; walls, the pad and swipes (at least 24 px, the larger displacement
// deciding) move the mouse as they should; the largest maze is off on a small screen.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "data/stats/StatsQueries.h"
#include "games/puzzles/maze-runner/MazeRunnerController.h"
#include "tests/support/app_window.h"
#include "tests/support/screen_test_kit.h"

#include <gtest/gtest.h>

using namespace quorvy;

namespace {

MazeRunnerController* openMaze(AppWindow& w) {
    w.context->router()->navigate("/game/maze-runner");
    if (!w.settle()) return nullptr;
    return findObject<MazeRunnerController>(w);
}

using screentest::shot;

void key(AppWindow& w, Qt::Key k) { QTest::keyClick(w.window, k); }

bool waitForPanel(AppWindow& w, GameController* c) {
    for (int i = 0; i < 200 && !c->panelOpen(); ++i) QTest::qWait(10);
    QTest::qWait(60);
    w.settle();
    return c->panelOpen();
}

// The keys of the shortest route from the mouse to the cheese, found from the walls alone.
std::vector<Qt::Key> shortestKeys(const maze::Maze& m, int from, bool wasd) {
    const std::vector<int> toEnd = maze::distancesFrom(m, m.lastCell());
    const std::pair<maze::Direction, Qt::Key> arrows[] = {
        {maze::Direction::Up, wasd ? Qt::Key_W : Qt::Key_Up}, {maze::Direction::Down, wasd ? Qt::Key_S : Qt::Key_Down},
        {maze::Direction::Left, wasd ? Qt::Key_A : Qt::Key_Left}, {maze::Direction::Right, wasd ? Qt::Key_D : Qt::Key_Right}};
    std::vector<Qt::Key> keys;
    for (int at = from; at != m.lastCell();) {
        for (const auto& [d, k] : arrows) {
            const auto next = m.open(at, d);
            if (next && toEnd[static_cast<std::size_t>(*next)] == toEnd[static_cast<std::size_t>(at)] - 1) {
                keys.push_back(k);
                at = *next;
                break;
            }
        }
    }
    return keys;
}

// A drag on the maze from its centre by (dx, dy).
void swipe(AppWindow& w, QQuickItem* board, double dx, double dy) {
    const QPoint from = board->mapToScene(QPointF(board->width() / 2, board->height() / 2)).toPoint();
    const QPoint to = from + QPoint(static_cast<int>(dx), static_cast<int>(dy));
    QTest::mousePress(w.window, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(w.window, (from + to) / 2);
    QTest::mouseMove(w.window, to);
    QTest::mouseRelease(w.window, Qt::LeftButton, Qt::NoModifier, to);
}

// Presses (and holds) one button of the on-screen pad; it acts on the press.
bool pressPad(AppWindow& w, const QString& direction) {
    for (QQuickItem* item : w.allItems()) {
        if (item->property("direction").toString() != direction || !item->property("angle").isValid() || !item->isVisible()) continue;
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        QTest::mousePress(w.window, Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(w.window, Qt::LeftButton, Qt::NoModifier, at);
        return true;
    }
    return false;
}

struct Look {
    const char* theme;
    QSize size;
    const char* tag;
};
const Look kLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"},
                       {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "small-light"}};

}  // namespace

TEST(MazeRunnerScreen, AMazeWalkedFromTheKeyboardIsScoredAndRecorded) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.tag);
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openMaze(w);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->sizeId(), "easy");
        shot(w, QString("maze-menu-") + look.tag);
        c->setRandom(seededRandom(11));
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        ASSERT_TRUE(maze::isSpanningTree(c->maze()));
        auto* board = w.find("mazeBoard");
        ASSERT_TRUE(board);
        EXPECT_TRUE(board->hasActiveFocus());
        EXPECT_LE(board->width(), look.size.width() - 24);
        EXPECT_LE(board->mapToScene(QPointF(0, board->height())).y(), look.size.height());

        // Up and left from the corner are the grid's edge: nothing moves, nothing counts.
        key(w, Qt::Key_Up);
        key(w, Qt::Key_A);
        EXPECT_EQ(c->moves(), 0);
        EXPECT_EQ(c->position(), 0);
        // Half the way with the arrows, the rest with WASD.
        const std::vector<Qt::Key> first = shortestKeys(c->maze(), 0, false);
        const std::size_t half = first.size() / 2;
        for (std::size_t i = 0; i < half; ++i) key(w, first[i]);
        EXPECT_EQ(c->moves(), static_cast<int>(half));
        EXPECT_EQ(c->trail().size(), static_cast<int>(half)) << "every visited cell but the mouse's";
        shot(w, QString("maze-play-") + look.tag);
        for (Qt::Key k : shortestKeys(c->maze(), c->position(), true)) key(w, k);
        ASSERT_EQ(c->phase(), "over");
        const int shortest = c->maze().shortestPath;
        EXPECT_EQ(c->moves(), shortest);
        EXPECT_EQ(c->roundEnd().title, "Cheese secured!");
        EXPECT_EQ(c->roundEnd().subtitle, QString("Solved in %1 moves (shortest possible: %1)").arg(shortest));
        EXPECT_EQ(c->roundEnd().score, maze::score(shortest, shortest, c->elapsed()));
        EXPECT_EQ(c->roundEnd().stars, 3);
        EXPECT_TRUE(c->roundEnd().isNewBest);
        ASSERT_TRUE(waitForPanel(w, c));
        shot(w, QString("maze-over-") + look.tag);

        StatsQueries results;
        const QVariantList plays = results.historyForGame("maze-runner", 10);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "easy");
        EXPECT_EQ(plays[0].toMap().value("outcome"), "complete");
        const double score = c->roundEnd().score;
        // Play again (Enter on the focused button) builds a new maze.
        key(w, Qt::Key_Return);
        ASSERT_TRUE(w.settle());
        EXPECT_EQ(c->phase(), "playing");
        EXPECT_EQ(c->moves(), 0);
        EXPECT_EQ(c->elapsed(), 0);
        c->toMenu();
        EXPECT_EQ(c->bestText(), QString("Best on Easy: %1 points").arg(score));
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

TEST(MazeRunnerScreen, SwipesAndThePadMoveTheMouseAndTheLargestMazeNeedsRoom) {
    AppWindow w("Maya", "light", {1280, 900});
    auto* c = openMaze(w);
    ASSERT_TRUE(c);
    c->setSizeId("hard");
    c->setRandom(seededRandom(3));
    c->start();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->columns(), 21);
    auto* board = w.find("mazeBoard");
    ASSERT_TRUE(board);
    EXPECT_LE(board->mapToScene(QPointF(0, board->height())).y(), 900);
    shot(w, "maze-play-hard-wide-light");

    const maze::Maze& m = c->maze();
    const bool right = m.open(0, maze::Direction::Right).has_value();
    // A short drag is not a swipe.
    swipe(w, board, right ? 20 : 0, right ? 0 : 20);
    EXPECT_EQ(c->moves(), 0);
    // A swipe into the edge is a blocked move; a mostly-sideways swipe goes sideways.
    swipe(w, board, -60, 20);
    EXPECT_EQ(c->moves(), 0);
    if (right) swipe(w, board, 60, -25);
    else swipe(w, board, 25, 60);
    EXPECT_EQ(c->moves(), 1);
    EXPECT_EQ(c->position(), right ? 1 : 21);
    EXPECT_TRUE(board->hasActiveFocus());
    // The pad acts when pressed: back to the start.
    ASSERT_TRUE(pressPad(w, right ? "left" : "up"));
    EXPECT_EQ(c->position(), 0);
    EXPECT_EQ(c->moves(), 2) << "walking back over the trail still counts";
    c->toMenu();

    // On a small screen the largest maze is off and the choice falls back to the first size.
    w.window->resize(360, 640);
    QTest::qWait(100);
    ASSERT_TRUE(w.settle());
    QTest::qWait(50);
    EXPECT_EQ(c->sizeId(), "easy");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
