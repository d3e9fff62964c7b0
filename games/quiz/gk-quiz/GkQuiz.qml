import QtQuick
import Quorvy

// Knowledge Quiz: category and difficulty rows on the shared turn-quiz screen.
TurnQuizPage {
    id: root
    controller: GkQuizController { session: root.gameSession }

    gameOptions: [
        OptionGroup {
            label: "Category"
            accent: root.accent
            options: root.controller.categoryOptions
            selected: root.controller.category
            onChanged: (id) => root.controller.category = id
        },
        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: root.controller.difficultyOptions
            selected: root.controller.difficulty
            onChanged: (id) => root.controller.difficulty = id
        }
    ]
}
