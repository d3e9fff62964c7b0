import QtQuick
import QtQuick.Controls
import Quorvy

// The number pad: digits 1..N, "Erase" and the hint key with the hints left.
Flow {
    id: pad
    property SudokuController controller
    property color accent: Theme.primary
    property real keySize: 52
    spacing: 8

    Repeater {
        model: pad.controller ? pad.controller.playSize : 0
        delegate: AbstractButton {
            id: key
            required property int index
            width: pad.keySize; height: pad.keySize
            focusPolicy: Qt.NoFocus
            hoverEnabled: true
            text: index + 1
            Accessible.name: text
            onClicked: pad.controller.enter(index + 1)
            background: Rectangle {
                radius: 12
                color: key.down ? Theme.alpha(pad.accent, 0.3) : key.hovered ? Theme.alpha(pad.accent, 0.16) : Theme.surface
                border.color: Theme.alpha(pad.accent, 0.45)
            }
            contentItem: Text {
                text: key.text
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                font.family: Theme.headingFont; font.pixelSize: 24; font.weight: Font.Bold
                color: pad.accent
            }
        }
    }
    AppButton {
        height: pad.keySize
        variant: "secondary"
        accent: pad.accent
        iconName: "close"
        text: "Erase"
        focusPolicy: Qt.NoFocus
        onClicked: pad.controller.erase()
    }
    AppButton {
        height: pad.keySize
        accent: pad.accent
        iconName: "sparkles"
        text: "Hint (" + (pad.controller ? pad.controller.hintsLeft : 0) + " left)"
        enabled: pad.controller ? pad.controller.canHint : false
        focusPolicy: Qt.NoFocus
        onClicked: pad.controller.hint()
    }
}
