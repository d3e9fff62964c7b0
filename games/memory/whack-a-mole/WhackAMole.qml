import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Whack-a-Mole: the menu, the holes (hit on press, or on the key shown on each hole, laid
// out like the number pad), the two-player hand-over and the end panel.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    WhackAMoleController { id: controller; objectName: "whackAMoleController"; session: session }

    readonly property bool twoPlayer: controller.mode === "multi"
    readonly property bool inGame: controller.phase !== "menu"

    hud: [
        PlayersHud {
            visible: root.inGame && root.twoPlayer
            width: parent ? parent.width : 0
            players: controller.players
            activeIndex: controller.phase === "over" ? -1 : controller.activePlayer
            winnerIndex: controller.winnerIndex
            accent: root.accent
        },
        HudPill { visible: root.inGame; iconName: "star"; label: "Score"; value: controller.score; tone: "accent"; accent: root.accent },
        HudPill { visible: root.inGame; iconName: "timer"; label: "Time"; value: controller.remaining + "s"; tone: controller.remaining <= 10 ? "warn" : "default"; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Moles pop out of holes — bonk them before they duck back down!",
                    "Golden moles with crowns are worth 30 points. Normal moles give 10.",
                    "Never hit the bomb — it costs 20 points!",
                    "The pace speeds up as the round goes on. 45 seconds on the clock!"]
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
            visible: root.twoPlayer
            maxPlayers: 2
            accent: root.accent
            players: controller.participants
            onPlayersEdited: (players) => controller.participants = players
        }
    }

    FocusScope {
        id: field
        objectName: "whackField"
        visible: root.inGame
        width: parent ? parent.width : 0
        height: fieldColumn.implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Pane
        Accessible.name: "Mole holes"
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
        readonly property bool playing: controller.phase === "playing"
        onPlayingChanged: if (playing) Qt.callLater(() => field.forceActiveFocus())
        Keys.onPressed: (event) => {
            if (controller.phase !== "playing" || event.text === "") return
            if (controller.hitKey(event.text)) event.accepted = true
        }

        ColumnLayout {
            id: fieldColumn
            width: parent.width
            spacing: 14

            Grid {
                id: grid
                Layout.alignment: Qt.AlignHCenter
                columns: controller.columns
                spacing: 12
                readonly property int rows: Math.ceil(controller.holeList.length / columns)
                readonly property real side: Math.max(72, Math.min(130, (Math.min(root.width - 24, 460) - (columns - 1) * 12) / columns,
                                                                   (root.height - 300 - (rows - 1) * 12) / rows))
                Repeater {
                    model: controller.holeList.length
                    delegate: Rectangle {
                        id: hole
                        // A count model keeps the delegates (and a press in progress) across updates.
                        readonly property var modelData: controller.holeList[index] || ({})
                        required property int index
                        readonly property bool up: modelData.kind !== ""
                        objectName: "whackHole" + index
                        width: grid.side
                        height: grid.side
                        radius: width / 2
                        color: Theme.dark ? "#3b2a1a" : "#7c5a3a"
                        border.width: 4
                        border.color: Theme.dark ? "#5b4330" : "#5b4026"
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.name
                        Accessible.onPressAction: controller.hit(index)
                        Text {
                            id: target
                            anchors.centerIn: parent
                            visible: hole.up
                            text: hole.modelData.kind === "bomb" ? "💣" : "🐹"
                            font.pixelSize: hole.width * 0.5
                            opacity: hole.modelData.whacked ? 0.45 : 1
                            rotation: hole.modelData.whacked ? 18 : 0
                            // Every appearance pops up afresh.
                            property int key: hole.modelData.spawnKey
                            onKeyChanged: if (hole.up) pop.restart()
                            NumberAnimation { id: pop; target: target; property: "scale"; from: 0.3; to: 1; duration: 140; easing.type: Easing.OutBack }
                        }
                        Text {
                            visible: hole.up && hole.modelData.kind === "gold"
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: hole.height * 0.06
                            text: "👑"
                            font.pixelSize: hole.width * 0.26
                        }
                        Text {
                            visible: hole.up && hole.modelData.whacked
                            anchors.centerIn: parent
                            text: "💥"
                            font.pixelSize: hole.width * 0.3
                        }
                        Rectangle {
                            anchors.right: parent.right
                            anchors.bottom: parent.bottom
                            width: 28; height: 28; radius: 14
                            color: Theme.surface
                            border.color: Theme.border
                            Text {
                                anchors.centerIn: parent
                                text: hole.modelData.key
                                font.family: Theme.headingFont
                                font.weight: Font.Bold
                                color: Theme.text
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: controller.phase === "playing"
                            // On press: a bonk lands when the button goes down.
                            onPressed: controller.hit(hole.index)
                        }
                    }
                }
            }

            // The hand-over: the board stays visible above.
            Rectangle {
                visible: controller.phase === "handoff"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(460, root.width - 24)
                implicitHeight: handoffColumn.implicitHeight + 40
                radius: 24
                color: Theme.surface
                border.color: Theme.alpha(root.accent, 0.35)
                onVisibleChanged: if (visible) Qt.callLater(() => readyButton.forceActiveFocus())
                ColumnLayout {
                    id: handoffColumn
                    x: 20; y: 20
                    width: parent.width - 40
                    spacing: 10
                    Text {
                        Layout.fillWidth: true
                        text: controller.handoffScoreText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.family: Theme.headingFont
                        font.pixelSize: 24
                        font.weight: Font.Bold
                        color: Theme.text
                    }
                    Text {
                        Layout.fillWidth: true
                        text: controller.handoffPassText
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        color: Theme.textMuted
                        font.pixelSize: 17
                    }
                    AppButton {
                        id: readyButton
                        objectName: "whackReady"
                        Layout.alignment: Qt.AlignHCenter
                        text: "I'm ready!"
                        iconName: "play"
                        accent: root.accent
                        large: true
                        onClicked: controller.ready()
                    }
                }
            }
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: root.twoPlayer
        changeSettingsLabel: "Change setup"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()

        PlayersHud {
            visible: root.twoPlayer
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent ? parent.width : 380
            players: controller.players
            activeIndex: -1
            winnerIndex: controller.winnerIndex
            accent: root.accent
        }
    }
}
