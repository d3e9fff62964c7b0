import QtQuick
import QtQuick.Layouts
import Quorvy

// The six-cell code input: digits only, one per cell; a pasted code (spaces or dashes
// included) fills every cell. One text input holds the digits, the cells draw them.
Item {
    id: code
    property string accessibleName
    property string error: ""
    readonly property alias text: input.text
    /// Enter in the input.
    signal submitted()
    signal edited()
    Layout.fillWidth: true
    implicitHeight: 56
    activeFocusOnTab: false

    function clear() { input.text = ""; input.kept = "" }
    function focusInput() { input.forceActiveFocus(Qt.TabFocusReason) }

    TextInput {
        id: input
        objectName: "codeInput"
        anchors.fill: parent
        opacity: 0          // the cells show the digits
        activeFocusOnTab: true
        maximumLength: 64   // a pasted text is cut to its digits below
        inputMethodHints: Qt.ImhDigitsOnly
        cursorVisible: false
        Accessible.role: Accessible.EditableText
        Accessible.name: code.accessibleName
        Accessible.description: code.error
        // What the cells held before the last edit.
        property string kept: ""
        onTextEdited: {
            let digits = text.replace(/[^0-9]/g, "")
            if (digits.length > 6) {
                // A pasted whole code replaces what was there; one more typed digit is ignored.
                digits = digits.length - kept.length >= 2 ? digits.slice(-6) : kept
            }
            if (digits !== text) text = digits
            kept = digits
            cursorPosition = text.length
            code.edited()
        }
        onAccepted: code.submitted()
        Keys.onLeftPressed: {}   // the caret stays at the end: cells fill in order
        Keys.onRightPressed: {}
    }
    Row {
        id: cells
        anchors.centerIn: parent
        readonly property real cell: Math.min(52, (code.width - 5 * spacing) / 6)
        spacing: code.width < 320 ? 6 : 10
        Repeater {
            model: 6
            delegate: Rectangle {
                required property int index
                readonly property bool current: input.activeFocus && (index === Math.min(input.text.length, 5))
                width: cells.cell
                height: 56
                radius: 12
                color: Theme.surfaceAlt
                border.width: current || code.error !== "" ? 2 : 1
                border.color: code.error !== "" ? Theme.accentText(Theme.danger) : current ? Theme.primaryInk : Theme.border
                Text {
                    anchors.centerIn: parent
                    text: input.text.charAt(parent.index)
                    font.family: Theme.headingFont; font.pixelSize: 26; font.weight: Font.Bold
                    color: Theme.text
                }
            }
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: input.forceActiveFocus(Qt.MouseFocusReason)
    }
}
