import QtQuick
import QtQuick.Controls
import Quorvy

// The nonogram grid with its clues: column clues above, row clues to the left, a thicker
// line after every fifth row and column. Sizes itself to the space it is given.
Rectangle {
    id: board
    required property NonogramController nono
    property color accent: Theme.primary
    property real availableWidth: 600
    property real availableHeight: 600

    readonly property int n: Math.max(1, nono.boardSize)
    readonly property real slot: 0.62            // one clue number, as a share of a cell
    readonly property int pad: 10
    readonly property int lines: n - 1 + Math.floor((n - 1) / 5) * 2
    readonly property int cell: Math.max(12, Math.floor(Math.min(
        (availableWidth - 2 * pad - 6 - lines) / (n + nono.longestRowClue * slot),
        (availableHeight - 2 * pad - 6 - lines) / (n + nono.longestColClue * slot),
        44)))
    readonly property int rowClueWidth: Math.ceil(nono.longestRowClue * slot * cell) + 6
    readonly property int colClueHeight: Math.ceil(nono.longestColClue * slot * cell) + 6
    readonly property int gridSide: pos(n - 1) + cell
    readonly property int clueFont: Math.max(9, Math.round(cell * 0.5))

    function pos(i) { return i * (cell + 1) + Math.floor(i / 5) * 2 }

    implicitWidth: 2 * pad + rowClueWidth + gridSide + 2
    implicitHeight: 2 * pad + colClueHeight + gridSide + 2
    radius: 18
    color: Theme.surface
    border.color: Theme.alpha(accent, 0.35)
    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: "Nonogram " + nono.boardSize + " by " + nono.boardSize

    Keys.onPressed: (event) => {
        const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right" }
        if (dirs[event.key] !== undefined) { nono.moveFocus(dirs[event.key]); event.accepted = true }
        else if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) { nono.fillFocus(); event.accepted = true }
        else if (event.key === Qt.Key_X) { nono.crossFocus(); event.accepted = true }
    }

    // Column clues, numbers stacked from the bottom.
    Repeater {
        model: nono.colClues
        delegate: Column {
            required property int index
            required property var modelData
            readonly property bool done: nono.colDone[index] === true
            x: board.pad + board.rowClueWidth + 1 + board.pos(index)
            y: board.pad + board.colClueHeight - 4 - height
            width: board.cell
            opacity: done ? 0.35 : 1
            Repeater {
                model: parent.modelData
                delegate: Text {
                    required property var modelData
                    width: board.cell
                    height: Math.round(board.slot * board.cell)
                    text: modelData
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: board.clueFont
                    font.weight: Font.Bold
                    color: Theme.text
                }
            }
        }
    }

    // Row clues, numbers flush right.
    Repeater {
        model: nono.rowClues
        delegate: Row {
            required property int index
            required property var modelData
            readonly property bool done: nono.rowDone[index] === true
            x: board.pad + board.rowClueWidth - 4 - width
            y: board.pad + board.colClueHeight + 1 + board.pos(index)
            height: board.cell
            opacity: done ? 0.35 : 1
            Repeater {
                model: parent.modelData
                delegate: Text {
                    required property var modelData
                    width: Math.round(board.slot * board.cell)
                    height: board.cell
                    text: modelData
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: board.clueFont
                    font.weight: Font.Bold
                    color: Theme.text
                }
            }
        }
    }

    // The grid: the background shows through the gaps as the grid lines.
    Rectangle {
        id: grid
        x: board.pad + board.rowClueWidth
        y: board.pad + board.colClueHeight
        width: board.gridSide + 2
        height: board.gridSide + 2
        color: Theme.alpha(Theme.text, Theme.dark ? 0.45 : 0.55)
        Repeater {
            model: board.n * board.n
            delegate: AbstractButton {
                id: cellButton
                required property int index
                readonly property int row: Math.floor(index / board.n)
                readonly property int col: index % board.n
                readonly property int value: nono.board[index] || 0
                x: 1 + board.pos(col)
                y: 1 + board.pos(row)
                width: board.cell
                height: board.cell
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                enabled: nono.phase === "playing"
                Accessible.role: Accessible.Cell
                Accessible.name: "Row " + (row + 1) + " column " + (col + 1)
                Accessible.description: value === 1 ? "filled" : value === 2 ? "marked empty" : "empty"
                onClicked: {
                    board.forceActiveFocus()
                    nono.tap(index)
                }
                background: Rectangle {
                    color: cellButton.value === 1 ? board.accent
                         : cellButton.hovered && cellButton.enabled ? Theme.tint(board.accent, Theme.dark ? 0.25 : 0.14)
                         : Theme.surface
                    border.width: board.activeFocus && nono.focusCell === cellButton.index ? 3 : 0
                    border.color: cellButton.value === 1 ? Theme.text : board.accent
                }
                contentItem: Text {
                    text: cellButton.value === 2 ? "×" : ""
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    font.pixelSize: Math.round(board.cell * 0.7)
                    font.weight: Font.Bold
                    color: Theme.textMuted
                }
            }
        }
    }
}
