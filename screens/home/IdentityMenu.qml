import QtQuick
import QtQuick.Controls
import Quorvy

// The identity menu: who is playing, and a way to manage the local profiles.
Popup {
    id: menu
    padding: 8
    closePolicy: Viewport.narrow ? (Popup.CloseOnEscape | Popup.CloseOnPressOutside) : (Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent)
    Overlay.modal: Rectangle { color: Theme.alpha("#000000", 0.45) }
    background: Rectangle { radius: 14; color: Theme.surface; border.color: Theme.border }
    contentItem: Column {
        spacing: 2
        Accessible.role: Accessible.PopupMenu
        Accessible.name: "Profile and account"
        Text {
            text: "Playing as"
            leftPadding: 10; topPadding: 6; bottomPadding: 4
            font.pixelSize: 13; font.weight: Font.Bold
            color: Theme.textMuted
        }
        Repeater {
            model: AppStore.profiles
            delegate: ItemDelegate {
                required property var modelData
                readonly property bool chosen: AppStore.activeProfile && AppStore.activeProfile.id === modelData.id
                width: menu.availableWidth
                Accessible.name: modelData.name
                Accessible.checked: chosen
                onClicked: { ProfileActions.select(modelData.id); menu.close() }
                contentItem: Row {
                    spacing: 10
                    Avatar { avatarKey: modelData.avatarKey; size: 28; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: modelData.name; color: Theme.text; font.weight: Font.DemiBold
                        width: menu.availableWidth - 80; elide: Text.ElideRight
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Icon { name: "check"; visible: chosen; color: Theme.primary; anchors.verticalCenter: parent.verticalCenter }
                }
                background: Rectangle { radius: 10; color: parent.hovered ? Theme.alpha(Theme.primary, 0.1) : "transparent" }
            }
        }
        Rectangle { width: menu.availableWidth; height: 1; color: Theme.border }
        ItemDelegate {
            width: menu.availableWidth
            text: "Manage profiles"
            onClicked: { menu.close(); Router.navigate("/profiles") }
            contentItem: Row {
                spacing: 10
                Icon { name: "users"; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
                Text { text: "Manage profiles"; color: Theme.text; font.weight: Font.DemiBold; anchors.verticalCenter: parent.verticalCenter }
            }
            background: Rectangle { radius: 10; color: parent.hovered ? Theme.alpha(Theme.primary, 0.1) : "transparent" }
        }
    }
}
