import QtQuick
import Quorvy

// A 3 × 3 pip grid lit as on a die (0 shows no pip); Dominoes' halves and Backgammon's dice.
Item {
    id: grid
    property int value: 0
    property color pipColour: Theme.text
    readonly property var lit: [[], [4], [0, 8], [0, 4, 8], [0, 2, 6, 8], [0, 2, 4, 6, 8], [0, 3, 6, 2, 5, 8]][Math.max(0, Math.min(6, value))]
    Accessible.ignored: true
    Repeater {
        model: 9
        delegate: Rectangle {
            required property int index
            readonly property real cell: grid.width / 3
            x: (index % 3) * cell + cell * 0.2
            y: Math.floor(index / 3) * cell + cell * 0.2
            width: cell * 0.6; height: width; radius: width / 2
            color: grid.pipColour
            visible: grid.lit.indexOf(index) >= 0
        }
    }
}
