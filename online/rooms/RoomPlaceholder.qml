import QtQuick
import Quorvy

// A grey block standing in for content that is still loading; it pulses only while shown.
Rectangle {
    id: block
    radius: Theme.radius
    color: Theme.alpha(Theme.text, Theme.dark ? 0.08 : 0.06)
    Accessible.ignored: true
    SequentialAnimation on opacity {
        running: block.visible
        loops: Animation.Infinite
        NumberAnimation { from: 1; to: 0.55; duration: 800; easing.type: Easing.InOutQuad }
        NumberAnimation { from: 0.55; to: 1; duration: 800; easing.type: Easing.InOutQuad }
    }
}
