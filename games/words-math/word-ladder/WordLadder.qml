import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Word Ladder: difficulty and mode; the goal, the trail of earlier rungs and the current word
// as tiles; pick a letter (tap, or Left/Right or 1–4) and type or tap its replacement on the
// letter keyboard; Backspace undoes a step. Hand-over for the second climber and the end panel.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    WordLadderController { id: controller; objectName: "wordLadderController"; session: session }

    readonly property bool multi: controller.mode === "multi"
    readonly property bool playing: controller.phase === "playing"

    hud: [
        TurnChip {
            visible: root.multi && root.playing
            player: controller.players.length > controller.activePlayer ? controller.players[controller.activePlayer] : ({})
            accent: root.accent
        },
        HudPill { visible: root.playing || controller.phase === "over"; iconName: "refresh"; label: "Steps"; value: controller.stepsText; tone: "accent"; accent: root.accent },
        HudPill { visible: root.playing || controller.phase === "over"; iconName: "timer"; label: "Time"; value: controller.timeText; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Climb from the start word to the goal word.",
                    "Change exactly ONE letter at a time — tap a letter, then pick its replacement.",
                    "Every rung must be a real word.",
                    "Fewer steps and faster time mean more points!"]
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

    FocusScope {
        id: board
        objectName: "wordLadderBoard"
        visible: root.playing || controller.phase === "over"
        width: parent ? parent.width : 0
        implicitHeight: card.implicitHeight
        height: implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Pane
        Accessible.name: "Word ladder"
        onVisibleChanged: if (visible && root.playing) Qt.callLater(() => board.forceActiveFocus())
        Connections {
            target: controller
            function onPhaseChanged() { if (root.playing) Qt.callLater(() => board.forceActiveFocus()) }
        }
        Keys.onPressed: (event) => {
            if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) return
            const t = event.text.toLowerCase()
            if (t.length === 1 && t >= "a" && t <= "z") controller.typeLetter(t)
            else if (event.key >= Qt.Key_1 && event.key <= Qt.Key_4) controller.selectPosition(event.key - Qt.Key_1)
            else if (event.key === Qt.Key_Left) controller.moveSelection(-1)
            else if (event.key === Qt.Key_Right) controller.moveSelection(1)
            else if (event.key === Qt.Key_Backspace) controller.undo()
            else return
            event.accepted = true
        }

        readonly property real side: Math.min(64, (card.width - 48 - 3 * 10) / 4)

        Rectangle {
            id: card
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(620, parent.width)
            implicitHeight: column.implicitHeight + 40
            radius: 24
            color: Theme.surface
            border.color: Theme.alpha(root.accent, 0.3)

            ColumnLayout {
                id: column
                x: 24; y: 20
                width: parent.width - 48
                spacing: 14

                // The goal.
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 10
                    Text { text: "Goal"; font.weight: Font.Bold; color: Theme.textMuted; Layout.alignment: Qt.AlignVCenter }
                    Row {
                        spacing: 6
                        Accessible.role: Accessible.StaticText
                        Accessible.name: "Goal: " + controller.target.toUpperCase()
                        Repeater {
                            model: controller.target.split("")
                            delegate: Rectangle {
                                required property string modelData
                                width: board.side * 0.7; height: board.side * 0.7
                                radius: width * 0.22
                                color: Theme.alpha(Theme.success, 0.16)
                                border.color: Theme.success
                                Text { anchors.centerIn: parent; text: modelData.toUpperCase(); font.family: Theme.headingFont; font.pixelSize: parent.width * 0.5; font.weight: Font.Bold; color: Theme.accentText(Theme.success) }
                            }
                        }
                    }
                }

                // Earlier rungs, oldest first.
                Text {
                    Layout.fillWidth: true
                    visible: controller.trail.length > 0
                    text: controller.trail.map(w => w.toUpperCase()).join("  →  ") + "  →"
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.family: Theme.headingFont
                    font.pixelSize: 18
                    font.weight: Font.Bold
                    color: Theme.textMuted
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Ladder so far: " + controller.trail.join(", ")
                }

                // The current word.
                Row {
                    id: tileRow
                    objectName: "wordLadderTiles"
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 10
                    Accessible.role: Accessible.Grouping
                    Accessible.name: "Current word " + controller.tiles.map(t => t.letter.toUpperCase()).join("")
                    transform: Translate { id: shakeShift }
                    SequentialAnimation {
                        running: controller.wrongFlash
                        NumberAnimation { target: shakeShift; property: "x"; to: -8; duration: 60 }
                        NumberAnimation { target: shakeShift; property: "x"; to: 8; duration: 80 }
                        NumberAnimation { target: shakeShift; property: "x"; to: 0; duration: 60 }
                    }
                    Repeater {
                        model: controller.tiles
                        delegate: WordTile {
                            required property var modelData
                            required property int index
                            side: board.side
                            letter: modelData.letter
                            accent: root.accent
                            tone: controller.wrongFlash && modelData.selected ? "wrong" : modelData.matches ? "match" : ""
                            focusPolicy: Qt.NoFocus
                            enabled: root.playing
                            Accessible.name: "Letter " + modelData.letter.toUpperCase() + (modelData.selected ? ", selected" : "") + (modelData.matches ? ", matches the goal" : "")
                            onClicked: { board.forceActiveFocus(); controller.selectPosition(index) }
                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: -5
                                radius: parent.side * 0.28
                                color: "transparent"
                                visible: modelData.selected
                                border.width: 3
                                border.color: Theme.accentText(root.accent)
                            }
                        }
                    }
                }

                Text {
                    Layout.fillWidth: true
                    text: controller.tip
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.textMuted
                }

                LetterKeyboard {
                    objectName: "wordLadderKeyboard"
                    Layout.fillWidth: true
                    enabled: root.playing
                    onLetter: (l) => { board.forceActiveFocus(); controller.typeLetter(l) }
                }

                Flow {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 10
                    AppButton {
                        text: "Undo step"; iconName: "arrow-left"; variant: "secondary"; accent: root.accent
                        enabled: root.playing && controller.steps > 0
                        onClicked: controller.undo()
                    }
                    AppButton {
                        objectName: "wordLadderGiveUp"
                        text: "Give up"; iconName: "flag"; variant: "ghost"; accent: root.accent
                        enabled: root.playing
                        onClicked: controller.giveUp()
                    }
                }
            }
        }
    }

    WordHandoff {
        visible: controller.phase === "handoff"
        avatarKey: controller.players.length > 1 ? (controller.players[1].avatarKey || "cat") : "cat"
        scoreText: controller.handoffScoreText
        passText: controller.handoffPassText
        accent: root.accent
        buttonName: "wordLadderReady"
        onReady: controller.ready()
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: root.multi ? "Change setup" : "Change settings"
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
