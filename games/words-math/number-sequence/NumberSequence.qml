import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Number Sequence: difficulty, ten patterns with one hidden term each, and the end panel.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.backToMenu() }

    GameSession { id: session; game: root.game }
    NumberSequenceController { id: controller; objectName: "numberSequenceController"; session: session }

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "star"; label: "Pattern"; value: controller.questionNumber + "/10"; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "check"; label: "Correct"; value: controller.correct; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Find the patterns"
        bestText: controller.bestText
        howToPlay: ["A number pattern appears with one number hidden.",
                    "Work out the rule — adding, doubling, squares, even fibonacci!",
                    "Pick the missing number from the choices.",
                    "10 patterns per round. Crack them all for 3 stars!"]
        onPlay: controller.begin()

        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.difficultyOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
    }

    ChoicePlayArea {
        objectName: "numberSequencePlay"
        visible: controller.phase !== "menu"
        active: controller.phase === "playing"
        accent: root.accent
        size: "lg"
        choices: controller.choices
        picked: controller.picked
        answer: controller.answer
        revealed: controller.revealed || controller.phase !== "playing"
        questionKey: controller.questionNumber
        onPick: (choice) => controller.handlePick(choice)

        Flow {
            id: terms
            width: parent.width
            spacing: 8
            readonly property real cell: Math.max(40, Math.min(64, (width - 6 * spacing) / 7))
            Accessible.role: Accessible.StaticText
            Accessible.name: "Pattern: " + controller.terms.map(t => t === "?" ? "missing number" : t).join(", ")
            // Centre the row of terms in the card.
            leftPadding: Math.max(0, (width - controller.terms.length * (cell + spacing) + spacing) / 2)
            Repeater {
                model: controller.terms
                delegate: Rectangle {
                    required property string modelData
                    readonly property bool hidden: modelData === "?"
                    width: terms.cell; height: 54
                    radius: 14
                    color: hidden ? Theme.alpha(root.accent, 0.14) : Theme.surfaceAlt
                    border.width: hidden ? 2 : 1
                    border.color: hidden ? Theme.accentText(root.accent) : Theme.border
                    Text {
                        anchors.centerIn: parent
                        text: parent.modelData
                        font.family: Theme.headingFont
                        font.pixelSize: parent.modelData.length > 3 ? 18 : 24
                        font.weight: Font.Bold
                        color: parent.hidden ? Theme.accentText(root.accent) : Theme.text
                    }
                }
            }
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        onPlayAgain: controller.begin()
        onChangeSettings: controller.backToMenu()
    }
}
