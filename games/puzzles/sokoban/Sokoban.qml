import QtQuick
import QtQuick.Controls
import QtQuick.Shapes
import Quorvy

// Sokoban: the pack menu with its level picker, the warehouse with the pad, and the end
// panels. State lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    SokobanController { id: controller; session: session }

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "star"; label: "Level"; value: controller.levelNumber + "/" + controller.levelCount; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "refresh"; label: "Moves"; value: controller.moves + "/" + controller.par }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Start from level 1"
        howToPlay: ["Push every box 📦 onto a dotted goal circle.",
                    "You can only PUSH boxes — never pull. Don't trap them in corners!",
                    "Move with arrows, WASD or the on-screen pad. Undo takes back a move.",
                    "Match the par move count for 3 stars."]
        onPlay: controller.startPack()

        OptionGroup {
            label: "Level pack"
            accent: root.accent
            options: controller.packOptions
            selected: controller.packId
            onChanged: (id) => controller.packId = id
        }
        LevelPicker {
            width: parent ? parent.width : 0
            accent: root.accent
            levels: controller.levels
            completed: controller.completed
            onPicked: (index) => controller.pickLevel(index)
        }
    }

    Column {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: Viewport.stacked ? 8 : 14

        Text {
            width: parent.width
            text: controller.title
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Theme.headingFont; font.pixelSize: Viewport.narrow ? 22 : 26; font.weight: Font.Bold
            color: Theme.text
            Accessible.role: Accessible.Heading
        }

        // The warehouse beside its controls on a wide window, above them on a narrow one.
        Grid {
            anchors.horizontalCenter: parent.horizontalCenter
            columns: Viewport.stacked ? 1 : 2
            spacing: Viewport.stacked ? 10 : 28
            horizontalItemAlignment: Grid.AlignHCenter
            verticalItemAlignment: Grid.AlignVCenter

        // The warehouse: as large as the window leaves room for, keys go here while playing.
        Rectangle {
            id: board
            objectName: "sokobanBoard"
            readonly property int cols: Math.max(1, controller.columns)
            readonly property int rowCount: Math.max(1, controller.rows)
            readonly property real roomWidth: root.width - 40 - (Viewport.stacked ? 0 : 360)
            readonly property real roomHeight: (root.Window.height > 0 ? root.Window.height : 900) - (Viewport.stacked ? 456 : 320)
            readonly property real cell: Math.floor(Math.max(26, Math.min(64, roomWidth / cols, roomHeight / rowCount)))
            width: cols * cell + 16
            height: rowCount * cell + 16
            radius: 20
            color: Theme.tint(root.accent, Theme.dark ? 0.16 : 0.08)
            border.width: activeFocus ? 3 : 2
            border.color: activeFocus ? Theme.primary : Theme.alpha(root.accent, 0.4)
            focus: controller.phase === "playing"
            activeFocusOnTab: true
            Accessible.role: Accessible.Table
            Accessible.name: "Sokoban warehouse"
            readonly property bool playing: controller.phase === "playing"
            onPlayingChanged: if (playing) Qt.callLater(() => board.forceActiveFocus())
            // Arrows and WASD move (their defaults suppressed); U or Backspace undoes, R restarts.
            Keys.onPressed: (event) => {
                const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right",
                               [Qt.Key_W]: "up", [Qt.Key_S]: "down", [Qt.Key_A]: "left", [Qt.Key_D]: "right" }
                if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) return
                if (dirs[event.key] !== undefined) { controller.move(dirs[event.key]); event.accepted = true }
                else if (event.key === Qt.Key_U || event.key === Qt.Key_Backspace) { controller.undo(); event.accepted = true }
                else if (event.key === Qt.Key_R) { controller.restart(); event.accepted = true }
            }

            Item {
                id: floorArea
                x: 8; y: 8
                width: board.cols * board.cell
                height: board.rowCount * board.cell

                Repeater {
                    model: controller.cells
                    delegate: Item {
                        id: tile
                        required property var modelData
                        required property int index
                        x: (index % board.cols) * board.cell
                        y: Math.floor(index / board.cols) * board.cell
                        width: board.cell; height: board.cell
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: tile.modelData.kind === "wall" ? 1 : 0
                            visible: tile.modelData.kind !== "none"
                            radius: tile.modelData.kind === "wall" ? 6 : 0
                            color: tile.modelData.kind === "wall" ? (Theme.dark ? "#57534e" : "#a8a29e") : (Theme.dark ? "#292524" : "#fafaf9")
                            border.width: tile.modelData.kind === "wall" ? 1 : 0
                            border.color: Theme.dark ? "#78716c" : "#78716c"
                        }
                        // A goal: a dotted ring with a dot in the middle.
                        Shape {
                            visible: tile.modelData.goal
                            anchors.centerIn: parent
                            width: board.cell * 0.62; height: width
                            ShapePath {
                                strokeWidth: 2.5
                                strokeColor: Theme.accentText(root.accent)
                                strokeStyle: ShapePath.DashLine
                                dashPattern: [1.5, 1.5]
                                fillColor: Theme.alpha(root.accent, 0.12)
                                PathAngleArc {
                                    centerX: board.cell * 0.31; centerY: board.cell * 0.31
                                    radiusX: board.cell * 0.29; radiusY: board.cell * 0.29
                                    startAngle: 0; sweepAngle: 360
                                }
                            }
                        }
                    }
                }

                Repeater {
                    model: controller.boxes
                    delegate: Rectangle {
                        id: box
                        required property var modelData
                        x: (modelData.cell % board.cols) * board.cell + 2
                        y: Math.floor(modelData.cell / board.cols) * board.cell + 2
                        width: board.cell - 4; height: board.cell - 4
                        radius: 8
                        color: modelData.onGoal ? (Theme.dark ? "#14532d" : "#bbf7d0") : "transparent"
                        border.width: modelData.onGoal ? 2 : 0
                        border.color: "#16a34a"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.onGoal ? "Box on a goal" : "Box"
                        Text {
                            anchors.centerIn: parent
                            text: "📦"
                            font.family: "Noto Color Emoji"
                            font.pixelSize: board.cell * 0.66
                        }
                        Text {
                            visible: box.modelData.onGoal
                            anchors.right: parent.right; anchors.top: parent.top
                            anchors.margins: 1
                            text: "✓"
                            font.pixelSize: Math.max(10, board.cell * 0.28); font.weight: Font.Bold
                            color: "#16a34a"
                        }
                    }
                }

                Text {
                    objectName: "sokobanPlayer"
                    x: (controller.player % board.cols) * board.cell
                    y: Math.floor(controller.player / board.cols) * board.cell
                    width: board.cell; height: board.cell
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: "🧒"
                    font.family: "Noto Color Emoji"
                    font.pixelSize: board.cell * 0.7
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Player"
                    Behavior on x { NumberAnimation { duration: 80 } }
                    Behavior on y { NumberAnimation { duration: 80 } }
                }
            }
        }

        // The pad beside Undo and Restart, so the warehouse keeps the room on a small screen.
        Row {
            spacing: 18
            DPad { onMove: (direction) => { board.forceActiveFocus(); controller.move(direction) } }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 10
                AppButton {
                    objectName: "sokobanUndo"
                    width: 130
                    text: "Undo"
                    iconName: "arrow-left"
                    variant: "secondary"
                    accent: root.accent
                    enabled: controller.canUndo && controller.phase === "playing"
                    onClicked: { controller.undo(); board.forceActiveFocus() }
                }
                AppButton {
                    width: 130
                    text: "Restart"
                    iconName: "refresh"
                    variant: "ghost"
                    accent: root.accent
                    enabled: controller.phase === "playing"
                    onClicked: { controller.restart(); board.forceActiveFocus() }
                }
            }
        }
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: "Level select"
        onPlayAgain: controller.playAgain()
        onChangeSettings: controller.toMenu()
    }
}
