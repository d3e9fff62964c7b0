import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Making a challenge: to one member ("Challenge {name}") or to the whole room ("Looking to
// play"). Game, its options, and for open requests the number of players.
Dialog {
    id: dialog
    objectName: "challengeDialog"
    property var matches
    property color accent: Theme.primary
    property string targetId: ""
    property string targetName: ""
    property string gameId: ""
    property string timeControl: "none"
    property string grid: "4x4"
    property string theme: "animals"
    property int players: 2
    readonly property var playerChoices: matches ? matches.playerChoices(gameId) : []

    function openFor(memberId, name) {
        targetId = memberId || ""
        targetName = name || ""
        gameId = matches.initialGame()
        timeControl = "none"
        grid = "4x4"
        theme = "animals"
        players = 2
        matches.clearDialogError()
        open()
    }

    Connections {
        target: dialog.matches
        function onChallengeSent() { dialog.close() }
    }

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(600, (parent ? parent.width : 600) - 24)
    height: Math.min(implicitHeight, (parent ? parent.height : implicitHeight) - 24)
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape
    title: targetId !== "" ? "Challenge " + targetName : "Looking to play"
    padding: 22
    topPadding: 8
    onOpened: firstGame.forceActiveFocus()

    background: Rectangle { radius: 22; color: Theme.surface; border.color: Theme.border }
    header: ColumnLayout {
        spacing: 4
        Text {
            Layout.fillWidth: true
            Layout.margins: 22
            Layout.bottomMargin: 0
            text: dialog.title
            wrapMode: Text.Wrap
            font.family: Theme.headingFont; font.pixelSize: 26; font.weight: Font.Bold
            color: Theme.text
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            Layout.fillWidth: true
            Layout.leftMargin: 22
            Layout.rightMargin: 22
            text: dialog.targetId !== "" ? "Pick a game — they get a direct invitation only they can accept."
                                         : "Pick a game — everyone in the room can see and join this request."
            wrapMode: Text.Wrap
            color: Theme.textMuted
        }
    }

    contentItem: Flickable {
        id: flick
        implicitHeight: fields.implicitHeight
        contentWidth: width
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        FocusScroller { flickable: flick }

        ColumnLayout {
            id: fields
            width: parent.width
            spacing: 8

            Text { text: "Game"; font.weight: Font.Bold; color: Theme.text }
            Flow {
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: dialog.matches ? dialog.matches.onlineGames() : []
                    delegate: ChoiceChip {
                        id: gameChip
                        required property var modelData
                        required property int index
                        objectName: "challengeGame-" + modelData.id
                        text: modelData.name
                        pictureKey: modelData.id
                        accent: dialog.accent
                        chosen: dialog.gameId === modelData.id
                        onClicked: dialog.gameId = modelData.id
                        Component.onCompleted: if (index === 0) firstGame.target = gameChip
                    }
                }
                QtObject {
                    id: firstGame
                    property Item target
                    function forceActiveFocus() { if (target) target.forceActiveFocus() }
                }
            }

            // Chess: the time control, under its category headings.
            Text { visible: dialog.gameId === "chess"; text: "Time control"; font.weight: Font.Bold; color: Theme.text; Layout.topMargin: 8 }
            Repeater {
                model: dialog.gameId === "chess" ? dialog.matches.timeControlGroups() : []
                delegate: ColumnLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 4
                    Text { text: modelData.category; color: Theme.textMuted; font.pixelSize: 13; font.weight: Font.Bold }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 6
                        Repeater {
                            model: modelData.controls
                            delegate: ChoiceChip {
                                required property var modelData
                                objectName: "timeControl-" + modelData.id
                                text: modelData.label
                                detail: modelData.detail
                                accent: dialog.accent
                                chosen: dialog.timeControl === modelData.id
                                onClicked: dialog.timeControl = modelData.id
                            }
                        }
                    }
                }
            }

            // Memory Match: board size and theme.
            Text { visible: dialog.gameId === "memory-match"; text: "Board size"; font.weight: Font.Bold; color: Theme.text; Layout.topMargin: 8 }
            Flow {
                visible: dialog.gameId === "memory-match"
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: dialog.gameId === "memory-match" ? dialog.matches.boardSizes() : []
                    delegate: ChoiceChip {
                        required property var modelData
                        text: modelData.label
                        detail: modelData.description
                        accent: dialog.accent
                        chosen: dialog.grid === modelData.id
                        onClicked: dialog.grid = modelData.id
                    }
                }
            }
            Text { visible: dialog.gameId === "memory-match"; text: "Theme"; font.weight: Font.Bold; color: Theme.text; Layout.topMargin: 8 }
            Flow {
                visible: dialog.gameId === "memory-match"
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: dialog.gameId === "memory-match" ? dialog.matches.memoryThemes() : []
                    delegate: ChoiceChip {
                        required property var modelData
                        text: modelData.label
                        accent: dialog.accent
                        chosen: dialog.theme === modelData.id
                        onClicked: dialog.theme = modelData.id
                    }
                }
            }

            // Open requests only: how many seats.
            Text {
                visible: dialog.targetId === "" && dialog.playerChoices.length > 1
                text: "Players"; font.weight: Font.Bold; color: Theme.text; Layout.topMargin: 8
            }
            Flow {
                visible: dialog.targetId === "" && dialog.playerChoices.length > 1
                Layout.fillWidth: true
                spacing: 6
                Repeater {
                    model: dialog.targetId === "" ? dialog.playerChoices : []
                    delegate: ChoiceChip {
                        required property var modelData
                        objectName: "challengePlayers-" + modelData
                        text: String(modelData)
                        accent: dialog.accent
                        chosen: dialog.players === modelData
                        onClicked: dialog.players = modelData
                    }
                }
            }

            Text {
                objectName: "challengeDialogError"
                visible: dialog.matches && dialog.matches.dialogError !== ""
                Layout.fillWidth: true
                text: dialog.matches ? dialog.matches.dialogError : ""
                wrapMode: Text.Wrap
                color: Theme.accentText(Theme.danger)
                font.weight: Font.DemiBold
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 36
        Row {
            id: buttons
            anchors { right: parent.right; rightMargin: 22; verticalCenter: parent.verticalCenter }
            spacing: 8
            AppButton { text: "Cancel"; variant: "ghost"; onClicked: dialog.close() }
            AppButton {
                objectName: "sendChallenge"
                text: dialog.targetId !== "" ? "Send challenge" : "Post request"
                iconName: "swords"
                accent: dialog.accent
                enabled: dialog.matches && !dialog.matches.sending
                onClicked: {
                    const variant = dialog.gameId === "chess" ? dialog.matches.variantFor("chess", dialog.timeControl)
                                  : dialog.gameId === "memory-match" ? dialog.matches.variantFor("memory-match", dialog.grid, dialog.theme)
                                  : dialog.matches.variantFor(dialog.gameId)
                    dialog.matches.createChallenge(dialog.gameId, variant, dialog.targetId,
                                                   dialog.targetId !== "" ? 2 : dialog.players)
                }
            }
        }
    }
}
