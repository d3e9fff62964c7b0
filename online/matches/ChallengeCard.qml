import QtQuick
import QtQuick.Layouts
import Quorvy

// One open challenge: the game with its option tags, who made it, seats and time left, and
// what the viewer can do about it.
Rectangle {
    id: card
    property var challenge: ({})
    property color accent: Theme.primary
    signal acceptRequested(string challengeId)
    signal secondaryRequested(string challengeId, string action)
    signal cancelRequested(string challengeId)
    objectName: "challengeCard-" + (challenge.challengeId || "")
    implicitHeight: layout.implicitHeight + 24
    radius: 16
    color: Theme.surfaceAlt
    border.color: Theme.border

    GridLayout {
        id: layout
        x: 12; y: 12
        width: parent.width - 24
        columns: Viewport.narrow ? 1 : 2
        columnSpacing: 12
        rowSpacing: 8
        RowLayout {
            Layout.fillWidth: true
            spacing: 10
            Picture { kind: "games"; key: card.challenge.gameId || ""; size: 40; Layout.alignment: Qt.AlignTop }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 2
                Flow {
                    Layout.fillWidth: true
                    spacing: 6
                    Text { text: card.challenge.gameName || ""; font.weight: Font.Bold; font.pixelSize: 16; color: Theme.text }
                    Repeater {
                        model: card.challenge.tags || []
                        delegate: Rectangle {
                            required property string modelData
                            height: 22; width: tagText.implicitWidth + 14; radius: 11
                            color: Theme.alpha(card.accent, 0.16)
                            Text { id: tagText; anchors.centerIn: parent; text: parent.modelData; font.pixelSize: 12; font.weight: Font.Bold; color: Theme.accentText(card.accent) }
                        }
                    }
                }
                Text { Layout.fillWidth: true; text: card.challenge.who || ""; wrapMode: Text.Wrap; color: Theme.text; font.pixelSize: 14 }
                Row {
                    spacing: 12
                    Row {
                        spacing: 4
                        Icon { name: "users"; size: 14; color: Theme.textMuted; anchors.verticalCenter: parent.verticalCenter }
                        Text { text: card.challenge.seats || ""; color: Theme.textMuted; font.pixelSize: 13; font.weight: Font.DemiBold }
                    }
                    Row {
                        visible: (card.challenge.timeLeft || "") !== ""
                        spacing: 4
                        Icon { name: "timer"; size: 14; color: Theme.textMuted; anchors.verticalCenter: parent.verticalCenter }
                        Text { text: card.challenge.timeLeft || ""; color: Theme.textMuted; font.pixelSize: 13; font.weight: Font.DemiBold }
                    }
                }
            }
        }
        Flow {
            Layout.alignment: Viewport.narrow ? Qt.AlignLeft : Qt.AlignRight
            spacing: 8
            AppButton {
                objectName: "acceptChallenge"
                visible: card.challenge.accept === true
                enabled: card.challenge.busy !== true
                text: "Accept"
                iconName: "check"
                accent: card.accent
                onClicked: card.acceptRequested(card.challenge.challengeId)
            }
            AppButton {
                objectName: "secondaryChallenge"
                visible: (card.challenge.secondary || "") !== ""
                enabled: card.challenge.busy !== true
                text: card.challenge.secondary || ""
                variant: "ghost"
                onClicked: card.secondaryRequested(card.challenge.challengeId, card.challenge.secondary)
            }
            AppButton {
                objectName: "cancelChallenge"
                visible: card.challenge.cancel === true
                enabled: card.challenge.busy !== true
                text: "Cancel"
                variant: "ghost"
                iconName: "close"
                onClicked: card.cancelRequested(card.challenge.challengeId)
            }
            Text {
                visible: card.challenge.waiting === true
                text: "Waiting for players…"
                color: Theme.textMuted
                font.weight: Font.DemiBold
                font.pixelSize: 14
            }
        }
    }
}
