// Marble Drop through the real screen, offscreen: a solo round by keyboard in every look with
// the marble falling on the window's own frames, Back while it falls, and a three-player round.

#include "data/stats/StatsQueries.h"
#include "games/quiz/marble-drop/MarbleDropController.h"
#include "framework/quiz/QuizScreenTestSupport.h"
#include "games/words-math/choice-kit/choice_screen_test.h"

#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {

// The score of 0 in each entry is only a placeholder: players() overwrites that key with the
// controller's own figure.
QVariantList threePlayers() {
    return {QVariantMap{{"profileId", QVariant()}, {"name", "Sam"}, {"avatarKey", "owl"}, {"score", 0}},
            QVariantMap{{"profileId", QVariant()}, {"name", "Ada"}, {"avatarKey", "fox"}, {"score", 0}},
            QVariantMap{{"profileId", QVariant()}, {"name", "Lee"}, {"avatarKey", "panda"}, {"score", 0}}};
}

// qWaitFor keeps processing events, so the window's frames can move the marble meanwhile. It
// returns true on leaving dropping for whatever phase, so the caller still has to check for
// landed.
bool waitLanded(MarbleDropController* c) {
    return QTest::qWaitFor([&] { return c->phase() != "dropping"; }, 20000);
}

}  // namespace

// Plays five drops per look with keys alone, keeping its own running total and exact count to
// compare with the controller, the end panel and the stored history.
TEST(MarbleDropScreen, SoloRoundByKeyboardInEveryLook) {
    for (const quiztest::Look& look : quiztest::looks()) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<MarbleDropController>(w, "marble-drop", 23);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->startLabel(), "Rack up the marble");
        // Has to come before start(), since the board is locked outside the menu.
        c->setBoard("medium");
        shot(w, QString("marble-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        int expected = 0, exact = 0;
        for (int drop = 0; drop < 5; ++drop) {
            ASSERT_EQ(c->phase(), "predict");
            EXPECT_EQ(c->turn(), drop);
            EXPECT_EQ(c->prompt(), "Where will it land? Tap a slot below!");
            QTest::qWait(30);
            key(w, Qt::Key_Space);  // nothing is called yet: the marble stays
            EXPECT_EQ(c->phase(), "predict");
            if (drop == 0) shot(w, QString("marble-predict-") + look.tag, 200);
            // With six slots the calls run 0, 2, 4, 0, 2, which covers an edge slot as well as
            // inner ones.
            const int call = (drop * 2) % c->slotCount();
            // Digit key codes are consecutive, so call 4 presses Key_5, the 1-based number the
            // prompt shows.
            key(w, Qt::Key(Qt::Key_1 + call));
            EXPECT_EQ(c->predicted(), call);
            EXPECT_EQ(c->prompt(), QString("Slot %1 it is — release when ready!").arg(call + 1));
            const double startY = c->marbleY();
            key(w, Qt::Key_Space);
            ASSERT_EQ(c->phase(), "dropping");
            EXPECT_EQ(c->prompt(), "Bouncing…");
            // This key stands for slot 2, so the check has force on the drops that called 0 or 4;
            // on the other two the call is already 2.
            key(w, Qt::Key_3);  // slots are closed while it falls
            EXPECT_EQ(c->predicted(), call);
            if (drop == 1) {
                QTest::qWait(400);
                shot(w, QString("marble-dropping-") + look.tag, 0);
            }
            ASSERT_TRUE(waitLanded(c));
            ASSERT_EQ(c->phase(), "landed");
            EXPECT_GT(c->marbleY(), startY);
            const int got = c->landedSlot();
            ASSERT_GE(got, 0);
            ASSERT_LT(got, c->slotCount());
            // Worked out here from the distance instead of through points(), so a change to the
            // scoring rule shows up as a mismatch.
            const int pts = std::abs(got - call) == 0 ? 20 : std::abs(got - call) == 1 ? 10 : 0;
            EXPECT_EQ(c->lastPoints(), pts);
            expected += pts;
            exact += pts == 20;
            EXPECT_EQ(c->score(), expected);
            if (drop == 0) shot(w, QString("marble-landed-") + look.tag, 300);
            // Nothing moves between drops.
            const double x = c->marbleX(), y = c->marbleY();
            QTest::qWait(60);
            EXPECT_EQ(c->marbleX(), x);
            EXPECT_EQ(c->marbleY(), y);
            // Space moves on from a landed marble: to predict, which the loop asserts at its top,
            // or after the fifth drop to the end of the round.
            key(w, Qt::Key_Space);
        }
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "over"; }, 2000));
        EXPECT_EQ(c->exactHits(), exact);
        EXPECT_EQ(c->roundEnd().score, expected);
        EXPECT_EQ(c->roundEnd().subtitle, QString("%1 exact calls in 5 drops").arg(exact));
        // For example 20 + 20 + 10 + 0 + 0 = 50 earns two stars.
        EXPECT_EQ(c->roundEnd().stars, expected >= 70 ? 3 : expected >= 45 ? 2 : expected >= 20 ? 1 : 0);
        shot(w, QString("marble-over-") + look.tag, 900);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("marble-drop", 5);
        // One play is expected in each pass of the look loop, so this relies on a new AppWindow
        // starting without earlier history.
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "medium");
        EXPECT_EQ(plays[0].toMap().value("score").toInt(), expected);
        EXPECT_EQ(warnings(), "");
    }
}

// Leaves in mid-fall, then checks that the marble stays put and that nothing is recorded, as
// finish() is never reached.
TEST(MarbleDropScreen, BackWhileFallingStopsTheMarble) {
    AppWindow w("Maya", "light", {1280, 900});
    auto* c = open<MarbleDropController>(w, "marble-drop", 5);
    ASSERT_TRUE(c);
    c->setBoard("hard");
    c->start();
    c->callSlot(3);
    c->release();
    // Well short of a landing: even with no pegs, falling from y 6 to the landing height of 94.3
    // takes about 0.86 s at gravity 240.
    QTest::qWait(100);
    ASSERT_EQ(c->phase(), "dropping");
    c->toMenu();
    // toMenu() leaves the marble where it was, so this is the height it must still have after the
    // wait.
    const double y = c->marbleY();
    QTest::qWait(150);
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_EQ(c->marbleY(), y) << "the frame clock stopped with the round";
    EXPECT_EQ(c->pendingCount(), 0);
    StatsQueries results;
    EXPECT_TRUE(results.historyForGame("marble-drop", 5).isEmpty());
    EXPECT_EQ(warnings(), "");
}

TEST(MarbleDropScreen, ThreePlayersDropInTurnAndTheTopScorerWins) {
    AppWindow w("Maya", "dark", {360, 640});
    auto* c = open<MarbleDropController>(w, "marble-drop", 41);
    ASSERT_TRUE(c);
    // No board is chosen, so the round runs on the default first one, hence the easy-turns variant
    // at the end.
    c->setMode("multi");
    EXPECT_EQ(c->startLabel(), "Add at least 2 players");
    c->setParticipants(threePlayers());
    c->start();
    ASSERT_TRUE(w.settle());
    ASSERT_EQ(c->totalTurns(), 9);
    std::vector<int> order, scores(3, 0);
    for (int drop = 0; drop < 9; ++drop) {
        // Read before the drop is finished with, because nextDrop() hands the turn to the next
        // player.
        order.push_back(c->activePlayer());
        c->callSlot(1);
        c->release();
        // Drive the falling marble by hand at 60 frames a second: the same physics the frame clock runs.
        while (c->phase() == "dropping") c->frame(1.0 / 60);
        // Has to be read before nextDrop(), which resets lastPoints to 0 for the new marble.
        scores[static_cast<std::size_t>(order.back())] += c->lastPoints();
        if (drop == 4) shot(w, "marble-multi-landed-narrow-dark", 300);
        c->nextDrop();
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1, 2, 0, 1, 2}));
    ASSERT_EQ(c->phase(), "over");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c->players()[i].toMap().value("score").toInt(), scores[i]);
    const int top = *std::max_element(scores.begin(), scores.end());
    // The test does not fix who wins: it derives the expected result from the scores it collected,
    // so both a sole leader and a tie are accepted.
    const bool single = std::count(scores.begin(), scores.end(), top) == 1;
    if (single) {
        const int w0 = int(std::find(scores.begin(), scores.end(), top) - scores.begin());
        EXPECT_EQ(c->winnerIndex(), w0);
        EXPECT_EQ(c->roundEnd().title, QStringList({"Sam", "Ada", "Lee"}).at(w0) + " reads the pegs!");
    } else {
        EXPECT_EQ(c->winnerIndex(), -1);
        EXPECT_EQ(c->roundEnd().title, "It's a tie!");
    }
    EXPECT_EQ(c->roundEnd().subtitle, "Cumulative points across all drops");
    shot(w, "marble-multi-over-narrow-dark", 900);
    StatsQueries results;
    const QVariantList plays = results.historyForGame("marble-drop", 5);
    // A shared round stores one row per participant, unlike the single row of a solo round.
    ASSERT_EQ(plays.size(), 3);
    for (const auto& p : plays) EXPECT_EQ(p.toMap().value("variant"), "easy-turns");
    EXPECT_EQ(warnings(), "");
}
