import QtQuick
import Quorvy

// One labelled value of the heads-up strip; tone default, accent or warn.
Rectangle {
    id: pill
    property string iconName
    property string label
    property string value
    property string tone: "default"
    property color accent: Theme.primary
    readonly property color ink: tone === "warn" ? Theme.accentText(Theme.danger) : tone === "accent" ? Theme.accentText(accent) : Theme.text

    implicitHeight: 38
    implicitWidth: row.implicitWidth + 24
    radius: 19
    color: tone === "warn" ? Theme.alpha(Theme.danger, 0.14) : tone === "accent" ? Theme.alpha(accent, 0.16) : Theme.surface
    border.color: tone === "default" ? Theme.border : Theme.alpha(ink, 0.4)
    Accessible.role: Accessible.StaticText
    Accessible.name: label + ": " + value
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        Icon { name: pill.iconName; visible: pill.iconName !== ""; size: 16; color: pill.ink; anchors.verticalCenter: parent.verticalCenter }
        Text { text: pill.label; color: Theme.textMuted; font.pixelSize: 13; font.weight: Font.DemiBold; anchors.verticalCenter: parent.verticalCenter }
        Text { text: pill.value; color: pill.ink; font.family: Theme.headingFont; font.pixelSize: 18; font.weight: Font.Bold; anchors.verticalCenter: parent.verticalCenter }
    }
}
