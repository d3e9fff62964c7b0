import QtQuick
import QtQuick.Layouts
import Quorvy

// "A new game is waiting for you": open it or resign it.
Rectangle {
    id: banner
    property var matches
    property color accent: Theme.primary
    property int resignQuestion: 0
    readonly property var invitation: matches.invitation
    objectName: "gameInvitation"
    visible: (invitation.sessionId || "") !== ""
    implicitHeight: visible ? layout.implicitHeight + 28 : 0
    radius: Theme.radius
    color: Theme.tint(accent, Theme.dark ? 0.22 : 0.12)
    border.color: Theme.alpha(accent, 0.55)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: invitation.title || ""

    Connections {
        target: ConfirmService
        function onAnswered(id, yes) {
            if (id !== banner.resignQuestion) return
            banner.resignQuestion = 0
            if (yes) banner.matches.resignSession(banner.invitation.sessionId)
        }
    }

    GridLayout {
        id: layout
        x: 16; y: 14
        width: parent.width - 32
        columns: Viewport.narrow ? 1 : 3
        columnSpacing: 12
        rowSpacing: 10
        Picture { visible: !Viewport.narrow; kind: "games"; key: banner.invitation.gameId || ""; size: 40 }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            Text { Layout.fillWidth: true; text: banner.invitation.title || ""; wrapMode: Text.Wrap; font.weight: Font.Bold; color: Theme.text }
            Text { Layout.fillWidth: true; text: banner.invitation.text || ""; wrapMode: Text.Wrap; color: Theme.text; font.pixelSize: 15 }
        }
        Row {
            spacing: 8
            AppButton {
                objectName: "openInvitation"
                text: "Open game"
                accent: banner.accent
                onClicked: banner.matches.openGame(banner.invitation.sessionId, banner.invitation.gameId)
            }
            AppButton {
                text: "Resign"
                variant: "ghost"
                iconName: "flag"
                onClicked: banner.resignQuestion = ConfirmService.askQml("Resign game", banner.invitation.question, "Resign", "Cancel", true)
            }
        }
    }
}
