import QtQuick
import QtQuick.Layouts
import Quorvy

// /verify-email?email=…: the six-digit code mailed at sign-up.
AuthLayout {
    id: screen
    objectName: "verifyEmailScreen"
    title: "Check your email"
    subtitle: "We sent a 6-digit code to your inbox. Enter it below to activate your account."
    footerText: "Wrong address? "
    footerLink: "Sign up again"
    footerTarget: "/signup"

    VerifyEmailController {
        id: form
        objectName: "verifyForm"
        email: form.queryValue(Router.query, "email")
        code: codeInput.text
    }
    Component.onCompleted: codeInput.focusInput()

    FormErrorBox { message: form.formError }
    AuthField {
        objectName: "emailField"
        label: "Email"
        text: form.email
        readOnly: true
        error: form.fieldErrors.email || ""
        onSubmitted: form.submit()
    }
    Text { text: "Verification code"; font.weight: Font.Bold; font.pixelSize: 15; color: Theme.text }
    CodeInput {
        id: codeInput
        accessibleName: "Email verification code"
        error: form.fieldErrors.code || ""
        onEdited: form.clearFieldError("code")
        onSubmitted: form.submit()
    }
    Text {
        objectName: "codeError"
        visible: (form.fieldErrors.code || "") !== ""
        text: form.fieldErrors.code || ""
        Layout.fillWidth: true
        wrapMode: Text.Wrap
        font.pixelSize: 14
        color: Theme.accentText(Theme.danger)
    }
    AuthSubmit {
        objectName: "submitButton"
        text: "Verify and continue"
        busy: form.busy
        onClicked: form.submit()
    }
    AppButton {
        objectName: "resendButton"
        Layout.alignment: Qt.AlignHCenter
        variant: "ghost"
        text: "Resend code"
        enabled: !form.busy
        onClicked: form.resend()
    }
    Rectangle {
        objectName: "resendNote"
        visible: form.resent
        Layout.fillWidth: true
        implicitHeight: noteRow.implicitHeight + 20
        radius: 12
        color: Theme.alpha(Theme.success, Theme.dark ? 0.18 : 0.1)
        Accessible.role: Accessible.StatusBar
        Accessible.name: "If that email is registered, a fresh code is on its way."
        Row {
            id: noteRow
            x: 12; y: 10
            width: parent.width - 24
            spacing: 10
            Icon { name: "check"; color: Theme.accentText(Theme.success) }
            Text {
                width: parent.width - 30
                text: "If that email is registered, a fresh code is on its way."
                wrapMode: Text.Wrap
                font.pixelSize: 15
                color: Theme.accentText(Theme.success)
            }
        }
    }
}
