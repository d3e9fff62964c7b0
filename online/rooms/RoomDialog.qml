import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Creating a room, or its settings: name, icon and colour, default game, switches, and
// for the admin the danger area. The controller checks and saves.
Dialog {
    id: dialog
    objectName: "roomDialog"
    signal saved(var room)
    signal deleted()
    property int pendingQuestion: 0

    function openCreate() {
        controller.openCreate()
        nameField.text = ""
        open()
    }
    function openSettings(room, admin) {
        controller.openSettings(room, admin)
        nameField.text = controller.name
        open()
    }

    RoomDialogController {
        id: controller
        onSaved: (room) => { dialog.close(); dialog.saved(room) }
        onDeleted: { dialog.close(); dialog.deleted() }
    }
    readonly property color accent: controller.accentColor

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(560, (parent ? parent.width : 560) - 24)
    height: Math.min(implicitHeight, (parent ? parent.height : implicitHeight) - 24)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    title: controller.title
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
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    contentItem: Flickable {
        id: flick
        implicitHeight: fields.implicitHeight
        contentWidth: width
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        FocusScroller { flickable: flick }

        ColumnLayout {
            id: fields
            width: parent.width
            spacing: 8

            Text { text: "Room name"; font.weight: Font.Bold; color: Theme.text }
            TextField {
                id: nameField
                objectName: "roomNameField"
                Layout.fillWidth: true
                placeholderText: "Family game night"
                maximumLength: controller.nameMax
                leftPadding: 14
                rightPadding: 14
                color: Theme.text
                placeholderTextColor: Theme.textMuted
                selectionColor: Theme.primary
                font.pixelSize: 16
                Accessible.name: "Room name"
                onTextEdited: controller.name = text
                onAccepted: controller.save()
                background: Rectangle {
                    implicitHeight: 44
                    radius: 12
                    color: Theme.surfaceAlt
                    border.width: nameField.activeFocus || controller.nameError !== "" ? 2 : 1
                    border.color: controller.nameError !== "" ? Theme.danger : nameField.activeFocus ? Theme.accentText(dialog.accent) : Theme.border
                }
            }
            Text {
                objectName: "roomNameError"
                visible: controller.nameError !== ""
                text: controller.nameError
                color: Theme.danger
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }

            Text { text: "Icon and color"; font.weight: Font.Bold; color: Theme.text; Layout.topMargin: 8 }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: controller.icons
                    delegate: AbstractButton {
                        id: iconButton
                        required property var modelData
                        readonly property bool chosen: controller.iconKey === modelData.key
                        objectName: "roomIcon-" + modelData.key
                        width: 46; height: 46
                        hoverEnabled: true
                        Accessible.name: "Icon " + modelData.key
                        Accessible.role: Accessible.Button
                        Accessible.checkable: true
                        Accessible.checked: chosen
                        onClicked: controller.iconKey = modelData.key
                        background: Rectangle {
                            radius: 12
                            color: iconButton.chosen ? Theme.alpha(dialog.accent, 0.15)
                                 : iconButton.hovered ? Theme.alpha(Theme.text, 0.06) : Theme.surfaceAlt
                            border.width: iconButton.chosen || iconButton.visualFocus ? 2 : 1
                            border.color: iconButton.chosen || iconButton.visualFocus ? Theme.accentText(dialog.accent) : Theme.border
                        }
                        contentItem: Text {
                            text: iconButton.modelData.emoji
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.family: "Noto Color Emoji"
                            font.pixelSize: 22
                        }
                    }
                }
            }
            Flow {
                Layout.fillWidth: true
                Layout.topMargin: 4
                spacing: 6
                Repeater {
                    model: controller.accents
                    delegate: AbstractButton {
                        id: swatch
                        required property string modelData
                        readonly property bool chosen: controller.accentColor === modelData
                        objectName: "roomAccent-" + modelData
                        width: 34; height: 34
                        hoverEnabled: true
                        Accessible.name: "Color " + modelData
                        Accessible.role: Accessible.Button
                        Accessible.checkable: true
                        Accessible.checked: chosen
                        onClicked: controller.accentColor = modelData
                        background: Rectangle {
                            radius: width / 2
                            color: swatch.modelData
                            border.width: swatch.chosen || swatch.visualFocus ? 3 : 0
                            border.color: Theme.surface
                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: -3
                                radius: width / 2
                                color: "transparent"
                                border.width: 2
                                border.color: Theme.text
                                visible: swatch.chosen || swatch.visualFocus
                            }
                        }
                        contentItem: Item {
                            Icon { anchors.centerIn: parent; name: "check"; size: 16; visible: swatch.chosen; color: Theme.onAccent(swatch.modelData) }
                        }
                    }
                }
            }

            OptionGroup {
                objectName: "defaultGameGroup"
                Layout.fillWidth: true
                Layout.topMargin: 8
                label: "Default game"
                accent: dialog.accent
                options: controller.gameChoices.map(g => ({ id: g.id, label: g.name }))
                selected: controller.defaultGameId
                onChanged: (id) => controller.defaultGameId = id
            }

            RoomSwitch {
                objectName: "guestChallengesSwitch"
                accent: dialog.accent
                Layout.topMargin: 8
                Layout.fillWidth: true
                text: "Guests can start challenges"
                checked: controller.allowGuestChallenges
                onToggled: controller.allowGuestChallenges = checked
            }
            RoomSwitch {
                objectName: "lockSwitch"
                accent: dialog.accent
                visible: controller.settings
                Layout.fillWidth: true
                text: "Lock room (no new joins)"
                checked: controller.isLocked
                onToggled: controller.isLocked = checked
            }

            Rectangle {
                objectName: "roomSaveError"
                visible: controller.errorText !== ""
                Layout.fillWidth: true
                Layout.topMargin: 6
                implicitHeight: saveError.implicitHeight + 20
                radius: 12
                color: Theme.tint(Theme.danger, Theme.dark ? 0.22 : 0.1)
                border.color: Theme.alpha(Theme.danger, 0.5)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: controller.errorText
                Text {
                    id: saveError
                    x: 12; y: 10
                    width: parent.width - 24
                    text: controller.errorText
                    wrapMode: Text.Wrap
                    color: Theme.text
                    font.weight: Font.DemiBold
                }
            }

            // The danger area: only an admin, only in settings.
            Rectangle {
                visible: controller.showDangerArea
                Layout.fillWidth: true
                Layout.topMargin: 12
                implicitHeight: danger.implicitHeight + 28
                radius: 14
                color: Theme.tint(Theme.danger, Theme.dark ? 0.16 : 0.06)
                border.color: Theme.alpha(Theme.danger, 0.45)
                RowLayout {
                    id: danger
                    x: 14; y: 14
                    width: parent.width - 28
                    spacing: 12
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 2
                        Text { text: "Delete this room"; font.weight: Font.Bold; color: Theme.text }
                        Text {
                            Layout.fillWidth: true
                            text: "Removes the room, its members, and its game history for everyone. This cannot be undone."
                            wrapMode: Text.Wrap
                            font.pixelSize: 14
                            color: Theme.textMuted
                        }
                    }
                    AppButton {
                        objectName: "deleteRoomButton"
                        text: "Delete"
                        variant: "danger"
                        iconName: "trash"
                        enabled: !controller.busy
                        onClicked: dialog.pendingQuestion = ConfirmService.askQml("Delete room", controller.deleteQuestion, "Delete", "Cancel", true)
                    }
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
            Item { Layout.fillWidth: true }
            AppButton { text: "Cancel"; variant: "ghost"; onClicked: dialog.close() }
            AppButton {
                objectName: "roomSaveButton"
                text: controller.confirmLabel
                accent: dialog.accent
                enabled: !controller.busy
                onClicked: controller.save()
            }
        }
    }

    Connections {
        target: ConfirmService
        function onAnswered(id, yes) {
            if (id !== dialog.pendingQuestion) return
            dialog.pendingQuestion = 0
            if (yes) controller.deleteRoom()
        }
    }
}
