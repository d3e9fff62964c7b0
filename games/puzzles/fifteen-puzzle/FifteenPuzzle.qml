import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// 15 Puzzle: the size menu, the sliding board and the end panel. State lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    FifteenPuzzleController { id: controller; session: session }

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "refresh"; label: "Moves"; value: controller.moves; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "timer"; label: "Time"; value: controller.timeText }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Scramble the tiles"
        bestText: controller.bestText
        howToPlay: ["Tap any tile next to the empty space to slide it in.",
                    "Arrange the numbers in order, ending with the gap bottom-right.",
                    "Tiles glow green when they reach their home spot.",
                    "Fewer moves and faster times earn more stars!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Board size"
            accent: root.accent
            options: controller.sizeOptions
            selected: controller.sizeId
            onChanged: (id) => controller.sizeId = id
        }
    }

    Item {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        height: board.height + 8

        // The board fits the window: as wide as the page allows and short enough to stay in view.
        Rectangle {
            id: board
            objectName: "fifteenBoard"
            readonly property int n: controller.size
            readonly property real gap: n > 4 ? 6 : 8
            readonly property real cell: (width - 24 - gap * (n - 1)) / n
            readonly property real side: Math.max(200, Math.min(500, root.width - 24,
                                             (root.Window.height > 0 ? root.Window.height : 900) - 290))
            anchors.horizontalCenter: parent.horizontalCenter
            width: side; height: side
            radius: 22
            color: Theme.tint(root.accent, Theme.dark ? 0.22 : 0.14)
            border.color: Theme.alpha(root.accent, 0.45)
            border.width: 2
            focus: controller.phase === "playing"
            activeFocusOnTab: true
            Accessible.role: Accessible.Table
            Accessible.name: "Sliding puzzle " + n + " by " + n
            // Keys go to the board whenever a round starts (also after the end panel had focus).
            readonly property bool playing: controller.phase === "playing"
            onPlayingChanged: if (playing) Qt.callLater(() => board.forceActiveFocus())
            // Arrows slide a tile into the gap; Shift + arrows move the focus ring, Enter or Space taps it.
            Keys.onPressed: (event) => {
                const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right" }
                if (dirs[event.key] !== undefined) {
                    if (event.modifiers & Qt.ShiftModifier) controller.moveFocus(dirs[event.key])
                    else controller.slideToward(dirs[event.key])
                    event.accepted = true
                } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    controller.activateFocus(); event.accepted = true
                }
            }

            // The empty cell under the focus ring when the ring rests on the gap.
            Rectangle {
                readonly property int at: controller.focusCell
                visible: board.activeFocus && controller.tiles[at] === 0
                x: 12 + (at % board.n) * (board.cell + board.gap)
                y: 12 + Math.floor(at / board.n) * (board.cell + board.gap)
                width: board.cell; height: board.cell
                radius: Math.max(6, board.cell * 0.18)
                color: "transparent"
                border.width: 3
                border.color: Theme.primary
            }

            Repeater {
                model: board.n * board.n - 1
                delegate: AbstractButton {
                    id: tile
                    required property int index
                    readonly property int number: index + 1
                    readonly property int at: Math.max(0, controller.tiles.indexOf(number))
                    readonly property bool home: at === number - 1
                    x: 12 + (at % board.n) * (board.cell + board.gap)
                    y: 12 + Math.floor(at / board.n) * (board.cell + board.gap)
                    width: board.cell; height: board.cell
                    enabled: controller.phase === "playing"
                    focusPolicy: Qt.NoFocus
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: "Tile " + number
                    Accessible.description: home ? "In its home spot" : ""
                    Accessible.onPressAction: controller.tap(at)
                    onClicked: { board.forceActiveFocus(); controller.tap(at) }
                    Behavior on x { NumberAnimation { duration: 110; easing.type: Easing.OutQuad } }
                    Behavior on y { NumberAnimation { duration: 110; easing.type: Easing.OutQuad } }
                    background: Rectangle {
                        radius: Math.max(6, tile.width * 0.18)
                        color: tile.home ? (Theme.dark ? "#14532d" : "#dcfce7") : Theme.surface
                        border.width: board.activeFocus && controller.focusCell === tile.at ? 3 : 2
                        border.color: board.activeFocus && controller.focusCell === tile.at ? Theme.primary
                                    : tile.home ? "#22c55e" : Theme.alpha(root.accent, 0.35)
                        opacity: tile.hovered && tile.enabled ? 0.9 : 1
                    }
                    contentItem: Text {
                        text: tile.number
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: Theme.headingFont
                        font.pixelSize: Math.max(14, tile.height * 0.42)
                        font.weight: Font.Bold
                        color: tile.home ? (Theme.dark ? "#86efac" : "#15803d") : Theme.text
                    }
                }
            }
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: "Change size"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()
    }
}
