import QtQuick
import QtQuick.Layouts
import Quorvy

// /forgot-password: ask for a reset code by e-mail.
AuthLayout {
    objectName: "forgotPasswordScreen"
    title: "Forgot your password?"
    subtitle: "Enter your email and we'll send a 6-digit code to reset it."
    footerText: "Remembered it? "
    footerLink: "Back to sign in"
    footerTarget: "/signin"

    ForgotPasswordController {
        id: form
        objectName: "forgotForm"
        email: emailField.text
    }
    Component.onCompleted: emailField.focusField()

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
    AuthSubmit {
        objectName: "submitButton"
        text: "Send reset code"
        busy: form.busy
        onClicked: form.submit()
    }
}
