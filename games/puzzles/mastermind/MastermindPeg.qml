import QtQuick
import Quorvy

// One code peg: a coloured ball, or an empty socket when colour is -1.
Rectangle {
    id: peg
    property int colour: -1
    property var palette: []
    property int size: 36
    width: size; height: size; radius: size / 2
    color: colour >= 0 && colour < palette.length ? palette[colour] : Theme.alpha(Theme.text, 0.08)
    border.width: colour >= 0 ? 0 : 2
    border.color: Theme.alpha(Theme.text, 0.2)
    Accessible.role: Accessible.Graphic
    Accessible.name: colour >= 0 ? "Color " + (colour + 1) : "Empty peg"
    // A soft highlight so the pegs read as balls.
    Rectangle {
        visible: peg.colour >= 0
        x: peg.size * 0.2; y: peg.size * 0.14
        width: peg.size * 0.32; height: peg.size * 0.22; radius: height / 2
        color: "#66ffffff"
    }
}
