import QtQuick
import QtQuick.Controls
import Quorvy

// The number pad: digits 1..N, "Erase" and the hint key with the hints left. In `compact`
// form (narrow windows) it takes exactly two rows: the first half of the digits with Erase,
// then the rest with the hint key, so the whole grid stays on screen above it.
Item {
    id: pad
    property SudokuController controller
    property color accent: Theme.primary
    property real keySize: 52
    property bool compact: false
    readonly property int n: controller ? controller.playSize : 0
    readonly property int split: Math.ceil(n / 2)
    readonly property real spacing: compact ? 6 : 8
    implicitHeight: compact ? twoRows.implicitHeight : flow.implicitHeight
    implicitWidth: compact ? twoRows.implicitWidth : flow.implicitWidth

    component DigitKey: AbstractButton {
        id: key
        property int digit: 0
        objectName: "sudokuKey" + digit
        width: pad.keySize; height: pad.keySize
        focusPolicy: Qt.NoFocus
        hoverEnabled: true
        text: digit
        Accessible.name: text
        onClicked: pad.controller.enter(digit)
        background: Rectangle {
            radius: 12
            color: key.down ? Theme.alpha(pad.accent, 0.3) : key.hovered ? Theme.alpha(pad.accent, 0.16) : Theme.surface
            border.color: Theme.alpha(pad.accent, 0.45)
        }
        contentItem: Text {
            text: key.text
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            font.family: Theme.headingFont; font.pixelSize: pad.keySize < 48 ? 21 : 24; font.weight: Font.Bold
            color: Theme.accentText(pad.accent)
        }
    }
    component EraseKey: AppButton {
        objectName: "sudokuErase"
        height: pad.keySize
        variant: "secondary"
        accent: pad.accent
        iconName: "close"
        text: "Erase"
        focusPolicy: Qt.NoFocus
        onClicked: pad.controller.erase()
    }
    component HintKey: AppButton {
        objectName: "sudokuHint"
        height: pad.keySize
        accent: pad.accent
        iconName: "sparkles"
        text: "Hint (" + (pad.controller ? pad.controller.hintsLeft : 0) + " left)"
        enabled: pad.controller ? pad.controller.canHint : false
        focusPolicy: Qt.NoFocus
        onClicked: pad.controller.hint()
    }

    Flow {
        id: flow
        visible: !pad.compact
        width: pad.width
        spacing: pad.spacing
        Repeater {
            model: pad.compact ? 0 : pad.n
            delegate: DigitKey { required property int index; digit: index + 1 }
        }
        EraseKey {}
        HintKey {}
    }

    Column {
        id: twoRows
        visible: pad.compact
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: pad.spacing
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: pad.spacing
            Repeater {
                model: pad.compact ? pad.split : 0
                delegate: DigitKey { required property int index; digit: index + 1 }
            }
            EraseKey {}
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: pad.spacing
            Repeater {
                model: pad.compact ? pad.n - pad.split : 0
                delegate: DigitKey { required property int index; digit: pad.split + index + 1 }
            }
            HintKey {}
        }
    }
}
