// The Sokoban screen offscreen: levels played from the keyboard (arrows, WASD, undo) are
// scored, recorded and stay ticked after the program starts again; a pack played to its end
// shows the pack panel; a damaged progress record loses only its damaged part.

#include "app/core/AppContext.h"
#include "app/routing/Router.h"
#include "app/store/AppStore.h"
#include "app/store/ProfileActions.h"
#include "data/stats/GameStatsService.h"
#include "data/stats/StatsQueries.h"
#include "games/puzzles/sokoban/SokobanController.h"
#include "tests/support/app_window.h"
#include "tests/support/screen_test_kit.h"

#include <QJsonArray>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace quorvy;

namespace {

// Gives null when the window does not settle or has no such controller, so callers assert on the
// result before using it.
SokobanController* openSokoban(AppWindow& w) {
    w.context->router()->navigate("/game/sokoban");
    if (!w.settle()) return nullptr;
    return findObject<SokobanController>(w);
}

using screentest::shot;

void key(AppWindow& w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(w.window, k, mods); }

// Waits for the end panel to open after its beat on the final board.
bool waitForPanel(AppWindow& w, GameController* c) {
    // Polls for at most 200 * 10 ms, about 2 seconds, and stops as soon as the panel is open. The
    // state is read again at the end, after a further short wait, so a panel that closed meanwhile
    // counts as not open.
    for (int i = 0; i < 200 && !c->panelOpen(); ++i) QTest::qWait(10);
    QTest::qWait(60);
    w.settle();
    return c->panelOpen();
}

// The solver's route as arrow keys (or WASD when `wasd`).
std::vector<Qt::Key> routeKeys(const sokoban::Level& level, bool wasd) {
    std::vector<Qt::Key> keys;
    const auto route = sokoban::solve(sokoban::parse(level.rows));
    // A level without a solution gives no keys, and the caller's check of the phase or the
    // completed levels then fails.
    if (!route) return keys;
    for (sokoban::Direction d : *route) {
        switch (d) {
            case sokoban::Direction::Up: keys.push_back(wasd ? Qt::Key_W : Qt::Key_Up); break;
            case sokoban::Direction::Down: keys.push_back(wasd ? Qt::Key_S : Qt::Key_Down); break;
            case sokoban::Direction::Left: keys.push_back(wasd ? Qt::Key_A : Qt::Key_Left); break;
            case sokoban::Direction::Right: keys.push_back(wasd ? Qt::Key_D : Qt::Key_Right); break;
        }
    }
    return keys;
}

qint64 profileOf(AppWindow& w) { return w.context->appStore()->activeProfile().toMap().value("id").toLongLong(); }
std::shared_ptr<GameStatsService> statsOf(AppWindow& w) { return w.context->services().get<GameStatsService>("GameStatsService"); }

// Collects what the program logs under its own category while alive.
class LogCapture {
public:
    LogCapture() {
        // The lines are shared by all captures, so text from an earlier one has to go before the
        // handler is installed.
        lines().clear();
        previous() = qInstallMessageHandler(&LogCapture::handle);
    }
    // Puts back the handler that was there before. Captures must not overlap, since they share one
    // saved handler and one list.
    ~LogCapture() { qInstallMessageHandler(previous()); }
    QString text() const { return lines().join("\n"); }

private:
    // Static, because a Qt message handler is a plain function without an object to keep its lines
    // in.
    static QStringList& lines() { static QStringList l; return l; }
    static QtMessageHandler& previous() { static QtMessageHandler p = nullptr; return p; }
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
        // The category can be null, so it is tested before the comparison; qstrcmp gives 0 for
        // equal text.
        if (context.category && qstrcmp(context.category, "quorvy") == 0) lines() << message;
        // Messages are passed on whatever their category, so capturing does not hide them from the
        // usual output.
        if (previous()) previous()(type, context, message);
    }
};

// Builds the same kind of list as completedList(), so the two can be compared directly.
QVariantList ints(std::initializer_list<int> values) {
    QVariantList out;
    for (int v : values) out << v;
    return out;
}

// One way to show the screen: theme, window size, and the tag that ends the names of its pictures
// and marks its failures.
struct Look {
    const char* theme;
    QSize size;
    const char* tag;
};
const Look kLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {360, 640}, "small-dark"},
                       {"dark", {1280, 900}, "wide-dark"}, {"light", {360, 640}, "small-light"}};

}  // namespace

TEST(SokobanScreen, LevelsPlayedFromTheKeyboardAreScoredRecordedAndTickedAfterARestart) {
    // Declared outside the inner block, so the directory outlives the first window and the second
    // one opens on the same data.
    QTemporaryDir data;
    {
        AppWindow w("Maya", "light", {1280, 900}, data.path());
        auto* c = openSokoban(w);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->packId(), "easy");
        EXPECT_TRUE(c->completedList().isEmpty());
        c->startPack();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_EQ(c->title(), "1. First Push");
        auto* board = w.find("sokobanBoard");
        ASSERT_TRUE(board);
        EXPECT_TRUE(board->hasActiveFocus());

        // A wall does nothing and costs nothing; the push onto the goal solves the level.
        key(w, Qt::Key_Up);
        EXPECT_EQ(c->moves(), 0);
        // One push solves this level, whose par is 1. The subtitle and the full score also show
        // that the key press against the wall was not counted.
        key(w, Qt::Key_Right);
        EXPECT_EQ(c->phase(), "levelClear");
        EXPECT_EQ(c->roundEnd().title, "First Push cleared!");
        EXPECT_EQ(c->roundEnd().subtitle, "1 moves (par 1)");
        EXPECT_EQ(c->roundEnd().score, 400);
        EXPECT_EQ(c->roundEnd().stars, 3);
        EXPECT_TRUE(c->roundEnd().isNewBest);
        EXPECT_EQ(c->completedList(), ints({0}));
        ASSERT_TRUE(waitForPanel(w, c));

        // Enter on the focused "Play again" opens the next level; WASD plays it.
        key(w, Qt::Key_Return);
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_EQ(c->title(), "2. Short Walk");
        // The focus has to be back on the board after the panel closes, or the keys that follow
        // would not reach it.
        EXPECT_TRUE(board->hasActiveFocus());
        for (Qt::Key k : routeKeys(sokoban::packs()[0].levels[1], true)) key(w, k);
        EXPECT_EQ(c->phase(), "levelClear");
        EXPECT_EQ(c->moves(), 2);
        ASSERT_TRUE(waitForPanel(w, c));
        key(w, Qt::Key_Return);
        ASSERT_TRUE(w.settle());

        // Both Sides with a push taken back: push, undo gives 2 moves; then three more.
        EXPECT_EQ(c->title(), "3. Both Sides");
        EXPECT_FALSE(c->canUndo());
        // The push makes 1 move and taking it back makes 2, while the history is empty again, so
        // canUndo is false although moves is not 0.
        key(w, Qt::Key_Right);
        EXPECT_TRUE(c->canUndo());
        key(w, Qt::Key_U);
        EXPECT_EQ(c->moves(), 2);
        EXPECT_FALSE(c->canUndo());
        // R restarts the level: moves back to 0.
        key(w, Qt::Key_Left);
        key(w, Qt::Key_R);
        EXPECT_EQ(c->moves(), 0);
        // Backspace undoes just as U does. The push and its undo cost 2 moves, and the solver's
        // route of 3 brings the total to 5.
        key(w, Qt::Key_Right);
        key(w, Qt::Key_Backspace);
        for (Qt::Key k : routeKeys(sokoban::packs()[0].levels[2], false)) key(w, k);
        EXPECT_EQ(c->phase(), "levelClear");
        EXPECT_EQ(c->moves(), 5);
        EXPECT_EQ(c->roundEnd().stars, 2) << "5 moves is within ceil(1.6 × 3) = 5";
        // Follows from 400 * par / moves: 400 * 3 / 5 = 240, where a level solved at par earns the
        // full 400.
        EXPECT_EQ(c->roundEnd().score, 240);
        ASSERT_TRUE(waitForPanel(w, c));

        StatsQueries results;
        const QVariantList plays = results.historyForGame("sokoban", 10);
        // Three finished levels give three results; the try at Both Sides that was restarted with
        // R leaves none.
        ASSERT_EQ(plays.size(), 3);
        QStringList variants;
        for (const QVariant& p : plays) variants << p.toMap().value("variant").toString();
        // Sorted, so the comparison does not depend on the order in which the history lists the
        // plays.
        variants.sort();
        EXPECT_EQ(variants, QStringList({"easy-1", "easy-2", "easy-3"}));
        // The controller ends a round with the outcome "win"; the history reports it as
        // "complete".
        EXPECT_EQ(plays[0].toMap().value("outcome"), "complete");
        c->toMenu();
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
    // The program starts again on the same data: the three levels are still ticked.
    AppWindow again("Maya", "light", {1280, 900}, data.path());
    auto* c = openSokoban(again);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->completedList(), ints({0, 1, 2}));
    // The record belongs to the profile: another one starts with nothing completed.
    const qint64 maya = profileOf(again);
    again.context->profiles()->findOrCreateAndActivate("Sam");
    ASSERT_TRUE(again.settle());
    // The controller is looked up again after each profile switch, so the test does not rely on
    // the old one still being there.
    c = findObject<SokobanController>(again);
    ASSERT_TRUE(c);
    EXPECT_TRUE(c->completedList().isEmpty());
    again.context->profiles()->select(maya);
    ASSERT_TRUE(again.settle());
    c = findObject<SokobanController>(again);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->completedList(), ints({0, 1, 2}));
    // Works because the screen is in its menu, the one phase in which setPackId takes effect. The
    // picker's index counts from 0, so pickLevel(4) opens the level titled 5.
    c->setPackId("medium");
    EXPECT_TRUE(c->completedList().isEmpty());
    c->pickLevel(4);
    EXPECT_EQ(c->title(), "5. Wall Trick");
    EXPECT_EQ(c->variant(), "medium-5");
}

TEST(SokobanScreen, APackPlayedToItsEndShowsThePackPanelInEveryLook) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.tag);
        // Each look gets its own window and starts with nothing completed, so the last check of
        // the loop can expect a single ticked level.
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openSokoban(w);
        ASSERT_TRUE(c);
        shot(w, QString("sokoban-menu-") + look.tag);
        // The pack has to be chosen before startPack, since setPackId is ignored once a level is
        // in play.
        c->setPackId("hard");
        c->startPack();
        ASSERT_TRUE(w.settle());
        auto* board = w.find("sokobanBoard");
        ASSERT_TRUE(board);
        // The warehouse fits the window: its widest level (Three Lanes, 9 wide) and its tallest
        // (Microban Twist, 7 high) alike.
        for (int level : {2, 3}) {
            c->pickLevel(level);
            ASSERT_TRUE(w.settle());
            // Leaves 24 pixels of the window's width free: in the 360-wide look the board may be
            // at most 336 wide.
            EXPECT_LE(board->width(), look.size.width() - 24);
            // Mapped to scene coordinates, because the item's own y is relative to its parent and
            // says nothing about the window's edge.
            const QPointF bottom = board->mapToScene(QPointF(0, board->height()));
            EXPECT_LE(bottom.y(), look.size.height()) << "level " << level;
            // The pad stays in view too.
            for (QQuickItem* item : w.allItems()) {
                // The pad's down button is recognised by its properties: a "direction" of "down"
                // together with an "angle". An item without these gives an invalid value and is
                // skipped.
                if (item->property("direction").toString() != "down" || !item->property("angle").isValid()) continue;
                EXPECT_LE(item->mapToScene(QPointF(0, item->height())).y(), look.size.height()) << "level " << level;
            }
        }
        c->pickLevel(3);
        ASSERT_TRUE(w.settle());
        key(w, Qt::Key_Left);
        shot(w, QString("sokoban-play-") + look.tag);
        // Jumps straight to the last of the six levels. Solving it ends the pack, so the phase
        // below is "over" and not "levelClear".
        c->pickLevel(5);
        ASSERT_TRUE(w.settle());
        for (Qt::Key k : routeKeys(sokoban::packs()[2].levels[5], false)) key(w, k);
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->roundEnd().title, "Pack complete!");
        EXPECT_EQ(c->roundEnd().subtitle, "You finished every hard level!");
        const QVariantList stats = c->roundEnd().stats;
        ASSERT_EQ(stats.size(), 2);
        EXPECT_EQ(stats[0].toMap().value("label"), "Final level score");
        // The keys follow the solver's route, so its 23 moves still earn the full 400.
        EXPECT_EQ(stats[0].toMap().value("value").toInt(), 400);
        EXPECT_EQ(stats[1].toMap().value("label"), "Moves");
        EXPECT_EQ(stats[1].toMap().value("value").toInt(), 23);
        ASSERT_TRUE(waitForPanel(w, c));
        shot(w, QString("sokoban-over-") + look.tag);
        // Play again starts the pack over at level 1.
        key(w, Qt::Key_Return);
        ASSERT_TRUE(w.settle());
        EXPECT_EQ(c->title(), "1. Triple Drop");
        // Only the level that was solved is ticked; ending the pack does not mark the ones
        // skipped.
        EXPECT_EQ(c->completedList(), ints({5}));
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

TEST(SokobanScreen, ADamagedProgressRecordLosesOnlyItsDamagedPart) {
    AppWindow w("Maya");
    const qint64 profile = profileOf(w);
    auto stats = statsOf(w);
    LogCapture log;
    // Stored before the screen opens, because the controller reads the record when it gets its
    // session; the log capture is already in place by then.
    stats->saveGameState(profile, "sokoban",
                         QJsonObject{{"completed", QJsonObject{{"easy", QJsonArray{0, "x", 9, 2.5, 3, 3}},
                                                               {"medium", "broken"},
                                                               {"hard", QJsonArray{5}}}}});
    auto* c = openSokoban(w);
    ASSERT_TRUE(c);
    // "x" and 2.5 are no level indices and 9 lies past the end of the pack, so all three are
    // dropped. The repeated 3 is valid and simply counts once.
    EXPECT_EQ(c->completedList(), ints({0, 3}));
    EXPECT_TRUE(c->progress().completed("medium").empty());
    EXPECT_EQ(c->progress().completed("hard"), std::vector<int>{5});
    EXPECT_TRUE(log.text().contains("Dropped part of the saved Sokoban progress")) << log.text().toStdString();
    // The clean record was written back.
    const QJsonObject stored = stats->loadGameState(profile, "sokoban")->toObject().value("completed").toObject();
    EXPECT_EQ(stored.value("easy").toArray(), (QJsonArray{0, 3}));
    EXPECT_EQ(stored.value("medium").toArray(), QJsonArray{});

    // Completing another level keeps every completed one.
    c->pickLevel(0);
    ASSERT_TRUE(w.settle());
    key(w, Qt::Key_Right);
    ASSERT_EQ(c->phase(), "levelClear");
    c->toMenu();
    c->pickLevel(1);
    ASSERT_TRUE(w.settle());
    for (Qt::Key k : routeKeys(sokoban::packs()[0].levels[1], false)) key(w, k);
    EXPECT_EQ(c->completedList(), ints({0, 1, 3}));
    EXPECT_EQ(c->progress().completed("hard"), std::vector<int>{5});

    // A record that is not even an object is dropped, logged and never crashes.
    stats->saveGameState(profile, "sokoban", QJsonValue(42));
    c->toMenu();
    w.context->router()->navigate("/");
    ASSERT_TRUE(w.settle());
    auto* fresh = openSokoban(w);
    ASSERT_TRUE(fresh);
    EXPECT_TRUE(fresh->completedList().isEmpty());
    EXPECT_TRUE(log.text().contains("the record is not an object")) << log.text().toStdString();
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

// The saved record read and written back, without a window: what parses is kept, the rest dropped.
TEST(SokobanProgressRecord, KeepsWhatParsesAndDropsTheRest) {
    const PackSizes packs{{"easy", 6}, {"medium", 6}, {"hard", 6}};
    // One record with the levels expected in two of the packs; `dropped` is the number of
    // messages, not of lost levels.
    struct Case {
        const char* what;
        QJsonValue record;
        std::vector<int> easy, hard;
        int dropped;
    };
    const QJsonObject sound{{"completed", QJsonObject{{"easy", QJsonArray{2, 0}}, {"hard", QJsonArray{5}}}}};
    // A broken container gives one message however much it holds: "completed" as [1, 2] counts 1.
    // Bad entries are reported one by one, so -1, 6, 1.5, "2" and null make 5 while the 4 beside
    // them stays. A missing pack is no damage and gives 0.
    const Case cases[] = {
        {"sound, unsorted", sound, {0, 2}, {5}, 0},
        {"nothing completed yet", QJsonObject{}, {}, {}, 0},
        {"missing packs read as empty", QJsonObject{{"completed", QJsonObject{{"hard", QJsonArray{1}}}}}, {}, {1}, 0},
        {"not an object", QJsonValue("oops"), {}, {}, 1},
        {"completed not an object", QJsonObject{{"completed", QJsonArray{1, 2}}}, {}, {}, 1},
        {"one pack broken", QJsonObject{{"completed", QJsonObject{{"easy", 3}, {"hard", QJsonArray{0}}}}}, {}, {0}, 1},
        {"bad entries", QJsonObject{{"completed", QJsonObject{{"easy", QJsonArray{-1, 6, 1.5, "2", QJsonValue(), 4}}}}}, {4}, {}, 5},
        {"unknown pack", QJsonObject{{"completed", QJsonObject{{"expert", QJsonArray{0}}, {"easy", QJsonArray{1}}}}}, {1}, {}, 1},
    };
    for (const Case& c : cases) {
        const ProgressRead read = readProgress(c.record, packs);
        EXPECT_EQ(read.progress.completed("easy"), c.easy) << c.what;
        EXPECT_EQ(read.progress.completed("hard"), c.hard) << c.what;
        EXPECT_EQ(read.dropped.size(), c.dropped) << c.what << ": " << read.dropped.join("; ").toStdString();
    }
    // Written back, every pack is listed and the record reads the same.
    const ProgressRead read = readProgress(sound, packs);
    const QJsonValue written = writeProgress(read.progress, packs);
    EXPECT_EQ(written.toObject().value("completed").toObject().value("medium").toArray(), QJsonArray{});
    EXPECT_EQ(written.toObject().value("completed").toObject().value("easy").toArray(), (QJsonArray{0, 2}));
    // Compares the whole progress, so the pack not checked in the cases above is covered as well.
    EXPECT_EQ(readProgress(written, packs).progress, read.progress);
}
