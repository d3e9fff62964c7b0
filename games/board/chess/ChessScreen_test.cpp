// Whole chess games through the real screen, offscreen: moves go through the controller the
// view uses, results land in the local store, and the end panel shows.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "data/stats/GameStatsService.h"
#include "data/stats/StatsQueries.h"
#include "games/board/chess/ChessController.h"
#include "games/board/chess/chess_rules.h"
#include "tests/support/app_window.h"
#include "tests/support/wait_checks.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>

using namespace quorvy;

namespace {

// Opens the chess page and returns its controller, or nullptr when the page does not settle, so
// callers assert on the result before using it. The thinking delay drops to 0 to keep computer
// replies quick. After leaving the page, call this again and use the new pointer, as the reopening
// tests do.
ChessController* openGame(AppWindow& w) {
    w.context->router()->navigate("/game/chess");
    if (!w.settle()) return nullptr;
    auto* c = findObject<ChessController>(w);
    if (c) c->setThinkingDelayForTests(0);
    return c;
}

// The parse result is dereferenced unchecked, so pass valid square names such as "e2".
int sq(const char* name) { return *chess::parseSquare(name); }

// Plays "e2e4"-style moves by tapping the from and to squares.
void tapMoves(ChessController* c, std::initializer_list<const char*> moves) {
    // Characters 0-1 are the from square and 2-3 the to square: "e2e4" taps e2, then e4. The from
    // square must not be selected already, because a second tap on it drops the selection. Whether
    // a move was accepted is not checked here; that shows in the caller's later expectations.
    for (const char* m : moves) {
        const std::string s(m);
        c->tap(sq(s.substr(0, 2).c_str()));
        c->tap(sq(s.substr(2, 2).c_str()));
    }
}

void shot(AppWindow& w, const QString& name) {
    // Without the variable this returns at once, so normal runs skip the 400 ms wait. With it set,
    // the wait runs the event loop, so pending timers can fire during a shot. The result of the
    // save is ignored and does not decide a test.
    if (!qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) return;
    QTest::qWait(400);
    w.window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/" + name);
}

// The order sets the colours: the first entry, Maya, plays white. She carries the active profile's
// id, while Sam's id is null, so games started with this list cover a player without a profile.
QVariantList twoPlayers(AppWindow& w) {
    const QVariantMap maya = w.context->appStore()->activeProfile().toMap();
    return {QVariantMap{{"profileId", maya.value("id")}, {"name", "Maya"}, {"avatarKey", "cat"}, {"score", 0}},
            QVariantMap{{"profileId", QVariant()}, {"name", "Sam"}, {"avatarKey", "owl"}, {"score", 0}}};
}

}  // namespace

TEST(ChessScreen, FoolsMateInTwoPlayerGameEndsAndIsRecorded) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->phase(), "menu");
    // "Coach Academy" is offered and a click on it picks it.
    QQuickItem* academy = w.find("option-drill");
    ASSERT_TRUE(academy);
    EXPECT_TRUE(academy->isEnabled());
    // The item's centre is mapped to scene coordinates because the click is sent to the window,
    // not to the item.
    const QPointF centre = academy->mapToScene(QPointF(academy->width() / 2, academy->height() / 2));
    QTest::mouseClick(w.window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
    QTest::qWait(50);
    EXPECT_EQ(c->mode(), "drill");
    c->setMode("2p");
    EXPECT_EQ(c->startLabel(), "Add 2 players to start");
    c->setParticipants(twoPlayers(w));
    ASSERT_TRUE(c->canStart());
    c->start();
    EXPECT_EQ(c->status(), "Maya's turn (white)");

    // Selecting shows the targets; tapping it again deselects; a foreign piece is not selectable.
    c->tap(sq("e2"));
    EXPECT_EQ(c->selected(), sq("e2"));
    // The two targets are e3 and e4, the pawn's single and double step.
    EXPECT_EQ(c->targets().size(), 2);
    c->tap(sq("e2"));
    EXPECT_EQ(c->selected(), -1);
    c->tap(sq("e7"));
    EXPECT_EQ(c->selected(), -1);

    // Fool's mate, stopped one move short so that lastMove can be checked on g2-g4 before the
    // queen mates on h4 along the diagonal to e1.
    tapMoves(c, {"f2f3", "e7e5", "g2g4"});
    EXPECT_EQ(c->lastMove(), (QVariantList{sq("g2"), sq("g4")}));
    tapMoves(c, {"d8h4"});
    EXPECT_EQ(c->phase(), "over");
    EXPECT_EQ(c->roundEnd().title, "Checkmate — Sam wins!");
    EXPECT_EQ(c->roundEnd().subtitle, "Session: Maya 0 — 1 Sam (0 draws)");
    // In a two-player game a decided result reads "win" even though the profile's owner, Maya,
    // lost. Who won and who lost is checked in the history rows below.
    EXPECT_EQ(c->outcome(), "win");
    EXPECT_EQ(c->checkSquare(), sq("e1"));
    shot(w, "chess-mate.png");

    StatsQueries results;
    const QVariantList plays = results.historyForGame("chess", 10);
    ASSERT_EQ(plays.size(), 2);
    QStringList outcomes;
    for (const auto& p : plays) outcomes << p.toMap().value("playerName").toString() + ":" + p.toMap().value("outcome").toString();
    // One game writes a row for each of the two players. Sorting keeps the check independent of
    // the order in which the query returns them.
    outcomes.sort();
    EXPECT_EQ(outcomes, (QStringList{"Maya:lose", "Sam:win"}));

    c->playAgain();
    EXPECT_EQ(c->phase(), "playing");
    EXPECT_EQ(c->p2(), 1) << "scores carry on";
    EXPECT_EQ(c->capturedByWhite(), "—");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(ChessScreen, KeyboardCaptureCheckAndPromotion) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    c->setMode("2p");
    c->setParticipants(twoPlayers(w));
    c->start();
    // Keyboard: the focus starts on e2; up twice reaches e4 after selecting e2.
    c->activateFocus();
    EXPECT_EQ(c->selected(), sq("e2"));
    c->moveFocus("up");
    c->moveFocus("up");
    c->activateFocus();
    EXPECT_EQ(c->board().at(sq("e4")), "P");

    // A pawn race to promotion; the capture lists and the check status follow.
    tapMoves(c, {"d7d5", "e4d5", "c7c6", "d5c6", "g8f6", "c6b7", "e8d7"});
    // The three pawns are those taken on d5, c6 and b7 by the same white pawn, which now stands
    // one step from promotion.
    EXPECT_EQ(c->capturedByWhite(), "♟♟♟");
    c->tap(sq("b7"));
    // The knight on b8 blocks the straight step, so the pawn can only capture on a8 or c8. Each
    // square must appear once, although four promotion pieces are possible on it. The list is
    // sorted because its order is not part of the check.
    QVariantList rings = c->captureTargets();
    std::sort(rings.begin(), rings.end(), [](const QVariant& a, const QVariant& b) { return a.toInt() < b.toInt(); });
    EXPECT_EQ(rings, (QVariantList{sq("a8"), sq("c8")}));
    c->tap(sq("c8"));
    EXPECT_EQ(c->board().at(sq("c8")), "Q") << "a promotion from the board becomes a queen";
    // The new queen on c8 stands diagonally next to the king that moved to d7, which gives the
    // check.
    EXPECT_EQ(c->status(), "Sam's king is in check!");
    EXPECT_EQ(c->checkSquare(), sq("d7"));
    shot(w, "chess-check.png");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(ChessScreen, ComputerAnswersAndLeavingCancelsIt) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    // A fixed seed makes the computer's random choices repeat from run to run.
    c->setRandom(chess::seededRandom(3));
    c->setLevel("medium");
    c->start();
    EXPECT_EQ(c->variant(), "ai-medium");
    EXPECT_EQ(c->whiteName(), "You");
    tapMoves(c, {"e2e4"});
    // Even with a delay of 0 the reply does not arrive inside the tap, so the thinking state can
    // be seen here. It ends once the wait below lets events run.
    EXPECT_TRUE(c->thinking());
    EXPECT_EQ(c->status(), "Computer is thinking…");
    c->tap(sq("d2"));
    EXPECT_EQ(c->selected(), -1) << "taps are ignored while the computer thinks";
    ASSERT_EVENTUALLY(!c->thinking(), 5000);
    EXPECT_EQ(c->position().sideToMove(), chess::Color::White);
    EXPECT_EQ(c->status(), "Your turn (white)");
    shot(w, "chess-ai.png");

    // The delay must be long enough for toMenu to come before the reply, and shorter than the 200
    // ms wait below, so that a reply that was not cancelled would show up. The position stays on
    // black's turn because going to the menu does not reset the board.
    c->setThinkingDelayForTests(50);
    tapMoves(c, {"d2d4"});
    ASSERT_TRUE(c->thinking());
    c->toMenu();
    QTest::qWait(200);
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_EQ(c->position().sideToMove(), chess::Color::Black) << "no late computer move";
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(ChessScreen, ClockRunsSwitchesAndFlags) {
    AppWindow w("Maya", "dark");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    qint64 now = 1'000'000;
    // The controller reads this variable as its time, so the test moves the clock by hand and real
    // waiting costs the players nothing.
    c->setClock([&now] { return now; });
    c->setMode("2p");
    c->setParticipants(twoPlayers(w));
    c->setTimeControl("bullet-2-1");
    c->start();
    ASSERT_TRUE(c->timed());
    EXPECT_EQ(c->activeClock(), "white");
    EXPECT_EQ(c->whiteTime(), "2:00");
    now += 5'000;
    tapMoves(c, {"e2e4"});
    EXPECT_EQ(c->whiteTime(), "1:56") << "charged 5 s, then the 1 s increment";
    EXPECT_EQ(c->activeClock(), "black");
    c->tap(sq("b8"));  // a knight on a dark square, in the dark theme: the selection must show
    EXPECT_EQ(c->selected(), sq("b8"));
    shot(w, "chess-selected-dark.png");
    c->tap(sq("b8"));
    // Black has not moved and still has the full 2:00, so 115 s leave 5.0. The short wait lets the
    // running clock notice the new time. White stays at 1:56 and is not low.
    now += 115'000;
    QTest::qWait(250);
    EXPECT_TRUE(c->blackLow());
    EXPECT_FALSE(c->whiteLow());
    EXPECT_EQ(c->blackTime(), "5.0");
    shot(w, "chess-clock.png");
    // Ten more seconds exceed the five that black has left. No move is made, so the running clock
    // itself has to end the game.
    now += 10'000;
    ASSERT_EVENTUALLY_EQ(c->phase(), QString("over"), 1000);
    EXPECT_EQ(c->roundEnd().title, "Time out — Maya wins on time!");
    EXPECT_EQ(c->activeClock(), "");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(ChessScreen, SaveAndExitThenResumeOnReopen) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    EXPECT_FALSE(c->hasSaved());
    c->setMode("2p");
    c->setParticipants(twoPlayers(w));
    c->setTimeControl("blitz-3-2");
    c->start();
    tapMoves(c, {"e2e4", "d7d5", "e4d5"});
    ASSERT_TRUE(c->canSave());
    // This is a copy, so it still holds the position for comparison after the game is saved,
    // closed and resumed.
    const chess::Position before = c->position();
    c->saveAndExit();
    EXPECT_EQ(c->phase(), "menu");
    ASSERT_TRUE(c->hasSaved());
    EXPECT_TRUE(c->savedDetail().startsWith("2 Players · 3 + 2 · saved ")) << c->savedDetail().toStdString();
    shot(w, "chess-saved.png");

    // Reopening the screen finds the game; resuming restores everything.
    w.context->router()->navigate("/");
    ASSERT_TRUE(w.settle());
    c = openGame(w);
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->hasSaved());
    // A different mode is picked on purpose: resume must take "2p" from the saved record and not
    // from the menu's current choice.
    c->setMode("ai");
    c->resume();
    EXPECT_EQ(c->phase(), "playing");
    EXPECT_EQ(c->mode(), "2p");
    EXPECT_TRUE(c->position() == before);
    EXPECT_EQ(c->capturedByWhite(), "♟");
    EXPECT_EQ(c->lastMove(), (QVariantList{sq("e4"), sq("d5")}));
    EXPECT_EQ(c->activeClock(), "black");
    EXPECT_EQ(c->blackName(), "Sam");

    // Starting anew discards the stored game.
    c->toMenu();
    EXPECT_TRUE(c->hasSaved()) << "kept until the game ends or a new one starts";
    // The new game replaces the stored one, and leaving it before any move stores nothing, so no
    // saved game remains afterwards.
    c->start();
    c->toMenu();
    EXPECT_FALSE(c->hasSaved());
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

namespace {

// Clicks the page's Back button in the real window.
bool clickBack(AppWindow& w) {
    for (QQuickItem* item : w.allItems()) {
        // Hidden items with the same label are passed over, since a click at their position would
        // reach something else. If no visible Back button exists, the function returns false and
        // the caller's assertion fails.
        if (item->property("label").toString() != "Back" || !item->isVisible()) continue;
        const QPointF centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2));
        QTest::mouseClick(w.window, Qt::LeftButton, Qt::NoModifier, centre.toPoint());
        return w.settle();
    }
    return false;
}

}  // namespace

TEST(ChessScreen, BackSavesTheGameAndResumedGamesKeepSaving) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    c->setMode("2p");
    c->setParticipants(twoPlayers(w));
    c->start();
    // Back before any move leaves nothing behind.
    ASSERT_TRUE(clickBack(w));
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_FALSE(c->hasSaved());

    c->start();
    tapMoves(c, {"e2e4", "e7e5"});
    const chess::Position before = c->position();
    ASSERT_TRUE(clickBack(w));
    EXPECT_EQ(c->phase(), "menu");
    ASSERT_TRUE(c->hasSaved()) << "Back keeps the game as Save & exit does";
    EXPECT_TRUE(c->savedDetail().startsWith("2 Players · untimed · saved ")) << c->savedDetail().toStdString();

    c->resume();
    EXPECT_TRUE(c->position() == before);
    tapMoves(c, {"g1f3"});
    // Leaving the screen without Back (the app closing, a shell route): the move is already stored.
    w.context->router()->navigate("/");
    ASSERT_TRUE(w.settle());
    c = openGame(w);
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->hasSaved());
    c->resume();
    EXPECT_EQ(c->board().at(sq("f3")), "N") << "moves after Resume are saved too";
    EXPECT_EQ(c->position().sideToMove(), chess::Color::Black);

    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(ChessScreen, BrokenSavedGamesAreDroppedNotResumed) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    const qint64 profile = w.context->appStore()->activeProfile().toMap().value("id").toLongLong();
    auto stats = w.context->services().get<GameStatsService>("GameStatsService");
    // A record that loads as it stands. Each case below changes one key of it, so a rejection can
    // be traced to that key.
    const QJsonObject sound{{"mode", "ai"}, {"aiLevel", "easy"}, {"state", QString::fromStdString(std::string(chess::StartFen))},
                            {"captured", QJsonObject{{"w", ""}, {"b", ""}}}, {"timeControlId", "none"}};
    struct Case {
        const char* name;
        QString key;
        QJsonValue value;
    };
    const Case cases[] = {
        {"garbage position", "state", "not a position"},
        {"two white kings", "state", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBKKBNR w - - 0 1"},
        {"black in check with white to move", "state", "4k3/8/8/8/8/8/4R3/4K3 w - - 0 1"},
        {"unknown mode", "mode", "chaos"},
        {"bad captured list", "captured", QJsonObject{{"w", "xyz"}, {"b", ""}}},
        {"not an object", "", QJsonValue(42)},
    };
    for (const Case& k : cases) {
        QJsonObject record = sound;
        // An empty key marks the case where the value replaces the whole record, here the plain
        // number 42.
        if (!k.key.isEmpty()) record.insert(k.key, k.value);
        stats->saveGameState(profile, "chess", k.key.isEmpty() ? k.value : QJsonValue(record));
        c->reloadSaved();
        EXPECT_FALSE(c->hasSaved()) << k.name;
        // Reloading must also delete the bad record from the store, not just hide it, and the
        // resume that follows must then leave the menu in place.
        EXPECT_FALSE(stats->loadGameState(profile, "chess").has_value()) << k.name;
        c->resume();
        EXPECT_EQ(c->phase(), "menu") << k.name;
    }
    // The control for the loop above: if the unchanged record were refused too, the rejections
    // would prove nothing about the changed keys.
    stats->saveGameState(profile, "chess", sound);
    c->reloadSaved();
    EXPECT_TRUE(c->hasSaved()) << "the sound record itself is accepted";
}

TEST(ChessScreen, DeadPositionIsDrawnAtOnce) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    const qint64 profile = w.context->appStore()->activeProfile().toMap().value("id").toLongLong();
    auto stats = w.context->services().get<GameStatsService>("GameStatsService");
    QJsonArray people;
    for (const QVariant& p : twoPlayers(w)) people << QJsonObject::fromVariantMap(p.toMap());
    // White's king on e1 can take the last black pawn on d2, which leaves two bare kings. The
    // captured lists match the board: black has lost all but king and one pawn, white all but the
    // king. The session starts at 2-1 with no draws, so the draw must make it 1.
    stats->saveGameState(profile, "chess",
                         QJsonObject{{"mode", "2p"}, {"aiLevel", "easy"}, {"state", "4k3/8/8/8/8/8/3p4/4K3 w - - 0 40"},
                                     {"captured", QJsonObject{{"w", "qrrbbnnppppppp"}, {"b", "QRRBBNNPPPPPPPP"}}},
                                     {"participants", people}, {"timeControlId", "none"},
                                     {"sessionScores", QJsonObject{{"p1", 2}, {"p2", 1}, {"draws", 0}}}});
    c->reloadSaved();
    ASSERT_TRUE(c->hasSaved());
    c->resume();
    tapMoves(c, {"e1d2"});
    EXPECT_EQ(c->phase(), "over");
    EXPECT_EQ(c->outcome(), "draw");
    EXPECT_EQ(c->roundEnd().title, "Draw — insufficient material!");
    EXPECT_EQ(c->roundEnd().subtitle, "Session: Maya 2 — 1 Sam (1 draws)");
    EXPECT_FALSE(c->hasSaved()) << "a finished game is no longer stored";
    StatsQueries results;
    EXPECT_EQ(results.historyForGame("chess", 10).size(), 2);
}

TEST(ChessScreen, LearningGameCoachGradesHintsAndTakesBack) {
    // A small dark window: the board and the coach panel must still fit its width.
    AppWindow w("Maya", "dark", {360, 640});
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    c->setRandom(chess::seededRandom(5));
    c->setMode("learn");
    c->setTimeControl("blitz-3-0");
    c->start();
    EXPECT_EQ(c->variant(), "learn-easy");
    EXPECT_FALSE(c->timed()) << "learning games are untimed";
    ASSERT_EQ(c->coachMessages().size(), 1);
    EXPECT_EQ(c->coachHeader(), "💬 Hello, I am Coach Olly! 🦉");
    EXPECT_FALSE(c->canUndo());

    c->hint();
    ASSERT_EQ(c->hintMove().size(), 2);
    // The newest coach message comes first in the list, which is why the checks here read first().
    EXPECT_EQ(c->coachMessages().first().toMap().value("title"), "Hint 💡");

    tapMoves(c, {"f2f3"});
    EXPECT_TRUE(c->hintMove().isEmpty());
    EXPECT_TRUE(c->coachMessages().first().toMap().value("body").toString().startsWith("You played pawn to f3."));
    ASSERT_EVENTUALLY(!c->thinking(), 5000);
    // The reply's message is searched for in the whole list, so the test does not depend on its
    // place among the other messages.
    QStringList titles;
    for (const QVariant& m : c->coachMessages()) titles << m.toMap().value("title").toString();
    EXPECT_TRUE(titles.contains("The computer moved")) << titles.join(" | ").toStdString();
    shot(w, "chess-learn-dark-small.png");
    QQuickItem* board = nullptr;
    // The board is recognised by having both a focusSquare and a pieces property.
    for (QObject* o : w.allItems())
        if (o->property("focusSquare").isValid() && o->property("pieces").isValid()) board = qobject_cast<QQuickItem*>(o);
    ASSERT_TRUE(board);
    EXPECT_LE(board->width(), 360 - 32);
    // The lower bound catches a board that fits the window only because it has shrunk too far.
    EXPECT_GT(board->width(), 200);
    ASSERT_TRUE(c->canUndo());
    // One call removes two moves, the computer's reply and f2-f3, which returns the game to the
    // start position and leaves nothing more to undo. The wait above ensures the reply has been
    // played first.
    c->takeBack();
    EXPECT_TRUE(c->position() == chess::Position::start()) << "the reply is taken back with the move";
    EXPECT_EQ(c->coachMessages().first().toMap().value("title"), "Move taken back");
    EXPECT_FALSE(c->canUndo());
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
