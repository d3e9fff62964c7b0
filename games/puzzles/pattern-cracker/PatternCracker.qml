import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Pattern Cracker: difficulty, five rounds of number machines and colour sequences with two
// tries each, and the end panel. Keys: 1–4 pick, arrows move the ring, Enter/Space pick it.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    PatternCrackerController { id: controller; objectName: "patternCrackerController"; session: session }

    readonly property color ink: Theme.accentText(root.accent)
    readonly property bool small: root.width < 520

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "brain"; label: "Rule"; value: controller.round + "/5"; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "star"; label: "Score"; value: controller.score; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Crack the code"
        bestText: controller.bestText
        howToPlay: ["A secret rule is hiding inside the puzzle machine.",
                    "Study the examples — they all follow the same rule.",
                    "Crack it: answer what the machine does next.",
                    "First try earns 20 points, second try earns 10. Five rounds!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.difficultyOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
    }

    FocusScope {
        id: play
        objectName: "patternCrackerPlay"
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        height: column.implicitHeight
        property int focusIndex: 0
        property bool keyboardUsed: false
        readonly property bool waiting: controller.phase === "playing" && !controller.resolved
        // A new round puts the ring home and gives the keys back to the choices.
        readonly property string roundKey: controller.phase + controller.round
        onRoundKeyChanged: { focusIndex = 0; if (controller.phase === "playing") Qt.callLater(takeKeys) }
        // The scope would hand the keys back to the hidden "Next rule" button; the choices take them.
        function takeKeys() { nextButton.focus = false; play.forceActiveFocus() }
        // Keyboard players see the ring on "Next rule" so they know Enter goes on.
        onWaitingChanged: if (!waiting && controller.phase === "playing")
                              Qt.callLater(() => nextButton.forceActiveFocus(play.keyboardUsed ? Qt.TabFocusReason : Qt.OtherFocusReason))
        Accessible.role: Accessible.Pane
        Accessible.name: "Puzzle machine"

        Keys.onPressed: (event) => {
            const n = controller.choices.length
            if (event.key >= Qt.Key_1 && event.key <= Qt.Key_4) {
                const i = event.key - Qt.Key_1
                play.keyboardUsed = true
                if (i < n && play.waiting) { play.focusIndex = i; controller.pickIndex(i) }
            } else if (event.key === Qt.Key_Left || event.key === Qt.Key_Right || event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
                play.keyboardUsed = true
                const step = event.key === Qt.Key_Left ? -1 : event.key === Qt.Key_Right ? 1 : event.key === Qt.Key_Up ? -2 : 2
                const next = play.focusIndex + step
                if (next >= 0 && next < n) play.focusIndex = next
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                play.keyboardUsed = true
                if (play.waiting) controller.pickIndex(play.focusIndex)
            } else {
                return
            }
            event.accepted = true
        }

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 16

            // The machine's card: the examples or the colour sequence, and the question.
            Rectangle {
                id: card
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(600, column.width)
                implicitHeight: cardColumn.implicitHeight + 2 * cardColumn.y
                radius: 24
                color: Theme.surface
                border.color: Theme.alpha(root.accent, 0.35)

                ColumnLayout {
                    id: cardColumn
                    x: root.small ? 14 : 20; y: x
                    width: parent.width - 2 * x
                    spacing: root.small ? 8 : 12

                    Text {
                        Layout.fillWidth: true
                        text: controller.numberRound ? "The secret machine changed these numbers…" : "These colors follow a secret pattern…"
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.pixelSize: root.small ? 15 : 17
                        color: Theme.textMuted
                    }

                    // Number examples: input ▶ output.
                    ColumnLayout {
                        visible: controller.numberRound
                        Layout.alignment: Qt.AlignHCenter
                        spacing: root.small ? 6 : 8
                        Repeater {
                            model: controller.numberRound ? controller.examples : []
                            delegate: RowLayout {
                                required property var modelData
                                Layout.alignment: Qt.AlignHCenter
                                spacing: 12
                                Accessible.role: Accessible.StaticText
                                Accessible.name: modelData.input + " goes in, " + modelData.output + " comes out"
                                Rectangle {
                                    implicitWidth: root.small ? 60 : 80; implicitHeight: root.small ? 38 : 54
                                    radius: 14
                                    color: Theme.surfaceAlt
                                    border.color: Theme.border
                                    Text { anchors.centerIn: parent; text: modelData.input; font.family: Theme.headingFont; font.pixelSize: root.small ? 24 : 28; font.weight: Font.Bold; color: Theme.text }
                                }
                                Text { text: "▶"; font.pixelSize: root.small ? 20 : 24; color: root.ink }
                                Rectangle {
                                    implicitWidth: root.small ? 74 : 96; implicitHeight: root.small ? 38 : 54
                                    radius: 14
                                    color: Theme.tint(root.accent, Theme.dark ? 0.28 : 0.14)
                                    border.color: Theme.alpha(root.accent, 0.5)
                                    Text { anchors.centerIn: parent; text: modelData.output; font.family: Theme.headingFont; font.pixelSize: root.small ? 24 : 28; font.weight: Font.Bold; color: root.ink }
                                }
                            }
                        }
                    }

                    // Colour sequence: the dots, then a "?" dot. Each dot also carries its colour's initial.
                    Item {
                        id: dots
                        visible: !controller.numberRound
                        Layout.fillWidth: true
                        implicitHeight: row.height
                        readonly property real spacing: root.small ? 6 : 10
                        readonly property int count: controller.sequence.length + 1
                        // One line when the dots stay big enough to read, else two.
                        readonly property int perRow: (width - spacing * (count - 1)) / count >= 30 ? count : Math.ceil(count / 2)
                        readonly property real dot: Math.floor(Math.max(18, Math.min(48, (width - spacing * (perRow - 1)) / perRow)))
                        Accessible.role: Accessible.StaticText
                        Accessible.name: controller.sequence.map(c => c.name).join(", ") + ", then what?"
                        Grid {
                            id: row
                            x: Math.max(0, (dots.width - width) / 2)
                            columns: dots.perRow
                            spacing: dots.spacing
                            Repeater {
                                model: controller.numberRound ? [] : controller.sequence
                                delegate: Rectangle {
                                    required property var modelData
                                    width: dots.dot; height: dots.dot
                                    radius: width / 2
                                    color: modelData.value
                                    border.color: Theme.alpha(Theme.text, 0.25)
                                    Text {
                                        anchors.centerIn: parent
                                        text: modelData.name.charAt(0)
                                        font.pixelSize: Math.max(10, parent.width * 0.42)
                                        font.weight: Font.Bold
                                        color: Colours.contrast(modelData.value, "#ffffff") >= Colours.contrast(modelData.value, "#1f2937") ? "#ffffff" : "#1f2937"
                                    }
                                }
                            }
                            Rectangle {
                                width: dots.dot; height: dots.dot
                                radius: width / 2
                                color: Theme.surfaceAlt
                                border.color: root.ink
                                border.width: 2
                                Text { anchors.centerIn: parent; text: "?"; font.family: Theme.headingFont; font.pixelSize: parent.width * 0.55; font.weight: Font.Bold; color: root.ink }
                            }
                        }
                    }

                    Text {
                        Layout.fillWidth: true
                        text: controller.numberRound ? "Now " + controller.query + " goes in — what comes out?" : "Which color comes next?"
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.family: Theme.headingFont
                        font.pixelSize: root.small ? 19 : 24
                        lineHeight: 0.9
                        font.weight: Font.Bold
                        color: Theme.text
                        Accessible.role: Accessible.Heading
                    }
                    Text {
                        visible: play.waiting && controller.wrongPicks.length === 1
                        Layout.fillWidth: true
                        text: "Not quite — the machine says no. One more try!"
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.pixelSize: 17
                        font.weight: Font.DemiBold
                        color: Theme.accentText(Theme.danger)
                        Accessible.role: Accessible.AlertMessage
                        Accessible.name: text
                    }

                    // The verdict, the secret and the way on, in the card so they stay in view.
                    ColumnLayout {
                        visible: controller.resolved
                        Layout.fillWidth: true
                        spacing: 8
                        Text {
                            Layout.fillWidth: true
                            text: controller.points > 0 ? "+" + controller.points + " points" : "The machine wins this one!"
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            font.family: Theme.headingFont
                            font.pixelSize: 24
                            font.weight: Font.Bold
                            color: controller.points > 0 ? Theme.accentText(Theme.success) : Theme.accentText(Theme.danger)
                            Accessible.role: Accessible.AlertMessage
                            Accessible.name: text
                        }
                        Text {
                            Layout.fillWidth: true
                            text: controller.secret
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            font.pixelSize: 18
                            color: Theme.text
                        }
                        AppButton {
                            id: nextButton
                            objectName: "patternCrackerNext"
                            Layout.alignment: Qt.AlignHCenter
                            Layout.topMargin: 6
                            text: controller.nextLabel
                            large: true
                            accent: root.accent
                            enabled: controller.phase === "playing"
                            onClicked: controller.next()
                        }
                    }
                }
            }

            // Four choices, two columns.
            GridLayout {
                id: choiceGrid
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: false
                Layout.preferredWidth: Math.min(520, column.width)
                Layout.maximumWidth: 520
                columns: 2
                columnSpacing: 12
                rowSpacing: 12
                Accessible.role: Accessible.Grouping
                Accessible.name: "Answers"
                Repeater {
                    model: controller.choices
                    delegate: AbstractButton {
                        id: choice
                        required property string modelData
                        required property int index
                        readonly property string swatch: controller.choiceColours[index] || ""
                        readonly property bool isWrong: controller.wrongPicks.indexOf(modelData) >= 0
                        readonly property bool isAnswer: controller.resolved && modelData === controller.answer
                        readonly property bool ringed: play.keyboardUsed && play.activeFocus && play.waiting && play.focusIndex === index
                        readonly property color mark: isAnswer ? Theme.success : isWrong ? Theme.danger : root.accent
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        Layout.minimumHeight: root.small ? 54 : 64
                        implicitHeight: root.small ? 54 : 64
                        enabled: play.waiting && !isWrong
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData + (isWrong ? ", not this one" : isAnswer ? ", correct" : "")
                        onClicked: { play.forceActiveFocus(); controller.pick(modelData) }

                        transform: Translate { id: shift }
                        onIsWrongChanged: if (isWrong) shake.restart()
                        SequentialAnimation {
                            id: shake
                            NumberAnimation { target: shift; property: "x"; to: -8; duration: 50 }
                            NumberAnimation { target: shift; property: "x"; to: 8; duration: 70 }
                            NumberAnimation { target: shift; property: "x"; to: -5; duration: 70 }
                            NumberAnimation { target: shift; property: "x"; to: 0; duration: 90 }
                        }

                        background: Rectangle {
                            radius: 16
                            color: choice.isAnswer || choice.isWrong ? Theme.alpha(choice.mark, 0.16)
                                 : choice.hovered && choice.enabled ? Theme.alpha(root.accent, 0.1) : Theme.surface
                            border.width: choice.isAnswer || choice.isWrong || choice.ringed ? 3 : 1
                            border.color: choice.isAnswer || choice.isWrong ? choice.mark : choice.ringed ? root.ink : Theme.border
                            opacity: controller.resolved && !choice.isAnswer && !choice.isWrong ? 0.6 : 1
                        }
                        contentItem: Item {
                            implicitHeight: root.small ? 54 : 64
                            Row {
                                anchors.centerIn: parent
                                spacing: 10
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: (choice.index + 1) + "."
                                    font.pixelSize: 13
                                    color: Theme.textMuted
                                    visible: !root.small
                                }
                                Rectangle {
                                    visible: choice.swatch !== ""
                                    anchors.verticalCenter: parent.verticalCenter
                                    width: 28; height: 28; radius: 14
                                    color: choice.swatch || "transparent"
                                    border.color: Theme.alpha(Theme.text, 0.25)
                                }
                                Text {
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: choice.modelData
                                    font.family: choice.swatch === "" ? Theme.headingFont : Theme.bodyFont
                                    font.pixelSize: choice.swatch === "" ? 26 : 19
                                    font.weight: Font.Bold
                                    color: choice.isAnswer ? Theme.success : choice.isWrong ? Theme.danger : Theme.text
                                }
                                Text {
                                    visible: choice.isAnswer || choice.isWrong
                                    anchors.verticalCenter: parent.verticalCenter
                                    text: choice.isAnswer ? "✓" : "✗"
                                    font.pixelSize: 20
                                    font.weight: Font.Bold
                                    color: choice.mark
                                }
                            }
                        }
                    }
                }
            }

        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()
    }
}
