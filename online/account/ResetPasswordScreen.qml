import QtQuick
import QtQuick.Layouts
import Quorvy

// /reset-password?email=…: the mailed code and a new password.
AuthLayout {
    objectName: "resetPasswordScreen"
    title: "Set a new password"
    subtitle: "Enter the 6-digit code from your email along with your new password."
    footerText: "Need a code? "
    footerLink: "Request one"
    footerTarget: "/forgot-password"

    ResetPasswordController {
        id: form
        objectName: "resetForm"
        email: emailField.text
        code: codeInput.text
        password: passwordField.text
    }
    Component.onCompleted: {
        emailField.text = form.queryValue(Router.query, "email")
        if (emailField.text === "") emailField.focusField()
        else codeInput.focusInput()
    }

    FormErrorBox { message: form.formError }
    AuthField {
        id: emailField
        objectName: "emailField"
        label: "Email"
        placeholder: "you@example.com"
        error: form.fieldErrors.email || ""
        input.inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase
        onEdited: form.clearFieldError("email")
        onSubmitted: form.submit()
    }
    Text { text: "Reset code"; font.weight: Font.Bold; font.pixelSize: 15; color: Theme.text }
    CodeInput {
        id: codeInput
        accessibleName: "Password reset code"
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
        id: passwordField
        objectName: "passwordField"
        label: "New password"
        placeholder: "At least 8 characters"
        secret: true
        error: form.fieldErrors.password || ""
        onEdited: form.clearFieldError("password")
        onSubmitted: form.submit()
    }
    AuthSubmit {
        objectName: "submitButton"
        text: "Reset password"
        busy: form.busy
        onClicked: form.submit()
    }
}
