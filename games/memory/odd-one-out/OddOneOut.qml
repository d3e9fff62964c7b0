import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Odd One Out: the difficulty, the 60-second race on a grid of shapes and the end panel.
// State and time live in the controller; arrows move the ring over the grid, Enter or
// Space taps the ringed tile.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    OddOneOutController { id: controller; objectName: "oddOneOutController"; session: session }

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "check"; label: "Solved"; value: controller.solved; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "timer"; label: "Time"; value: controller.remaining + "s"; tone: controller.remaining <= 10 ? "warn" : "default"; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        bestText: controller.bestText
        howToPlay: ["Every tile looks the same — except one sneaky odd one.",
                    "It might differ in color, shape, size or tilt. Tap it!",
                    "Each correct pick loads a brand-new puzzle instantly.",
                    "Solve as many as you can in 60 seconds. Wrong taps cost 3 seconds!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.difficultyOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
    }

    Item {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        height: board.height + 8

        Rectangle {
            id: board
            objectName: "oddOneOutBoard"
            anchors.horizontalCenter: parent.horizontalCenter
            readonly property int gap: controller.columns >= 5 ? 8 : 10
            readonly property int pad: 14
            readonly property real tileSide: (width - 2 * pad - (controller.columns - 1) * gap) / Math.max(1, controller.columns)
            width: Math.min(520, root.width - 24)
            height: width
            radius: 24
            color: Theme.tint(root.accent, Theme.dark ? 0.16 : 0.08)
            border.color: Theme.alpha(root.accent, 0.3)
            activeFocusOnTab: true
            Accessible.role: Accessible.Table
            Accessible.name: "Tiles"
            Keys.onPressed: (event) => {
                const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right" }
                if (dirs[event.key] !== undefined) { controller.moveFocus(dirs[event.key]); event.accepted = true }
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) { controller.activateFocus(); event.accepted = true }
            }
            readonly property bool playing: controller.phase === "playing"
            onPlayingChanged: if (playing) Qt.callLater(() => board.forceActiveFocus())

            Grid {
                x: board.pad; y: board.pad
                columns: controller.columns
                spacing: board.gap
                Repeater {
                    model: controller.tiles
                    delegate: AbstractButton {
                        id: tile
                        required property var modelData
                        required property int index
                        readonly property bool ringed: board.activeFocus && controller.focusTile === index && board.playing
                        width: board.tileSide
                        height: board.tileSide
                        padding: 0
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        enabled: board.playing
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.name
                        onClicked: { board.forceActiveFocus(); controller.tap(index) }

                        background: Rectangle {
                            radius: Math.max(8, tile.width * 0.14)
                            color: tile.modelData.mark === "right" ? Theme.tint(Theme.success, 0.2)
                                 : tile.modelData.mark === "wrong" ? Theme.tint(Theme.danger, 0.2)
                                 : tile.hovered && tile.enabled ? Theme.tint(root.accent, 0.06) : Theme.surface
                            border.width: tile.modelData.mark !== "" ? 3 : 1
                            border.color: tile.modelData.mark === "right" ? Theme.success
                                        : tile.modelData.mark === "wrong" ? Theme.danger : Theme.alpha(root.accent, 0.3)
                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: -4
                                visible: tile.ringed
                                radius: parent.radius + 4
                                color: "transparent"
                                border.width: 3
                                border.color: Theme.primary
                            }
                        }
                        // The shape at 72 % of the tile, turned and then sized about its centre.
                        contentItem: Item {
                            ShapeGlyph {
                                anchors.fill: parent
                                shape: tile.modelData.shape
                                color: tile.modelData.color
                                angle: tile.modelData.rotation
                                shapeScale: 0.72 * tile.modelData.scale
                            }
                            Icon {
                                visible: tile.modelData.mark !== ""
                                anchors.right: parent.right
                                anchors.top: parent.top
                                anchors.margins: 4
                                name: tile.modelData.mark === "right" ? "check" : "close"
                                size: Math.max(12, tile.width * 0.2)
                                color: tile.modelData.mark === "right" ? Theme.success : Theme.danger
                            }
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
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()
    }
}
