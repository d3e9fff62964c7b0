import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Reaction Duel: the menu, the arena (one zone solo, one per player in a duel; zones act on
// press, and on their own key: Space solo, A L V M in a duel) and the end panel.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    ReactionDuelController { id: controller; objectName: "reactionDuelController"; session: session }

    readonly property bool duel: controller.mode === "multi"
    readonly property bool inGame: controller.phase !== "menu"
    readonly property string zoneKeys: "alvm"

    function lookColour(look) {
        return look === "green" ? "#16a34a" : look === "red" ? "#dc2626" : look === "won" ? "#2563eb"
             : look === "missed" ? (Theme.dark ? "#3f3a55" : "#9ca3af") : "#7f1d1d"
    }

    hud: [
        PlayersHud {
            visible: root.inGame && root.duel
            width: parent ? parent.width : 0
            players: controller.players
            activeIndex: -1
            winnerIndex: controller.winnerIndex
            accent: root.accent
        },
        HudPill { visible: root.inGame; iconName: "flag"; label: "Round"; value: controller.round + "/5"; tone: "accent"; accent: root.accent },
        HudPill { visible: root.inGame && !root.duel && controller.averageText !== ""; iconName: "timer"; label: "Avg"; value: controller.averageText; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["The arena starts RED. Hands ready… but do NOT tap yet!",
                    "The instant it flips GREEN — tap as fast as you can.",
                    "Tap too soon and you get a false-start penalty.",
                    "Five rounds. In duels, the fastest finger wins each round!"]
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
            maxPlayers: 4
            accent: root.accent
            players: controller.participants
            onPlayersEdited: (players) => controller.participants = players
        }
    }

    FocusScope {
        id: arena
        objectName: "reactionArena"
        visible: root.inGame
        width: parent ? parent.width : 0
        height: arenaColumn.implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Pane
        Accessible.name: "Reaction arena"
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
        onPlayingChanged: if (playing) Qt.callLater(() => arena.forceActiveFocus())
        Keys.onPressed: (event) => {
            if (controller.phase !== "playing") return
            if (!root.duel && (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter)) {
                if (!event.isAutoRepeat) controller.press(0)
                event.accepted = true
                return
            }
            const zone = root.zoneKeys.indexOf(event.text.toLowerCase())
            if (root.duel && zone >= 0 && event.text !== "" && zone < controller.zones.length) {
                if (!event.isAutoRepeat) controller.press(zone)
                event.accepted = true
            }
        }

        ColumnLayout {
            id: arenaColumn
            width: parent.width
            spacing: 12

            Rectangle {
                visible: controller.voided && controller.roundPhase === "result"
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(560, root.width - 24)
                implicitHeight: bannerText.implicitHeight + 20
                radius: 14
                color: Theme.tint(Theme.warning, Theme.dark ? 0.25 : 0.15)
                Text {
                    id: bannerText
                    anchors.centerIn: parent
                    width: parent.width - 20
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: "Everyone jumped the gun — round replays!"
                    font.weight: Font.Bold
                    color: Theme.text
                }
            }

            Grid {
                id: zoneGrid
                Layout.alignment: Qt.AlignHCenter
                columns: controller.zones.length > 1 ? 2 : 1
                spacing: 10
                readonly property real zoneWidth: columns === 1 ? Math.min(640, root.width - 24) : (Math.min(640, root.width - 24) - 10) / 2
                readonly property real zoneHeight: columns === 1 ? Math.max(240, Math.min(420, root.height - 330))
                                                   : Math.max(140, Math.min(240, (root.height - 340) / Math.ceil(controller.zones.length / 2)))
                Repeater {
                    model: controller.zones.length
                    delegate: Rectangle {
                        id: zone
                        // A count model keeps the delegates (and a press in progress) across updates.
                        readonly property var modelData: controller.zones[index] || ({})
                        required property int index
                        width: zoneGrid.zoneWidth
                        height: zoneGrid.zoneHeight
                        radius: 22
                        color: root.lookColour(modelData.look)
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.name
                        Accessible.onPressAction: controller.press(index)
                        ColumnLayout {
                            anchors.centerIn: parent
                            width: parent.width - 24
                            spacing: 6
                            Avatar {
                                visible: root.duel
                                Layout.alignment: Qt.AlignHCenter
                                avatarKey: zone.modelData.avatarKey || "fox"
                                size: 40
                            }
                            Text {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                text: zone.modelData.title
                                font.family: Theme.headingFont
                                font.pixelSize: root.duel ? 24 : 40
                                font.weight: Font.Bold
                                color: "#ffffff"
                            }
                            Text {
                                Layout.fillWidth: true
                                horizontalAlignment: Text.AlignHCenter
                                wrapMode: Text.Wrap
                                text: zone.modelData.subtitle
                                font.pixelSize: 16
                                color: "#ffffff"
                            }
                        }
                        Rectangle {
                            anchors.right: parent.right
                            anchors.top: parent.top
                            anchors.margins: 10
                            width: keyText.implicitWidth + 16
                            height: 28
                            radius: 8
                            color: "#33000000"
                            Text {
                                id: keyText
                                anchors.centerIn: parent
                                text: zone.modelData.key
                                font.family: Theme.headingFont
                                font.weight: Font.Bold
                                color: "#ffffff"
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: controller.phase === "playing"
                            // On press: the reaction time is the moment the finger lands.
                            onPressed: controller.press(zone.index)
                        }
                    }
                }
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

        PlayersHud {
            visible: root.duel
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent ? parent.width : 380
            players: controller.players
            activeIndex: -1
            winnerIndex: controller.winnerIndex
            accent: root.accent
        }
    }
}
