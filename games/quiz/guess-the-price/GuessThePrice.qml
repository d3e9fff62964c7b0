import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Guess the Price: item pack and mode, five items with their price hidden and the estimate
// slider, the reveal after each item and the end panel. State lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    GuessThePriceController { id: controller; objectName: "priceController"; session: session }

    readonly property bool party: controller.mode === "multi"
    readonly property bool inRound: controller.phase === "guessing" || controller.phase === "reveal"
    readonly property color ink: Theme.accentText(root.accent)

    hud: [
        HudPill { visible: root.inRound; iconName: "brain"; label: "Item"; value: controller.roundNumber + "/5"; tone: "accent"; accent: root.accent },
        HudPill { visible: root.inRound && !root.party; iconName: "star"; label: "Score"; value: controller.score; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["An item appears with its price hidden.",
                    "Slide to what you think it really costs.",
                    "Within 5% earns 20 points, within 15% earns 15, and so on.",
                    "In party mode the closest shopper wins the round!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Item pack"
            accent: root.accent
            options: controller.packOptions
            selected: controller.pack
            onChanged: (id) => controller.pack = id
        }
        OptionGroup {
            label: "Mode"
            accent: root.accent
            options: controller.modeOptions
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        PlayersSetup {
            visible: root.party
            maxPlayers: 4
            accent: root.accent
            players: controller.players
            onPlayersEdited: (players) => controller.players = players
        }
    }

    FocusScope {
        id: board
        visible: root.inRound || controller.phase === "over"
        width: parent ? parent.width : 0
        implicitHeight: card.implicitHeight
        height: implicitHeight
        readonly property bool guessing: controller.phase === "guessing"
        readonly property bool revealing: controller.phase === "reveal"
        onGuessingChanged: if (guessing) Qt.callLater(() => estimate.focusSlider())
        onRevealingChanged: if (revealing) Qt.callLater(() => nextButton.forceActiveFocus())

        Rectangle {
            id: card
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(600, parent.width)
            implicitHeight: cardColumn.implicitHeight + 40
            radius: 24
            color: Theme.surface
            border.color: Theme.alpha(root.accent, 0.35)

            ColumnLayout {
                id: cardColumn
                x: 20; y: 20
                width: parent.width - 40
                spacing: 14

                Row {
                    Layout.alignment: Qt.AlignHCenter
                    visible: root.party && board.guessing
                    spacing: 10
                    Avatar { avatarKey: controller.activeEntry.avatarKey || "cat"; size: 30; anchors.verticalCenter: parent.verticalCenter }
                    Text {
                        objectName: "priceBanner"
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.min(implicitWidth, cardColumn.width - 40)
                        text: controller.bannerText
                        wrapMode: Text.Wrap
                        font.family: Theme.headingFont
                        font.pixelSize: 20
                        font.weight: Font.Bold
                        color: root.ink
                    }
                }
                LockedInChips {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: cardColumn.width
                    visible: root.party && board.guessing && players.length > 0
                    players: controller.lockedPlayers
                    avatarSize: 20
                    accent: root.accent
                }

                // The item card.
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(cardColumn.width, 340)
                    implicitHeight: itemColumn.implicitHeight + 28
                    radius: 20
                    color: Theme.tint(root.accent, Theme.dark ? 0.14 : 0.08)
                    border.color: Theme.alpha(root.accent, 0.4)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: controller.itemName + ", price " + (board.guessing ? "hidden" : controller.priceTag)
                    ColumnLayout {
                        id: itemColumn
                        x: 14; y: 14
                        width: parent.width - 28
                        spacing: 6
                        Text {
                            Layout.alignment: Qt.AlignHCenter
                            text: controller.itemEmoji
                            font.pixelSize: Viewport.stacked ? 56 : 72
                            Accessible.ignored: true
                        }
                        Text {
                            Layout.fillWidth: true
                            text: controller.itemName
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.Wrap
                            font.family: Theme.headingFont
                            font.pixelSize: 24
                            font.weight: Font.Bold
                            color: Theme.text
                        }
                        Rectangle {
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: tagText.implicitWidth + 28
                            implicitHeight: 38
                            radius: 10
                            color: board.guessing ? Theme.surfaceAlt : Theme.alpha(Theme.success, 0.16)
                            border.color: board.guessing ? Theme.border : Theme.success
                            Text {
                                id: tagText
                                objectName: "priceTag"
                                anchors.centerIn: parent
                                text: controller.priceTag
                                font.family: Theme.headingFont
                                font.pixelSize: 22
                                font.weight: Font.Bold
                                color: board.guessing ? Theme.textMuted : Theme.accentText(Theme.success)
                            }
                        }
                    }
                }

                Text {
                    objectName: "priceGuess"
                    Layout.fillWidth: true
                    visible: board.guessing
                    text: controller.guessText
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.headingFont
                    font.pixelSize: 38
                    font.weight: Font.Bold
                    color: root.ink
                    Accessible.name: "Your price: " + text
                }
                EstimateSlider {
                    id: estimate
                    Layout.fillWidth: true
                    visible: board.guessing
                    active: board.guessing
                    from: controller.sliderMin
                    to: controller.sliderMax
                    stepSize: controller.step
                    value: controller.guess
                    pageSteps: controller.pageSteps
                    sliderName: "Your price"
                    lowerName: "Lower"
                    higherName: "Higher"
                    lockLabel: "Lock my price"
                    accent: root.accent
                    onMoved: (v) => controller.setGuess(v)
                    onNudged: (steps) => controller.nudge(steps)
                    onLocked: controller.lockIn()
                }

                Text {
                    Layout.fillWidth: true
                    visible: board.revealing && !root.party
                    text: "Your guess: " + controller.guessText
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.textMuted
                    font.pixelSize: 16
                }
                Text {
                    objectName: "pricePoints"
                    Layout.fillWidth: true
                    visible: !board.guessing && !root.party
                    text: controller.pointsText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    color: controller.lastPoints > 0 ? Theme.accentText(Theme.success) : Theme.accentText(Theme.danger)
                }
                GuessResults {
                    Layout.fillWidth: true
                    visible: !board.guessing && root.party
                    results: controller.partyResults
                    avatarSize: 22
                    accent: root.accent
                }
                AppButton {
                    id: nextButton
                    objectName: "priceNext"
                    Layout.alignment: Qt.AlignHCenter
                    visible: board.revealing
                    text: controller.nextLabel
                    iconName: "play"
                    accent: root.accent
                    large: true
                    onClicked: controller.next()
                }
            }
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: root.party
        changeSettingsLabel: "Change setup"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()

        PlayersHud {
            visible: root.party
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent ? parent.width : 380
            players: controller.scoredPlayers
            activeIndex: -1
            winnerIndex: controller.winnerIndex
            accent: root.accent
        }
    }
}
