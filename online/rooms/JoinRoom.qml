import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Joining a friend's room from its invite link.
Flickable {
    id: page
    objectName: "joinScreen"
    contentHeight: column.implicitHeight + 64
    clip: true
    boundsBehavior: Flickable.StopAtBounds
    ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
    FocusScroller { flickable: page }

    JoinController {
        id: controller
        roomCode: Router.params.roomCode || ""
    }
    readonly property color accent: controller.status === "ready" || controller.status === "locked" ? controller.accent : Theme.primary

    ColumnLayout {
        id: column
        width: Math.min(520, page.width - 32)
        x: (page.width - width) / 2
        y: Viewport.narrow ? 20 : 56
        spacing: 16

        Picture { kind: "favicon"; size: 48; Layout.alignment: Qt.AlignHCenter; Accessible.name: "Quorvy" }

        // Finding
        ColumnLayout {
            visible: controller.status === "finding"
            Layout.fillWidth: true
            Layout.topMargin: 24
            spacing: 12
            BusyIndicator { Layout.alignment: Qt.AlignHCenter; running: parent.visible }
            Text { Layout.alignment: Qt.AlignHCenter; text: "Finding the room…"; color: Theme.textMuted; font.pixelSize: 17 }
        }

        // Not found
        Rectangle {
            objectName: "roomNotFound"
            visible: controller.status === "notFound"
            Layout.fillWidth: true
            implicitHeight: notFound.implicitHeight + 48
            radius: 24
            color: Theme.surface
            border.color: Theme.border
            ColumnLayout {
                id: notFound
                x: 24; y: 24
                width: parent.width - 48
                spacing: 10
                Text { Layout.alignment: Qt.AlignHCenter; text: "🔍"; font.family: "Noto Color Emoji"; font.pixelSize: 44; Accessible.ignored: true }
                Text {
                    Layout.fillWidth: true
                    text: "Room not found"
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.headingFont; font.pixelSize: 28; font.weight: Font.Bold
                    color: Theme.text
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Layout.fillWidth: true
                    text: controller.notFoundText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.textMuted
                }
                AppButton {
                    objectName: "exploreGames"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 6
                    text: "Explore games instead"
                    iconName: "gamepad"
                    onClicked: Router.navigate("/")
                }
            }
        }

        // The room
        Rectangle {
            objectName: "joinCard"
            visible: controller.status === "ready" || controller.status === "locked"
            Layout.fillWidth: true
            implicitHeight: card.implicitHeight + 48
            radius: 24
            color: Theme.surface
            border.color: Theme.alpha(page.accent, 0.5)
            border.width: 2
            ColumnLayout {
                id: card
                x: 24; y: 28
                width: parent.width - 48
                spacing: 12

                RoomEmoji { Layout.alignment: Qt.AlignHCenter; emoji: controller.roomEmoji; accent: page.accent; size: 72 }
                Text {
                    objectName: "joinRoomName"
                    Layout.fillWidth: true
                    text: controller.roomName
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.family: Theme.headingFont; font.pixelSize: Viewport.narrow ? 26 : 32; font.weight: Font.Bold
                    color: Theme.text
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    Layout.alignment: Qt.AlignHCenter
                    text: controller.playersText
                    color: Theme.textMuted
                    font.weight: Font.DemiBold
                }

                Text {
                    objectName: "lockedText"
                    visible: controller.status === "locked"
                    Layout.fillWidth: true
                    text: "This room is locked and not accepting new players right now."
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.text
                }

                BusyIndicator {
                    visible: controller.status === "ready" && controller.mode === "unknown"
                    running: visible
                    Layout.alignment: Qt.AlignHCenter
                }

                // Signed in
                ColumnLayout {
                    visible: controller.status === "ready" && controller.mode === "signedIn"
                    Layout.fillWidth: true
                    spacing: 12
                    Text { Layout.alignment: Qt.AlignHCenter; text: controller.joiningAsText; color: Theme.text; font.weight: Font.Bold }
                    AppButton {
                        objectName: "joinRoomButton"
                        Layout.fillWidth: true
                        large: true
                        accent: page.accent
                        text: "Join room"
                        iconName: "user-plus"
                        enabled: !controller.busy
                        onClicked: controller.join()
                    }
                }

                // Guest
                ColumnLayout {
                    visible: controller.status === "ready" && controller.mode === "guest"
                    Layout.fillWidth: true
                    spacing: 10

                    // A local profile
                    ColumnLayout {
                        visible: controller.pickingProfile
                        Layout.fillWidth: true
                        spacing: 8
                        Text { text: "Who's playing?"; font.weight: Font.Bold; color: Theme.text }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            Repeater {
                                model: controller.profiles
                                delegate: AbstractButton {
                                    id: profileButton
                                    required property var modelData
                                    required property int index
                                    readonly property bool chosen: controller.selectedProfileId === modelData.id
                                    objectName: "joinProfile" + index
                                    hoverEnabled: true
                                    implicitHeight: 48
                                    leftPadding: 6
                                    rightPadding: 14
                                    Accessible.role: Accessible.Button
                                    Accessible.name: modelData.name
                                    Accessible.checkable: true
                                    Accessible.checked: chosen
                                    onClicked: controller.selectedProfileId = modelData.id
                                    contentItem: Row {
                                        spacing: 8
                                        Avatar { avatarKey: profileButton.modelData.avatarKey; size: 36; anchors.verticalCenter: parent.verticalCenter }
                                        Text {
                                            text: profileButton.modelData.name
                                            font.weight: Font.Bold
                                            color: Theme.text
                                            anchors.verticalCenter: parent.verticalCenter
                                        }
                                    }
                                    background: Rectangle {
                                        radius: height / 2
                                        color: profileButton.chosen ? Theme.alpha(page.accent, 0.15) : profileButton.hovered ? Theme.alpha(Theme.text, 0.06) : Theme.surfaceAlt
                                        border.width: profileButton.chosen || profileButton.visualFocus ? 2 : 1
                                        border.color: profileButton.chosen || profileButton.visualFocus ? Theme.accentText(page.accent) : Theme.border
                                    }
                                }
                            }
                        }
                        AppButton {
                            objectName: "differentName"
                            variant: "ghost"
                            text: "Use a different name"
                            onClicked: controller.useDifferentName()
                        }
                    }

                    // A free identity
                    ColumnLayout {
                        visible: !controller.pickingProfile
                        Layout.fillWidth: true
                        spacing: 8
                        Row {
                            Layout.alignment: Qt.AlignHCenter
                            spacing: 12
                            Avatar { avatarKey: controller.guestAvatar; size: 64; anchors.verticalCenter: parent.verticalCenter }
                            Text {
                                width: Math.min(implicitWidth, column.width - 140)
                                text: controller.guestName.trim() !== "" ? controller.guestName : "Pick your look"
                                elide: Text.ElideRight
                                font.family: Theme.headingFont; font.pixelSize: 24; font.weight: Font.Bold
                                color: Theme.text
                                anchors.verticalCenter: parent.verticalCenter
                            }
                        }
                        Text { text: "Your name"; font.weight: Font.Bold; color: Theme.text }
                        TextField {
                            id: guestName
                            objectName: "guestNameField"
                            Layout.fillWidth: true
                            text: controller.guestName
                            placeholderText: "e.g. PixelNinja"
                            maximumLength: controller.guestNameMax
                            leftPadding: 14
                            rightPadding: 14
                            color: Theme.text
                            placeholderTextColor: Theme.textMuted
                            selectionColor: Theme.primary
                            font.pixelSize: 16
                            Accessible.name: "Your name"
                            onTextEdited: controller.guestName = text
                            onAccepted: controller.joinAsGuest()
                            background: Rectangle {
                                implicitHeight: 44
                                radius: 12
                                color: Theme.surfaceAlt
                                border.width: guestName.activeFocus || controller.nameError !== "" ? 2 : 1
                                border.color: controller.nameError !== "" ? Theme.danger : guestName.activeFocus ? Theme.accentText(page.accent) : Theme.border
                            }
                        }
                        Text { text: "Choose an avatar"; font.weight: Font.Bold; color: Theme.text; Layout.topMargin: 4 }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 6
                            Repeater {
                                model: ProfileActions.avatarKeys()
                                delegate: AbstractButton {
                                    id: avatarButton
                                    required property string modelData
                                    readonly property bool chosen: controller.guestAvatar === modelData
                                    objectName: "joinAvatar-" + modelData
                                    width: 48; height: 48
                                    hoverEnabled: true
                                    Accessible.name: "Avatar " + modelData
                                    Accessible.role: Accessible.Button
                                    Accessible.checkable: true
                                    Accessible.checked: chosen
                                    onClicked: controller.guestAvatar = modelData
                                    background: Rectangle {
                                        radius: width / 2
                                        color: avatarButton.chosen ? Theme.alpha(page.accent, 0.15) : avatarButton.hovered ? Theme.alpha(Theme.text, 0.06) : "transparent"
                                        border.width: avatarButton.chosen || avatarButton.visualFocus ? 3 : 0
                                        border.color: Theme.accentText(page.accent)
                                    }
                                    contentItem: Item { Avatar { anchors.centerIn: parent; avatarKey: avatarButton.modelData; size: 40 } }
                                }
                            }
                        }
                        AppButton {
                            visible: controller.profiles.length > 0
                            variant: "ghost"
                            text: "Back to my profiles"
                            iconName: "arrow-left"
                            onClicked: controller.backToProfiles()
                        }
                    }

                    Text {
                        objectName: "guestNameError"
                        visible: controller.nameError !== ""
                        Layout.fillWidth: true
                        text: controller.nameError
                        wrapMode: Text.Wrap
                        color: Theme.danger
                        font.pixelSize: 14
                        font.weight: Font.DemiBold
                    }
                    AppButton {
                        objectName: "guestJoinButton"
                        Layout.fillWidth: true
                        Layout.topMargin: 4
                        large: true
                        accent: page.accent
                        text: "Join & play"
                        iconName: "play"
                        enabled: !controller.busy
                        onClicked: controller.joinAsGuest()
                    }
                    // "Register" is a link for the pointer; the line takes the focus for the keyboard.
                    Text {
                        id: registerLine
                        objectName: "registerLink"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        textFormat: Text.StyledText
                        color: Theme.textMuted
                        font.pixelSize: 14
                        linkColor: Theme.accentText(page.accent)
                        text: "No account needed. <a href=\"/signup\"><b>Register</b></a> to keep your name and game history on every device."
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Link
                        Accessible.name: "Register"
                        onLinkActivated: (link) => Router.navigate(link)
                        Keys.onReturnPressed: Router.navigate("/signup")
                        Keys.onEnterPressed: Router.navigate("/signup")
                        Keys.onSpacePressed: Router.navigate("/signup")
                        HoverHandler { cursorShape: registerLine.hoveredLink !== "" ? Qt.PointingHandCursor : Qt.ArrowCursor }
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: -4
                            radius: 6
                            color: "transparent"
                            border.width: 2
                            border.color: Theme.accentText(page.accent)
                            visible: registerLine.activeFocus
                        }
                    }
                }

                Rectangle {
                    objectName: "joinError"
                    visible: controller.errorText !== ""
                    Layout.fillWidth: true
                    implicitHeight: joinError.implicitHeight + 20
                    radius: 12
                    color: Theme.tint(Theme.danger, Theme.dark ? 0.22 : 0.1)
                    border.color: Theme.alpha(Theme.danger, 0.5)
                    Accessible.role: Accessible.AlertMessage
                    Accessible.name: controller.errorText
                    Text {
                        id: joinError
                        x: 12; y: 10
                        width: parent.width - 24
                        text: controller.errorText
                        wrapMode: Text.Wrap
                        color: Theme.text
                        font.weight: Font.DemiBold
                    }
                }
            }
        }
    }

    // The taken-name dialog.
    Dialog {
        id: conflict
        objectName: "nameTakenDialog"
        parent: Overlay.overlay
        anchors.centerIn: parent
        width: Math.min(460, (parent ? parent.width : 460) - 24)
        modal: true
        focus: true
        visible: controller.conflictOpen
        closePolicy: Popup.CloseOnEscape
        onRejected: controller.closeConflict()
        onClosed: if (controller.conflictOpen) controller.closeConflict()
        padding: 22
        background: Rectangle { radius: 22; color: Theme.surface; border.color: Theme.border }
        header: Text {
            text: "That name is taken"
            padding: 22
            bottomPadding: 0
            font.family: Theme.headingFont; font.pixelSize: 26; font.weight: Font.Bold
            color: Theme.text
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        contentItem: ColumnLayout {
            spacing: 10
            Text {
                Layout.fillWidth: true
                text: "Someone in this room is already called “" + controller.conflictName + "”."
                wrapMode: Text.Wrap
                color: Theme.text
                font.weight: Font.DemiBold
            }
            Text {
                Layout.fillWidth: true
                text: "If that was you on another device, you can ask to reclaim the name — the room admin (or the original player) approves it. Requests expire after 48 hours and cannot be approved while the other player is online."
                wrapMode: Text.Wrap
                color: Theme.textMuted
                font.pixelSize: 15
            }
            Text {
                objectName: "reclaimError"
                visible: controller.reclaimError !== ""
                Layout.fillWidth: true
                text: controller.reclaimError
                wrapMode: Text.Wrap
                color: Theme.danger
                font.weight: Font.DemiBold
            }
        }
        footer: Item {
            implicitHeight: conflictButtons.implicitHeight + 44
            Flow {
                id: conflictButtons
                x: 22; y: 22
                width: parent.width - 44
                spacing: 10
                layoutDirection: Qt.RightToLeft
                AppButton {
                    objectName: "requestReclaim"
                    text: "That was me — request reclaim"
                    accent: page.accent
                    enabled: !controller.busy
                    onClicked: controller.requestReclaim()
                }
                AppButton {
                    objectName: "pickDifferentName"
                    text: "Pick a different name"
                    variant: "ghost"
                    onClicked: { controller.closeConflict(); controller.useDifferentName() }
                }
            }
        }
    }
    FocusReturn { popup: conflict }
}
