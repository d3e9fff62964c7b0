import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Carrom: the menu, the wooden board with its pockets, coins, striker and aim guide, and the end
// panel. The controller owns the simulation; this view draws it, forwards the pointer and keys, and
// ticks the shot once per display frame only while it moves.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    CarromController { id: controller; session: session }

    // The display frame clock: runs only while a shot is moving on a visible screen.
    FrameAnimation {
        running: controller.animating && root.visible
        onTriggered: controller.frame(frameTime)
    }

    readonly property color lightCoin: "#fde7c2"
    readonly property color darkCoin: "#3f2a1d"
    readonly property color queenCoin: "#dc2626"
    readonly property color strikerColour: "#2563eb"

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "star"; label: controller.lightName + " (light)"; value: controller.lightScore; tone: controller.phase === "playing" && controller.shooter === "light" ? "accent" : "default"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "users"; label: controller.darkName + " (dark)"; value: controller.darkScore; tone: controller.phase === "playing" && controller.shooter === "dark" ? "accent" : "default"; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Slide the blue striker along your baseline, then drag it back like a slingshot and let go to shoot. Your rival shoots from the opposite side of the board.",
                    "Pocket your coins in the corners: light coins for player 1, dark for player 2, and the red queen is worth 3 points!",
                    "Pocket a coin to shoot again — but drop the striker in a pocket and you lose a point."]
        onPlay: controller.start()

        OptionGroup {
            label: "Opponent"
            accent: root.accent
            options: [{ id: "ai", label: "vs Computer", description: "You pocket the light coins" },
                      { id: "2p", label: "2 Players", description: "Light vs dark coins" }]
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: [{ id: "easy", label: "Easy", description: "big pockets, relaxed rival" },
                      { id: "medium", label: "Medium", description: "regular pockets, sharper rival" },
                      { id: "hard", label: "Hard", description: "small pockets, deadly rival" }]
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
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
        spacing: 10

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: controller.status
            font.family: Theme.headingFont; font.pixelSize: root.width < 600 ? 19 : 23; font.weight: Font.Bold
            color: Theme.text
        }

        Rectangle {
            id: board
            objectName: "carromBoard"
            Layout.alignment: Qt.AlignHCenter
            readonly property real side: Math.floor(Math.min(root.width - 24, 540))
            readonly property real u: side / 100
            readonly property var pos: controller.positions
            width: side; height: side
            radius: 10
            color: Theme.dark ? "#a16207" : "#e9c48f"
            border.color: Theme.dark ? "#451a03" : "#78350f"
            border.width: Math.max(4, u * 1.6)
            focus: controller.phase === "playing"
            activeFocusOnTab: true
            readonly property bool playing: controller.phase === "playing"
            onPlayingChanged: if (playing) Qt.callLater(() => board.forceActiveFocus())
            Accessible.role: Accessible.Graphic
            Accessible.name: "Carrom board"
            Keys.onPressed: (event) => {
                const k = event.key
                if (k === Qt.Key_Left) { controller.nudgeStriker(-1); event.accepted = true }
                else if (k === Qt.Key_Right) { controller.nudgeStriker(1); event.accepted = true }
                else if (k === Qt.Key_Up) { controller.turnAim(-1); event.accepted = true }
                else if (k === Qt.Key_Down) { controller.turnAim(1); event.accepted = true }
                else if (k === Qt.Key_Space) { if (!event.isAutoRepeat) controller.beginCharge(); event.accepted = true }
            }
            Keys.onReleased: (event) => {
                if (event.key === Qt.Key_Space) {
                    if (!event.isAutoRepeat) controller.releaseCharge()
                    event.accepted = true
                }
            }

            // The keyboard focus ring.
            Rectangle {
                anchors.fill: parent
                anchors.margins: -5
                radius: 14
                color: "transparent"
                visible: board.activeFocus
                border.width: 3
                border.color: Theme.accentText(root.accent)
            }

            // Markings: the centre ring and dot, the four baselines.
            Rectangle {
                x: (50 - 12) * board.u; y: (50 - 12) * board.u
                width: 24 * board.u; height: width; radius: width / 2
                color: "transparent"; border.color: "#7c2d12"; border.width: 1.5
            }
            Rectangle {
                x: (50 - 2.2) * board.u; y: (50 - 2.2) * board.u
                width: 4.4 * board.u; height: width; radius: width / 2
                color: "#7c2d12"
            }
            Repeater {
                model: [[26, 84, 48, 0], [26, 16, 48, 0], [16, 26, 0, 48], [84, 26, 0, 48]]
                delegate: Rectangle {
                    required property var modelData
                    x: modelData[0] * board.u - 1; y: modelData[1] * board.u - 1
                    width: Math.max(2, modelData[2] * board.u); height: Math.max(2, modelData[3] * board.u)
                    color: "#7c2d12"
                }
            }
            // Pockets.
            Repeater {
                model: [[5, 5], [95, 5], [5, 95], [95, 95]]
                delegate: Rectangle {
                    required property var modelData
                    width: controller.pocketRadius * 2 * board.u; height: width; radius: width / 2
                    x: modelData[0] * board.u - width / 2; y: modelData[1] * board.u - height / 2
                    color: "#1c1917"
                }
            }
            // Coins, queen and striker.
            Repeater {
                model: controller.kinds
                delegate: Rectangle {
                    required property string modelData
                    required property int index
                    readonly property real r: (modelData === "striker" ? 3.6 : 2.8) * board.u
                    visible: board.pos[index * 3 + 2] === 1
                    x: board.pos[index * 3] * board.u - r
                    y: board.pos[index * 3 + 1] * board.u - r
                    width: r * 2; height: width; radius: r
                    color: modelData === "striker" ? root.strikerColour : modelData === "queen" ? root.queenCoin : modelData === "light" ? root.lightCoin : root.darkCoin
                    border.width: 1.5
                    border.color: modelData === "light" ? "#a16207" : "#000000"
                    Rectangle {
                        anchors.centerIn: parent
                        width: parent.width * 0.55; height: width; radius: width / 2
                        color: "transparent"; border.width: 1
                        border.color: Theme.alpha(parent.modelData === "light" ? "#78350f" : "#ffffff", 0.45)
                    }
                }
            }
            // The aim guide from the striker along the angle, ending in a dot.
            Item {
                id: guide
                visible: controller.aimVisible && controller.phase === "playing"
                readonly property int s: controller.kinds.length - 1
                readonly property real sx: board.pos.length > 0 ? board.pos[s * 3] * board.u : 0
                readonly property real sy: board.pos.length > 0 ? board.pos[s * 3 + 1] * board.u : 0
                readonly property real len: controller.guideLength * board.u
                Rectangle {
                    x: guide.sx; y: guide.sy - height / 2
                    width: guide.len; height: 3
                    color: Theme.dark ? "#ffffff" : "#1e3a8a"
                    transformOrigin: Item.Left
                    rotation: controller.aimAngle * 180 / Math.PI
                }
                Rectangle {
                    width: 9; height: 9; radius: 4.5
                    x: guide.sx + Math.cos(controller.aimAngle) * guide.len - 4.5
                    y: guide.sy + Math.sin(controller.aimAngle) * guide.len - 4.5
                    color: Theme.dark ? "#ffffff" : "#1e3a8a"
                }
            }
            MouseArea {
                anchors.fill: parent
                enabled: controller.canAim
                preventStealing: true
                onPressed: (mouse) => { board.forceActiveFocus(); controller.pointerDown(mouse.x / board.u, mouse.y / board.u) }
                onPositionChanged: (mouse) => controller.pointerMove(mouse.x / board.u, mouse.y / board.u)
                onReleased: controller.pointerUp()
                onCanceled: controller.pointerCancel()
            }
        }

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            visible: controller.phase === "playing"
            text: "← → move the striker, ↑ ↓ turn the aim, hold Space for power and let go to shoot"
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
