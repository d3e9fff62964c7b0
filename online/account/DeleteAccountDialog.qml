import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Deleting the account: what goes with it (the rooms from the server's preview), the
// typed DELETE confirmation, and a fresh proof of identity (password, or Google).
AccountDialog {
    id: dialog
    objectName: "deleteAccountDialog"
    title: "Delete account"
    busy: form.busy

    DeleteAccountController {
        id: form
        objectName: "deleteForm"
        confirmText: confirmField.text
        password: passwordField.text
        onFinished: dialog.close()
    }
    onAboutToShow: {
        confirmField.text = ""
        passwordField.text = ""
        form.open()
    }
    onOpened: confirmField.focusField()
    onClosed: {
        confirmField.text = ""
        passwordField.text = ""
    }

    Rectangle {
        objectName: "deleteWarning"
        Layout.fillWidth: true
        implicitHeight: warnRow.implicitHeight + 20
        radius: 12
        color: Theme.alpha(Theme.danger, Theme.dark ? 0.18 : 0.09)
        border.color: Theme.alpha(Theme.danger, 0.45)
        Accessible.role: Accessible.AlertMessage
        Accessible.name: "This cannot be undone. Deleted rooms and games cannot be recovered."
        Row {
            id: warnRow
            x: 12; y: 10
            width: parent.width - 24
            spacing: 10
            Icon { name: "alert"; color: Theme.accentText(Theme.danger) }
            Text {
                width: parent.width - 30
                text: "This cannot be undone. Deleted rooms and games cannot be recovered."
                wrapMode: Text.Wrap
                font.pixelSize: 15; font.weight: Font.Bold
                color: Theme.accentText(Theme.danger)
            }
        }
    }
    FormErrorBox { message: form.formError }
    Repeater {
        model: ["Your account, email and sign-in details are permanently removed.",
                "Every room you created is deleted for all its members.",
                "You are removed from rooms you joined, along with your open challenges.",
                "Any game currently in progress ends immediately."]
        delegate: Text {
            required property string modelData
            Layout.fillWidth: true
            text: "•  " + modelData
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: Theme.text
        }
    }
    Text {
        objectName: "previewLoading"
        visible: form.loading
        text: "Checking your rooms…"
        font.pixelSize: 15
        color: Theme.textMuted
    }
    Text {
        objectName: "impactSentence"
        visible: form.previewLoaded
        Layout.fillWidth: true
        text: form.impactSentence
        wrapMode: Text.Wrap
        font.pixelSize: 15; font.weight: Font.Bold
        color: Theme.text
    }
    Repeater {
        model: form.ownedRoomNames
        delegate: Row {
            required property string modelData
            Layout.fillWidth: true
            spacing: 8
            Icon { name: "trash"; size: 18; color: Theme.accentText(Theme.danger); anchors.verticalCenter: parent.verticalCenter }
            Text { text: modelData; font.pixelSize: 15; color: Theme.text; elide: Text.ElideRight; width: dialog.availableWidth - 30 }
        }
    }
    Text {
        Layout.topMargin: 6
        text: "Type <b>DELETE</b> to confirm"
        textFormat: Text.StyledText
        font.pixelSize: 15
        color: Theme.text
    }
    AuthField {
        id: confirmField
        objectName: "confirmField"
        label: ""
        placeholder: "DELETE"
        accessibleName: "Type DELETE to confirm"
        onSubmitted: if (form.canDelete) form.deleteWithPassword()
    }
    AuthField {
        id: passwordField
        objectName: "deletePasswordField"
        visible: form.reauthMethod === "password"
        label: "Enter your password"
        secret: true
        onSubmitted: if (form.canDelete) form.deleteWithPassword()
    }
    ColumnLayout {
        objectName: "googleConfirm"
        visible: form.reauthMethod === "google" && form.confirmed
        Layout.fillWidth: true
        spacing: 8
        Text { text: "Confirm with Google to delete"; font.weight: Font.Bold; font.pixelSize: 15; color: Theme.text }
        Text {
            visible: !googleArea.visible
            Layout.fillWidth: true
            wrapMode: Text.Wrap
            text: "Google sign-in is not configured for this app build."
            font.pixelSize: 14
            color: Theme.textMuted
        }
        GoogleArea {
            id: googleArea
            kind: "continue_with"
            reauth: true
            showDivider: false
            busy: form.busy
            onCredential: (idToken, nonce) => form.deleteWithGoogle(idToken, nonce)
        }
    }

    footerItems: [
        AppButton {
            objectName: "cancelButton"
            variant: "secondary"
            text: "Cancel"
            enabled: !form.busy
            onClicked: dialog.close()
        },
        AppButton {
            objectName: "deleteButton"
            visible: form.reauthMethod !== "google"
            variant: "danger"
            text: "Delete my account"
            enabled: form.canDelete
            onClicked: form.deleteWithPassword()
        }
    ]
}
