// Spot the Difference through the real screen: a solo round by mouse on picture B and by
// keyboard, clicks on picture A ignored, and two players taking turns.

#include "data/stats/StatsQueries.h"
#include "games/memory/scene-kit/ScenesScreen_support.h"
#include "games/memory/spot-difference/SpotDifferenceController.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

using namespace quorvy;
using Screen = scenetest::Screen<SpotDifferenceController>;

namespace {
// Turns percentages of the picture into a point in the window: 50 % of a 400 px wide picture is
// 200 px from its left edge. A picture that is not found fails the test but returns only from this
// helper.
void clickPicture(Screen& s, const char* name, double xPct, double yPct) {
    QQuickItem* p = s.w.find(name);
    ASSERT_TRUE(p);
    QTest::mouseClick(s.w.window, Qt::LeftButton, {}, p->mapToScene(QPointF(xPct / 100 * p->width(), yPct / 100 * p->height())).toPoint());
}
}  // namespace

TEST(SpotDifferenceScreen, SoloRoundByMouseAndKeyboard) {
    Screen s("/game/spot-difference", "spot-difference");
    ASSERT_TRUE(s.c);
    s.shot("menu");
    s.c->start();
    // The list fills only once the scene has a size, hence the wait. Easy has 18 items.
    ASSERT_EVENTUALLY_EQ(s.c->itemsB().size(), 18, 1000);
    EXPECT_EQ(s.c->countdownText(), "3:00");
    s.shot("play");
    const auto& items = s.c->round().items;
    std::vector<int> diffs, same;
    // buildScene() numbers items by position, so these ids also serve as indices into items.
    for (const auto& it : items) (it.diff != spotdifference::Diff::None ? diffs : same).push_back(it.id);
    ASSERT_EQ(diffs.size(), 5u);
    // Picture A takes no clicks.
    clickPicture(s, "pictureA", items[diffs[0]].x, items[diffs[0]].y);
    // Both counters are checked, because a click that got through would raise one or the other.
    EXPECT_EQ(s.c->found(), 0);
    EXPECT_EQ(s.c->wrong(), 0);
    // An unchanged item in B is a miss.
    clickPicture(s, "pictureB", items[same[0]].x, items[same[0]].y);
    EXPECT_EQ(s.c->wrong(), 1);
    // Leaves 180 - 25 = 155 seconds, which the score below depends on.
    s.advance(25'000);
    // Four differences by mouse at their centres, the last by the keyboard ring.
    for (int i = 0; i < 4; ++i) clickPicture(s, "pictureB", items[diffs[i]].x, items[diffs[i]].y);
    EXPECT_EQ(s.c->found(), 4);
    s.shot("found");
    // The first arrow key has to put the focus on an item, because the loop uses focusIndex() as
    // an index.
    s.key(Qt::Key_Right);
    // The limit of 60 steps turns a walk that never arrives into a failed assertion instead of a
    // hang.
    for (int guard = 0; guard < 60 && s.c->focusIndex() != diffs[4]; ++guard) {
        // Walk towards the last difference.
        const auto& f = items[s.c->focusIndex()];
        const auto& t = items[diffs[4]];
        // Moves along the axis with the larger gap: 30 % to the right and 10 % down gives Right
        // first.
        if (std::abs(t.x - f.x) > std::abs(t.y - f.y)) s.key(t.x > f.x ? Qt::Key_Right : Qt::Key_Left);
        else s.key(t.y > f.y ? Qt::Key_Down : Qt::Key_Up);
    }
    ASSERT_EQ(s.c->focusIndex(), diffs[4]);
    // The fifth hit completes the set, so the round ends without waiting for the countdown.
    s.key(Qt::Key_Space);
    ASSERT_EQ(s.c->phase(), "over");
    EXPECT_EQ(s.c->roundEnd().title, "All spotted!");
    EXPECT_EQ(s.c->roundEnd().subtitle, "You found 5 of 5 differences");
    // Five finds at 100 each, two points for each of the 155 seconds left, and 10 off for the one
    // wrong click: 800.
    EXPECT_EQ(s.c->roundEnd().score, 500 + 2 * 155 - 10);
    EXPECT_EQ(s.c->roundEnd().stars, 3);
    s.shot("over");
    // Read back from the stored history to show that the solo round was saved exactly once.
    const QVariantList plays = StatsQueries().historyForGame("spot-difference", 10);
    ASSERT_EQ(plays.size(), 1);
    EXPECT_EQ(plays[0].toMap().value("score").toInt(), 800);
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(SpotDifferenceScreen, TwoPlayersTieAndTimeOut) {
    Screen s("/game/spot-difference", "spot-difference");
    ASSERT_TRUE(s.c);
    s.c->setMode("multi");
    // Multi mode without participants cannot start, and the label says so.
    EXPECT_EQ(s.c->startLabel(), "Add 2 players to start");
    s.c->setParticipants({QVariantMap{{"name", "Maya"}, {"avatarKey", "cat"}}, QVariantMap{{"name", "Sam"}, {"avatarKey", "owl"}}});
    s.c->start();
    ASSERT_EVENTUALLY(!s.c->itemsB().isEmpty(), 1000);
    std::vector<int> diffs;
    for (const auto& it : s.c->round().items) if (it.diff != spotdifference::Diff::None) diffs.push_back(it.id);
    // A hit keeps the turn, so only the miss on the next line hands over to the second player.
    s.c->pickItem(diffs[0]);          // Maya 1
    // Negative coordinates lie outside the picture, where no item can be.
    s.c->clickAt(-40, -40);           // miss: Sam
    EXPECT_EQ(s.c->activePlayer(), 1);
    s.c->pickItem(diffs[1]);          // Sam 1
    s.shot("play-multi");
    // The whole of easy's time passes, so the round ends by timeout at one find each.
    s.advance(180'000);
    ASSERT_EVENTUALLY_EQ(s.c->phase(), QString("over"), 1000);
    EXPECT_EQ(s.c->roundEnd().title, "It's a tie!");
    EXPECT_EQ(s.c->roundEnd().subtitle, "2 of 5 differences were found");
    s.shot("over-multi");
    // Two-player rounds leave no entry in the history.
    EXPECT_TRUE(StatsQueries().historyForGame("spot-difference", 10).isEmpty());
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
