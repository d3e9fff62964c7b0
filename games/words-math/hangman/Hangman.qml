import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Hangman: mode, category and word length; the secret word of a two-player game; the
// drawing, the letter slots and the 26 letter keys; the end panel. State lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    HangmanController { id: controller; objectName: "hangmanController"; session: session }

    readonly property bool solo: controller.mode === "solo"
    readonly property var alphabet: "abcdefghijklmnopqrstuvwxyz".split("")

    hud: [
        HudPill { visible: controller.phase === "playing" || controller.phase === "over"; iconName: "close"; label: "Wrong"; value: controller.wrong + "/6"; tone: controller.wrong >= 4 ? "warn" : "default"; accent: root.accent },
        HudPill { visible: controller.phase === "playing" || controller.phase === "over"; iconName: "pencil"; label: "Letters"; value: controller.letters; tone: "accent"; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        bestText: controller.bestText
        howToPlay: ["Guess the hidden word one letter at a time.",
                    "Each wrong letter draws more of the picture — 6 wrongs and it is over!",
                    "In 2-player mode, one player secretly types a word for the other to guess."]
        onPlay: controller.start()

        OptionGroup {
            label: "Mode"
            accent: root.accent
            options: controller.modeOptions
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        OptionGroup {
            visible: root.solo
            label: "Category"
            accent: root.accent
            options: controller.categoryOptions
            selected: controller.category
            onChanged: (id) => controller.category = id
        }
        OptionGroup {
            visible: root.solo
            label: "Word length"
            accent: root.accent
            options: controller.lengthOptions
            selected: controller.length
            onChanged: (id) => controller.length = id
        }
    }

    // Two players: the setter types the word while the guesser looks away.
    FocusScope {
        visible: controller.phase === "setword"
        width: parent ? parent.width : 0
        implicitHeight: setCard.implicitHeight
        height: implicitHeight
        onVisibleChanged: if (visible) { secret.text = ""; Qt.callLater(() => secret.forceActiveFocus()) }
        Rectangle {
            id: setCard
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(460, parent.width)
            implicitHeight: setColumn.implicitHeight + 48
            radius: 24
            color: Theme.surface
            border.color: Theme.alpha(root.accent, 0.35)
            ColumnLayout {
                id: setColumn
                x: 24; y: 24
                width: parent.width - 48
                spacing: 14
                Text {
                    Layout.fillWidth: true
                    text: "Shh… type your secret word"
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    font.family: Theme.headingFont
                    font.pixelSize: 24
                    font.weight: Font.Bold
                    color: Theme.text
                    Accessible.role: Accessible.Heading
                }
                Text {
                    Layout.fillWidth: true
                    text: "Letters only (3–14). The guesser should look away!"
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.textMuted
                }
                TextField {
                    id: secret
                    objectName: "hangmanSecret"
                    Layout.fillWidth: true
                    placeholderText: "Secret word"
                    echoMode: TextInput.Password
                    maximumLength: 14
                    leftPadding: 14
                    rightPadding: 14
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhSensitiveData
                    color: Theme.text
                    placeholderTextColor: Theme.textMuted
                    Accessible.name: "Secret word"
                    background: Rectangle {
                        radius: 12
                        color: Theme.surfaceAlt
                        border.width: secret.activeFocus ? 2 : 1
                        border.color: secret.activeFocus ? Theme.accentText(root.accent) : Theme.border
                    }
                    onAccepted: controller.submitSecret(text)
                }
                AppButton {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Ready — start guessing!"
                    iconName: "play"
                    accent: root.accent
                    enabled: controller.secretAccepted(secret.text)
                    onClicked: controller.submitSecret(secret.text)
                }
            }
        }
    }

    FocusScope {
        id: board
        objectName: "hangmanBoard"
        visible: controller.phase === "playing" || controller.phase === "over"
        width: parent ? parent.width : 0
        implicitHeight: boardColumn.implicitHeight
        height: implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Pane
        Accessible.name: "Hangman"
        readonly property bool playing: controller.phase === "playing"
        onPlayingChanged: if (playing) Qt.callLater(() => board.forceActiveFocus())
        Keys.onPressed: (event) => {
            const t = event.text.toLowerCase()
            if (t.length === 1 && t >= "a" && t <= "z" && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))) {
                controller.guess(t)
                event.accepted = true
            }
        }

        ColumnLayout {
            id: boardColumn
            width: parent.width
            spacing: 16

            Canvas {
                id: drawing
                objectName: "hangmanDrawing"
                readonly property int wrong: controller.wrong
                readonly property color ink: Theme.text
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Viewport.smallScreen ? 120 : 150
                Layout.preferredHeight: Layout.preferredWidth * 140 / 120
                Accessible.role: Accessible.Graphic
                Accessible.name: controller.drawingLabel
                onWrongChanged: requestPaint()
                onInkChanged: requestPaint()
                onWidthChanged: requestPaint()
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    const k = width / 120
                    ctx.scale(k, k)
                    ctx.lineCap = "round"
                    ctx.strokeStyle = drawing.ink
                    ctx.lineWidth = 4
                    const line = (x1, y1, x2, y2) => { ctx.beginPath(); ctx.moveTo(x1, y1); ctx.lineTo(x2, y2); ctx.stroke() }
                    line(10, 132, 90, 132); line(30, 132, 30, 12); line(28, 14, 82, 14)
                    ctx.lineWidth = 2.5
                    line(80, 14, 80, 30)
                    const w = drawing.wrong
                    ctx.strokeStyle = root.accent
                    ctx.lineWidth = 3
                    if (w >= 1) {
                        ctx.beginPath(); ctx.arc(80, 42, 12, 0, 2 * Math.PI); ctx.stroke()
                        ctx.fillStyle = root.accent
                        ctx.beginPath(); ctx.arc(76, 39, 1.6, 0, 2 * Math.PI); ctx.fill()
                        ctx.beginPath(); ctx.arc(84, 39, 1.6, 0, 2 * Math.PI); ctx.fill()
                        ctx.lineWidth = 1.8
                        ctx.beginPath()
                        if (w >= 6) ctx.arc(80, 50, 4, 1.15 * Math.PI, 1.85 * Math.PI)
                        else ctx.arc(80, 44, 4, 0.15 * Math.PI, 0.85 * Math.PI)
                        ctx.stroke()
                        ctx.lineWidth = 3
                    }
                    if (w >= 2) line(80, 54, 80, 92)
                    if (w >= 3) line(80, 62, 62, 78)
                    if (w >= 4) line(80, 62, 98, 78)
                    if (w >= 5) line(80, 92, 64, 114)
                    if (w >= 6) line(80, 92, 96, 114)
                }
            }

            Flow {
                Layout.alignment: Qt.AlignHCenter
                Layout.maximumWidth: boardColumn.width
                Layout.preferredWidth: Math.min(boardColumn.width, controller.letters * (slotWidth + spacing))
                readonly property real slotWidth: Math.min(40, (boardColumn.width - 13 * spacing) / 14)
                spacing: 6
                Accessible.role: Accessible.StaticText
                Accessible.name: controller.letterSlots.map(s => s.shown ? s.letter : "blank").join(" ")
                Repeater {
                    model: controller.letterSlots
                    delegate: Column {
                        required property var modelData
                        spacing: 2
                        Text {
                            width: parent.parent.slotWidth
                            text: modelData.shown ? modelData.letter.toUpperCase() : " "
                            horizontalAlignment: Text.AlignHCenter
                            font.family: Theme.headingFont
                            font.pixelSize: Math.min(30, width * 0.9)
                            font.weight: Font.Bold
                            color: modelData.missed ? Theme.accentText(Theme.danger) : Theme.text
                        }
                        Rectangle { width: parent.parent.slotWidth; height: 3; radius: 1.5; color: modelData.missed ? Theme.danger : Theme.textMuted }
                    }
                }
            }

            Flow {
                id: keys
                objectName: "hangmanKeys"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(boardColumn.width, 9 * (keyWidth + spacing))
                readonly property real keyWidth: Math.max(32, Math.min(46, (boardColumn.width - 6 * spacing) / 7))
                spacing: 6
                Accessible.role: Accessible.Grouping
                Accessible.name: "Letter keys"
                Repeater {
                    model: root.alphabet
                    delegate: AbstractButton {
                        id: key
                        required property string modelData
                        readonly property string state_: controller.keyStates[modelData] || ""
                        width: keys.keyWidth; height: 44
                        enabled: board.playing && state_ === ""
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.toUpperCase() + (state_ === "hit" ? ", in the word" : state_ === "miss" ? ", not in the word" : "")
                        Accessible.onPressAction: controller.guess(modelData)
                        onClicked: { board.forceActiveFocus(); controller.guess(modelData) }
                        background: Rectangle {
                            radius: 10
                            color: key.state_ === "hit" ? Theme.alpha(Theme.success, 0.18)
                                 : key.state_ === "miss" ? Theme.alpha(Theme.danger, 0.14)
                                 : key.hovered && key.enabled ? Theme.alpha(root.accent, 0.12) : Theme.surface
                            border.width: 1
                            border.color: key.state_ === "hit" ? Theme.success : key.state_ === "miss" ? Theme.danger : Theme.border
                        }
                        contentItem: Text {
                            text: key.modelData.toUpperCase()
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.pixelSize: 17
                            font.weight: Font.Bold
                            font.strikeout: key.state_ === "miss"
                            color: key.state_ === "hit" ? Theme.accentText(Theme.success)
                                 : key.state_ === "miss" ? Theme.accentText(Theme.danger)
                                 : Theme.text
                            opacity: key.enabled || key.state_ !== "" ? 1 : 0.5
                        }
                    }
                }
            }
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: "Change settings"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()
    }
}
