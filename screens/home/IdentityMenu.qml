import QtQuick
import QtQuick.Controls
import Quorvy

// The identity menu: who is playing, a way to manage the local profiles, and with online
// features the account's section (sign in or up; or the identity and its actions).
Popup {
    id: menu
    objectName: "identityMenu"
    /// Who is online (IdentityMenuController of the header).
    property IdentityMenuController identity: null
    /// An online entry was chosen: signIn, signUp, rooms, report, reports, password, signOut, deleteAccount.
    signal onlineAction(string action)
    /// Opened from the keyboard: the first entry takes the focus, so arrows and Enter work at once.
    property bool fromKeyboard: false
    padding: 8
    // The menu takes the keyboard while open: Escape closes it, Tab and the arrows move through it.
    focus: true
    onOpened: if (fromKeyboard) Qt.callLater(() => entries.focusFirst())
    closePolicy: Viewport.narrow ? (Popup.CloseOnEscape | Popup.CloseOnPressOutside) : (Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent)
    Overlay.modal: Rectangle { color: Theme.alpha("#000000", 0.45) }
    background: Rectangle { radius: 14; color: Theme.surface; border.color: Theme.border }
    // Scrolls when the window is too short for every entry (many profiles, the online section).
    contentItem: Flickable {
        id: scroller
        implicitWidth: entries.implicitWidth
        implicitHeight: entries.implicitHeight
        contentWidth: width
        contentHeight: entries.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        FocusScroller { flickable: scroller }
        Column {
            id: entries
            width: scroller.width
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
            // Online: signed out, or the account or guest with what they can do.
            Column {
                id: online
                objectName: "onlineSection"
                readonly property string section: menu.identity ? menu.identity.onlineSection : ""
                visible: section !== ""
                width: menu.availableWidth
                spacing: 2
                function choose(action) { menu.close(); menu.onlineAction(action) }
                Rectangle { width: parent.width; height: 1; color: Theme.border }
                Text {
                    text: "Online"
                    leftPadding: 10; topPadding: 8; bottomPadding: 4
                    font.pixelSize: 13; font.weight: Font.Bold
                    color: Theme.textMuted
                }
                Text {
                    visible: online.section === "signedOut"
                    width: parent.width
                    text: "Sign in to play with friends in rooms and keep your games on every device."
                    wrapMode: Text.Wrap
                    leftPadding: 10; rightPadding: 10; bottomPadding: 4
                    font.pixelSize: 14
                    color: Theme.text
                }
                Row {
                    objectName: "onlineIdentity"
                    visible: online.section === "account" || online.section === "guest"
                    leftPadding: 10; topPadding: 2; bottomPadding: 6
                    spacing: 10
                    Avatar { avatarKey: menu.identity ? menu.identity.identityAvatar || "cat" : "cat"; size: 32; anchors.verticalCenter: parent.verticalCenter }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: menu.availableWidth - 60
                        Text {
                            width: parent.width
                            text: menu.identity ? menu.identity.identityName : ""
                            elide: Text.ElideRight
                            font.weight: Font.Bold
                            color: Theme.text
                        }
                        Text {
                            objectName: "identityDetail"
                            width: parent.width
                            text: menu.identity ? menu.identity.identityDetail : ""
                            wrapMode: Text.WrapAtWordBoundaryOrAnywhere
                            font.pixelSize: 13
                            color: Theme.textMuted
                        }
                    }
                }
                MenuEntry {
                    objectName: "menuSignIn"; visible: online.section === "signedOut"
                    width: parent.width; entries: entries; text: "Sign in"; iconName: "key"
                    onClicked: online.choose("signIn")
                }
                MenuEntry {
                    objectName: "menuSignUp"; visible: online.section === "signedOut" || online.section === "guest"
                    width: parent.width; entries: entries; text: "Create an account"; iconName: "user-plus"
                    onClicked: online.choose("signUp")
                }
                MenuEntry {
                    objectName: "menuRooms"; visible: online.section === "account" || online.section === "guest"
                    width: parent.width; entries: entries; text: "My rooms"; iconName: "users"
                    onClicked: online.choose("rooms")
                }
                MenuEntry {
                    objectName: "menuReport"
                    visible: online.section === "account" || online.section === "guest"
                    width: parent.width; entries: entries; text: "Report an issue"; iconName: "flag"
                    onClicked: online.choose("report")
                }
                MenuEntry {
                    objectName: "menuReports"
                    visible: online.section === "account" || online.section === "guest"
                    width: parent.width; entries: entries; text: "My reports"; iconName: "mail"
                    onClicked: online.choose("reports")
                }
                MenuEntry {
                    objectName: "menuPassword"; visible: online.section === "account"
                    width: parent.width; entries: entries; text: menu.identity ? menu.identity.passwordEntry : ""; iconName: "lock"
                    onClicked: online.choose("password")
                }
                MenuEntry {
                    objectName: "menuSignOut"; visible: online.section === "account"
                    width: parent.width; entries: entries; text: "Sign out"; iconName: "logout"; dangerous: true
                    onClicked: online.choose("signOut")
                }
                MenuEntry {
                    objectName: "menuDeleteAccount"; visible: online.section === "account"
                    width: parent.width; entries: entries; text: "Delete account"; iconName: "trash"; dangerous: true
                    onClicked: online.choose("deleteAccount")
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
}
