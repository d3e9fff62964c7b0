import QtQuick
import QtQuick.Controls
import Quorvy

// The minefield: draws the cells the controller describes and forwards clicks, double
// clicks, right clicks and keys (arrows move the focus cell, Space or Enter digs, F flags).
Rectangle {
    id: board
    property MinesweeperController controller
    property color accent: Theme.primary
    property bool interactive: true
    readonly property int cell: controller ? controller.cellSize : 26
    readonly property int cols: controller ? controller.cols : 9
    readonly property int rows: controller ? controller.rows : 9
    // Cells, 2 px gaps, 10 px padding and a 1 px border on each side.
    width: cols * cell + 2 * (cols - 1) + 22
    height: rows * cell + 2 * (rows - 1) + 22
    radius: 12
    color: Theme.dark ? "#0f1a22" : Theme.tint(accent, 0.18)
    border.width: 1
    border.color: Theme.alpha(accent, 0.55)
    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: controller ? controller.gridName : ""

    readonly property var numberColours: Theme.dark
        ? ["", "#60a5fa", "#4ade80", "#f87171", "#a78bfa", "#fb923c", "#2dd4bf", "#f472b6", "#e5e7eb"]
        : ["", "#2563eb", "#16a34a", "#dc2626", "#4338ca", "#9a3412", "#0f766e", "#111827", "#6b7280"]

    Keys.onPressed: (event) => {
        const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right" }
        if (dirs[event.key] !== undefined) { controller.moveFocus(dirs[event.key]); event.accepted = true }
        else if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) { controller.digFocus(); event.accepted = true }
        else if (event.key === Qt.Key_F) { controller.flagFocus(); event.accepted = true }
    }

    Grid {
        objectName: "minefieldGrid"
        x: 11; y: 11
        columns: board.cols
        spacing: 2
        Repeater {
            model: board.controller ? board.controller.cells : null
            delegate: Rectangle {
                id: square
                required property int index
                required property string status
                required property bool mine
                required property int adjacent
                required property bool exploded
                required property bool chordable
                required property bool focused
                required property string cellName
                readonly property bool open: status === "revealed"
                width: board.cell
                height: board.cell
                radius: Math.max(4, board.cell * 0.18)
                color: exploded ? Theme.danger
                     : open ? (mine ? Theme.alpha(Theme.danger, 0.25) : Theme.surface)
                     : status === "wrongFlag" ? Theme.alpha(Theme.warning, 0.35)
                     : area.containsMouse && board.interactive ? Theme.tint(board.accent, Theme.dark ? 0.55 : 0.5)
                     : Theme.tint(board.accent, Theme.dark ? 0.42 : 0.38)
                border.width: focused && board.activeFocus ? 3 : open && chordable ? 1 : 0
                border.color: focused && board.activeFocus ? Theme.primary : Theme.alpha(board.accent, 0.5)
                Accessible.role: Accessible.Cell
                Accessible.name: cellName
                Accessible.focusable: true

                Text {
                    anchors.centerIn: parent
                    visible: square.open && !square.mine && square.adjacent > 0
                    text: square.adjacent
                    font.family: Theme.headingFont
                    font.pixelSize: board.cell * 0.62
                    font.weight: Font.Bold
                    color: board.numberColours[square.adjacent] || Theme.text
                }
                Text {
                    anchors.centerIn: parent
                    visible: square.open && square.mine
                    text: "💣"
                    font.pixelSize: board.cell * 0.55
                }
                Icon {
                    anchors.centerIn: parent
                    visible: square.status === "flagged" || square.status === "wrongFlag"
                    name: square.status === "wrongFlag" ? "close" : "flag"
                    size: Math.round(board.cell * 0.55)
                    color: square.status === "wrongFlag" ? Theme.danger : "#e11d48"
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    enabled: board.interactive
                    hoverEnabled: true
                    acceptedButtons: Qt.LeftButton | Qt.RightButton
                    onClicked: (mouse) => {
                        board.forceActiveFocus()
                        if (mouse.button === Qt.RightButton) board.controller.rightClick(square.index)
                        else board.controller.click(square.index)
                    }
                    onDoubleClicked: (mouse) => {
                        if (mouse.button === Qt.LeftButton) board.controller.doubleClick(square.index)
                    }
                }
            }
        }
    }
}
