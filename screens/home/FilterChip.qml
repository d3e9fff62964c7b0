import QtQuick
import QtQuick.Controls
import Quorvy

// A toggle chip of the home toolbar.
AbstractButton {
    id: chip
    property bool chosen: false
    property string iconName: ""
    checkable: true
    checked: chosen
    hoverEnabled: true
    implicitHeight: 38
    implicitWidth: row.implicitWidth + 26
    Accessible.name: text
    Accessible.checked: chosen
    background: Rectangle {
        radius: 19
        color: chip.chosen ? (chip.hovered ? Theme.primaryHover : Theme.primaryFill) : chip.hovered ? Theme.alpha(Theme.primary, 0.1) : Theme.surface
        border.width: chip.visualFocus ? 2 : 1
        border.color: chip.visualFocus ? Theme.primaryInk : chip.chosen ? Theme.primaryFill : Theme.border
    }
    contentItem: Item {
        Row {
            id: row
            anchors.centerIn: parent
            spacing: 6
            Icon { visible: chip.iconName !== ""; name: chip.iconName; size: 16; color: chip.chosen ? Theme.primaryText : Theme.text; anchors.verticalCenter: parent.verticalCenter }
            Text { text: chip.text; font.weight: Font.Bold; font.pixelSize: 14; color: chip.chosen ? Theme.primaryText : Theme.text; anchors.verticalCenter: parent.verticalCenter }
        }
    }
}
