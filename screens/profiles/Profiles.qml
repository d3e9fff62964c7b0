import QtQuick
import QtQuick.Controls
import Quorvy

// The profile chooser: who is playing today.
Flickable {
    id: page
    contentHeight: column.implicitHeight + 64
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    readonly property int tile: 150

    Column {
        id: column
        width: Math.min(900, page.width - 32)
        x: (page.width - width) / 2
        y: 40
        spacing: 16

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 72; height: 72; radius: 36
            color: Theme.alpha(Theme.primary, 0.15)
            Icon { anchors.centerIn: parent; name: "brain"; size: 38; color: Theme.primary }
        }
        Text {
            width: parent.width
            text: "Who's playing today?"
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.headingFont; font.pixelSize: 40; font.weight: Font.Bold
            color: Theme.text
        }
        Text {
            width: parent.width
            text: "Pick your profile to save scores and keep your streaks"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.textMuted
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
                    width: page.tile
                    label: modelData.name
                    avatarKey: modelData.avatarKey
                    onClicked: {
                        ProfileActions.select(modelData.id)
                        Router.navigate("/", true)
                    }
                }
            }
            ProfileTile {
                width: page.tile
                label: "Add profile"
                adding: true
                onClicked: editor.open()
            }
        }
    }

    ProfileEditor {
        id: editor
        onSaved: Router.navigate("/", true)
    }
}
