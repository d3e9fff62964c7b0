import QtQuick
import Quorvy

// Emoji Puzzle: the puzzle pack row on the shared turn-quiz screen; each question shows its
// emoji large above the prompt.
TurnQuizPage {
    id: root
    controller: EmojiPuzzleController { session: root.gameSession }

    gameOptions: [
        OptionGroup {
            label: "Puzzle pack"
            accent: root.accent
            options: root.controller.packOptions
            selected: root.controller.pack
            onChanged: (id) => root.controller.pack = id
        }
    ]

    displayComponent: Component {
        Text {
            objectName: "quizDisplay"
            text: root.controller.display
            font.family: "Noto Color Emoji"
            font.pixelSize: Viewport.stacked ? 52 : 72
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.Graphic
            Accessible.name: "Emoji puzzle " + root.controller.display
        }
    }
}
