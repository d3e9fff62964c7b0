import QtQuick
import Quorvy

// Shown while start-up loads settings and profiles, and while a screen module arrives.
Item {
    id: root
    Column {
        anchors.centerIn: parent
        spacing: 18
        Picture {
            id: badge
            kind: "favicon"
            size: 88
            anchors.horizontalCenter: parent.horizontalCenter
            Accessible.role: Accessible.Graphic
            Accessible.name: "Quorvy"
            // The pulse runs only while it can be seen: a hidden loading screen (the game
            // host keeps one under every game) must not wake the renderer.
            SequentialAnimation on scale {
                running: badge.visible
                loops: Animation.Infinite
                NumberAnimation { from: 1; to: 1.08; duration: 700; easing.type: Easing.InOutQuad }
                NumberAnimation { from: 1.08; to: 1; duration: 700; easing.type: Easing.InOutQuad }
            }
        }
        Text {
            text: "Warming up the brain gym…"
            color: Theme.textMuted
            font.family: Theme.bodyFont
            font.pixelSize: 17
            font.weight: Font.DemiBold
            anchors.horizontalCenter: parent.horizontalCenter
        }
    }
}
