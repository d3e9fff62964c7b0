import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The screen every turn quiz shares: the game's option rows and the mode row with the
// players, the HUD, the question card over the answer grid, and the end panel. A game
// gives its controller, its option rows (`gameOptions`) and, when its questions carry
// a picture, how to draw it (`displayComponent`, reading the controller's `display`).
// The game creates its controller in place (`controller: XController { session: page.gameSession }`).
GamePage {
    id: page
    property GameSession gameSession: GameSession { game: page.game }
    property TurnQuizController controller
    property alias gameOptions: gameOptionColumn.data
    property Component displayComponent: null
    property bool keyboardUsed: false
    readonly property bool multi: controller && controller.mode === "multi"

    backAction: controller && controller.phase !== "menu" ? function() { controller.backToMenu() } : null

    hud: [
        Rectangle {
            visible: page.multi && page.controller.phase === "playing"
            implicitHeight: 38
            implicitWidth: chipRow.implicitWidth + 20
            radius: 19
            color: Theme.alpha(page.accent, 0.16)
            border.color: Theme.alpha(page.accent, 0.4)
            Accessible.role: Accessible.StaticText
            Accessible.name: (page.controller.activeParticipant.name || "") + " answers"
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                Avatar { avatarKey: page.controller.activeParticipant.avatarKey || "cat"; size: 26; anchors.verticalCenter: parent.verticalCenter }
                Text { text: page.controller.activeParticipant.name || ""; font.weight: Font.Bold; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
            }
        },
        HudPill {
            visible: page.controller.phase !== "menu"
            iconName: "star"; label: page.controller.counterLabel
            value: page.controller.questionNumber + "/" + page.controller.totalQuestions
            tone: "accent"; accent: page.accent
        },
        HudPill {
            visible: !page.multi && page.controller.phase !== "menu"
            iconName: "check"; label: "Correct"; value: page.controller.correct
            accent: page.accent
        }
    ]

    GameMenu {
        visible: page.controller.phase === "menu"
        accent: page.accent
        playLabel: page.controller.startLabel
        playDisabled: !page.controller.canStart
        bestText: page.controller.bestText
        howToPlay: page.controller.howToPlay
        onPlay: page.controller.startGame()

        Column { id: gameOptionColumn; width: parent.width; spacing: 16 }
        OptionGroup {
            label: "Mode"
            accent: page.accent
            options: page.controller.modeOptions
            selected: page.controller.mode
            onChanged: (id) => page.controller.mode = id
        }
        PlayersSetup {
            visible: page.multi
            maxPlayers: 4
            accent: page.accent
            players: page.controller.participants
            onPlayersEdited: (players) => page.controller.participants = players
        }
    }

    FocusScope {
        id: playArea
        visible: page.controller.phase !== "menu"
        width: parent ? parent.width : 0
        implicitHeight: playColumn.implicitHeight
        height: implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Pane
        Accessible.name: "Question"

        Connections {
            target: page.controller
            function onChanged() { Qt.callLater(playArea.takeFocus) }
        }
        function takeFocus() {
            if (page.controller.phase === "playing" && playArea.visible && !playArea.activeFocus) playArea.forceActiveFocus()
        }
        onVisibleChanged: takeFocus()
        Keys.onPressed: (event) => {
            const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right" }
            if (event.key >= Qt.Key_1 && event.key <= Qt.Key_9) {
                page.controller.pickIndex(event.key - Qt.Key_1)
            } else if (dirs[event.key] !== undefined) {
                page.keyboardUsed = true
                page.controller.moveFocus(dirs[event.key])
            } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                page.keyboardUsed = true
                page.controller.activateFocus()
            } else {
                return
            }
            event.accepted = true
        }

        ColumnLayout {
            id: playColumn
            width: parent.width
            spacing: 18

            // How far the round has got: answered questions out of the round's total.
            Rectangle {
                id: roundProgress
                objectName: "roundProgress"
                readonly property int total: Math.max(1, page.controller.totalQuestions)
                readonly property int answered: Math.min(total, page.controller.index + (page.controller.revealed ? 1 : 0))
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(560, playColumn.width)
                implicitHeight: 10
                radius: 5
                color: Theme.alpha(page.accent, Theme.dark ? 0.25 : 0.15)
                Accessible.role: Accessible.ProgressBar
                Accessible.name: "Round progress"
                Accessible.description: answered + " of " + total + " answered"
                Rectangle {
                    width: parent.width * roundProgress.answered / roundProgress.total
                    height: parent.height
                    radius: parent.radius
                    color: Theme.accentText(page.accent)
                    Behavior on width { NumberAnimation { duration: 250; easing.type: Easing.OutQuad } }
                }
            }

            PlayersHud {
                visible: page.multi
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(560, playColumn.width)
                players: page.controller.participants
                activeIndex: page.controller.phase === "playing" ? page.controller.activePlayer : -1
                winnerIndex: page.controller.phase === "over" ? page.controller.winnerIndex : -1
                accent: page.accent
            }

            // One card per question, so its pop-in plays again for each.
            Repeater {
                model: [page.controller.index]
                delegate: Rectangle {
                    id: card
                    Layout.alignment: Qt.AlignHCenter
                    Layout.fillWidth: false
                    Layout.preferredWidth: Math.min(560, playColumn.width)
                    implicitHeight: cardColumn.implicitHeight + 48
                    radius: 24
                    color: Theme.surface
                    border.color: Theme.alpha(page.accent, 0.35)
                    scale: 0.9
                    opacity: 0
                    Component.onCompleted: popIn.start()
                    ParallelAnimation {
                        id: popIn
                        NumberAnimation { target: card; property: "scale"; to: 1; duration: 200; easing.type: Easing.OutBack }
                        NumberAnimation { target: card; property: "opacity"; to: 1; duration: 200 }
                    }
                    Column {
                        id: cardColumn
                        x: 24; y: 24
                        width: parent.width - 48
                        spacing: 12
                        Loader {
                            active: page.displayComponent !== null && page.controller.display !== ""
                            visible: active
                            anchors.horizontalCenter: parent.horizontalCenter
                            sourceComponent: page.displayComponent
                        }
                        Text {
                            width: parent.width
                            text: page.controller.prompt
                            wrapMode: Text.Wrap
                            horizontalAlignment: Text.AlignHCenter
                            font.family: Theme.headingFont
                            font.pixelSize: Viewport.stacked ? 22 : 26
                            font.weight: Font.Bold
                            color: Theme.text
                            Accessible.role: Accessible.Heading
                        }
                    }
                }
            }

            ChoiceGrid {
                Layout.alignment: Qt.AlignHCenter
                Layout.fillWidth: false
                Layout.preferredWidth: Math.min(520, playColumn.width)
                choices: page.controller.choices
                picked: page.controller.picked
                answer: page.controller.answer
                revealed: page.controller.revealed
                focusIndex: page.keyboardUsed && playArea.activeFocus ? page.controller.focusChoice : -1
                accent: page.accent
                onPick: (choice) => page.controller.handlePick(choice)
            }
        }
    }

    GameOverPanel {
        controller: page.controller
        accent: page.accent
        canChangeSettings: true
        changeSettingsLabel: page.multi ? "Change setup" : "Change level"
        onPlayAgain: page.controller.startGame()
        onChangeSettings: page.controller.backToMenu()

        PlayersHud {
            visible: page.multi
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent ? parent.width : 380
            players: page.controller.participants
            activeIndex: -1
            winnerIndex: page.controller.winnerIndex
            accent: page.accent
        }
    }
}
