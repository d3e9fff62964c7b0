// The controller base every game screen builds on: the bundle of pending steps, the
// end-of-round record with its beat before the panel, and the one end sound.

#include "app/core/AppContext.h"
#include "data/DatabaseService.h"
#include "data/stats/StatsQueries.h"
#include "framework/session/GameController.h"
#include "tests/support/wait_checks.h"

#include <QSignalSpy>
#include <QThread>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace quorvy;

namespace {

// A tiny game that exposes the protected verbs to the tests.
class ProbeController : public GameController {
public:
    using GameController::GameController;
    using GameController::after;
    using GameController::cancelPending;
    using GameController::dropStep;
    using GameController::enterMenu;
    using GameController::every;
    using GameController::finishRound;
    using GameController::finishSolved;
    using GameController::recordPassAndPlay;
    using GameController::resetRound;
    using GameController::runInBackground;
    using GameController::setPhase;
    using GameController::startClock;
};

// Members are destroyed in reverse order: the controller first, then the session, then the app
// context, and the data directory last. The 30 ms beat set below keeps the waits short.
struct ControllerFixture : ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    GameSession session;
    ProbeController c;

    void SetUp() override {
        StartOptions options;
        options.dataDir = dir.path();
        options.profileName = "Maya";
        context = std::make_unique<AppContext>(options);
        context->initApp();
        session.setGame({{"id", "lights-out"}, {"name", "Lights Out"}});
        c.setSession(&session);
        c.setEndBeatMs(30);
    }
};

}  // namespace

// Runs the four exits in turn on one controller. Each pass starts a 20 ms single step, a 15 ms
// repeating step and a job, leaves before the event loop has run, then waits 80 ms, long enough
// for a surviving timer to raise `fired`.
TEST_F(ControllerFixture, PendingStepsNeverRunAfterLeaveRestartOrCancel) {
    // Each way out of a round drops everything still waiting: timers, repeating ticks and
    // background results.
    const std::vector<std::pair<const char*, std::function<void()>>> exits = {
        {"menu", [&] { c.enterMenu(); }},
        {"restart", [&] { c.resetRound(); }},
        {"cancel", [&] { c.cancelPending(); }},
        {"finish", [&] { c.finishRound(RoundEnd{}); }},
    };
    for (const auto& [name, leave] : exits) {
        int fired = 0;
        c.setPhase("playing");
        c.after(20, [&] { ++fired; });
        c.every(15, [&] { ++fired; });
        c.runInBackground<int>([](const std::atomic_bool&) { return 1; }, [&](int) { ++fired; });
        // Both timers are sure to count, but the job may already have finished, so the check asks
        // for at least two rather than three.
        EXPECT_GE(c.pendingCount(), 2) << name;
        // Even a finished job has not delivered yet: its result needs the event loop, which first
        // turns in the wait below.
        leave();
        QTest::qWait(80);
        EXPECT_EQ(fired, 0) << name;
    }
}

TEST_F(ControllerFixture, StepsRunOnceAndOneStepCanBeDroppedAlone) {
    int once = 0, ticks = 0, dropped = 0, result = 0;
    c.after(10, [&] { ++once; });
    QPointer<QTimer> drop = c.after(10, [&] { ++dropped; });
    QPointer<QTimer> tick = c.every(10, [&] { ++ticks; });
    c.runInBackground<int>([](const std::atomic_bool&) { return 42; }, [&](int v) { result = v; });
    EXPECT_TRUE(ProbeController::dropStep(drop));
    EXPECT_FALSE(ProbeController::dropStep(drop)) << "already dropped";
    ASSERT_EVENTUALLY_EQ(result, 42, 2000);
    // Three ticks of 10 ms take longer than one 10 ms single step, so by now `once` has had its
    // chance to repeat and the dropped step its chance to run.
    ASSERT_EVENTUALLY(ticks >= 3, 2000);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(dropped, 0);
    ProbeController::dropStep(tick);
    const int seen = ticks;
    QTest::qWait(40);
    EXPECT_EQ(ticks, seen);
    // The fired, dropped and finished steps must no longer count, even if their objects still
    // await deletion.
    EXPECT_EQ(c.pendingCount(), 0);
}

TEST_F(ControllerFixture, BackgroundWorkSeesItsCancelFlag) {
    std::atomic_bool sawCancel = false;
    std::atomic_bool started = false;
    bool delivered = false;
    c.runInBackground<int>(
        [&](const std::atomic_bool& cancelled) {
            started = true;
            // The work polls the flag every 5 ms and gives up after 400 rounds, about 2 seconds,
            // so it ends even if no cancel arrives. `sawCancel` then tells which way the loop
            // ended.
            for (int i = 0; i < 400 && !cancelled; ++i) QThread::msleep(5);
            sawCancel = cancelled.load();
            return 0;
        },
        [&](int) { delivered = true; });
    // Cancelling only after the work has started makes sure the flag is seen by a running job.
    ASSERT_EVENTUALLY(started.load(), 2000);
    c.cancelPending();
    // The worker writes to this test's locals, so the test waits for its last write before going
    // on.
    ASSERT_EVENTUALLY(sawCancel.load(), 2000);
    QTest::qWait(20);
    EXPECT_FALSE(delivered);
}

// One controller goes through three rounds, each ended by finishRound and cleared by resetRound,
// so a title or panel state that resetRound failed to clear shows up at the end of its pass.
TEST_F(ControllerFixture, EndOfRoundRecordForWinLossAndDraw) {
    struct Case {
        const char* outcome;
        int stars;
        const char* title;
    };
    const Case cases[] = {{"win", 3, "You win!"}, {"lose", -1, "Computer wins!"}, {"draw", -1, "It's a draw!"}};
    for (const Case& k : cases) {
        c.setPhase("playing");
        RoundEnd end;
        end.outcome = k.outcome;
        end.title = k.title;
        end.subtitle = "Session: You 1 — 0 Computer (0 draws)";
        end.stars = k.stars;
        end.stats = {RoundEnd::stat("star", "Score", 12)};
        QSignalSpy panel(&c, &GameController::panelChanged);
        c.finishRound(end);
        EXPECT_EQ(c.phase(), "over");
        const QVariantMap record = c.roundEndMap();
        EXPECT_EQ(record.value("outcome"), k.outcome);
        EXPECT_EQ(record.value("title"), k.title);
        EXPECT_EQ(record.value("stars").toInt(), k.stars);
        EXPECT_EQ(record.value("stats").toList().value(0).toMap().value("value"), "12");
        // The final board shows for a beat; then the panel opens.
        EXPECT_FALSE(c.panelOpen()) << k.outcome;
        ASSERT_EVENTUALLY(c.panelOpen(), 1000);
        // "See the board" hides it and it comes back.
        c.hidePanel();
        EXPECT_TRUE(c.panelHidden());
        EXPECT_FALSE(c.panelOpen());
        c.showPanel();
        EXPECT_TRUE(c.panelOpen());
        // A new round closes it and clears the record.
        c.resetRound();
        EXPECT_FALSE(c.panelOpen());
        EXPECT_FALSE(c.panelHidden());
        EXPECT_EQ(c.roundEnd().title, "");
    }
}

// The first score, 120, becomes the best; the second, 80, does not replace it, yet both rounds
// land in the history, hence two rows.
TEST_F(ControllerFixture, SolvedPuzzleIsRecordedWithItsFigures) {
    c.setPhase("playing");
    RoundEnd first;
    first.score = 120;
    first.stars = 2;
    c.finishSolved(first, "5x5", 9, "Failed to record");
    EXPECT_TRUE(c.roundEnd().isNewBest);
    EXPECT_EQ(c.roundEnd().best, 120);
    QStringList labels;
    for (const QVariant& row : c.roundEnd().stats) labels << row.toMap().value("label").toString();
    // `Best` is there even after the first round, because the score is recorded before the figures
    // are built.
    EXPECT_EQ(labels, (QStringList{"Score", "Moves", "Time", "Best"}));

    c.resetRound();
    RoundEnd second;
    second.score = 80;
    c.finishSolved(second, "5x5", 14, "Failed to record");
    EXPECT_FALSE(c.roundEnd().isNewBest);
    EXPECT_EQ(c.roundEnd().best, 120) << "the best stays";
    EXPECT_EQ(c.bestText(), "") << "the base words no best line of its own";
    StatsQueries results;
    EXPECT_EQ(results.historyForGame("lights-out", 10).size(), 2);
}

namespace {
// A Qt message handler is a plain function pointer and can't capture, so the log lines go to a
// global.
QStringList g_controllerLog;
void keepControllerLog(QtMsgType, const QMessageLogContext&, const QString& text) { g_controllerLog << text; }
// SQLite asks this callback while it compiles a statement. For an insert the first text argument
// is the table name; denying only `gamePlays` makes that write fail while reads and other tables
// go on working.
int denyPlayInserts(void*, int action, const char* table, const char*, const char*, const char*) {
    return action == SQLITE_INSERT && table && qstrcmp(table, "gamePlays") == 0 ? SQLITE_DENY : SQLITE_OK;
}
}  // namespace

TEST_F(ControllerFixture, PassAndPlayRowsNameEveryPlayer) {
    const QVariantList players{QVariantMap{{"name", "Ana"}, {"avatarKey", "cat"}, {"profileId", QVariant()}},
                               QVariantMap{{"name", ""}, {"avatarKey", ""}, {"profileId", QVariant()}}};
    // Winner 0 gives the first player a win and the second a loss; the next round has no winner,
    // so both get a draw. Two rounds with two players make four rows.
    c.recordPassAndPlay("2p", players, {3, 1}, 0);
    c.recordPassAndPlay("2p", players, {2, 2}, std::nullopt);
    StatsQueries results;
    QStringList rows;
    for (const QVariant& p : results.historyForGame("lights-out", 10))
        rows << p.toMap().value("playerName").toString() + ":" + p.toMap().value("outcome").toString();
    // Sorting keeps the check independent of the order in which the history lists the rows.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{"Ana:draw", "Ana:win", "Player 2:draw", "Player 2:lose"}));

    // A write that fails is logged under the game's own text.
    auto db = AppContext::current().services().get<DatabaseService>("DatabaseService");
    sqlite3_set_authorizer(db->connection().handle(), &denyPlayInserts, nullptr);
    g_controllerLog.clear();
    const auto previous = qInstallMessageHandler(keepControllerLog);
    c.recordPassAndPlay("2p", players, {1, 0}, 0, "Failed to record lights session");
    // Both hooks are taken out before the checks, so neither outlives the write that is meant to
    // fail.
    qInstallMessageHandler(previous);
    sqlite3_set_authorizer(db->connection().handle(), nullptr, nullptr);
    EXPECT_TRUE(g_controllerLog.join("\n").contains("Failed to record lights session")) << g_controllerLog.join("\n").toStdString();
    EXPECT_EQ(results.historyForGame("lights-out", 10).size(), 4) << "nothing was added";
}

TEST_F(ControllerFixture, OptionTablesBecomeOptionGroupEntries) {
    struct Opt {
        std::string_view id, label, description;
        bool disabled;
        std::string_view disabledHint;
    };
    // The first option expects no `disabled` or hint entry, the second no description: false flags
    // and empty texts add no key, and comparing whole maps catches an extra one.
    const std::vector<Opt> opts = {{"5x5", "5 × 5", "Warm up", false, ""}, {"15x15", "15 × 15", "", true, "Needs a larger screen"}};
    const QVariantList list = GameController::optionList(opts);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].toMap(), (QVariantMap{{"id", "5x5"}, {"label", "5 × 5"}, {"description", "Warm up"}}));
    EXPECT_EQ(list[1].toMap(), (QVariantMap{{"id", "15x15"}, {"label", "15 × 15"}, {"disabled", true}, {"disabledHint", "Needs a larger screen"}}));
}
