import QtQuick
import QtQuick.Layouts
import Quorvy

// Picture Recall Quiz: the menu, the scene to study, the questions and the end panel.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    PictureRecallController { id: controller; session: session }

    hud: [
        HudPill { visible: controller.phase === "memorize"; iconName: "timer"; label: "Look"; value: controller.secondsLeft + "s"; tone: controller.secondsLeft <= 3 ? "warn" : "accent"; accent: root.accent },
        HudPill { visible: controller.phase === "quiz" || controller.phase === "over"; iconName: "flag"; label: "Question"; value: (controller.questionIndex + 1) + "/" + controller.questionCount; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "check"; label: "Correct"; value: controller.correct }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        bestText: controller.bestText
        howToPlay: ["A busy picture appears — study every detail before time runs out.",
                    "Then answer questions about what you saw: counts, what was there, what was not.",
                    "Answer every question correctly for a 3-star finish!"]
        onPlay: controller.start()
        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.difficultyOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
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
            visible: controller.phase === "memorize"
            text: "Study the picture carefully!"
            font.family: Theme.headingFont
            font.pixelSize: 22
            font.weight: Font.Bold
            color: Theme.text
        }

        // A sky with a sun; the items pop in one after another.
        Rectangle {
            id: sky
            visible: controller.phase === "memorize"
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(720, root.width - 16)
            Layout.preferredHeight: Math.max(260, Math.min(440, Layout.preferredWidth * 0.62))
            radius: 22
            clip: true
            gradient: Gradient {
                GradientStop { position: 0; color: Theme.dark ? "#1e3a5f" : "#bae6fd" }
                GradientStop { position: 0.75; color: Theme.dark ? "#23496b" : "#e0f2fe" }
                GradientStop { position: 1; color: Theme.dark ? "#1f4d3a" : "#bbf7d0" }
            }
            Accessible.role: Accessible.Graphic
            Accessible.name: "Scene to memorize"
            Rectangle {
                x: parent.width - width - 18; y: 14
                width: Math.min(64, parent.width * 0.12); height: width; radius: width / 2
                color: "#fbbf24"
                border.color: "#f59e0b"; border.width: 3
            }
            SceneView {
                anchors.fill: parent
                items: controller.items
                popInterval: 60
                onWidthChanged: controller.setSceneSize(width, height)
                onHeightChanged: controller.setSceneSize(width, height)
                Component.onCompleted: controller.setSceneSize(width, height)
            }
        }

        ColumnLayout {
            visible: controller.phase === "quiz" || controller.phase === "over"
            Layout.fillWidth: true
            spacing: 12
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: "Question " + (controller.questionIndex + 1) + " of " + controller.questionCount
                font.pixelSize: 14
                font.weight: Font.Bold
                color: Theme.accentText(root.accent)
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: controller.prompt
                font.family: Theme.headingFont
                font.pixelSize: 24
                font.weight: Font.Bold
                color: Theme.text
            }
            GlyphChoices {
                maxWidth: root.width - 24
                Layout.alignment: Qt.AlignHCenter
                choices: controller.choices
                picked: controller.picked
                answer: controller.answer
                revealed: controller.revealed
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
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()
    }
}
