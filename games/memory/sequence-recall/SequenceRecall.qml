import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Sequence Recall: the menu, the pads (pressed by pointer press or number keys), the duel's
// hand-over and the end panel. State and timing live in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    SequenceRecallController { id: controller; objectName: "sequenceRecallController"; session: session }

    readonly property bool duel: controller.mode === "multi"
    readonly property bool inGame: controller.phase !== "menu"

    hud: [
        PlayersHud {
            visible: root.inGame && root.duel
            width: parent ? parent.width : 0
            players: controller.players
            activeIndex: controller.phase === "over" ? -1 : controller.activePlayer
            winnerIndex: controller.winnerIndex
            accent: root.accent
        },
        HudPill { visible: root.inGame; iconName: "sparkles"; label: "Round"; value: controller.round; tone: "accent"; accent: root.accent },
        HudPill { visible: root.inGame && controller.phase !== "over"; iconName: "timer"; label: "Status"; value: controller.statusText; tone: controller.phase === "input" ? "default" : "warn"; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Watch the pads light up and listen to their tones.",
                    "Repeat the sequence by tapping the pads in the same order.",
                    "Every round adds one more step to the sequence.",
                    "In 2-player mode you take turns — the first mistake loses the duel!"]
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
            options: controller.modeOptions
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        PlayersSetup {
            visible: root.duel
            maxPlayers: 2
            accent: root.accent
            players: controller.participants
            onPlayersEdited: (players) => controller.participants = players
        }
    }

    FocusScope {
        id: board
        objectName: "sequenceBoard"
        visible: root.inGame
        width: parent ? parent.width : 0
        height: column.implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Pane
        Accessible.name: "Sequence pads"
        // Where the keys go: a soft ring while the play area has the keyboard.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -6
            z: -1
            radius: 18
            color: "transparent"
            border.width: 2
            border.color: Theme.alpha(Theme.accentText(root.accent), 0.4)
            visible: parent.activeFocus
        }
        readonly property bool live: root.inGame && controller.phase !== "over"
        onLiveChanged: if (live) Qt.callLater(() => board.forceActiveFocus())
        Keys.onPressed: (event) => {
            const n = event.key - Qt.Key_1
            if (n >= 0 && n < controller.padList.length && !event.isAutoRepeat) {
                controller.press(n)
                event.accepted = true
            }
        }

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 16

            Item {
                Layout.alignment: Qt.AlignHCenter
                readonly property int cols: controller.padList.length > 4 ? 3 : 2
                readonly property real side: Math.min(150, (Math.min(root.width - 24, 480) - (cols - 1) * 14) / cols)
                implicitWidth: cols * side + (cols - 1) * 14
                implicitHeight: Math.ceil(controller.padList.length / cols) * (side + 14)
                Grid {
                    id: pads
                    columns: parent.cols
                    spacing: 14
                    Repeater {
                        model: controller.padList.length
                        delegate: Rectangle {
                            id: pad
                            // A count model keeps the delegates (and a press in progress) across updates.
                            readonly property var modelData: controller.padList[index] || ({})
                            required property int index
                            readonly property bool lit: controller.litPad === index
                            readonly property bool open: controller.phase === "input"
                            width: pads.parent.side
                            height: width
                            radius: 22
                            color: lit ? modelData.lit : modelData.colour
                            opacity: open || lit ? 1 : 0.72
                            border.width: lit ? 6 : 0
                            border.color: Qt.lighter(modelData.lit, 1.25)
                            scale: lit ? 1.05 : 1
                            Behavior on scale { NumberAnimation { duration: 90 } }
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData.label
                            Accessible.onPressAction: controller.press(index)
                            Text {
                                anchors.left: parent.left
                                anchors.top: parent.top
                                anchors.margins: 10
                                text: pad.modelData.key
                                color: "#ffffff"
                                style: Text.Outline
                                styleColor: "#66000000"
                                font.family: Theme.headingFont
                                font.pixelSize: 20
                                font.weight: Font.Bold
                            }
                            MouseArea {
                                anchors.fill: parent
                                enabled: pad.open
                                // On press, not release: the answer lands the moment a finger does.
                                onPressed: controller.press(pad.index)
                            }
                        }
                    }
                }
            }

            // The duel's hand-over.
            Rectangle {
                visible: controller.phase === "handoff"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(420, root.width - 24)
                implicitHeight: handoffColumn.implicitHeight + 32
                radius: 20
                color: Theme.surface
                border.color: Theme.alpha(root.accent, 0.35)
                ColumnLayout {
                    id: handoffColumn
                    x: 16; y: 16
                    width: parent.width - 32
                    spacing: 8
                    Avatar { Layout.alignment: Qt.AlignHCenter; avatarKey: controller.handoffAvatar || "fox"; size: 56 }
                    Text {
                        Layout.fillWidth: true
                        text: controller.handoffText
                        wrapMode: Text.Wrap
                        horizontalAlignment: Text.AlignHCenter
                        font.family: Theme.headingFont
                        font.pixelSize: 22
                        font.weight: Font.Bold
                        color: Theme.text
                    }
                }
            }
            Text {
                visible: controller.phase === "input"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: "Keys 1–" + controller.padList.length + " press the pads"
                color: Theme.textMuted
            }
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: root.duel
        changeSettingsLabel: "Change setup"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()

        Avatar {
            visible: root.duel && controller.winnerIndex >= 0
            Layout.alignment: Qt.AlignHCenter
            avatarKey: controller.winnerIndex >= 0 && controller.players.length > controller.winnerIndex ? (controller.players[controller.winnerIndex].avatarKey || "fox") : "fox"
            size: 64
        }
    }
}
