import QtQuick
import QtQuick.Controls
import Quorvy

// The identity menu: who is playing, and a way to manage the local profiles.
Popup {
    id: menu
    objectName: "identityMenu"
    /// Opened from the keyboard: the first entry takes the focus, so arrows and Enter work at once.
    property bool fromKeyboard: false
    padding: 8
    // The menu takes the keyboard while open: Escape closes it, Tab and the arrows move through it.
    focus: true
    onOpened: if (fromKeyboard) Qt.callLater(() => entries.focusFirst())
    closePolicy: Viewport.narrow ? (Popup.CloseOnEscape | Popup.CloseOnPressOutside) : (Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent)
    Overlay.modal: Rectangle { color: Theme.alpha("#000000", 0.45) }
    background: Rectangle { radius: 14; color: Theme.surface; border.color: Theme.border }
    contentItem: Column {
        id: entries
        spacing: 2
        function focusFirst() {
            for (let i = 0; i < children.length; ++i)
                if (children[i].activeFocusOnTab && children[i].visible) { children[i].forceActiveFocus(Qt.TabFocusReason); return }
        }
        // Up and Down step through the entries.
        function step(from, forward) {
            const next = from.nextItemInFocusChain(forward)
            if (next && menu.contentItem && isInside(next)) next.forceActiveFocus(forward ? Qt.TabFocusReason : Qt.BacktabFocusReason)
        }
        function isInside(item) {
            for (let p = item; p; p = p.parent) if (p === entries) return true
            return false
        }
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
                readonly property bool chosen: !!AppStore.activeProfile && AppStore.activeProfile.id === modelData.id
                id: entry
                width: menu.availableWidth
                Keys.onUpPressed: entries.step(entry, false)
                Keys.onDownPressed: entries.step(entry, true)
                Accessible.name: modelData.name
                Accessible.checked: chosen
                onClicked: { ProfileActions.switchTo(modelData.id); menu.close() }
                contentItem: Row {
                    spacing: 10
                    Avatar { avatarKey: modelData.avatarKey; size: 28; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        text: modelData.name; color: Theme.text; font.weight: Font.DemiBold
                        width: menu.availableWidth - 80; elide: Text.ElideRight
                        anchors.verticalCenter: parent.verticalCenter
                    }
                    Icon { name: "check"; visible: chosen; color: Theme.primaryInk; anchors.verticalCenter: parent.verticalCenter }
                }
                background: Rectangle {
                    radius: 10
                    color: entry.hovered ? Theme.alpha(Theme.primary, 0.1) : "transparent"
                    border.width: entry.visualFocus ? 2 : 0
                    border.color: Theme.primaryInk
                }
            }
        }
        Rectangle { width: menu.availableWidth; height: 1; color: Theme.border }
        ItemDelegate {
            id: manage
            width: menu.availableWidth
            text: "Manage profiles"
            Keys.onUpPressed: entries.step(manage, false)
            Keys.onDownPressed: entries.step(manage, true)
            onClicked: { menu.close(); Router.navigate("/profiles") }
            contentItem: Row {
                spacing: 10
                Icon { name: "users"; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
                Text { text: "Manage profiles"; color: Theme.text; font.weight: Font.DemiBold; anchors.verticalCenter: parent.verticalCenter }
            }
            background: Rectangle {
                radius: 10
                color: manage.hovered ? Theme.alpha(Theme.primary, 0.1) : "transparent"
                border.width: manage.visualFocus ? 2 : 0
                border.color: Theme.primaryInk
            }
        }
        Text {
            objectName: "aboutText"
            width: menu.availableWidth
            text: "Quorvy " + Qt.application.version
            leftPadding: 10; topPadding: 6; bottomPadding: 2
            font.pixelSize: 12
            color: Theme.textMuted
        }
    }
}
