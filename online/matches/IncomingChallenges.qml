import QtQuick
import QtQuick.Layouts
import Quorvy

// Challenges that just arrived for the viewer, over the room screen.
Column {
    id: notices
    property var matches
    property color accent: Theme.primary
    spacing: 8
    Accessible.role: Accessible.Grouping
    Accessible.name: "Incoming challenges"

    Repeater {
        model: notices.matches.viewerId !== "" ? notices.matches.notices : []
        delegate: Rectangle {
            required property var modelData
            objectName: "notice-" + modelData.challengeId
            width: notices.width
            implicitHeight: row.implicitHeight + 20
            radius: 16
            color: Theme.surface
            border.color: Theme.alpha(notices.accent, 0.6)
            border.width: 2
            Accessible.role: Accessible.AlertMessage
            Accessible.name: modelData.line
            GridLayout {
                id: row
                x: 12; y: 10
                width: parent.width - 24
                columns: Viewport.narrow ? 1 : 2
                columnSpacing: 10
                rowSpacing: 8
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    Picture { kind: "games"; key: modelData.gameId; size: 36 }
                    Text { Layout.fillWidth: true; text: modelData.line; wrapMode: Text.Wrap; font.weight: Font.Bold; color: Theme.text }
                }
                Row {
                    spacing: 8
                    AppButton {
                        objectName: "noticeAccept"
                        text: modelData.targeted ? "Accept" : "Join"
                        accent: notices.accent
                        onClicked: notices.matches.noticeAccept(modelData.challengeId)
                    }
                    AppButton {
                        text: modelData.targeted ? "Decline" : "Dismiss"
                        variant: "ghost"
                        onClicked: modelData.targeted ? notices.matches.noticeDecline(modelData.challengeId)
                                                      : notices.matches.noticeDismiss(modelData.challengeId)
                    }
                }
            }
        }
    }
}
