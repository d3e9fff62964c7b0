import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Anagram Attack: difficulty and mode; the rack of letter tiles, the entry, undo, clear and
// submit; the words found; the hand-over between players and the end panel. Typed letters
// tap the matching tile, Backspace undoes, Enter submits. State lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    AnagramAttackController { id: controller; objectName: "anagramController"; session: session }

    readonly property bool multi: controller.mode === "multi"
    readonly property bool playing: controller.phase === "playing"

    hud: [
        TurnChip {
            visible: root.multi && root.playing
            player: controller.players.length > controller.activePlayer ? controller.players[controller.activePlayer] : ({})
            accent: root.accent
        },
        HudPill { visible: root.playing || controller.phase === "over"; iconName: "star"; label: "Score"; value: controller.score; tone: "accent"; accent: root.accent },
        HudPill { visible: root.playing || controller.phase === "over"; iconName: "check"; label: "Words"; value: controller.foundWords.length; accent: root.accent },
        HudPill { visible: root.playing || controller.phase === "over"; iconName: "timer"; label: "Time"; value: controller.remaining + "s"; tone: controller.remaining <= 15 ? "warn" : "default"; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Build as many words as you can from the letter rack.",
                    "Tap letters in order, then hit Submit. Each letter can be used once per word.",
                    "Longer words are worth way more points.",
                    "In multiplayer everyone gets the SAME letters — highest score wins!"]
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
            maxPlayers: 4
            accent: root.accent
            players: controller.players
            onPlayersEdited: (players) => controller.players = players
        }
    }

    FocusScope {
        id: board
        objectName: "anagramBoard"
        visible: root.playing || controller.phase === "over"
        width: parent ? parent.width : 0
        implicitHeight: card.implicitHeight
        height: implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Pane
        Accessible.name: "Letter rack"
        onVisibleChanged: if (visible && root.playing) Qt.callLater(() => board.forceActiveFocus())
        Connections {
            target: controller
            function onPhaseChanged() { if (root.playing) Qt.callLater(() => board.forceActiveFocus()) }
        }
        Keys.onPressed: (event) => {
            if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) return
            const t = event.text.toLowerCase()
            if (t.length === 1 && t >= "a" && t <= "z") controller.typeLetter(t)
            else if (event.key === Qt.Key_Backspace) controller.undo()
            else if (event.key === Qt.Key_Delete) controller.clear()
            else if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && board.activeFocus) controller.submit()
            else return
            event.accepted = true
        }

        readonly property real side: Math.min(60, (column.width - 6 * 8) / 7)

        Rectangle {
            id: card
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(680, parent.width)
            implicitHeight: column.implicitHeight + 40
            radius: 24
            color: Theme.surface
            border.color: Theme.alpha(root.accent, 0.3)

            ColumnLayout {
                id: column
                x: 24; y: 20
                width: parent.width - 48
                spacing: 14

                Text {
                    Layout.fillWidth: true
                    text: controller.hidingText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.weight: Font.Bold
                    color: Theme.accentText(root.accent)
                }

                Rectangle {
                    Layout.fillWidth: true
                    implicitHeight: 60
                    radius: 16
                    color: Theme.surfaceAlt
                    border.width: 2
                    border.color: controller.rejection !== "" ? Theme.danger : Theme.alpha(root.accent, 0.4)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: controller.entry === "" ? "Tap letters to build a word" : "Your word: " + controller.entry.toUpperCase()
                    Text {
                        anchors.centerIn: parent
                        text: controller.entry === "" ? "Tap letters to build a word" : controller.entry.toUpperCase()
                        font.family: controller.entry === "" ? Theme.bodyFont : Theme.headingFont
                        font.pixelSize: controller.entry === "" ? 16 : 32
                        font.weight: Font.Bold
                        font.letterSpacing: controller.entry === "" ? 0 : 4
                        color: controller.entry === "" ? Theme.textMuted : Theme.text
                    }
                }

                Text {
                    objectName: "anagramRejection"
                    Layout.fillWidth: true
                    visible: controller.rejection !== ""
                    text: controller.rejection
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.weight: Font.Bold
                    color: Theme.accentText(Theme.danger)
                    Accessible.role: Accessible.AlertMessage
                }

                Row {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 8
                    Accessible.role: Accessible.Grouping
                    Accessible.name: "Rack tiles"
                    Repeater {
                        model: controller.tiles
                        delegate: WordTile {
                            required property var modelData
                            required property int index
                            side: board.side
                            letter: modelData.letter
                            used: modelData.used
                            accent: root.accent
                            enabled: root.playing && !modelData.used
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
                        enabled: root.playing && controller.entry !== ""
                        onClicked: controller.undo()
                    }
                    AppButton {
                        text: "Clear"; iconName: "close"; variant: "secondary"; accent: root.accent
                        enabled: root.playing && controller.entry !== ""
                        onClicked: controller.clear()
                    }
                    AppButton {
                        objectName: "anagramSubmit"
                        text: "Submit word"; iconName: "check"; accent: root.accent
                        enabled: root.playing && controller.entry !== ""
                        onClicked: controller.submit()
                    }
                }

                Flow {
                    Layout.fillWidth: true
                    visible: controller.foundWords.length > 0
                    spacing: 6
                    Accessible.role: Accessible.List
                    Accessible.name: "Words found: " + controller.foundWords.join(", ")
                    Repeater {
                        model: controller.foundWords
                        delegate: Rectangle {
                            required property string modelData
                            implicitWidth: foundText.implicitWidth + 18
                            implicitHeight: 28
                            radius: 14
                            color: Theme.alpha(root.accent, 0.14)
                            Text { id: foundText; anchors.centerIn: parent; text: modelData; font.weight: Font.Bold; color: Theme.accentText(root.accent) }
                        }
                    }
                }
            }
        }
    }

    WordHandoff {
        visible: controller.phase === "handoff"
        avatarKey: controller.nextPlayer.avatarKey || "cat"
        scoreText: controller.handoffScoreText
        passText: controller.handoffPassText
        accent: root.accent
        buttonName: "anagramReady"
        onReady: controller.ready()
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: root.multi ? "Change setup" : "Change settings"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()

        Flow {
            visible: !root.multi && controller.foundWords.length > 0
            Layout.fillWidth: true
            spacing: 6
            Accessible.role: Accessible.List
            Accessible.name: "Words found: " + controller.foundWords.join(", ")
            Repeater {
                model: root.multi ? [] : controller.foundWords
                delegate: Rectangle {
                    required property string modelData
                    implicitWidth: panelWord.implicitWidth + 16
                    implicitHeight: 26
                    radius: 13
                    color: Theme.alpha(root.accent, 0.14)
                    Text { id: panelWord; anchors.centerIn: parent; text: modelData; font.weight: Font.Bold; color: Theme.accentText(root.accent) }
                }
            }
        }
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
