// The Nonogram screen offscreen: a keyboard solve through the real window, a saved picture
// that survives a restart, broken saved records, and the small-screen size rule.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "data/DatabaseService.h"
#include "data/stats/GameStatsService.h"
#include "data/stats/StatsQueries.h"
#include "games/puzzles/nonogram/NonogramController.h"
#include "tests/support/app_window.h"
#include "tests/support/wait_checks.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::nonogram;

namespace {

// Returns null when the window does not settle, so each test asserts the pointer before using it.
NonogramController* openGame(AppWindow& w) {
    w.context->router()->navigate("/game/nonogram");
    if (!w.settle()) return nullptr;
    return findObject<NonogramController>(w);
}

void shot(AppWindow& w, const QString& name) {
    // The variable both turns screenshots on and names their folder. An ordinary run returns here
    // and skips the wait.
    if (!qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) return;
    QTest::qWait(700);  // let the panel's stars and the menu lines finish appearing
    w.window->grabWindow().save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/" + name + ".png");
}

void key(AppWindow& w, Qt::Key k) { QTest::keyClick(w.window, k); }

qint64 profileOf(AppWindow& w) { return w.context->appStore()->activeProfile().toMap().value("id").toLongLong(); }

// Builds the same array form as the controller's own cell writer, which is private to its source
// file.
QJsonArray cells(const std::vector<std::uint8_t>& v) {
    QJsonArray out;
    for (auto c : v) out << int(c);
    return out;
}

struct Look {
    const char* theme;
    QSize size;
    const char* tag;
};
// One wide light window and one narrow dark one; the tag ends up in screenshot names and failure
// messages.
const Look kLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"}};

}  // namespace

TEST(NonogramScreen, KeyboardSolveIsScoredRecordedAndClearsTheSave) {
    for (const Look& look : kLooks) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openGame(w);
        ASSERT_TRUE(c);
        shot(w, QString("nonogram-menu-") + look.tag);
        // The seed has to be set before start draws the picture, so that each run solves the same
        // one.
        c->setRandom(seededRandom(21));
        c->setSize(10);
        c->start();
        ASSERT_TRUE(w.settle());
        EXPECT_EQ(c->phase(), "playing");
        EXPECT_EQ(c->variant(), "10x10");
        // A copy, because resume replaces the controller's puzzle halfway through the walk.
        const Puzzle p = c->puzzle();
        const int n = p.size;
        ASSERT_EQ(n, 10);

        // Walk the grid row by row: Space fills a pattern cell, X crosses an empty one.
        bool crossedOne = false;
        // The round ends with the last fill the clues need, which can come before the last cell,
        // so the phase is tested along with the row.
        for (int r = 0; r < n && c->phase() == "playing"; ++r) {
            for (int col = 0; col < n; ++col) {
                // The walk snakes: even rows go right, odd rows go left. With n = 10, row 0 ends
                // at cell 9 and row 1 starts at 1 * 10 + 9 = 19, right below it, so a single Down
                // joins them.
                const int at = r * n + (r % 2 ? n - 1 - col : col);
                // Checked before each key, so a lost or doubled arrow press fails where it happens
                // and not as a wrong picture later.
                ASSERT_EQ(c->focusCell(), at);
                if (p.solution[at] == Filled) key(w, Qt::Key_Space);
                else if (!crossedOne) { key(w, Qt::Key_X); crossedOne = true; EXPECT_EQ(c->board()[at].toInt(), int(Crossed)); }
                // Leaves before the arrow key, since the walk is over once the round has ended.
                if (c->phase() != "playing") break;
                if (col < n - 1) key(w, r % 2 ? Qt::Key_Left : Qt::Key_Right);
            }
            // Row 4 is an even row, so the walk stands at its right end, cell 49, when the picture
            // is left and resumed.
            if (r == 4) {
                EXPECT_TRUE(c->rowDone()[0].toBool()) << "a finished row's clue is marked done";
                shot(w, QString("nonogram-play-") + look.tag);
                // Leaving mid-picture saves it and offers to continue.
                c->toMenu();
                EXPECT_TRUE(c->hasSaved());
                c->resume();
                ASSERT_TRUE(w.settle());
                EXPECT_EQ(c->phase(), "playing");
                // Resuming puts the focus back at the top left: walk back to where we were.
                for (int i = 0; i < 4; ++i) key(w, Qt::Key_Down);
                // Focus is at 0 after resuming: four Downs reach cell 40 and nine Rights reach 49,
                // where the walk broke off.
                for (int i = 0; i < n - 1; ++i) key(w, Qt::Key_Right);
                ASSERT_EQ(c->focusCell(), 4 * n + n - 1);
            }
            if (r < n - 1 && c->phase() == "playing") key(w, Qt::Key_Down);
        }
        ASSERT_EQ(c->phase(), "over");
        // The clock has stopped, so reading elapsed again gives the time that was scored. Ten
        // seconds without hints would be 1200 - 12 = 1188.
        EXPECT_EQ(c->roundEnd().score, nonogram::score(10, c->elapsed(), 0));
        // Three stars need no hints and at most 420 seconds at this size.
        EXPECT_EQ(c->roundEnd().stars, 3);
        EXPECT_TRUE(c->roundEnd().isNewBest);
        EXPECT_FALSE(c->hasSaved());
        auto stats = w.context->services().get<GameStatsService>("GameStatsService");
        // Asks the service directly, because hasSaved is only the controller's own flag.
        EXPECT_FALSE(stats->loadGameState(profileOf(w), "nonogram").has_value()) << "a finished picture is no longer stored";
        StatsQueries results;
        const QVariantList plays = results.historyForGame("nonogram", 5);
        // Leaving and resuming must not record a play of its own. The second look expects one play
        // too, so the two windows cannot share data.
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant").toString(), "10x10");
        EXPECT_EQ(plays[0].toMap().value("score").toInt(), c->roundEnd().score);
        // The "0:" prefix holds only while the whole solve takes less than a minute.
        EXPECT_TRUE(c->roundEnd().subtitle.startsWith("10 × 10 solved in 0:"));
        QStringList labels;
        for (const QVariant& s : c->roundEnd().stats) labels << s.toMap().value("label").toString();
        // "Best" comes last because it is added only after the result has been recorded.
        EXPECT_EQ(labels, (QStringList{"Score", "Time", "Hints used", "Best"}));
        shot(w, QString("nonogram-over-") + look.tag);
        ASSERT_EVENTUALLY(c->panelOpen(), 3000);
        c->hidePanel();  // "See the board": the finished picture
        shot(w, QString("nonogram-over-board-") + look.tag);
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "") << look.tag;
    }
}

TEST(NonogramScreen, SavedPictureSurvivesARestart) {
    // Declared outside the inner block so that the folder outlives the first window. Closing that
    // window and opening another on the same path stands for the restart.
    QTemporaryDir data;
    std::vector<std::uint8_t> board;
    std::vector<std::uint8_t> solution;
    {
        AppWindow w("Maya", {}, {1280, 900}, data.path());
        auto* c = openGame(w);
        ASSERT_TRUE(c);
        EXPECT_FALSE(c->hasSaved());
        c->setRandom(seededRandom(5));
        c->setSize(10);
        c->start();
        c->tap(0);
        c->setMode("cross");
        c->tap(11);
        // Painting a cell with the value it already has empties it, so cell 11 ends empty while
        // cell 12 below keeps its cross.
        c->tap(11);  // cross then clear
        c->tap(12);
        // The hint picks at random among the wrong cells, which can include a crossed one. The
        // fixed seed makes that pick repeat, and the check on cell 12 depends on it.
        c->hint();
        EXPECT_EQ(c->hintsLeft(), 2);
        c->setElapsedForTests(77);
        c->toMenu();
        EXPECT_TRUE(c->hasSaved());
        // Copied while the first window is alive, since the controller is not used beyond this
        // block.
        for (const QVariant& v : c->board()) board.push_back(static_cast<std::uint8_t>(v.toInt()));
        solution = c->puzzle().solution;
    }
    AppWindow w("Maya", {}, {1280, 900}, data.path());
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    ASSERT_TRUE(c->hasSaved());
    shot(w, "nonogram-menu-continue");
    c->setSize(5);  // the saved picture keeps its own size
    c->resume();
    EXPECT_EQ(c->phase(), "playing");
    EXPECT_EQ(c->boardSize(), 10);
    EXPECT_EQ(c->variant(), "10x10");
    EXPECT_EQ(c->puzzle().solution, solution);
    std::vector<std::uint8_t> restored;
    for (const QVariant& v : c->board()) restored.push_back(static_cast<std::uint8_t>(v.toInt()));
    EXPECT_EQ(restored, board);
    EXPECT_EQ(restored[12], Crossed);
    EXPECT_EQ(c->hintsUsed(), 1);
    EXPECT_EQ(c->elapsed(), 77);
    EXPECT_EQ(c->timeText(), "1:17");
    // The picture was left in cross mode, but the mode is not part of the record and begin sets it
    // to fill.
    EXPECT_EQ(c->mode(), "fill");

    // The largest canvas fits a wide window.
    c->toMenu();
    c->setSize(15);
    ASSERT_TRUE(w.settle());
    // Settling gives the view time to react, so this shows that a wide window leaves the 15 choice
    // alone.
    EXPECT_EQ(c->size(), 15);
    c->start();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->variant(), "15x15");
    shot(w, "nonogram-play-15-wide");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(NonogramScreen, BrokenSavedRecordsAreDroppedNotResumed) {
    AppWindow w("Maya");
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    auto stats = w.context->services().get<GameStatsService>("GameStatsService");
    const qint64 profile = profileOf(w);
    const Puzzle p = generate(5, seededRandom(2));
    // The valid record the cases below are built from. It is loaded by itself at the end, because
    // the rejections would prove nothing if this one were refused too.
    const QJsonObject sound{{"size", 5}, {"solution", cells(p.solution)}, {"board", cells(std::vector<std::uint8_t>(25, 0))},
                            {"elapsed", 12}, {"hintsUsed", 0}};
    // An empty key means that the value replaces the whole record instead of one field.
    struct Case {
        const char* name;
        QString key;
        QJsonValue value;
    };
    // The cases fail at different stages. Text, null, fractions and the bare 42 are stopped while
    // the JSON is read; size 7, wrong lengths, cell value 5, nine hints and the solved board get
    // as far as isPlayable.
    const Case cases[] = {
        {"not an object", "", QJsonValue(42)},
        {"unknown size", "size", 7},
        {"size as text", "size", "5"},
        {"pattern too short", "solution", cells(std::vector<std::uint8_t>(24, 1))},
        {"board of another size", "board", cells(std::vector<std::uint8_t>(100, 0))},
        {"board value 5", "board", cells(std::vector<std::uint8_t>(25, 5))},
        {"board holds text", "board", QJsonArray{"a", "b"}},
        {"fractional cell", "board", [] { QJsonArray a = QJsonArray(); for (int i = 0; i < 25; ++i) a << 0.5; return a; }()},
        {"nine hints", "hintsUsed", 9},
        {"missing time", "elapsed", QJsonValue()},
        {"already solved", "board", cells(p.solution)},
    };
    for (const Case& k : cases) {
        // A fresh copy each time, so a record carries one fault only.
        QJsonObject record = sound;
        if (!k.key.isEmpty()) record.insert(k.key, k.value);
        stats->saveGameState(profile, "nonogram", k.key.isEmpty() ? k.value : QJsonValue(record));
        c->reloadSaved();
        EXPECT_FALSE(c->hasSaved()) << k.name;
        EXPECT_FALSE(stats->loadGameState(profile, "nonogram").has_value()) << k.name << " is dropped";
        // With the record gone, resume must return early and stay in the menu.
        c->resume();
        EXPECT_EQ(c->phase(), "menu") << k.name;
    }
    // Text that is not JSON at all.
    stats->saveGameState(profile, "nonogram", sound);
    auto db = w.context->services().get<DatabaseService>("DatabaseService");
    // Written with SQL because saveGameState takes a JSON value and cannot store broken text. The
    // record saved just before gives the UPDATE a row to change.
    db->prepare("UPDATE gameState SET savedState = '{\"size\": 5, \"board\": [' WHERE gameId = 'nonogram'").run();
    c->reloadSaved();
    EXPECT_FALSE(c->hasSaved());
    // Counts rows, since a load returns nothing for unreadable text as well and could not show
    // that the row is gone.
    auto count = db->prepare("SELECT COUNT(*) FROM gameState WHERE gameId = 'nonogram'");
    ASSERT_TRUE(count.step());
    EXPECT_EQ(count.columnInt64(0), 0) << "the unreadable text is dropped";

    stats->saveGameState(profile, "nonogram", sound);
    c->reloadSaved();
    EXPECT_TRUE(c->hasSaved()) << "the sound record itself is accepted";
    c->resume();
    EXPECT_EQ(c->phase(), "playing");
    EXPECT_EQ(c->elapsed(), 12);
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(NonogramScreen, LargestCanvasNeedsALargerScreenAndHintsRunOut) {
    AppWindow w("Maya", "dark", {360, 640});
    auto* c = openGame(w);
    ASSERT_TRUE(c);
    c->setSize(15);
    ASSERT_TRUE(w.settle());
    // setSize has no window check, so the fallback to 5 comes from the view and shows only once
    // the window has settled.
    EXPECT_EQ(c->size(), 5) << "the disabled 15 × 15 option falls back to the first size";
    c->setSize(10);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->size(), 10);

    c->setRandom(seededRandom(8));
    c->start();
    // Two calls more than allowed: the last two must return without raising the count or pushing
    // hintsLeft below 0.
    for (int i = 0; i < 5; ++i) c->hint();
    EXPECT_EQ(c->hintsUsed(), 3);
    EXPECT_EQ(c->hintsLeft(), 0);
    // The board fits the narrow window.
    QQuickItem* board = nullptr;
    // Matched by prefix, because QML adds a generated suffix to the class names of its types.
    for (QQuickItem* item : w.allItems())
        if (QString(item->metaObject()->className()).startsWith("NonogramBoard")) board = item;
    ASSERT_TRUE(board);
    // Leaves at most 336 pixels for the board.
    EXPECT_LE(board->width(), 360 - 24);
    shot(w, "nonogram-play-small-hints");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
