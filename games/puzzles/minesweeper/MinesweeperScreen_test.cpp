// Minesweeper through the real screen, offscreen: a whole game by keyboard, mouse clicks with
// the single-click delay, double clicks that flag exactly once, losses, saved fields across a
// restart, broken saved records, and difficulties that do not fit a small window.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "data/stats/GameStatsService.h"
#include "data/stats/StatsQueries.h"
#include "games/puzzles/minesweeper/MinesweeperController.h"
#include "tests/support/app_window.h"
#include "tests/support/wait_checks.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace quorvy;
using minesweeper::Status;

namespace {

// Callers check the result with ASSERT_TRUE first, because it is null when the window does not
// settle after the navigation.
MinesweeperController* openGame(AppWindow& w) {
    w.context->router()->navigate("/game/minesweeper");
    if (!w.settle()) return nullptr;
    return findObject<MinesweeperController>(w);
}

// The id is the key under which the saved field is stored, so tests can read or replace that
// record directly.
qint64 profileOf(AppWindow& w) { return w.context->appStore()->activeProfile().toMap().value("id").toLongLong(); }

std::shared_ptr<GameStatsService> statsOf(AppWindow& w) { return w.context->services().get<GameStatsService>("GameStatsService"); }

// Does nothing unless the environment variable is set, so a normal run skips the 450 ms wait too.
// No check may rely on that wait for its timing.
void shot(AppWindow& w, const QString& name) {
    if (!qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) return;
    QTest::qWait(450);
    w.window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/" + name + ".png");
}

// The centre of a cell's item, in window coordinates.
QPoint cellCentre(AppWindow& w, int cell) {
    QQuickItem* grid = w.find("minefieldGrid");
    if (!grid) return {};
    for (QQuickItem* item : grid->childItems()) {
        // An item without an index property would read as 0 and pass for cell 0, so the cellName
        // check keeps items that are not cells out.
        if (item->property("index").toInt() == cell && item->property("cellName").isValid())
            return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    }
    // A null point means the grid or the cell was not found.
    return {};
}

// Moves the keyboard focus cell to `cell` with the arrow keys.
void focusTo(AppWindow& w, MinesweeperController* c, int cell) {
    // Cells are numbered row by row, so division gives the row and the remainder the column: with
    // 9 columns, cell 40 is row 4, column 4. Each loop reads the focus again after every key, so
    // it ends only if the screen is in play and takes the keys.
    const int cols = c->cols();
    while (c->focusCell() / cols < cell / cols) QTest::keyClick(w.window, Qt::Key_Down);
    while (c->focusCell() / cols > cell / cols) QTest::keyClick(w.window, Qt::Key_Up);
    while (c->focusCell() % cols < cell % cols) QTest::keyClick(w.window, Qt::Key_Right);
    while (c->focusCell() % cols > cell % cols) QTest::keyClick(w.window, Qt::Key_Left);
}

// Returns the lowest matching index, or -1 when no cell matches. Searching for a mine makes sense
// only after the first dig, since that is when mines are placed.
int firstCell(const MinesweeperController* c, bool mine, Status status) {
    const auto& cells = c->board().cells;
    for (int i = 0; i < static_cast<int>(cells.size()); ++i)
        if (cells[i].mine == mine && cells[i].status == status) return i;
    return -1;
}

}  // namespace

TEST(MinesweeperScreen, WholeGameByKeyboard) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->phase(), "menu");
    // The seed must be set before the first dig, which draws the mines; a fixed seed gives the
    // same field on every run.
    c->setRandom(quorvy::seededRandom(17));
    c->setDifficulty("easy");
    c->start();
    ASSERT_EQ(c->phase(), "playing");
    EXPECT_EQ(c->gridName(), "Minefield 9 by 9");
    EXPECT_EQ(c->minesLeft(), 10);
    QTest::qWait(50);

    QTest::keyClick(w.window, Qt::Key_Space);  // the first dig, on the centre
    ASSERT_TRUE(c->board().minesPlaced);
    EXPECT_GE(minesweeper::clearedCells(c->board()), 9) << "the first dig opens at least its 3 × 3 block";
    // The seed has to leave safe cells hidden after the first dig, or the rest of the test would
    // have nothing to dig.
    EXPECT_EQ(c->phase(), "playing");

    // Flag one mine with F, then dig every safe cell still hidden with Space or Enter.
    const int mine = firstCell(c, true, Status::Hidden);
    focusTo(w, c, mine);
    QTest::keyClick(w.window, Qt::Key_F);
    EXPECT_EQ(c->board().cells[mine].status, Status::Flagged);
    // The counter is mines minus flags, here 10 - 1, whether or not the flag is on a mine.
    EXPECT_EQ(c->minesLeft(), 9);
    shot(w, "minesweeper-easy-playing");
    bool enter = false;
    // The limit of 81 is the 9 × 9 cell count. Each dig opens at least one hidden safe cell, so a
    // working game ends sooner, and a stuck one cannot loop forever.
    for (int guard = 0; guard < 81 && c->phase() == "playing"; ++guard) {
        // Looked up afresh on each pass because one dig may open many cells, including the one
        // that would have come next.
        const int safe = firstCell(c, false, Status::Hidden);
        ASSERT_GE(safe, 0);
        focusTo(w, c, safe);
        // Alternating the keys covers both dig bindings in one game.
        QTest::keyClick(w.window, enter ? Qt::Key_Return : Qt::Key_Space);
        enter = !enter;
    }
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->outcome(), "win");
    EXPECT_EQ(c->roundEnd().title, "Minefield cleared!");
    // The prefix fits times from 0:00 to 0:09, so the game has to be finished within ten seconds.
    EXPECT_TRUE(c->roundEnd().subtitle.startsWith("Beginner swept in 0:0")) << c->roundEnd().subtitle.toStdString();
    // The expected score is computed from the clock, since the playing time differs between runs.
    EXPECT_EQ(c->roundEnd().score, minesweeper::winScore(*minesweeper::findLevel("easy"), c->elapsed()));
    EXPECT_EQ(c->roundEnd().stars, 3);
    EXPECT_TRUE(c->roundEnd().isNewBest);
    // Only one mine was flagged by hand, so the other nine flags must come from the win itself.
    for (const auto& cell : c->board().cells)
        if (cell.mine) {
            EXPECT_EQ(cell.status, Status::Flagged) << "a win flags every mine";
        }
    QStringList labels;
    for (const QVariant& row : c->roundEnd().stats) labels << row.toMap().value("label").toString();
    EXPECT_EQ(labels, (QStringList{"Score", "Time", "Cleared", "Best"}));
    shot(w, "minesweeper-won");

    StatsQueries results;
    const QVariantList plays = results.historyForGame("minesweeper", 5);
    ASSERT_EQ(plays.size(), 1);
    EXPECT_EQ(plays[0].toMap().value("variant").toString(), "easy");
    EXPECT_EQ(plays[0].toMap().value("outcome").toString(), "win");
    // A finished game must leave no saved field, or the menu would offer to continue it.
    EXPECT_FALSE(statsOf(w)->loadGameState(profileOf(w), "minesweeper").has_value());
    c->toMenu();
    // The round result is still readable after returning to the menu, and this first win is the
    // best score.
    EXPECT_EQ(c->bestText(), QString("Best score: %1").arg(c->roundEnd().score));
    // Joining the warnings makes a failure print their text instead of just a count.
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(MinesweeperScreen, ClicksWaitAndDoubleClicksFlagOnce) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    c->setRandom(quorvy::seededRandom(4));
    c->start();
    QTest::qWait(50);
    // No difficulty was chosen, so this is the default 9 × 9 field and cell 40 is its centre (4 ×
    // 9 + 4).
    const QPoint centre = cellCentre(w, 40);
    ASSERT_FALSE(centre.isNull());

    // A double click on a hidden cell plants one flag and digs nothing, however Qt reports it.
    QTest::mouseDClick(w.window, Qt::LeftButton, {}, cellCentre(w, 0));
    // 450 ms outlasts the 300 ms click delay, so a single click wrongly left pending would have
    // acted by now.
    QTest::qWait(450);
    EXPECT_EQ(c->board().cells[0].status, Status::Flagged);
    // Mines are placed by the first dig, so this flag staying false proves that nothing was dug.
    EXPECT_FALSE(c->board().minesPlaced);
    // Two separate clicks within the delay act as the same double: the flag comes off once.
    c->click(0);
    c->click(0);
    // If this report acted as well, the flag would come off and go straight back on, and the cell
    // would end up Flagged.
    c->doubleClick(0);  // the platform's own report of the same pair
    QTest::qWait(450);
    EXPECT_EQ(c->board().cells[0].status, Status::Hidden);
    EXPECT_FALSE(c->board().minesPlaced);

    // A single click acts only after the delay.
    QTest::mouseClick(w.window, Qt::LeftButton, {}, centre);
    EXPECT_FALSE(c->board().minesPlaced);
    // Half of the 300 ms delay, so the click must still be pending.
    QTest::qWait(150);
    EXPECT_FALSE(c->board().minesPlaced) << "still waiting for a second click";
    ASSERT_EVENTUALLY(c->board().minesPlaced, 1000);
    EXPECT_EQ(c->board().cells[40].status, Status::Revealed);

    // A right click flags at once; a second one takes the flag off.
    const int hidden = firstCell(c, true, Status::Hidden);
    QTest::mouseClick(w.window, Qt::RightButton, {}, cellCentre(w, hidden));
    EXPECT_EQ(c->board().cells[hidden].status, Status::Flagged);
    EXPECT_EQ(c->minesLeft(), 9);
    QTest::mouseClick(w.window, Qt::RightButton, {}, cellCentre(w, hidden));
    EXPECT_EQ(c->board().cells[hidden].status, Status::Hidden);

    // A single click on a flag does nothing.
    c->rightClick(hidden);
    c->click(hidden);
    // The flagged cell is a mine, so if the click dug through the flag once the delay ran out, the
    // game would be over.
    QTest::qWait(400);
    EXPECT_EQ(c->board().cells[hidden].status, Status::Flagged);
    EXPECT_EQ(c->phase(), "playing");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(MinesweeperScreen, DiggingAMineLosesAndKeepsALossScore) {
    AppWindow w("Maya", "dark");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    c->setRandom(quorvy::seededRandom(8));
    c->setDifficulty("medium");
    c->start();
    c->digFocus();
    // Counted before the loss, because the end of the game changes cell states and the subtitle
    // and score use the count of safe cells opened until then.
    const int cleared = minesweeper::clearedCells(c->board());
    const int safeFlag = firstCell(c, false, Status::Hidden);
    c->rightClick(safeFlag);  // a wrong flag
    const int mine = firstCell(c, true, Status::Hidden);
    c->rightClick(mine);
    // The second right click takes the flag off again; a click on a flagged cell does nothing, so
    // the mine could not be dug otherwise.
    c->rightClick(mine);
    c->click(mine);
    // The losing click waits out its delay first, so the phase has to be polled.
    ASSERT_EVENTUALLY_EQ(c->phase(), QString("over"), 1000);
    EXPECT_EQ(c->outcome(), "lose");
    EXPECT_EQ(c->roundEnd().title, "Boom!");
    EXPECT_EQ(c->roundEnd().subtitle, QString("You uncovered %1 of 216 safe squares").arg(cleared));
    ASSERT_TRUE(c->exploded());
    EXPECT_EQ(*c->exploded(), mine);
    EXPECT_EQ(c->board().cells[safeFlag].status, Status::WrongFlag);
    for (const auto& cell : c->board().cells)
        if (cell.mine) {
            EXPECT_EQ(cell.status, Status::Revealed);
        }
    EXPECT_EQ(c->roundEnd().score, minesweeper::lossScore(*minesweeper::findLevel("medium"), cleared));
    EXPECT_FALSE(c->roundEnd().isNewBest) << "no new best after a loss";
    shot(w, "minesweeper-lost-dark");
    // "See the board" puts the panel away: the field with its mines is there underneath.
    ASSERT_EVENTUALLY(c->panelOpen(), 3000);
    c->hidePanel();
    EXPECT_FALSE(c->panelOpen());
    shot(w, "minesweeper-lost-board-dark");
    c->showPanel();
    // Input after the end does nothing.
    c->click(safeFlag);
    c->digFocus();
    EXPECT_EQ(c->phase(), "over");

    StatsQueries results;
    const QVariantList plays = results.historyForGame("minesweeper", 5);
    ASSERT_EQ(plays.size(), 1);
    EXPECT_EQ(plays[0].toMap().value("outcome").toString(), "lose");
    EXPECT_EQ(plays[0].toMap().value("score").toInt(), c->roundEnd().score);
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(MinesweeperScreen, SavedFieldSurvivesARestart) {
    // Declared outside the inner block so that the data folder outlives the first window and the
    // second can open it.
    QTemporaryDir data;
    minesweeper::Board before;
    int elapsedBefore = 0;
    {
        // The block's end destroys this window and its controller, which stands in for closing the
        // app. The size matters too: expert is refused in a window too small for it.
        AppWindow w("Maya", {}, {1280, 900}, data.path());
        auto* c = openGame(w);
        ASSERT_TRUE(c);
        c->setRandom(quorvy::seededRandom(23));
        c->setDifficulty("expert");
        c->start();
        c->toMenu();
        EXPECT_FALSE(c->hasSaved()) << "nothing to keep before the first dig";
        c->start();
        c->digFocus();
        // A flag gives the saved field a third cell state to restore, besides hidden and revealed.
        c->rightClick(firstCell(c, true, Status::Hidden));
        shot(w, "minesweeper-expert");
        // Just over a second, so the saved time is at least 1 and a clock restarting from zero
        // would be noticed.
        QTest::qWait(1100);
        c->toMenu();
        ASSERT_TRUE(c->hasSaved());
        // Copied because the controller is gone once the block ends.
        before = c->board();
        elapsedBefore = c->elapsed();
        EXPECT_GE(elapsedBefore, 1);
        shot(w, "minesweeper-menu-saved");
    }
    AppWindow w("Maya", {}, {1280, 900}, data.path());
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->hasSaved());
    c->continueSaved();
    ASSERT_EQ(c->phase(), "playing");
    // A new controller starts on easy, so expert can only have come from the saved record.
    EXPECT_EQ(c->difficulty(), "expert");
    EXPECT_TRUE(c->board() == before);
    EXPECT_EQ(c->elapsed(), elapsedBefore);
    // One flag on a field of 99 mines leaves 98.
    EXPECT_EQ(c->minesLeft(), 98);
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(MinesweeperScreen, BrokenSavedFieldsAreDropped) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    const qint64 profile = profileOf(w);
    c->setRandom(quorvy::seededRandom(2));
    c->start();
    c->digFocus();
    c->toMenu();
    // An intact record taken from a real game; each case below damages one part of it.
    const QJsonObject sound = statsOf(w)->loadGameState(profile, "minesweeper")->toObject();
    ASSERT_TRUE(c->hasSaved());

    const QJsonObject board = sound.value("board").toObject();
    // Works on a copy of the board, so the cases do not affect each other.
    auto withBoard = [&](const char* key, const QJsonValue& value) {
        QJsonObject b = board;
        b.insert(key, value);
        return QJsonValue(b);
    };
    QJsonArray shiftedCounts = board.value("cells").toArray();
    for (int i = 0; i < shiftedCounts.size(); ++i) {
        QJsonObject cell = shiftedCounts[i].toObject();
        if (!cell.value("mine").toBool()) {
            cell.insert("adjacent", cell.value("adjacent").toInt() + 1);
            // Reading an array element gives a copy, so the changed cell has to be written back.
            // One raised count is enough: a cell with 0 neighbouring mines now claims 1.
            shiftedCounts[i] = cell;
            break;
        }
    }
    QJsonArray badStatus = board.value("cells").toArray();
    QJsonObject first = badStatus[0].toObject();
    first.insert("status", "exploded");
    badStatus[0] = first;
    struct Case {
        const char* name;
        QString key;
        QJsonValue value;
    };
    // An empty key replaces the whole record with the value; otherwise only that one field is
    // changed.
    const Case cases[] = {
        {"not an object", "", QJsonValue(7)},
        {"unknown difficulty", "difficulty", "insane"},
        {"board of another difficulty", "difficulty", "medium"},
        {"board not an object", "board", "9x9"},
        {"counts do not match the mines", "board", withBoard("cells", shiftedCounts)},
        {"unknown cell status", "board", withBoard("cells", badStatus)},
        {"cells missing", "board", withBoard("cells", QJsonArray{})},
        {"mine total changed", "board", withBoard("mines", 12)},
        {"negative time", "elapsed", -1},
        {"time as text", "elapsed", "12"},
    };
    for (const Case& k : cases) {
        QJsonObject record = sound;
        if (!k.key.isEmpty()) record.insert(k.key, k.value);
        statsOf(w)->saveGameState(profile, "minesweeper", k.key.isEmpty() ? k.value : QJsonValue(record));
        // The record was changed behind the controller's back, so it has to be told to look again.
        c->reloadSaved();
        EXPECT_FALSE(c->hasSaved()) << k.name;
        EXPECT_FALSE(statsOf(w)->loadGameState(profile, "minesweeper").has_value()) << k.name;
        // With the record dropped, continuing must do nothing but stay on the menu.
        c->continueSaved();
        EXPECT_EQ(c->phase(), "menu") << k.name;
    }
    // Shows that the cases above were refused for their damage and not because every record is
    // refused.
    statsOf(w)->saveGameState(profile, "minesweeper", sound);
    c->reloadSaved();
    ASSERT_TRUE(c->hasSaved()) << "the sound record itself is accepted";
    c->continueSaved();
    EXPECT_EQ(c->phase(), "playing");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(MinesweeperScreen, SmallWindowDisablesFieldsThatDoNotFit) {
    AppWindow w("Maya", {}, {360, 640});
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    QTest::qWait(50);
    QStringList disabled;
    for (const QVariant& o : c->levelOptions()) {
        const QVariantMap m = o.toMap();
        if (m.value("disabled").toBool()) {
            disabled << m.value("id").toString();
            EXPECT_EQ(m.value("disabledHint").toString(), "Needs a larger screen");
        }
    }
    EXPECT_EQ(disabled, (QStringList{"medium", "expert"}));
    c->setDifficulty("expert");
    QTest::qWait(50);
    EXPECT_EQ(c->difficulty(), "easy") << "the menu falls back to the first field that fits";
    shot(w, "minesweeper-menu-small");
    c->setRandom(quorvy::seededRandom(1));
    c->start();
    QTest::qWait(50);
    EXPECT_GE(c->cellSize(), 26);
    // At the smallest allowed size of 26 this comes to 9 × 26 + 38 = 272, which leaves room to
    // spare in a 360 wide window.
    EXPECT_LE(9 * c->cellSize() + 38, c->viewWidth()) << "the beginner field fits the width";
    c->digFocus();
    shot(w, "minesweeper-small-playing");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
