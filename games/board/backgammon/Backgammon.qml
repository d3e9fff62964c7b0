import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Quorvy

// Backgammon: the menu, the board with its two rows of points, the bar and the trays, the dice
// still to play, and the end panel. The controller owns every rule and pause.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    BackgammonController { id: controller; session: session }

    readonly property color whiteChecker: "#f8fafc"
    readonly property color blackChecker: "#1f2937"
    readonly property color feltColour: Theme.dark ? "#2a1f16" : "#efe2cf"
    readonly property color pointA: Theme.dark ? "#8b5e3c" : "#7c5a3a"
    readonly property color pointB: Theme.dark ? "#c9a27a" : "#d9b991"
    readonly property color glow: Theme.dark ? "#fde68a" : "#f59e0b"

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "star"; label: controller.whiteName + " (white)"; value: controller.whitePips; tone: controller.phase === "playing" && controller.toMove === "white" ? "accent" : "default"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "users"; label: controller.blackName + " (black)"; value: controller.blackPips; tone: controller.phase === "playing" && controller.toMove === "black" ? "accent" : "default"; accent: root.accent }
    ]

    // One checker with its outline.
    component Checker: Rectangle {
        property bool isWhite: true
        radius: width / 2
        height: width
        color: isWhite ? root.whiteChecker : root.blackChecker
        border.width: 1.5
        border.color: isWhite ? "#64748b" : "#000000"
    }

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Roll the dice, then tap a checker and a highlighted point to move — white races one way, black the other.",
                    "Land on a lone enemy checker to bump it to the bar; it must re-enter before anything else moves.",
                    "Get all 15 checkers into your home corner, then bear them off the board. First to clear wins!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Opponent"
            accent: root.accent
            options: [{ id: "ai", label: "vs Computer", description: "You play white" },
                      { id: "2p", label: "2 Players", description: "White vs black" }]
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        OptionGroup {
            visible: controller.mode === "ai"
            label: "Computer level"
            accent: root.accent
            options: [{ id: "easy", label: "Easy", description: "moves on a whim" },
                      { id: "medium", label: "Medium", description: "hits and makes points" },
                      { id: "hard", label: "Hard", description: "plans both dice together" }]
            selected: controller.level
            onChanged: (id) => controller.level = id
        }
        PlayersSetup {
            visible: controller.mode === "2p"
            maxPlayers: 2
            accent: root.accent
            players: controller.participants
            onPlayersEdited: (players) => controller.participants = players
        }
    }

    ColumnLayout {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 10

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: controller.status
            font.family: Theme.headingFont; font.pixelSize: root.width < 600 ? 19 : 23; font.weight: Font.Bold
            color: Theme.text
        }
        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            visible: text !== ""
            text: controller.notice
            font.pixelSize: 15
            color: Theme.accentText(root.accent)
        }

        // The roll button and the dice still to play.
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 12
            AppButton {
                visible: controller.canRoll
                text: "Roll dice"
                accent: root.accent
                focusPolicy: Qt.NoFocus
                onClicked: controller.roll()
            }
            Row {
                spacing: 8
                visible: controller.dice.length > 0
                Accessible.role: Accessible.StaticText
                Accessible.name: controller.diceName
                Repeater {
                    model: controller.dice
                    delegate: Rectangle {
                        required property int modelData
                        width: 44; height: 44; radius: 9
                        color: controller.toMove === "white" ? root.whiteChecker : root.blackChecker
                        border.color: Theme.accentText(root.accent)
                        border.width: 2
                        PipGrid {
                            anchors.centerIn: parent
                            width: 32; height: 32
                            value: parent.modelData
                            pipColour: controller.toMove === "white" ? root.blackChecker : root.whiteChecker
                        }
                    }
                }
            }
        }

        // The board: 13..18 | bar | 19..24 | tray on top, 12..7 | bar | 6..1 | tray below.
        Rectangle {
            id: board
            objectName: "backgammonBoard"
            Layout.alignment: Qt.AlignHCenter
            readonly property real col: Math.floor(Math.min(44, (root.width - 24) / 14.4))
            readonly property real pointHeight: col * 5
            readonly property real middle: col * 1.1
            width: col * 14.4
            height: pointHeight * 2 + middle + 12
            radius: 12
            color: root.feltColour
            border.color: Theme.accentText(root.accent)
            border.width: 2
            focus: controller.phase === "playing"
            activeFocusOnTab: true
            readonly property bool playing: controller.phase === "playing"
            onPlayingChanged: if (playing) Qt.callLater(() => board.forceActiveFocus())
            Accessible.role: Accessible.Table
            Accessible.name: "Backgammon board"
            Keys.onPressed: (event) => {
                const k = event.key
                if (k === Qt.Key_Left) { controller.moveFocus("left"); event.accepted = true }
                else if (k === Qt.Key_Right) { controller.moveFocus("right"); event.accepted = true }
                else if (k === Qt.Key_Up) { controller.moveFocus("up"); event.accepted = true }
                else if (k === Qt.Key_Down) { controller.moveFocus("down"); event.accepted = true }
                else if (k === Qt.Key_R || k === Qt.Key_Space) { controller.roll(); event.accepted = true }
                else if (k === Qt.Key_Return || k === Qt.Key_Enter) { controller.activateFocus(); event.accepted = true }
            }

            function columnX(column) { return 6 + column * col + (column > 6 ? col * 0.2 : 0) }

            Repeater {
                model: controller.points
                delegate: AbstractButton {
                    id: pointButton
                    required property var modelData
                    readonly property int point: modelData.point
                    readonly property bool upper: point >= 13
                    readonly property int column: upper ? (point <= 18 ? point - 13 : point - 19 + 7) : (point >= 7 ? 12 - point : 6 - point + 7)
                    readonly property int stack: Math.max(modelData.white, modelData.black)
                    readonly property bool whiteStack: modelData.white > 0
                    x: board.columnX(column)
                    y: upper ? 6 : board.height - 6 - height
                    width: board.col
                    height: board.pointHeight
                    focusPolicy: Qt.NoFocus
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.name
                    onClicked: { board.forceActiveFocus(); controller.tapPoint(point) }
                    background: Item {
                        Shape {
                            anchors.fill: parent
                            ShapePath {
                                strokeWidth: pointButton.modelData.target ? 3 : 0
                                strokeColor: pointButton.modelData.target ? root.glow : "transparent"
                                fillColor: pointButton.modelData.target ? Theme.alpha(root.glow, 0.55)
                                                                       : (pointButton.point % 2 === 0 ? root.pointA : root.pointB)
                                startX: 1; startY: pointButton.upper ? 0 : pointButton.height
                                PathLine { x: pointButton.width - 1; y: pointButton.upper ? 0 : pointButton.height }
                                PathLine { x: pointButton.width / 2; y: pointButton.upper ? pointButton.height * 0.92 : pointButton.height * 0.08 }
                                PathLine { x: 1; y: pointButton.upper ? 0 : pointButton.height }
                            }
                        }
                        Rectangle {
                            anchors.fill: parent
                            radius: 6
                            color: "transparent"
                            border.width: controller.focusSpot === pointButton.point && board.activeFocus ? 3 : (pointButton.modelData.selected ? 3 : 0)
                            border.color: pointButton.modelData.selected ? root.glow : (Theme.dark ? "#ffffff" : Theme.text)
                        }
                    }
                    contentItem: Item {
                        Repeater {
                            model: Math.min(5, pointButton.stack)
                            delegate: Checker {
                                required property int index
                                isWhite: pointButton.whiteStack
                                width: board.col - 4
                                x: 2
                                y: pointButton.upper ? index * (board.col - 2) : pointButton.height - (index + 1) * (board.col - 2)
                                border.color: pointButton.modelData.selectable && index === Math.min(5, pointButton.stack) - 1 ? root.glow : (isWhite ? "#64748b" : "#000000")
                                border.width: pointButton.modelData.selectable && index === Math.min(5, pointButton.stack) - 1 ? 3 : 1.5
                            }
                        }
                        Text {
                            visible: pointButton.stack > 5
                            text: pointButton.stack
                            anchors.horizontalCenter: parent.horizontalCenter
                            y: pointButton.upper ? 4 * (board.col - 2) + (board.col - 4) / 2 - height / 2 : pointButton.height - 5 * (board.col - 2) + (board.col - 4) / 2 - height / 2
                            color: pointButton.whiteStack ? root.blackChecker : root.whiteChecker
                            font.pixelSize: board.col * 0.45; font.weight: Font.Bold
                        }
                    }
                }
            }

            // The point numbers along the middle.
            Repeater {
                model: 24
                delegate: Text {
                    required property int index
                    readonly property int point: index + 1
                    readonly property bool upper: point >= 13
                    readonly property int column: upper ? (point <= 18 ? point - 13 : point - 19 + 7) : (point >= 7 ? 12 - point : 6 - point + 7)
                    x: board.columnX(column)
                    width: board.col
                    y: upper ? 6 + board.pointHeight : board.height - 6 - board.pointHeight - height
                    horizontalAlignment: Text.AlignHCenter
                    text: point
                    font.pixelSize: Math.max(9, board.col * 0.3)
                    color: Theme.textMuted
                    Accessible.ignored: true
                }
            }

            // The bar: black checkers waiting in the top half, white in the bottom half.
            AbstractButton {
                id: barButton
                x: board.columnX(6); y: 6
                width: board.col; height: board.height - 12
                focusPolicy: Qt.NoFocus
                Accessible.role: Accessible.Button
                Accessible.name: "Bar: " + controller.barWhite + " white, " + controller.barBlack + " black"
                onClicked: { board.forceActiveFocus(); controller.tapBar() }
                background: Rectangle {
                    radius: 6
                    color: Theme.alpha(Theme.accentText(root.accent), 0.25)
                    border.width: (controller.focusSpot === 100 && board.activeFocus) || controller.barSelected ? 3 : (controller.barSelectable ? 2 : 0)
                    border.color: controller.barSelected || (controller.barSelectable && !(controller.focusSpot === 100 && board.activeFocus)) ? root.glow : (Theme.dark ? "#ffffff" : Theme.text)
                }
                contentItem: Item {
                    Repeater {
                        model: Math.min(4, controller.barBlack)
                        delegate: Checker { required property int index; isWhite: false; width: board.col - 6; x: 3; y: 4 + index * (board.col - 4) }
                    }
                    Repeater {
                        model: Math.min(4, controller.barWhite)
                        delegate: Checker { required property int index; isWhite: true; width: board.col - 6; x: 3; y: barButton.height - 4 - (index + 1) * (board.col - 4) }
                    }
                }
            }

            // The trays with "Bear off!" between them.
            Item {
                x: board.columnX(13) + 4; y: 6
                width: board.col * 1.2 - 8; height: board.height - 12
                Column {
                    anchors.top: parent.top
                    width: parent.width
                    spacing: 2
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Black borne off: " + controller.offBlack
                    Checker { isWhite: false; width: Math.min(parent.width, board.col) - 6; anchors.horizontalCenter: parent.horizontalCenter }
                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: "× " + controller.offBlack; color: Theme.text; font.pixelSize: Math.max(10, board.col * 0.32); font.weight: Font.Bold }
                }
                AbstractButton {
                    id: bearButton
                    anchors.centerIn: parent
                    width: parent.width + 4; height: Math.max(44, board.col * 1.6)
                    enabled: controller.canBearOff
                    focusPolicy: Qt.NoFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: "Bear off!"
                    onClicked: { board.forceActiveFocus(); controller.bearOff() }
                    background: Rectangle {
                        radius: 8
                        color: bearButton.enabled ? Theme.accentFill(root.accent) : Theme.alpha(Theme.textMuted, 0.15)
                        border.width: controller.focusSpot === 101 && board.activeFocus ? 3 : 0
                        border.color: Theme.dark ? "#ffffff" : Theme.text
                    }
                    contentItem: Text {
                        text: "Bear off!"
                        wrapMode: Text.WordWrap
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        font.pixelSize: Math.max(8, board.col * 0.3); font.weight: Font.Bold
                        color: bearButton.enabled ? Theme.onAccent(root.accent) : Theme.textMuted
                    }
                }
                Column {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    spacing: 2
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "White borne off: " + controller.offWhite
                    Text { anchors.horizontalCenter: parent.horizontalCenter; text: "× " + controller.offWhite; color: Theme.text; font.pixelSize: Math.max(10, board.col * 0.32); font.weight: Font.Bold }
                    Checker { isWhite: true; width: Math.min(parent.width, board.col) - 6; anchors.horizontalCenter: parent.horizontalCenter }
                }
            }
        }

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            visible: controller.phase === "playing"
            text: "Arrows move the focus, Enter picks a checker and its point, R or Space rolls"
            font.pixelSize: 13
            color: Theme.textMuted
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: "Change setup"
        onPlayAgain: controller.playAgain()
        onChangeSettings: controller.toMenu()
    }
}
