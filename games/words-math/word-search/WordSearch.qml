import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Word Search: category, difficulty and mode; the word list over the letter grid, where a
// word is marked by its first and last letter (tap, or arrows to move and Enter or Space to
// pick); turns for two players and the end panel. State lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    WordSearchController { id: controller; objectName: "wordSearchController"; session: session }

    readonly property bool multi: controller.mode === "multi"
    readonly property bool playing: controller.phase === "playing"

    hud: [
        TurnChip {
            visible: root.multi && root.playing
            player: controller.players.length > controller.activePlayer ? controller.players[controller.activePlayer] : ({})
            accent: root.accent
        },
        HudPill { visible: root.playing || controller.phase === "over"; iconName: "search"; label: "Found"; value: controller.foundCount + "/" + controller.totalWords; tone: "accent"; accent: root.accent },
        HudPill { visible: root.playing || controller.phase === "over"; iconName: "timer"; label: "Time"; value: controller.timeText; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["The listed words are hidden in the letter grid.",
                    "Tap the FIRST letter of a word, then its LAST letter to select the line.",
                    "Words can run across, down — and diagonally or backwards on harder levels.",
                    "In 2-player mode, a wrong selection passes the turn!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Category"
            accent: root.accent
            options: controller.categoryOptions
            selected: controller.category
            onChanged: (id) => controller.category = id
        }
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

    ColumnLayout {
        id: playColumn
        visible: controller.phase === "playing" || controller.phase === "over"
        width: parent ? parent.width : 0
        spacing: 14

        PlayersHud {
            visible: root.multi
            Layout.alignment: Qt.AlignHCenter
            players: controller.scoredPlayers
            activeIndex: root.playing ? controller.activePlayer : -1
            winnerIndex: controller.winnerIndex
            accent: root.accent
        }

        Flow {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: Math.min(parent.width, 720)
            Layout.preferredWidth: Math.min(parent.width, 720)
            spacing: 8
            Accessible.role: Accessible.List
            Accessible.name: "Words to find"
            Repeater {
                model: controller.wordList
                delegate: Rectangle {
                    required property var modelData
                    implicitWidth: wordText.implicitWidth + 22
                    implicitHeight: 32
                    radius: 16
                    color: modelData.found ? Theme.alpha(modelData.colour, 0.22) : Theme.surface
                    border.color: modelData.found ? modelData.colour : Theme.border
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.word + (modelData.found ? ", found" : "")
                    Text {
                        id: wordText
                        anchors.centerIn: parent
                        text: modelData.word.toUpperCase()
                        font.weight: Font.Bold
                        font.strikeout: modelData.found
                        color: modelData.found ? Theme.accentText(modelData.colour) : Theme.text
                    }
                }
            }
        }

        FocusScope {
            id: gridScope
            objectName: "wordSearchGrid"
            Layout.alignment: Qt.AlignHCenter
            readonly property int n: Math.max(1, controller.size)
            readonly property real cell: Math.floor(Math.min(46, (Math.min(playColumn.width, 640) - 16) / n))
            implicitWidth: cell * n + 16
            implicitHeight: cell * n + 16
            activeFocusOnTab: true
            Accessible.role: Accessible.Table
            Accessible.name: "Word search grid"
            onVisibleChanged: if (visible && root.playing) Qt.callLater(() => gridScope.forceActiveFocus())
            Connections {
                target: controller
                function onPhaseChanged() { if (root.playing) Qt.callLater(() => gridScope.forceActiveFocus()) }
            }
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Left) controller.moveCursor(0, -1)
                else if (event.key === Qt.Key_Right) controller.moveCursor(0, 1)
                else if (event.key === Qt.Key_Up) controller.moveCursor(-1, 0)
                else if (event.key === Qt.Key_Down) controller.moveCursor(1, 0)
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) controller.selectCursor()
                else return
                event.accepted = true
            }

            Rectangle {
                anchors.fill: parent
                radius: 18
                color: Theme.surface
                border.width: gridScope.activeFocus ? 2 : 1
                border.color: gridScope.activeFocus ? Theme.accentText(root.accent) : Theme.alpha(root.accent, 0.3)
            }
            Grid {
                x: 8; y: 8
                columns: gridScope.n
                Repeater {
                    model: controller.cells
                    delegate: AbstractButton {
                        id: cellButton
                        required property var modelData
                        required property int index
                        width: gridScope.cell; height: gridScope.cell
                        focusPolicy: Qt.NoFocus
                        enabled: root.playing
                        readonly property bool found: modelData.colour !== ""
                        readonly property bool ringed: gridScope.activeFocus && controller.cursor === index
                        Accessible.role: Accessible.Button
                        Accessible.name: "Letter " + modelData.letter.toUpperCase()
                        Accessible.onPressAction: controller.select(index)
                        onClicked: { gridScope.forceActiveFocus(); controller.select(index) }
                        background: Rectangle {
                            radius: gridScope.cell * 0.25
                            color: cellButton.modelData.anchor ? Theme.alpha(root.accent, 0.45)
                                 : cellButton.found ? Theme.alpha(cellButton.modelData.colour, 0.3)
                                 : cellButton.hovered ? Theme.alpha(root.accent, 0.12) : "transparent"
                            border.width: cellButton.ringed ? 2 : 0
                            border.color: Theme.accentText(root.accent)
                        }
                        contentItem: Text {
                            text: cellButton.modelData.letter.toUpperCase()
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.family: Theme.headingFont
                            font.pixelSize: gridScope.cell * 0.52
                            font.weight: Font.Bold
                            color: cellButton.found && !cellButton.modelData.anchor ? Theme.accentText(cellButton.modelData.colour) : Theme.text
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
