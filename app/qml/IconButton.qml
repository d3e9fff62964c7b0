import QtQuick
import QtQuick.Controls
import Quorvy

// A round button showing only an icon; `label` names it for assistive technology and the tooltip.
ToolButton {
    id: control
    property string iconName
    property string label
    property color iconColor: Theme.text
    implicitWidth: 42
    implicitHeight: 42
    hoverEnabled: true
    Accessible.name: label
    ToolTip.visible: hovered && label !== ""
    ToolTip.text: label
    ToolTip.delay: 600
    contentItem: Item {
        Icon { anchors.centerIn: parent; name: control.iconName; color: control.iconColor }
    }
    background: Rectangle {
        radius: width / 2
        color: control.down ? Theme.alpha(Theme.primary, 0.2) : control.hovered ? Theme.alpha(Theme.primary, 0.1) : "transparent"
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.primaryInk
    }
}
