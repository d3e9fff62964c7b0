import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Tower of Hanoi: the tower-size menu, the three pegs and the end panel. State lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    TowerOfHanoiController { id: controller; session: session }

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "refresh"; label: "Moves"; value: controller.moves + "/" + controller.minimum; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "timer"; label: "Time"; value: controller.timeText }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Build the tower"
        bestText: controller.bestText
        howToPlay: ["Move the whole tower from the left peg to the right peg.",
                    "Tap a peg to pick up its top disk, then tap another peg to drop it.",
                    "A bigger disk can never sit on a smaller one!",
                    "Match the minimum number of moves for a 3-star finish."]
        onPlay: controller.start()

        OptionGroup {
            label: "Tower size"
            accent: root.accent
            options: controller.sizeOptions
            selected: controller.disks
            onChanged: (id) => controller.disks = id
        }
    }

    Item {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        height: stage.height + 8

        // Three pegs side by side, sized to the window.
        Rectangle {
            id: stage
            objectName: "hanoiStage"
            readonly property int disks: controller.pegs.length === 3 ? controller.pegs[0].length + controller.pegs[1].length + controller.pegs[2].length : 0
            readonly property real pegGap: width < 500 ? 8 : 16
            readonly property real pegWidth: (width - 24 - 2 * pegGap) / 3
            readonly property real diskHeight: Math.max(12, Math.min(38, (height - 90) / Math.max(1, disks + 1)))
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(860, root.width - 24)
            // Tall enough for the tower, never taller than the window leaves room for.
            height: Math.max(200, Math.min(130 + disks * 44, 400, (root.Window.height > 0 ? root.Window.height : 900) - 300))
            radius: 22
            color: Theme.tint(root.accent, Theme.dark ? 0.16 : 0.08)
            border.color: Theme.alpha(root.accent, 0.4)
            border.width: 2
            focus: controller.phase === "playing"
            activeFocusOnTab: true
            Accessible.role: Accessible.Grouping
            Accessible.name: "Tower of Hanoi pegs"
            // Keys go to the board whenever a round starts (also after the end panel had focus).
            readonly property bool playing: controller.phase === "playing"
            onPlayingChanged: if (playing) Qt.callLater(() => stage.forceActiveFocus())
            // Digits pick a peg directly; arrows move the focus ring and Enter or Space taps it.
            Keys.onPressed: (event) => {
                if (event.key >= Qt.Key_1 && event.key <= Qt.Key_3) { controller.tapPeg(event.key - Qt.Key_1); event.accepted = true }
                else if (event.key === Qt.Key_Left) { controller.moveFocus("left"); event.accepted = true }
                else if (event.key === Qt.Key_Right) { controller.moveFocus("right"); event.accepted = true }
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) { controller.activateFocus(); event.accepted = true }
            }

            Row {
                x: 12; y: 12
                spacing: stage.pegGap
                Repeater {
                    model: 3
                    delegate: AbstractButton {
                        id: peg
                        required property int index
                        readonly property var stack: controller.pegs[index] || []
                        readonly property bool selected: controller.selectedPeg === index
                        readonly property bool focused: stage.activeFocus && controller.focusPeg === index
                        width: stage.pegWidth
                        height: stage.height - 24
                        enabled: controller.phase === "playing"
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        Accessible.role: Accessible.Button
                        Accessible.name: "Peg " + (index + 1) + " with " + stack.length + " disks"
                        Accessible.onPressAction: controller.tapPeg(index)
                        onClicked: { stage.forceActiveFocus(); controller.tapPeg(index) }

                        background: Rectangle {
                            radius: 16
                            color: peg.selected ? Theme.alpha(root.accent, 0.16) : peg.hovered && peg.enabled ? Theme.alpha(root.accent, 0.08) : "transparent"
                            border.width: peg.focused ? 3 : 0
                            border.color: Theme.primary
                        }

                        // Base, pole and the peg's number.
                        Rectangle {
                            id: base
                            x: 6; width: parent.width - 12; height: 10; radius: 5
                            y: parent.height - 34
                            color: Theme.dark ? "#6b5a45" : "#a58a6a"
                        }
                        Rectangle {
                            width: 10; radius: 5
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: 24
                            height: base.y - y
                            color: Theme.dark ? "#7c6a52" : "#b89b78"
                        }
                        Text {
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: base.y + base.height + 2
                            text: peg.index + 1
                            font.family: Theme.headingFont; font.pixelSize: 15; font.weight: Font.Bold
                            color: peg.selected ? root.accent : Theme.textMuted
                        }

                        Repeater {
                            model: peg.stack
                            delegate: Rectangle {
                                required property int index
                                required property int modelData
                                readonly property bool lifted: peg.selected && index === peg.stack.length - 1
                                width: (peg.width - 12) * controller.diskWidthShare(modelData)
                                height: stage.diskHeight - 3
                                radius: height / 2
                                anchors.horizontalCenter: parent.horizontalCenter
                                y: lifted ? 2 : base.y - (index + 1) * stage.diskHeight
                                color: controller.diskColor(modelData)
                                border.color: Qt.darker(color, 1.25)
                                Behavior on y { NumberAnimation { duration: 120; easing.type: Easing.OutQuad } }
                            }
                        }
                    }
                }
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
