// The Bingo screen offscreen: daubing from the keyboard (an uncalled number shakes and stays
// unmarked), a middle row that wins and is recorded, a game that runs out of numbers and
// records nothing, and the caller's timer stopping on Back.
#include "games/magic/magic_screen_test.h"
#include "games/quiz/bingo/BingoController.h"

using namespace quorvy;
using namespace quorvy::magictest;

namespace {

// Maya comes first and carries the active profile's id; the others have a null id. Her index is
// therefore 0, which the winner checks below rely on. `count` trims the list from the end.
QVariantList players(AppWindow& w, int count) {
    const QVariantMap maya = w.context->appStore()->activeProfile().toMap();
    QVariantList out{QVariantMap{{"profileId", maya.value("id")}, {"name", "Maya"}, {"avatarKey", "cat"}, {"score", 0}},
                     QVariantMap{{"profileId", QVariant()}, {"name", "Sam"}, {"avatarKey", "owl"}, {"score", 0}},
                     QVariantMap{{"profileId", QVariant()}, {"name", "Chris"}, {"avatarKey", "panda"}, {"score", 0}},
                     QVariantMap{{"profileId", QVariant()}, {"name", "Ana"}, {"avatarKey", "bunny"}, {"score", 0}}};
    return out.mid(0, count);
}

// Moves the ring on the focused card from `from` to `to` with the arrows.
void moveRing(AppWindow& w, int from, int to) {
    // Cells are row × 5 + column, so each axis is walked on its own and at most one loop of each
    // pair runs. From 11 to 13 that is two Rights, passing over the free cell 12.
    for (int c = from % 5; c < to % 5; ++c) key(w, Qt::Key_Right);
    for (int c = from % 5; c > to % 5; --c) key(w, Qt::Key_Left);
    for (int r = from / 5; r < to / 5; ++r) key(w, Qt::Key_Down);
    for (int r = from / 5; r > to / 5; --r) key(w, Qt::Key_Up);
}

}  // namespace

// Plays a full three-player round for each look, using the keyboard for the daubs and
// callNowForTests() for the calls. Maya needs only her middle row, and the other two never daub,
// so she is the only possible winner.
TEST(BingoScreen, KeyboardDaubsWinARowAndAreRecorded) {
    for (const Look& look : looks()) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<BingoController>(w, "bingo", 21);
        ASSERT_TRUE(c);
        c->setEndBeatMs(0);
        EXPECT_FALSE(c->canStart());
        EXPECT_EQ(c->startLabel(), "Add 2-4 players to start");
        c->setParticipants(players(w, 3));
        c->setSpeed("quick");
        EXPECT_EQ(c->startLabel(), "Start playing");
        shot(w, QString("bingo-menu-") + look.tag);
        c->setCallPeriodForTests(3600000);  // calls come from the test
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_EQ(c->variant(), "3p-quick");
        EXPECT_EQ(c->ballNumber(), "…");
        EXPECT_EQ(c->earlierText(), "First number coming up…");
        const bingo::Card card = c->game().cards[0];
        // The middle row without cell 12: the free space is marked from the deal, so these four
        // daubs complete the line.
        const std::vector<int> row{10, 11, 13, 14};

        // A number of the row before it is called: shakes, stays unmarked.
        QTest::qWait(50);
        // Counts on the ring starting on the centre cell 12; two Lefts bring it to cell 10.
        moveRing(w, 12, 10);
        key(w, Qt::Key_Return);
        // No ball has been called at this point, so the daub must be refused. The shake has to
        // show at once and be gone within 2 seconds, well above the 450 ms of kShakeMs.
        if (!c->game().isCalled(card[10])) {
            EXPECT_FALSE(c->game().marks[0].test(10));
            EXPECT_TRUE(c->cards()[0].toMap().value("cells").toList()[10].toMap().value("shaking").toBool());
            ASSERT_TRUE(QTest::qWaitFor([&] { return !c->cards()[0].toMap().value("cells").toList()[10].toMap().value("shaking").toBool(); }, 2000));
        }
        // Call until the row's numbers are out, then daub them from the keyboard.
        auto rowCalled = [&] {
            for (int k : row)
                if (!c->game().isCalled(card[static_cast<std::size_t>(k)])) return false;
            return true;
        };
        // The phase check ends the loop if the numbers run out first, and the assertion after it
        // then reports that instead of the test hanging.
        while (!rowCalled() && c->phase() == "playing") {
            c->callNowForTests();
            if (c->callCount() == 6) shot(w, QString("bingo-play-") + look.tag, 300);
        }
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_FALSE(c->ballLetter().isEmpty());
        // The refused daub left the ring on cell 10, so the first move presses no arrow. `at`
        // follows the ring from there to 11, 13 and 14.
        int at = 10;
        for (int k : row) {
            moveRing(w, at, k);
            at = k;
            key(w, Qt::Key_Space);
        }
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->winnerIndex(), 0);
        EXPECT_EQ(c->roundEnd().title, "BINGO! Maya wins!");
        EXPECT_EQ(c->roundEnd().subtitle, QString("%1 numbers were called").arg(c->callCount()));
        EXPECT_EQ(c->roundEnd().outcome, "win");
        // Cell 11 lies on the winning middle row, so it must be flagged as part of the line.
        EXPECT_TRUE(c->cards()[0].toMap().value("cells").toList()[11].toMap().value("winning").toBool());
        shot(w, QString("bingo-over-") + look.tag, 900);
        c->hidePanel();
        shot(w, QString("bingo-board-") + look.tag, 300);
        const QVariantList plays = history("bingo");
        // One round leaves one entry per player, not one per round. The scores are 1 for the
        // winner and 0 for the others, so their sum below must be 1.
        ASSERT_EQ(plays.size(), 3);
        int winners = 0;
        for (const QVariant& p : plays) {
            const QVariantMap m = p.toMap();
            EXPECT_EQ(m.value("variant"), "3p-quick");
            winners += m.value("score").toInt();
            if (m.value("playerName") == "Maya") {
                EXPECT_EQ(m.value("outcome"), "win");
            }
        }
        EXPECT_EQ(winners, 1);
        EXPECT_EQ(warnings(), "");
    }
}

// Nobody daubs in this round, so no line can be completed and the caller has to run to the end.
TEST(BingoScreen, AllSeventyFiveCalledIsADrawAndRecordsNothing) {
    AppWindow w("Maya");
    auto* c = open<BingoController>(w, "bingo", 4);
    ASSERT_TRUE(c);
    c->setEndBeatMs(0);
    c->setParticipants(players(w, 2));
    // An hour between timer calls keeps the timer from adding a call of its own, which would upset
    // the exact count of 75.
    c->setCallPeriodForTests(3600000);
    c->start();
    for (int i = 0; i < 75; ++i) c->callNowForTests();
    EXPECT_EQ(c->callCount(), 75);
    EXPECT_EQ(c->phase(), "playing") << "the last ball still gets its period";
    // The 76th step finds no ball left and ends the round; callCount stays at 75.
    c->callNowForTests();
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->roundEnd().outcome, "draw");
    EXPECT_EQ(c->roundEnd().title, "All 75 numbers called!");
    EXPECT_EQ(c->roundEnd().subtitle, "Nobody hit bingo — deal fresh cards and try again");
    EXPECT_EQ(history("bingo").size(), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 1000));
    EXPECT_EQ(c->pendingCount(), 0) << "the caller stops at the end";
    EXPECT_EQ(warnings(), "");
}

// Uses the real timer with a 20 ms period, unlike the tests above that step the caller by hand.
TEST(BingoScreen, TheCallerRunsOnItsTimerAndStopsOnBack) {
    AppWindow w("Maya");
    auto* c = open<BingoController>(w, "bingo", 4);
    ASSERT_TRUE(c);
    c->setParticipants(players(w, 4));
    c->setCallPeriodForTests(20);
    c->start();
    // Three calls take about 60 ms, so 3 seconds leaves ample slack on a slow machine. At least
    // two calls are needed before earlierText() has an earlier ball to list.
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->callCount() >= 3; }, 3000));
    EXPECT_EQ(c->earlierText().left(9), "Earlier: ");
    c->toMenu();
    EXPECT_EQ(c->pendingCount(), 0);
    const int count = c->callCount();
    // 120 ms spans six periods, so a caller still running would raise the count. The count can be
    // compared because toMenu() keeps the old game.
    QTest::qWait(120);
    EXPECT_EQ(c->callCount(), count);
    EXPECT_EQ(warnings(), "");
}
