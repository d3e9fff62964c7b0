import QtQuick
import QtQuick.Controls
import Quorvy

// A tile of the profile chooser: a large avatar and a name, or the "Add profile" tile.
AbstractButton {
    id: tile
    property string label
    property string avatarKey: "cat"
    property bool adding: false
    implicitHeight: 176
    hoverEnabled: true
    Accessible.name: label
    background: Rectangle {
        radius: 22
        color: tile.hovered ? Theme.alpha(Theme.primary, 0.1) : Theme.surface
        border.color: tile.visualFocus ? Theme.primary : Theme.border
        border.width: tile.visualFocus ? 3 : 1
    }
    contentItem: Column {
        topPadding: 18
        spacing: 10
        Item {
            width: parent.width; height: 100
            Avatar { visible: !tile.adding; avatarKey: tile.avatarKey; size: 100; anchors.centerIn: parent }
            Rectangle {
                visible: tile.adding
                anchors.centerIn: parent
                width: 100; height: 100; radius: 50
                color: "transparent"
                border.width: 3
                border.color: Theme.alpha(Theme.primary, 0.5)
                Icon { anchors.centerIn: parent; name: "plus"; size: 40; color: Theme.primary }
            }
        }
        Text {
            width: parent.width
            text: tile.label
            horizontalAlignment: Text.AlignHCenter
            elide: Text.ElideRight
            font.weight: Font.Bold
            color: Theme.text
        }
    }
}
