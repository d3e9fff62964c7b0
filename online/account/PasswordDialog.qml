import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Change the password, or for an account that signs in only with Google, set one in two
// steps (a mailed code, then the code and the new password). Closing clears every field.
AccountDialog {
    id: dialog
    objectName: "passwordDialog"
    title: form.title
    busy: form.busy

    PasswordDialogController {
        id: form
        objectName: "passwordForm"
        currentPassword: currentField.text
        newPassword: newField.text
        code: codeInput.text
        onFinished: dialog.close()
    }
    function clearFields() {
        currentField.text = ""
        newField.text = ""
        codeInput.clear()
    }
    onAboutToShow: { clearFields(); form.reset() }
    onOpened: {
        if (form.hasPassword) currentField.focusField()
        else actionButton.forceActiveFocus(Qt.TabFocusReason)
    }
    onClosed: { clearFields(); form.reset() }
    Connections {
        target: form
        function onStepChanged() { if (form.step === 2) Qt.callLater(codeInput.focusInput) }
    }

    FormErrorBox { message: form.formError }
    Text {
        objectName: "passwordNote"
        visible: !form.hasPassword
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: 15
        color: Theme.text
        text: form.step === 1
              ? "You signed in with Google, so your account has no password yet. We will email you a code to confirm it is you, then you can set one."
              : "We sent a 6-digit code to your email. Enter it below with your new password."
    }
    AuthField {
        id: currentField
        objectName: "currentPasswordField"
        visible: form.hasPassword
        label: "Current password"
        secret: true
        error: form.fieldErrors.currentPassword || ""
        onEdited: form.clearFieldError("currentPassword")
        onSubmitted: form.submit()
    }
    Text {
        visible: !form.hasPassword && form.step === 2
        text: "Verification code"; font.weight: Font.Bold; font.pixelSize: 15; color: Theme.text
    }
    CodeInput {
        id: codeInput
        visible: !form.hasPassword && form.step === 2
        accessibleName: "Verification code"
        error: form.fieldErrors.code || ""
        onEdited: form.clearFieldError("code")
        onSubmitted: form.submit()
    }
    Text {
        visible: (form.fieldErrors.code || "") !== ""
        text: form.fieldErrors.code || ""
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: 14
        color: Theme.accentText(Theme.danger)
    }
    AuthField {
        id: newField
        objectName: "newPasswordField"
        visible: form.hasPassword || form.step === 2
        label: "New password"
        placeholder: "At least 8 characters"
        secret: true
        error: form.fieldErrors.newPassword || ""
        onEdited: form.clearFieldError("newPassword")
        onSubmitted: form.submit()
    }

    footerItems: [
        AppButton {
            objectName: "cancelButton"
            variant: "secondary"
            text: "Cancel"
            enabled: !form.busy
            onClicked: dialog.close()
        },
        AuthSubmit {
            id: actionButton
            objectName: "actionButton"
            Layout.fillWidth: false
            large: false
            text: form.actionLabel
            busy: form.busy
            onClicked: form.submit()
        }
    ]
}
