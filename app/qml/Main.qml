import QtQuick
import QtQuick.Controls
import Quorvy

// The main window: the loading screen until start-up has finished, then the routes,
// with the toast and confirmation hosts above everything.
ApplicationWindow {
    id: window
    title: "Quorvy"
    width: 1280
    height: 900
    minimumWidth: 360
    minimumHeight: 640
    color: Theme.background
    font.family: Theme.bodyFont
    font.pixelSize: Theme.bodySize

    Backdrop { anchors.fill: parent }
    Binding { target: Viewport; property: "width"; value: window.width }

    Loader {
        id: root
        objectName: "rootLoader"
        anchors.fill: parent
        sourceComponent: AppStore.initialized ? routes : loading
    }
    Component { id: loading; LoadingScreen {} }
    Component { id: routes; RouteView {} }

    ToastHost { anchors.fill: parent; z: 100 }
    ConfirmHost { id: confirm; z: 90 }
    FocusReturn { popup: confirm }

    // Alt+Left and the keyboard's own Back key. Not the platform's "back" binding: on some
    // platforms it includes Backspace, which games use to clear a cell.
    Shortcut {
        sequences: ["Alt+Left", "Back"]
        context: Qt.ApplicationShortcut
        onActivated: Router.back()
    }
    // The mouse's back button goes back too, wherever the pointer is.
    MouseArea {
        anchors.fill: parent
        z: 200
        acceptedButtons: Qt.BackButton
        onPressed: (mouse) => { if (mouse.button === Qt.BackButton) Router.back() }
    }
}
