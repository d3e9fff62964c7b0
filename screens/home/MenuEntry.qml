import QtQuick
import QtQuick.Controls
import Quorvy

// One entry of the identity menu: icon and text; a dangerous one is drawn in red.
ItemDelegate {
    id: entry
    property string iconName: ""
    property bool dangerous: false
    /// The menu's entry column, for the Up and Down keys.
    property Item entries: null
    readonly property color ink: dangerous ? Theme.accentText(Theme.danger) : Theme.text
    Accessible.name: text
    Keys.onUpPressed: if (entries) entries.step(entry, false)
    Keys.onDownPressed: if (entries) entries.step(entry, true)
    contentItem: Row {
        spacing: 10
        Icon { name: entry.iconName; color: entry.ink; visible: entry.iconName !== ""; anchors.verticalCenter: parent.verticalCenter }
        Text { text: entry.text; color: entry.ink; font.weight: Font.DemiBold; anchors.verticalCenter: parent.verticalCenter }
    }
    background: Rectangle {
        radius: 10
        color: entry.hovered ? Theme.alpha(entry.dangerous ? Theme.danger : Theme.primary, 0.1) : "transparent"
        border.width: entry.visualFocus ? 2 : 0
        border.color: entry.dangerous ? Theme.accentText(Theme.danger) : Theme.primaryInk
    }
}
