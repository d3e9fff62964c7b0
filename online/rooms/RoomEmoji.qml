import QtQuick
import Quorvy

// A room's icon: its emoji on a soft tile of the room's accent.
Rectangle {
    id: tile
    property string emoji: "🎲"
    property color accent: "#6366f1"
    property int size: 48
    width: size
    height: size
    radius: size * 0.3
    color: Theme.tint(accent, Theme.dark ? 0.3 : 0.18)
    Accessible.ignored: true
    Text {
        anchors.centerIn: parent
        text: tile.emoji
        font.family: "Noto Color Emoji"
        font.pixelSize: Math.round(tile.size * 0.55)
    }
}
