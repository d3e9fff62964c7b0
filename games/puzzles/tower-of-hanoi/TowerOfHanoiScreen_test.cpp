// The Tower of Hanoi screen offscreen: a tower moved from the keyboard (digits, and arrows
// with Enter) is scored, titled and recorded; an illegal drop costs no move.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "data/stats/StatsQueries.h"
#include "games/puzzles/tower-of-hanoi/TowerOfHanoiController.h"
#include "tests/support/app_window.h"
#include "tests/support/screen_test_kit.h"

#include <gtest/gtest.h>

using namespace quorvy;

namespace {

TowerOfHanoiController* openGame(AppWindow& w) {
    // Routing to the game creates the screen, so the controller can be looked up only after the
    // window settles. A null result is left for the caller to assert on.
    w.context->router()->navigate("/game/tower-of-hanoi");
    if (!w.settle()) return nullptr;
    return findObject<TowerOfHanoiController>(w);
}

using screentest::shot;

void key(AppWindow& w, Qt::Key k) { QTest::keyClick(w.window, k); }
// Pegs are 0-based while the keys start at 1, so peg 2 is pressed as Key_3. The digit key codes
// are consecutive, which makes the addition valid.
void digit(AppWindow& w, int peg) { key(w, static_cast<Qt::Key>(Qt::Key_1 + peg)); }

// Taps peg `peg` by walking the focus ring there with the arrows and pressing Enter.
void arrowsTo(AppWindow& w, TowerOfHanoiController* c, int peg) {
    while (c->focusPeg() < peg) key(w, Qt::Key_Right);
    while (c->focusPeg() > peg) key(w, Qt::Key_Left);
    // The loops above read the focus back from the controller, so this works from wherever the
    // previous tap left it.
    key(w, Qt::Key_Return);
}

// The classic recursive solution as (from, to) pairs.
void solution(int n, int from, int to, int via, std::vector<std::pair<int, int>>& out) {
    // For three disks from peg 0 to peg 2 the recursion yields (0,2), (0,1), (2,1), (0,2), (1,0),
    // (1,2), (0,2), which is seven moves.
    if (n == 0) return;
    solution(n - 1, from, via, to, out);
    out.emplace_back(from, to);
    solution(n - 1, via, to, from, out);
}

struct Look {
    const char* theme;
    QSize size;
    const char* tag;
    int disks;
};
// Each theme is paired with both window sizes, and each entry has its own disk count and so its
// own variant key.
const Look kLooks[] = {{"light", {1280, 900}, "wide-light", 3}, {"dark", {360, 640}, "small-dark", 7},
                       {"dark", {1280, 900}, "wide-dark", 5}, {"light", {360, 640}, "small-light", 4}};

}  // namespace

TEST(TowerOfHanoiScreen, TowerMovedFromTheKeyboardIsScoredAndRecorded) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openGame(w);
        ASSERT_TRUE(c);
        c->setDisks(look.disks);
        ASSERT_TRUE(w.settle());
        shot(w, QString("hanoi-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_EQ(c->variant(), QString("%1-disks").arg(look.disks));
        auto* stage = w.find("hanoiStage");
        ASSERT_TRUE(stage);
        EXPECT_TRUE(stage->hasActiveFocus());
        EXPECT_LE(stage->width(), look.size.width() - 20);

        std::vector<std::pair<int, int>> moves;
        solution(look.disks, 0, 2, 1, moves);
        // First move by digits, then an illegal drop (the next disk onto the smaller one).
        digit(w, moves[0].first);
        EXPECT_EQ(c->selectedPeg(), moves[0].first);
        shot(w, QString("hanoi-play-") + look.tag);
        digit(w, moves[0].second);
        EXPECT_EQ(c->moves(), 1);
        digit(w, 0);
        digit(w, moves[0].second);
        EXPECT_EQ(c->moves(), 1) << "an illegal drop costs no move";
        EXPECT_EQ(c->selectedPeg(), -1) << "and drops the selection";
        // The rest alternately by digits and by arrows with Enter.
        for (std::size_t i = 1; i < moves.size(); ++i) {
            if (i % 2) {
                arrowsTo(w, c, moves[i].first);
                arrowsTo(w, c, moves[i].second);
            } else {
                digit(w, moves[i].first);
                digit(w, moves[i].second);
            }
        }
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->moves(), c->minimum());
        EXPECT_EQ(c->roundEnd().title, "Perfect solution!");
        EXPECT_EQ(c->roundEnd().subtitle, QString("%1 moves (minimum possible: %1)").arg(c->minimum()));
        EXPECT_EQ(c->roundEnd().stars, 3);
        EXPECT_EQ(c->roundEnd().score, hanoi::score(look.disks, c->minimum(), c->elapsed()));
        EXPECT_TRUE(c->roundEnd().isNewBest);
        shot(w, QString("hanoi-over-") + look.tag);

        StatsQueries results;
        const QVariantList plays = results.historyForGame("tower-of-hanoi", 10);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), c->variant());
        c->toMenu();
        EXPECT_EQ(c->bestText(), QString("Best with %1 disks: %2 points").arg(look.disks).arg(c->roundEnd().score));
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

TEST(TowerOfHanoiScreen, ASlowerSolutionIsRebuiltNotPerfect) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    c->start();
    // Disk 1 to the middle and back costs two moves, then the shortest solution.
    for (int peg : {0, 1, 1, 0}) c->tapPeg(peg);
    std::vector<std::pair<int, int>> moves;
    solution(3, 0, 2, 1, moves);
    for (auto [from, to] : moves) {
        c->tapPeg(from);
        c->tapPeg(to);
    }
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->moves(), 9);
    EXPECT_EQ(c->roundEnd().title, "Tower rebuilt!");
    EXPECT_EQ(c->roundEnd().stars, 2);
    EXPECT_EQ(c->roundEnd().subtitle, "9 moves (minimum possible: 7)");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
