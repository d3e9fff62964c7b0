import QtQuick
import QtQuick.Controls
import Quorvy

// A tile of the profile chooser: a large avatar and a name (with a pencil over the avatar
// while managing), or the "Add profile" tile with a plus sign.
AbstractButton {
    id: tile
    property string label
    property string avatarKey: "cat"
    property bool adding: false
    property bool managing: false
    implicitHeight: 176
    hoverEnabled: true
    text: label
    Accessible.name: label
    Accessible.role: Accessible.Button
    background: Rectangle {
        radius: 22
        color: tile.down ? Theme.alpha(Theme.primary, 0.16) : tile.hovered ? Theme.alpha(Theme.primary, 0.08) : Theme.surface
        border.color: tile.visualFocus || tile.hovered ? Theme.primaryInk : Theme.border
        border.width: tile.visualFocus ? 3 : 1
    }
    contentItem: Column {
        topPadding: 18
        spacing: 10
        Item {
            width: parent.width; height: 100
            Avatar { visible: !tile.adding; avatarKey: tile.avatarKey; size: 100; anchors.centerIn: parent }
            Rectangle {
                // The pencil over the avatar while managing: choosing the tile edits it.
                visible: tile.managing && !tile.adding
                anchors.centerIn: parent
                width: 100; height: 100; radius: 50
                color: Theme.alpha("#000000", 0.38)
                Icon { anchors.centerIn: parent; name: "pencil"; size: 34; color: "#ffffff" }
            }
            Rectangle {
                visible: tile.adding
                anchors.centerIn: parent
                width: 100; height: 100; radius: 50
                color: "transparent"
                border.width: 3
                border.color: Theme.alpha(Theme.primary, 0.5)
                Icon { anchors.centerIn: parent; name: "plus"; size: 40; color: Theme.primaryInk }
            }
        }
        Text {
            width: parent.width
            leftPadding: 8; rightPadding: 8
            text: tile.label
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.weight: Font.Bold
            color: tile.adding ? Theme.primaryInk : Theme.text
        }
    }
}
