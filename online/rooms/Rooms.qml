import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The room list: a sign-in pitch for anonymous players, else the viewer's rooms.
Item {
    id: page
    objectName: "roomsScreen"
    implicitHeight: column.implicitHeight + 56
    RoomListController { id: controller }

    RoomDialog {
        id: dialog
        onSaved: (room) => Router.navigate("/rooms/" + encodeURIComponent(room.id))
    }
    FocusReturn { popup: dialog }

    ColumnLayout {
        id: column
        x: Math.max(16, (parent.width - 1000) / 2)
        y: 24
        width: Math.min(1000, parent.width - 32)
        spacing: 18

        // Anonymous: why and how to get online.
        ColumnLayout {
            visible: controller.status === "pitch"
            Layout.fillWidth: true
            Layout.topMargin: Viewport.narrow ? 8 : 40
            spacing: 14
            Text {
                Layout.alignment: Qt.AlignHCenter
                text: "🎪"
                font.family: "Noto Color Emoji"
                font.pixelSize: 56
                Accessible.ignored: true
            }
            Text {
                Layout.fillWidth: true
                text: "Play with friends online"
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: Theme.headingFont; font.pixelSize: Viewport.narrow ? 28 : 38; font.weight: Font.Bold
                color: Theme.text
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                Layout.preferredWidth: Math.min(620, column.width)
                Layout.alignment: Qt.AlignHCenter
                text: "Create a room, share one link, and play board games together live — on any device. Sign in to create rooms, or join a friend's room with their invite link."
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.textMuted
                font.pixelSize: 17
            }
            GridLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: Viewport.narrow
                columns: Viewport.narrow ? 1 : 2
                columnSpacing: 10
                rowSpacing: 10
                AppButton { objectName: "pitchSignIn"; Layout.fillWidth: true; text: "Sign in"; iconName: "key"; large: true; onClicked: Router.navigate("/signin") }
                AppButton { Layout.fillWidth: true; text: "Create account"; variant: "secondary"; iconName: "user-plus"; large: true; onClicked: Router.navigate("/signup") }
            }
        }

        // Signed in or guest.
        RowLayout {
            visible: controller.status !== "pitch" && controller.status !== "waiting"
            Layout.fillWidth: true
            spacing: 12
            IconButton { iconName: "arrow-left"; label: "Back to games"; onClicked: Router.navigate("/") }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Text {
                    objectName: "roomsTitle"
                    Layout.fillWidth: true
                    text: "Game rooms"
                    wrapMode: Text.Wrap
                    font.family: Theme.headingFont; font.pixelSize: Viewport.narrow ? 28 : 34; font.weight: Font.Bold
                    color: Theme.text
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text { Layout.fillWidth: true; text: controller.subtitle; color: Theme.textMuted; wrapMode: Text.Wrap }
            }
            AppButton {
                objectName: "createRoomButton"
                visible: controller.signedIn && !Viewport.narrow
                text: "Create room"
                iconName: "plus"
                onClicked: dialog.openCreate()
            }
            AppButton {
                visible: controller.guest && !Viewport.narrow
                text: "Create account"
                iconName: "user-plus"
                onClicked: Router.navigate("/signup")
            }
        }
        // On a phone the action gets its own row under the title.
        AppButton {
            objectName: controller.signedIn ? "createRoomButtonNarrow" : "createAccountNarrow"
            visible: Viewport.narrow && (controller.signedIn || controller.guest) && controller.status !== "waiting"
            Layout.fillWidth: true
            text: controller.signedIn ? "Create room" : "Create account"
            iconName: controller.signedIn ? "plus" : "user-plus"
            onClicked: controller.signedIn ? dialog.openCreate() : Router.navigate("/signup")
        }

        // Loading
        Repeater {
            model: controller.status === "loading" ? 3 : 0
            delegate: RoomPlaceholder { Layout.fillWidth: true; Layout.preferredHeight: 120 }
        }

        // Failure
        Rectangle {
            visible: controller.status === "error"
            Layout.fillWidth: true
            implicitHeight: errorRow.implicitHeight + 28
            radius: Theme.radius
            color: Theme.tint(Theme.danger, Theme.dark ? 0.22 : 0.1)
            border.color: Theme.alpha(Theme.danger, 0.5)
            Accessible.role: Accessible.AlertMessage
            Accessible.name: controller.errorText
            RowLayout {
                id: errorRow
                x: 16; y: 14
                width: parent.width - 32
                spacing: 12
                Icon { name: "alert"; color: Theme.danger }
                Text { Layout.fillWidth: true; text: controller.errorText; wrapMode: Text.Wrap; color: Theme.text; font.weight: Font.DemiBold }
                AppButton { objectName: "retryRooms"; text: "Retry"; variant: "secondary"; iconName: "refresh"; onClicked: controller.reload() }
            }
        }

        // Empty
        ColumnLayout {
            visible: controller.status === "ready" && controller.rooms.length === 0
            Layout.fillWidth: true
            Layout.topMargin: 24
            spacing: 10
            Text { Layout.alignment: Qt.AlignHCenter; text: "🎈"; font.family: "Noto Color Emoji"; font.pixelSize: 48; Accessible.ignored: true }
            Text {
                Layout.fillWidth: true
                text: "No rooms yet"
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.headingFont; font.pixelSize: 26; font.weight: Font.Bold
                color: Theme.text
            }
            Text {
                Layout.fillWidth: true
                text: controller.emptyText
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.textMuted
            }
            AppButton {
                visible: controller.signedIn
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 6
                text: "Create room"
                iconName: "plus"
                onClicked: dialog.openCreate()
            }
        }

        // The rooms
        GridLayout {
            visible: controller.status === "ready" && controller.rooms.length > 0
            Layout.fillWidth: true
            columns: column.width > 900 ? 3 : column.width > 560 ? 2 : 1
            columnSpacing: 14
            rowSpacing: 14
            Repeater {
                model: controller.rooms
                delegate: RoomCard {
                    required property var modelData
                    required property int index
                    objectName: "roomCard" + index
                    room: modelData
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.preferredWidth: 1
                }
            }
        }
    }
}
