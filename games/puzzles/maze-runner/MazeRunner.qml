import QtQuick
import QtQuick.Controls
import Quorvy

// Maze Runner: the size menu, the maze with the pad, and the end panel. State lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    MazeRunnerController { id: controller; session: session }

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "refresh"; label: "Moves"; value: controller.moves; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "timer"; label: "Time"; value: controller.timeText }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Enter the maze"
        bestText: controller.bestText
        howToPlay: ["Guide the mouse 🐭 through the maze to reach the cheese 🧀.",
                    "Move with arrow keys, WASD, the on-screen arrows — or swipe the maze!",
                    "Your trail is marked so you never get lost twice.",
                    "Fewer moves and faster times earn more stars!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Maze size"
            accent: root.accent
            // The largest maze needs the room of a larger screen.
            options: controller.sizeOptions.map(o => o.needsLargeScreen
                ? Object.assign({}, o, { disabled: Viewport.smallScreen, disabledHint: "Needs a larger screen" }) : o)
            selected: controller.sizeId
            // Deferred: a fallback reported while the selection binding updates must not re-enter it.
            onChanged: (id) => Qt.callLater(() => controller.sizeId = id)
        }
    }

    Grid {
        id: stage
        visible: controller.phase !== "menu"
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        columns: Viewport.stacked ? 1 : 2
        spacing: 20
        horizontalItemAlignment: Grid.AlignHCenter
        verticalItemAlignment: Grid.AlignVCenter

        Rectangle {
            id: board
            objectName: "mazeBoard"
            readonly property int cols: Math.max(1, controller.columns)
            readonly property int rowCount: Math.max(1, controller.rows)
            readonly property real roomWidth: root.width - 48 - (Viewport.stacked ? 0 : 200)
            readonly property real roomHeight: (root.Window.height > 0 ? root.Window.height : 900) - (Viewport.stacked ? 450 : 260)
            readonly property real cell: Math.floor(Math.max(12, Math.min(60, roomWidth / cols, roomHeight / rowCount)))
            width: cols * cell + 20
            height: rowCount * cell + 20
            radius: 16
            color: Theme.tint(root.accent, Theme.dark ? 0.12 : 0.06)
            border.width: activeFocus ? 3 : 2
            border.color: activeFocus ? Theme.primary : Theme.alpha(root.accent, 0.4)
            focus: controller.phase === "playing"
            activeFocusOnTab: true
            Accessible.role: Accessible.Table
            Accessible.name: "Maze"
            readonly property bool playing: controller.phase === "playing"
            onPlayingChanged: if (playing) Qt.callLater(() => board.forceActiveFocus())
            // Arrows and WASD move (their defaults suppressed).
            Keys.onPressed: (event) => {
                const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right",
                               [Qt.Key_W]: "up", [Qt.Key_S]: "down", [Qt.Key_A]: "left", [Qt.Key_D]: "right" }
                if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) return
                if (dirs[event.key] !== undefined) { controller.move(dirs[event.key]); event.accepted = true }
            }

            Item {
                id: field
                x: 10; y: 10
                width: board.cols * board.cell
                height: board.rowCount * board.cell

                // The trail: visited cells other than the mouse's.
                Repeater {
                    model: controller.trail
                    delegate: Rectangle {
                        required property int modelData
                        x: (modelData % board.cols) * board.cell + board.cell * 0.2
                        y: Math.floor(modelData / board.cols) * board.cell + board.cell * 0.2
                        width: board.cell * 0.6; height: width
                        radius: width / 2
                        color: Theme.alpha(root.accent, Theme.dark ? 0.45 : 0.32)
                    }
                }

                // The walls, painted once per maze (and again when the look changes).
                Canvas {
                    id: walls
                    anchors.fill: parent
                    anchors.margins: -2
                    readonly property color ink: Theme.dark ? "#d1fae5" : "#064e3b"
                    onInkChanged: requestPaint()
                    onWidthChanged: requestPaint()
                    onHeightChanged: requestPaint()
                    Connections { target: controller; function onMazeChanged() { walls.requestPaint() } }
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        ctx.strokeStyle = ink
                        ctx.lineWidth = Math.max(2, board.cell / 9)
                        ctx.lineCap = "round"
                        const w = controller.walls, n = board.cols, s = board.cell
                        ctx.beginPath()
                        for (let i = 0; i < w.length; ++i) {
                            const x = (i % n) * s + 2, y = Math.floor(i / n) * s + 2, b = w[i]
                            if (b & 1) { ctx.moveTo(x, y); ctx.lineTo(x + s, y) }
                            if (b & 2) { ctx.moveTo(x + s, y); ctx.lineTo(x + s, y + s) }
                            if (b & 4) { ctx.moveTo(x, y + s); ctx.lineTo(x + s, y + s) }
                            if (b & 8) { ctx.moveTo(x, y); ctx.lineTo(x, y + s) }
                        }
                        ctx.stroke()
                    }
                }

                Text {
                    readonly property int at: board.cols * board.rowCount - 1
                    x: (at % board.cols) * board.cell
                    y: Math.floor(at / board.cols) * board.cell
                    width: board.cell; height: board.cell
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "🧀"
                    font.family: "Noto Color Emoji"
                    font.pixelSize: board.cell * 0.66
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Cheese"
                }
                Text {
                    objectName: "mazeMouse"
                    x: (controller.position % board.cols) * board.cell
                    y: Math.floor(controller.position / board.cols) * board.cell
                    width: board.cell; height: board.cell
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "🐭"
                    font.family: "Noto Color Emoji"
                    font.pixelSize: board.cell * 0.72
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Mouse"
                    Behavior on x { NumberAnimation { duration: 70 } }
                    Behavior on y { NumberAnimation { duration: 70 } }
                }
            }

            // A swipe on the maze: the larger displacement decides.
            MouseArea {
                anchors.fill: parent
                enabled: controller.phase === "playing"
                // The page scrolls; a swipe on the maze is a move, never a scroll.
                preventStealing: true
                property point from
                onPressed: (mouse) => { from = Qt.point(mouse.x, mouse.y); board.forceActiveFocus() }
                onReleased: (mouse) => controller.swipe(mouse.x - from.x, mouse.y - from.y)
            }
        }

        DPad { onMove: (direction) => { board.forceActiveFocus(); controller.move(direction) } }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()
    }
}
