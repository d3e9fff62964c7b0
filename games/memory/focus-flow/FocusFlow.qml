import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Focus Flow: the menu, the arena of gliding bubbles and the end panel.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    FocusFlowController { id: controller; session: session }

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "flag"; label: "Round"; value: controller.round + "/5"; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "check"; label: "Tracked"; value: controller.tracked }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Start tracking"
        bestText: controller.bestText
        howToPlay: ["One bubble hides a star — watch it glow before the shuffle!",
                    "The bubbles swap places again and again. Never lose sight of it.",
                    "When they stop, tap the bubble with the star inside.",
                    "5 rounds per game — track them all for 3 stars."]
        onPlay: controller.start()
        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.difficultyOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
    }

    SceneKeys { controller: controller; active: controller.phase !== "menu" && controller.phase !== "over" }

    ColumnLayout {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 14

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            text: controller.status
            font.family: Theme.headingFont
            font.pixelSize: 22
            font.weight: Font.Bold
            color: Theme.text
        }

        Rectangle {
            id: arena
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(720, root.width - 16)
            Layout.preferredHeight: Math.max(240, Math.min(420, Layout.preferredWidth * 0.6))
            radius: 24
            color: Theme.tint(root.accent, Theme.dark ? 0.16 : 0.08)
            border.color: Theme.alpha(root.accent, 0.3)
            Accessible.role: Accessible.Grouping
            Accessible.name: "Tracking arena"
            readonly property real bubbleSide: Math.min(110, width / 5.2, height / 2.6)

            Repeater {
                model: controller.bubbles.length
                delegate: AbstractButton {
                    id: bubble
                    required property int index
                    readonly property var info: controller.bubbles[index] || ({ x: 50, y: 50, face: "", name: "" })
                    width: arena.bubbleSide
                    height: width
                    x: info.x / 100 * arena.width - width / 2
                    y: info.y / 100 * arena.height - height / 2
                    Behavior on x { NumberAnimation { duration: controller.glideMs; easing.type: Easing.InOutQuad } }
                    Behavior on y { NumberAnimation { duration: controller.glideMs; easing.type: Easing.InOutQuad } }
                    enabled: controller.phase === "pick"
                    focusPolicy: Qt.NoFocus
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: info.name
                    onPressed: controller.tap(index)
                    background: Rectangle {
                        radius: width / 2
                        color: bubble.hovered && bubble.enabled ? Theme.alpha(root.accent, 0.2) : Theme.alpha(root.accent, 0.1)
                        border.width: controller.focusIndex === bubble.index && controller.phase === "pick" ? 4 : 2
                        border.color: controller.focusIndex === bubble.index && controller.phase === "pick" ? Theme.primary : Theme.alpha(root.accent, 0.45)
                    }
                    contentItem: Text {
                        text: bubble.info.face
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: "Noto Color Emoji"
                        font.pixelSize: bubble.width * 0.5
                    }
                }
            }
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            visible: controller.phase === "pick"
            text: "Arrow keys move the ring · Enter picks"
            font.pixelSize: 13
            color: Theme.textMuted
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
