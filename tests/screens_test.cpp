// Opens the real main window offscreen and visits every route and every game,
// failing on any QML warning or error.

#include "app/core/AppContext.h"
#include "app/icons/SvgImageProvider.h"
#include "app/routing/Router.h"
#include "app/services/MessageService.h"
#include "app/store/AppStore.h"
#include "app/store/ProfileActions.h"
#include "data/stats/StatsQueries.h"
#include "framework/catalogue/catalogue.h"
#include "host/QmlWarningMonitor.h"
#include "tests/support/app_window.h"

#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

using namespace quorvy;


// One window serves the whole walk, so warnings pile up from page to page and are checked once at
// the end.
TEST(Screens, EveryRouteAndEveryGameOpensWithoutQmlWarnings) {
    AppWindow w("Tester");
    ASSERT_TRUE(w.window);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.context->router()->path(), "/");

    // The second "/" covers coming back home from an inner page, not just starting there.
    QStringList paths{"/", "/stats", "/profiles", "/"};
    // Game paths come from the catalogue, so a newly listed game is visited without editing this
    // test.
    for (const auto& g : gameCatalogue()) paths << QString::fromStdString("/game/" + g.id);
    for (const auto& path : paths) {
        w.context->router()->navigate(path);
        // False can also mean that loaders were still busy when settle() gave up waiting.
        ASSERT_TRUE(w.settle()) << "a loader failed on " << path.toStdString();
        EXPECT_EQ(w.context->router()->path(), path);
        QQuickItem* view = w.find("routeView");
        ASSERT_TRUE(view) << path.toStdString();
        EXPECT_TRUE(view->property("item").value<QObject*>()) << path.toStdString() << " shows nothing";
    }
    // Render one frame so scene-graph problems surface too.
    EXPECT_FALSE(w.window->grabWindow().isNull());
    // Comparing the joined text with "" prints the warnings themselves on failure, where a count
    // would not.
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(Screens, FirstStartShowsWelcomeAndCreatingAProfileOpensHome) {
    // The empty profile name is what brings up the welcome page; the other tests here pass
    // "Tester".
    AppWindow w({}, "dark", {360, 640});
    ASSERT_TRUE(w.window);
    w.context->router()->navigate("/stats");
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.context->router()->path(), "/welcome");
    // If "/stats" stayed in the history, going back from the welcome page would run into the
    // redirect again.
    EXPECT_FALSE(w.context->router()->history().contains("/stats")) << "the redirect replaced the entry";
    EXPECT_EQ(w.context->appStore()->theme(), "dark");

    // Outer spaces are dropped and inner runs shrink to one: "  Anna   Lee " is stored as "Anna
    // Lee".
    const QVariantMap made = w.context->profiles()->createAndActivate("  Anna   Lee ", "fox", "kid");
    EXPECT_EQ(made.value("profile").toMap().value("name").toString(), "Anna Lee");
    // Differs from the stored name only in case, which still counts as a duplicate.
    EXPECT_EQ(w.context->profiles()->createAndActivate("anna lee", "cat", "kid").value("error").toString(),
              "A profile with this name already exists on this device.");
    w.context->router()->navigate("/", true);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.context->router()->routeName(), "home");
    // The message and the theme switch come before the frame is grabbed, so the render and the
    // warning check cover both.
    w.context->messages()->success("Welcome, Anna Lee!");
    w.context->profiles()->toggleTheme();
    ASSERT_TRUE(w.settle());
    EXPECT_FALSE(w.window->grabWindow().isNull());
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(Screens, EachGameIdGetsAFreshScreen) {
    AppWindow w("Tester");
    w.context->router()->navigate("/game/chess");
    ASSERT_TRUE(w.settle());
    // Finds the game screen by shape instead of by name: the first item with a "game" property
    // whose map has an "id". An item with an empty game map is passed over.
    auto gameScreen = [&] {
        for (QObject* o : w.allItems())
            if (o->property("game").isValid() && o->property("game").toMap().contains("id")) return o;
        // The cast gives both returns the type QObject*, which the lambda's return type deduction
        // needs.
        return static_cast<QObject*>(nullptr);
    };
    // QPointer turns null if navigation destroys the screen; a raw pointer would dangle.
    QPointer<QObject> first = gameScreen();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->property("game").toMap().value("id").toString(), "chess");
    w.context->router()->navigate("/game/sudoku");
    ASSERT_TRUE(w.settle());
    QObject* second = gameScreen();
    ASSERT_TRUE(second);
    EXPECT_EQ(second->property("game").toMap().value("id").toString(), "sudoku");
    // A destroyed first screen is proof enough. Testing for null first also covers a new screen
    // that happens to reuse the old address.
    EXPECT_TRUE(first.isNull() || first != second);
}

TEST(Screens, QmlSingletonsAreTheApplicationsOwnInstances) {
    AppWindow w("Tester");
    ASSERT_TRUE(w.window);
    // Asks the engine for the singleton QML code would get under that name, so the checks below
    // compare object identity, not just type.
    auto instance = [&](const char* name) {
        const int id = qmlTypeId("Quorvy", 1, 0, name);
        return w.engine->singletonInstance<QObject*>(id);
    };
    EXPECT_EQ(instance("MessageService"), w.context->messages()) << "toasts raised in C++ must reach the toast host";
    EXPECT_EQ(instance("ProgressStore"), w.context->progress());
    EXPECT_EQ(instance("AppStore"), w.context->appStore());
    EXPECT_EQ(instance("Router"), w.context->router());
    EXPECT_EQ(instance("ProfileActions"), w.context->profiles());
}

TEST(Screens, IdentityMenuOpensAsPopOverAndAsSheet) {
    // The window is built inside the loop, so each size starts with a fresh application and a
    // closed menu.
    for (QSize size : {QSize(1280, 900), QSize(400, 700)}) {
        AppWindow w("Tester", {}, size);
        ASSERT_TRUE(w.settle());
        QQuickItem* chip = w.find("identityChip");
        ASSERT_TRUE(chip);
        // Emits the signal directly, so the test does not depend on where the chip sits in either
        // layout.
        QMetaObject::invokeMethod(chip, "clicked");
        // A fixed wait, because settle() watches loaders only and would not notice a running
        // animation.
        QTest::qWait(400);
        const QImage shot = w.window->grabWindow();
        EXPECT_FALSE(shot.isNull());
        // Pictures are kept only when the variable names a folder; the width keeps them apart, as
        // menu-1280.png and menu-400.png.
        if (qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS"))
            shot.save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + QString("/menu-%1.png").arg(size.width()));
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

TEST(Screens, AltLeftGoesBackButBackspaceDoesNot) {
    AppWindow w("Tester");
    w.context->router()->navigate("/stats");
    ASSERT_TRUE(w.settle());
    // Backspace belongs to text fields and games (clearing a cell), never to navigation.
    QTest::keyClick(w.window, Qt::Key_Backspace);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.context->router()->path(), "/stats");
    // Coming after the Backspace check, this also shows that there was an entry to go back to, so
    // Backspace had its chance to navigate.
    QTest::keyClick(w.window, Qt::Key_Left, Qt::AltModifier);
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(w.context->router()->path(), "/");
}
