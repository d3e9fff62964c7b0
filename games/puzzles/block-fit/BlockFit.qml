import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Block Fit: speed and mode, the well with its falling block and next-block preview, the
// on-screen buttons (acting on press), the hand-over between two players and the end panel.
// State and the gravity step live in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    BlockFitController { id: controller; objectName: "blockFitController"; session: session }

    readonly property bool multi: controller.mode === "multi"
    readonly property var activeEntry: controller.players.length > controller.activePlayer ? controller.players[controller.activePlayer] : ({})
    // A falling-block game cannot go on behind the user's back: losing the window pauses it.
    readonly property bool windowActive: Window.active
    onWindowActiveChanged: controller.setWindowActive(windowActive)
    readonly property bool wide: width > 620

    hud: [
        Rectangle {
            visible: root.multi && controller.phase === "playing"
            implicitHeight: 38
            implicitWidth: chipRow.implicitWidth + 20
            radius: 19
            color: Theme.alpha(root.accent, 0.16)
            border.color: Theme.alpha(Theme.accentText(root.accent), 0.4)
            Accessible.role: Accessible.StaticText
            Accessible.name: (root.activeEntry.name || "") + " is playing"
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                Avatar { avatarKey: root.activeEntry.avatarKey || "cat"; size: 26; anchors.verticalCenter: parent.verticalCenter }
                Text { text: root.activeEntry.name || ""; font.weight: Font.Bold; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
            }
        },
        HudPill { visible: controller.phase === "playing"; iconName: "star"; label: "Score"; value: controller.score; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase === "playing"; iconName: "check"; label: "Lines"; value: controller.lines },
        HudPill { visible: controller.phase === "playing"; iconName: "sparkles"; label: "Level"; value: controller.level }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Blocks fall from the top — slide and rotate them to fit.",
                    "Complete a full row to clear it and score big.",
                    "Arrows move/rotate, Space hard-drops (buttons on touch).",
                    "The game speeds up every 8 lines. How long can you last?"]
        onPlay: controller.start()

        OptionGroup {
            label: "Starting speed"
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
            visible: root.multi
            maxPlayers: 2
            accent: root.accent
            players: controller.players
            onPlayersEdited: (players) => controller.players = players
        }
    }

    // The well, the preview and the buttons; sized so the whole well stays in view.
    Item {
        id: play
        visible: controller.phase === "playing" || controller.phase === "over"
        width: parent ? parent.width : 0
        height: layout.implicitHeight
        readonly property real windowHeight: root.Window.height > 0 ? root.Window.height : 900
        readonly property real side: root.wide ? 150 : 96
        readonly property real cell: Math.floor(Math.max(12, Math.min(34, (width - side - 24) / 10,
                                                 (windowHeight - (root.wide ? 200 : 236)) / 18)))

        GridLayout {
            id: layout
            anchors.horizontalCenter: parent.horizontalCenter
            columns: 2
            columnSpacing: 16
            rowSpacing: 12

            Rectangle {
                id: well
                objectName: "blockFitWell"
                Layout.alignment: Qt.AlignTop
                implicitWidth: play.cell * 10 + 8
                implicitHeight: play.cell * 18 + 8
                radius: 12
                color: Theme.dark ? "#0f172a" : "#1e293b"
                border.width: activeFocus ? 3 : 2
                border.color: activeFocus ? Theme.primary : Theme.alpha(root.accent, 0.5)
                focus: controller.phase === "playing"
                activeFocusOnTab: true
                Accessible.role: Accessible.Table
                Accessible.name: "Block Fit well"
                // Read once per change: the 180 cells below index this copy.
                readonly property var cells: controller.cells
                readonly property bool playing: controller.phase === "playing"
                onPlayingChanged: if (playing) Qt.callLater(() => well.forceActiveFocus())
                Keys.onPressed: (event) => {
                    if (controller.paused) {
                        if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                            controller.resume(); event.accepted = true
                        }
                        return
                    }
                    switch (event.key) {
                    case Qt.Key_Left: controller.moveLeft(); break
                    case Qt.Key_Right: controller.moveRight(); break
                    case Qt.Key_Up: controller.rotate(); break
                    case Qt.Key_Down: controller.softDrop(); break
                    case Qt.Key_Space: if (!event.isAutoRepeat) controller.hardDrop(); break
                    case Qt.Key_P: controller.pause(); break
                    default: return
                    }
                    event.accepted = true
                }

                Grid {
                    x: 4; y: 4
                    columns: 10
                    Repeater {
                        model: 180
                        Rectangle {
                            required property int index
                            readonly property int type: well.cells[index] === undefined ? -1 : well.cells[index]
                            width: play.cell; height: play.cell
                            color: "transparent"
                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: 1
                                radius: Math.max(2, play.cell * 0.18)
                                color: parent.type >= 0 ? controller.typeColours[parent.type] : (Theme.dark ? "#1e293b" : "#273449")
                                border.width: parent.type >= 0 ? 1 : 0
                                border.color: Qt.darker(color, 1.25)
                            }
                        }
                    }
                }

                // Paused: the well waits until the player comes back.
                Rectangle {
                    anchors.fill: parent
                    visible: controller.paused
                    radius: well.radius
                    color: Theme.alpha(Theme.background, 0.82)
                    ColumnLayout {
                        anchors.centerIn: parent
                        width: parent.width - 24
                        spacing: 12
                        Text {
                            Layout.fillWidth: true
                            text: "Paused"
                            horizontalAlignment: Text.AlignHCenter
                            font.family: Theme.headingFont; font.pixelSize: 28; font.weight: Font.Bold
                            color: Theme.text
                        }
                        AppButton {
                            objectName: "blockFitResume"
                            Layout.alignment: Qt.AlignHCenter
                            text: "Resume"
                            iconName: "play"
                            accent: root.accent
                            focusPolicy: Qt.NoFocus
                            onClicked: { controller.resume(); well.forceActiveFocus() }
                        }
                    }
                }
            }

            ColumnLayout {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: play.side
                spacing: 12

                // The next block, so the player can plan the drop.
                Rectangle {
                    objectName: "blockFitNext"
                    Layout.fillWidth: true
                    implicitHeight: nextColumn.implicitHeight + 20
                    radius: 14
                    color: Theme.surface
                    border.color: Theme.alpha(root.accent, 0.4)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Next block"
                    ColumnLayout {
                        id: nextColumn
                        x: 10; y: 10
                        width: parent.width - 20
                        spacing: 6
                        Text { text: "Next"; font.weight: Font.Bold; color: Theme.textMuted; font.pixelSize: 14 }
                        Item {
                            readonly property real mini: Math.min(18, (parent.width - 4) / 4)
                            Layout.alignment: Qt.AlignHCenter
                            implicitWidth: mini * 4
                            implicitHeight: mini * 2
                            Repeater {
                                model: controller.nextCells
                                Rectangle {
                                    required property var modelData
                                    x: modelData[1] * parent.mini
                                    y: modelData[0] * parent.mini
                                    width: parent.mini - 2; height: parent.mini - 2
                                    radius: 3
                                    color: controller.nextColour
                                    border.color: Qt.darker(color, 1.25)
                                }
                            }
                        }
                    }
                }

                // On-screen controls beside the well: each acts the moment it is pressed, not on release.
                Flow {
                    Layout.fillWidth: true
                    spacing: 8
                    Repeater {
                        model: [{ name: "Move left", label: "←", act: "left" }, { name: "Rotate", label: "⟳", act: "rotate" },
                                { name: "Move right", label: "→", act: "right" }, { name: "Soft drop", label: "↓", act: "soft" },
                                { name: "Hard drop", label: "DROP", act: "hard" }]
                        delegate: AbstractButton {
                            id: control
                            required property var modelData
                            objectName: "blockFit-" + modelData.act
                            readonly property real unit: root.wide ? 54 : (play.side - 8) / 2
                            width: modelData.act === "hard" ? unit * 2 + 8 : unit
                            height: root.wide ? 48 : 44
                            focusPolicy: Qt.NoFocus
                            enabled: controller.phase === "playing" && !controller.paused
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData.name
                            Accessible.onPressAction: act()
                            function act() {
                                switch (modelData.act) {
                                case "left": controller.moveLeft(); break
                                case "right": controller.moveRight(); break
                                case "rotate": controller.rotate(); break
                                case "soft": controller.softDrop(); break
                                case "hard": controller.hardDrop(); break
                                }
                            }
                            onPressed: act()
                            background: Rectangle {
                                radius: 14
                                color: control.pressed ? Theme.accentFill(root.accent) : Theme.surface
                                border.color: Theme.alpha(Theme.accentText(root.accent), 0.5)
                                border.width: 2
                                opacity: control.enabled ? 1 : 0.5
                            }
                            contentItem: Text {
                                text: control.modelData.label
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                font.family: Theme.headingFont
                                font.pixelSize: control.modelData.act === "hard" ? 18 : 24
                                font.weight: Font.Bold
                                color: control.pressed ? Theme.onAccent(root.accent) : Theme.accentText(root.accent)
                            }
                        }
                    }
                }
            }
        }
    }

    // Between the two runs: the second player takes the device.
    FocusScope {
        id: handoff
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
                    avatarKey: controller.players.length > 1 ? (controller.players[1].avatarKey || "cat") : "cat"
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
                    objectName: "blockFitReady"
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
        canChangeSettings: true
        changeSettingsLabel: root.multi ? "Change setup" : "Change level"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()

        PlayersHud {
            visible: root.multi
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent ? parent.width : 380
            players: controller.scoredPlayers
            activeIndex: -1
            winnerIndex: controller.winnerIndex
            accent: root.accent
        }
    }
}
