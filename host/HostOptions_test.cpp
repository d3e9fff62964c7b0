/*
 * Drives the command-line parser through tables of argument lists, then checks that a data folder
 * has one owner at a time. Accepted rows are compared field by field, and rejected ones must give
 * an error text. The lock is tested with several lock objects inside the test process, then with
 * the built program started as separate processes on a shared temporary folder. That last test
 * depends on its order, because later steps reuse the folder and the owner process set up by the
 * first ones.
 */
#include "host/HostOptions.h"
#include "host/DataFolderLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace quorvy;

TEST(HostOptions, ParsesTheCommandLine) {
    // The expected values count only when ok is true; a rejected row leaves them empty, because
    // the loop moves on before reading them.
    struct Case { QStringList args; bool ok; QString route, file, theme, profile; QSize size; QStringList links; };
    // The size rows mark the lower limits: 360x640 is accepted, while 320x640 is narrower and
    // 360x600 is lower, so each fails on one side alone.
    const std::vector<Case> cases{
        {{"quorvy"}, true, "", "", "", "", {1280, 900}, {}},
        {{"quorvy", "--screenshot", "/game/chess", "out.png", "--size", "360x640", "--theme", "dark", "--profile", "Maya"},
         true, "/game/chess", "out.png", "dark", "Maya", {360, 640}, {}},
        {{"quorvy", "https://play.example.org/join/ABC"}, true, "", "", "", "", {1280, 900}, {"https://play.example.org/join/ABC"}},
        {{"quorvy", "--screenshot", "/"}, false, {}, {}, {}, {}, {}, {}},
        {{"quorvy", "--size", "big"}, false, {}, {}, {}, {}, {}, {}},
        {{"quorvy", "--size", "320x640"}, false, {}, {}, {}, {}, {}, {}},
        {{"quorvy", "--size", "360x600"}, false, {}, {}, {}, {}, {}, {}},
        {{"quorvy", "--theme", "purple"}, false, {}, {}, {}, {}, {}, {}},
        {{"quorvy", "--bogus"}, false, {}, {}, {}, {}, {}, {}},
    };
    for (const auto& c : cases) {
        QString error;
        int code = 0;
        auto o = parseHostOptions(c.args, &error, &code);
        // Has to be an ASSERT: the lines below dereference o, so a wrongly rejected row must end
        // the test here.
        ASSERT_EQ(o.has_value(), c.ok) << c.args.join(' ').toStdString() << ": " << error.toStdString();
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(code, 2);
            continue;
        }
        EXPECT_EQ(o->screenshotRoute, c.route);
        EXPECT_EQ(o->screenshotFile, c.file);
        EXPECT_EQ(o->start.theme, c.theme);
        EXPECT_EQ(o->start.profileName, c.profile);
        EXPECT_EQ(o->size, c.size);
        EXPECT_EQ(o->start.deepLinks, c.links);
        if (!c.route.isEmpty()) {
            EXPECT_EQ(o->start.initialPath, c.route);
        }
    }
}

TEST(HostOptions, RouteAndSettle) {
    // --route fills both route and initialPath, while --screenshot fills initialPath and leaves
    // route empty. A settle of 0 is valid and -1 is not; without the option the value is 1500.
    struct Case { QStringList args; bool ok; QString route; QString initialPath; int settle; };
    const std::vector<Case> cases{
        {{"quorvy", "--route", "/game/sudoku"}, true, "/game/sudoku", "/game/sudoku", 1500},
        {{"quorvy", "--screenshot", "/stats", "s.png", "--settle", "0"}, true, "", "/stats", 0},
        {{"quorvy", "--screenshot", "/stats", "s.png", "--settle", "250"}, true, "", "/stats", 250},
        {{"quorvy", "--route", "game/sudoku"}, false, {}, {}, 0},                               // not a path
        {{"quorvy", "--route", "/", "--screenshot", "/stats", "s.png"}, false, {}, {}, 0},      // two routes
        {{"quorvy", "--settle", "100"}, false, {}, {}, 0},                                      // nothing to settle for
        {{"quorvy", "--screenshot", "/", "s.png", "--settle", "-1"}, false, {}, {}, 0},
        {{"quorvy", "--screenshot", "/", "s.png", "--settle", "soon"}, false, {}, {}, 0},
    };
    for (const auto& c : cases) {
        QString error;
        int code = 0;
        auto o = parseHostOptions(c.args, &error, &code);
        ASSERT_EQ(o.has_value(), c.ok) << c.args.join(' ').toStdString() << ": " << error.toStdString();
        if (!c.ok) {
            EXPECT_FALSE(error.isEmpty()) << c.args.join(' ').toStdString();
            continue;
        }
        EXPECT_EQ(o->route, c.route);
        EXPECT_EQ(o->start.initialPath, c.initialPath);
        EXPECT_EQ(o->settleMs, c.settle);
    }
}

TEST(DataFolderLock, OneOwnerPerFolder) {
    QTemporaryDir a, b;
    DataFolderLock first(a.path());
    ASSERT_TRUE(first.tryLock());
    EXPECT_TRUE(QFile::exists(QDir(a.path()).filePath("quorvy.lock")));
    // A second object on the same folder is refused even inside one process, and the owner it
    // names is therefore this test's own process id.
    DataFolderLock second(a.path());
    EXPECT_FALSE(second.tryLock());
    EXPECT_EQ(second.ownerPid(), QCoreApplication::applicationPid());
    EXPECT_TRUE(second.busyText().contains(QDir::toNativeSeparators(a.path()))) << second.busyText().toStdString();
    EXPECT_TRUE(second.busyText().contains("already running")) << second.busyText().toStdString();
    DataFolderLock other(b.path());
    EXPECT_TRUE(other.tryLock()) << "another folder is free";
    // Different spellings of one folder must share a channel name, while two folders must not.
    EXPECT_EQ(DataFolderLock::channelName(a.path()), DataFolderLock::channelName(a.path() + "/."));
    EXPECT_NE(DataFolderLock::channelName(a.path()), DataFolderLock::channelName(b.path()));
}

// The real program: a second start on a busy folder brings the first window forward and
// exits; a screenshot run on it refuses; once the owner is killed the folder is usable again.
TEST(DataFolderLock, SecondStartOfTheProgram) {
    QString program = QCoreApplication::applicationDirPath() + "/../bin/quorvy";
    if (!QFile::exists(program)) program = QCoreApplication::applicationDirPath() + "/quorvy";
    if (!QFile::exists(program)) GTEST_SKIP() << "the quorvy program is not built beside the tests";
    QTemporaryDir dir;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Joins both output streams, so the text checks hold whichever one the program writes to.
    auto run = [&](const QStringList& args, QString* out) {
        QProcess p;
        p.setProcessEnvironment(env);
        p.start(program, args);
        EXPECT_TRUE(p.waitForFinished(30000)) << args.join(' ').toStdString();
        *out = QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
        return p.exitCode();
    };

    QProcess owner;
    owner.setProcessEnvironment(env);
    owner.start(program, {"--data-dir", dir.path(), "--profile", "Sam"});
    ASSERT_TRUE(owner.waitForStarted());
    // The owner is listening once its lock file exists and a show request is answered.
    QString out;
    // Starts at -1 so that the loop runs until a second start returns 0. With 100 rounds the
    // pauses add up to 10 seconds, plus the time of the runs themselves.
    int code = -1;
    for (int i = 0; i < 100 && code != 0; ++i) {
        QTest::qWait(100);
        if (QFile::exists(dir.filePath("quorvy.lock"))) code = run({"--data-dir", dir.path()}, &out);
    }
    EXPECT_EQ(code, 0) << out.toStdString();
    EXPECT_TRUE(out.contains("already running")) << out.toStdString();
    EXPECT_TRUE(out.contains("brought forward")) << out.toStdString();

    const QString png = dir.filePath("shot.png");
    // Unlike the plain second start, which ends with 0, a screenshot run on the busy folder must
    // end with 6 and write no file.
    EXPECT_EQ(run({"--data-dir", dir.path(), "--screenshot", "/", png, "--settle", "0"}, &out), 6);
    EXPECT_TRUE(out.contains("already running")) << out.toStdString();
    EXPECT_FALSE(QFile::exists(png));

    owner.kill();   // no clean-up: the lock file stays behind
    owner.waitForFinished();
    EXPECT_TRUE(QFile::exists(dir.filePath("quorvy.lock")));
    // The lock file left behind must not count as an owner by itself: the same kind of run that
    // gave 6 now gives 0.
    EXPECT_EQ(run({"--data-dir", dir.path(), "--profile", "Sam", "--screenshot", "/", png, "--settle", "0"}, &out), 0)
        << out.toStdString();
    EXPECT_TRUE(QFile::exists(png));
}
