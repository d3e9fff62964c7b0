import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Memory Match: the menu, the board of cards and the end panel. All state lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    MemoryMatchController { id: controller; session: session }

    readonly property bool solo: controller.mode === "solo"

    hud: [
        HudPill { visible: controller.phase !== "menu" && root.solo; iconName: "check"; label: "Pairs"; value: controller.matchedPairs + "/" + controller.pairs; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu" && root.solo; iconName: "refresh"; label: "Moves"; value: controller.moves },
        HudPill { visible: controller.phase !== "menu" && root.solo; iconName: "timer"; label: "Time"; value: controller.timeText },
        PlayersHud {
            visible: controller.phase !== "menu" && !root.solo
            width: parent ? parent.width : 0
            players: controller.players
            activeIndex: controller.currentPlayer
            winnerIndex: controller.phase === "over" ? controller.winnerIndex : -1
            accent: root.accent
        }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Tap a card to flip it over, then tap another to find its twin.",
                    "Match a pair and the cards stay open — miss and they flip back.",
                    "In multiplayer, a match earns a point and another turn; a miss passes the turn.",
                    "Finish with fewer moves and less time to earn more stars!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Grid size"
            accent: root.accent
            options: controller.gridOptions
            selected: controller.grid
            onChanged: (id) => controller.grid = id
        }
        OptionGroup {
            label: "Card theme"
            accent: root.accent
            options: controller.themeOptions
            selected: controller.theme
            onChanged: (id) => controller.theme = id
        }
        OptionGroup {
            label: "Mode"
            accent: root.accent
            options: [{ id: "solo", label: "Solo", description: "Beat your best score" },
                      { id: "multi", label: "2–4 Players", description: "Take turns, most pairs wins" }]
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        PlayersSetup {
            visible: controller.mode === "multi"
            maxPlayers: 4
            accent: root.accent
            players: controller.participants
            onPlayersEdited: (players) => controller.participants = players
        }
    }

    Item {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        height: board.height + 8

        Rectangle {
            id: board
            objectName: "memoryBoard"
            anchors.horizontalCenter: parent.horizontalCenter
            readonly property int cap: controller.columns >= 8 ? 640 : controller.columns >= 6 ? 560 : 460
            readonly property int gap: controller.columns >= 8 ? 6 : 10
            readonly property int pad: controller.columns >= 8 ? 10 : 14
            readonly property real cardSide: (width - 2 * pad - (controller.columns - 1) * gap) / Math.max(1, controller.columns)
            width: Math.min(cap, root.width - 24)
            height: width
            radius: 24
            color: Theme.tint(root.accent, Theme.dark ? 0.16 : 0.08)
            border.color: Theme.alpha(root.accent, 0.3)
            focus: controller.phase === "playing"
            activeFocusOnTab: true
            Accessible.role: Accessible.Table
            Accessible.name: "Memory cards"
            Keys.onPressed: (event) => {
                const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right" }
                if (dirs[event.key] !== undefined) { controller.moveFocus(dirs[event.key]); event.accepted = true }
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) { controller.activateFocus(); event.accepted = true }
            }
            // Every round starts with the keyboard on the board.
            readonly property bool playing: controller.phase === "playing"
            onPlayingChanged: if (playing) forceActiveFocus()

            Grid {
                x: board.pad; y: board.pad
                columns: controller.columns
                spacing: board.gap
                Repeater {
                    model: controller.cards
                    delegate: MemoryMatchCard {
                        width: board.cardSide
                        height: board.cardSide
                        accent: root.accent
                        focused: board.activeFocus && controller.focusCard === index
                        onClicked: controller.flip(index)
                    }
                }
            }
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: root.solo ? "Change level" : "Change setup"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()

        PlayersHud {
            visible: !root.solo
            Layout.fillWidth: true
            players: controller.players
            activeIndex: -1
            winnerIndex: controller.winnerIndex
            accent: root.accent
        }
    }
}
