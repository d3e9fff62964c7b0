import QtQuick
import QtQuick.Layouts
import Quorvy

// Spot the Difference: the menu, the original picture A beside the changed picture B, and the end panel.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    SpotDifferenceController { id: controller; session: session }

    readonly property bool solo: controller.mode === "solo"
    readonly property real areaWidth: area.width > 0 ? area.width : root.width
    readonly property bool sideBySide: areaWidth >= 760
    readonly property real pictureWidth: sideBySide ? Math.min(560, (areaWidth - 14) / 2) : Math.min(560, areaWidth - 4)
    readonly property real pictureHeight: Math.round(pictureWidth * (sideBySide ? 0.68 : 0.6))

    hud: [
        PlayersHud {
            visible: controller.phase !== "menu" && !root.solo
            width: parent ? parent.width : 0
            players: controller.players
            activeIndex: controller.phase === "playing" ? controller.activePlayer : -1
            winnerIndex: controller.phase === "over" ? controller.winnerIndex : -1
            accent: root.accent
        },
        HudPill { visible: controller.phase !== "menu"; iconName: "check"; label: "Found"; value: controller.found + "/" + controller.total; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "timer"; label: "Time"; value: controller.countdownText; tone: controller.secondsLeft <= 20 ? "warn" : "default" }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Two almost-identical pictures appear side by side.",
                    "Click a difference in picture B: something swapped, flipped, grown or gone.",
                    "Wrong clicks cost 10 points — look before you tap!",
                    "In 2-player mode you alternate: spot one and keep your turn, miss and pass it."]
        onPlay: controller.start()
        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.difficultyOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
        OptionGroup {
            label: "Mode"
            accent: root.accent
            options: [{ id: "solo", label: "Solo", description: "Find them all in time" },
                      { id: "multi", label: "2 Players", description: "Take turns spotting" }]
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        PlayersSetup {
            visible: controller.mode === "multi"
            maxPlayers: 2
            accent: root.accent
            players: controller.participants
            onPlayersEdited: (players) => controller.participants = players
        }
    }

    SceneKeys { controller: controller; active: controller.phase === "playing" }

    ColumnLayout {
        id: area
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 8

        GridLayout {
            Layout.alignment: Qt.AlignHCenter
            columns: root.sideBySide ? 2 : 1
            columnSpacing: 12
            rowSpacing: 10

            Repeater {
                model: ["A", "B"]
                delegate: Rectangle {
                    id: picture
                    required property string modelData
                    readonly property bool changed: modelData === "B"
                    Layout.preferredWidth: root.pictureWidth
                    Layout.preferredHeight: root.pictureHeight
                    radius: 18
                    color: Theme.dark ? "#1f2a3a" : "#fffdf5"
                    border.width: 2
                    border.color: Theme.alpha(root.accent, changed ? 0.7 : 0.35)

                    SceneView {
                        objectName: picture.changed ? "pictureB" : "pictureA"
                        anchors.fill: parent
                        items: picture.changed ? controller.itemsB : controller.itemsA
                        interactive: picture.changed && controller.phase === "playing"
                        focusIndex: picture.changed && controller.phase === "playing" ? controller.focusIndex : -1
                        Accessible.role: Accessible.Grouping
                        Accessible.name: picture.changed ? "Changed picture" : "Original picture"
                        onWidthChanged: if (picture.changed) controller.setSceneSize(width, height)
                        onHeightChanged: if (picture.changed) controller.setSceneSize(width, height)
                        Component.onCompleted: if (picture.changed) controller.setSceneSize(width, height)
                        onTapped: (x, y) => controller.clickAt(x, y)
                    }
                    Rectangle {
                        x: 8; y: 8
                        width: 28; height: 28; radius: 14
                        color: Theme.accentFill(root.accent)
                        Text {
                            anchors.centerIn: parent
                            text: picture.modelData
                            font.family: Theme.headingFont
                            font.pixelSize: 16
                            font.weight: Font.Bold
                            color: Theme.onAccent(root.accent)
                        }
                    }
                }
            }
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: controller.phase === "playing"
            text: "Arrow keys move the ring over picture B · Enter picks"
            font.pixelSize: 13
            color: Theme.textMuted
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: root.solo ? "Change level" : "Change setup"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()

        PlayersHud {
            visible: !root.solo
            Layout.fillWidth: true
            players: controller.players
            activeIndex: -1
            winnerIndex: controller.winnerIndex
            accent: root.accent
        }
    }
}
