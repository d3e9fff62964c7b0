import QtQuick
import QtQuick.Layouts
import Quorvy

// Hidden Object Hunt: the menu, the strip of targets over the cluttered scene, and the end panel.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    HiddenObjectController { id: controller; session: session }

    readonly property bool solo: controller.mode === "solo"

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
        howToPlay: ["The strip at the top shows the objects hiding in the scene.",
                    "Scan the clutter and click each target — a green ring marks your finds.",
                    "Wrong clicks cost 10 points, so aim carefully!",
                    "In 2-player mode a find keeps your turn, a miss passes it."]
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
                      { id: "multi", label: "2 Players", description: "Take turns hunting" }]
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
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 12

        // The targets still to find; found ones are ticked off.
        Flow {
            Layout.preferredWidth: Math.min(900, root.width - 16, controller.targets.length * 52 - 6)
            Layout.alignment: Qt.AlignHCenter
            spacing: 6
            Accessible.role: Accessible.List
            Accessible.name: "Objects to find"
            Repeater {
                model: controller.targets
                delegate: Rectangle {
                    required property var modelData
                    width: 46; height: 46
                    radius: 12
                    color: modelData.found ? Theme.alpha(Theme.success, 0.16) : Theme.surface
                    border.width: modelData.found ? 2 : 1
                    border.color: modelData.found ? Theme.success : Theme.border
                    Accessible.role: Accessible.ListItem
                    Accessible.name: modelData.found ? "Found " + modelData.glyph : "Find " + modelData.glyph
                    Text {
                        anchors.centerIn: parent
                        text: parent.modelData.glyph
                        font.family: "Noto Color Emoji"
                        font.pixelSize: 26
                        opacity: parent.modelData.found ? 0.45 : 1
                    }
                    Icon {
                        visible: parent.modelData.found
                        anchors.right: parent.right; anchors.bottom: parent.bottom; anchors.margins: 2
                        name: "check"; size: 16; color: Theme.success
                    }
                }
            }
        }

        Rectangle {
            id: frame
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(900, root.width - 16)
            Layout.preferredHeight: Math.max(320, Math.min(560, Layout.preferredWidth * 0.62, root.height - 260))
            radius: 20
            color: Theme.tint(root.accent, Theme.dark ? 0.14 : 0.07)
            border.color: Theme.alpha(root.accent, 0.35)

            SceneView {
                id: scene
                objectName: "huntScene"
                anchors.fill: parent
                anchors.margins: 4
                items: controller.items
                interactive: controller.phase === "playing"
                focusIndex: controller.phase === "playing" ? controller.focusIndex : -1
                Accessible.role: Accessible.Grouping
                Accessible.name: "Cluttered scene"
                onWidthChanged: controller.setSceneSize(width, height)
                onHeightChanged: controller.setSceneSize(width, height)
                Component.onCompleted: controller.setSceneSize(width, height)
                onTapped: (x, y) => controller.clickAt(x, y)
            }
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            visible: controller.phase === "playing"
            text: "Arrow keys move the ring · Enter picks"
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
