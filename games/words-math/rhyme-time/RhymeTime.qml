import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Rhyme Time: difficulty, ten words to find a rhyme for, and the end panel.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.backToMenu() }

    GameSession { id: session; game: root.game }
    RhymeTimeController { id: controller; objectName: "rhymeTimeController"; session: session }

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "star"; label: "Rhyme"; value: controller.questionNumber + "/10"; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "check"; label: "Correct"; value: controller.correct; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Start rhyming"
        bestText: controller.bestText
        howToPlay: ["Read the word out loud in your head.",
                    "Pick the word that RHYMES with it — same ending sound!",
                    "10 rhymes per round. Match them all for 3 stars!"]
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
        objectName: "rhymeTimePlay"
        visible: controller.phase !== "menu"
        active: controller.phase === "playing"
        accent: root.accent
        choices: controller.choices
        picked: controller.picked
        answer: controller.answer
        revealed: controller.revealed || controller.phase !== "playing"
        questionKey: controller.questionNumber
        onPick: (choice) => controller.handlePick(choice)

        Text {
            width: parent.width
            text: controller.prompt
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.pixelSize: 17
            color: Theme.textMuted
        }
        Text {
            width: parent.width
            text: controller.display + " ?"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Theme.headingFont
            font.pixelSize: Viewport.stacked ? 36 : 46
            font.weight: Font.Bold
            color: Theme.accentText(root.accent)
            Accessible.role: Accessible.Heading
            Accessible.name: controller.prompt + " " + controller.display + "?"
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
