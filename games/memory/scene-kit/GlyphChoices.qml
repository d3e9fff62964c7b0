import QtQuick
import QtQuick.Controls
import Quorvy

// Numbered answer buttons for picture choices: emoji drawn large in colour, digits in the
// heading font. Once revealed the answer is marked green and a wrong pick red. It keeps
// no state: the owner says what was picked and whether to reveal.
Item {
    id: picker
    property var choices: []
    property string picked: ""
    property string answer: ""
    property bool revealed: false
    property int focusIndex: -1
    property color accent: Theme.primary
    property real maxWidth: 560
    signal pick(string choice)

    readonly property int side: maxWidth < 420 ? 72 : 96
    readonly property int columnCount: Math.max(1, Math.min(choices.length, Math.floor((maxWidth + 12) / (side + 12))))
    implicitWidth: columnCount * (side + 12) - 12
    implicitHeight: Math.ceil(choices.length / columnCount) * (side + 12) - 12
    Accessible.role: Accessible.Grouping
    Accessible.name: "Answers"

    Grid {
    spacing: 12
    columns: picker.columnCount
    Repeater {
        model: picker.choices
        delegate: AbstractButton {
            id: button
            required property string modelData
            required property int index
            readonly property bool isAnswer: picker.revealed && modelData === picker.answer
            readonly property bool isWrong: picker.revealed && modelData === picker.picked && modelData !== picker.answer
            readonly property bool digit: /^[0-9]+$/.test(modelData)
            width: picker.side
            height: picker.side
            enabled: !picker.revealed
            focusPolicy: Qt.NoFocus
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: "Choice " + (index + 1) + ": " + modelData
            onClicked: picker.pick(modelData)
            background: Rectangle {
                radius: 18
                color: button.isAnswer ? Theme.alpha(Theme.success, 0.18) : button.isWrong ? Theme.alpha(Theme.danger, 0.18)
                     : button.hovered && button.enabled ? Theme.alpha(picker.accent, 0.12) : Theme.surface
                border.width: button.isAnswer || button.isWrong || button.index === picker.focusIndex ? 3 : 1
                border.color: button.isAnswer ? Theme.success : button.isWrong ? Theme.danger
                            : button.index === picker.focusIndex ? Theme.primary : Theme.border
                opacity: picker.revealed && !button.isAnswer && !button.isWrong ? 0.6 : 1
            }
            contentItem: Item {
                Text {
                    anchors.centerIn: parent
                    text: button.modelData
                    font.family: button.digit ? Theme.headingFont : "Noto Color Emoji"
                    font.pixelSize: button.digit ? picker.side * 0.42 : picker.side * 0.46
                    font.weight: button.digit ? Font.ExtraBold : Font.Normal
                    color: Theme.text
                }
                Text {
                    x: 8; y: 4
                    text: button.index + 1
                    font.pixelSize: 12
                    font.weight: Font.Bold
                    color: Theme.textMuted
                }
            }
        }
    }
}
}
