import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Tangram Blocks: the difficulty menu, the silhouette board, the tray of pieces with the
// rotate button, and the end panel. State lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    TangramController { id: controller; objectName: "tangramController"; session: session }

    readonly property bool windowActive: Window.active
    onWindowActiveChanged: controller.setWindowActive(windowActive)
    readonly property bool wide: width > 760

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "timer"; label: "Time"; value: controller.timeText; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "check"; label: "Placed"; value: controller.placed + "/" + controller.pieceCount }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Build my puzzle"
        bestText: controller.bestText
        howToPlay: ["Fill the outlined shape with all the colored pieces.",
                    "Pick a piece from the tray, rotate it if needed, then tap the cell where its first (top-most, left-most) block should sit.",
                    "Tap a placed piece to take it back off the board.",
                    "Every puzzle is brand new — solve it fast for 3 stars!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.difficultyOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
    }

    Item {
        id: play
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        height: layout.implicitHeight
        readonly property real windowHeight: root.Window.height > 0 ? root.Window.height : 900
        readonly property real boardMax: root.wide ? Math.min(560, width - 340) : width
        // On a narrow window the tray sits under the board, and both stay in view together.
        readonly property real reserved: root.wide ? 260 : 250 + trayCard.implicitHeight
        readonly property real cell: Math.floor(Math.max(18, Math.min(60, (boardMax - 16) / Math.max(1, controller.cols),
                                                (windowHeight - reserved) / Math.max(1, controller.rows))))

        GridLayout {
            id: layout
            anchors.horizontalCenter: parent.horizontalCenter
            columns: root.wide ? 2 : 1
            columnSpacing: 24
            rowSpacing: 16

            // The silhouette: outside cells are dim and disabled, empty ones take the piece.
            Rectangle {
                id: board
                objectName: "tangramBoard"
                Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
                implicitWidth: controller.cols * play.cell + 16
                implicitHeight: controller.rows * play.cell + 16
                radius: 16
                color: Theme.tint(root.accent, Theme.dark ? 0.14 : 0.08)
                border.width: activeFocus ? 3 : 1
                border.color: activeFocus ? Theme.primary : Theme.alpha(root.accent, 0.35)
                focus: controller.phase === "playing"
                activeFocusOnTab: true
                Accessible.role: Accessible.Table
                Accessible.name: "Tangram silhouette"
                readonly property bool playing: controller.phase === "playing"
                onPlayingChanged: if (playing) Qt.callLater(() => board.forceActiveFocus())
                // Arrows move the focus ring, Enter or Space taps it, R rotates, N picks the next piece.
                Keys.onPressed: (event) => {
                    const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right" }
                    if (dirs[event.key] !== undefined) controller.moveFocus(dirs[event.key])
                    else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) controller.activateFocus()
                    else if (event.key === Qt.Key_R) controller.rotate()
                    else if (event.key === Qt.Key_N) controller.selectNext()
                    else return
                    event.accepted = true
                }

                Grid {
                    x: 8; y: 8
                    columns: Math.max(1, controller.cols)
                    Repeater {
                        model: controller.board
                        delegate: AbstractButton {
                            id: cellButton
                            required property var modelData
                            required property int index
                            readonly property string state_: modelData.state
                            width: play.cell; height: play.cell
                            enabled: state_ !== "outside" && controller.phase === "playing"
                            focusPolicy: Qt.NoFocus
                            hoverEnabled: true
                            Accessible.role: Accessible.Button
                            Accessible.name: state_ === "outside" ? "Outside" : state_ === "empty" ? "Empty target cell" : "Placed piece (tap to remove)"
                            Accessible.onPressAction: controller.tapCell(index)
                            onClicked: { board.forceActiveFocus(); controller.tapCell(index) }
                            background: Rectangle {
                                anchors.fill: parent
                                anchors.margins: cellButton.state_ === "placed" ? 1 : 2
                                radius: Math.max(3, play.cell * 0.14)
                                color: cellButton.state_ === "placed" ? cellButton.modelData.colour
                                     : cellButton.state_ === "empty" ? (cellButton.hovered ? Theme.alpha(root.accent, 0.32) : Theme.alpha(root.accent, 0.18))
                                     : "transparent"
                                border.width: cellButton.state_ === "outside" ? 0 : 2
                                border.color: cellButton.state_ === "placed" ? Qt.darker(cellButton.modelData.colour || "#000000", 1.3)
                                            : Theme.alpha(Theme.accentText(root.accent), 0.6)
                            }
                            // The keyboard focus ring.
                            Rectangle {
                                anchors.fill: parent
                                visible: board.activeFocus && controller.focusCell === cellButton.index
                                color: "transparent"
                                radius: Math.max(3, play.cell * 0.14)
                                border.width: 3
                                border.color: Theme.primary
                            }
                        }
                    }
                }
            }

            // The tray: every piece still to place, in its current rotation.
            ColumnLayout {
                Layout.alignment: Qt.AlignHCenter | Qt.AlignTop
                Layout.preferredWidth: root.wide ? 300 : Math.min(play.width, 520)
                spacing: 12

                Rectangle {
                    id: trayCard
                    Layout.fillWidth: true
                    implicitHeight: trayColumn.implicitHeight + 24
                    radius: 18
                    color: Theme.surface
                    border.color: Theme.alpha(root.accent, 0.35)
                    Accessible.role: Accessible.List
                    Accessible.name: "Pieces to place"
                    ColumnLayout {
                        id: trayColumn
                        x: 12; y: 12
                        width: parent.width - 24
                        spacing: 8
                        RowLayout {
                            Layout.fillWidth: true
                            spacing: 8
                            Text {
                                Layout.fillWidth: true
                                text: "Pieces to place"
                                elide: Text.ElideRight
                                font.weight: Font.Bold
                                font.pixelSize: 15
                                color: Theme.textMuted
                            }
                            AppButton {
                                objectName: "tangramRotate"
                                text: "Rotate piece"
                                iconName: "refresh"
                                accent: root.accent
                                enabled: controller.phase === "playing" && controller.selected >= 0
                                onClicked: controller.rotate()
                            }
                        }
                        Flow {
                            Layout.fillWidth: true
                            spacing: 8
                            visible: controller.tray.length > 0
                            Repeater {
                                model: controller.tray
                                delegate: AbstractButton {
                                    id: piece
                                    required property var modelData
                                    readonly property bool chosen: controller.selected === modelData.index
                                    readonly property real mini: root.wide ? 14 : 10
                                    objectName: "tangramPiece" + modelData.number
                                    width: 4 * mini + 18
                                    height: 4 * mini + 30
                                    hoverEnabled: true
                                    Accessible.role: Accessible.Button
                                    Accessible.name: "Piece " + modelData.number
                                    Accessible.description: chosen ? "Selected" : ""
                                    onClicked: controller.selectPiece(modelData.index)
                                    background: Rectangle {
                                        radius: 12
                                        color: piece.chosen ? Theme.alpha(root.accent, 0.2) : piece.hovered ? Theme.alpha(Theme.text, 0.06) : "transparent"
                                        border.width: piece.chosen ? 3 : 1
                                        border.color: piece.chosen ? Theme.accentText(root.accent) : Theme.border
                                        Rectangle {
                                            anchors.fill: parent
                                            anchors.margins: -3
                                            radius: 14
                                            color: "transparent"
                                            border.width: 2
                                            border.color: Theme.primary
                                            visible: piece.visualFocus
                                        }
                                    }
                                    contentItem: Item {
                                        Item {
                                            x: (parent.width - piece.modelData.cols * piece.mini) / 2
                                            y: 4 + (4 * piece.mini - piece.modelData.rows * piece.mini) / 2
                                            Repeater {
                                                model: piece.modelData.cells
                                                Rectangle {
                                                    required property var modelData
                                                    x: modelData[1] * piece.mini
                                                    y: modelData[0] * piece.mini
                                                    width: piece.mini - 2; height: piece.mini - 2
                                                    radius: 3
                                                    color: piece.modelData.colour
                                                }
                                            }
                                        }
                                        Text {
                                            anchors.bottom: parent.bottom
                                            anchors.horizontalCenter: parent.horizontalCenter
                                            text: "Piece " + piece.modelData.number
                                            font.pixelSize: root.wide ? 12 : 11
                                            font.weight: piece.chosen ? Font.Bold : Font.Normal
                                            color: Theme.text
                                        }
                                    }
                                }
                            }
                        }
                        Text {
                            visible: controller.tray.length === 0
                            text: "All pieces placed!"
                            font.family: Theme.headingFont
                            font.pixelSize: 18
                            font.weight: Font.Bold
                            color: Theme.accentText(root.accent)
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
        changeSettingsLabel: "Change level"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()
    }
}
