import QtQuick
import QtQuick.Controls
import Quorvy

// The profile chooser: who is playing today. Choosing a tile plays; in managing mode it
// opens the editor for that profile.
Flickable {
    id: page
    objectName: "profilesScreen"
    contentHeight: column.implicitHeight + 64
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
    readonly property int tile: width < 420 ? 136 : 150
    property bool managing: false

    // Nobody to choose: the welcome screen instead (later, not inside a change signal).
    function checkEmpty() {
        if (AppStore.initialized && AppStore.profiles.length === 0) Qt.callLater(() => Router.navigate("/welcome", true))
    }
    Component.onCompleted: checkEmpty()
    Connections {
        target: AppStore
        function onProfilesChanged() { page.checkEmpty() }
    }

    Column {
        id: column
        width: Math.min(900, page.width - 32)
        x: (page.width - width) / 2
        y: AppStore.hasActiveProfile ? 16 : 40
        spacing: 16

        IconButton {
            objectName: "profilesBack"
            visible: AppStore.hasActiveProfile
            iconName: "arrow-left"
            label: "Back to games"
            onClicked: Router.navigate("/")
        }
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72; height: 72; radius: 36
            color: Theme.alpha(Theme.primary, 0.15)
            Icon { anchors.centerIn: parent; name: "brain"; size: 38; color: Theme.primaryInk }
        }
        Text {
            width: parent.width
            text: "Who's playing today?"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Theme.headingFont; font.pixelSize: page.width < 480 ? 32 : 40; font.weight: Font.Bold
            color: Theme.text
            Accessible.role: Accessible.Heading
        }
        Text {
            width: parent.width
            text: "Pick your profile to save scores and keep your streaks"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.textMuted
            font.pixelSize: 17
        }
        Flow {
            readonly property int perRow: Math.max(1, Math.floor((column.width + 16) / (page.tile + 16)))
            width: Math.min(perRow, AppStore.profiles.length + 1) * (page.tile + 16) - 16
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16
            topPadding: 12
            Repeater {
                model: AppStore.profiles
                delegate: ProfileTile {
                    required property var modelData
                    objectName: "profileTile-" + modelData.id
                    width: page.tile
                    label: modelData.name
                    avatarKey: modelData.avatarKey
                    managing: page.managing
                    onClicked: {
                        if (page.managing) {
                            editor.openFor(modelData)
                        } else if (ProfileActions.pick(modelData.id)) {
                            Router.navigate("/", true)
                        }
                    }
                }
            }
            ProfileTile {
                objectName: "addProfileTile"
                width: page.tile
                label: "Add profile"
                adding: true
                onClicked: editor.openNew()
            }
        }
        AppButton {
            id: manageButton
            objectName: "manageProfilesButton"
            anchors.horizontalCenter: parent.horizontalCenter
            variant: "ghost"
            iconName: page.managing ? "check" : "pencil"
            text: page.managing ? "Done managing" : "Manage profiles"
            onClicked: page.managing = !page.managing
        }
    }

    FocusScroller { flickable: page }
    FocusReturn { popup: editor; fallback: manageButton }
    ProfileEditor {
        id: editor
        // A new profile is already active: off to play. After an edit the chooser stays.
        onSaved: (created) => { if (created) Router.navigate("/", true) }
    }
}
