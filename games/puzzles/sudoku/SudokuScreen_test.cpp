// Sudoku through the real screen, offscreen: puzzles are built on a worker, played by
// keyboard and through the controller the view uses, saved, continued after a restart, and
// broken saved records are dropped.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "data/stats/GameStatsService.h"
#include "data/stats/StatsQueries.h"
#include "games/puzzles/sudoku/SudokuController.h"
#include "tests/support/app_window.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace quorvy;

namespace {

// Goes through the router, so the controller found is the one the screen uses. The result is null
// when the screen does not settle, so callers assert on it first.
SudokuController* openGame(AppWindow& w) {
    w.context->router()->navigate("/game/sudoku");
    if (!w.settle()) return nullptr;
    return findObject<SudokuController>(w);
}

// Starts a puzzle and waits for the worker to deliver it.
bool startPuzzle(SudokuController* c, int size, const char* difficulty, std::uint64_t seed) {
    // The seed makes the puzzle repeatable and must be set before start(), which copies the random
    // source for the worker.
    c->setRandom(sudoku::seededRandom(seed));
    c->setSize(size);
    c->setDifficulty(difficulty);
    c->start();
    // start() sets the building state before it returns, so it is visible here without an event
    // loop turn. The wait below does run the loop, which the 30 ms delay and the worker's delivery
    // both need.
    if (!c->building() || c->startLabel() != "Building puzzle…") return false;
    c->start();  // a second press while building changes nothing
    return QTest::qWaitFor([&] { return c->phase() == "playing"; }, 5000);
}

qint64 profileOf(AppWindow& w) { return w.context->appStore()->activeProfile().toMap().value("id").toLongLong(); }

std::shared_ptr<GameStatsService> statsOf(AppWindow& w) { return w.context->services().get<GameStatsService>("GameStatsService"); }

void shot(AppWindow& w, const QString& name) {
    if (!qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) return;
    QTest::qWait(450);
    w.window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/" + name + ".png");
}

// The first cell (row-major) that is not a given.
int firstOpenCell(const SudokuController* c) {
    const auto& fixed = c->state().puzzle.fixed;
    return static_cast<int>(std::find(fixed.begin(), fixed.end(), false) - fixed.begin());
}

}  // namespace

TEST(SudokuScreen, KeyboardSolveIsScoredRecordedAndClearsTheSave) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_EQ(c->startLabel(), "New puzzle");
    ASSERT_TRUE(startPuzzle(c, 4, "easy", 11));
    // The grid takes the keyboard on the next turn of the event loop.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        // QML types can carry a generated suffix in their class name, so only the start is
        // compared.
        const QQuickItem* f = w.window->activeFocusItem();
        return f && QByteArray(f->metaObject()->className()).startsWith("SudokuBoard");
    }, 2000)) << "the grid takes the keyboard";
    EXPECT_EQ(c->gridName(), "Sudoku 4 by 4");
    EXPECT_EQ(c->selected(), -1);
    shot(w, "sudoku-4-start");

    // A copy, because c->state() changes with each entry while the solution and givens are needed
    // to the end.
    const sudoku::PlayState start = c->state();
    const int open = firstOpenCell(c);
    const int right = start.puzzle.solution[open];
    // Moves to the next digit and wraps inside 1..4, so it is in range but never right: 2 gives 3,
    // and 4 gives 1.
    const int wrong = right % 4 + 1;

    // The board has the keyboard focus: arrows select, digits fill, Backspace clears.
    QTest::keyClick(w.window, Qt::Key_Down);
    EXPECT_EQ(c->selected(), 0) << "the first arrow selects the top left cell";
    auto goTo = [&](int cell) {
        while (c->selected() / 4 < cell / 4) QTest::keyClick(w.window, Qt::Key_Down);
        while (c->selected() / 4 > cell / 4) QTest::keyClick(w.window, Qt::Key_Up);
        while (c->selected() % 4 < cell % 4) QTest::keyClick(w.window, Qt::Key_Right);
        while (c->selected() % 4 > cell % 4) QTest::keyClick(w.window, Qt::Key_Left);
    };
    // goTo steps one key press at a time towards the target row, then the column. It needs a cell
    // already selected, which the first Down press provided, and each loop ends only if the key
    // really moves the selection.
    goTo(open);
    ASSERT_EQ(c->selected(), open);
    QTest::keyClick(w.window, Qt::Key(Qt::Key_0 + wrong));
    EXPECT_EQ(c->state().grid[open], wrong);
    EXPECT_EQ(c->mistakes(), 1);
    QTest::keyClick(w.window, Qt::Key_9);  // out of range on 4 × 4
    EXPECT_EQ(c->state().grid[open], wrong);
    QTest::keyClick(w.window, Qt::Key_Backspace);
    EXPECT_EQ(c->state().grid[open], 0);
    EXPECT_EQ(c->mistakes(), 1) << "erasing keeps the mistake";

    // Every entry is saved for the profile.
    const auto saved = statsOf(w)->loadGameState(profileOf(w), "sudoku");
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->toObject().value("mistakes").toInt(), 1);
    EXPECT_EQ(saved->toObject().value("size").toInt(), 4);
    EXPECT_EQ(saved->toObject().value("difficulty").toString(), "easy");

    // The cell erased above is empty again, so this pass fills it too. The last right digit ends
    // the round without a further call.
    for (int cell = 0; cell < 16; ++cell) {
        if (start.puzzle.fixed[cell]) continue;
        goTo(cell);
        QTest::keyClick(w.window, Qt::Key(Qt::Key_0 + start.puzzle.solution[cell]));
    }
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->roundEnd().stars, 3) << "one mistake and no hint";
    // The clock stopped when the round ended, so elapsed() still gives the seconds the score was
    // worked out from; the last two arguments are no hints and one mistake.
    EXPECT_EQ(c->roundEnd().score, sudoku::finishScore(4, sudoku::Difficulty::Easy, c->elapsed(), 0, 1));
    EXPECT_TRUE(c->roundEnd().isNewBest);
    // The last seconds digit is left out as it varies; the 0:0 prefix holds for a round under ten
    // seconds.
    EXPECT_TRUE(c->roundEnd().subtitle.startsWith("4 × 4 easy in 0:0")) << c->roundEnd().subtitle.toStdString();
    QStringList labels;
    for (const QVariant& row : c->roundEnd().stats) labels << row.toMap().value("label").toString();
    // Best comes last and appears only when a best is known once the result has been recorded.
    EXPECT_EQ(labels, (QStringList{"Score", "Time", "Mistakes", "Hints used", "Best"}));
    EXPECT_FALSE(statsOf(w)->loadGameState(profileOf(w), "sudoku").has_value()) << "a solved puzzle is not kept";
    EXPECT_FALSE(c->hasSaved());
    shot(w, "sudoku-over");

    StatsQueries results;
    // Asking for up to five plays lets a result recorded twice show up as a second row.
    const QVariantList plays = results.historyForGame("sudoku", 5);
    ASSERT_EQ(plays.size(), 1);
    EXPECT_EQ(plays[0].toMap().value("variant").toString(), "4x4-easy");
    EXPECT_EQ(plays[0].toMap().value("outcome").toString(), "complete");
    EXPECT_EQ(plays[0].toMap().value("score").toInt(), c->roundEnd().score);

    c->toMenu();
    // bestText() looks up the menu choice, which is still 4 and easy, so it finds the score just
    // recorded.
    EXPECT_EQ(c->bestText(), QString("Best score: %1").arg(c->roundEnd().score));
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(SudokuScreen, HintsAreLimitedToThree) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    ASSERT_TRUE(startPuzzle(c, 9, "hard", 5));
    std::vector<int> open;
    for (int i = 0; i < 81; ++i)
        if (!c->state().puzzle.fixed[i]) open.push_back(i);
    // Three cells take the hints and a fourth is needed for the refused one.
    ASSERT_GE(open.size(), 4u);
    EXPECT_FALSE(c->canHint()) << "no cell selected";
    for (int k = 0; k < 3; ++k) {
        c->select(open[k]);
        ASSERT_TRUE(c->canHint());
        c->hint();
        EXPECT_EQ(c->state().grid[open[k]], c->state().puzzle.solution[open[k]]);
        c->hint();  // the cell holds its digit now: nothing happens
    }
    EXPECT_EQ(c->hintsUsed(), 3);
    EXPECT_EQ(c->hintsLeft(), 0);
    c->select(open[3]);
    EXPECT_FALSE(c->canHint());
    // Called even though canHint() is false, because the limit has to hold in the controller and
    // not just in the button.
    c->hint();
    EXPECT_EQ(c->state().grid[open[3]], 0) << "the fourth hint is refused";
    shot(w, "sudoku-9-hints");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(SudokuScreen, SavedPuzzleSurvivesARestart) {
    // Declared outside the inner block so that the folder outlives the first window and the second
    // opens the same data.
    QTemporaryDir data;
    sudoku::PlayState before;
    int elapsedBefore = 0;
    {
        AppWindow w("Maya", "dark", {360, 640}, data.path());
        auto* c = openGame(w);
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->hasSaved());
        ASSERT_TRUE(startPuzzle(c, 6, "medium", 21));
        const int open = firstOpenCell(c);
        c->select(open);
        c->enter(c->state().puzzle.solution[open]);
        // The bound is tested before the list is indexed, as open may be the last cell, 35; the
        // fallback is the cell just filled.
        c->select(open + 1 < 36 && !c->state().puzzle.fixed[open + 1] ? open + 1 : open);
        shot(w, "sudoku-6-small-dark");
        QTest::qWait(1100);  // let the clock count a second
        c->toMenu();         // going back saves first
        EXPECT_TRUE(c->hasSaved());
        // Read after toMenu(), which stops the clock but leaves the puzzle in place, so both
        // values match what was saved.
        before = c->state();
        elapsedBefore = c->elapsed();
        EXPECT_GE(elapsedBefore, 1);
        shot(w, "sudoku-menu-small-dark");
    }
    AppWindow w("Maya", {}, {1280, 900}, data.path());
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->hasSaved());
    c->setSize(4);  // other options in the menu do not matter to the saved puzzle
    c->continueSaved();
    ASSERT_EQ(c->phase(), "playing");
    EXPECT_EQ(c->size(), 6);
    EXPECT_EQ(c->difficulty(), "medium");
    EXPECT_EQ(c->state().grid, before.grid);
    EXPECT_EQ(c->state().puzzle.solution, before.puzzle.solution);
    EXPECT_EQ(c->state().puzzle.fixed, before.puzzle.fixed);
    // Holds because the clock resumes from the stored seconds and is read before another second
    // passes.
    EXPECT_EQ(c->elapsed(), elapsedBefore);
    shot(w, "sudoku-6-continued");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

namespace {

// The item's rectangle in window coordinates.
QRectF sceneRect(QQuickItem* item) { return item->mapRectToScene(QRectF(0, 0, item->width(), item->height())); }

}  // namespace

// On a phone-sized window the whole 9 × 9 grid, every digit key, Erase and Hint are on screen
// together, and selecting a cell (which changes the help line) moves none of them.
TEST(SudokuScreen, NineByNineFitsASmallWindowWithItsPad) {
    for (const char* theme : {"light", "dark"}) {
        for (const QSize size : {QSize(360, 640), QSize(1280, 900)}) {
            AppWindow w("Maya", theme, size);
            auto* c = openGame(w);
            ASSERT_TRUE(c);
            ASSERT_TRUE(startPuzzle(c, 9, "hard", 5));
            ASSERT_TRUE(w.settle());
            QTest::qWait(100);
            const QRectF window(0, 0, size.width(), size.height());
            const QStringList names{"sudokuBoard", "sudokuKey1", "sudokuKey9", "sudokuErase", "sudokuHint"};
            QList<QRectF> before;
            for (const QString& name : names) {
                QQuickItem* item = w.find(name.toLatin1().constData());
                ASSERT_TRUE(item) << name.toStdString();
                // Measured before a cell is selected; the second loop compares by index, so both
                // must go through names in the same order.
                const QRectF r = sceneRect(item);
                EXPECT_TRUE(window.contains(r)) << theme << " " << size.width() << " " << name.toStdString() << " at "
                                                << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
                before << r;
            }
            c->select(firstOpenCell(c));
            QTest::qWait(50);
            for (int i = 0; i < names.size(); ++i)
                EXPECT_EQ(sceneRect(w.find(names[i].toLatin1().constData())), before[i]) << names[i].toStdString() << " moved";
            shot(w, QStringLiteral("sudoku-9-%1-%2").arg(theme).arg(size.width()));
            EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
        }
    }
}

TEST(SudokuScreen, BrokenSavedPuzzlesAreDropped) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    const qint64 profile = profileOf(w);
    // A sound 4 × 4 record to damage one field at a time.
    const QJsonArray solution{1, 2, 3, 4, 3, 4, 1, 2, 2, 1, 4, 3, 4, 3, 2, 1};
    QJsonArray board = solution, fixed;
    // Cells 0, 3, 6, 9, 12 and 15 become givens and keep their digit; the other ten are emptied,
    // so board, fixed and solution agree.
    for (int i = 0; i < 16; ++i) {
        fixed << (i % 3 == 0);
        if (i % 3 != 0) board[i] = 0;
    }
    const QJsonObject sound{{"size", 4},        {"difficulty", "easy"}, {"board", board}, {"fixed", fixed},
                            {"solution", solution}, {"elapsed", 12},    {"hintsUsed", 0}, {"mistakes", 0}};
    QJsonArray badGiven = board;
    badGiven[0] = 2;
    QJsonArray textDigits = board;
    textDigits[1] = "3";
    QJsonArray bigDigit = board;
    bigDigit[1] = 7;
    QJsonArray fraction = board;
    fraction[1] = 1.5;
    // The first row becomes 2, 2, 3, 4, which repeats a digit; cell 0 also no longer matches its
    // given 1.
    QJsonArray brokenSolution = solution;
    brokenSolution[0] = 2;
    // An empty key means the value replaces the whole record instead of one field.
    struct Case {
        const char* name;
        QString key;
        QJsonValue value;
    };
    // Some cases fail while single fields are read, such as 1.5 or a null mistakes count; others,
    // such as 7 on a 4 × 4 grid or four hints, are well-formed numbers that only the combined
    // check refuses.
    const Case cases[] = {
        {"not an object", "", QJsonValue("garbage")},
        {"size does not match", "size", 9},
        {"unknown size", "size", 5},
        {"unknown difficulty", "difficulty", "extreme"},
        {"given differs from solution", "board", badGiven},
        {"digit as text", "board", textDigits},
        {"digit out of range", "board", bigDigit},
        {"fractional digit", "board", fraction},
        {"short fixed list", "fixed", QJsonArray{true, false}},
        {"solution breaks the rules", "solution", brokenSolution},
        {"too many hints", "hintsUsed", 4},
        {"negative time", "elapsed", -3},
        {"missing mistakes", "mistakes", QJsonValue()},
        {"already solved", "board", solution},
    };
    for (const Case& k : cases) {
        QJsonObject record = sound;
        if (!k.key.isEmpty()) record.insert(k.key, k.value);
        statsOf(w)->saveGameState(profile, "sudoku", k.key.isEmpty() ? k.value : QJsonValue(record));
        c->reloadSaved();
        EXPECT_FALSE(c->hasSaved()) << k.name;
        EXPECT_FALSE(statsOf(w)->loadGameState(profile, "sudoku").has_value()) << k.name;
        c->continueSaved();
        EXPECT_EQ(c->phase(), "menu") << k.name;
    }
    // Broken after the button showed: continuing drops it and the button goes away.
    statsOf(w)->saveGameState(profile, "sudoku", sound);
    c->reloadSaved();
    ASSERT_TRUE(c->hasSaved()) << "the sound record itself is accepted";
    // hasSaved() stays true here, since the store is changed without a reload; text in place of
    // the fixed list makes continueSaved() meet the broken record itself.
    QJsonObject late = sound;
    late.insert("fixed", "all");
    statsOf(w)->saveGameState(profile, "sudoku", late);
    c->continueSaved();
    EXPECT_EQ(c->phase(), "menu");
    EXPECT_FALSE(c->hasSaved());

    // After all the refusals a sound record must still load, and its 12 seconds become the
    // starting time.
    statsOf(w)->saveGameState(profile, "sudoku", sound);
    c->reloadSaved();
    c->continueSaved();
    ASSERT_EQ(c->phase(), "playing");
    EXPECT_EQ(c->elapsed(), 12);
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(SudokuScreen, LeavingWhileBuildingDropsThePuzzle) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    c->setSize(9);
    // The event loop does not turn between start() and toMenu(), so the 30 ms delay is still
    // pending when the menu is entered.
    c->start();
    EXPECT_TRUE(c->building());
    c->toMenu();
    EXPECT_FALSE(c->building());
    // Runs the event loop well past the 30 ms delay, giving a puzzle that was not dropped time to
    // arrive.
    QTest::qWait(300);
    EXPECT_EQ(c->phase(), "menu") << "a late puzzle does not start a round";
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
