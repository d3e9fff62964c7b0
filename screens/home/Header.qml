import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The bar above every screen in the shell: brand, sound and theme switches, identity chip.
Rectangle {
    id: header
    implicitHeight: 64
    color: Theme.alpha(Theme.surface, Theme.dark ? 0.85 : 0.9)
    Rectangle { anchors.bottom: parent.bottom; width: parent.width; height: 1; color: Theme.border }

    // The chip shows the active profile, else the account or guest, else "Guest" with the cat.
    IdentityMenuController { id: identity }
    readonly property string displayName: identity.chipName
    readonly property string avatarKey: identity.chipAvatar

    /// The account dialogs, for the identity menu and anyone else who offers them.
    function openPasswordDialog() { passwordDialog.open() }
    function openDeleteAccount() { deleteDialog.open() }
    /// The issue-report dialogs ("Report an issue", "My reports"), mounted by the main window.
    function openReportIssue() { IssueDialogs.openReport() }
    function openMyReports() { IssueDialogs.openMyReports() }
    function onlineAction(action) {
        switch (action) {
        case "signIn": Router.navigate("/signin", false, { from: Router.location }); break
        case "signUp": Router.navigate("/signup"); break
        case "rooms": Router.navigate("/rooms"); break
        case "report": openReportIssue(); break
        case "reports": openMyReports(); break
        case "password": openPasswordDialog(); break
        case "signOut": identity.signOut(); break
        case "deleteAccount": openDeleteAccount(); break
        }
    }
    PasswordDialog { id: passwordDialog }
    DeleteAccountDialog { id: deleteDialog }
    FocusReturn { popup: passwordDialog; fallback: chip }
    FocusReturn { popup: deleteDialog; fallback: chip }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 12
        spacing: 6

        AbstractButton {
            id: brand
            objectName: "brandLink"
            Accessible.name: "Quorvy"
            Accessible.role: Accessible.Link
            onClicked: Router.navigate("/")
            contentItem: Row {
                spacing: 10
                Picture { kind: "favicon"; size: 36; anchors.verticalCenter: parent.verticalCenter; Accessible.name: "Quorvy" }
                Text {
                    text: "Quorvy"
                    visible: header.width > 420
                    font.family: Theme.headingFont; font.pixelSize: 26; font.weight: Font.Bold
                    color: Theme.text
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
            // The focus ring around the brand, like every other control of the bar.
            background: Rectangle {
                x: -6; y: -4
                width: parent.width + 12; height: parent.height + 8
                radius: 12
                color: "transparent"
                border.width: 2
                border.color: Theme.primaryInk
                visible: brand.visualFocus
            }
        }
        Item { Layout.fillWidth: true }

        IconButton {
            iconName: AppStore.soundEnabled ? "sound-on" : "sound-off"
            label: AppStore.soundEnabled ? "Mute sounds" : "Enable sounds"
            onClicked: ProfileActions.toggleSound()
        }
        IconButton {
            iconName: Theme.dark ? "sun" : "moon"
            label: Theme.dark ? "Switch to light mode" : "Switch to dark mode"
            onClicked: ProfileActions.toggleTheme()
        }
        AbstractButton {
            id: chip
            objectName: "identityChip"
            Accessible.name: "Profile and account"
            hoverEnabled: true
            implicitHeight: 44
            leftPadding: 5
            rightPadding: header.width > 360 ? 14 : 5
            onClicked: {
                if (menu.opened) {
                    menu.close()
                } else {
                    menu.fromKeyboard = chip.visualFocus
                    menu.open()
                }
            }
            contentItem: Row {
                spacing: 8
                Item {
                    width: 34; height: 34
                    anchors.verticalCenter: parent.verticalCenter
                    Avatar { avatarKey: header.avatarKey; size: 34 }
                    // A signed-in account: a small globe on the avatar.
                    Rectangle {
                        objectName: "signedInBadge"
                        visible: identity.signedInBadge
                        width: 18; height: 18; radius: 9
                        x: 22; y: 20
                        color: Theme.primaryFill
                        border.color: Theme.surface
                        border.width: 2
                        Accessible.role: Accessible.Indicator
                        Accessible.name: "Signed in"
                        Icon { anchors.centerIn: parent; name: "globe"; size: 12; color: Theme.primaryText }
                        HoverHandler { id: badgeHover }
                        ToolTip.visible: badgeHover.hovered
                        ToolTip.text: "Signed in"
                        ToolTip.delay: 400
                    }
                }
                Text {
                    text: header.displayName
                    visible: header.width > 360
                    elide: Text.ElideRight
                    width: Math.min(implicitWidth, 140)
                    font.weight: Font.Bold
                    color: Theme.text
                    anchors.verticalCenter: parent.verticalCenter
                }
                // A server-side guest: the "Guest" tag after the name.
                Rectangle {
                    objectName: "guestTag"
                    visible: identity.guestTag && header.width > 360
                    width: guestText.implicitWidth + 14; height: 22; radius: 11
                    anchors.verticalCenter: parent.verticalCenter
                    color: Theme.alpha(Theme.primary, 0.14)
                    Text {
                        id: guestText
                        anchors.centerIn: parent
                        text: "Guest"
                        font.pixelSize: 12; font.weight: Font.Bold
                        color: Theme.primaryInk
                    }
                }
            }
            background: Rectangle {
                radius: height / 2
                color: chip.hovered || menu.opened ? Theme.alpha(Theme.primary, 0.12) : Theme.surfaceAlt
                border.color: chip.visualFocus ? Theme.primaryInk : Theme.border
                border.width: chip.visualFocus ? 2 : 1
            }
            // Hangs under the chip on wide windows; a sheet over a scrim on narrow ones.
            IdentityMenu {
                id: menu
                identity: identity
                onOnlineAction: (action) => header.onlineAction(action)
                parent: Viewport.narrow ? Overlay.overlay : chip
                modal: Viewport.narrow
                dim: Viewport.narrow
                width: Viewport.narrow ? (parent ? parent.width : 360) : 260
                // Never taller than the window: the entries scroll instead.
                height: Math.min(implicitHeight, Viewport.narrow ? (parent ? parent.height - 24 : implicitHeight)
                                                                 : (header.Window.window ? header.Window.window.height - header.height - 16 : implicitHeight))
                x: Viewport.narrow ? 0 : chip.width - width
                y: Viewport.narrow ? (parent ? parent.height - height : 0) : chip.height + 8
            }
            FocusReturn { popup: menu; fallback: chip }
        }
    }
}
