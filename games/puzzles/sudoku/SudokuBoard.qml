import QtQuick
import QtQuick.Controls
import Quorvy

// The Sudoku grid: draws the cells the controller describes (givens, selection, its row and
// column, equal digits, clashes) with thicker lines between boxes, and forwards taps and keys.
Rectangle {
    id: board
    property SudokuController controller
    property color accent: Theme.primary
    readonly property int n: Math.max(1, controller ? controller.playSize : 4)
    // Whole pixels keep the thin lines between cells crisp.
    readonly property int cell: Math.floor((width - 12) / n)
    readonly property int pad: Math.floor((width - n * cell) / 2)

    height: width
    radius: 14
    color: Theme.dark ? Theme.alpha(accent, 0.35) : Theme.tint(accent, 0.35)
    border.width: 2
    border.color: Theme.alpha(accent, 0.7)
    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: controller ? controller.gridName : ""

    // Backspace also means "go back" to the window: on the grid it clears the cell instead.
    Keys.onShortcutOverride: (event) => {
        if (event.key === Qt.Key_Backspace || event.key === Qt.Key_Delete) event.accepted = true
    }
    Keys.onPressed: (event) => {
        const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right" }
        if (dirs[event.key] !== undefined) { controller.moveSelection(dirs[event.key]); event.accepted = true }
        else if (event.key >= Qt.Key_1 && event.key <= Qt.Key_9 && event.key - Qt.Key_0 <= board.n) { controller.enter(event.key - Qt.Key_0); event.accepted = true }
        else if (event.key === Qt.Key_Backspace || event.key === Qt.Key_Delete) { controller.erase(); event.accepted = true }
    }

    Repeater {
        model: board.controller ? board.controller.cells : null
        delegate: AbstractButton {
            id: cellButton
            required property int index
            required property int digit
            required property bool fixed
            required property bool selected
            required property bool related
            required property bool sameDigit
            required property bool conflict
            required property string cellName
            readonly property int row: Math.floor(index / board.n)
            readonly property int col: index % board.n
            // A one-pixel line before every cell but the first; box lines are drawn on top.
            x: board.pad + col * board.cell + (col === 0 ? 0 : 1)
            y: board.pad + row * board.cell + (row === 0 ? 0 : 1)
            width: board.cell - (col === 0 ? 0 : 1)
            height: board.cell - (row === 0 ? 0 : 1)
            focusPolicy: Qt.NoFocus
            hoverEnabled: true
            Accessible.name: cellName
            onClicked: { board.controller.select(index); board.forceActiveFocus() }
            background: Rectangle {
                color: cellButton.conflict ? Theme.alpha(Theme.danger, Theme.dark ? 0.45 : 0.22)
                     : cellButton.selected ? Theme.alpha(board.accent, Theme.dark ? 0.65 : 0.42)
                     : cellButton.sameDigit ? Theme.alpha(board.accent, Theme.dark ? 0.42 : 0.26)
                     : cellButton.related ? Theme.tint(board.accent, Theme.dark ? 0.2 : 0.1)
                     : cellButton.fixed ? Theme.surfaceAlt : Theme.surface
                border.width: cellButton.selected ? 2 : 0
                border.color: board.accent
            }
            contentItem: Text {
                text: cellButton.digit > 0 ? cellButton.digit : ""
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.headingFont
                font.pixelSize: Math.max(14, cellButton.height * 0.58)
                // Givens heavy and in the text colour on a shaded cell; the player's own digits
                // light and in the game's accent, so the two never read alike.
                font.weight: cellButton.fixed ? Font.Black : Font.Normal
                color: cellButton.conflict ? Theme.danger : cellButton.fixed ? Theme.text : Theme.accentText(board.accent)
            }
        }
    }

    // Thicker lines after each box.
    Repeater {
        model: board.controller ? Math.max(0, board.n / board.controller.boxCols - 1) : 0
        delegate: Rectangle {
            required property int index
            x: board.pad + (index + 1) * board.controller.boxCols * board.cell - 1
            y: board.pad
            z: 1
            width: 3
            height: board.n * board.cell
            color: board.accent
        }
    }
    Repeater {
        model: board.controller ? Math.max(0, board.n / board.controller.boxRows - 1) : 0
        delegate: Rectangle {
            required property int index
            x: board.pad
            y: board.pad + (index + 1) * board.controller.boxRows * board.cell - 1
            z: 1
            width: board.n * board.cell
            height: 3
            color: board.accent
        }
    }
}
