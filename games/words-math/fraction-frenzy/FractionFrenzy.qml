import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Fraction Frenzy: difficulty, ten fraction puzzles (task banner, what to work on, the
// choices), and the end panel.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.backToMenu() }

    GameSession { id: session; game: root.game }
    FractionFrenzyController { id: controller; objectName: "fractionFrenzyController"; session: session }

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "star"; label: "Puzzle"; value: controller.questionNumber + "/10"; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "check"; label: "Correct"; value: controller.correct; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Start the frenzy"
        bestText: controller.bestText
        howToPlay: ["Compare, simplify, match and add fractions.",
                    "Read the task banner, then pick the right answer.",
                    "10 fraction puzzles per round — all correct earns 3 stars!"]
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
        objectName: "fractionFrenzyPlay"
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

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, banner.implicitWidth + 28)
            height: banner.implicitHeight + 12
            radius: height / 2
            color: Theme.accentFill(root.accent)
            Text {
                id: banner
                anchors.centerIn: parent
                width: Math.min(implicitWidth, parent.parent.width - 28)
                text: controller.prompt
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.pixelSize: 16
                font.weight: Font.Bold
                color: Theme.onAccent(root.accent)
                Accessible.role: Accessible.Heading
            }
        }
        Text {
            width: parent.width
            text: controller.display
            wrapMode: Text.WrapAnywhere
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.headingFont
            font.pixelSize: controller.display.indexOf("/") < 0 ? 30 : (Viewport.stacked ? 34 : 42)
            font.weight: Font.Bold
            color: Theme.text
            Accessible.name: controller.display.indexOf("/") < 0
                             ? (controller.display.split("🟦").length - 1) + " blue squares and " + (controller.display.split("⬜").length - 1) + " white squares"
                             : controller.display.replace("−", "minus")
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
