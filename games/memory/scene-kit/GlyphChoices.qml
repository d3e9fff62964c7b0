import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Numbered answer buttons for picture choices: emoji drawn large in colour, digits in the
// heading font. Once revealed the answer is marked green and a wrong pick red. It keeps
// no state: the owner says what was picked and whether to reveal.
Flow {
    id: choices
    property var choices: []
    property string picked: ""
    property string answer: ""
    property bool revealed: false
    property int focusIndex: -1
    property color accent: Theme.primary
    signal pick(string choice)

    property real maxWidth: 560
    readonly property int side: maxWidth < 420 ? 72 : 96
    spacing: 12
    width: Math.min(maxWidth, choices.length * (side + 12) - 12)
    Layout.preferredWidth: width
    Accessible.role: Accessible.Grouping
    Accessible.name: "Answers"

    Repeater {
        model: choices.choices
        delegate: AbstractButton {
            id: button
            required property string modelData
            required property int index
            readonly property bool isAnswer: choices.revealed && modelData === choices.answer
            readonly property bool isWrong: choices.revealed && modelData === choices.picked && modelData !== choices.answer
            readonly property bool digit: /^[0-9]+$/.test(modelData)
            width: choices.side
            height: choices.side
            enabled: !choices.revealed
            focusPolicy: Qt.NoFocus
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: "Choice " + (index + 1) + ": " + modelData
            onClicked: choices.pick(modelData)
            background: Rectangle {
                radius: 18
                color: button.isAnswer ? Theme.alpha(Theme.success, 0.18) : button.isWrong ? Theme.alpha(Theme.danger, 0.18)
                     : button.hovered && button.enabled ? Theme.alpha(choices.accent, 0.12) : Theme.surface
                border.width: button.isAnswer || button.isWrong || button.index === choices.focusIndex ? 3 : 1
                border.color: button.isAnswer ? Theme.success : button.isWrong ? Theme.danger
                            : button.index === choices.focusIndex ? Theme.primary : Theme.border
                opacity: choices.revealed && !button.isAnswer && !button.isWrong ? 0.6 : 1
            }
            contentItem: Item {
                Text {
                    anchors.centerIn: parent
                    text: button.modelData
                    font.family: button.digit ? Theme.headingFont : "Noto Color Emoji"
                    font.pixelSize: button.digit ? choices.side * 0.42 : choices.side * 0.46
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
