import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The dialog that creates a local profile: name, avatar and age group.
Dialog {
    id: dialog
    signal saved()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(480, (parent ? parent.width : 480) - 24)
    modal: true
    focus: true
    title: "Create profile"
    padding: 22

    property string avatarKey: "bunny"
    property string ageGroup: "kid"
    property string nameError: ""
    readonly property string trimmed: nameField.text.trim()
    readonly property bool nameValid: trimmed.length >= 1 && trimmed.length <= 20

    onAboutToShow: {
        nameField.text = ""
        avatarKey = "bunny"
        ageGroup = "kid"
        nameError = ""
        nameField.forceActiveFocus()
    }

    background: Rectangle { radius: 22; color: Theme.surface; border.color: Theme.border }
    header: Text {
        text: dialog.title
        padding: 22
        bottomPadding: 0
        font.family: Theme.headingFont; font.pixelSize: 28; font.weight: Font.Bold
        color: Theme.text
    }

    contentItem: ColumnLayout {
        spacing: 10
        Text { text: "Name"; font.weight: Font.Bold; color: Theme.text }
        TextField {
            id: nameField
            Layout.fillWidth: true
            placeholderText: "e.g. Aarav"
            maximumLength: 20
            color: Theme.text
            placeholderTextColor: Theme.textMuted
            font.pixelSize: 16
            Accessible.name: "Name"
            onTextChanged: dialog.nameError = ""
            onAccepted: if (dialog.nameValid) dialog.save()
            background: Rectangle {
                radius: 12
                color: Theme.surfaceAlt
                border.width: nameField.activeFocus ? 2 : 1
                border.color: dialog.nameError !== "" ? Theme.danger : nameField.activeFocus ? Theme.primary : Theme.border
            }
        }
        Text {
            visible: dialog.nameError !== ""
            text: dialog.nameError
            color: Theme.danger
            font.pixelSize: 14
            Layout.fillWidth: true
            wrapMode: Text.Wrap
        }
        Text { text: "Pick an avatar"; font.weight: Font.Bold; color: Theme.text; Layout.topMargin: 6 }
        Flow {
            Layout.fillWidth: true
            spacing: 8
            Repeater {
                model: ProfileActions.avatarKeys()
                delegate: AbstractButton {
                    required property string modelData
                    readonly property bool chosen: dialog.avatarKey === modelData
                    width: 52; height: 52
                    Accessible.name: "Avatar " + modelData
                    Accessible.checkable: true
                    Accessible.checked: chosen
                    onClicked: dialog.avatarKey = modelData
                    background: Rectangle {
                        radius: 26
                        color: "transparent"
                        border.width: parent.chosen || parent.visualFocus ? 3 : 0
                        border.color: Theme.primary
                    }
                    contentItem: Item { Avatar { anchors.centerIn: parent; avatarKey: modelData; size: 44 } }
                }
            }
        }
        Text { text: "Age group"; font.weight: Font.Bold; color: Theme.text; Layout.topMargin: 6 }
        Row {
            spacing: 6
            Repeater {
                model: [{ key: "kid", label: "Kid" }, { key: "teen", label: "Teen" }, { key: "adult", label: "Adult" }]
                delegate: AppButton {
                    required property var modelData
                    text: modelData.label
                    variant: dialog.ageGroup === modelData.key ? "primary" : "secondary"
                    Accessible.checked: dialog.ageGroup === modelData.key
                    onClicked: dialog.ageGroup = modelData.key
                }
            }
        }
    }

    footer: Row {
        spacing: 10
        padding: 22
        layoutDirection: Qt.RightToLeft
        AppButton { text: "Create profile"; enabled: dialog.nameValid; onClicked: dialog.save() }
        AppButton { text: "Cancel"; variant: "ghost"; onClicked: dialog.close() }
    }

    function save() {
        const result = ProfileActions.createAndActivate(dialog.trimmed, dialog.avatarKey, dialog.ageGroup)
        if (result.error) {
            dialog.nameError = result.error
            return
        }
        MessageService.success("Welcome, " + result.profile.name + "!")
        dialog.close()
        dialog.saved()
    }
}
