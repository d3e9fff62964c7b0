import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// One player of the room: avatar with an online dot, name and badges, presence line, and
// the row menu with what the viewer may do.
Item {
    id: row
    property var member: ({})
    property color accent: Theme.primary
    signal removeRequested(string memberId, string name)
    signal blockRequested(string memberId, string name)
    signal challengeRequested(string memberId, string name)
    implicitHeight: 56

    Item {
        id: avatarBox
        width: 44; height: 44
        anchors.verticalCenter: parent.verticalCenter
        Avatar { anchors.fill: parent; avatarKey: row.member.avatarKey || "cat"; size: 44 }
        Rectangle {
            width: 14; height: 14; radius: 7
            anchors { right: parent.right; bottom: parent.bottom }
            color: row.member.isOnline ? Theme.success : Theme.alpha(Theme.textMuted, 0.6)
            border.width: 2
            border.color: Theme.surface
        }
    }
    Column {
        anchors { left: avatarBox.right; leftMargin: 12; right: menuButton.left; rightMargin: 8; verticalCenter: parent.verticalCenter }
        spacing: 2
        Row {
            width: parent.width
            spacing: 6
            Text {
                id: nameText
                width: Math.min(implicitWidth, parent.width - badges.width - 6)
                text: row.member.displayName || ""
                elide: Text.ElideRight
                font.weight: Font.Bold
                color: Theme.text
            }
            Row {
                id: badges
                spacing: 6
                anchors.verticalCenter: nameText.verticalCenter
                Icon { name: "crown"; size: 16; visible: row.member.isAdmin === true; color: "#d97706"; anchors.verticalCenter: parent.verticalCenter }
                Rectangle {
                    visible: row.member.isViewer === true
                    width: youText.implicitWidth + 12; height: 20; radius: 10
                    color: Theme.accentFill(row.accent)
                    Text { id: youText; anchors.centerIn: parent; text: "You"; font.pixelSize: 12; font.weight: Font.Bold; color: Theme.onAccent(row.accent) }
                }
                Rectangle {
                    visible: row.member.isGuest === true
                    width: guestText.implicitWidth + 12; height: 20; radius: 10
                    color: Theme.surfaceAlt
                    border.color: Theme.border
                    Text { id: guestText; anchors.centerIn: parent; text: "Guest"; font.pixelSize: 12; font.weight: Font.Bold; color: Theme.textMuted }
                }
            }
        }
        Text {
            width: parent.width
            text: row.member.line || ""
            elide: Text.ElideRight
            font.pixelSize: 14
            color: row.member.isOnline ? Theme.success : Theme.textMuted
        }
    }
    IconButton {
        id: menuButton
        objectName: "memberMenu-" + (row.member.memberId || "")
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        visible: row.member.canRemove === true || row.member.canBlock === true || row.member.canChallenge === true
        iconName: "dots"
        label: "Actions for " + (row.member.displayName || "")
        onClicked: menu.open()
        Menu {
            id: menu
            y: menuButton.height
            x: menuButton.width - width
            MenuItem {
                text: "Remove from room"
                visible: row.member.canRemove === true
                // A hidden item must not take the arrow keys either.
                enabled: visible
                height: visible ? implicitHeight : 0
                onTriggered: row.removeRequested(row.member.memberId, row.member.displayName)
            }
            MenuItem {
                text: "Block from room"
                visible: row.member.canBlock === true
                // A hidden item must not take the arrow keys either.
                enabled: visible
                height: visible ? implicitHeight : 0
                onTriggered: row.blockRequested(row.member.memberId, row.member.displayName)
            }
            MenuItem {
                text: "Challenge to a game"
                visible: row.member.canChallenge === true
                // A hidden item must not take the arrow keys either.
                enabled: visible
                height: visible ? implicitHeight : 0
                onTriggered: row.challengeRequested(row.member.memberId, row.member.displayName)
            }
        }
        FocusReturn { popup: menu; fallback: menuButton }
    }
}
