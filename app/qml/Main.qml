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
        anchors { left: parent.left; right: parent.right; top: parent.top; bottom: storageNotice.top }
        sourceComponent: AppStore.initialized ? routes : loading
    }
    // Stays while it holds (a data folder from a newer version, or none at all): the player
    // must know that nothing of this run is kept.
    Rectangle {
        id: storageNotice
        objectName: "storageNotice"
        visible: AppStore.storageNotice !== ""
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
        height: visible ? noticeRow.implicitHeight + 16 : 0
        color: Theme.tint(Theme.warning, Theme.dark ? 0.28 : 0.16)
        Accessible.role: Accessible.AlertMessage
        Accessible.name: AppStore.storageNotice
        Rectangle { anchors { left: parent.left; right: parent.right; top: parent.top } height: 1; color: Theme.alpha(Theme.warning, 0.6) }
        Row {
            id: noticeRow
            x: 16; y: 8
            width: parent.width - 32
            spacing: 10
            Icon { id: noticeIcon; name: "alert"; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
            Text {
                width: noticeRow.width - noticeIcon.width - noticeRow.spacing
                anchors.verticalCenter: parent.verticalCenter
                text: AppStore.storageNotice
                wrapMode: Text.Wrap
                color: Theme.text
                font.weight: Font.DemiBold
            }
        }
    }
    Component { id: loading; LoadingScreen {} }
    Component { id: routes; RouteView {} }

    ToastHost { anchors.fill: parent; z: 100 }
    ConfirmHost { id: confirm; z: 90 }
    FocusReturn { popup: confirm }
    // The issue-report dialogs, opened through IssueDialogs (the identity menu).
    ReportIssueDialog { id: reportIssue; z: 90 }
    MyReportsDialog { id: myReports; z: 90 }
    FocusReturn { popup: reportIssue }
    FocusReturn { popup: myReports }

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
