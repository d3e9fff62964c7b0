// Every shared widget on one offscreen page: they must load without a QML warning,
// and a picture of them can be written for a person to look at (QUORVY_TEST_SHOTS).

#include "tests/support/app_window.h"

#include <QQmlComponent>
#include <gtest/gtest.h>

using namespace quorvy;

// Builds the page from inline QML, puts it into a real application window, lets it render and then
// checks the collected warnings. An assertion guards each step whose result the next one
// dereferences.
TEST(WidgetGallery, EveryWidgetLoadsWithoutWarnings) {
    AppWindow w("Maya", qEnvironmentVariable("QUORVY_TEST_THEME"));
    ASSERT_TRUE(w.window);
    QQmlComponent component(w.engine.get());
    // The URL given with the text is the base for relative references and the name that error
    // messages show.
    component.setData(R"(
import QtQuick
import Quorvy
Flickable {
    anchors.fill: parent
    contentHeight: column.height + 40
    Rectangle { anchors.fill: parent; color: Theme.background }
    Column {
        id: column
        x: 20; y: 20; width: parent.width - 40; spacing: 18
        Flow {
            width: parent.width; spacing: 8
            HudPill { iconName: "timer"; label: "Time"; value: "1:15" }
            HudPill { iconName: "star"; label: "Score"; value: "42"; tone: "accent" }
            HudPill { iconName: "timer"; label: "Left"; value: "0:05"; tone: "warn" }
        }
        PlayersHud {
            width: parent.width
            players: [{ name: "Maya", avatarKey: "cat", score: 3 }, { name: "Sam", avatarKey: "owl", score: 5 }]
            activeIndex: 0; winnerIndex: 1
        }
        OptionGroup {
            label: "Size"
            options: [{ id: "s", label: "Small" }, { id: "l", label: "Large", disabled: true, disabledHint: "Needs a larger screen" }]
            selected: "s"
        }
        PlayersSetup { maxPlayers: 2; players: [{ profileId: null, name: "Sam", avatarKey: "fox", score: 0 }] }
        LevelPicker { width: parent.width; levels: [{ name: "First steps" }, { name: "Warm up" }, { name: "Tricky" }]; completed: [0] }
        Row {
            spacing: 30
            DPad {}
            LetterKeyboard { width: 480; showBackspace: true }
        }
    }
}
)", QUrl("qrc:/Quorvy/Gallery.qml"));
    // Declared after the window, so it is destroyed before it. The parent item set below is the
    // visual parent and does not take over this ownership.
    std::unique_ptr<QObject> gallery(component.create());
    ASSERT_TRUE(gallery) << component.errorString().toStdString();
    auto* item = qobject_cast<QQuickItem*>(gallery.get());
    ASSERT_TRUE(item);
    item->setParentItem(w.window->contentItem());
    // The high z value lifts the page above the window's own content, which would otherwise cover
    // it in the picture.
    item->setZ(1000);
    // Runs the event loop, so bindings, layout and late warnings happen before the grab and the
    // final check.
    QTest::qWait(400);
    const QImage shot = w.window->grabWindow();
    EXPECT_FALSE(shot.isNull());
    if (qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) shot.save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/gallery.png");
    // Comparing the joined text instead of a count makes a failure print the warnings themselves.
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
