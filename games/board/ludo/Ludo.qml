import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Ludo: the menu, the 15 × 15 board with bases, track, home columns and tokens, the die and
// the end panel. All state and every pause live in the controller; the view draws and forwards.
// Opened with a room and a session the screen plays that online match instead: no menu, the same
// board drawn from the online controller, and the match's status strip above it.
GamePage {
    id: root
    backAction: root.isOnline ? function() { onlineCtl.toMenu() }
                : controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    LudoController { id: controller; session: session }
    OnlineGameController { id: online; gameId: "ludo" }
    LudoOnlineController { id: onlineCtl; objectName: "ludoOnline"; session: session; online: online }

    readonly property bool isOnline: online.active
    // What the board, die and players draw: the online match, or the local game.
    readonly property var ctl: isOnline ? onlineCtl : controller
    // A match that could not be loaded shows its error in the status line instead of a board.
    readonly property bool loadFailed: isOnline && !online.hasState && online.loadError !== ""

    readonly property var seatColours: ["#ef4444", "#22c55e", "#eab308", "#3b82f6"]

    hud: [
        PlayersHud {
            visible: root.isOnline || root.ctl.phase !== "menu"
            width: parent ? parent.width : 0
            players: root.ctl.players
            activeIndex: root.ctl.current
            winnerIndex: root.ctl.winner
            accent: root.accent
        }
    ]

    GameMenu {
        visible: !root.isOnline && controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        howToPlay: ["Roll a 6 to bring a token out of your base.",
                    "Race all 4 tokens around the board and into your home column.",
                    "Land on an enemy token to send it back to base (grey squares are safe).",
                    "A 6 gives an extra turn. First to bring all tokens home wins!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Mode"
            accent: root.accent
            options: [{ id: "local", label: "2–4 Players", description: "pass and play" },
                      { id: "ai", label: "vs Computer", description: "you against Robo" }]
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        PlayersSetup {
            visible: controller.mode === "local"
            maxPlayers: 4
            accent: root.accent
            players: controller.participants
            onPlayersEdited: (players) => controller.participants = players
        }
    }

    ColumnLayout {
        visible: root.isOnline || root.ctl.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 12

        OnlineMatchBar {
            visible: root.isOnline
            online: online
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: board.width
            Layout.maximumWidth: board.width
        }

        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width - 40
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: root.ctl.message
            font.family: Theme.headingFont; font.pixelSize: root.width < 500 ? 19 : 23; font.weight: Font.Bold
            color: Theme.text
        }

        // The die and its button sit beside the board where there is room, else above it: either
        // way they are in view with the board, never below the bottom edge of the window.
        GridLayout {
            id: playArea
            Layout.alignment: Qt.AlignHCenter
            readonly property bool beside: root.width >= board.width + 360
            columns: beside ? 2 : 1
            columnSpacing: 28
            rowSpacing: 12

            Rectangle {
                id: board
                visible: !root.loadFailed
                objectName: "ludoBoard"
                Layout.row: playArea.beside ? 0 : 1
                Layout.column: 0
                readonly property real s: Math.floor(Math.min(32, (root.width - 40) / 15))
                width: s * 15 + 8; height: width
                radius: 14
                color: Theme.surface
                border.color: Theme.alpha(root.accent, 0.45)
                border.width: 2
                focus: root.ctl.phase === "playing"
                activeFocusOnTab: true
                // Keys go to the board whenever a round starts (also after the end panel had focus).
                readonly property bool playing: root.ctl.phase === "playing"
                onPlayingChanged: if (playing) Qt.callLater(() => board.forceActiveFocus())
                Accessible.role: Accessible.Table
                Accessible.name: "Ludo board"
                Keys.onPressed: (event) => {
                    if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) { root.ctl.activate(); event.accepted = true }
                    else if (event.key >= Qt.Key_1 && event.key <= Qt.Key_4) { root.ctl.chooseToken(event.key - Qt.Key_1); event.accepted = true }
                    else if (event.key === Qt.Key_Left) { root.ctl.moveFocus("left"); event.accepted = true }
                    else if (event.key === Qt.Key_Up) { root.ctl.moveFocus("up"); event.accepted = true }
                    else if (event.key === Qt.Key_Right) { root.ctl.moveFocus("right"); event.accepted = true }
                    else if (event.key === Qt.Key_Down) { root.ctl.moveFocus("down"); event.accepted = true }
                }

                Item {
                    id: grid
                    x: 4; y: 4
                    width: board.s * 15; height: width

                    // The four bases in their corners.
                    Repeater {
                        model: 4
                        delegate: Rectangle {
                            required property int index
                            readonly property bool inPlay: index < root.ctl.players.length
                            x: (index === 1 || index === 2) ? board.s * 9 : 0
                            y: (index === 2 || index === 3) ? board.s * 9 : 0
                            width: board.s * 6; height: width
                            radius: board.s * 0.6
                            color: Theme.alpha(root.seatColours[index], inPlay ? 0.85 : 0.3)
                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: board.s * 0.8
                                radius: board.s * 0.5
                                color: Theme.surface
                                opacity: 0.92
                            }
                        }
                    }
                    // Base spots.
                    Repeater {
                        model: 16
                        delegate: Rectangle {
                            required property int index
                            readonly property int seat: Math.floor(index / 4)
                            readonly property int spot: index % 4
                            readonly property real row: (seat === 0 || seat === 1 ? 1.5 : 10.5) + (spot >= 2 ? 2 : 0)
                            readonly property real column: (seat === 0 || seat === 3 ? 1.5 : 10.5) + (spot % 2 === 1 ? 2 : 0)
                            x: (column + 0.5) * board.s - width / 2
                            y: (row + 0.5) * board.s - height / 2
                            width: board.s * 1.3; height: width; radius: width / 2
                            color: Theme.alpha(root.seatColours[seat], 0.22)
                            border.color: Theme.alpha(root.seatColours[seat], 0.6)
                        }
                    }
                    // The shared track; safe squares grey with a star, start squares in their colour.
                    Repeater {
                        model: root.ctl.trackSquares
                        delegate: Rectangle {
                            required property var modelData
                            x: modelData.column * board.s; y: modelData.row * board.s
                            width: board.s; height: board.s
                            color: modelData.startSeat >= 0 ? Theme.alpha(root.seatColours[modelData.startSeat], 0.55)
                                 : modelData.safe ? (Theme.dark ? "#4b5563" : "#d1d5db") : Theme.surface
                            border.color: Theme.border
                            Text {
                                anchors.centerIn: parent
                                visible: modelData.safe
                                text: "★"
                                font.pixelSize: board.s * 0.55
                                color: Theme.alpha(Theme.text, 0.45)
                            }
                        }
                    }
                    // Home columns.
                    Repeater {
                        model: root.ctl.homeCells
                        delegate: Rectangle {
                            required property var modelData
                            x: modelData.column * board.s; y: modelData.row * board.s
                            width: board.s; height: board.s
                            color: Theme.alpha(root.seatColours[modelData.seat], 0.7)
                            border.color: Theme.border
                        }
                    }
                    // Home in the centre.
                    Rectangle {
                        x: board.s * 6; y: board.s * 6
                        width: board.s * 3; height: width
                        color: Theme.tint(root.accent, 0.25)
                        border.color: Theme.border
                        Text { anchors.centerIn: parent; text: "🏠"; font.pixelSize: board.s * 1.4 }
                    }

                    // Tokens: one button each; only the tokens that may move take a click.
                    Repeater {
                        model: root.ctl.tokens.length
                        delegate: AbstractButton {
                            id: tokenButton
                            required property int index
                            readonly property var t: root.ctl.tokens[index] || ({})
                            readonly property real d: board.s * (t.stackSize > 1 ? 0.72 : 0.84)
                            readonly property real fan: t.stackSize > 1 ? (t.stack - (t.stackSize - 1) / 2) * board.s * 0.22 : 0
                            x: (t.column + 0.5) * board.s - width / 2 + fan
                            y: (t.row + 0.5) * board.s - height / 2 + fan * 0.4
                            z: t.movable ? 3 : 2
                            width: d; height: d
                            enabled: t.movable === true
                            focusPolicy: Qt.NoFocus
                            Accessible.role: Accessible.Button
                            Accessible.name: t.name || ""
                            onClicked: { board.forceActiveFocus(); root.ctl.chooseToken(t.token) }
                            Behavior on x { NumberAnimation { duration: 110; easing.type: Easing.OutQuad } }
                            Behavior on y { NumberAnimation { duration: 110; easing.type: Easing.OutQuad } }
                            background: Rectangle {
                                radius: width / 2
                                color: tokenButton.t.colour || "#888888"
                                border.width: tokenButton.t.focused && board.activeFocus ? 4 : tokenButton.t.movable ? 3 : 1.5
                                border.color: tokenButton.t.focused && board.activeFocus ? Theme.text : tokenButton.t.movable ? Theme.surface : Theme.alpha("#000000", 0.4)
                                Rectangle {
                                    anchors.centerIn: parent
                                    width: parent.width * 0.42; height: width; radius: width / 2
                                    color: Theme.alpha("#ffffff", 0.55)
                                }
                            }
                            contentItem: Text {
                                text: (tokenButton.t.token + 1)
                                visible: tokenButton.t.movable === true
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.pixelSize: Math.max(9, tokenButton.d * 0.5)
                                font.weight: Font.Bold
                                color: "#111827"
                            }
                            // A pulse on the tokens that may move (only while a choice waits).
                            SequentialAnimation on scale {
                                running: tokenButton.t.movable === true && root.ctl.phase === "playing"
                                loops: Animation.Infinite
                                alwaysRunToEnd: true
                                NumberAnimation { to: 1.12; duration: 420; easing.type: Easing.InOutQuad }
                                NumberAnimation { to: 1.0; duration: 420; easing.type: Easing.InOutQuad }
                            }
                        }
                    }
                }
            }

            RowLayout {
                objectName: "ludoDieRow"
                Layout.row: 0
                Layout.column: playArea.beside ? 1 : 0
                Layout.alignment: playArea.beside ? Qt.AlignVCenter : Qt.AlignHCenter
                // Beside the board the column keeps one width, so a longer button label
                // ("Waiting — {name}") does not shift the board sideways.
                Layout.preferredWidth: playArea.beside ? 300 : -1
                spacing: 14
                Rectangle {
                    width: 20; height: 20; radius: 10
                    color: root.ctl.currentColour
                    border.color: Theme.alpha("#000000", 0.25)
                    Accessible.ignored: true
                }
                Text {
                    text: root.ctl.dieFace
                    font.pixelSize: 46
                    color: Theme.text
                    Accessible.role: Accessible.StaticText
                    Accessible.name: root.ctl.dieName
                }
                AppButton {
                    objectName: "ludoRoll"
                    text: root.ctl.rollLabel
                    accent: root.accent
                    large: true
                    enabled: root.ctl.canRoll
                    focusPolicy: Qt.NoFocus
                    onClicked: root.ctl.roll()
                }
            }
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width - 40
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            visible: root.ctl.phase === "playing"
            text: "Space or Enter rolls · 1–4 or arrows + Enter pick a token"
            font.pixelSize: 13
            color: Theme.textMuted
        }
    }

    GameOverPanel {
        objectName: "overPanel"
        controller: root.ctl
        accent: root.accent
        canPlayAgain: !root.isOnline || onlineCtl.canRematch
        canChangeSettings: true
        changeSettingsLabel: root.isOnline ? "Back to room" : "Change players"
        onPlayAgain: root.ctl.playAgain()
        onChangeSettings: root.ctl.toMenu()
    }
}
