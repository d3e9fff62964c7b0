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
                           : Router.routeName === "rooms" ? rooms
                           : Router.routeName === "room" ? room
                           : null
        }
    }
    FocusScroller { flickable: main }
    Component { id: home; Home {} }
    Component { id: stats; Stats {} }
    Component { id: gameHost; GameHost {} }
    Component { id: rooms; Rooms {} }
    Component { id: room; RoomScreen {} }

    // Where the home screen was scrolled to: coming back from a game finds the same spot.
    property real homeScroll: 0
    Connections {
        target: page
        function onLoaded() {
            if (Router.routeName !== "home" || shell.homeScroll <= 0) return
            const target = shell.homeScroll
            // Once the cards are laid out (and after the reset of a new path, below).
            Qt.callLater(() => { main.contentY = Math.max(0, Math.min(target, main.contentHeight - main.height)) })
        }
    }

    // Kept while home is showing: by the time the path changes, the route has already swapped
    // the page and the shorter content has pulled the view back to the top.
    Connections {
        target: main
        function onContentYChanged() { if (Router.routeName === "home") shell.homeScroll = main.contentY }
    }

    // A new path starts at the top, at once (home returns to where it was, above).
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
