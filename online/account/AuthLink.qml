import QtQuick
import QtQuick.Controls
import Quorvy

// A text link of the sign-in screens: goes to `target` (Enter and Space as well as a click).
AbstractButton {
    id: link
    property string target
    property string iconName: ""
    property bool muted: false
    /// Replace the history entry instead of adding one.
    property bool replace: false
    hoverEnabled: true
    padding: 4
    Accessible.role: Accessible.Link
    Accessible.name: text
    onClicked: if (target !== "") Router.navigate(target, replace)
    contentItem: Row {
        spacing: 6
        Icon {
            name: link.iconName
            visible: link.iconName !== ""
            size: 18
            color: label.color
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            id: label
            text: link.text
            font.pixelSize: 15
            font.weight: Font.Bold
            font.underline: link.hovered
            color: link.muted ? Theme.textMuted : Theme.primaryInk
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle {
        radius: 8
        color: "transparent"
        border.width: link.visualFocus ? 2 : 0
        border.color: Theme.primaryInk
    }
}
