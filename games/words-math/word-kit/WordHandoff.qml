import QtQuick
import QtQuick.Layouts
import Quorvy

// Between pass-and-play turns: the next player's avatar, what the last one scored, who takes
// the device and "I'm ready!", which takes the focus so Enter or Space starts the turn.
FocusScope {
    id: handoff
    property string avatarKey: "cat"
    property string scoreText: ""
    property string passText: ""
    property color accent: Theme.primary
    property string buttonName: ""
    signal ready()
    width: parent ? parent.width : 0
    implicitHeight: card.implicitHeight
    height: implicitHeight
    onVisibleChanged: if (visible) Qt.callLater(() => readyButton.forceActiveFocus())

    Rectangle {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(460, parent.width)
        implicitHeight: column.implicitHeight + 48
        radius: 24
        color: Theme.surface
        border.color: Theme.alpha(handoff.accent, 0.35)
        ColumnLayout {
            id: column
            x: 24; y: 24
            width: parent.width - 48
            spacing: 14
            Avatar { Layout.alignment: Qt.AlignHCenter; avatarKey: handoff.avatarKey; size: 72 }
            Text {
                Layout.fillWidth: true
                text: handoff.scoreText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: Theme.headingFont
                font.pixelSize: 26
                font.weight: Font.Bold
                color: Theme.text
                Accessible.role: Accessible.Heading
            }
            Text {
                Layout.fillWidth: true
                text: handoff.passText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.textMuted
                font.pixelSize: 17
            }
            AppButton {
                id: readyButton
                objectName: handoff.buttonName
                Layout.alignment: Qt.AlignHCenter
                text: "I'm ready!"
                iconName: "play"
                accent: handoff.accent
                large: true
                onClicked: handoff.ready()
            }
        }
    }
}
