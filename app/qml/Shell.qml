import QtQuick
import QtQuick.Controls
import Quorvy

// The frame of every screen that needs a profile: the header above a scrolling main area.
Item {
    id: shell
    Header {
        id: header
        anchors { left: parent.left; right: parent.right; top: parent.top }
        z: 2
    }
    Flickable {
        id: main
        objectName: "mainArea"
        anchors { left: parent.left; right: parent.right; top: header.bottom; bottom: parent.bottom }
        contentWidth: width
        contentHeight: Math.max(height, page.item ? page.item.implicitHeight : 0)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        Loader {
            id: page
            width: main.width
            height: main.contentHeight
            sourceComponent: Router.routeName === "home" ? home
                           : Router.routeName === "stats" ? stats
                           : Router.routeName === "game" ? gameHost
                           : null
        }
    }
    FocusScroller { flickable: main }
    Component { id: home; Home {} }
    Component { id: stats; Stats {} }
    Component { id: gameHost; GameHost {} }

    // A new path starts at the top, at once.
    Connections {
        target: Router
        function onPathChanged() {
            main.contentX = 0
            main.contentY = 0
        }
        function onScrollResetRequested() {
            main.contentX = 0
            main.contentY = 0
        }
    }
}
