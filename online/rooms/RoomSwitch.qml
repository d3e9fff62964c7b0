import QtQuick
import QtQuick.Controls
import Quorvy

// An on/off switch in the product's look, tinted with the room's accent.
Switch {
    id: control
    property color accent: Theme.primary
    hoverEnabled: true
    spacing: 12
    Accessible.name: text
    indicator: Rectangle {
        x: control.leftPadding
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: 46
        implicitHeight: 26
        radius: 13
        color: control.checked ? Theme.accentFill(control.accent) : Theme.alpha(Theme.text, Theme.dark ? 0.25 : 0.18)
        border.width: control.visualFocus ? 2 : 0
        border.color: Theme.text
        Rectangle {
            x: control.checked ? parent.width - width - 3 : 3
            anchors.verticalCenter: parent.verticalCenter
            width: 20; height: 20; radius: 10
            color: control.checked ? Theme.onAccent(control.accent) : "#ffffff"
            Behavior on x { NumberAnimation { duration: 120 } }
        }
    }
    contentItem: Text {
        leftPadding: control.indicator.width + control.spacing
        text: control.text
        wrapMode: Text.Wrap
        verticalAlignment: Text.AlignVCenter
        font.weight: Font.DemiBold
        color: Theme.text
    }
}
