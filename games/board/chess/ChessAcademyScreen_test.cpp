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

// Both pointers stay null when the screen could not be opened, so a caller tests one of them
// before going on.
struct Academy {
    ChessController* chess = nullptr;
    ChessAcademyController* academy = nullptr;
};

// Opens the chess page, then finds the two controllers that the loaded page created. Any failure
// gives back an empty Academy, which the tests turn into a failed assertion on the academy
// pointer.
Academy openAcademy(AppWindow& w) {
    w.context->router()->navigate("/game/chess");
    if (!w.settle()) return {};
    Academy a{findObject<ChessController>(w), findObject<ChessAcademyController>(w)};
    if (!a.chess || !a.academy) return {};
    // "drill" is the mode in which ChessController::start returns at once and canSave is false, so
    // the ordinary game stays out of the academy's way.
    a.chess->setMode("drill");
    a.academy->setDelaysForTests(0);
    // A fixed seed makes the random source start the same way in each run, so a failing puzzle can
    // be met again.
    a.academy->setRandom(seededRandom(11));
    QTest::qWait(30);
    return a;
}

// Dereferences the parsed square without a check: the name must be a real square such as "d1".
int sq(const char* name) { return *parseSquare(name); }

// Returns before the 400 ms wait unless QUORVY_TEST_SHOTS names a folder, so ordinary runs pay
// nothing for the pictures. The wait lets the window settle before it is grabbed.
void shot(AppWindow& w, const QString& name) {
    if (!qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) return;
    QTest::qWait(400);
    w.window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/" + name);
}

// All three conditions are needed. The loading flag may already be down while no puzzle is set,
// and a puzzle may be shown while taps are still ignored. Gives up with false after five seconds.
bool waitLoaded(ChessAcademyController* c) {
    return QTest::qWaitFor([c] { return !c->loading() && c->puzzlePlay() && !c->inputBlocked(); }, 5000);
}

// The same two taps a player makes: the first selects the piece, the second names where it goes.
void tapMove(ChessAcademyController* c, Move m) {
    c->tap(m.from());
    c->tap(m.to());
}

// Solves whatever puzzle is on the board the way a player who knows the answer would.
void solveCurrent(ChessAcademyController* c) {
    // An ASSERT in a helper ends only the helper, not the test that called it. The caller
    // therefore notices a missing puzzle through its own later expectations.
    const PuzzlePlay* play = c->puzzlePlay();
    ASSERT_TRUE(play);
    // Taken as a copy, because the taps below act on the controller's own play and may replace it,
    // while the loops here still read the solutions, stars and targets.
    const Puzzle p = play->puzzle();
    switch (p.kind) {
        case Acceptance::SquareQuiz: c->tap(*p.quizAnswer); break;
        case Acceptance::ReachQuiz:
            for (Square s : p.targets) c->tap(s);
            break;
        // Finds the piece by scanning the board for an occupied square, which works because the
        // loop keeps the last one found: the position must hold a single piece. Each tapped pair
        // then starts from the star reached before, so the stars are visited in their stored
        // order.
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
        // The stored solutions are one sequence here, played from first to last, unlike the
        // default case, where the first solution alone answers the puzzle.
        case Acceptance::CaptureAll:
            for (Move m : p.solutions) tapMove(c, m);
            break;
        // The first move is stored but the mating move is not looked up: after the defence has
        // been played, the legal moves are tried until one gives mate in the position then on the
        // board.
        case Acceptance::MateLine: {
            tapMove(c, p.solutions.front());
            // The mating move may be tapped only once the defender has replied and input is open
            // again. Earlier taps would be ignored and the search would run on the wrong position.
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

// On an empty list value(0) yields an invalid variant, so the result is an empty string and the
// comparison fails cleanly instead of reading past the end.
std::string firstTitle(ChessAcademyController* c) {
    return c->coachMessages().value(0).toMap().value("title").toString().toStdString();
}

}  // namespace

TEST(ChessAcademyScreen, TacticsLevelsUnlockOneByOneAndProgressIsStored) {
    // Declared outside the inner block so that the folder outlives the first window. The second
    // window opens on the same path after the first is destroyed, so what it knows must come from
    // storage.
    QTemporaryDir dir;
  {
    AppWindow w("Maya", {}, {1280, 900}, dir.path());
    Academy a = openAcademy(w);
    ASSERT_TRUE(a.academy);
    ChessAcademyController* c = a.academy;
    EXPECT_EQ(c->track(), "basics");
    EXPECT_TRUE(c->freeBrowse());
    for (const QVariant& l : c->levels()) EXPECT_FALSE(l.toMap().value("locked").toBool()) << "basics: free browse";
    // With no progress at all a later level can still be picked in this track, the contrast to the
    // locked levels of tactics below.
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
    // The level needs four answers. The first three give the plain "Solved!" title and counts 1/4
    // to 3/4; the fourth gives the level-cleared title instead, so it is checked after the loop.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(waitLoaded(c)) << "puzzle " << i;
        // Read before solving, since the answer may already bring in the next puzzle and its
        // theme.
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
    // The solved count covers the whole session and stays at 4, while the level's own count went
    // back to 0/4.
    EXPECT_EQ(c->solvedCount(), 4);

    c->toMenu();
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_EQ(c->bestText(), "Tactics Academy: 1 of 12 levels cleared");
    EXPECT_EQ(c->levels()[0].toMap().value("marker"), "✓");
    EXPECT_EQ(c->levels()[1].toMap().value("marker"), "2");
    EXPECT_EQ(c->levels()[2].toMap().value("marker"), "🔒");

    // The progress is a best under the track's key; the session's solved count under its variant.
    StatsQueries results;
    // Two separate rows are expected: "curriculum" with score 1 for the one level cleared, and
    // "academy-tactics-l1" with score 4 for the puzzles solved. The session keeps the name of
    // level 1, where it began, although level 2 was on the board when it was left.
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

namespace {

// A checked hand-made puzzle, as written (no mirror, no noise).
Puzzle templatePuzzle(Theme theme, int nth = 0) {
    const int index = templatesOf(theme).at(static_cast<std::size_t>(nth));
    CheckOptions options;
    // Mirroring would move the pieces, and the tests name fixed squares such as d1 and a4.
    options.mirror = false;
    const CheckResult r = checkCandidate(templateCandidate(index), options, seededRandom(1));
    EXPECT_TRUE(r) << r.reason;
    // EXPECT_TRUE lets the function run on after a failure, so a fallback puzzle is returned
    // rather than dereferencing an empty optional.
    return r.puzzle.value_or(queenTour());
}

void pressKey(AppWindow& w, Qt::Key key, int times = 1) {
    for (int i = 0; i < times; ++i) QTest::keyClick(w.window, key);
}

}  // namespace

TEST(ChessAcademyScreen, WrongAnswersResetWithoutCountingAndKeyboardSolves) {
    AppWindow w("Maya");
    Academy a = openAcademy(w);
    ASSERT_TRUE(a.academy);
    ChessAcademyController* c = a.academy;
    c->setTrack("tactics");
    c->start();
    ASSERT_TRUE(waitLoaded(c));
    // openAcademy set the delays to zero, which would leave no reliable moment to see the blocked
    // board. At 40 ms the wrong move can be observed before it is taken back.
    c->setDelaysForTests(40);

    // The given give-check position: the queen check on d8 is the bait.
    c->loadPuzzleForTests(templatePuzzle(Theme::GiveCheck));
    EXPECT_EQ(c->puzzleTitle(), "Give a safe check");
    ASSERT_EQ(c->coachMessages().size(), 1);
    EXPECT_TRUE(c->coachMessages()[0].toMap().value("body").toString().endsWith(
        "Attack the enemy king with a check — without losing your piece."));
    // A copy of the position, to compare with the board after the reset.
    const Position start = c->puzzlePlay()->position();

    c->tap(sq("d1"));
    EXPECT_EQ(c->selected(), sq("d1"));
    c->tap(sq("d8"));
    EXPECT_EQ(firstTitle(c), "Tempting — but no! 🎣");
    EXPECT_TRUE(c->inputBlocked()) << "the move shows before the board resets";
    EXPECT_EQ(c->lastMove(), (QVariantList{sq("d1"), sq("d8")}));
    c->tap(sq("a2"));  // ignored while blocked
    ASSERT_TRUE(QTest::qWaitFor([c] { return !c->inputBlocked(); }, 2000));
    EXPECT_TRUE(c->puzzlePlay()->position() == start);
    EXPECT_EQ(c->progressText(), "0/4") << "a wrong answer never changes the counts";
    EXPECT_EQ(c->solvedCount(), 0);

    // A quiet move is no solution either.
    c->tap(sq("h2"));
    c->tap(sq("h3"));
    EXPECT_EQ(firstTitle(c), "Good try — not the strongest");
    ASSERT_TRUE(QTest::qWaitFor([c] { return !c->inputBlocked(); }, 2000));
    EXPECT_EQ(c->progressText(), "0/4");

    // The hint marks a solution.
    c->hint();
    EXPECT_EQ(firstTitle(c), "Hint 💡");
    ASSERT_EQ(c->hintMarks().size(), 2);
    // The first mark is where the solving move starts. The queen on d1 is also the piece that made
    // the tempting wrong check, so it is the target square that matters.
    EXPECT_EQ(c->hintMarks()[0].toInt(), sq("d1"));
    shot(w, "academy-puzzle-wide-light.png");

    // Keyboard: the board has the focus; arrows move the focus square, Enter selects and moves.
    QQuickItem* board = w.find("academyBoard");
    ASSERT_TRUE(board);
    ASSERT_TRUE(QTest::qWaitFor([board] { return board->hasActiveFocus(); }, 1000));
    // Focus starts on e2 (or where the last tap was): walk to d1, select, walk to a4, move.
    c->moveFocus("down");
    while (c->focusSquare() != sq("d1")) pressKey(w, c->focusSquare() % 8 > 3 ? Qt::Key_Left : Qt::Key_Down);
    pressKey(w, Qt::Key_Return);
    EXPECT_EQ(c->selected(), sq("d1"));
    // The focus walks along rows and columns even though the queen will move diagonally: three up
    // from d1 is d4, three left from there is a4.
    pressKey(w, Qt::Key_Up, 3);
    pressKey(w, Qt::Key_Left, 3);
    EXPECT_EQ(c->focusSquare(), sq("a4"));
    pressKey(w, Qt::Key_Return);
    EXPECT_EQ(firstTitle(c), "Solved! 🌟");
    EXPECT_TRUE(c->coachMessages()[0].toMap().value("body").toString().startsWith(
        "A strong, safe check — the enemy king must react and you risk nothing. (queen to a4 — "));
    EXPECT_EQ(c->progressText(), "1/4");
    // The two wrong answers before this one added nothing, so a single right answer makes the
    // count 1.
    EXPECT_EQ(c->solvedCount(), 1);
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(ChessAcademyScreen, BasicsAdvancesOneLevelPerClearWhicheverLevelIsPlayed) {
    AppWindow w("Maya", "dark", {360, 640});
    Academy a = openAcademy(w);
    ASSERT_TRUE(a.academy);
    ChessAcademyController* c = a.academy;
    shot(w, "academy-menu-basics-dark-small.png");
    c->setLevel(7);  // "Promotion", four to clear, with no progress yet
    EXPECT_EQ(c->startLabel(), "Start Level 7: Promotion");
    c->start();
    // Each round waits for the next puzzle to arrive. Tapping straight after the last answer would
    // fall into the blocked pause.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(waitLoaded(c));
        EXPECT_EQ(c->theme(), "promotion");
        if (i == 0) shot(w, "academy-promotion-dark-small.png");
        solveCurrent(c);
    }
    EXPECT_EQ(firstTitle(c), "Level 7 cleared! 🎓");
    EXPECT_TRUE(c->coachMessages()[0].toMap().value("body").toString().endsWith("Up next: Castling. Get ready…"));
    EXPECT_EQ(c->progress(), 1) << "free browse advances by one level";
    ASSERT_TRUE(waitLoaded(c));
    // The next puzzle follows the level just played, 7 to 8, and not the stored progress, which
    // stands at 1.
    EXPECT_EQ(c->theme(), "castling");
    shot(w, "academy-castling-dark-small.png");
    c->toMenu();
    EXPECT_EQ(c->bestText(), "Chess Basics: 1 of 12 levels cleared");
    // Progress is a number of cleared levels, not a set of them. Clearing level 7 first therefore
    // puts the tick on level 1.
    EXPECT_EQ(c->levels()[0].toMap().value("marker"), "✓");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(ChessAcademyScreen, LastLevelReplaysAfterTheCrownAndLeavingCancelsTheBuild) {
    AppWindow w("Maya", "dark");
    Academy a = openAcademy(w);
    ASSERT_TRUE(a.academy);
    ChessAcademyController* c = a.academy;
    c->setLevel(12);
    c->start();
    // This level takes six answers rather than four; the completion title is checked after the
    // sixth.
    for (int i = 0; i < 6; ++i) {
        ASSERT_TRUE(waitLoaded(c));
        if (i == 0) shot(w, "academy-graduation-wide-dark.png");
        solveCurrent(c);
    }
    EXPECT_EQ(firstTitle(c), "Chess Basics complete! 👑");
    EXPECT_TRUE(c->coachMessages()[0].toMap().value("body").toString().endsWith(
        "You have conquered every level of Chess Basics — you now know every rule of chess. Time to move on to the "
        "Tactics Academy!"));
    ASSERT_TRUE(waitLoaded(c));
    EXPECT_EQ(c->levelName(), "Basics Graduation") << "the last level is played again";

    // Leaving while a puzzle is being built drops it: nothing arrives in the menu later.
    c->setDelaysForTests(0);
    solveCurrent(c);
    // Right after the answer the controller is either still in the pause or already building the
    // next puzzle. Both count as unfinished work that leaving must drop.
    ASSERT_TRUE(c->loading() || c->inputBlocked());
    c->toMenu();
    // Gives a late puzzle time to arrive, so that the checks below would catch it.
    QTest::qWait(150);
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_FALSE(c->loading());
    EXPECT_EQ(c->puzzlePlay(), nullptr);
    EXPECT_EQ(c->pendingCount(), 0);
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(ChessAcademyScreen, EveryLookShowsTheMenuAndAPuzzleWithoutWarnings) {
    struct Look {
        const char* theme;
        QSize size;
        const char* name;
    };
    const Look looks[] = {{"light", {1280, 900}, "wide-light"},
                          {"dark", {1280, 900}, "wide-dark"},
                          {"light", {360, 640}, "small-light"},
                          {"dark", {360, 640}, "small-dark"}};
    for (const Look& look : looks) {
        // Adds the look's name to the messages of failures inside this round of the loop.
        SCOPED_TRACE(look.name);
        AppWindow w("Maya", look.theme, look.size);
        Academy a = openAcademy(w);
        ASSERT_TRUE(a.academy);
        ChessAcademyController* c = a.academy;
        // The level list, scrolled into view.
        QQuickItem* level = w.find("academy-level-4");
        QQuickItem* scroller = w.find("mainArea");
        ASSERT_TRUE(level);
        if (scroller) {
            // Puts the row's top 120 pixels below the top of the view, measured in the scroller's
            // content so that the present scroll offset does not matter.
            scroller->setProperty("contentY", level->mapToItem(scroller->property("contentItem").value<QQuickItem*>(), QPointF(0, 0)).y() - 120);
            QTest::qWait(50);
        }
        // Nothing of the track picker or the level rows spills past the window.
        for (const char* name : {"academy-track-basics", "academy-track-tactics", "academy-level-1", "academy-level-12"}) {
            QQuickItem* item = w.find(name);
            ASSERT_TRUE(item) << name;
            // Compares the item's right edge, in window coordinates, with the window's width: at
            // the small size it may not lie beyond 360.
            EXPECT_LE(item->mapToScene(QPointF(item->width(), 0)).x(), look.size.width()) << name;
        }
        shot(w, QString("academy-menu-%1.png").arg(look.name));
        c->setTrack("tactics");
        c->start();
        ASSERT_TRUE(waitLoaded(c));
        c->loadPuzzleForTests(templatePuzzle(Theme::Pin));
        c->tap(sq("c1"));  // the selected bishop shows its targets and the forbidden tempting squares
        QQuickItem* board = w.find("academyBoard");
        ASSERT_TRUE(board);
        EXPECT_LE(board->mapToScene(QPointF(board->width(), 0)).x(), look.size.width());
        shot(w, QString("academy-pin-%1.png").arg(look.name));
        std::optional<Puzzle> reach;
        // The generator can come back empty for a seed, so seeds 1, 2, 3 and on are tried until
        // one gives a puzzle. The order is fixed, so each look gets the same puzzle.
        for (std::uint64_t seed = 1; !reach; ++seed) reach = generateBasics(Theme::PieceReach, seededRandom(seed));
        ASSERT_TRUE(reach);
        c->loadPuzzleForTests(*reach);
        c->tap(reach->targets[0]);
        c->hint();
        shot(w, QString("academy-reach-%1.png").arg(look.name));
        // A pinned piece shows the squares it may not go to; tapping one explains why.
        std::optional<Puzzle> pinned;
        for (std::uint64_t seed = 1; !pinned; ++seed) pinned = generateBasics(Theme::IllegalMove, seededRandom(seed));
        c->loadPuzzleForTests(*pinned);
        // The pair of squares comes from the puzzle itself, because a generated position has no
        // squares that could be written down here.
        const Distractor forbidden = pinned->distractors.front();
        c->tap(forbidden.from);
        EXPECT_TRUE(c->tempting().contains(forbidden.to));
        shot(w, QString("academy-illegal-%1.png").arg(look.name));
        c->tap(forbidden.to);
        EXPECT_EQ(firstTitle(c), "That move is not allowed");
        // Tapping a forbidden square explains the rule but leaves the level's count where it was.
        EXPECT_EQ(c->progressText(), "0/4");
        c->toMenu();
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}
