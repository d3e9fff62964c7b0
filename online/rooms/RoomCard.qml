import QtQuick
import QtQuick.Controls
import Quorvy

// One room of the list: opens the room.
AbstractButton {
    id: card
    property var room: ({})
    readonly property color accent: room.accent || "#6366f1"
    implicitHeight: Math.max(120, info.implicitHeight + 32)
    hoverEnabled: true
    Accessible.role: Accessible.Link
    Accessible.name: room.name + (room.isLocked ? ", locked" : "") + ", " + room.memberText + ", " + room.onlineText
    onClicked: Router.navigate("/rooms/" + encodeURIComponent(room.id))

    background: Rectangle {
        radius: Theme.radius + 4
        color: card.hovered ? Theme.tint(card.accent, Theme.dark ? 0.2 : 0.1) : Theme.tint(card.accent, Theme.dark ? 0.12 : 0.05)
        border.width: card.visualFocus ? 2 : 1
        border.color: card.visualFocus ? Theme.accentText(card.accent) : Theme.alpha(card.accent, 0.45)
        Rectangle { width: 6; height: parent.height - 28; y: 14; x: 0; radius: 3; color: card.accent }
    }
    contentItem: Item {
        RoomEmoji { id: emoji; x: 20; y: 18; emoji: card.room.emoji; accent: card.accent; size: 48 }
        Column {
            id: info
            x: emoji.x + emoji.width + 14
            y: 16
            width: parent.width - x - 16
            spacing: 4
            Row {
                width: parent.width
                spacing: 6
                Text {
                    id: nameText
                    width: Math.min(implicitWidth, parent.width - (lock.visible ? lock.width + 6 : 0) - (badge.visible ? badge.width + 6 : 0))
                    text: card.room.name
                    wrapMode: Text.Wrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    lineHeight: 0.9
                    font.family: Theme.headingFont; font.pixelSize: 21; font.weight: Font.Bold
                    color: Theme.text
                }
                Icon { id: lock; name: "lock"; size: 16; visible: card.room.isLocked === true; color: Theme.textMuted; anchors.verticalCenter: nameText.verticalCenter }
                Rectangle {
                    id: badge
                    visible: card.room.isAdmin === true
                    anchors.verticalCenter: nameText.verticalCenter
                    width: badgeText.implicitWidth + 16; height: 22; radius: 11
                    color: Theme.accentFill(card.accent)
                    Text { id: badgeText; anchors.centerIn: parent; text: "Admin"; font.pixelSize: 12; font.weight: Font.Bold; color: Theme.onAccent(card.accent) }
                }
            }
            Row {
                spacing: 12
                Row {
                    spacing: 5
                    Icon { name: "users"; size: 16; color: Theme.textMuted; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: card.room.memberText; color: Theme.textMuted; font.pixelSize: 14 }
                }
                Row {
                    spacing: 5
                    Rectangle {
                        width: 8; height: 8; radius: 4
                        visible: card.room.onlineCount > 0
                        color: Theme.success
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Text { text: card.room.onlineText; color: Theme.textMuted; font.pixelSize: 14 }
                }
            }
            Text {
                text: card.room.code
                font.family: "monospace"
                font.pixelSize: 14
                font.weight: Font.Bold
                font.letterSpacing: 1.5
                color: Theme.accentText(card.accent)
            }
        }
    }
}
