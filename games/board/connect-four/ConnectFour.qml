import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Connect Four: the menu, the upright grid with its falling discs, and the end-of-round panel.
// All state lives in the controller; the view draws it and forwards clicks and keys.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    ConnectFourController { id: controller; session: session }

    readonly property color redDisc: "#ef4444"
    readonly property color yellowDisc: "#facc15"

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "star"; label: controller.redName + " (red)"; value: controller.p1; tone: controller.phase === "playing" && controller.toMove === "red" ? "accent" : "default"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "users"; label: controller.yellowName + " (yellow)"; value: controller.p2; tone: controller.phase === "playing" && controller.toMove === "yellow" ? "accent" : "default"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "check"; label: "Draws"; value: controller.draws }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Tap a column to drop your disc — it falls to the lowest free slot.",
                    "Connect four of your color in a row, column or diagonal to win.",
                    "Block your opponent before they block you!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Opponent"
            accent: root.accent
            options: [{ id: "ai", label: "vs Computer", description: "You are red" },
                      { id: "2p", label: "2 Players", description: "Red vs yellow" }]
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        OptionGroup {
            visible: controller.mode === "ai"
            label: "Computer level"
            accent: root.accent
            options: [{ id: "easy", label: "Easy", description: "plays casually" },
                      { id: "medium", label: "Medium", description: "blocks your lines" },
                      { id: "hard", label: "Hard", description: "plans ahead" }]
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
        spacing: 14

        Row {
            Layout.alignment: Qt.AlignHCenter
            spacing: 10
            Rectangle {
                visible: controller.phase === "playing"
                width: 18; height: 18; radius: 9
                anchors.verticalCenter: parent.verticalCenter
                color: controller.toMove === "red" ? root.redDisc : root.yellowDisc
                border.color: Theme.alpha("#000000", 0.2)
            }
            Text {
                text: controller.status
                font.family: Theme.headingFont; font.pixelSize: 24; font.weight: Font.Bold
                color: Theme.text
            }
        }

        Rectangle {
            id: boardFrame
            objectName: "connectFourBoard"
            Layout.alignment: Qt.AlignHCenter
            readonly property int pad: 10
            readonly property real slot: Math.floor(Math.min(68, (root.width - 40 - 2 * pad) / 7))
            width: slot * 7 + 2 * pad
            height: slot * 6 + 2 * pad + 14
            radius: 22
            color: Theme.accentFill(root.accent)
            border.color: Theme.alpha(Theme.accentText(root.accent), 0.5)
            border.width: 2
            focus: controller.phase === "playing"
            activeFocusOnTab: true
            // Keys go to the board whenever a round starts (also after the end panel had focus).
            readonly property bool playing: controller.phase === "playing"
            onPlayingChanged: if (playing) Qt.callLater(() => boardFrame.forceActiveFocus())
            Accessible.role: Accessible.Table
            Accessible.name: "Connect four board"
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Left) { controller.moveFocus("left"); event.accepted = true }
                else if (event.key === Qt.Key_Right) { controller.moveFocus("right"); event.accepted = true }
                else if (event.key >= Qt.Key_1 && event.key <= Qt.Key_7) { controller.focusOn(event.key - Qt.Key_1); event.accepted = true }
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) { controller.activateFocus(); event.accepted = true }
            }

            // The marker over the focus column while the board has the keyboard.
            Rectangle {
                visible: boardFrame.activeFocus && controller.canDrop
                x: boardFrame.pad + controller.focusColumn * boardFrame.slot + boardFrame.slot / 2 - width / 2
                y: 3
                width: boardFrame.slot * 0.5; height: 8; radius: 4
                color: controller.toMove === "red" ? root.redDisc : root.yellowDisc
                Behavior on x { NumberAnimation { duration: 90 } }
            }

            Item {
                id: grid
                x: boardFrame.pad; y: boardFrame.pad + 14
                width: boardFrame.slot * 7; height: boardFrame.slot * 6
                clip: true

                Repeater {
                    model: 42
                    delegate: Item {
                        id: hole
                        required property int index
                        readonly property string disc: controller.board[index] || ""
                        readonly property bool winning: controller.winLine.indexOf(index) >= 0
                        x: (index % 7) * boardFrame.slot
                        y: Math.floor(index / 7) * boardFrame.slot
                        width: boardFrame.slot; height: boardFrame.slot
                        Accessible.ignored: true

                        Rectangle {
                            anchors.centerIn: parent
                            width: boardFrame.slot * 0.8; height: width; radius: width / 2
                            color: Theme.dark ? Theme.background : Theme.surface
                            opacity: 0.92
                        }
                        Rectangle {
                            id: piece
                            anchors.centerIn: parent
                            width: boardFrame.slot * 0.8; height: width; radius: width / 2
                            visible: hole.disc !== ""
                            color: hole.disc === "red" ? root.redDisc : root.yellowDisc
                            border.width: hole.winning ? 4 : controller.lastCell === hole.index ? 3 : 1
                            border.color: hole.winning ? Theme.text : controller.lastCell === hole.index ? Theme.surface : Theme.alpha("#000000", 0.25)
                            transform: Translate { id: fall; y: 0 }
                            Rectangle {
                                anchors.centerIn: parent
                                width: parent.width * 0.55; height: width; radius: width / 2
                                color: "transparent"
                                border.width: 2
                                border.color: Theme.alpha("#000000", 0.12)
                            }
                        }
                        NumberAnimation {
                            id: fallAnimation
                            target: fall; property: "y"; to: 0
                            easing.type: Easing.OutBounce
                        }
                        Connections {
                            target: controller
                            function onDropped(cell, row) {
                                if (cell !== hole.index) return
                                fallAnimation.stop()
                                fall.y = -(row + 1) * boardFrame.slot
                                fallAnimation.from = fall.y
                                fallAnimation.duration = 180 + 45 * (row + 1)
                                fallAnimation.start()
                            }
                        }
                    }
                }
            }

            // One button per column over the whole height.
            Row {
                x: boardFrame.pad; y: boardFrame.pad
                Repeater {
                    model: 7
                    delegate: AbstractButton {
                        id: columnButton
                        required property int index
                        readonly property bool full: controller.fullColumns[index] === true
                        width: boardFrame.slot
                        height: boardFrame.slot * 6 + 14
                        enabled: controller.canDrop && !full
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        Accessible.role: Accessible.Button
                        Accessible.name: "Drop in column " + (index + 1)
                        onClicked: { boardFrame.forceActiveFocus(); controller.drop(index) }
                        background: Rectangle {
                            radius: 12
                            color: columnButton.hovered && columnButton.enabled ? Theme.alpha("#ffffff", 0.16) : "transparent"
                            border.width: boardFrame.activeFocus && controller.canDrop && controller.focusColumn === columnButton.index ? 3 : 0
                            border.color: Theme.dark ? "#ffffff" : Theme.text
                        }
                    }
                }
            }
        }

        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width - 40
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            visible: controller.phase === "playing"
            text: "← → or 1–7 to pick a column, Enter to drop"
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
