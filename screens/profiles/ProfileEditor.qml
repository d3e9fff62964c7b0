import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The dialog that creates or edits a local profile: name, avatar, age group, and for an
// existing profile the online profile switch and Delete. Saving and deleting happen in
// ProfileActions; this only collects the choices and shows the outcome.
Dialog {
    id: dialog
    objectName: "profileEditor"
    /// Emitted after a successful save; `created` is true for a new profile.
    signal saved(bool created)

    // The profile being edited (id, name, avatarKey, ageGroup), or null for a new one.
    property var profile: null
    readonly property bool editing: profile !== null && profile !== undefined
    property string avatarKey: "bunny"
    property string ageGroup: "kid"
    property string nameError: ""
    property bool saving: false
    property int pendingQuestion: 0
    readonly property int maxLength: 20
    readonly property string trimmed: nameField.text.trim()
    readonly property bool nameValid: ProfileActions.isNameValid(nameField.text)

    function openNew() {
        profile = null
        openWith("", "bunny", "kid")
    }
    function openFor(existing) {
        profile = existing
        openWith(existing.name, existing.avatarKey, existing.ageGroup)
    }
    function openWith(name, avatar, age) {
        // A stored name longer than the typing limit (one made for an account) is kept whole.
        nameField.text = name
        nameField.lastText = name
        avatarKey = ProfileActions.avatarKeys().indexOf(avatar) >= 0 ? avatar : "bunny"
        ageGroup = ["kid", "teen", "adult"].indexOf(age) >= 0 ? age : "kid"
        nameError = ""
        saving = false
        open()
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(500, (parent ? parent.width : 500) - 24)
    height: Math.min(implicitHeight, (parent ? parent.height : implicitHeight) - 24)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    title: editing ? "Edit profile" : "Create profile"
    padding: 22
    topPadding: 14
    onOpened: nameField.forceActiveFocus()

    background: Rectangle { radius: 22; color: Theme.surface; border.color: Theme.border }
    header: Text {
        text: dialog.title
        padding: 22
        bottomPadding: 0
        font.family: Theme.headingFont; font.pixelSize: 28; font.weight: Font.Bold
        color: Theme.text
    }

    contentItem: Flickable {
        implicitHeight: fields.implicitHeight
        contentWidth: width
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: fields
            width: parent.width
            spacing: 8

            Text { text: "Name"; font.weight: Font.Bold; color: Theme.text }
            TextField {
                id: nameField
                objectName: "profileNameField"
                // What the field held after the last accepted edit.
                property string lastText: ""
                Layout.fillWidth: true
                placeholderText: "e.g. Aarav"
                leftPadding: 14
                rightPadding: 14
                color: Theme.text
                placeholderTextColor: Theme.textMuted
                selectionColor: Theme.primary
                font.pixelSize: 16
                Accessible.name: "Name"
                // Typing stops at 20 characters, like a length limit, but a longer stored
                // name is never cut when the dialog opens.
                onTextEdited: {
                    const excess = text.length - Math.max(dialog.maxLength, lastText.length)
                    if (excess > 0) {
                        const cursor = cursorPosition
                        text = text.slice(0, cursor - excess) + text.slice(cursor)
                        cursorPosition = cursor - excess
                    }
                    lastText = text
                    dialog.nameError = ""
                }
                onAccepted: if (dialog.nameValid && !dialog.saving) dialog.save()
                background: Rectangle {
                    implicitHeight: 44
                    radius: 12
                    color: Theme.surfaceAlt
                    border.width: nameField.activeFocus || dialog.nameError !== "" ? 2 : 1
                    border.color: dialog.nameError !== "" ? Theme.accentText(Theme.danger) : nameField.activeFocus ? Theme.primaryInk : Theme.border
                }
            }
            Text {
                objectName: "profileNameError"
                visible: dialog.nameError !== ""
                text: dialog.nameError
                color: Theme.accentText(Theme.danger)
                font.pixelSize: 14
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                Accessible.role: Accessible.AlertMessage
            }

            Text { text: "Pick an avatar"; font.weight: Font.Bold; color: Theme.text; Layout.topMargin: 8 }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: ProfileActions.avatarKeys()
                    delegate: AbstractButton {
                        id: avatarButton
                        required property string modelData
                        readonly property bool chosen: dialog.avatarKey === modelData
                        objectName: "avatar-" + modelData
                        width: 50; height: 50
                        hoverEnabled: true
                        checkable: true
                        checked: chosen
                        Accessible.name: "Avatar " + modelData
                        Accessible.role: Accessible.Button
                        Accessible.checkable: true
                        Accessible.checked: chosen
                        onClicked: dialog.avatarKey = modelData
                        background: Rectangle {
                            radius: width / 2
                            color: avatarButton.chosen ? Theme.alpha(Theme.primary, 0.15)
                                 : avatarButton.hovered ? Theme.alpha(Theme.primary, 0.07) : "transparent"
                            border.width: avatarButton.chosen || avatarButton.visualFocus ? 3 : 0
                            border.color: Theme.primaryInk
                        }
                        contentItem: Item {
                            Avatar { anchors.centerIn: parent; avatarKey: avatarButton.modelData; size: 42 }
                        }
                    }
                }
            }

            Text { text: "Age group"; font.weight: Font.Bold; color: Theme.text; Layout.topMargin: 8 }
            Rectangle {
                // A segmented choice: one rounded track holding the three options.
                implicitWidth: segments.implicitWidth + 8
                implicitHeight: segments.implicitHeight + 8
                radius: height / 2
                color: Theme.surfaceAlt
                border.color: Theme.border
                Row {
                    id: segments
                    x: 4; y: 4
                    spacing: 2
                    Repeater {
                        model: [{ key: "kid", label: "Kid" }, { key: "teen", label: "Teen" }, { key: "adult", label: "Adult" }]
                        delegate: AbstractButton {
                            id: segment
                            required property var modelData
                            readonly property bool chosen: dialog.ageGroup === modelData.key
                            objectName: "age-" + modelData.key
                            text: modelData.label
                            hoverEnabled: true
                            implicitWidth: Math.max(78, label.implicitWidth + 32)
                            implicitHeight: 36
                            Accessible.name: modelData.label
                            Accessible.role: Accessible.RadioButton
                            Accessible.checked: chosen
                            onClicked: dialog.ageGroup = modelData.key
                            contentItem: Text {
                                id: label
                                text: segment.text
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.weight: Font.Bold
                                color: segment.chosen ? Theme.primaryText : Theme.text
                            }
                            background: Rectangle {
                                radius: height / 2
                                color: segment.chosen ? (segment.hovered ? Theme.primaryHover : Theme.primaryFill)
                                     : segment.hovered ? Theme.alpha(Theme.primary, 0.1) : "transparent"
                                border.width: segment.visualFocus ? 2 : 0
                                border.color: Theme.primaryInk
                            }
                        }
                    }
                }
            }

            // Only for an existing profile while signed in with an account.
            ColumnLayout {
                visible: dialog.editing && AppStore.authStatus === "authenticated"
                Layout.fillWidth: true
                Layout.topMargin: 8
                spacing: 8
                readonly property bool current: ProfileActions.isOnlineProfile(nameField.text, dialog.avatarKey)
                Text { text: "Online play"; font.weight: Font.Bold; color: Theme.text }
                AppButton {
                    variant: "secondary"
                    iconName: parent.current ? "check" : "globe"
                    text: parent.current ? "Used as your online profile" : "Use this profile online"
                    enabled: !parent.current && dialog.nameValid
                    onClicked: ProfileActions.useProfileOnline(dialog.trimmed, dialog.avatarKey)
                }
                Text {
                    Layout.fillWidth: true
                    text: "Copies this name and avatar to your online account. Local profiles stay unchanged."
                    wrapMode: Text.Wrap
                    font.pixelSize: 14
                    color: Theme.textMuted
                }
            }
        }
    }

    footer: Item {
        implicitHeight: footerRow.implicitHeight + 44
        RowLayout {
            id: footerRow
            x: 22; y: 22
            width: parent.width - 44
            spacing: 10
            AppButton {
                visible: dialog.editing
                objectName: "profileDeleteButton"
                text: "Delete"
                variant: "danger"
                iconName: "trash"
                onClicked: dialog.pendingQuestion = ConfirmService.askQml("Delete profile",
                    "Delete this profile and all of its scores?", "Delete", "Cancel", true)
            }
            Item { Layout.fillWidth: true }
            AppButton { text: "Cancel"; variant: "ghost"; onClicked: dialog.close() }
            AppButton {
                objectName: "profileSaveButton"
                text: dialog.editing ? "Save changes" : "Create profile"
                enabled: dialog.nameValid && !dialog.saving
                onClicked: dialog.save()
            }
        }
    }

    Connections {
        target: ConfirmService
        function onAnswered(id, yes) {
            if (id !== dialog.pendingQuestion) return
            dialog.pendingQuestion = 0
            if (yes && dialog.editing && ProfileActions.deleteProfile(dialog.profile.id)) dialog.close()
        }
    }

    function save() {
        saving = true
        const wasNew = !editing
        const result = ProfileActions.saveProfile(editing ? profile.id : 0, nameField.text, avatarKey, ageGroup)
        saving = false
        if (!result.ok) {
            nameError = result.nameError
            return
        }
        close()
        saved(wasNew)
    }
}
