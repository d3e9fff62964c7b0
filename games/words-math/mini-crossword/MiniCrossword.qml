import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Mini Crossword: difficulty, the numbered grid with the active clue, the letter keyboard and
// hint button, the clue lists and the end panel. State lives in the controller. Keys on the
// grid: A–Z type, Backspace erases, arrows move, Tab or Enter goes to the next clue (Shift+Tab
// back to the hint button).
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    MiniCrosswordController { id: controller; objectName: "crosswordController"; session: session }

    readonly property bool playing: controller.phase === "playing"
    readonly property bool shown: controller.phase === "playing" || controller.phase === "over"
    readonly property color ink: Theme.accentText(root.accent)

    hud: [
        HudPill { visible: root.shown; iconName: "timer"; label: "Time"; value: controller.timeText; tone: "accent"; accent: root.accent },
        HudPill { visible: root.shown; iconName: "sparkles"; label: "Hints"; value: controller.hintsLeft; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "New crossword"
        playDisabled: controller.generating
        bestText: controller.bestText
        howToPlay: ["Fill the grid using the numbered clues.",
                    "Tap a cell to select its word; tap again to switch between across and down.",
                    "Type with your keyboard or the on-screen letters.",
                    "Stuck? A hint fills one letter (3 per puzzle)."]
        onPlay: controller.start()

        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.difficultyOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
    }

    GridLayout {
        id: layout
        visible: root.shown
        width: parent ? parent.width : 0
        columns: Viewport.stacked ? 1 : 2
        columnSpacing: 20
        rowSpacing: 16
        onVisibleChanged: if (visible && root.playing) Qt.callLater(() => grid.forceActiveFocus())

        ColumnLayout {
            Layout.alignment: Qt.AlignTop | Qt.AlignHCenter
            Layout.preferredWidth: Viewport.stacked ? layout.width : Math.min(560, layout.width * 0.55)
            Layout.maximumWidth: layout.width
            spacing: 12

            // The grid.
            FocusScope {
                id: grid
                objectName: "crosswordGrid"
                Layout.alignment: Qt.AlignHCenter
                readonly property real cellSize: Math.floor(Math.min(48, (parent.width - 8) / Math.max(1, controller.cols)))
                implicitWidth: cellSize * controller.cols + 8
                implicitHeight: cellSize * controller.rows + 8
                activeFocusOnTab: true
                Accessible.role: Accessible.Table
                Accessible.name: "Crossword grid"
                KeyNavigation.backtab: hintButton
                Keys.onPressed: (event) => {
                    if (!root.playing) return
                    if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) return
                    const t = event.text
                    if (t.length === 1 && /[a-zA-Z]/.test(t)) { controller.typeLetter(t); event.accepted = true; return }
                    switch (event.key) {
                    case Qt.Key_Backspace: case Qt.Key_Delete: controller.erase(); event.accepted = true; break
                    case Qt.Key_Left: controller.move(0, -1); event.accepted = true; break
                    case Qt.Key_Right: controller.move(0, 1); event.accepted = true; break
                    case Qt.Key_Up: controller.move(-1, 0); event.accepted = true; break
                    case Qt.Key_Down: controller.move(1, 0); event.accepted = true; break
                    case Qt.Key_Tab: case Qt.Key_Return: case Qt.Key_Enter: controller.nextClue(1); event.accepted = true; break
                    }
                }

                Rectangle {
                    anchors.fill: parent
                    radius: 10
                    color: Theme.dark ? "#0b0a12" : "#2e2a3f"
                    border.width: grid.activeFocus ? 3 : 0
                    border.color: root.ink
                }
                Grid {
                    x: 4; y: 4
                    columns: Math.max(1, controller.cols)
                    Repeater {
                        model: controller.cells
                        delegate: Rectangle {
                            id: cell
                            required property var modelData
                            required property int index
                            width: grid.cellSize; height: grid.cellSize
                            color: modelData.blank ? "transparent"
                                 : modelData.cursor ? Theme.tint(root.accent, Theme.dark ? 0.75 : 0.45)
                                 : modelData.inWord ? Theme.tint(root.accent, Theme.dark ? 0.45 : 0.2)
                                 : Theme.dark ? "#3b3754" : Theme.surface
                            border.width: modelData.blank ? 0 : 1
                            border.color: Theme.dark ? "#0b0a12" : "#2e2a3f"
                            Accessible.role: modelData.blank ? Accessible.NoRole : Accessible.Cell
                            Accessible.name: modelData.blank ? "" : "Cell " + (modelData.number > 0 ? modelData.number : "")
                            Accessible.description: modelData.letter !== "" ? modelData.letter : "empty"
                            Text {
                                visible: !cell.modelData.blank && cell.modelData.number > 0
                                x: 3; y: 1
                                text: cell.modelData.number
                                font.pixelSize: Math.max(9, grid.cellSize * 0.26)
                                font.weight: Font.Bold
                                color: Theme.textMuted
                            }
                            Text {
                                anchors.centerIn: parent
                                anchors.verticalCenterOffset: grid.cellSize * 0.06
                                text: cell.modelData.letter
                                font.family: Theme.headingFont
                                font.pixelSize: grid.cellSize * 0.56
                                font.weight: Font.Bold
                                color: Theme.text
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: !cell.modelData.blank && root.playing
                                onClicked: { controller.selectCell(cell.index); grid.forceActiveFocus() }
                            }
                        }
                    }
                }
            }

            // The active clue.
            Rectangle {
                Layout.fillWidth: true
                visible: root.playing
                implicitHeight: clueRow.implicitHeight + 20
                radius: 14
                color: Theme.tint(root.accent, Theme.dark ? 0.16 : 0.1)
                border.color: Theme.alpha(root.accent, 0.4)
                RowLayout {
                    id: clueRow
                    x: 12; y: 10
                    width: parent.width - 24
                    spacing: 10
                    Text {
                        objectName: "crosswordTag"
                        text: controller.activeTag
                        font.family: Theme.headingFont
                        font.pixelSize: 20
                        font.weight: Font.Bold
                        color: root.ink
                    }
                    Text {
                        objectName: "crosswordClue"
                        Layout.fillWidth: true
                        text: controller.activeClue
                        wrapMode: Text.Wrap
                        font.pixelSize: 17
                        color: Theme.text
                    }
                }
            }

            LetterKeyboard {
                Layout.fillWidth: true
                Layout.maximumWidth: 520
                Layout.alignment: Qt.AlignHCenter
                visible: root.playing
                showBackspace: true
                onLetter: (l) => { controller.typeLetter(l); grid.forceActiveFocus() }
                onBackspace: { controller.erase(); grid.forceActiveFocus() }
            }
            AppButton {
                id: hintButton
                objectName: "crosswordHint"
                Layout.alignment: Qt.AlignHCenter
                visible: root.playing
                text: "Hint (" + controller.hintsLeft + ")"
                iconName: "sparkles"
                variant: "secondary"
                accent: root.accent
                enabled: controller.hintsLeft > 0
                KeyNavigation.tab: grid
                onClicked: { controller.hint(); if (root.playing) grid.forceActiveFocus() }
            }
        }

        // The clue lists.
        ColumnLayout {
            Layout.alignment: Qt.AlignTop
            Layout.fillWidth: true
            spacing: 14
            Repeater {
                model: [{ title: "Across →", clues: controller.acrossClues }, { title: "Down ↓", clues: controller.downClues }]
                delegate: ColumnLayout {
                    id: list
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 4
                    Text {
                        text: list.modelData.title
                        font.family: Theme.headingFont
                        font.pixelSize: 20
                        font.weight: Font.Bold
                        color: Theme.text
                        Accessible.role: Accessible.Heading
                    }
                    Repeater {
                        model: list.modelData.clues
                        delegate: AbstractButton {
                            id: clue
                            required property var modelData
                            Layout.fillWidth: true
                            focusPolicy: Qt.NoFocus
                            enabled: root.playing
                            implicitHeight: clueText.implicitHeight + 14
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData.text + (modelData.done ? ", done" : "")
                            onClicked: { controller.selectEntry(modelData.index); grid.forceActiveFocus() }
                            background: Rectangle {
                                radius: 10
                                color: clue.modelData.active ? Theme.tint(root.accent, Theme.dark ? 0.24 : 0.16)
                                     : clue.hovered ? Theme.alpha(root.accent, 0.08) : "transparent"
                                border.width: clue.modelData.active ? 1 : 0
                                border.color: Theme.alpha(root.accent, 0.5)
                            }
                            contentItem: RowLayout {
                                spacing: 6
                                Text {
                                    id: clueText
                                    Layout.fillWidth: true
                                    Layout.leftMargin: 8
                                    text: clue.modelData.text
                                    wrapMode: Text.Wrap
                                    font.pixelSize: 15
                                    font.strikeout: clue.modelData.done
                                    color: clue.modelData.done ? Theme.textMuted : Theme.text
                                }
                                Icon {
                                    Layout.rightMargin: 8
                                    visible: clue.modelData.done
                                    name: "check"
                                    size: 16
                                    color: Theme.accentText(Theme.success)
                                }
                            }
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
        changeSettingsLabel: "Change level"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()
    }
}
