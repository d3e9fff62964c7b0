import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Tic Tac Toe: the menu, the board and the end-of-round panel. All state lives in the controller.
// Opened with a room and a session the screen plays that online match instead: no menu, the
// same board drawn from the online controller, and the match's status strip above it.
GamePage {
    id: root
    backAction: root.isOnline ? function() { onlineCtl.toMenu() }
                : controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    TicTacToeController { id: controller; session: session }
    OnlineGameController { id: online; gameId: "tic-tac-toe" }
    TicTacToeOnlineController { id: onlineCtl; objectName: "ticTacToeOnline"; session: session; online: online }

    readonly property bool isOnline: online.active
    // What the board draws: the online match, or the local round.
    readonly property var ctl: isOnline ? onlineCtl : controller
    // A match that could not be loaded shows its error in the status line instead of a board.
    readonly property bool loadFailed: isOnline && !online.hasState && online.loadError !== ""

    hud: [
        HudPill { visible: root.isOnline; iconName: "star"; label: onlineCtl.xName; value: "X"; tone: onlineCtl.phase === "playing" && onlineCtl.toMove === "X" ? "accent" : "default"; accent: root.accent },
        HudPill { visible: root.isOnline; iconName: "users"; label: onlineCtl.oName; value: "O"; tone: onlineCtl.phase === "playing" && onlineCtl.toMove === "O" ? "accent" : "default"; accent: root.accent },
        HudPill { visible: !root.isOnline && controller.phase !== "menu"; iconName: "star"; label: controller.xName; value: controller.p1; tone: controller.phase === "playing" && controller.toMove === "X" ? "accent" : "default"; accent: root.accent },
        HudPill { visible: !root.isOnline && controller.phase !== "menu"; iconName: "users"; label: controller.oName; value: controller.p2; tone: controller.phase === "playing" && controller.toMove === "O" ? "accent" : "default"; accent: root.accent },
        HudPill { visible: !root.isOnline && controller.phase !== "menu"; iconName: "check"; label: "Draws"; value: controller.draws }
    ]

    GameMenu {
        visible: !root.isOnline && controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Take turns placing your mark on the 3×3 grid.",
                    "First to line up three in a row, column or diagonal wins.",
                    "Rounds alternate who starts. Watch out — Hard mode never loses!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Opponent"
            accent: root.accent
            options: [{ id: "ai", label: "vs Computer", description: "You are X" },
                      { id: "2p", label: "2 Players", description: "X starts, alternate rounds" }]
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        OptionGroup {
            visible: controller.mode === "ai"
            label: "Computer level"
            accent: root.accent
            options: [{ id: "easy", label: "Easy", description: "plays casually" },
                      { id: "medium", label: "Medium", description: "blocks your wins" },
                      { id: "hard", label: "Hard", description: "never loses" }]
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
        visible: root.isOnline || controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 16

        OnlineMatchBar {
            visible: root.isOnline
            online: online
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: boardFrame.side
            Layout.maximumWidth: boardFrame.side
        }

        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width - 32
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: root.ctl.status
            font.family: Theme.headingFont; font.pixelSize: 24; font.weight: Font.Bold
            color: Theme.text
        }

        Rectangle {
            id: boardFrame
            visible: !root.loadFailed
            objectName: "tttBoard"
            Layout.alignment: Qt.AlignHCenter
            readonly property int side: Math.min(420, root.width - 40)
            width: side; height: side
            radius: 24
            color: Theme.tint(root.accent, Theme.dark ? 0.2 : 0.12)
            border.color: Theme.alpha(root.accent, 0.35)
            focus: root.ctl.phase === "playing"
            activeFocusOnTab: true
            // Keys go to the board whenever a round starts: an online game opened from its room
            // (the room's button that had the focus is gone), a rematch, a new local round.
            readonly property bool playing: root.ctl.phase === "playing"
            onPlayingChanged: if (playing) Qt.callLater(() => boardFrame.forceActiveFocus())
            Component.onCompleted: if (playing) Qt.callLater(() => boardFrame.forceActiveFocus())
            Accessible.role: Accessible.Table
            Accessible.name: "Tic tac toe board"
            Keys.onPressed: (event) => {
                const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right" }
                if (dirs[event.key] !== undefined) { root.ctl.moveFocus(dirs[event.key]); event.accepted = true }
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) { root.ctl.activateFocus(); event.accepted = true }
            }

            Grid {
                anchors.fill: parent
                anchors.margins: 12
                columns: 3
                spacing: 10
                Repeater {
                    model: 9
                    delegate: AbstractButton {
                        id: cell
                        required property int index
                        readonly property string mark: root.ctl.board[index] || ""
                        readonly property bool winning: root.ctl.winLine.indexOf(index) >= 0
                        width: (boardFrame.width - 24 - 20) / 3
                        height: width
                        enabled: root.isOnline ? onlineCtl.canPlay && mark === ""
                                 : controller.phase === "playing" && !controller.thinking && mark === ""
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        Accessible.name: mark !== "" ? mark : "Empty cell " + (index + 1)
                        onClicked: { boardFrame.forceActiveFocus(); root.ctl.tap(index) }
                        background: Rectangle {
                            radius: 16
                            color: cell.winning ? Theme.alpha(root.accent, 0.35) : cell.hovered && cell.enabled ? Theme.alpha(root.accent, 0.12) : Theme.surface
                            border.width: boardFrame.activeFocus && root.ctl.focusCell === cell.index ? 3 : 0
                            border.color: Theme.primary
                        }
                        contentItem: Text {
                            text: cell.mark
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.family: Theme.headingFont
                            font.pixelSize: cell.height * 0.62
                            font.weight: Font.Bold
                            color: cell.mark === "X" ? root.accent : "#f43f5e"
                            scale: cell.mark === "" ? 0.4 : 1
                            Behavior on scale { NumberAnimation { duration: 160; easing.type: Easing.OutBack } }
                        }
                    }
                }
            }
        }
    }

    GameOverPanel {
        objectName: "overPanel"
        controller: root.ctl
        accent: root.accent
        canPlayAgain: !root.isOnline || onlineCtl.canRematch
        canChangeSettings: true
        changeSettingsLabel: root.isOnline ? "Back to room" : "Change setup"
        onPlayAgain: root.ctl.playAgain()
        onChangeSettings: root.ctl.toMenu()
    }
}
