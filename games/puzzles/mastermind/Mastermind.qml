import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Mastermind: the menu, the code-setting step, the guess board with its palette, and the
// end panel showing the code. All state lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    MastermindController { id: controller; session: session }

    // The board takes the keyboard while a code is set or guessed.
    readonly property bool playing: controller.phase === "playing" || controller.phase === "setcode"
    onPlayingChanged: if (playing) Qt.callLater(() => play.forceActiveFocus())

    readonly property int pegSize: Math.max(28, Math.min(44, Math.floor((root.width - 150) / (controller.pegs * 1.25))))

    hud: [
        HudPill {
            visible: controller.phase === "playing"
            iconName: "refresh"; label: "Guesses left"; value: controller.guessesLeft
            tone: controller.guessesLeft <= 3 ? "warn" : "accent"
            accent: root.accent
        }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        bestText: controller.bestText
        howToPlay: ["A secret color code is hidden — crack it within 10 guesses.",
                    "After each guess: green pins = right color in the right spot, orange pins = right color, wrong spot.",
                    "Use the clues to narrow it down. Fewer guesses, more stars!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Mode"
            accent: root.accent
            options: [{ id: "solo", label: "Solo", description: "Computer sets the code" },
                      { id: "2p", label: "2 Players", description: "One sets, one cracks" }]
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: [{ id: "easy", label: "Easy", description: "3 pegs · 5 colors · no repeats" },
                      { id: "medium", label: "Medium", description: "4 pegs · 6 colors · repeats" },
                      { id: "hard", label: "Hard", description: "5 pegs · 8 colors · repeats" }]
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
    }

    Item {
        id: play
        // After the game the guesses stay (behind the panel, and in full with "See the board").
        visible: controller.phase === "playing" || controller.phase === "setcode" || controller.phase === "over"
        readonly property bool over: controller.phase === "over"
        readonly property real windowHeight: root.Window.height > 0 ? root.Window.height : 900
        // Where the board starts in the window, read after layout.
        property real topInWindow: 212
        function measureTop() {
            const y = play.mapToItem(null, 0, 0).y
            if (y > 0) topInWindow = y
        }
        onVisibleChanged: if (visible) Qt.callLater(measureTop)
        onWindowHeightChanged: Qt.callLater(measureTop)
        Component.onCompleted: Qt.callLater(measureTop)
        readonly property real rowHeight: root.pegSize + 16
        // The guesses scroll inside what is left once the current row, palette and buttons
        // (or, after the game, the code) have their room, so those stay in view.
        readonly property real historyRoom: Math.max(rowHeight * 1.5,
            windowHeight - topInWindow - 40 - (over ? codeRow.implicitHeight + 12 + 56 : controls.implicitHeight + 12))
        // Swatches shrink on narrow windows so the palette keeps to one row.
        readonly property real swatchSpacing: width < 480 ? 6 : 10
        readonly property real swatchSize: Math.max(30, Math.min(44, (Math.min(560, width) - (controller.colours.length - 1) * swatchSpacing) / Math.max(1, controller.colours.length)))
        width: parent ? parent.width : 0
        implicitHeight: playColumn.implicitHeight
        focus: visible
        activeFocusOnTab: true
        Accessible.role: Accessible.Pane
        Accessible.name: "Mastermind board"

        // Backspace removes a peg here rather than going back a screen.
        Keys.onShortcutOverride: (event) => { if (event.key === Qt.Key_Backspace) event.accepted = true }
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Left || event.key === Qt.Key_Up) { controller.movePaletteFocus(-1); event.accepted = true }
            else if (event.key === Qt.Key_Right || event.key === Qt.Key_Down) { controller.movePaletteFocus(1); event.accepted = true }
            else if (event.key >= Qt.Key_1 && event.key <= Qt.Key_8) { controller.addColour(event.key - Qt.Key_1); event.accepted = true }
            else if (event.key === Qt.Key_Space) { controller.addFocused(); event.accepted = true }
            else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter) { controller.submit(); event.accepted = true }
            else if (event.key === Qt.Key_Backspace || event.key === Qt.Key_Delete) { controller.undo(); event.accepted = true }
        }

        ColumnLayout {
            id: playColumn
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(560, parent.width)
            spacing: 12

            Text {
                visible: controller.phase === "setcode"
                Layout.fillWidth: true
                text: "Shh… set your secret code. The guesser should look away!"
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.headingFont; font.pixelSize: 22; font.weight: Font.Bold
                color: Theme.text
            }

            // After the game: the code, above the guesses that cracked it (or did not).
            Column {
                id: codeRow
                objectName: "mastermindCode"
                visible: play.over
                Layout.alignment: Qt.AlignHCenter
                spacing: 6
                Text { anchors.horizontalCenter: parent.horizontalCenter; text: "The code was"; font.weight: Font.Bold; color: Theme.textMuted }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: Math.round(root.pegSize * 0.22)
                    Accessible.role: Accessible.List
                    Accessible.name: "The code was"
                    Repeater {
                        model: play.over ? controller.code : []
                        delegate: MastermindPeg { required property var modelData; colour: modelData; palette: controller.colours; size: root.pegSize }
                    }
                }
            }

            // Finished guesses with their pins; the newest is kept in view.
            ListView {
                id: historyView
                objectName: "mastermindHistory"
                Layout.fillWidth: true
                Layout.preferredHeight: Math.min(contentHeight, play.historyRoom)
                visible: count > 0
                clip: true
                spacing: 8
                boundsBehavior: Flickable.StopAtBounds
                interactive: contentHeight > height
                ScrollBar.vertical: ScrollBar { policy: historyView.interactive ? ScrollBar.AsNeeded : ScrollBar.AlwaysOff }
                model: controller.phase === "playing" || play.over ? controller.history : []
                onCountChanged: Qt.callLater(() => historyView.positionViewAtEnd())
                onHeightChanged: Qt.callLater(() => historyView.positionViewAtEnd())
                delegate: Rectangle {
                    required property int index
                    required property var modelData
                    width: historyView.width - (historyView.interactive ? 10 : 0)
                    height: play.rowHeight
                    radius: 14
                    color: Theme.surface
                    border.color: Theme.border
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12; anchors.rightMargin: 12
                        spacing: 10
                        Text { text: index + 1; Layout.preferredWidth: 22; color: Theme.textMuted; font.weight: Font.Bold }
                        Row {
                            spacing: Math.round(root.pegSize * 0.22)
                            Repeater {
                                model: modelData.guess
                                delegate: MastermindPeg { required property var modelData; colour: modelData; palette: controller.colours; size: root.pegSize }
                            }
                        }
                        Item { Layout.fillWidth: true }
                        MastermindPins { pegs: controller.pegs; exact: modelData.exact; partial: modelData.partial; name: modelData.pinsName }
                    }
                }
            }

            ColumnLayout {
                id: controls
                visible: !play.over
                Layout.fillWidth: true
                spacing: 12

                // The row being built.
                Rectangle {
                    objectName: "mastermindRow"
                    Layout.fillWidth: true
                    implicitHeight: root.pegSize + 20
                    radius: 14
                    color: Theme.tint(root.accent, Theme.dark ? 0.2 : 0.1)
                    border.color: Theme.alpha(root.accent, 0.5)
                    border.width: 2
                    Row {
                        anchors.centerIn: parent
                        spacing: Math.round(root.pegSize * 0.22)
                        Accessible.role: Accessible.List
                        Accessible.name: controller.phase === "setcode" ? "Secret code" : "Current guess"
                        Repeater {
                            model: controller.pegs
                            delegate: MastermindPeg {
                                required property int index
                                colour: index < controller.row.length ? controller.row[index] : -1
                                palette: controller.colours
                                size: root.pegSize
                            }
                        }
                    }
                }

                // The palette.
                Flow {
                    objectName: "mastermindPalette"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: parent.width
                    Layout.preferredWidth: Math.min(parent.width, controller.colours.length * (play.swatchSize + play.swatchSpacing))
                    spacing: play.swatchSpacing
                    Repeater {
                        model: controller.colours
                        delegate: AbstractButton {
                            id: swatch
                            required property int index
                            required property string modelData
                            width: play.swatchSize; height: play.swatchSize
                            focusPolicy: Qt.NoFocus
                            hoverEnabled: true
                            Accessible.role: Accessible.Button
                            Accessible.name: "Color " + (index + 1)
                            onClicked: { play.forceActiveFocus(); controller.addColour(index) }
                            background: Rectangle {
                                radius: width / 2
                                color: swatch.modelData
                                scale: swatch.pressed ? 0.9 : swatch.hovered ? 1.06 : 1
                                border.width: play.activeFocus && controller.paletteFocus === swatch.index ? 4 : 0
                                border.color: Theme.text
                            }
                        }
                    }
                }
                RowLayout {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 10
                    AppButton {
                        text: "Undo"
                        variant: "secondary"
                        accent: root.accent
                        focusPolicy: Qt.NoFocus
                        enabled: controller.row.length > 0
                        onClicked: { play.forceActiveFocus(); controller.undo() }
                    }
                    AppButton {
                        objectName: "mastermindSubmit"
                        text: controller.submitLabel
                        iconName: controller.phase === "setcode" ? "lock" : "check"
                        accent: root.accent
                        focusPolicy: Qt.NoFocus
                        enabled: controller.canSubmit
                        onClicked: { play.forceActiveFocus(); controller.submit() }
                    }
                }
            }
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        onPlayAgain: controller.playAgain()
        onChangeSettings: controller.toMenu()

        Item {
            Layout.fillWidth: true
            implicitHeight: codeColumn.implicitHeight
            Column {
                id: codeColumn
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 6
                Text { anchors.horizontalCenter: parent.horizontalCenter; text: "The code was"; font.weight: Font.Bold; color: Theme.textMuted }
                Row {
                    anchors.horizontalCenter: parent.horizontalCenter
                    spacing: 8
                    Accessible.role: Accessible.List
                    Accessible.name: "The code was"
                    Repeater {
                        model: controller.code
                        delegate: MastermindPeg { required property var modelData; colour: modelData; palette: controller.colours; size: 30 }
                    }
                }
            }
        }
    }
}
