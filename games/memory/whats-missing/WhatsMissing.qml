import QtQuick
import QtQuick.Layouts
import QtQuick.Window
import Quorvy

// What's Missing: the menu, the study grid, the question with its choices and the end panel.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    WhatsMissingController { id: controller; session: session }

    readonly property bool inRound: ["memorize", "quiz", "reveal"].indexOf(controller.phase) >= 0

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "flag"; label: "Round"; value: controller.round + "/5"; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "check"; label: "Correct"; value: controller.correct },
        HudPill { visible: controller.phase === "memorize"; iconName: "timer"; label: "Look"; value: controller.secondsLeft + "s"; tone: controller.secondsLeft <= 3 ? "warn" : "default"; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        bestText: controller.bestText
        howToPlay: ["A grid of items appears — study it before the timer runs out.",
                    "The items reshuffle and one of them vanishes.",
                    "Pick the missing item from the choices below the grid.",
                    "There are 5 rounds — answer them all correctly for 3 stars!"]
        onPlay: controller.start()
        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.difficultyOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
        OptionGroup {
            label: "Theme"
            accent: root.accent
            options: controller.themeOptions
            selected: controller.theme
            onChanged: (id) => controller.theme = id
        }
    }

    SceneKeys {
        controller: controller
        active: controller.phase === "memorize" || controller.phase === "quiz"
        onDigit: (n) => controller.pickNumber(n)
    }

    ColumnLayout {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 14

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: controller.phase === "memorize" ? "Memorize everything!" : "One item is gone — which one?"
            font.family: Theme.headingFont
            font.pixelSize: 22
            font.weight: Font.Bold
            color: Theme.text
        }

        Rectangle {
            id: board
            objectName: "missingGrid"
            Layout.alignment: Qt.AlignHCenter
            readonly property int gap: 8
            readonly property real cell: Math.max(36, Math.min(84, (Math.min(root.width - 24, 520) - 28 - (controller.side - 1) * gap) / controller.side, (root.Window.height - 400) / controller.side - gap))
            implicitWidth: cell * controller.side + (controller.side - 1) * gap + 28
            implicitHeight: implicitWidth
            radius: 22
            color: Theme.tint(root.accent, Theme.dark ? 0.16 : 0.08)
            border.color: Theme.alpha(root.accent, 0.3)
            Accessible.role: Accessible.Table
            Accessible.name: controller.phase === "memorize" ? "Items to memorize" : "Remaining items"

            Grid {
                anchors.centerIn: parent
                columns: controller.side
                spacing: board.gap
                Repeater {
                    // The study grid, then the same shape with one cell left empty.
                    model: controller.side * controller.side
                    delegate: Rectangle {
                        required property int index
                        readonly property string item: index < controller.grid.length ? controller.grid[index] : ""
                        width: board.cell
                        height: board.cell
                        radius: 14
                        color: Theme.surface
                        border.color: Theme.border
                        opacity: controller.phase === "memorize" ? 1 : 0.55
                        Text {
                            id: face
                            anchors.centerIn: parent
                            text: parent.item
                            font.family: "Noto Color Emoji"
                            font.pixelSize: board.cell * 0.55
                            Accessible.name: parent.item
                        }
                        // Cells appear one after another at the start of each look.
                        scale: 1
                        SequentialAnimation on scale {
                            running: controller.phase === "memorize"
                            alwaysRunToEnd: true
                            PropertyAction { value: 0.3 }
                            PauseAnimation { duration: index * 35 }
                            NumberAnimation { to: 1; duration: 200; easing.type: Easing.OutBack }
                        }
                    }
                }
            }
        }

        GlyphChoices {
                maxWidth: root.width - 24
            Layout.alignment: Qt.AlignHCenter
            visible: controller.phase === "quiz" || controller.phase === "reveal" || controller.phase === "over"
            choices: controller.choices
            picked: controller.picked
            answer: controller.missingItem
            revealed: controller.phase === "reveal" || controller.phase === "over"
            focusIndex: controller.focusIndex
            accent: root.accent
            onPick: (choice) => controller.pick(choice)
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            visible: controller.phase === "quiz"
            text: "Keys 1–" + controller.choices.length + " pick a choice"
            font.pixelSize: 13
            color: Theme.textMuted
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()
    }
}
