import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// One labelled text field of an account form, with its own error line below.
ColumnLayout {
    id: field
    property string label
    property alias placeholder: input.placeholderText
    property alias text: input.text
    property alias readOnly: input.readOnly
    property alias maximumLength: input.maximumLength
    property alias input: input
    property bool secret: false
    /// What assistive technology calls the field (its label unless told otherwise).
    property string accessibleName: label
    property string error: ""
    /// Enter in the field.
    signal submitted()
    /// The user changed the text (not a binding).
    signal edited()
    Layout.fillWidth: true
    spacing: 4

    function focusField() { input.forceActiveFocus(Qt.TabFocusReason) }

    Text { visible: field.label !== ""; text: field.label; font.weight: Font.Bold; font.pixelSize: 15; color: Theme.text }
    TextField {
        id: input
        Layout.fillWidth: true
        leftPadding: 14
        rightPadding: 14
        color: readOnly ? Theme.textMuted : Theme.text
        placeholderTextColor: Theme.textMuted
        selectionColor: Theme.primary
        selectedTextColor: "#ffffff"
        font.pixelSize: 16
        echoMode: field.secret ? TextInput.Password : TextInput.Normal
        inputMethodHints: field.secret ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : Qt.ImhNone
        Accessible.name: field.accessibleName
        Accessible.description: field.error
        onAccepted: field.submitted()
        onTextEdited: field.edited()
        background: Rectangle {
            implicitHeight: 46
            radius: 12
            color: input.readOnly ? Theme.alpha(Theme.text, 0.05) : Theme.surfaceAlt
            border.width: input.activeFocus || field.error !== "" ? 2 : 1
            border.color: field.error !== "" ? Theme.accentText(Theme.danger) : input.activeFocus ? Theme.primaryInk : Theme.border
        }
    }
    Text {
        objectName: "fieldError"
        visible: field.error !== ""
        text: field.error
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: 14
        color: Theme.accentText(Theme.danger)
    }
}
