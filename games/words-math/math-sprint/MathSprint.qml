import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Math Sprint: difficulty and mode, the 60-second sprint, the hand-over between two
// players and the end panel. State lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    MathSprintController { id: controller; objectName: "mathSprintController"; session: session }

    readonly property bool multi: controller.mode === "multi"
    readonly property var activeEntry: controller.players.length > controller.activePlayer ? controller.players[controller.activePlayer] : ({})

    hud: [
        Rectangle {
            visible: root.multi && controller.phase === "playing"
            implicitHeight: 38
            implicitWidth: chipRow.implicitWidth + 20
            radius: 19
            color: Theme.alpha(root.accent, 0.16)
            border.color: Theme.alpha(root.accent, 0.4)
            Accessible.role: Accessible.StaticText
            Accessible.name: (root.activeEntry.name || "") + " sprints"
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                Avatar { avatarKey: root.activeEntry.avatarKey || "cat"; size: 26; anchors.verticalCenter: parent.verticalCenter }
                Text { text: root.activeEntry.name || ""; font.weight: Font.Bold; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
            }
        },
        HudPill { visible: controller.phase === "playing"; iconName: "star"; label: "Score"; value: controller.score; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase === "playing"; iconName: "sparkles"; label: "Streak"; value: controller.streak; tone: controller.streak >= 3 ? "accent" : "default"; accent: root.accent },
        HudPill { visible: controller.phase === "playing"; iconName: "timer"; label: "Time"; value: controller.remaining + "s"; tone: controller.remaining <= 10 ? "warn" : "default"; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Solve as many equations as you can in 60 seconds.",
                    "Tap the right answer from the four choices.",
                    "Streaks of 3+ correct answers earn bonus points.",
                    "Wrong answers break your streak — accuracy beats speed!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.difficultyOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
        OptionGroup {
            label: "Mode"
            accent: root.accent
            options: controller.modeOptions
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        PlayersSetup {
            visible: root.multi
            maxPlayers: 2
            accent: root.accent
            players: controller.players
            onPlayersEdited: (players) => controller.players = players
        }
    }

    ChoicePlayArea {
        objectName: "mathSprintPlay"
        visible: controller.phase === "playing" || controller.phase === "over"
        active: controller.phase === "playing"
        accent: root.accent
        size: "lg"
        choices: controller.choices
        picked: controller.picked
        answer: controller.answer
        revealed: controller.revealed || controller.phase !== "playing"
        questionKey: controller.questionText + "/" + controller.activePlayer
        onPick: (choice) => controller.pick(choice)

        Text {
            width: parent.width
            text: controller.questionText + " = ?"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Theme.headingFont
            font.pixelSize: Viewport.stacked ? 40 : 52
            font.weight: Font.Bold
            color: Theme.text
            Accessible.role: Accessible.Heading
            Accessible.name: controller.questionText.replace("−", "minus").replace("×", "times").replace("÷", "divided by") + " equals what?"
        }
    }

    // Between the two sprints: the second player takes the device.
    FocusScope {
        id: handoff
        visible: controller.phase === "handoff"
        width: parent ? parent.width : 0
        implicitHeight: handoffCard.implicitHeight
        height: implicitHeight
        onVisibleChanged: if (visible) Qt.callLater(() => readyButton.forceActiveFocus())
        Rectangle {
            id: handoffCard
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(460, parent.width)
            implicitHeight: handoffColumn.implicitHeight + 48
            radius: 24
            color: Theme.surface
            border.color: Theme.alpha(root.accent, 0.35)
            ColumnLayout {
                id: handoffColumn
                x: 24; y: 24
                width: parent.width - 48
                spacing: 14
                Avatar {
                    Layout.alignment: Qt.AlignHCenter
                    avatarKey: controller.players.length > 1 ? (controller.players[1].avatarKey || "cat") : "cat"
                    size: 72
                }
                Text {
                    Layout.fillWidth: true
                    text: controller.handoffScoreText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.family: Theme.headingFont
                    font.pixelSize: 26
                    font.weight: Font.Bold
                    color: Theme.text
                }
                Text {
                    Layout.fillWidth: true
                    text: controller.handoffPassText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.textMuted
                    font.pixelSize: 17
                }
                AppButton {
                    id: readyButton
                    objectName: "mathSprintReady"
                    Layout.alignment: Qt.AlignHCenter
                    text: "I'm ready!"
                    iconName: "play"
                    accent: root.accent
                    large: true
                    onClicked: controller.ready()
                }
            }
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: root.multi
        changeSettingsLabel: "Change setup"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()

        PlayersHud {
            visible: root.multi
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent ? parent.width : 380
            players: controller.scoredPlayers
            activeIndex: -1
            winnerIndex: controller.winnerIndex
            accent: root.accent
        }
    }
}
