import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Times Table Trainer: the table chips and mode, the question with its four answers (and
// the emptying bar of a quiz question), and the end panel. State lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    TimesTableController { id: controller; objectName: "timesTableController"; session: session }

    hud: [
        HudPill { visible: controller.phase !== "menu" && controller.quiz; iconName: "star"; label: "Question"; value: controller.questionNumber + "/12"; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "check"; label: "Correct"; value: controller.correct; accent: root.accent },
        HudPill { visible: controller.phase !== "menu" && !controller.quiz; iconName: "refresh"; label: "Tried"; value: controller.attempted; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        bestText: controller.bestText
        howToPlay: ["Pick the times tables you want to train (1–12).",
                    "Practice mode is relaxed — take your time, no clock.",
                    "Quiz mode asks 12 questions with 10 seconds each.",
                    "Answer them all correctly for a 3-star finish!"]
        onPlay: controller.start()

        Column {
            width: parent ? parent.width : 0
            spacing: 8
            Text { text: "Tables to train"; font.weight: Font.Bold; font.pixelSize: 15; color: Theme.text }
            Flow {
                id: chips
                objectName: "timesTableChips"
                width: parent.width
                spacing: 8
                Accessible.role: Accessible.Grouping
                Accessible.name: "Tables to train"
                Repeater {
                    model: 12
                    delegate: AbstractButton {
                        id: chip
                        required property int index
                        readonly property int table: index + 1
                        readonly property bool chosen: controller.tables.indexOf(table) >= 0
                        width: 48; height: 44
                        activeFocusOnTab: true
                        hoverEnabled: true
                        Accessible.role: Accessible.CheckBox
                        Accessible.checkable: true
                        Accessible.checked: chosen
                        Accessible.name: "Table of " + table
                        Accessible.onPressAction: controller.toggleTable(table)
                        onClicked: controller.toggleTable(table)
                        Keys.onSpacePressed: controller.toggleTable(table)
                        Keys.onReturnPressed: controller.toggleTable(table)
                        Keys.onEnterPressed: controller.toggleTable(table)
                        background: Rectangle {
                            radius: 12
                            color: chip.chosen ? Theme.accentFill(root.accent)
                                 : chip.hovered ? Theme.alpha(root.accent, 0.1) : Theme.surface
                            border.width: chip.activeFocus ? 3 : 1
                            border.color: chip.activeFocus ? Theme.accentText(root.accent) : chip.chosen ? Theme.accentFill(root.accent) : Theme.border
                        }
                        contentItem: Text {
                            text: chip.table
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 17
                            font.weight: Font.Bold
                            color: chip.chosen ? Theme.onAccent(root.accent) : Theme.text
                        }
                    }
                }
            }
        }
        OptionGroup {
            label: "Mode"
            accent: root.accent
            options: controller.modeOptions
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
    }

    ColumnLayout {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 16

        ChoicePlayArea {
            id: play
            objectName: "timesTablePlay"
            Layout.fillWidth: true
            active: controller.phase === "playing"
            accent: root.accent
            size: "lg"
            choices: controller.choices
            picked: controller.picked
            answer: controller.answer
            revealed: controller.revealed || controller.phase !== "playing"
            questionKey: controller.questionNumber
            onPick: (choice) => controller.pick(choice)

            Text {
                width: parent.width
                text: controller.questionText
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.headingFont
                font.pixelSize: Viewport.stacked ? 44 : 56
                font.weight: Font.Bold
                color: Theme.text
                Accessible.role: Accessible.Heading
                Accessible.name: controller.questionText.replace("×", "times") + " equals what?"
            }
            Text {
                width: parent.width
                text: controller.timedOut ? "Time's up!" : "= ?"
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 22
                font.weight: Font.Bold
                color: controller.timedOut ? Theme.accentText(Theme.danger) : Theme.textMuted
            }
            // The quiz question's ten seconds, emptying until it is answered.
            Rectangle {
                id: track
                visible: controller.quiz
                width: parent.width
                height: 8
                radius: 4
                color: Theme.alpha(root.accent, 0.15)
                Accessible.ignored: true
                property real share: 1
                readonly property bool waiting: controller.phase === "playing" && !controller.revealed
                Rectangle {
                    height: parent.height
                    radius: 4
                    width: parent.width * track.share
                    color: Theme.accentFill(root.accent)
                }
                NumberAnimation { id: drain; target: track; property: "share"; from: 1; to: 0 }
                Connections {
                    target: controller
                    function onQuestionShown() {
                        drain.stop()
                        track.share = 1
                        if (controller.quiz) {
                            drain.duration = controller.questionMs
                            drain.start()
                        }
                    }
                }
                onWaitingChanged: if (!waiting) drain.stop()
            }
        }

        AppButton {
            visible: !controller.quiz && controller.phase === "playing"
            Layout.alignment: Qt.AlignHCenter
            text: "Finish practice"
            iconName: "flag"
            variant: "secondary"
            accent: root.accent
            onClicked: controller.finishPractice()
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: "Change tables"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()
    }
}
