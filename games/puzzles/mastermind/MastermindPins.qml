import QtQuick
import Quorvy

// The feedback pins of one guess: exact (green) first, then misplaced (orange), then none.
Grid {
    id: pins
    property int pegs: 4
    property int exact: 0
    property int partial: 0
    property string name: ""
    columns: Math.ceil(pegs / 2)
    spacing: 4
    Accessible.role: Accessible.StaticText
    Accessible.name: name
    Repeater {
        model: pins.pegs
        delegate: Rectangle {
            required property int index
            width: 12; height: 12; radius: 6
            color: index < pins.exact ? "#22c55e" : index < pins.exact + pins.partial ? "#f97316" : Theme.alpha(Theme.text, 0.12)
            border.color: Theme.alpha(Theme.text, 0.15)
        }
    }
}
