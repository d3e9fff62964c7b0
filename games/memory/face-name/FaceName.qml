import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Face-Name Recall: difficulty, the study grid of faces with names, one face at a time with
// four names (keys 1–4, arrows + Enter), and the end panel. The faces are painted in C++.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    FaceNameController { id: controller; objectName: "faceNameController"; session: session }

    readonly property bool small: root.width < 520

    hud: [
        HudPill { visible: controller.phase === "study"; iconName: "timer"; label: "Study"; value: controller.remaining + "s"; tone: controller.remaining <= 5 ? "warn" : "accent"; accent: root.accent },
        HudPill { visible: controller.phase === "quiz" || controller.phase === "over"; iconName: "users"; label: "Friend"; value: controller.friendNumber + "/" + controller.total; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "check"; label: "Correct"; value: controller.correct; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Meet the friends"
        bestText: controller.bestText
        howToPlay: ["Meet a group of new friends — each face has a name under it.",
                    "Study them before the timer runs out.",
                    "Then the names disappear: who is this? Pick the right name!",
                    "Remember every friend for a 3-star finish."]
        onPlay: controller.start()

        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.difficultyOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
    }

    // Study: every friend with a name under the face.
    Column {
        visible: controller.phase === "study"
        width: parent ? parent.width : 0
        spacing: 14

        Text {
            width: parent.width
            text: "Learn every name!"
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.headingFont
            font.pixelSize: 26
            font.weight: Font.Bold
            color: Theme.text
            Accessible.role: Accessible.Heading
        }
        Grid {
            id: studyGrid
            objectName: "faceNameStudy"
            anchors.horizontalCenter: parent.horizontalCenter
            readonly property int count: controller.friends.length
            // On a small screen eight friends go four to a row so everyone fits without scrolling.
            columns: root.small ? (count > 6 ? 4 : count > 4 ? 3 : 2) : Math.min(4, Math.max(1, count))
            spacing: root.small ? 8 : 14
            readonly property real card: Math.min(root.small ? 150 : 190, (parent.width - spacing * (columns - 1)) / columns)
            Repeater {
                model: controller.phase === "study" ? controller.friends : []
                delegate: Rectangle {
                    required property var modelData
                    width: studyGrid.card
                    height: face.height + nameText.implicitHeight + (root.small ? 12 : 20)
                    radius: 18
                    color: Theme.surface
                    border.color: Theme.alpha(root.accent, 0.35)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.name
                    FaceNameFace {
                        id: face
                        x: studyGrid.columns > 3 && root.small ? 3 : 6; y: x
                        width: parent.width - 2 * x; height: width
                        skin: modelData.skin
                        hairColor: modelData.hairColor
                        hairStyle: modelData.hairStyle
                        accessory: modelData.accessory
                        background: modelData.background
                    }
                    Text {
                        id: nameText
                        anchors.top: face.bottom
                        anchors.topMargin: 4
                        width: parent.width
                        text: modelData.name
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        font.family: Theme.headingFont
                        font.pixelSize: root.small ? (studyGrid.columns > 3 ? 15 : 18) : 22
                        font.weight: Font.Bold
                        color: Theme.text
                    }
                }
            }
        }
    }

    // Quiz: one face, larger, and four names.
    ChoicePlayArea {
        objectName: "faceNamePlay"
        visible: controller.phase === "quiz" || controller.phase === "over"
        active: controller.phase === "quiz"
        accent: root.accent
        choices: controller.choices
        picked: controller.picked
        answer: controller.answer
        revealed: controller.revealed || controller.phase !== "quiz"
        questionKey: controller.friendNumber
        onPick: (choice) => controller.pick(choice)

        Text {
            width: parent.width
            text: "Who is this?"
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.headingFont
            font.pixelSize: root.small ? 24 : 28
            font.weight: Font.Bold
            color: Theme.text
            Accessible.role: Accessible.Heading
        }
        FaceNameFace {
            objectName: "faceNameQuizFace"
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.small ? 170 : 220; height: width
            skin: controller.currentFace.skin || "#fcd9b8"
            hairColor: controller.currentFace.hairColor || "#2f2a26"
            hairStyle: controller.currentFace.hairStyle || "short"
            accessory: controller.currentFace.accessory || "none"
            background: controller.currentFace.background || "#ddd6fe"
            Accessible.role: Accessible.Graphic
            Accessible.name: "Friend " + controller.friendNumber + " of " + controller.total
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
