// The 15 Puzzle screen offscreen: a scrambled board put in order from the keyboard (arrows
// slide into the gap; the focus ring with Enter works too) is scored and recorded.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "data/stats/StatsQueries.h"
#include "games/puzzles/fifteen-puzzle/FifteenPuzzleController.h"
#include "tests/support/app_window.h"
#include "tests/support/screen_test_kit.h"

#include <gtest/gtest.h>

#include <deque>
#include <map>

using namespace quorvy;

namespace {

// Settles after navigating so that the screen's controller can be found; callers must check for
// null.
FifteenPuzzleController* openGame(AppWindow& w) {
    w.context->router()->navigate("/game/fifteen-puzzle");
    if (!w.settle()) return nullptr;
    return findObject<FifteenPuzzleController>(w);
}

using screentest::shot;

// Sends the key to the window, not the controller, so the screen's own key handling and focus are
// tested as well.
void key(AppWindow& w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(w.window, k, mods); }

// The arrow keys that put a 3 × 3 board in order in the fewest slides (breadth-first search).
std::vector<Qt::Key> shortestArrows(const fifteen::Board& start) {
    using fifteen::Direction;
    const std::pair<Direction, Qt::Key> arrows[] = {{Direction::Up, Qt::Key_Up}, {Direction::Down, Qt::Key_Down},
                                                    {Direction::Left, Qt::Key_Left}, {Direction::Right, Qt::Key_Right}};
    // Maps each arrangement reached to the one before it and the arrow that led there; it doubles
    // as the visited set.
    std::map<std::vector<int>, std::pair<std::vector<int>, Qt::Key>> cameFrom;
    std::deque<fifteen::Board> queue{start};
    // The start needs an entry so the search never re-enters it. Its placeholder key stays out of
    // the result because the walk back stops at the start.
    cameFrom[start.cells] = {{}, Qt::Key_unknown};
    while (!queue.empty()) {
        const fifteen::Board b = queue.front();
        queue.pop_front();
        // The queue is first in, first out, so the first solved board taken from it is at the
        // smallest distance. A start already in order gives an empty path.
        if (b.isSolved()) {
            std::vector<Qt::Key> path;
            // Follows the links back from the solved board, inserting at the front so the arrows
            // come out in playing order.
            for (auto at = b.cells; at != start.cells; at = cameFrom[at].first) path.insert(path.begin(), cameFrom[at].second);
            return path;
        }
        for (const auto& [direction, arrow] : arrows) {
            fifteen::Board next = b;
            const auto cell = fifteen::tileMovingToward(b, direction);
            // The order of these tests matters: the cell is checked before it is dereferenced, and
            // slide() changes next before its cells are looked up.
            if (!cell || !fifteen::slide(next, *cell) || cameFrom.count(next.cells)) continue;
            // Recorded when queued rather than when taken out, so no arrangement enters the queue
            // twice.
            cameFrom[next.cells] = {b.cells, arrow};
            queue.push_back(next);
        }
    }
    // Reached only when no sequence of slides puts the start in order.
    return {};
}

struct Look {
    const char* theme;
    QSize size;
    const char* tag;
};
// Each theme is paired with each window size once; the tag keeps the screenshot names apart.
const Look kLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"},
                       {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "small-light"}};

}  // namespace

TEST(FifteenPuzzleScreen, BoardPutInOrderFromTheKeyboardIsScoredAndRecorded) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openGame(w);
        ASSERT_TRUE(c);
        ASSERT_EQ(c->sizeId(), "3x3");
        shot(w, QString("fifteen-menu-") + look.tag);
        // Must come before start(), which draws the scramble from this source.
        c->setRandom(seededRandom(5));
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        ASSERT_FALSE(c->board().isSolved());
        auto* board = w.find("fifteenBoard");
        ASSERT_TRUE(board);
        EXPECT_TRUE(board->hasActiveFocus());
        EXPECT_LE(board->width(), look.size.width() - 20);

        // The focus ring starts on the gap; Enter there does nothing.
        const int gap = c->board().gap();
        EXPECT_EQ(c->focusCell(), gap);
        key(w, Qt::Key_Return);
        EXPECT_EQ(c->moves(), 0);
        // A tile diagonal to the gap does not move.
        const int n = c->size();
        // One row and one column away from the gap, turning inward at the top and left edges so
        // the cell stays on the board. On a 3 × 3 board gap 4 gives 4 − 3 − 1 = 0, and gap 0 gives
        // 0 + 3 + 1 = 4.
        const int diagonal = (gap / n == 0 ? gap + n : gap - n) + (gap % n == 0 ? 1 : -1);
        c->tap(diagonal);
        EXPECT_EQ(c->moves(), 0);
        // Shift+arrows move the ring to a neighbour of the gap; Enter slides it in.
        key(w, gap / n == 0 ? Qt::Key_Down : Qt::Key_Up, Qt::ShiftModifier);
        const int neighbour = c->focusCell();
        ASSERT_NE(neighbour, gap);
        // Remember the tile now, since Enter will move it into the gap's old cell.
        const int tile = c->board().cells[static_cast<std::size_t>(neighbour)];
        key(w, Qt::Key_Return);
        EXPECT_EQ(c->moves(), 1);
        EXPECT_EQ(c->board().cells[static_cast<std::size_t>(gap)], tile);
        EXPECT_EQ(c->focusCell(), gap) << "the ring follows the tile";
        shot(w, QString("fifteen-play-") + look.tag);

        // Finish with the arrows along a shortest path.
        const std::vector<Qt::Key> path = shortestArrows(c->board());
        // An empty path would mean that the single slide had already solved the board or that no
        // solution exists.
        ASSERT_FALSE(path.empty());
        for (Qt::Key arrow : path) key(w, arrow);
        ASSERT_EQ(c->phase(), "over");
        // The slide made with Enter counts as well as the arrows.
        const int moves = 1 + static_cast<int>(path.size());
        EXPECT_EQ(c->moves(), moves);
        EXPECT_EQ(c->roundEnd().subtitle, QString("3 × 3 solved in %1 moves").arg(moves));
        EXPECT_EQ(c->roundEnd().score, fifteen::score(3, 40, moves, c->elapsed()));
        // With the Enter slide that is at most 1 + 31 = 32 moves, within the par of 40.
        EXPECT_EQ(c->roundEnd().stars, 3) << "a 3 × 3 board never needs more than 31 slides";
        EXPECT_TRUE(c->roundEnd().isNewBest);
        shot(w, QString("fifteen-over-") + look.tag);

        StatsQueries results;
        const QVariantList plays = results.historyForGame("fifteen-puzzle", 10);
        // Exactly one play, and a new best above, hold for every look only if each window starts
        // without earlier results.
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "3x3");
        EXPECT_EQ(plays[0].toMap().value("outcome"), "complete");
        c->toMenu();
        EXPECT_EQ(c->bestText(), QString("Best on 3 × 3: %1 points").arg(c->roundEnd().score));
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

TEST(FifteenPuzzleScreen, LargerBoardsFitTheWindowAndArrowsAtTheEdgeDoNothing) {
    AppWindow w("Maya", "light", {360, 640});
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    // The size has to be set before start(), because it is ignored while a board is in play.
    c->setSizeId("5x5");
    c->setRandom(seededRandom(8));
    c->start();
    ASSERT_TRUE(w.settle());
    auto* board = w.find("fifteenBoard");
    ASSERT_TRUE(board);
    EXPECT_LE(board->width(), 340);
    EXPECT_EQ(c->tiles().size(), 25);
    shot(w, "fifteen-play-5x5-small-light");
    // Drive the gap to the top row, then an arrow with no tile above the gap to pull does nothing.
    while (c->board().gap() >= 5) key(w, Qt::Key_Down);
    // Each Down pulls the tile above into the gap and so lifts the gap one row, for example 22,
    // 17, 12, 7, 2. Those slides count as moves, so the count is taken only now.
    const int moves = c->moves();
    // With the gap in the top row no tile can move down, so the key press never reaches tap().
    key(w, Qt::Key_Down);
    EXPECT_EQ(c->moves(), moves);
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
