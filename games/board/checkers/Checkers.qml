import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Checkers: the menu, the 8 × 8 board with its marks, and the end panel. All state lives in
// the controller; the view draws it and forwards clicks and keys.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    CheckersController { id: controller; session: session }

    readonly property color redPiece: "#ef4444"
    readonly property color blackPiece: "#1f2937"

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "star"; label: controller.redName + " (red)"; value: controller.redCount; tone: controller.phase === "playing" && controller.toMove === "red" ? "accent" : "default"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "users"; label: controller.blackName + " (black)"; value: controller.blackCount; tone: controller.phase === "playing" && controller.toMove === "black" ? "accent" : "default"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "check"; label: "Draws"; value: controller.draws }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Tap a piece to see where it can go — pieces slide diagonally forward.",
                    "Jump over an enemy piece to capture it. If a jump is possible you must take it, and chains capture several at once!",
                    "Reach the far side to crown a king that can move backwards too. Capture everything to win!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Opponent"
            accent: root.accent
            options: [{ id: "ai", label: "vs Computer", description: "You play red" },
                      { id: "2p", label: "2 Players", description: "Red vs black" }]
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        OptionGroup {
            visible: controller.mode === "ai"
            label: "Computer level"
            accent: root.accent
            options: [{ id: "easy", label: "Easy", description: "plays quick, casual moves" },
                      { id: "medium", label: "Medium", description: "plans a few jumps ahead" },
                      { id: "hard", label: "Hard", description: "plans deep combinations" }]
            selected: controller.level
            onChanged: (id) => controller.level = id
        }
        PlayersSetup {
            visible: controller.mode === "2p"
            maxPlayers: 2
            accent: root.accent
            players: controller.participants
            onPlayersEdited: (players) => controller.participants = players
        }
    }

    ColumnLayout {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 12

        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width - 40
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: controller.status
            font.family: Theme.headingFont; font.pixelSize: root.width < 500 ? 20 : 24; font.weight: Font.Bold
            color: Theme.text
        }

        Rectangle {
            id: boardFrame
            objectName: "checkersBoard"
            Layout.alignment: Qt.AlignHCenter
            readonly property real cell: Math.floor(Math.min(66, (root.width - 48) / 8))
            width: cell * 8 + 12; height: width
            radius: 14
            color: Theme.accentFill(root.accent)
            focus: controller.phase === "playing"
            activeFocusOnTab: true
            // Keys go to the board whenever a round starts (also after the end panel had focus).
            readonly property bool playing: controller.phase === "playing"
            onPlayingChanged: if (playing) Qt.callLater(() => boardFrame.forceActiveFocus())
            Accessible.role: Accessible.Table
            Accessible.name: "Checkers board"
            Keys.onPressed: (event) => {
                const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right" }
                if (dirs[event.key] !== undefined) { controller.moveFocus(dirs[event.key]); event.accepted = true }
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) { controller.activateFocus(); event.accepted = true }
            }

            Grid {
                x: 6; y: 6
                columns: 8
                Repeater {
                    model: 64
                    delegate: AbstractButton {
                        id: square
                        required property int index
                        readonly property bool dark: (Math.floor(index / 8) + index % 8) % 2 === 1
                        readonly property string piece: controller.board[index] || ""
                        readonly property bool target: controller.targets.indexOf(index) >= 0
                        readonly property bool captureTarget: controller.captureTargets.indexOf(index) >= 0
                        readonly property bool inLastMove: controller.lastMove.indexOf(index) >= 0
                        readonly property bool focused: boardFrame.activeFocus && controller.focusSquare === index && controller.canMove
                        width: boardFrame.cell; height: boardFrame.cell
                        enabled: dark && controller.canMove
                        focusPolicy: Qt.NoFocus
                        Accessible.role: Accessible.Button
                        Accessible.name: controller.squareNames[index] || ""
                        onClicked: { boardFrame.forceActiveFocus(); controller.tap(index) }
                        background: Rectangle {
                            color: !square.dark ? (Theme.dark ? "#e7e5e4" : "#fef3c7")
                                 : square.inLastMove ? Qt.darker("#a16207", Theme.dark ? 1.3 : 1.0)
                                 : Theme.dark ? "#44403c" : "#78716c"
                            border.width: square.focused ? 3 : 0
                            border.color: Theme.dark ? "#fde68a" : "#ffffff"
                            // Targets of the selected piece: a dot for a step, a ring for a capture.
                            Rectangle {
                                anchors.centerIn: parent
                                visible: square.target && !square.captureTarget && square.piece === ""
                                width: parent.width * 0.3; height: width; radius: width / 2
                                color: Theme.alpha("#facc15", 0.85)
                            }
                            Rectangle {
                                anchors.centerIn: parent
                                visible: square.captureTarget
                                width: parent.width * 0.82; height: width; radius: width / 2
                                color: "transparent"
                                border.width: 4
                                border.color: "#facc15"
                            }
                        }
                        contentItem: Item {
                            Rectangle {
                                anchors.centerIn: parent
                                visible: square.piece !== ""
                                width: parent.width * 0.78; height: width; radius: width / 2
                                color: square.piece.toLowerCase() === "r" ? root.redPiece : root.blackPiece
                                border.width: controller.selected === square.index ? 4 : 2
                                border.color: controller.selected === square.index ? "#facc15"
                                            : square.piece.toLowerCase() === "r" ? "#991b1b" : "#9ca3af"
                                Rectangle {
                                    anchors.centerIn: parent
                                    width: parent.width * 0.66; height: width; radius: width / 2
                                    color: "transparent"
                                    border.width: 2
                                    border.color: Theme.alpha("#ffffff", 0.25)
                                }
                                Text {
                                    anchors.centerIn: parent
                                    visible: square.piece === "R" || square.piece === "B"
                                    text: "♛"
                                    font.pixelSize: parent.width * 0.55
                                    color: "#fde68a"
                                }
                            }
                        }
                    }
                }
            }
        }

        Text {
            Layout.alignment: Qt.AlignHCenter
            text: controller.sessionLine
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: Theme.textMuted
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width - 40
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            visible: controller.phase === "playing"
            text: "Arrow keys move the focus · Enter or Space selects and moves"
            font.pixelSize: 13
            color: Theme.textMuted
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: "Change setup"
        onPlayAgain: controller.playAgain()
        onChangeSettings: controller.toMenu()
    }
}
