import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Choosing pass-and-play players: local profiles and typed guests, up to `maxPlayers`.
ColumnLayout {
    id: setup
    property var players: []
    property int maxPlayers: 2
    property color accent: Theme.primary
    signal playersEdited(var players)
    readonly property bool full: players.length >= maxPlayers
    spacing: 10
    width: parent ? parent.width : implicitWidth

    Text { text: "Players (" + setup.players.length + "/" + setup.maxPlayers + ")"; font.weight: Font.Bold; color: Theme.text }
    Flow {
        Layout.fillWidth: true
        spacing: 6
        Text { visible: setup.players.length === 0; text: "Add at least 2 players to start"; color: Theme.textMuted; font.pixelSize: 14 }
        Repeater {
            model: setup.players
            delegate: Rectangle {
                required property var modelData
                required property int index
                height: 38; radius: 19
                width: chip.implicitWidth + 14
                color: Theme.alpha(setup.accent, 0.12)
                Row {
                    id: chip
                    anchors.verticalCenter: parent.verticalCenter
                    x: 5
                    spacing: 6
                    Avatar { avatarKey: modelData.avatarKey; size: 28; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: modelData.name; font.weight: Font.DemiBold; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
                    Text { visible: modelData.profileId == null; text: "guest"; font.pixelSize: 12; color: Theme.textMuted; anchors.verticalCenter: parent.verticalCenter }
                    IconButton {
                        width: 28; height: 28
                        iconName: "close"
                        label: "Remove " + modelData.name
                        anchors.verticalCenter: parent.verticalCenter
                        onClicked: setup.playersEdited(Widgets.removePlayer(setup.players, index))
                    }
                }
            }
        }
    }
    Text { text: "Tap a profile to add or remove them"; color: Theme.textMuted; font.pixelSize: 14 }
    Flow {
        Layout.fillWidth: true
        spacing: 6
        Repeater {
            model: AppStore.profiles
            delegate: AbstractButton {
                id: profileButton
                required property var modelData
                readonly property bool playing: Widgets.hasProfile(setup.players, modelData.id)
                enabled: playing || !setup.full
                checkable: true
                checked: playing
                hoverEnabled: true
                Accessible.name: modelData.name + (playing ? ", playing" : ", add")
                Accessible.checked: playing
                implicitHeight: 40
                implicitWidth: pr.implicitWidth + 20
                onClicked: setup.playersEdited(Widgets.toggleProfile(setup.players, modelData, setup.maxPlayers))
                background: Rectangle {
                    radius: 20
                    color: profileButton.playing ? Theme.alpha(setup.accent, 0.18) : Theme.surface
                    border.color: profileButton.playing || profileButton.visualFocus ? Theme.accentText(setup.accent) : Theme.border
                    border.width: profileButton.visualFocus ? 2 : 1
                    opacity: profileButton.enabled ? 1 : 0.5
                }
                contentItem: Row {
                    id: pr
                    spacing: 6
                    Avatar { avatarKey: profileButton.modelData.avatarKey; size: 26; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: profileButton.modelData.name; color: Theme.text; font.weight: Font.DemiBold; anchors.verticalCenter: parent.verticalCenter }
                    Icon { name: profileButton.playing ? "check" : "plus"; size: 14; color: Theme.accentText(setup.accent); anchors.verticalCenter: parent.verticalCenter }
                    Text { text: profileButton.playing ? "Playing" : "Add"; font.pixelSize: 13; color: Theme.accentText(setup.accent); anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        TextField {
            id: guestName
            Layout.fillWidth: true
            placeholderText: "Guest name"
            maximumLength: 16
            color: Theme.text
            placeholderTextColor: Theme.textMuted
            Accessible.name: "Guest name"
            onAccepted: addGuest.clicked()
            background: Rectangle { radius: 12; color: Theme.surfaceAlt; border.color: guestName.activeFocus ? Theme.accentText(setup.accent) : Theme.border; border.width: guestName.activeFocus ? 2 : 1 }
        }
        AppButton {
            id: addGuest
            text: "Add guest"
            variant: "secondary"
            accent: setup.accent
            enabled: guestName.text.trim() !== "" && !setup.full
            onClicked: {
                if (!enabled) return
                setup.playersEdited(Widgets.addGuest(setup.players, guestName.text, setup.maxPlayers))
                guestName.text = ""
            }
        }
    }
}
