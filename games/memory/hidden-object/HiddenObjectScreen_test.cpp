// Hidden Object Hunt through the real screen: a solo hunt by clicks on the visible parts of
// tilted, stacked targets and by keyboard, a time-out on the fake clock, and two players
// taking turns.

#include "data/stats/StatsQueries.h"
#include "games/memory/hidden-object/HiddenObjectController.h"
#include "games/memory/scene-kit/ScenesScreen_support.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

using namespace quorvy;
using Screen = scenetest::Screen<HiddenObjectController>;

namespace {

// A point of item `index` that no later item covers, or nothing.
std::optional<QPointF> visiblePoint(const HiddenObjectController& c, int index) {
    // Samples the item's square in steps of a tenth of its size and asks the game's own hit test
    // which item is on top. No result means that no sampled point hit the item; a very thin
    // visible strip can be missed.
    const auto boxes = hiddenobject::hitBoxes(c.hunt().scene, c.sceneWidth(), c.sceneHeight(), c.glyphScale());
    const hiddenobject::Placed p = c.placedAt(index);
    for (double fy = -0.5; fy <= 0.5; fy += 0.1)
        for (double fx = -0.5; fx <= 0.5; fx += 0.1) {
            const double x = p.cx + fx * p.size, y = p.cy + fy * p.size;
            if (scenekit::topmostHit(boxes, x, y) == index) return QPointF(x, y);
        }
    return std::nullopt;
}

// Sends a real mouse click through the window, so the view's own conversion to scene coordinates
// is tested as well.
void clickScene(Screen& s, QPointF p) {
    QQuickItem* scene = s.w.find("huntScene");
    QTest::mouseClick(s.w.window, Qt::LeftButton, {}, scene->mapToScene(p).toPoint());
}

}  // namespace

TEST(HiddenObjectScreen, SoloHuntByMouseAndKeyboard) {
    Screen s("/game/hidden-object", "hidden-object");
    ASSERT_TRUE(s.c);
    EXPECT_EQ(s.c->startLabel(), "Start hunting");
    s.shot("menu");
    s.c->start();
    ASSERT_EQ(s.c->phase(), "playing");
    // Easy has 5 targets and 45 clutter items. The list fills only once the scene has a size,
    // hence the wait.
    ASSERT_EVENTUALLY(s.c->items().size() == 50, 1000);
    EXPECT_EQ(s.c->countdownText(), "2:00");
    s.shot("play");

    // A click on a clutter item's visible part is a miss.
    int clutter = 0;
    while (s.c->hunt().scene.items[clutter].target || !visiblePoint(*s.c, clutter)) ++clutter;
    clickScene(s, *visiblePoint(*s.c, clutter));
    EXPECT_EQ(s.c->wrong(), 1);

    // The keyboard ring: arrows move it onto an item, Enter picks what it is on.
    s.key(Qt::Key_Right);
    ASSERT_GE(s.c->focusIndex(), 0);
    s.key(Qt::Key_Down);
    const int ringed = s.c->focusIndex();
    // Read before Enter is pressed, since the ring may sit on a target or on clutter depending on
    // the scene. The clutter click already counted one miss, so a second one gives 2.
    const bool wasTarget = s.c->hunt().scene.items[ringed].target;
    s.key(Qt::Key_Return);
    EXPECT_EQ(s.c->found(), wasTarget ? 1 : 0);
    EXPECT_EQ(s.c->wrong(), wasTarget ? 1 : 2);

    s.advance(30'000);
    EXPECT_EQ(s.c->countdownText(), "1:30");
    int viaKeyboard = 0;
    for (int i = 0; i < static_cast<int>(s.c->hunt().scene.items.size()) && s.c->phase() == "playing"; ++i) {
        // Found targets are skipped because picking one again counts as a miss and would lower the
        // score. The phase check stops the loop when the last target ends the hunt.
        if (!s.c->hunt().scene.items[i].target || s.c->hunt().foundIds.count(i)) continue;
        if (const auto p = visiblePoint(*s.c, i)) clickScene(s, *p);
        else { s.c->pickItem(i); ++viaKeyboard; }  // wholly covered: only the ring reaches it
        if (s.c->found() == 3) s.shot("found");
    }
    ASSERT_EQ(s.c->phase(), "over");
    const int wrong = s.c->wrong();
    EXPECT_EQ(s.c->roundEnd().title, "Master detective!");
    EXPECT_EQ(s.c->roundEnd().subtitle, "You found 5 of 5 hidden objects");
    // 100 points per find, 2 for each of the 90 seconds left and minus 10 per miss: with one miss
    // that is 500 + 180 - 10 = 670.
    EXPECT_EQ(s.c->roundEnd().score, 500 + 2 * 90 - 10 * wrong);
    EXPECT_EQ(s.c->roundEnd().stars, 3);
    s.shot("over");
    const QVariantList plays = StatsQueries().historyForGame("hidden-object", 10);
    ASSERT_EQ(plays.size(), 1);
    EXPECT_EQ(plays[0].toMap().value("variant"), "easy");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(HiddenObjectScreen, TimeRunsOutOnTheFakeClock) {
    Screen s("/game/hidden-object", "hidden-object");
    ASSERT_TRUE(s.c);
    s.c->setDifficulty("medium");
    s.c->start();
    ASSERT_EVENTUALLY(!s.c->items().isEmpty(), 1000);
    // Medium lasts 150 seconds, so 130 leave 20, and the next step uses up exactly the rest.
    s.advance(130'000);
    EXPECT_EQ(s.c->countdownText(), "0:20");
    s.advance(20'000);
    ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("over"), 1000);
    EXPECT_EQ(s.c->roundEnd().title, "Time's up!");
    EXPECT_EQ(s.c->roundEnd().outcome, "lose");
    EXPECT_EQ(s.c->roundEnd().score, 0);
    EXPECT_EQ(s.c->roundEnd().stars, 0);
}

TEST(HiddenObjectScreen, TwoPlayersAlternateAndNothingIsRecorded) {
    Screen s("/game/hidden-object", "hidden-object");
    ASSERT_TRUE(s.c);
    s.c->setMode("multi");
    EXPECT_EQ(s.c->startLabel(), "Add 2 players to start");
    EXPECT_FALSE(s.c->canStart());
    s.c->setParticipants({QVariantMap{{"name", "Maya"}, {"avatarKey", "cat"}}, QVariantMap{{"name", "Sam"}, {"avatarKey", "owl"}}});
    ASSERT_TRUE(s.c->canStart());
    s.shot("menu-multi");
    s.c->start();
    ASSERT_EVENTUALLY(!s.c->items().isEmpty(), 1000);
    std::vector<int> targets;
    // The ids serve as indexes for pickItem, which bypasses the hit test, so covered targets can
    // be picked as well.
    for (const auto& it : s.c->hunt().scene.items) if (it.target) targets.push_back(it.id);
    EXPECT_EQ(s.c->activePlayer(), 0);
    s.c->clickAt(-50, -50);  // outside every item: a miss passes the turn
    EXPECT_EQ(s.c->activePlayer(), 1);
    // The second player finds two targets here and then loses the turn on a repeat. The first
    // player takes the remaining three and wins 3 to 2.
    s.c->pickItem(targets[0]);
    s.c->pickItem(targets[1]);
    EXPECT_EQ(s.c->activePlayer(), 1) << "finds keep the turn";
    s.c->pickItem(targets[1]);  // already found: a miss
    EXPECT_EQ(s.c->activePlayer(), 0);
    s.shot("play-multi");
    for (int i = 2; i < 5; ++i) s.c->pickItem(targets[i]);
    ASSERT_EQ(s.c->phase(), "over");
    EXPECT_EQ(s.c->roundEnd().title, "Maya wins!");
    EXPECT_EQ(s.c->roundEnd().subtitle, "5 of 5 objects were found");
    s.shot("over-multi");
    // Only the solo branch of finish() records a score, so the history must stay empty.
    EXPECT_TRUE(StatsQueries().historyForGame("hidden-object", 10).isEmpty());
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
