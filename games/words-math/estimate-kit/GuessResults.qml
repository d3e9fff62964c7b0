import QtQuick
import QtQuick.Layouts
import Quorvy

// The party reveal: every guess as "{name}: {guess}" with its avatar, the round's winners marked.
ColumnLayout {
    id: list
    property var results: []     // [{text, avatarKey, winner}]
    property int avatarSize: 22
    property color accent: Theme.primary
    spacing: 6
    Repeater {
        model: list.results
        delegate: Rectangle {
            required property var modelData
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.maximumWidth: 360
            implicitWidth: 360
            implicitHeight: 40
            radius: 20
            color: modelData.winner ? Theme.alpha("#f59e0b", 0.2) : Theme.surfaceAlt
            border.width: modelData.winner ? 2 : 1
            border.color: modelData.winner ? "#f59e0b" : Theme.border
            Accessible.role: Accessible.StaticText
            Accessible.name: modelData.text + (modelData.winner ? ", closest" : "")
            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 10
                anchors.rightMargin: 12
                spacing: 8
                Avatar { avatarKey: modelData.avatarKey || "cat"; size: list.avatarSize }
                Text {
                    Layout.fillWidth: true
                    text: modelData.text
                    elide: Text.ElideRight
                    font.weight: Font.Bold
                    color: Theme.text
                }
                Icon { visible: modelData.winner; name: "crown"; size: 18; color: Theme.accentText("#f59e0b") }
            }
        }
    }
}
