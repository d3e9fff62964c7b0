import QtQuick
import QtQuick.Controls
import Quorvy

// On-screen letters in three rows, with an optional Backspace key.
Column {
    id: keyboard
    property bool showBackspace: false
    property var disabledLetters: []
    signal letter(string letter)
    signal backspace()
    spacing: 6
    Accessible.role: Accessible.Grouping
    Accessible.name: "Letter keyboard"
    readonly property real keyWidth: Math.min(44, (width - 9 * 5) / 10)

    Repeater {
        model: ["qwertyuiop", "asdfghjkl", "zxcvbnm"]
        delegate: Row {
            required property string modelData
            required property int index
            spacing: 5
            anchors.horizontalCenter: parent.horizontalCenter
            Repeater {
                model: modelData.split("")
                delegate: Button {
                    required property string modelData
                    width: keyboard.keyWidth; height: 46
                    text: modelData
                    enabled: keyboard.disabledLetters.indexOf(modelData) < 0
                    font.pixelSize: 18; font.weight: Font.Bold
                    Accessible.name: modelData
                    onClicked: keyboard.letter(modelData)
                    contentItem: Text {
                        text: parent.text
                        font: parent.font
                        color: Theme.text
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                    }
                    background: Rectangle { radius: 10; color: parent.down ? Theme.alpha(Theme.primary, 0.25) : Theme.surface; border.color: Theme.border; opacity: parent.enabled ? 1 : 0.4 }
                }
            }
            Button {
                visible: keyboard.showBackspace && index === 2
                width: keyboard.keyWidth * 2; height: 46
                Accessible.name: "Backspace"
                onClicked: keyboard.backspace()
                contentItem: Row {
                    spacing: 4
                    Icon { name: "arrow-left"; size: 16; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: "Backspace"; font.pixelSize: 12; font.weight: Font.Bold; color: Theme.text; anchors.verticalCenter: parent.verticalCenter; visible: keyboard.keyWidth > 34 }
                }
                background: Rectangle { radius: 10; color: parent.down ? Theme.alpha(Theme.primary, 0.25) : Theme.surfaceAlt; border.color: Theme.border }
            }
        }
    }
}
