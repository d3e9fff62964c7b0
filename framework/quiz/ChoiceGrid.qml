import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The answer buttons of a multiple-choice question, two equal columns. Once revealed
// every button is disabled, the answer pops in green and a wrong pick shakes in red.
// It keeps no state: the owner says what was picked and whether to reveal.
GridLayout {
    id: grid
    property var choices: []
    property string picked: ""
    property string answer: ""
    property bool revealed: false
    property string size: "md"          // md, or lg for the numeric games
    property int focusIndex: -1          // keyboard focus ring; -1 for none
    property color accent: Theme.primary
    signal pick(string choice)

    columns: 2
    columnSpacing: 12
    rowSpacing: 12
    width: Math.min(520, parent ? parent.width : 520)
    Accessible.role: Accessible.Grouping
    Accessible.name: "Answers"

    Repeater {
        model: grid.choices
        delegate: AbstractButton {
            id: choice
            required property string modelData
            required property int index
            readonly property bool isAnswer: grid.revealed && modelData === grid.answer
            readonly property bool isWrong: grid.revealed && modelData === grid.picked && modelData !== grid.answer
            readonly property color mark: isAnswer ? Theme.success : isWrong ? Theme.danger : grid.accent
            readonly property int pad: grid.size === "lg" ? 22 : 14

            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.preferredWidth: 1
            Layout.minimumHeight: grid.size === "lg" ? 72 : 58
            implicitHeight: label.implicitHeight + 2 * pad
            enabled: !grid.revealed
            focusPolicy: Qt.NoFocus
            hoverEnabled: true
            Accessible.role: Accessible.Button
            Accessible.name: modelData
            onClicked: grid.pick(modelData)

            transform: Translate { id: shift }
            onIsAnswerChanged: if (isAnswer) pop.restart()
            onIsWrongChanged: if (isWrong) shake.restart()
            SequentialAnimation {
                id: pop
                NumberAnimation { target: choice; property: "scale"; to: 1.06; duration: 120; easing.type: Easing.OutQuad }
                NumberAnimation { target: choice; property: "scale"; to: 1; duration: 180; easing.type: Easing.OutBack }
            }
            SequentialAnimation {
                id: shake
                NumberAnimation { target: shift; property: "x"; to: -8; duration: 50 }
                NumberAnimation { target: shift; property: "x"; to: 8; duration: 70 }
                NumberAnimation { target: shift; property: "x"; to: -6; duration: 70 }
                NumberAnimation { target: shift; property: "x"; to: 5; duration: 60 }
                NumberAnimation { target: shift; property: "x"; to: 0; duration: 100 }
            }

            background: Rectangle {
                radius: 16
                color: choice.isAnswer || choice.isWrong ? Theme.alpha(choice.mark, 0.16)
                     : choice.hovered && choice.enabled ? Theme.alpha(grid.accent, 0.1) : Theme.surface
                border.width: choice.isAnswer || choice.isWrong || choice.index === grid.focusIndex ? 3 : 1
                border.color: choice.isAnswer || choice.isWrong ? choice.mark
                            : choice.index === grid.focusIndex ? grid.accent : Theme.border
                opacity: grid.revealed && !choice.isAnswer && !choice.isWrong ? 0.6 : 1
                // Beside the colour, a badge on the corner: a tick with "Correct!" on the answer
                // (the tick alone when another choice was picked) and a cross with "Not quite" on
                // a wrong pick, so the result never rests on colour alone. It sits over the
                // border, so revealing moves nothing.
                Rectangle {
                    objectName: "choiceVerdict"
                    visible: choice.isAnswer || choice.isWrong
                    anchors.right: parent.right
                    anchors.rightMargin: 10
                    y: -height / 2
                    height: 24
                    width: verdictRow.implicitWidth + 16
                    radius: 12
                    // Deeper shades than the outline keep the white text readable.
                    color: choice.isWrong ? "#b91c1c" : "#15803d"
                    Accessible.role: Accessible.StaticText
                    Accessible.name: verdictText.visible ? verdictText.text : (choice.isWrong ? "Wrong" : "Answer")
                    Row {
                        id: verdictRow
                        anchors.centerIn: parent
                        spacing: 4
                        Icon {
                            name: choice.isWrong ? "close" : "check"
                            size: 14
                            color: "white"
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            id: verdictText
                            visible: choice.isWrong || choice.modelData === grid.picked
                            text: choice.isWrong ? "Not quite" : "Correct!"
                            font.pixelSize: 13
                            font.weight: Font.Bold
                            color: "white"
                            anchors.verticalCenter: parent.verticalCenter
                        }
                    }
                }
            }
            contentItem: Text {
                id: label
                text: choice.modelData
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                leftPadding: choice.pad; rightPadding: choice.pad
                font.pixelSize: grid.size === "lg" ? 22 : 17
                font.weight: Font.Bold
                color: choice.isAnswer ? Theme.success : choice.isWrong ? Theme.danger : Theme.text
            }
        }
    }
}
