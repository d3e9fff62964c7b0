import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Estimation Station: difficulty and mode, five generated pictures with the estimate slider,
// the reveal after each round and the end panel. State lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    EstimationStationController { id: controller; objectName: "estimationController"; session: session }

    readonly property bool party: controller.mode === "multi"
    readonly property bool inRound: controller.phase === "guessing" || controller.phase === "reveal"
    readonly property color ink: Theme.accentText(root.accent)

    hud: [
        HudPill { visible: root.inRound; iconName: "flag"; label: "Round"; value: controller.round + "/5"; tone: "accent"; accent: root.accent },
        HudPill { visible: root.inRound && !root.party; iconName: "star"; label: "Score"; value: controller.total; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Look at the picture — dots, bars, angles or tanks.",
                    "Slide to your best estimate and lock it in.",
                    "The closer you are, the more points you score.",
                    "In party mode the closest player takes the round!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.difficultyOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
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
            width: Math.min(640, parent.width)
            implicitHeight: cardColumn.implicitHeight + 40
            radius: 24
            color: Theme.surface
            border.color: Theme.alpha(root.accent, 0.35)

            ColumnLayout {
                id: cardColumn
                x: 20; y: 20
                width: parent.width - 40
                spacing: 14

                Text {
                    objectName: "estimationBanner"
                    Layout.fillWidth: true
                    visible: root.party && board.guessing
                    text: controller.bannerText
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.headingFont
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    color: root.ink
                }
                LockedInChips {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: cardColumn.width
                    visible: root.party && board.guessing && players.length > 0
                    players: controller.lockedPlayers
                    accent: root.accent
                }
                Text {
                    Layout.fillWidth: true
                    text: controller.prompt
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.headingFont
                    font.pixelSize: Viewport.stacked ? 20 : 24
                    font.weight: Font.Bold
                    color: Theme.text
                    Accessible.role: Accessible.Heading
                }

                Canvas {
                    id: picture
                    objectName: "estimationPicture"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(cardColumn.width, 520)
                    Layout.preferredHeight: Layout.preferredWidth * 0.6
                    readonly property var data: controller.picture
                    readonly property color lineColor: Theme.text
                    readonly property color fillColor: Theme.accentFill(root.accent)
                    readonly property color mutedColor: Theme.textMuted
                    readonly property color paper: Theme.surfaceAlt
                    Accessible.role: Accessible.Graphic
                    Accessible.name: data.label || ""
                    onDataChanged: requestPaint()
                    onLineColorChanged: requestPaint()
                    onWidthChanged: requestPaint()
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        const d = picture.data
                        if (!d.kind) return
                        const k = width / 100
                        ctx.scale(k, k)
                        ctx.fillStyle = picture.paper
                        ctx.fillRect(0, 0, 100, 60)
                        ctx.lineWidth = 0.8
                        ctx.strokeStyle = picture.lineColor
                        ctx.fillStyle = picture.fillColor
                        if (d.kind === "count") {
                            ctx.strokeRect(1, 1, 98, 58)
                            ctx.fillStyle = picture.lineColor
                            for (const p of d.dots) {
                                ctx.beginPath(); ctx.arc(p[0], p[1], 1.6, 0, 2 * Math.PI); ctx.fill()
                            }
                        } else if (d.kind === "length") {
                            ctx.font = "bold 5px sans-serif"
                            ctx.fillRect(6, 14, 45, 8)
                            ctx.fillRect(6, 38, d.barWidth, 8)
                            ctx.fillStyle = picture.lineColor
                            ctx.fillText("100 units", 6, 11.5)
                            ctx.fillText("? units", 6, 35.5)
                        } else if (d.kind === "angle") {
                            ctx.lineWidth = 1.4
                            ctx.lineCap = "round"
                            ctx.beginPath(); ctx.moveTo(54, 52); ctx.lineTo(20, 52); ctx.lineTo(d.tipX, d.tipY); ctx.stroke()
                            ctx.strokeStyle = picture.fillColor
                            ctx.beginPath(); ctx.arc(20, 52, 7, 0, -d.degrees * Math.PI / 180, true); ctx.stroke()
                            ctx.fillStyle = picture.lineColor
                            ctx.beginPath(); ctx.arc(20, 52, 1.4, 0, 2 * Math.PI); ctx.fill()
                        } else if (d.kind === "percent") {
                            ctx.fillRect(21.5, 50.5 - d.fill, 57, d.fill)
                            ctx.lineWidth = 1.2
                            ctx.strokeRect(20, 8, 60, 44)
                        }
                    }
                }

                Text {
                    objectName: "estimationValue"
                    Layout.fillWidth: true
                    visible: board.guessing
                    text: controller.guess + (controller.unit === "°" || controller.unit === "%" ? controller.unit : " " + controller.unit)
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.headingFont
                    font.pixelSize: 40
                    font.weight: Font.Bold
                    color: root.ink
                    Accessible.name: "Your estimate: " + text
                }
                EstimateSlider {
                    id: estimate
                    Layout.fillWidth: true
                    visible: board.guessing
                    active: board.guessing
                    from: controller.sliderMin
                    to: controller.sliderMax
                    value: controller.guess
                    pageSteps: controller.pageSteps
                    sliderName: "Your estimate"
                    lowerName: "One less"
                    higherName: "One more"
                    lockLabel: "Lock it in"
                    accent: root.accent
                    onMoved: (v) => controller.setGuess(v)
                    onNudged: (steps) => controller.nudge(steps)
                    onLocked: controller.lockIn()
                }

                // The reveal.
                Text {
                    objectName: "estimationReveal"
                    Layout.fillWidth: true
                    visible: !board.guessing
                    text: controller.revealText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.family: Theme.headingFont
                    font.pixelSize: 30
                    font.weight: Font.Bold
                    color: Theme.text
                }
                Text {
                    Layout.fillWidth: true
                    visible: board.revealing && !root.party
                    text: "You guessed " + controller.guess
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.textMuted
                    font.pixelSize: 16
                }
                Text {
                    Layout.fillWidth: true
                    visible: !board.guessing && !root.party
                    text: controller.pointsText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.pixelSize: 19
                    font.weight: Font.Bold
                    color: controller.lastPoints > 0 ? Theme.accentText(Theme.success) : Theme.accentText(Theme.danger)
                }
                GuessResults {
                    Layout.fillWidth: true
                    visible: !board.guessing && root.party
                    results: controller.partyResults
                    accent: root.accent
                }
                AppButton {
                    id: nextButton
                    objectName: "estimationNext"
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
