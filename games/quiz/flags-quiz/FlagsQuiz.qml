import QtQuick
import Quorvy

// Flags & Capitals: region pack and quiz type rows on the shared turn-quiz screen;
// flag questions show the flag large above the prompt.
TurnQuizPage {
    id: root
    controller: FlagsQuizController { session: root.gameSession }

    gameOptions: [
        OptionGroup {
            label: "Region pack"
            accent: root.accent
            options: root.controller.regionOptions
            selected: root.controller.region
            onChanged: (id) => root.controller.region = id
        },
        OptionGroup {
            label: "Quiz type"
            accent: root.accent
            options: root.controller.typeOptions
            selected: root.controller.quizType
            onChanged: (id) => root.controller.quizType = id
        }
    ]

    displayComponent: Component {
        Text {
            text: root.controller.display
            font.pixelSize: Viewport.stacked ? 84 : 112
            horizontalAlignment: Text.AlignHCenter
            Accessible.role: Accessible.Graphic
            objectName: "quizDisplay"
            Accessible.name: "Flag"
        }
    }
}
