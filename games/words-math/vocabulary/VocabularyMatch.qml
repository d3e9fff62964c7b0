import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Vocabulary Match: word relation and difficulty, ten words to match by meaning, and the end panel.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    VocabularyController { id: controller; objectName: "vocabularyController"; session: session }

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "star"; label: "Question"; value: controller.questionNumber + "/10"; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "check"; label: "Correct"; value: controller.correct; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Start matching"
        bestText: controller.bestText
        howToPlay: ["Read the word, then pick its synonym (same meaning) or antonym (opposite).",
                    "The banner tells you which one to find — read it carefully in Mixed mode!",
                    "10 questions per round. Answer them all for 3 stars."]
        onPlay: controller.start()

        OptionGroup {
            label: "Word relation"
            accent: root.accent
            options: controller.relationOptions
            selected: controller.relation
            onChanged: (id) => controller.relation = id
        }
        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.difficultyOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
    }

    ChoicePlayArea {
        objectName: "vocabularyPlay"
        visible: controller.phase !== "menu"
        active: controller.phase === "playing"
        accent: root.accent
        choices: controller.choices
        picked: controller.picked
        answer: controller.answer
        revealed: controller.revealed || controller.phase !== "playing"
        questionKey: controller.questionNumber
        onPick: (choice) => controller.pick(choice)

        Rectangle {
            readonly property color tint: controller.opposite ? "#f97316" : root.accent
            anchors.horizontalCenter: parent.horizontalCenter
            width: bannerText.implicitWidth + 28
            height: bannerText.implicitHeight + 12
            radius: height / 2
            color: Theme.accentFill(tint)
            Text {
                id: bannerText
                anchors.centerIn: parent
                text: controller.banner
                font.pixelSize: 15
                font.weight: Font.Bold
                font.letterSpacing: 1
                color: Theme.onAccent(parent.tint)
            }
        }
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
            text: controller.word
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Theme.headingFont
            font.pixelSize: Viewport.stacked ? 34 : 42
            font.weight: Font.Bold
            color: Theme.text
            Accessible.role: Accessible.Heading
            Accessible.name: controller.prompt + " " + controller.word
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
