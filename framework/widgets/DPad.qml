import QtQuick
import Quorvy

// On-screen direction pad; a move is reported when the pointer goes down.
Grid {
    id: pad
    signal move(string direction)
    columns: 3
    spacing: 6
    Accessible.role: Accessible.Grouping
    Accessible.name: "Movement controls"

    component PadButton: Rectangle {
        id: key
        property string direction
        property int angle: 0
        width: 54; height: 54
        radius: 14
        color: tap.pressed ? Theme.alpha(Theme.primary, 0.3) : Theme.surface
        border.color: Theme.border
        Accessible.role: Accessible.Button
        Accessible.name: "Move " + direction
        Accessible.onPressAction: pad.move(direction)
        Icon { anchors.centerIn: parent; name: "arrow-left"; size: 24; rotation: key.angle }
        TapHandler { id: tap; onPressedChanged: if (pressed) pad.move(key.direction) }
    }

    Item { width: 54; height: 54 }
    PadButton { direction: "up"; angle: 90 }
    Item { width: 54; height: 54 }
    PadButton { direction: "left"; angle: 0 }
    Item { width: 54; height: 54 }
    PadButton { direction: "right"; angle: 180 }
    Item { width: 54; height: 54 }
    PadButton { direction: "down"; angle: 270 }
    Item { width: 54; height: 54 }
}
