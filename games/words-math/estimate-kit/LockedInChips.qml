import QtQuick
import Quorvy

// One "locked in" chip per party player who has already locked a guess: the avatar only, never the guess.
Flow {
    id: chips
    property var players: []     // [{name, avatarKey}]
    property int avatarSize: 20
    property color accent: Theme.primary
    spacing: 8
    visible: players.length > 0
    Repeater {
        model: chips.players
        delegate: Rectangle {
            required property var modelData
            height: chips.avatarSize + 14
            width: chipRow.implicitWidth + 18
            radius: height / 2
            color: Theme.alpha(chips.accent, 0.14)
            border.color: Theme.alpha(chips.accent, 0.45)
            Accessible.role: Accessible.StaticText
            Accessible.name: (modelData.name || "") + " locked in"
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                Avatar { avatarKey: modelData.avatarKey || "cat"; size: chips.avatarSize; anchors.verticalCenter: parent.verticalCenter }
                Icon { name: "lock"; size: 14; color: Theme.accentText(chips.accent); anchors.verticalCenter: parent.verticalCenter }
                Text { text: "locked in"; font.pixelSize: 13; font.weight: Font.Bold; color: Theme.accentText(chips.accent); anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }
}
