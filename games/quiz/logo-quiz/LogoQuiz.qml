import QtQuick
import Quorvy

// Logo & Brand Quiz: the logo pack row on the shared turn-quiz screen; each question shows
// the mark drawn large above the prompt.
TurnQuizPage {
    id: root
    controller: LogoQuizController { session: root.gameSession }

    gameOptions: [
        OptionGroup {
            label: "Logo pack"
            accent: root.accent
            options: root.controller.packOptions
            selected: root.controller.pack
            onChanged: (id) => root.controller.pack = id
        }
    ]

    displayComponent: Component {
        Rectangle {
            // A thin frame keeps dark tiles apart from a dark card.
            width: 128; height: 128
            radius: 22
            color: "transparent"
            border.color: Theme.border
            border.width: Theme.dark ? 1 : 0
            LogoGlyph {
                objectName: "quizDisplay"
                anchors.centerIn: parent
                width: 120; height: 120
                logoId: root.controller.display
                Accessible.role: Accessible.Graphic
                Accessible.name: "Mystery brand logo"
            }
        }
    }
}
