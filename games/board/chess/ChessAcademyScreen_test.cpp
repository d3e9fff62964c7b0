// The chess academy through the real screen, offscreen: the track and level pickers with the
// profile's progress, puzzles solved by taps and by keyboard, wrong answers that reset
// without touching the counts, and what is recorded on the way.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "data/stats/StatsQueries.h"
#include "games/board/chess/ChessAcademyController.h"
#include "games/board/chess/ChessController.h"
#include "tests/support/app_window.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

using namespace quorvy;
using namespace quorvy::chess;
using namespace quorvy::chess::academy;

namespace {

struct Academy {
    ChessController* chess = nullptr;
    ChessAcademyController* academy = nullptr;
};

Academy openAcademy(AppWindow& w) {
    w.context->router()->navigate("/game/chess");
    if (!w.settle()) return {};
    Academy a{findObject<ChessController>(w), findObject<ChessAcademyController>(w)};
    if (!a.chess || !a.academy) return {};
    a.chess->setMode("drill");
    a.academy->setDelaysForTests(0);
    a.academy->setRandom(seededRandom(11));
    QTest::qWait(30);
    return a;
}

int sq(const char* name) { return *parseSquare(name); }

void shot(AppWindow& w, const QString& name) {
    if (!qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) return;
    QTest::qWait(400);
    w.window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/" + name);
}

bool waitLoaded(ChessAcademyController* c) {
    return QTest::qWaitFor([c] { return !c->loading() && c->puzzlePlay() && !c->inputBlocked(); }, 5000);
}

void tapMove(ChessAcademyController* c, Move m) {
    c->tap(m.from());
    c->tap(m.to());
}

// Solves whatever puzzle is on the board the way a player who knows the answer would.
void solveCurrent(ChessAcademyController* c) {
    const PuzzlePlay* play = c->puzzlePlay();
    ASSERT_TRUE(play);
    const Puzzle p = play->puzzle();
    switch (p.kind) {
        case Acceptance::SquareQuiz: c->tap(*p.quizAnswer); break;
        case Acceptance::ReachQuiz:
            for (Square s : p.targets) c->tap(s);
            break;
        case Acceptance::Stars: {
            Square at = NoSquare;
            for (Square s = 0; s < 64; ++s)
                if (!p.position.pieceAt(s).isEmpty()) at = s;
            for (Square star : p.stars) {
                c->tap(at);
                c->tap(star);
                at = star;
            }
            break;
        }
        case Acceptance::CaptureAll:
            for (Move m : p.solutions) tapMove(c, m);
            break;
        case Acceptance::MateLine: {
            tapMove(c, p.solutions.front());
            ASSERT_TRUE(QTest::qWaitFor([c] { return c->puzzlePlay() && c->puzzlePlay()->afterDefence() && !c->inputBlocked(); }, 3000));
            for (Move m : legalMoves(c->puzzlePlay()->position())) {
                if (givesMate(c->puzzlePlay()->position(), m)) {
                    tapMove(c, m);
                    break;
                }
            }
            break;
        }
        default: tapMove(c, p.solutions.front()); break;
    }
}

std::string firstTitle(ChessAcademyController* c) {
    return c->coachMessages().value(0).toMap().value("title").toString().toStdString();
}

}  // namespace

TEST(ChessAcademyScreen, TacticsLevelsUnlockOneByOneAndProgressIsStored) {
    QTemporaryDir dir;
  {
    AppWindow w("Maya", {}, {1280, 900}, dir.path());
    Academy a = openAcademy(w);
    ASSERT_TRUE(a.academy);
    ChessAcademyController* c = a.academy;
    EXPECT_EQ(c->track(), "basics");
    EXPECT_TRUE(c->freeBrowse());
    for (const QVariant& l : c->levels()) EXPECT_FALSE(l.toMap().value("locked").toBool()) << "basics: free browse";
    c->setLevel(9);
    EXPECT_EQ(c->level(), 9);

    c->setTrack("tactics");
    EXPECT_EQ(c->level(), 1) << "changing track resets the pick";
    EXPECT_EQ(c->bestText(), "");
    const QVariantList levels = c->levels();
    ASSERT_EQ(levels.size(), 12);
    EXPECT_EQ(levels[0].toMap().value("marker"), "1");
    EXPECT_EQ(levels[1].toMap().value("marker"), "🔒");
    EXPECT_TRUE(levels[1].toMap().value("locked").toBool());
    c->setLevel(3);
    EXPECT_EQ(c->level(), 1) << "a locked level cannot be picked";
    QQuickItem* locked = w.find("academy-level-2");
    ASSERT_TRUE(locked);
    EXPECT_FALSE(locked->isEnabled());
    shot(w, "academy-menu-tactics.png");
    EXPECT_EQ(c->startLabel(), "Start Level 1: First Steps");

    c->start();
    EXPECT_EQ(c->phase(), "playing");
    EXPECT_EQ(c->progressText(), "0/4");
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(waitLoaded(c)) << "puzzle " << i;
        const std::string theme = c->theme().toStdString();
        EXPECT_TRUE(theme == "movement" || theme == "capture") << theme;
        solveCurrent(c);
        if (i < 3) {
            EXPECT_EQ(firstTitle(c), "Solved! 🌟") << theme;
            EXPECT_EQ(c->progressText(), QString("%1/4").arg(i + 1));
        }
    }
    EXPECT_EQ(firstTitle(c), "Level 1 cleared! 🎓");
    EXPECT_TRUE(c->coachMessages().value(0).toMap().value("body").toString().contains("You unlocked Level 2: Royal Rules."));
    EXPECT_EQ(c->progressText(), "0/4") << "the level count starts again";
    ASSERT_TRUE(waitLoaded(c));
    EXPECT_EQ(c->levelName(), "Royal Rules") << "the next level is played after the pause";
    EXPECT_EQ(c->solvedCount(), 4);

    c->toMenu();
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_EQ(c->bestText(), "Tactics Academy: 1 of 12 levels cleared");
    EXPECT_EQ(c->levels()[0].toMap().value("marker"), "✓");
    EXPECT_EQ(c->levels()[1].toMap().value("marker"), "2");
    EXPECT_EQ(c->levels()[2].toMap().value("marker"), "🔒");

    // The progress is a best under the track's key; the session's solved count under its variant.
    StatsQueries results;
    bool progress = false, session = false;
    for (const QVariant& p : results.historyForGame("chess", 10)) {
        const QVariantMap row = p.toMap();
        if (row.value("variant") == "curriculum" && row.value("score").toInt() == 1) progress = true;
        if (row.value("variant") == "academy-tactics-l1" && row.value("score").toInt() == 4) session = true;
    }
    EXPECT_TRUE(progress);
    EXPECT_TRUE(session);
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
  }
    // A new visit reads the stored progress back.
    AppWindow again("Maya", {}, {1280, 900}, dir.path());
    Academy b = openAcademy(again);
    ASSERT_TRUE(b.academy);
    b.academy->setTrack("tactics");
    EXPECT_EQ(b.academy->progress(), 1);
    EXPECT_EQ(b.academy->level(), 2) << "the default pick is the unlocked level";
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
