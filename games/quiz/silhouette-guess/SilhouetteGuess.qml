import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Silhouette Guess: the menu, the shadow stage with its hints over the four choices, and the
// end panel. All state lives in the controller. Keys: 1–4 answer, H reveals a hint.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    SilhouetteGuessController { id: controller; session: session }

    readonly property bool multi: controller.mode === "multi"

    hud: [
        HudPill {
            visible: controller.phase !== "menu"
            iconName: "brain"; label: "Shadow"
            value: (controller.index + 1) + "/" + controller.total
            tone: "accent"; accent: root.accent
        },
        HudPill {
            visible: controller.phase !== "menu" && !root.multi
            iconName: "star"; label: "Score"; value: controller.score
            accent: root.accent
        }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["A mystery shadow appears — what is hiding in the dark?",
                    "Answer straight away for 15 points.",
                    "Stuck? Reveal up to two hints, but the prize drops to 10, then 5.",
                    "When you answer, the shadow lights up to show the truth!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Shadow pack"
            accent: root.accent
            options: controller.packOptions
            selected: controller.pack
            onChanged: (id) => controller.pack = id
        }
        OptionGroup {
            label: "Mode"
            accent: root.accent
            options: controller.modeOptions
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        PlayersSetup {
            visible: root.multi
            maxPlayers: 4
            accent: root.accent
            players: controller.participants
            onPlayersEdited: (players) => controller.participants = players
        }
    }

    ColumnLayout {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 14

        PlayersHud {
            visible: root.multi
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(560, parent.width)
            players: controller.players
            activeIndex: controller.phase === "playing" ? controller.activePlayer : -1
            winnerIndex: controller.phase === "over" ? controller.winnerIndex : -1
            accent: root.accent
        }

        ChoicePlayArea {
            id: play
            Layout.fillWidth: true
            choices: controller.choices
            picked: controller.picked
            answer: controller.answer
            revealed: controller.revealed
            accent: root.accent
            active: visible && controller.phase === "playing"
            questionKey: controller.questionKey
            onPick: (choice) => controller.handlePick(choice)
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_H) { controller.revealHint(); event.accepted = true }
            }

            // The stage, rebuilt for every shadow so each starts dark.
            Repeater {
                model: [controller.questionKey]
                delegate: Item {
                    id: stage
                    readonly property int side: Viewport.stacked ? 124 : 200
                    width: parent ? parent.width : side
                    height: side + 12
                    objectName: "silhouetteStage"
                    Accessible.role: Accessible.Graphic
                    Accessible.name: controller.revealed ? controller.answer : "Mystery shadow"
                    Item {
                        id: picture
                        width: stage.side; height: stage.side
                        anchors.centerIn: parent
                        scale: controller.revealed ? 1.06 : 1
                        Behavior on scale { NumberAnimation { duration: 500; easing.type: Easing.OutBack } }
                        EmojiShadow {
                            objectName: "silhouetteShadow"
                            anchors.fill: parent
                            emoji: controller.emoji
                            shadow: true
                            shadowColor: Theme.dark ? "#d4d4dc" : "#000000"
                            opacity: controller.revealed ? 0 : 1
                            Behavior on opacity { NumberAnimation { duration: 500 } }
                        }
                        EmojiShadow {
                            objectName: "silhouetteColour"
                            anchors.fill: parent
                            emoji: controller.emoji
                            shadow: false
                            visible: opacity > 0
                            opacity: controller.revealed ? 1 : 0
                            Behavior on opacity { NumberAnimation { duration: 500 } }
                        }
                    }
                }
            }

            Column {
                width: parent ? parent.width : 0
                spacing: 6
                Repeater {
                    model: controller.shownHints
                    delegate: Row {
                        required property string modelData
                        width: parent.width
                        spacing: 8
                        Icon { name: "sparkles"; size: 18; color: Theme.accentText(root.accent); anchors.verticalCenter: parent.verticalCenter }
                        Text {
                            width: parent.width - 26
                            text: modelData
                            wrapMode: Text.Wrap
                            font.pixelSize: 16
                            color: Theme.text
                        }
                    }
                }
            }
            AppButton {
                objectName: "hintButton"
                anchors.horizontalCenter: parent ? parent.horizontalCenter : undefined
                variant: "secondary"
                iconName: "sparkles"
                accent: root.accent
                text: controller.hintLabel
                enabled: controller.canHint
                onClicked: controller.revealHint()
            }
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: root.multi ? "Change setup" : "Change level"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()

        PlayersHud {
            visible: root.multi
            Layout.fillWidth: true
            players: controller.players
            activeIndex: -1
            winnerIndex: controller.winnerIndex
            accent: root.accent
        }
    }
}
