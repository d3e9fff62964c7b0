import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Sudoku: the menu, the grid with its number pad, and the end panel. All state lives in
// the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    SudokuController { id: controller; session: session }

    // A new or continued puzzle takes the keyboard at once.
    readonly property string phase: controller.phase
    onPhaseChanged: if (phase === "playing") Qt.callLater(() => board.forceActiveFocus())

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "timer"; label: "Time"; value: controller.timeText; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "close"; label: "Mistakes"; value: controller.mistakes; tone: controller.mistakes > 0 ? "warn" : "default"; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: controller.building
        bestText: controller.bestText
        howToPlay: ["Fill every row, column and box with each digit exactly once.",
                    "Tap a cell, then tap a number. Clashing digits glow red.",
                    "Stuck? Use a hint (3 per game) to fill the selected cell.",
                    "Fewer mistakes and hints mean more stars and points!"]
        onPlay: controller.start()

        AppButton {
            visible: controller.hasSaved
            width: parent ? parent.width : 0
            variant: "secondary"
            accent: root.accent
            iconName: "play"
            text: "Continue saved puzzle"
            enabled: !controller.building
            onClicked: controller.continueSaved()
        }
        OptionGroup {
            label: "Grid size"
            accent: root.accent
            options: [{ id: 4, label: "4 × 4", description: "mini · digits 1–4" },
                      { id: 6, label: "6 × 6", description: "midi · digits 1–6" },
                      { id: 9, label: "9 × 9", description: "classic · digits 1–9" }]
            selected: controller.size
            onChanged: (id) => controller.size = id
        }
        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: [{ id: "easy", label: "Easy", description: "more clues" },
                      { id: "medium", label: "Medium", description: "balanced" },
                      { id: "hard", label: "Hard", description: "few clues" }]
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
    }

    // Wide windows put the pad beside the grid; narrow ones put it below, in two rows, and
    // the grid shrinks to leave room for it so grid and pad are on screen together.
    GridLayout {
        id: playArea
        readonly property real room: parent ? parent.width : 0
        readonly property bool wide: room >= 760
        readonly property real windowHeight: root.Window.height > 0 ? root.Window.height : 900
        // Where the play area starts in the window (read after layout; the header above it
        // only changes with the window or the phase).
        property real topInWindow: 212
        function measureTop() {
            if (!parent) return
            const y = parent.mapToItem(null, 0, 0).y
            if (y > 0) topInWindow = y
        }
        readonly property real keySize: {
            if (wide) return 52
            const n = controller.playSize
            const half = Math.ceil(n / 2)
            // Row one: half the digits and Erase (~100 px); row two: the rest and Hint (~145 px).
            return Math.max(34, Math.min(52, (room - 100 - half * 6) / half, (room - 145 - (n - half) * 6) / Math.max(1, n - half)))
        }
        readonly property real helpHeight: wide ? 40 : 18
        readonly property real boardSide: wide ? Math.max(300, Math.min(600, windowHeight - 250, room - 300))
                                               : Math.max(200, Math.min(520, room, windowHeight - topInWindow - 12
                                                                        - (2 * keySize + 6) - helpHeight - 2 * rowSpacing - 8))
        visible: controller.phase !== "menu"
        anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
        columns: wide ? 2 : 1
        columnSpacing: 24
        rowSpacing: wide ? 16 : 8
        onVisibleChanged: if (visible) Qt.callLater(measureTop)
        onWindowHeightChanged: Qt.callLater(measureTop)
        onRoomChanged: Qt.callLater(measureTop)
        Component.onCompleted: Qt.callLater(measureTop)

        SudokuBoard {
            id: board
            objectName: "sudokuBoard"
            Layout.alignment: playArea.wide ? (Qt.AlignRight | Qt.AlignTop) : Qt.AlignHCenter
            Layout.preferredWidth: playArea.boardSide
            Layout.preferredHeight: playArea.boardSide
            width: playArea.boardSide
            controller: controller
            accent: root.accent
            focus: controller.phase === "playing"
        }
        ColumnLayout {
            Layout.alignment: playArea.wide ? (Qt.AlignLeft | Qt.AlignTop) : Qt.AlignHCenter
            Layout.preferredWidth: playArea.wide ? 260 : Math.min(520, playArea.room)
            spacing: playArea.wide ? 12 : 8
            // A fixed height, so the longer keyboard line after a selection pushes nothing.
            Text {
                Layout.fillWidth: true
                Layout.preferredHeight: playArea.helpHeight
                text: controller.selected < 0 ? "Tap a cell, then a number." : "Arrow keys move, digits fill, Backspace clears."
                wrapMode: Text.Wrap
                maximumLineCount: playArea.wide ? 2 : 1
                elide: Text.ElideRight
                horizontalAlignment: playArea.wide ? Text.AlignLeft : Text.AlignHCenter
                color: Theme.textMuted
                font.pixelSize: playArea.wide ? 14 : 13
            }
            SudokuPad {
                Layout.fillWidth: true
                controller: controller
                accent: root.accent
                compact: !playArea.wide
                keySize: playArea.keySize
            }
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        onPlayAgain: controller.playAgain()
        onChangeSettings: controller.toMenu()
    }
}
