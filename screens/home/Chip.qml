import QtQuick
import Quorvy

// A small rounded label, optionally with an icon.
Rectangle {
    id: chip
    property string text
    property string iconName: ""
    property color tone: Theme.primary
    height: 26
    radius: 13
    width: row.implicitWidth + 18
    color: Theme.alpha(tone, Theme.dark ? 0.22 : 0.12)
    Row {
        id: row
        anchors.centerIn: parent
        spacing: 4
        Icon { name: chip.iconName; visible: chip.iconName !== ""; size: 14; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
        Text { text: chip.text; font.pixelSize: 13; font.weight: Font.DemiBold; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
    }
}
