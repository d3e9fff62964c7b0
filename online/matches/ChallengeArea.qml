import QtQuick
import QtQuick.Layouts
import Quorvy

// The room's games in progress (the viewer's) and its open challenges.
ColumnLayout {
    id: area
    property var matches
    property color accent: Theme.primary
    signal lookingToPlay()
    spacing: 16
    property int resignQuestion: 0
    property string resignSession: ""

    Connections {
        target: ConfirmService
        function onAnswered(id, yes) {
            if (id !== area.resignQuestion) return
            area.resignQuestion = 0
            if (yes) area.matches.resignSession(area.resignSession)
        }
    }

    RoomPanel {
        objectName: "gamesInProgressPanel"
        visible: area.matches.gamesInProgress.length > 0
        Layout.fillWidth: true
        title: "Your games in progress"
        Repeater {
            model: area.matches.gamesInProgress
            delegate: RowLayout {
                required property var modelData
                width: parent.width
                spacing: 8
                Picture { kind: "games"; key: modelData.gameId; size: 32 }
                Text { Layout.fillWidth: true; text: modelData.gameName; elide: Text.ElideRight; font.weight: Font.Bold; color: Theme.text }
                AppButton {
                    objectName: "openGame-" + modelData.sessionId
                    text: "Open game"
                    accent: area.accent
                    onClicked: area.matches.openGame(modelData.sessionId, modelData.gameId)
                }
                AppButton {
                    text: "Resign"
                    variant: "ghost"
                    iconName: "flag"
                    onClicked: {
                        area.resignSession = modelData.sessionId
                        area.resignQuestion = ConfirmService.askQml("Resign game", modelData.question, "Resign", "Cancel", true)
                    }
                }
            }
        }
    }

    RoomPanel {
        objectName: "challengesPanel"
        Layout.fillWidth: true
        title: "Challenges"
        AppButton {
            objectName: "lookingToPlayButton"
            visible: area.matches.canChallenge
            text: "Looking to play"
            iconName: "swords"
            accent: area.accent
            onClicked: area.lookingToPlay()
        }
        Text {
            objectName: "noChallenges"
            visible: area.matches.cards.length === 0
            width: parent.width
            text: "No open challenges right now. Challenge a player from the roster, or post a “Looking to play” request for the whole room."
            wrapMode: Text.Wrap
            color: Theme.textMuted
        }
        // Keyed by challenge id: the countdown refreshes the cards every second, and a model of
        // whole cards would rebuild them each time, taking the focus from a keyboard user's button.
        Repeater {
            model: area.matches.cards.map((c) => c.challengeId)
            delegate: ChallengeCard {
                required property string modelData
                width: parent.width
                challenge: area.matches.cards.find((c) => c.challengeId === modelData) || ({})
                accent: area.accent
                onAcceptRequested: (id) => area.matches.accept(id)
                onSecondaryRequested: (id, action) => action === "Decline" ? area.matches.decline(id) : area.matches.dismiss(id)
                onCancelRequested: (id) => area.matches.cancel(id)
            }
        }
    }
}
