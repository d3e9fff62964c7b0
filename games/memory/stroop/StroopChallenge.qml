import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Stroop Challenge: the difficulty, the 60-second test (rule banner, the colour word in its
// ink, the item's time bar, one button per colour) and the end panel. State and time live
// in the controller; number keys 1–8 press the colours, arrows and Enter work the ring.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    StroopChallengeController { id: controller; objectName: "stroopController"; session: session }

    readonly property bool playing: controller.phase === "playing"
    readonly property bool small: root.width < 560

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "star"; label: "Score"; value: controller.score; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "sparkles"; label: "Streak"; value: controller.streak; tone: controller.streak >= 3 ? "accent" : "default"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "timer"; label: "Time"; value: controller.remaining + "s"; tone: controller.remaining <= 10 ? "warn" : "default"; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        bestText: controller.bestText
        howToPlay: ["A color word appears written in a different ink color.",
                    "Tap the button for the INK color — not what the word says!",
                    "On Hard, the rule sometimes flips to \"what the word says\" — watch the banner.",
                    "Answer before the bar empties. Streaks of 3+ earn bonus points!"]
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
        id: area
        objectName: "stroopPlay"
        visible: controller.phase === "playing" || controller.phase === "over"
        width: parent ? parent.width : 0
        implicitHeight: column.implicitHeight
        height: implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Pane
        Accessible.name: "Stroop test"
        property int ring: 0
        property bool keyboardUsed: false
        readonly property int count: controller.buttons.length
        readonly property int columnsUsed: count <= 4 || root.small ? 2 : count === 6 ? 3 : 4

        onVisibleChanged: if (visible) Qt.callLater(() => area.forceActiveFocus())
        Connections {
            target: controller
            function onPhaseChanged() { if (controller.phase === "playing") { area.ring = 0; Qt.callLater(() => area.forceActiveFocus()) } }
        }

        Keys.onPressed: (event) => {
            if (event.key >= Qt.Key_1 && event.key <= Qt.Key_8) {
                const i = event.key - Qt.Key_1
                if (i < area.count) { area.ring = i; controller.answer(i) }
            } else if (event.key === Qt.Key_Left || event.key === Qt.Key_Right || event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
                area.keyboardUsed = true
                const step = event.key === Qt.Key_Left ? -1 : event.key === Qt.Key_Right ? 1
                           : event.key === Qt.Key_Up ? -area.columnsUsed : area.columnsUsed
                const next = area.ring + step
                if (next >= 0 && next < area.count) area.ring = next
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                area.keyboardUsed = true
                controller.answer(area.ring)
            } else {
                return
            }
            event.accepted = true
        }

        ColumnLayout {
            id: column
            width: parent.width
            spacing: root.small ? 10 : 18

            Rectangle {
                id: card
                objectName: "stroopCard"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(560, column.width)
                implicitHeight: cardColumn.implicitHeight + (root.small ? 24 : 40)
                radius: 24
                color: Theme.surface
                border.width: controller.feedback === "" ? 1 : 3
                border.color: controller.feedback === "correct" ? Theme.success
                            : controller.feedback === "wrong" ? Theme.danger : Theme.alpha(root.accent, 0.35)

                ColumnLayout {
                    id: cardColumn
                    x: root.small ? 12 : 20; y: root.small ? 12 : 20
                    width: parent.width - 2 * x
                    spacing: root.small ? 8 : 14

                    Rectangle {
                        objectName: "stroopRule"
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: ruleLabel.implicitWidth + 32
                        implicitHeight: ruleLabel.implicitHeight + 14
                        radius: height / 2
                        color: controller.wordRule ? Theme.accentFill(root.accent) : Theme.alpha(root.accent, 0.12)
                        border.color: Theme.alpha(root.accent, 0.5)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: ruleLabel.text
                        Text {
                            id: ruleLabel
                            anchors.centerIn: parent
                            text: controller.ruleText
                            font.family: Theme.headingFont
                            font.pixelSize: root.small ? 16 : 18
                            font.weight: Font.Bold
                            color: controller.wordRule ? Theme.onAccent(root.accent) : Theme.accentText(root.accent)
                        }
                    }

                    // The word, printed in its ink on a neutral panel so every ink reads in both themes.
                    Rectangle {
                        Layout.fillWidth: true
                        implicitHeight: wordText.implicitHeight + (root.small ? 8 : 24)
                        radius: 18
                        color: Theme.dark ? "#f8f7fc" : "#ffffff"
                        border.color: Theme.border
                        Text {
                            id: wordText
                            objectName: "stroopWord"
                            anchors.centerIn: parent
                            width: parent.width - 16
                            horizontalAlignment: Text.AlignHCenter
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 28
                            text: controller.word
                            color: controller.inkColor
                            font.family: Theme.headingFont
                            font.pixelSize: root.small ? 44 : 68
                            font.weight: Font.ExtraBold
                            Accessible.role: Accessible.StaticText
                            Accessible.name: "The word " + controller.word + " in " + controller.inkName + " ink"
                        }
                    }

                    // The item's time: empties over its seconds, hidden while feedback shows.
                    Rectangle {
                        objectName: "stroopBar"
                        Layout.fillWidth: true
                        implicitHeight: 10
                        radius: 5
                        color: Theme.alpha(root.accent, 0.15)
                        opacity: controller.feedback === "" && root.playing ? 1 : 0
                        Accessible.role: Accessible.ProgressBar
                        Accessible.name: "Time left for this word"
                        Rectangle {
                            width: parent.width * controller.barLeft
                            height: parent.height
                            radius: 5
                            color: controller.barLeft < 0.3 ? Theme.danger : Theme.accentFill(root.accent)
                        }
                    }
                }
            }

            GridLayout {
                id: buttons
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(area.columnsUsed > 2 ? 640 : 460, column.width)
                Layout.maximumWidth: Layout.preferredWidth
                columns: area.columnsUsed
                columnSpacing: root.small ? 8 : 10
                rowSpacing: root.small ? 8 : 10
                Accessible.role: Accessible.Grouping
                Accessible.name: "Colors"

                Repeater {
                    model: controller.buttons
                    delegate: AbstractButton {
                        id: button
                        required property var modelData
                        required property int index
                        readonly property bool isPressed: controller.pressed === index
                        readonly property bool ringed: area.keyboardUsed && area.activeFocus && area.ring === index && root.playing
                        objectName: "stroopColor" + index
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: root.small ? 46 : 58
                        enabled: root.playing
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.word
                        onClicked: { area.forceActiveFocus(); area.ring = index; controller.answer(index) }

                        background: Rectangle {
                            radius: 16
                            color: button.isPressed ? Theme.alpha(controller.feedback === "correct" ? Theme.success : Theme.danger, 0.18)
                                 : button.hovered && button.enabled ? Theme.alpha(root.accent, 0.1) : Theme.surface
                            border.width: button.isPressed || button.ringed ? 3 : 1
                            border.color: button.isPressed ? (controller.feedback === "correct" ? Theme.success : Theme.danger)
                                        : button.ringed ? Theme.primary : Theme.border
                            opacity: button.enabled ? 1 : 0.6
                        }
                        contentItem: RowLayout {
                            spacing: 8
                            Item { Layout.fillWidth: true }
                            Rectangle {
                                width: 22; height: 22; radius: 11
                                color: button.modelData.color
                                border.color: Theme.alpha("#000000", 0.15)
                            }
                            Text {
                                text: button.modelData.word
                                font.family: Theme.headingFont
                                font.pixelSize: 17
                                font.weight: Font.Bold
                                color: Theme.text
                            }
                            Text {
                                visible: button.index < 8
                                text: button.index + 1
                                font.pixelSize: 12
                                color: Theme.textMuted
                                Accessible.ignored: true
                            }
                            Item { Layout.fillWidth: true }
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
