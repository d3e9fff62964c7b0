import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Lights Out: the size menu, the grid of lights and the end panel. State lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    LightsOutController { id: controller; session: session }

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "refresh"; label: "Moves"; value: controller.moves + "/" + controller.par; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "sparkles"; label: "Lit"; value: controller.lit },
        HudPill { visible: controller.phase !== "menu"; iconName: "timer"; label: "Time"; value: controller.timeText }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Lights on!"
        bestText: controller.bestText
        howToPlay: ["Pressing a light toggles it AND its four neighbours.",
                    "Your mission: switch every light off.",
                    "Solve it in par moves or fewer for 3 stars."]
        onPlay: controller.start()

        OptionGroup {
            label: "Grid size"
            accent: root.accent
            options: controller.sizeOptions
            selected: controller.sizeId
            onChanged: (id) => controller.sizeId = id
        }
    }

    Item {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        height: grid.height + 8

        // The grid fits the window: as wide as the page allows and short enough to stay in view.
        Rectangle {
            id: grid
            objectName: "lightsOutGrid"
            readonly property int n: controller.size
            readonly property real spacing: n > 5 ? 6 : 8
            readonly property real side: Math.max(200, Math.min(520, root.width - 24,
                                             (root.Window.height > 0 ? root.Window.height : 900) - 290))
            anchors.horizontalCenter: parent.horizontalCenter
            width: side; height: side
            radius: 22
            color: Theme.dark ? "#0d0b16" : "#2a2540"
            border.color: Theme.alpha(root.accent, 0.45)
            border.width: 2
            focus: controller.phase === "playing"
            activeFocusOnTab: true
            Accessible.role: Accessible.Table
            Accessible.name: "Lights out " + n + " by " + n
            // Keys go to the board whenever a round starts (also after the end panel had focus).
            readonly property bool playing: controller.phase === "playing"
            onPlayingChanged: if (playing) Qt.callLater(() => grid.forceActiveFocus())
            Keys.onPressed: (event) => {
                const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right" }
                if (dirs[event.key] !== undefined) { controller.moveFocus(dirs[event.key]); event.accepted = true }
                else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) { controller.activateFocus(); event.accepted = true }
            }

            Grid {
                anchors.fill: parent
                anchors.margins: 12
                columns: grid.n
                spacing: grid.spacing
                Repeater {
                    model: grid.n * grid.n
                    delegate: AbstractButton {
                        id: light
                        required property int index
                        readonly property bool on: controller.lights[index] === true
                        width: (grid.width - 24 - grid.spacing * (grid.n - 1)) / grid.n
                        height: width
                        enabled: controller.phase === "playing"
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        checkable: false
                        Accessible.role: Accessible.Button
                        Accessible.checkable: true
                        Accessible.checked: on
                        Accessible.name: on ? "Light on" : "Light off"
                        Accessible.onPressAction: controller.press(index)
                        onClicked: { grid.forceActiveFocus(); controller.press(index) }
                        background: Rectangle {
                            radius: Math.max(6, light.width * 0.22)
                            color: light.on ? root.accent : (Theme.dark ? "#231f35" : "#3b3556")
                            border.width: grid.activeFocus && controller.focusCell === light.index ? 3 : 1
                            border.color: grid.activeFocus && controller.focusCell === light.index ? Theme.primaryText
                                        : light.on ? Qt.lighter(root.accent, 1.25) : Theme.alpha("#ffffff", 0.08)
                            Behavior on color { ColorAnimation { duration: 140 } }
                            // A soft halo round a lit light.
                            Rectangle {
                                anchors.centerIn: parent
                                width: parent.width * 0.5; height: width; radius: width / 2
                                color: Theme.alpha("#ffffff", light.on ? 0.55 : 0)
                                Behavior on color { ColorAnimation { duration: 140 } }
                            }
                            opacity: light.hovered && light.enabled ? 0.88 : 1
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
        changeSettingsLabel: "Change size"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()
    }
}
