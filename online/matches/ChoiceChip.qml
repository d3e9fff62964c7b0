import QtQuick
import QtQuick.Controls
import Quorvy

// A selectable option of the challenge dialog: a label, an optional detail and a game picture.
AbstractButton {
    id: chip
    property bool chosen: false
    property string detail: ""
    property string pictureKey: ""
    property color accent: Theme.primary
    leftPadding: 12
    rightPadding: 12
    topPadding: 8
    bottomPadding: 8
    implicitHeight: Math.max(44, content.implicitHeight + topPadding + bottomPadding)
    implicitWidth: Math.max(52, content.implicitWidth + leftPadding + rightPadding)
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.RadioButton
    Accessible.name: detail !== "" ? text + ", " + detail : text
    Accessible.checkable: true
    Accessible.checked: chosen
    Keys.onReturnPressed: clicked()
    Keys.onEnterPressed: clicked()
    background: Rectangle {
        radius: 12
        color: chip.chosen ? Theme.alpha(chip.accent, 0.16) : chip.hovered ? Theme.alpha(Theme.text, 0.06) : Theme.surfaceAlt
        border.width: chip.chosen || chip.visualFocus ? 2 : 1
        border.color: chip.chosen || chip.visualFocus ? Theme.accentText(chip.accent) : Theme.border
    }
    contentItem: Item {
        implicitWidth: content.implicitWidth
        implicitHeight: content.implicitHeight
        Row {
            id: content
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            Picture { visible: chip.pictureKey !== ""; kind: "games"; key: chip.pictureKey; size: 28; anchors.verticalCenter: parent.verticalCenter }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                Text { text: chip.text; color: Theme.text; font.weight: Font.Bold; font.pixelSize: 15 }
                Text { visible: chip.detail !== ""; text: chip.detail; color: Theme.textMuted; font.pixelSize: 13 }
            }
        }
    }
}
