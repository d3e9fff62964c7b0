import QtQuick
import Quorvy

// The heads-up chip of the player whose turn it is: avatar and name.
Rectangle {
    id: chip
    property var player: ({})
    property color accent: Theme.primary
    implicitHeight: 38
    implicitWidth: row.implicitWidth + 20
    radius: 19
    color: Theme.alpha(accent, 0.16)
    border.color: Theme.alpha(accent, 0.4)
    Accessible.role: Accessible.StaticText
    Accessible.name: (player.name || "") + "'s turn"
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Avatar { avatarKey: chip.player.avatarKey || "cat"; size: 26; anchors.verticalCenter: parent.verticalCenter }
        Text { text: chip.player.name || ""; font.weight: Font.Bold; color: Theme.text; anchors.verticalCenter: parent.verticalCenter; elide: Text.ElideRight; width: Math.min(implicitWidth, 120) }
    }
}
