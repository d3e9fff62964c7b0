import QtQuick
import QtQuick.Controls
import Quorvy

// The product's button: primary (filled with the accent), secondary (outlined), ghost or
// danger. Colours come from Theme's accent rules, so the label reads on every accent; Enter
// presses it like Space (KeyActivation).
Button {
    id: control
    property string variant: "primary"   // primary, secondary, ghost, danger
    property string iconName: ""
    property color accent: Theme.primary
    property bool large: false

    implicitHeight: large ? 52 : 42
    leftPadding: large ? 22 : 16
    rightPadding: large ? 22 : 16
    font.family: Theme.bodyFont
    font.pixelSize: large ? 17 : 15
    font.weight: Font.Bold
    hoverEnabled: true
    Accessible.name: text

    readonly property color fg: variant === "primary" ? Theme.onAccent(accent)
                               : variant === "danger" ? "#ffffff"
                               : variant === "secondary" ? Theme.accentText(accent) : Theme.text

    contentItem: Row {
        spacing: 8
        Icon {
            name: control.iconName
            visible: control.iconName !== ""
            color: control.fg
            size: control.large ? 20 : 18
            anchors.verticalCenter: parent.verticalCenter
        }
        Text {
            text: control.text
            font: control.font
            color: control.fg
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    background: Rectangle {
        radius: height / 2
        color: control.variant === "primary" ? (control.hovered || control.down ? Theme.accentFillHover(control.accent) : Theme.accentFill(control.accent))
             : control.variant === "danger" ? (control.hovered || control.down ? "#b91c1c" : Theme.danger)
             : control.variant === "secondary" ? (control.hovered ? Theme.alpha(control.accent, 0.12) : Theme.surface)
             : (control.hovered ? Theme.alpha(Theme.text, 0.07) : "transparent")
        border.width: control.variant === "secondary" ? 2 : 0
        border.color: Theme.accentText(control.accent)
        opacity: control.enabled ? 1 : 0.5
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: height / 2
            color: "transparent"
            border.width: 2
            border.color: Theme.accentText(control.accent)
            visible: control.visualFocus
        }
    }
}
