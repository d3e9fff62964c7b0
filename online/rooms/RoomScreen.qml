import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// A room: header and connection status, banners for a closed channel, the invite link,
// the players and, when there are any, name reclaims and blocked players.
Item {
    id: page
    objectName: "roomScreen"
    implicitHeight: column.implicitHeight + 56
    RoomController {
        id: controller
        roomId: Router.params.roomId || ""
    }
    readonly property color accent: controller.accent
    readonly property bool wide: column.width > 820
    property int leaveQuestion: 0

    RoomDialog {
        id: dialog
        onSaved: (room) => controller.roomSaved(room)
        onDeleted: controller.roomDeleted()
    }
    FocusReturn { popup: dialog }

    // Challenges, invitations and games in progress.
    RoomMatchesController {
        id: roomMatches
        roomId: controller.status === "ready" ? controller.roomId : ""
        canChallenge: controller.canChallenge
        defaultGameId: controller.room.defaultGameId || ""
    }
    ChallengeDialog { id: challengeDialog; matches: roomMatches; accent: page.accent }
    FocusReturn { popup: challengeDialog }

    Connections {
        target: ConfirmService
        function onAnswered(id, yes) {
            if (id !== page.leaveQuestion) return
            page.leaveQuestion = 0
            if (yes) controller.leave()
        }
    }

    // The accent washes over the top of the screen.
    Rectangle {
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 260
        visible: controller.status === "ready"
        gradient: Gradient {
            GradientStop { position: 0; color: Theme.alpha(page.accent, Theme.dark ? 0.22 : 0.14) }
            GradientStop { position: 1; color: "transparent" }
        }
    }

    ColumnLayout {
        id: column
        x: Math.max(16, (parent.width - 1080) / 2)
        y: 24
        width: Math.min(1080, parent.width - 32)
        spacing: 16

        // Loading
        RoomPlaceholder { visible: controller.status === "loading"; Layout.fillWidth: true; Layout.preferredHeight: 140 }
        RoomPlaceholder { visible: controller.status === "loading"; Layout.fillWidth: true; Layout.preferredHeight: 280 }

        // Could not open
        Rectangle {
            objectName: "roomError"
            visible: controller.status === "error"
            Layout.fillWidth: true
            Layout.topMargin: 24
            implicitHeight: errorColumn.implicitHeight + 48
            radius: 24
            color: Theme.surface
            border.color: Theme.border
            ColumnLayout {
                id: errorColumn
                x: 24; y: 24
                width: parent.width - 48
                spacing: 10
                Icon { Layout.alignment: Qt.AlignHCenter; name: "alert"; size: 40; color: Theme.danger }
                Text {
                    Layout.fillWidth: true
                    text: "Could not open this room"
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.family: Theme.headingFont; font.pixelSize: 28; font.weight: Font.Bold
                    color: Theme.text
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    text: controller.errorText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.textMuted
                }
                AppButton {
                    objectName: "backToRoomsError"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 6
                    text: "Back to rooms"
                    iconName: "arrow-left"
                    onClicked: Router.navigate("/rooms")
                }
            }
        }

        // Header
        GridLayout {
            visible: controller.status === "ready"
            Layout.fillWidth: true
            columns: Viewport.narrow ? 2 : 4
            columnSpacing: 12
            rowSpacing: 10
            IconButton {
                objectName: "backToRooms"
                iconName: "arrow-left"
                label: "Back to rooms"
                onClicked: Router.navigate("/rooms")
            }
            RowLayout {
                Layout.fillWidth: true
                spacing: 12
                RoomEmoji { emoji: controller.roomEmoji; accent: page.accent; size: Viewport.narrow ? 48 : 60 }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        Text {
                            objectName: "roomTitle"
                            Layout.fillWidth: true
                            Layout.maximumWidth: implicitWidth + 1
                            text: controller.roomName
                            wrapMode: Text.Wrap
                            lineHeight: 0.85
                            font.family: Theme.headingFont; font.pixelSize: Viewport.narrow ? 24 : 32; font.weight: Font.Bold
                            color: Theme.text
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        Icon { name: "lock"; visible: controller.isLocked; color: Theme.textMuted; Accessible.ignored: false; Accessible.name: "Locked" }
                        Item { Layout.fillWidth: true }
                    }
                    RowLayout {
                        objectName: "roomStatus"
                        Layout.fillWidth: true
                        spacing: 6
                        Rectangle {
                            Layout.alignment: Qt.AlignTop
                            Layout.topMargin: 5
                            width: 10; height: 10; radius: 5
                            color: controller.connectionState === "live" ? Theme.success
                                 : controller.connectionState === "connecting" || controller.connectionState === "reconnecting" ? Theme.warning
                                 : controller.connectionState === "evicted" ? Theme.danger
                                 : Theme.textMuted
                        }
                        Text {
                            Layout.fillWidth: true
                            text: controller.connectionLabel + " · " + controller.onlineText
                            wrapMode: Text.Wrap
                            color: Theme.textMuted
                            font.weight: Font.DemiBold
                            font.pixelSize: 14
                        }
                    }
                }
            }
            AppButton {
                objectName: "roomSettingsButton"
                visible: controller.isAdmin
                Layout.columnSpan: Viewport.narrow ? 2 : 1
                Layout.alignment: Qt.AlignRight
                text: "Settings"
                variant: "secondary"
                accent: page.accent
                iconName: "pencil"
                onClicked: dialog.openSettings(controller.room, controller.isAdmin)
            }
            AppButton {
                objectName: "leaveRoomButton"
                visible: !controller.isAdmin
                Layout.columnSpan: Viewport.narrow ? 2 : 1
                Layout.alignment: Qt.AlignRight
                text: "Leave room"
                variant: "ghost"
                iconName: "logout"
                enabled: !controller.busy
                onClicked: page.leaveQuestion = ConfirmService.askQml("Leave room", "Leave this room? You can rejoin later with the invite link.", "Leave room", "Cancel", true)
            }
        }

        IncomingChallenges {
            objectName: "incomingChallenges"
            visible: controller.status === "ready" && roomMatches.notices.length > 0
            Layout.fillWidth: true
            matches: roomMatches
            accent: page.accent
        }

        // A closed channel
        Rectangle {
            objectName: "roomBanner"
            visible: controller.status === "ready" && controller.banner !== "none"
            Layout.fillWidth: true
            implicitHeight: bannerRow.implicitHeight + 28
            radius: Theme.radius
            color: Theme.tint(controller.banner === "evicted" ? Theme.danger : Theme.warning, Theme.dark ? 0.22 : 0.12)
            border.color: Theme.alpha(controller.banner === "evicted" ? Theme.danger : Theme.warning, 0.55)
            Accessible.role: Accessible.AlertMessage
            Accessible.name: bannerTitle.text
            GridLayout {
                id: bannerRow
                x: 16; y: 14
                width: parent.width - 32
                columns: Viewport.narrow ? 1 : 3
                columnSpacing: 12
                rowSpacing: 10
                Icon { name: controller.banner === "evicted" ? "ban" : "wifi-off"; color: Theme.text; visible: !Viewport.narrow }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    Text {
                        id: bannerTitle
                        Layout.fillWidth: true
                        text: controller.banner === "evicted" ? "This room is no longer available" : "This room is open in another tab"
                        wrapMode: Text.Wrap
                        font.weight: Font.Bold
                        color: Theme.text
                    }
                    Text {
                        Layout.fillWidth: true
                        text: controller.banner === "evicted" ? controller.evictionText
                                                              : "Only one tab can be active in a room at a time. Reload here to take over again."
                        wrapMode: Text.Wrap
                        color: Theme.text
                        font.pixelSize: 15
                    }
                }
                AppButton {
                    objectName: "bannerAction"
                    text: controller.banner === "evicted" ? "Back to rooms" : "Use this tab"
                    iconName: controller.banner === "evicted" ? "arrow-left" : "refresh"
                    accent: page.accent
                    onClicked: controller.banner === "evicted" ? Router.navigate("/rooms") : controller.useThisTab()
                }
            }
        }

        GameInvitation {
            visible: controller.status === "ready" && (roomMatches.invitation.sessionId || "") !== ""
            Layout.fillWidth: true
            matches: roomMatches
            accent: page.accent
        }

        GridLayout {
            visible: controller.status === "ready"
            Layout.fillWidth: true
            columns: page.wide ? 2 : 1
            columnSpacing: 16
            rowSpacing: 16

            // Left: the invite link, the games in progress and the challenges.
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 3
                Layout.alignment: Qt.AlignTop
                spacing: 16
                RoomPanel {
                    objectName: "invitePanel"
                    Layout.fillWidth: true
                    title: "Invite link"
                    Rectangle {
                        width: parent.width
                        height: linkText.implicitHeight + 20
                        radius: 12
                        color: Theme.surfaceAlt
                        border.color: Theme.border
                        TextEdit {
                            id: linkText
                            objectName: "inviteLink"
                            x: 12; y: 10
                            width: parent.width - 24
                            text: controller.shareLink
                            readOnly: true
                            selectByMouse: true
                            wrapMode: TextEdit.WrapAnywhere
                            color: Theme.text
                            selectionColor: Theme.primary
                            font.family: "monospace"
                            font.pixelSize: 14
                            Accessible.name: "Invite link"
                        }
                    }
                    AppButton {
                        objectName: "copyLinkButton"
                        text: controller.copied ? "Copied!" : "Copy link"
                        iconName: controller.copied ? "check" : "copy"
                        accent: page.accent
                        onClicked: controller.copyLink()
                    }
                }
                ChallengeArea {
                    Layout.fillWidth: true
                    matches: roomMatches
                    accent: page.accent
                    onLookingToPlay: challengeDialog.openFor("", "")
                }
            }

            // Right: who is here.
            ColumnLayout {
                Layout.fillWidth: true
                Layout.preferredWidth: 2
                Layout.alignment: Qt.AlignTop
                spacing: 16
                RoomPanel {
                    objectName: "playersPanel"
                    Layout.fillWidth: true
                    title: "Players"
                    note: controller.onlineText
                    spacing: 4
                    Text {
                        visible: controller.members.length === 0
                        width: parent.width
                        text: "Waiting for the room roster…"
                        wrapMode: Text.Wrap
                        color: Theme.textMuted
                    }
                    Repeater {
                        model: controller.members
                        delegate: MemberRow {
                            required property var modelData
                            width: parent.width
                            member: modelData
                            accent: page.accent
                            onRemoveRequested: (id) => controller.removeMember(id)
                            onBlockRequested: (id) => controller.blockMember(id)
                            onChallengeRequested: (id, name) => challengeDialog.openFor(id, name)
                        }
                    }
                }

                RoomPanel {
                    objectName: "reclaimPanel"
                    visible: controller.reclaims.length > 0
                    Layout.fillWidth: true
                    title: "Name reclaim requests"
                    Repeater {
                        model: controller.reclaims
                        delegate: ColumnLayout {
                            required property var modelData
                            width: parent.width
                            spacing: 6
                            Text { Layout.fillWidth: true; text: modelData.text; wrapMode: Text.Wrap; color: Theme.text; font.weight: Font.DemiBold }
                            Text { text: modelData.expires; color: Theme.textMuted; font.pixelSize: 14 }
                            Row {
                                visible: controller.isAdmin
                                spacing: 8
                                AppButton { text: "Approve"; iconName: "check"; accent: page.accent; onClicked: controller.approveReclaim(modelData.requestId) }
                                AppButton { text: "Reject"; variant: "ghost"; iconName: "close"; onClicked: controller.rejectReclaim(modelData.requestId) }
                            }
                        }
                    }
                }

                RoomPanel {
                    objectName: "blocksPanel"
                    visible: controller.isAdmin && controller.blocksLoaded && controller.blocks.length > 0
                    Layout.fillWidth: true
                    title: "Blocked players"
                    Text {
                        width: parent.width
                        text: "Blocking stops the same account from rejoining. For guests it is best-effort from the same browser — lock the room to fully stop new joins."
                        wrapMode: Text.Wrap
                        color: Theme.textMuted
                        font.pixelSize: 14
                    }
                    Repeater {
                        model: controller.blocks
                        delegate: RowLayout {
                            required property var modelData
                            width: parent.width
                            spacing: 10
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Text { Layout.fillWidth: true; text: modelData.name; elide: Text.ElideRight; font.weight: Font.Bold; color: Theme.text }
                                Text { Layout.fillWidth: true; text: modelData.line; wrapMode: Text.Wrap; color: Theme.textMuted; font.pixelSize: 14 }
                            }
                            AppButton { text: "Unblock"; variant: "secondary"; accent: page.accent; iconName: "unlock"; onClicked: controller.unblockMember(modelData.memberId) }
                        }
                    }
                }
            }
        }
    }
}
