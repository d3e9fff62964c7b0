import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// /signup: avatar, display name, e-mail and password, or Google.
AuthLayout {
    id: screen
    objectName: "signUpScreen"
    title: "Create your account"
    subtitle: "One account keeps your rooms, friends, and game history on every device."
    footerText: "Already have an account? "
    footerLink: "Sign in"
    footerTarget: "/signin"

    readonly property var profile: AppStore.activeProfile
    SignUpController {
        id: form
        objectName: "signUpForm"
        displayName: nameField.text
        email: emailField.text
        password: passwordField.text
    }
    Component.onCompleted: {
        form.startFrom(profile || null)
        nameField.text = form.displayName
        nameField.focusField()
    }

    FormErrorBox { message: form.formError }
    Rectangle {
        objectName: "profileNote"
        visible: !!screen.profile
        Layout.fillWidth: true
        implicitHeight: noteRow.implicitHeight + 20
        radius: 12
        color: Theme.alpha(Theme.primary, Theme.dark ? 0.16 : 0.08)
        Row {
            id: noteRow
            x: 12; y: 10
            width: parent.width - 24
            spacing: 10
            Avatar { avatarKey: screen.profile ? screen.profile.avatarKey : "cat"; size: 38 }
            Text {
                width: parent.width - 48
                text: screen.profile ? "Using your " + screen.profile.name + " profile. Change the name or avatar below if you like — your saved scores stay on this device either way." : ""
                wrapMode: Text.Wrap
                font.pixelSize: 14
                color: Theme.text
            }
        }
    }
    Text { text: "Pick your avatar"; font.weight: Font.Bold; font.pixelSize: 15; color: Theme.text }
    Flow {
        Layout.fillWidth: true
        spacing: 6
        Repeater {
            model: ProfileActions.avatarKeys()
            delegate: AbstractButton {
                id: avatarButton
                required property string modelData
                readonly property bool chosen: form.avatarKey === modelData
                objectName: "avatar-" + modelData
                width: 52; height: 52
                hoverEnabled: true
                Accessible.name: "Avatar " + modelData
                Accessible.role: Accessible.RadioButton
                Accessible.checked: chosen
                onClicked: form.avatarKey = modelData
                background: Rectangle {
                    radius: width / 2
                    color: avatarButton.chosen ? Theme.alpha(Theme.primary, 0.18)
                         : avatarButton.hovered ? Theme.alpha(Theme.primary, 0.07) : "transparent"
                    border.width: avatarButton.chosen || avatarButton.visualFocus ? 3 : 0
                    border.color: Theme.primaryInk
                }
                contentItem: Item { Avatar { anchors.centerIn: parent; avatarKey: avatarButton.modelData; size: 44 } }
            }
        }
    }
    AuthField {
        id: nameField
        objectName: "nameField"
        label: "Display name"
        placeholder: "What friends will see"
        maximumLength: 24
        error: form.fieldErrors.displayName || ""
        onEdited: form.clearFieldError("displayName")
        onSubmitted: form.submit()
    }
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
        placeholder: "At least 8 characters"
        secret: true
        error: form.fieldErrors.password || ""
        onEdited: form.clearFieldError("password")
        onSubmitted: form.submit()
    }
    AuthSubmit {
        objectName: "submitButton"
        text: "Create account"
        busy: form.busy
        onClicked: form.submit()
    }
    GoogleArea { kind: "signup_with"; busy: form.busy; onCredential: (idToken, nonce) => form.googleCredential(idToken, nonce) }
}
