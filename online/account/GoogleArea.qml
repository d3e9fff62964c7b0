import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// "or" and the Google button under a form. Shown only when Google sign-in is configured
// for this build; `kind` picks the wording (signin_with, signup_with, continue_with).
ColumnLayout {
    id: area
    property bool available: false
    property string kind: "continue_with"
    property bool busy: false
    /// The button was pressed: the screen starts Google's sign-in.
    signal requested()
    visible: available
    Layout.fillWidth: true
    spacing: 12

    RowLayout {
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 10
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.border }
        Text { text: "or"; color: Theme.textMuted; font.pixelSize: 14 }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.border }
    }
    AppButton {
        objectName: "googleButton"
        Layout.fillWidth: true
        variant: "secondary"
        large: true
        iconName: "google"
        enabled: !area.busy
        text: area.kind === "signin_with" ? "Sign in with Google"
            : area.kind === "signup_with" ? "Sign up with Google" : "Continue with Google"
        onClicked: area.requested()
    }
}
