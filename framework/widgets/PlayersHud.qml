import QtQuick
import Quorvy

// The strip of players and scores; the active player is highlighted until there is a winner.
Flow {
    id: hud
    property var players: []
    property int activeIndex: -1
    property int winnerIndex: -1
    property color accent: Theme.primary
    spacing: 8
    Repeater {
        model: hud.players
        delegate: Rectangle {
            required property var modelData
            required property int index
            readonly property bool winner: hud.winnerIndex === index
            readonly property bool active: hud.winnerIndex < 0 && hud.activeIndex === index
            height: 48
            width: cell.implicitWidth + 20
            radius: 24
            color: winner ? Theme.alpha("#f59e0b", 0.2) : active ? Theme.alpha(hud.accent, 0.18) : Theme.surface
            border.width: winner || active ? 2 : 1
            border.color: winner ? "#f59e0b" : active ? Theme.accentText(hud.accent) : Theme.border
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.name + ", " + modelData.score + (winner ? ", winner" : active ? ", playing now" : "")
            Row {
                id: cell
                anchors.centerIn: parent
                spacing: 8
                Avatar { avatarKey: modelData.avatarKey || "cat"; size: 32; anchors.verticalCenter: parent.verticalCenter }
                Text { text: modelData.name || ""; font.weight: Font.Bold; color: Theme.text; anchors.verticalCenter: parent.verticalCenter; elide: Text.ElideRight; width: Math.min(implicitWidth, 110) }
                Text { text: modelData.score; font.family: Theme.headingFont; font.pixelSize: 20; font.weight: Font.Bold; color: Theme.accentText(hud.accent); anchors.verticalCenter: parent.verticalCenter }
                Icon { visible: winner; name: "crown"; color: Theme.accentText("#f59e0b"); anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }
}
