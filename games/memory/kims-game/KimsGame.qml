import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Kim's Game: the menu, the tray to memorize, the larger set to pick from and the end panel.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    KimsGameController { id: controller; session: session }

    readonly property real side: Math.max(40, Math.min(78, (Math.min(root.width - 24, 640) - (controller.columns - 1) * 10) / controller.columns))

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "flag"; label: "Round"; value: controller.round + "/3"; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "star"; label: "Score"; value: controller.score },
        HudPill { visible: controller.phase === "memorize"; iconName: "timer"; label: "Look"; value: controller.secondsLeft + "s"; tone: controller.secondsLeft <= 3 ? "warn" : "default" }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Uncover the tray"
        bestText: controller.bestText
        howToPlay: ["A tray of items appears — memorize every single one.",
                    "The tray is covered, and a bigger set of items is shown.",
                    "Pick exactly the items that were on the tray, then press Check.",
                    "3 rounds per game. Correct picks +20, wrong picks −5."]
        onPlay: controller.start()
        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.difficultyOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
    }

    SceneKeys { id: keys; controller: controller; active: controller.phase === "memorize" || controller.phase === "recall" }

    ColumnLayout {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 14

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: controller.phase === "memorize" ? "Memorize the tray!"
                : controller.phase === "recall" ? "Pick the " + controller.trayCount + " tray items (" + controller.pickedCount + "/" + controller.trayCount + ")"
                : "Green = right · Red = wrong · Orange = missed"
            font.family: Theme.headingFont
            font.pixelSize: 20
            font.weight: Font.Bold
            color: Theme.text
        }

        // The tray, with its items appearing one after another.
        Rectangle {
            visible: controller.phase === "memorize"
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: trayGrid.width + 32
            implicitHeight: trayGrid.height + 32
            radius: 24
            color: Theme.dark ? "#3b2a1a" : "#fde7c7"
            border.width: 3
            border.color: Theme.dark ? "#7c4a1e" : "#d9a066"
            Accessible.role: Accessible.Grouping
            Accessible.name: "Tray of items to memorize"
            Grid {
                id: trayGrid
                anchors.centerIn: parent
                columns: Math.min(controller.trayCount, root.width < 500 ? 3 : 6)
                spacing: 10
                Repeater {
                    model: controller.phase === "memorize" ? controller.tray : []
                    delegate: Rectangle {
                        required property string modelData
                        required property int index
                        width: root.side; height: root.side; radius: 16
                        color: Theme.surface
                        Accessible.role: Accessible.Graphic
                        Accessible.name: modelData
                        Text { anchors.centerIn: parent; text: parent.modelData; font.family: "Noto Color Emoji"; font.pixelSize: root.side * 0.55 }
                        opacity: 0
                        SequentialAnimation on opacity {
                            PauseAnimation { duration: index * 70 }
                            NumberAnimation { to: 1; duration: 180 }
                        }
                    }
                }
            }
        }

        Grid {
            visible: controller.phase === "recall" || controller.phase === "reveal" || controller.phase === "over"
            Layout.alignment: Qt.AlignHCenter
            columns: controller.columns
            spacing: 10
            Repeater {
                model: controller.choices
                delegate: AbstractButton {
                    id: choice
                    required property var modelData
                    required property int index
                    readonly property color mark: modelData.state === "right" ? Theme.success : modelData.state === "wrong" ? Theme.danger
                                                : modelData.state === "missed" ? Theme.warning : root.accent
                    width: root.side; height: root.side
                    enabled: controller.phase === "recall"
                    checkable: false
                    focusPolicy: Qt.NoFocus
                    hoverEnabled: true
                    Accessible.role: Accessible.CheckBox
                    Accessible.checkable: true
                    Accessible.checked: modelData.picked
                    Accessible.name: "Item " + modelData.glyph
                    onClicked: controller.toggle(index)
                    background: Rectangle {
                        radius: 16
                        color: choice.modelData.state !== "" ? Theme.alpha(choice.mark, 0.18)
                             : choice.modelData.picked ? Theme.alpha(root.accent, 0.22) : Theme.surface
                        border.width: choice.modelData.picked || choice.modelData.state !== "" || controller.focusIndex === choice.index ? 3 : 1
                        border.color: controller.focusIndex === choice.index && controller.phase === "recall" ? Theme.primary
                                    : choice.modelData.state !== "" || choice.modelData.picked ? choice.mark : Theme.border
                    }
                    contentItem: Text {
                        text: choice.modelData.glyph
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.family: "Noto Color Emoji"
                        font.pixelSize: root.side * 0.5
                    }
                }
            }
        }

        AppButton {
            objectName: "kimsCheck"
            visible: controller.phase === "recall"
            Layout.alignment: Qt.AlignHCenter
            text: "Check my picks (" + controller.pickedCount + "/" + controller.trayCount + ")"
            accent: root.accent
            enabled: controller.canCheck
            onClicked: { controller.checkPicks(); keys.forceActiveFocus() }
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            visible: controller.phase === "recall"
            text: "Arrow keys move the ring · Enter picks · Tab reaches Check"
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
