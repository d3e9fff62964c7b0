import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Word Scramble: category, word length and mode; the 90-second rush of scrambled tiles with
// undo, hints and skip; the hand-over between two players and the end panel. Typed letters
// tap the matching tile and Backspace undoes. State lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    WordScrambleController { id: controller; objectName: "wordScrambleController"; session: session }

    readonly property bool multi: controller.mode === "multi"
    readonly property bool playing: controller.phase === "playing"
    readonly property bool flashing: controller.flash !== ""

    hud: [
        TurnChip {
            visible: root.multi && root.playing
            player: controller.players.length > controller.activePlayer ? controller.players[controller.activePlayer] : ({})
            accent: root.accent
        },
        HudPill { visible: root.playing || controller.phase === "over"; iconName: "star"; label: "Score"; value: controller.score; tone: "accent"; accent: root.accent },
        HudPill { visible: root.playing || controller.phase === "over"; iconName: "check"; label: "Solved"; value: controller.solved; accent: root.accent },
        HudPill { visible: root.playing || controller.phase === "over"; iconName: "timer"; label: "Time"; value: controller.remaining + "s"; tone: controller.remaining <= 15 ? "warn" : "default"; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Unscramble the letters to spell a word from your category.",
                    "Tap letter tiles in order; tap undo to take back a letter.",
                    "Longer words score more. Skip if you are stuck!",
                    "Hints place the next correct letter (3 per game)."]
        onPlay: controller.start()

        OptionGroup {
            label: "Category"
            accent: root.accent
            options: controller.categoryOptions
            selected: controller.category
            onChanged: (id) => controller.category = id
        }
        OptionGroup {
            label: "Word length"
            accent: root.accent
            options: controller.bandOptions
            selected: controller.band
            onChanged: (id) => controller.band = id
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
        objectName: "wordScrambleBoard"
        visible: controller.phase === "playing" || controller.phase === "over"
        width: parent ? parent.width : 0
        implicitHeight: card.implicitHeight
        height: implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Pane
        Accessible.name: "Scrambled word"
        onVisibleChanged: if (visible && root.playing) Qt.callLater(() => board.forceActiveFocus())
        Connections {
            target: controller
            function onPhaseChanged() { if (root.playing) Qt.callLater(() => board.forceActiveFocus()) }
        }
        Keys.onPressed: (event) => {
            if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) return
            const t = event.text.toLowerCase()
            if (t.length === 1 && t >= "a" && t <= "z") { controller.typeLetter(t); event.accepted = true }
            else if (event.key === Qt.Key_Backspace) { controller.undo(); event.accepted = true }
        }

        // Each new word pops in.
        readonly property int roundKey: controller.roundKey
        onRoundKeyChanged: popIn.restart()
        NumberAnimation { id: popIn; target: card; property: "scale"; from: 0.96; to: 1; duration: 200; easing.type: Easing.OutBack }

        readonly property int letters: Math.max(1, controller.tiles.length)
        // Long words on a narrow window get closer, smaller tiles so a whole word fits one row.
        readonly property int gap: letters > 8 ? 4 : 8
        readonly property real side: Math.min(58, (column.width - (letters - 1) * gap) / letters)

        Rectangle {
            id: card
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(720, parent.width)
            implicitHeight: column.implicitHeight + 48
            radius: 24
            color: Theme.surface
            border.color: Theme.alpha(root.accent, 0.3)

            ColumnLayout {
                id: column
                x: Viewport.smallScreen ? 14 : 24; y: 24
                width: parent.width - 2 * x
                spacing: 18

                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    implicitWidth: categoryText.implicitWidth + 28
                    implicitHeight: 32
                    radius: 16
                    color: Theme.alpha(root.accent, 0.14)
                    Text {
                        id: categoryText
                        anchors.centerIn: parent
                        text: controller.categoryLabel
                        font.weight: Font.Bold
                        color: Theme.accentText(root.accent)
                    }
                }

                // The entry: one slot per letter of the word, tinted by the flash.
                Row {
                    id: slotRow
                    Layout.alignment: Qt.AlignHCenter
                    spacing: board.gap
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Your word: " + (controller.entrySlots.map(s => s.letter === "" ? "blank" : s.letter.toUpperCase()).join(" "))
                            + (controller.flash === "correct" ? ", correct" : controller.flash === "wrong" ? ", not quite" : "")
                    Repeater {
                        model: controller.entrySlots
                        delegate: Rectangle {
                            required property var modelData
                            width: board.side; height: board.side * 1.1
                            radius: board.side * 0.2
                            color: controller.flash === "correct" ? Theme.alpha(Theme.success, 0.2)
                                 : controller.flash === "wrong" ? Theme.alpha(Theme.danger, 0.18)
                                 : modelData.letter !== "" ? Theme.alpha(root.accent, 0.14) : Theme.surfaceAlt
                            border.width: 2
                            border.color: controller.flash === "correct" ? Theme.success
                                        : controller.flash === "wrong" ? Theme.danger
                                        : modelData.letter !== "" ? Theme.alpha(root.accent, 0.6) : Theme.border
                            Text {
                                anchors.centerIn: parent
                                text: modelData.letter.toUpperCase()
                                font.family: Theme.headingFont
                                font.pixelSize: board.side * 0.52
                                font.weight: Font.Bold
                                color: controller.flash === "correct" ? Theme.accentText(Theme.success)
                                     : controller.flash === "wrong" ? Theme.accentText(Theme.danger) : Theme.text
                            }
                        }
                    }
                }

                Row {
                    id: tileRow
                    objectName: "wordScrambleTiles"
                    Layout.alignment: Qt.AlignHCenter
                    spacing: board.gap
                    Accessible.role: Accessible.Grouping
                    Accessible.name: "Letter tiles"
                    Repeater {
                        model: controller.tiles
                        delegate: WordTile {
                            required property var modelData
                            required property int index
                            side: board.side
                            letter: modelData.letter
                            used: modelData.used
                            accent: root.accent
                            enabled: root.playing && !root.flashing && !modelData.used
                            onClicked: controller.tap(index)
                        }
                    }
                }

                Flow {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: column.width
                    spacing: 10
                    AppButton {
                        text: "Undo"; iconName: "arrow-left"; variant: "secondary"; accent: root.accent
                        enabled: root.playing && controller.canUndo
                        onClicked: controller.undo()
                    }
                    AppButton {
                        objectName: "wordScrambleHint"
                        text: "Hint (" + controller.hintsLeft + ")"; iconName: "sparkles"; variant: "secondary"; accent: root.accent
                        enabled: root.playing && controller.hintsLeft > 0 && !root.flashing
                        onClicked: controller.hint()
                    }
                    AppButton {
                        objectName: "wordScrambleSkip"
                        text: "Skip"; iconName: "refresh"; variant: "ghost"; accent: root.accent
                        enabled: root.playing && !root.flashing
                        onClicked: controller.skip()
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
        buttonName: "wordScrambleReady"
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
