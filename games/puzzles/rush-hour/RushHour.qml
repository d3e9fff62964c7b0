import QtQuick
import QtQuick.Controls
import Quorvy

// Rush Hour: the pack menu with its level picker, the parking lot with the slide buttons,
// and the end panels. State lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    RushHourController { id: controller; session: session }

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "star"; label: "Level"; value: controller.levelNumber + "/" + controller.levelCount; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "refresh"; label: "Moves"; value: controller.moves + "/" + controller.par }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Start from level 1"
        howToPlay: ["The red car 🚗 must escape through the EXIT on the right.",
                    "Tap a vehicle to select it, then slide it with the arrows (or arrow keys).",
                    "Cars only move along their own direction — clear a path!",
                    "Sliding the same vehicle further counts as one move. Beat the par!"]
        onPlay: controller.startPack()

        OptionGroup {
            label: "Puzzle pack"
            accent: root.accent
            options: controller.packOptions
            selected: controller.packId
            onChanged: (id) => controller.packId = id
        }
        LevelPicker {
            width: parent ? parent.width : 0
            accent: root.accent
            levels: controller.levels
            completed: controller.completed
            onPicked: (index) => controller.pickLevel(index)
        }
    }

    Column {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 14

        Text {
            width: parent.width
            text: controller.title
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Theme.headingFont; font.pixelSize: Viewport.narrow ? 22 : 26; font.weight: Font.Bold
            color: Theme.text
            Accessible.role: Accessible.Heading
        }

        Item {
            anchors.horizontalCenter: parent.horizontalCenter
            width: lot.width + exit.width + 6
            height: lot.height

            // The lot: keys go here while playing.
            Rectangle {
                id: lot
                objectName: "rushHourLot"
                readonly property real roomHeight: (root.Window.height > 0 ? root.Window.height : 900) - (Viewport.stacked ? 430 : 400)
                readonly property real cell: Math.floor(Math.max(38, Math.min(76, (root.width - 100) / 6, roomHeight / 6)))
                width: cell * 6 + 20
                height: cell * 6 + 20
                radius: 20
                color: Theme.dark ? "#27272a" : "#e4e4e7"
                border.width: activeFocus ? 3 : 2
                border.color: activeFocus ? Theme.primary : Theme.alpha(root.accent, 0.4)
                focus: controller.phase === "playing"
                activeFocusOnTab: true
                Accessible.role: Accessible.Grouping
                Accessible.name: "Parking lot"
                readonly property bool playing: controller.phase === "playing"
                onPlayingChanged: if (playing) Qt.callLater(() => lot.forceActiveFocus())
                // Arrows slide the selected vehicle along its axis (defaults suppressed);
                // Space picks the next vehicle, Shift+Space the one before, a digit the vehicle
                // with that number (0 the red car); R restarts.
                Keys.onPressed: (event) => {
                    const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right" }
                    if (event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier)) return
                    if (dirs[event.key] !== undefined) { controller.arrow(dirs[event.key]); event.accepted = true }
                    else if (event.key === Qt.Key_Space) { controller.selectNext(event.modifiers & Qt.ShiftModifier ? -1 : 1); event.accepted = true }
                    else if (event.key >= Qt.Key_0 && event.key <= Qt.Key_9) { controller.select(event.key - Qt.Key_0); event.accepted = true }
                    else if (event.key === Qt.Key_R) { controller.restart(); event.accepted = true }
                }

                // Parking bays.
                Repeater {
                    model: 36
                    delegate: Rectangle {
                        required property int index
                        x: 10 + (index % 6) * lot.cell + 2
                        y: 10 + Math.floor(index / 6) * lot.cell + 2
                        width: lot.cell - 4; height: lot.cell - 4
                        radius: 6
                        color: Theme.dark ? "#1f1f23" : "#f4f4f5"
                    }
                }

                Repeater {
                    model: controller.vehicles
                    delegate: AbstractButton {
                        id: car
                        required property var modelData
                        readonly property bool red: modelData.index === 0
                        x: 10 + modelData.col * lot.cell + 4
                        y: 10 + modelData.row * lot.cell + 4
                        width: (modelData.horizontal ? modelData.len : 1) * lot.cell - 8
                        height: (modelData.horizontal ? 1 : modelData.len) * lot.cell - 8
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        enabled: controller.phase === "playing"
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.name
                        Accessible.checked: modelData.selected
                        Accessible.onPressAction: controller.select(modelData.index)
                        onClicked: { lot.forceActiveFocus(); controller.select(modelData.index) }
                        Behavior on x { NumberAnimation { duration: 90; easing.type: Easing.OutQuad } }
                        Behavior on y { NumberAnimation { duration: 90; easing.type: Easing.OutQuad } }
                        background: Rectangle {
                            radius: Math.min(car.width, car.height) * 0.3
                            color: car.modelData.colour
                            border.width: car.modelData.selected ? 4 : car.red ? 3 : 1
                            border.color: car.modelData.selected ? Theme.text : car.red ? "#7f1d1d" : Qt.darker(car.modelData.colour, 1.3)
                            opacity: car.hovered && !car.modelData.selected ? 0.88 : 1
                            // Windows, so cars read as cars.
                            Rectangle {
                                visible: !car.red
                                anchors.centerIn: parent
                                width: car.modelData.horizontal ? parent.width * 0.5 : parent.width * 0.5
                                height: car.modelData.horizontal ? parent.height * 0.5 : parent.height * 0.5
                                radius: 4
                                color: Theme.alpha("#ffffff", 0.28)
                            }
                        }
                        contentItem: Text {
                            text: car.red ? "🚗" : car.modelData.index
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.family: car.red ? "Noto Color Emoji" : Theme.headingFont
                            font.pixelSize: car.red ? lot.cell * 0.55 : lot.cell * 0.36
                            font.weight: Font.Bold
                            color: Theme.onAccent(car.modelData.colour)
                        }
                    }
                }
            }

            Rectangle {
                id: exit
                anchors.left: lot.right
                anchors.leftMargin: 6
                y: 10 + 2 * lot.cell + lot.cell * 0.15
                width: Math.max(38, lot.cell * 0.8)
                height: lot.cell * 0.7
                radius: 10
                color: Theme.alpha("#16a34a", 0.16)
                border.color: "#16a34a"
                Text {
                    anchors.centerIn: parent
                    width: parent.width - 4
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "EXIT →"
                    font.pixelSize: 12; font.weight: Font.Bold
                    color: Theme.accentText("#16a34a")
                }
            }
        }

        Flow {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, 460)
            spacing: 10
            AppButton {
                objectName: "slideBack"
                width: 140
                text: controller.selectedHorizontal ? "← Slide left" : "↑ Slide up"
                accent: root.accent
                enabled: controller.phase === "playing"
                onClicked: { controller.slide(-1); lot.forceActiveFocus() }
            }
            AppButton {
                objectName: "slideForward"
                width: 140
                text: controller.selectedHorizontal ? "Slide right →" : "Slide down ↓"
                accent: root.accent
                enabled: controller.phase === "playing"
                onClicked: { controller.slide(1); lot.forceActiveFocus() }
            }
            AppButton {
                width: 140
                text: "Restart"
                iconName: "refresh"
                variant: "ghost"
                accent: root.accent
                enabled: controller.phase === "playing"
                onClicked: { controller.restart(); lot.forceActiveFocus() }
            }
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: "Keyboard: Space or a vehicle's number picks it (0 the red car), the arrow keys slide it."
            font.pixelSize: 13
            color: Theme.textMuted
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: "Level select"
        onPlayAgain: controller.playAgain()
        onChangeSettings: controller.toMenu()
    }
}
