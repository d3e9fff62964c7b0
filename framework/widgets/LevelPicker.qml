import QtQuick
import QtQuick.Controls
import Quorvy

// A grid of numbered levels; completed ones carry a tick.
Column {
    id: picker
    property var levels: []
    property var completed: []
    property color accent: Theme.primary
    signal picked(int index)
    spacing: 12

    Text { text: "Pick a level"; font.family: Theme.headingFont; font.pixelSize: 22; font.weight: Font.Bold; color: Theme.text }
    Grid {
        columns: Math.max(1, Math.floor((picker.width + 10) / 130))
        spacing: 10
        Repeater {
            model: picker.levels
            delegate: AbstractButton {
                id: level
                required property var modelData
                required property int index
                readonly property bool done: picker.completed.indexOf(index) >= 0
                width: 120; height: 84
                hoverEnabled: true
                Accessible.name: (index + 1) + " " + modelData.name + (done ? ", completed" : "")
                onClicked: picker.picked(index)
                background: Rectangle {
                    radius: 16
                    color: level.hovered ? Theme.alpha(picker.accent, 0.14) : Theme.surface
                    border.width: level.visualFocus ? 2 : 1
                    border.color: level.visualFocus ? Theme.accentText(picker.accent) : Theme.border
                }
                contentItem: Item {
                    Text { x: 12; y: 8; text: level.index + 1; font.family: Theme.headingFont; font.pixelSize: 26; font.weight: Font.Bold; color: Theme.accentText(picker.accent) }
                    Icon { visible: level.done; name: "check"; color: Theme.accentText(Theme.success); anchors.right: parent.right; anchors.top: parent.top; anchors.margins: 10 }
                    Text { x: 12; y: 50; width: parent.width - 24; text: level.modelData.name; elide: Text.ElideRight; font.pixelSize: 13; color: Theme.text }
                }
            }
        }
    }
}
