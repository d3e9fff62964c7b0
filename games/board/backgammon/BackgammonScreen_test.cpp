// The Backgammon screen offscreen: a whole game against the computer played from the keyboard,
// a pass-and-play finish with its record, one-tap and two-tap moves, the no-move notices, every
// look, and a computer turn that never lands after leaving.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "data/stats/StatsQueries.h"
#include "games/board/backgammon/BackgammonController.h"
#include "tests/support/app_window.h"
#include "tests/support/screen_test_kit.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::backgammon;

namespace {

BackgammonController* openBackgammon(AppWindow& w) {
    w.context->router()->navigate("/game/backgammon");
    if (!w.settle()) return nullptr;
    auto* c = findObject<BackgammonController>(w);
    if (c) {
        c->setTimeScaleForTests(0);
        c->setEndBeatMs(0);
    }
    return c;
}

using screentest::shot;

void key(AppWindow& w, Qt::Key k) { QTest::keyClick(w.window, k); }

// Where the keyboard finds a spot: the top row 13..18, bar, 19..24, tray; the bottom row 12..7,
// bar, 6..1, tray.
std::pair<int, int> placeOf(int spot) {
    if (spot == BackgammonController::kBarSpot) return {0, 6};
    if (spot == BackgammonController::kOffSpot) return {0, 13};
    if (spot >= 13) return {0, spot <= 18 ? spot - 13 : spot - 19 + 7};
    return {1, spot >= 7 ? 12 - spot : 6 - spot + 7};
}

void focusBy(AppWindow& w, BackgammonController* c, int spot) {
    const auto [row, column] = placeOf(spot);
    for (int guard = 0; guard < 20 && placeOf(c->focusSpot()).second != column; ++guard)
        key(w, placeOf(c->focusSpot()).second < column ? Qt::Key_Right : Qt::Key_Left);
    if (column != 6 && column != 13) key(w, row == 0 ? Qt::Key_Up : Qt::Key_Down);
    ASSERT_EQ(c->focusSpot(), spot);
}

int firstWhere(BackgammonController* c, const char* flag) {
    for (const QVariant& v : c->points()) {
        if (v.toMap().value(flag).toBool()) return v.toMap().value("point").toInt();
    }
    return -1;
}

// One human move by keys: the focus starts on the first movable checker; Enter picks it (and
// plays at once when it has one target), then the first glowing point or the tray takes it.
void humanMove(AppWindow& w, BackgammonController* c) {
    const int before = static_cast<int>(c->dice().size());
    const QString side = c->toMove();
    key(w, Qt::Key_Return);
    if (c->toMove() != side || static_cast<int>(c->dice().size()) < before || c->phase() != "playing") return;
    const int target = firstWhere(c, "target");
    if (target > 0) focusBy(w, c, target);
    else {
        ASSERT_TRUE(c->canBearOff());
        focusBy(w, c, BackgammonController::kOffSpot);
    }
    key(w, Qt::Key_Return);
}

}  // namespace

TEST(BackgammonScreen, AWholeGameAgainstTheComputerByKeyboard) {
    AppWindow w("Maya", "light", {1280, 900});
    auto* c = openBackgammon(w);
    ASSERT_TRUE(c);
    c->setLevel("easy");
    c->setRandom(seededRandom(21));
    c->start();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->variant(), "ai-easy");
    auto* board = w.find("backgammonBoard");
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->hasActiveFocus());
    EXPECT_EQ(c->whitePips(), 167);
    int humanMoves = 0;
    for (int guard = 0; guard < 3000 && c->phase() == "playing"; ++guard) {
        if (c->thinking() || (!c->notice().isEmpty() && c->notice().contains("no moves"))) {
            QTest::qWait(5);
            continue;
        }
        if (c->canRoll()) {
            EXPECT_EQ(c->status(), "You — roll the dice!");
            key(w, (guard % 2) ? Qt::Key_R : Qt::Key_Space);
            continue;
        }
        if (c->turnPhase() == "move" && c->toMove() == "white") {
            EXPECT_EQ(c->status(), "You — tap a checker, then a glowing point");
            EXPECT_TRUE(c->diceName().startsWith("Dice: "));
            humanMove(w, c);
            ++humanMoves;
            continue;
        }
        QTest::qWait(5);
    }
    ASSERT_EVENTUALLY_EQ(c->phase(), QString("over"), 5000);
    EXPECT_GT(humanMoves, 20);
    EXPECT_EQ(c->status(), "Game finished");
    const QString outcome = c->roundEnd().outcome;
    const QVariantList plays = StatsQueries().historyForGame("backgammon", 10);
    if (outcome == "win") {
        EXPECT_EQ(c->roundEnd().title, "You win!");
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("score").toDouble(), 30 - c->offBlack());
        EXPECT_EQ(plays[0].toMap().value("outcome").toString(), "complete");
    } else {
        EXPECT_EQ(c->roundEnd().title, "Computer wins!");
        EXPECT_EQ(plays.size(), 0) << "only a human win is recorded";
    }
    EXPECT_EQ(c->roundEnd().subtitle,
              QString("Checkers borne off: You %1 — %2 Computer").arg(c->offWhite()).arg(c->offBlack()));
    shot(w, "backgammon-over-wide-light");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(BackgammonScreen, PassAndPlayFinishIsRecordedWithBorneOffScores) {
    AppWindow w("Maya", "dark", {360, 640});
    auto* c = openBackgammon(w);
    ASSERT_TRUE(c);
    c->setMode("2p");
    EXPECT_EQ(c->startLabel(), "Add 2 players to start");
    const QVariantMap maya = w.context->appStore()->activeProfile().toMap();
    c->setParticipants({QVariantMap{{"profileId", maya.value("id")}, {"name", "Maya"}, {"avatarKey", "cat"}},
                        QVariantMap{{"profileId", QVariant()}, {"name", "James"}, {"avatarKey", "owl"}}});
    c->start();
    ASSERT_TRUE(w.settle());
    // Black (James) has two checkers left on 23 and 24; white has borne off 9.
    Board b;
    b.points[23] = -1;
    b.points[24] = -1;
    b.points[3] = 6;
    b.offBlack = 13;
    b.offWhite = 9;
    c->setPositionForTests(b, Side::Black);
    EXPECT_EQ(c->status(), "James — roll the dice!");
    c->setNextRollForTests(2, 1);
    key(w, Qt::Key_R);
    ASSERT_EQ(c->turnPhase(), "move");
    EXPECT_EQ(c->diceName(), "Dice: 2, 1");
    shot(w, "backgammon-2p-play-small-dark");
    // 23 can bear off with 2 or move with 1 to 24: two targets, so Enter selects it.
    focusBy(w, c, 23);
    key(w, Qt::Key_Return);
    EXPECT_TRUE(c->canBearOff());
    focusBy(w, c, BackgammonController::kOffSpot);
    key(w, Qt::Key_Return);
    EXPECT_EQ(c->offBlack(), 14);
    EXPECT_EQ(c->diceName(), "Dice: 1");
    // 24 has one target with the 1: a single Enter bears it off and wins.
    focusBy(w, c, 24);
    key(w, Qt::Key_Return);
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->roundEnd().title, "James wins!");
    EXPECT_EQ(c->roundEnd().subtitle, "Checkers borne off: Maya 9 — 15 James");
    shot(w, "backgammon-2p-over-small-dark");
    const QVariantList plays = StatsQueries().historyForGame("backgammon", 10);
    ASSERT_EQ(plays.size(), 2);
    QStringList rows;
    for (const auto& p : plays)
        rows << p.toMap().value("playerName").toString() + ":" + p.toMap().value("outcome").toString() + ":" +
                    QString::number(p.toMap().value("score").toDouble());
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"James:win:15", "Maya:lose:9"}));
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(BackgammonScreen, TapsNoticesAndEveryLook) {
    struct Look { const char* theme; QSize size; const char* tag; };
    const Look looks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {1280, 900}, "wide-dark"},
                          {"light", {360, 640}, "small-light"}, {"dark", {360, 640}, "small-dark"}};
    for (const Look& look : looks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openBackgammon(w);
        ASSERT_TRUE(c);
        shot(w, QString("backgammon-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        auto* board = w.find("backgammonBoard");
        ASSERT_TRUE(board);
        EXPECT_LE(board->width(), look.size.width() - 16) << look.tag;
        c->setPositionForTests(startBoard(), Side::White);
        c->setNextRollForTests(3, 1);
        c->roll();
        // Two taps: 8 → 5 with the 3, then 6 → 5 with the 1 makes the 5-point.
        c->tapPoint(8);
        EXPECT_EQ(firstWhere(c, "selected"), 8);
        shot(w, QString("backgammon-play-") + look.tag);
        c->tapPoint(5);
        EXPECT_EQ(c->board().count(5, Side::White), 1);
        EXPECT_EQ(c->diceName(), "Dice: 1");
        c->tapPoint(6);  // one target left: one tap plays it
        EXPECT_EQ(c->board().count(5, Side::White), 2);
        EXPECT_EQ(c->toMove(), "black") << "no dice left: the turn passes";
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "") << look.tag;
    }
    // A white checker on the bar facing a closed board: the roll notice, then the turn passes.
    AppWindow w("Maya");
    auto* c = openBackgammon(w);
    ASSERT_TRUE(c);
    c->setMode("2p");
    c->setParticipants({QVariantMap{{"name", "Ann"}, {"avatarKey", "fox"}}, QVariantMap{{"name", "Ben"}, {"avatarKey", "owl"}}});
    c->start();
    Board closed;
    for (int p = 19; p <= 24; ++p) closed.points[static_cast<std::size_t>(p)] = -2;
    closed.points[1] = -3;
    closed.barWhite = 1;
    closed.points[6] = 14;
    c->setPositionForTests(closed, Side::White);
    c->setNextRollForTests(4, 2);
    c->roll();
    EXPECT_EQ(c->notice(), "Rolled 4-2 — no moves possible");
    ASSERT_EVENTUALLY_EQ(c->toMove(), QString("black"), 2000);
    // Black's second die cannot move: the turn ends early with its notice.
    Board late;
    late.points[1] = -1;
    late.offBlack = 14;
    late.points[7] = 2;
    late.points[8] = 2;
    late.points[6] = 11;
    c->setPositionForTests(late, Side::Black);
    c->setNextRollForTests(1, 6);
    c->roll();
    ASSERT_EQ(c->turnPhase(), "move");
    c->tapPoint(1);  // 1 → 2 with the 1 (7 is held): one tap; then the 6 from 2 meets white's 8-point
    EXPECT_EQ(c->notice(), "No more moves — turn passes");
    EXPECT_EQ(c->toMove(), "white");
}

TEST(BackgammonScreen, LeavingDuringTheComputersTurnDropsIt) {
    AppWindow w("Maya");
    auto* c = openBackgammon(w);
    ASSERT_TRUE(c);
    c->setTimeScaleForTests(0.1);
    c->start();
    c->setPositionForTests(startBoard(), Side::Black);
    EXPECT_TRUE(c->thinking());
    c->toMenu();
    QTest::qWait(300);
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_EQ(c->board(), startBoard()) << "no late computer move";
    EXPECT_EQ(c->pendingCount(), 0);
}
