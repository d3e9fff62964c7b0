import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// First start: how to play, and the first local profile.
Flickable {
    id: page
    objectName: "welcomeScreen"
    contentHeight: column.implicitHeight + 64
    clip: true
    boundsBehavior: Flickable.StopAtBounds

    ColumnLayout {
        id: column
        width: Math.min(860, page.width - 32)
        x: (page.width - width) / 2
        y: Viewport.narrow ? 16 : 40
        // On a phone-sized window everything is a little tighter, so the first button shows
        // without scrolling.
        spacing: Viewport.narrow ? 12 : 18

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: Viewport.narrow ? 52 : 72; height: width; radius: width / 2
            color: Theme.alpha(Theme.primary, 0.15)
            Icon { anchors.centerIn: parent; name: "brain"; size: Viewport.narrow ? 28 : 38; color: Theme.primaryInk }
        }
        Text {
            Layout.fillWidth: true
            text: "Welcome to Quorvy"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Theme.headingFont; font.pixelSize: Viewport.narrow ? 30 : 42; font.weight: Font.Bold
            lineHeight: 0.8
            color: Theme.text
        }
        Text {
            Layout.fillWidth: true
            Layout.maximumWidth: 560
            Layout.alignment: Qt.AlignHCenter
            text: "Pick how you want to play. You can switch or add an account later — nothing is locked in."
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.textMuted
            font.pixelSize: Viewport.narrow ? 15 : 17
        }

        GridLayout {
            // Offline there is one card: narrower, centred.
            Layout.fillWidth: true
            Layout.maximumWidth: AppStore.onlineAvailable ? 860 : 480
            Layout.alignment: Qt.AlignHCenter
            Layout.topMargin: 8
            columns: AppStore.onlineAvailable && page.width > 720 ? 2 : 1
            columnSpacing: 18
            rowSpacing: 18

            WelcomeCard {
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                title: "Just play"
                text: "Create a local profile on this device. The fastest way to start."
                points: ["Every solo game, puzzle and coach mode", "Scores and streaks saved on this device",
                         "No email, no account, works offline"]
                AppButton {
                    text: "Create a local profile"
                    iconName: "plus"
                    large: true
                    Layout.fillWidth: true
                    objectName: "createLocalProfileButton"
                    onClicked: editor.openNew()
                }
            }
            WelcomeCard {
                visible: AppStore.onlineAvailable
                Layout.fillWidth: true
                Layout.alignment: Qt.AlignTop
                title: "Play online"
                text: "Create an account to play with friends and keep your games everywhere."
                points: ["Play live with friends in rooms", "Your progress follows you to every device",
                         "Leaderboards, challenges and rematches"]
                AppButton { text: "Create an account"; large: true; Layout.fillWidth: true; onClicked: Router.navigate("/signup") }
                AppButton { text: "I already have an account"; variant: "secondary"; Layout.fillWidth: true; onClicked: Router.navigate("/signin") }
            }
        }
        AppButton {
            visible: AppStore.profiles.length > 0
            Layout.alignment: Qt.AlignHCenter
            variant: "ghost"
            iconName: "users"
            text: "Use an existing profile on this device"
            objectName: "useExistingProfileButton"
            onClicked: Router.navigate("/profiles")
        }
    }

    FocusScroller { flickable: page }
    FocusReturn { popup: editor }
    ProfileEditor {
        id: editor
        onSaved: Router.navigate("/", true)
    }
}
