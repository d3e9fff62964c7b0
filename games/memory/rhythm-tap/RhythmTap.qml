import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Rhythm Tap: the menu, the four-lane track (notes placed per frame from the controller's
// monotonic chart time), the pads (on press, or D F J K), the duet hand-over and the end panel.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    RhythmTapController { id: controller; objectName: "rhythmTapController"; session: session }

    readonly property bool duet: controller.mode === "multi"
    readonly property bool inGame: controller.phase !== "menu"
    readonly property string laneKeys: "dfjk"

    hud: [
        PlayersHud {
            visible: root.inGame && root.duet
            width: parent ? parent.width : 0
            players: controller.players
            activeIndex: controller.phase === "over" ? -1 : controller.activePlayer
            winnerIndex: controller.winnerIndex
            accent: root.accent
        },
        HudPill { visible: root.inGame; iconName: "star"; label: "Score"; value: controller.score; tone: "accent"; accent: root.accent },
        HudPill { visible: root.inGame; iconName: "sparkles"; label: "Combo"; value: controller.combo; accent: root.accent }
    ]

    // Per display frame while a chart plays; stopped with the chart, on Back and when hidden.
    FrameAnimation {
        running: controller.frameLoop && root.visible
        onTriggered: controller.frame()
    }

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Notes slide down four colorful lanes.",
                    "Tap the matching pad exactly when a note reaches the line.",
                    "Perfect timing = 100 points, close = 60 or 30, too late = miss.",
                    "Keep the combo alive to prove your groove!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Song"
            accent: root.accent
            options: controller.songOptions
            selected: controller.song
            onChanged: (id) => controller.song = id
        }
        OptionGroup {
            label: "Speed"
            accent: root.accent
            options: controller.speedOptions
            selected: controller.speed
            onChanged: (id) => controller.speed = id
        }
        OptionGroup {
            label: "Mode"
            accent: root.accent
            options: controller.modeOptions
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        PlayersSetup {
            visible: root.duet
            maxPlayers: 2
            accent: root.accent
            players: controller.participants
            onPlayersEdited: (players) => controller.participants = players
        }
    }

    FocusScope {
        id: stage
        objectName: "rhythmStage"
        visible: controller.phase === "playing" || controller.phase === "over"
        width: parent ? parent.width : 0
        height: stageColumn.implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Pane
        Accessible.name: "Rhythm lanes"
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
        onPlayingChanged: if (playing) Qt.callLater(() => stage.forceActiveFocus())
        Keys.onPressed: (event) => {
            const lane = root.laneKeys.indexOf(event.text.toLowerCase())
            if (lane >= 0 && event.text !== "") {
                if (!event.isAutoRepeat) controller.tap(lane)
                event.accepted = true
            }
        }

        ColumnLayout {
            id: stageColumn
            width: parent.width
            spacing: 10

            Rectangle {
                id: track
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(420, root.width - 24)
                Layout.preferredHeight: Math.max(240, Math.min(460, root.height - 320))
                radius: 20
                clip: true
                color: Theme.tint(root.accent, Theme.dark ? 0.14 : 0.06)
                border.color: Theme.alpha(root.accent, 0.3)
                readonly property real laneWidth: width / 4

                Repeater {
                    model: controller.laneList
                    delegate: Rectangle {
                        required property var modelData
                        required property int index
                        x: index * track.laneWidth
                        width: track.laneWidth
                        height: track.height
                        color: Theme.alpha(modelData.colour, index % 2 ? 0.07 : 0.12)
                    }
                }
                // The hit line.
                Rectangle {
                    y: track.height * 0.92 - 2
                    width: track.width
                    height: 4
                    color: Theme.accentText(root.accent)
                    opacity: 0.8
                }
                Repeater {
                    model: controller.noteList
                    delegate: Rectangle {
                        required property var modelData
                        required property int index
                        readonly property real remaining: modelData.hit - controller.elapsed
                        readonly property bool shown: controller.phase === "playing" && !controller.judged[index]
                                                      && remaining >= -260 && remaining <= controller.travel
                        visible: shown
                        width: track.laneWidth * 0.7
                        height: 22
                        radius: 11
                        x: modelData.lane * track.laneWidth + (track.laneWidth - width) / 2
                        y: shown ? Math.min(1, (1 - remaining / controller.travel) * 0.92) * track.height - height / 2 : -height
                        color: controller.laneList[modelData.lane].colour
                        border.width: 2
                        border.color: Qt.lighter(color, 1.3)
                    }
                }
                Text {
                    id: popupText
                    anchors.horizontalCenter: parent.horizontalCenter
                    y: track.height * 0.4
                    text: controller.popup
                    font.family: Theme.headingFont
                    font.pixelSize: 30
                    font.weight: Font.Bold
                    color: Theme.text
                    opacity: 0
                    Connections {
                        target: controller
                        function onPopupSerialChanged() { popupFade.restart() }
                    }
                    NumberAnimation { id: popupFade; target: popupText; property: "opacity"; from: 1; to: 0; duration: 650; easing.type: Easing.InQuad }
                }
            }

            Row {
                Layout.alignment: Qt.AlignHCenter
                Repeater {
                    model: controller.laneList
                    delegate: Rectangle {
                        id: pad
                        required property var modelData
                        required property int index
                        objectName: "rhythmPad" + index
                        width: track.width / 4
                        height: 64
                        color: "transparent"
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.name
                        Accessible.onPressAction: controller.tap(index)
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: 5
                            radius: 16
                            color: padArea.pressed ? Qt.lighter(pad.modelData.colour, 1.2) : pad.modelData.colour
                            Text {
                                anchors.centerIn: parent
                                text: pad.modelData.key
                                font.family: Theme.headingFont
                                font.pixelSize: 22
                                font.weight: Font.Bold
                                color: Theme.onAccent(pad.modelData.colour)
                            }
                        }
                        MouseArea {
                            id: padArea
                            anchors.fill: parent
                            enabled: controller.phase === "playing"
                            // Judged on press: the moment the finger lands is the moment that counts.
                            onPressed: controller.tap(pad.index)
                        }
                    }
                }
            }
        }
    }

    FocusScope {
        visible: controller.phase === "handoff"
        width: parent ? parent.width : 0
        implicitHeight: handoffCard.implicitHeight
        height: implicitHeight
        onVisibleChanged: if (visible) Qt.callLater(() => readyButton.forceActiveFocus())
        Rectangle {
            id: handoffCard
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(460, parent.width)
            implicitHeight: handoffColumn.implicitHeight + 48
            radius: 24
            color: Theme.surface
            border.color: Theme.alpha(root.accent, 0.35)
            ColumnLayout {
                id: handoffColumn
                x: 24; y: 24
                width: parent.width - 48
                spacing: 14
                Avatar {
                    Layout.alignment: Qt.AlignHCenter
                    avatarKey: controller.players.length > 1 ? (controller.players[1].avatarKey || "owl") : "owl"
                    size: 72
                }
                Text {
                    Layout.fillWidth: true
                    text: controller.handoffScoreText
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.family: Theme.headingFont
                    font.pixelSize: 26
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
                    objectName: "rhythmReady"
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

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: root.duet
        changeSettingsLabel: "Change setup"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()

        PlayersHud {
            visible: root.duet
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent ? parent.width : 380
            players: controller.players
            activeIndex: -1
            winnerIndex: controller.winnerIndex
            accent: root.accent
        }
    }
}
