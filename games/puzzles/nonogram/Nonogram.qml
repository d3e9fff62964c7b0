import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Nonogram: the menu, the grid with its clues and tools, and the end-of-picture panel.
// All state lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    NonogramController { id: controller; session: session }

    // The grid takes the keyboard whenever a picture is in play.
    readonly property bool playing: controller.phase === "playing"
    onPlayingChanged: if (playing) Qt.callLater(() => board.forceActiveFocus())

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "timer"; label: "Time"; value: controller.timeText; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "sparkles"; label: "Hints"; value: controller.hintsLeft; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "New picture"
        bestText: controller.bestText
        howToPlay: ["The numbers tell you how many cells to fill in each row and column, in order.",
                    "Tap cells to paint them; switch to ✕ mode to mark cells you know are empty.",
                    "Clue numbers fade once their line is complete.",
                    "Fill every line correctly to reveal the hidden picture!"]
        onPlay: controller.start()

        AppButton {
            visible: controller.hasSaved
            width: parent ? parent.width : 0
            text: "Continue saved picture"
            iconName: "play"
            variant: "secondary"
            accent: root.accent
            onClicked: controller.resume()
        }
        OptionGroup {
            label: "Canvas size"
            accent: root.accent
            options: [{ id: 5, label: "5 × 5", description: "starter picture" },
                      { id: 10, label: "10 × 10", description: "real puzzle" },
                      { id: 15, label: "15 × 15", description: "expert canvas",
                        disabled: Viewport.smallScreen, disabledHint: "Needs a larger screen" }]
            selected: controller.size
            // Deferred: a fallback reported while the selection binding updates must not re-enter it.
            onChanged: (id) => Qt.callLater(() => controller.size = id)
        }
    }

    ColumnLayout {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 14

        // The paint tools go once the picture is done, so the finished picture sits higher
        // and stays whole behind "Show results".
        Flow {
            visible: controller.phase === "playing"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignHCenter
            spacing: 10
            Row {
                spacing: 6
                Accessible.role: Accessible.Grouping
                Accessible.name: "Paint mode"
                Text {
                    text: "Paint mode"
                    anchors.verticalCenter: parent.verticalCenter
                    font.weight: Font.Bold; font.pixelSize: 14
                    color: Theme.textMuted
                }
                Repeater {
                    model: [{ id: "fill", label: "Fill", glyph: "■" }, { id: "cross", label: "Mark", glyph: "✕" }]
                    delegate: AbstractButton {
                        id: modeButton
                        required property var modelData
                        readonly property bool chosen: controller.mode === modelData.id
                        checkable: true
                        checked: chosen
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        implicitHeight: 42
                        implicitWidth: modeLabel.implicitWidth + 28
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: modelData.label
                        Accessible.checked: chosen
                        onClicked: controller.mode = modelData.id
                        background: Rectangle {
                            radius: 12
                            color: modeButton.chosen ? root.accent : modeButton.hovered ? Theme.alpha(root.accent, 0.12) : Theme.surface
                            border.color: modeButton.chosen ? root.accent : Theme.border
                        }
                        contentItem: Text {
                            id: modeLabel
                            text: modeButton.modelData.glyph + "  " + modeButton.modelData.label
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.weight: Font.Bold
                            color: modeButton.chosen ? "#ffffff" : Theme.text
                        }
                    }
                }
            }
            AppButton {
                text: "Hint (" + controller.hintsLeft + ")"
                iconName: "sparkles"
                variant: "secondary"
                accent: root.accent
                focusPolicy: Qt.NoFocus
                enabled: controller.phase === "playing" && controller.hintsLeft > 0
                onClicked: controller.hint()
            }
        }

        NonogramBoard {
            id: board
            Layout.alignment: Qt.AlignHCenter
            nono: controller
            accent: root.accent
            availableWidth: root.width - 24
            availableHeight: Math.max(300, (root.Window.height > 0 ? root.Window.height : 900) - 330)
            focus: controller.phase === "playing"
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: "Change size"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()
    }
}
