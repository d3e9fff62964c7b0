import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// "or" and the Google button under a form. Shown only when Google sign-in is configured
// for this build; `kind` picks the wording (signin_with, signup_with, continue_with). The
// button runs Google's sign-in in the system browser and hands on the ID token and nonce.
ColumnLayout {
    id: area
    property string kind: "continue_with"
    /// The form is busy: no second sign-in.
    property bool busy: false
    /// Ask Google for the credentials again (confirming an account deletion).
    property bool reauth: false
    property bool showDivider: true
    /// Google answered with an ID token (and the nonce the request carried).
    signal credential(string idToken, string nonce)
    visible: google.available
    Layout.fillWidth: true
    spacing: 12

    GoogleSignIn {
        id: google
        onFinished: (idToken, nonce) => area.credential(idToken, nonce)
    }
    // Leaving the screen ends a sign-in still waiting in the browser.
    Component.onDestruction: google.cancel()

    RowLayout {
        visible: area.showDivider
        Layout.fillWidth: true
        Layout.topMargin: 4
        spacing: 10
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.border }
        Text { text: "or"; color: Theme.textMuted; font.pixelSize: 14 }
        Rectangle { Layout.fillWidth: true; height: 1; color: Theme.border }
    }
    FormErrorBox { message: google.errorText }
    AuthSubmit {
        objectName: "googleButton"
        variant: "secondary"
        iconName: "google"
        busy: google.busy
        enabled: !area.busy && !google.busy
        text: google.label(area.kind)
        onClicked: area.reauth ? google.startReauth() : google.start()
    }
}
