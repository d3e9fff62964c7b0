import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Marble Drop: the menu, the peg board with its slot buttons, and the end panel. The frame
// clock below runs only while the marble falls and hands each frame's time to the controller.
// Keys: 1–8 call a slot, Space (or Enter) releases the marble and moves on after it lands.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    MarbleDropController { id: controller; session: session }

    readonly property bool multi: controller.mode === "multi"
    readonly property bool playing: controller.phase === "predict" || controller.phase === "dropping" || controller.phase === "landed"

    FrameAnimation {
        running: controller.phase === "dropping" && root.visible
        onTriggered: controller.frame(frameTime)
    }

    hud: [
        HudPill {
            visible: controller.phase !== "menu"
            iconName: "refresh"; label: "Drop"
            value: (controller.turn + 1) + "/" + controller.totalTurns
            tone: "accent"; accent: root.accent
        },
        HudPill {
            visible: controller.phase !== "menu" && !root.multi
            iconName: "star"; label: "Score"; value: controller.score
            accent: root.accent
        }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["A marble waits at the top of the peg board.",
                    "Call your shot: which slot will it land in?",
                    "Exact call earns 20 points, one slot off earns 10.",
                    "Then release and watch it bounce — physics decides!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Board"
            accent: root.accent
            options: controller.boardOptions
            selected: controller.board
            onChanged: (id) => controller.board = id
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
            maxPlayers: 4
            accent: root.accent
            players: controller.participants
            onPlayersEdited: (players) => controller.participants = players
        }
    }

    FocusScope {
        id: stage
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        implicitHeight: stageColumn.implicitHeight
        height: implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Pane
        Accessible.name: "Marble Drop"

        // Every drop starts with the keyboard on the board.
        onVisibleChanged: Qt.callLater(takeFocus)
        Connections {
            target: controller
            function onPhaseChanged() { Qt.callLater(stage.takeFocus) }
        }
        function takeFocus() { if (stage.visible && root.playing && !stage.activeFocus) stage.forceActiveFocus() }

        Keys.onPressed: (event) => {
            if (event.key >= Qt.Key_1 && event.key <= Qt.Key_9) {
                controller.callSlot(event.key - Qt.Key_1)
            } else if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) {
                if (controller.phase === "predict") controller.release()
                else if (controller.phase === "landed") controller.nextDrop()
            } else {
                return
            }
            event.accepted = true
        }

        ColumnLayout {
            id: stageColumn
            width: parent.width
            spacing: 14

            PlayersHud {
                visible: root.multi
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(560, stageColumn.width)
                players: controller.players
                activeIndex: root.playing ? controller.activePlayer : -1
                winnerIndex: controller.phase === "over" ? controller.winnerIndex : -1
                accent: root.accent
            }

            Text {
                objectName: "marblePrompt"
                Layout.fillWidth: true
                text: controller.prompt
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.headingFont
                font.pixelSize: Viewport.stacked ? 20 : 24
                font.weight: Font.Bold
                color: Theme.text
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }

            Rectangle {
                id: board
                objectName: "plinkoBoard"
                readonly property real side: Math.min(Viewport.stacked ? 330 : 440, stageColumn.width)
                readonly property real unit: side / 100
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: side
                Layout.preferredHeight: side
                radius: 18
                color: Theme.surface
                border.width: stage.activeFocus ? 3 : 1
                border.color: stage.activeFocus ? Theme.accentText(root.accent) : Theme.alpha(root.accent, 0.4)
                Accessible.role: Accessible.Graphic
                Accessible.name: "Plinko board"

                // Slot floor: the called slot tinted, the landing slot filled.
                Repeater {
                    model: controller.slotCount
                    delegate: Rectangle {
                        required property int index
                        // Inset pads, so the first and last keep clear of the board's round corners.
                        x: index * board.side / controller.slotCount + 4 + (index === 0 ? 4 : 0)
                        y: 93 * board.unit + 3
                        width: board.side / controller.slotCount - 8 - (index === 0 || index === controller.slotCount - 1 ? 4 : 0)
                        height: 7 * board.unit - 9
                        radius: 6
                        color: index === controller.landedSlot ? Theme.alpha(controller.landedSlot === controller.predicted ? Theme.success : root.accent, 0.45)
                             : index === controller.predicted ? Theme.alpha(root.accent, 0.22) : "transparent"
                    }
                }
                Rectangle {
                    x: 0; y: 93 * board.unit - 1
                    width: board.side; height: 2
                    color: Theme.border
                }
                Repeater {
                    model: Math.max(0, controller.slotCount - 1)
                    delegate: Rectangle {
                        required property int index
                        x: (index + 1) * board.side / controller.slotCount - 1
                        y: 93 * board.unit
                        width: 2; height: 7 * board.unit
                        color: Theme.border
                    }
                }
                Repeater {
                    model: controller.pegs
                    delegate: Rectangle {
                        required property var modelData
                        readonly property int d: Math.round(3.4 * board.unit)
                        x: Math.round(modelData.x * board.unit - d / 2)
                        y: Math.round(modelData.y * board.unit - d / 2)
                        width: d; height: d
                        radius: d / 2
                        color: Theme.dark ? "#9ca3af" : "#6b7280"
                    }
                }
                Rectangle {
                    id: marble
                    objectName: "marble"
                    // Whole pixels, so every frame repaints exactly where the marble was.
                    readonly property int d: Math.round(5.4 * board.unit)
                    x: Math.round(controller.marbleX * board.unit - d / 2)
                    y: Math.round(controller.marbleY * board.unit - d / 2)
                    width: d; height: d
                    radius: d / 2
                    color: root.accent
                    border.color: Qt.darker(root.accent, 1.4)
                    border.width: 1
                    Rectangle {
                        x: Math.round(marble.d * 0.22); y: Math.round(marble.d * 0.18)
                        width: Math.round(marble.d * 0.32); height: width
                        radius: width / 2
                        color: "#ccffffff"
                    }
                }
            }

            Row {
                id: slotRow
                Layout.alignment: Qt.AlignHCenter
                spacing: 6
                readonly property real buttonWidth: (board.side - (controller.slotCount - 1) * spacing) / Math.max(1, controller.slotCount)
                Repeater {
                    model: controller.slotCount
                    delegate: AbstractButton {
                        id: slotButton
                        required property int index
                        readonly property bool called: index === controller.predicted
                        readonly property bool hit: index === controller.landedSlot
                        width: slotRow.buttonWidth
                        height: 46
                        enabled: controller.phase === "predict"
                        focusPolicy: Qt.TabFocus
                        text: String(index + 1)
                        Accessible.role: Accessible.Button
                        Accessible.name: "Slot " + (index + 1)
                        onClicked: controller.callSlot(index)
                        Keys.onReturnPressed: controller.callSlot(index)
                        Keys.onEnterPressed: controller.callSlot(index)
                        background: Rectangle {
                            radius: 12
                            color: slotButton.called ? Theme.accentFill(root.accent)
                                 : slotButton.hit ? Theme.alpha(root.accent, 0.25)
                                 : slotButton.hovered && slotButton.enabled ? Theme.alpha(root.accent, 0.12) : Theme.surface
                            border.width: slotButton.visualFocus || slotButton.hit ? 3 : 1
                            border.color: slotButton.visualFocus || slotButton.hit ? Theme.accentText(root.accent) : Theme.border
                            opacity: slotButton.enabled || slotButton.called || slotButton.hit ? 1 : 0.55
                        }
                        contentItem: Text {
                            text: slotButton.text
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.family: Theme.headingFont
                            font.pixelSize: 20
                            font.weight: Font.Bold
                            color: slotButton.called ? Theme.onAccent(root.accent) : Theme.text
                        }
                    }
                }
            }

            AppButton {
                Layout.alignment: Qt.AlignHCenter
                visible: controller.phase === "predict" || controller.phase === "dropping"
                large: true
                accent: root.accent
                text: "Release the marble!"
                enabled: controller.phase === "predict" && controller.predicted >= 0
                onClicked: controller.release()
            }
            AppButton {
                Layout.alignment: Qt.AlignHCenter
                visible: controller.phase === "landed"
                large: true
                accent: root.accent
                text: controller.isLastDrop ? "See results" : "Next drop"
                onClicked: controller.nextDrop()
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
            Layout.fillWidth: true
            players: controller.players
            activeIndex: -1
            winnerIndex: controller.winnerIndex
            accent: root.accent
        }
    }
}
