import QtQuick
import Quorvy

// The keyboard of a scene game: arrows move the controller's focus ring, Enter and Space
// pick the focused item, number keys pick numbered choices. It takes the keyboard
// whenever `active` turns on.
Item {
    id: keys
    property var controller: null
    property bool active: false
    signal digit(int n)

    width: 0; height: 0
    focus: active
    activeFocusOnTab: active
    onActiveChanged: if (active) forceActiveFocus()
    Keys.onPressed: (event) => {
        if (!keys.controller) return
        const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right" }
        if (dirs[event.key] !== undefined) { keys.controller.moveFocus(dirs[event.key]); event.accepted = true }
        else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) { keys.controller.activateFocus(); event.accepted = true }
        else if (event.key >= Qt.Key_1 && event.key <= Qt.Key_9) { keys.digit(event.key - Qt.Key_0); event.accepted = true }
    }
}
