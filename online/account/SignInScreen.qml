import QtQuick
import QtQuick.Layouts
import Quorvy

// /signin: e-mail and password, or Google.
AuthLayout {
    id: screen
    objectName: "signInScreen"
    title: "Welcome back"
    subtitle: "Sign in to play with friends, keep your game history, and manage your rooms."
    footerText: "New to Quorvy? "
    footerLink: "Create an account"
    footerTarget: "/signup"

    SignInController {
        id: form
        objectName: "signInForm"
        from: Router.state.from || ""
        email: emailField.text
        password: passwordField.text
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
    AuthField {
        id: passwordField
        objectName: "passwordField"
        label: "Password"
        placeholder: "Your password"
        secret: true
        error: form.fieldErrors.password || ""
        onEdited: form.clearFieldError("password")
        onSubmitted: form.submit()
    }
    AuthLink {
        objectName: "forgotLink"
        Layout.alignment: Qt.AlignRight
        text: "Forgot password?"
        target: "/forgot-password"
    }
    AuthSubmit {
        objectName: "submitButton"
        text: "Sign in"
        busy: form.busy
        onClicked: form.submit()
    }
    GoogleArea { kind: "signin_with"; busy: form.busy; onCredential: (idToken, nonce) => form.googleCredential(idToken, nonce) }
}
