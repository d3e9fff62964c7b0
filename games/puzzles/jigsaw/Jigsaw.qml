import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Jigsaw Puzzle: the size menu, the preview of the fresh picture, the grid of pieces to
// swap and the end panel. State lives in the controller; the picture is painted in C++.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    JigsawController { id: controller; objectName: "jigsawController"; session: session }

    // Pieces inside delegates reach the controller through this (their own `controller` property would shadow the id).
    readonly property JigsawController puzzle: controller
    readonly property bool inPlay: controller.phase === "playing" || controller.phase === "over"
    // The picture fits the window: as wide as the page allows and short enough to stay in view.
    readonly property real side: Math.max(220, Math.min(560, root.width - 24,
                                      (root.Window.height > 0 ? root.Window.height : 900) - 300))

    hud: [
        HudPill { visible: root.inPlay; iconName: "check"; label: "Placed"; value: controller.placed + "/" + controller.pieceCount; tone: "accent"; accent: root.accent },
        HudPill { visible: root.inPlay; iconName: "refresh"; label: "Swaps"; value: controller.swaps; accent: root.accent },
        HudPill { visible: root.inPlay; iconName: "timer"; label: "Time"; value: controller.timeText; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Make my puzzle"
        bestText: controller.bestText
        howToPlay: ["Memorize the picture, then the pieces get scrambled.",
                    "Tap two pieces to swap them; correct pieces lock in place.",
                    "Rebuild the whole picture in as few swaps as you can!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Puzzle size"
            accent: root.accent
            options: controller.sizeOptions
            selected: controller.sizeId
            onChanged: (id) => controller.sizeId = id
        }
    }

    // Preview: the whole picture, then "Scramble it!".
    ColumnLayout {
        visible: controller.phase === "preview"
        width: parent ? parent.width : 0
        spacing: 14

        Text {
            Layout.fillWidth: true
            text: "Take a good look at your puzzle!"
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            lineHeight: 0.9
            font.family: Theme.headingFont
            font.pixelSize: root.width < 480 ? 21 : 24
            font.weight: Font.Bold
            color: Theme.text
            Accessible.role: Accessible.Heading
        }
        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            implicitWidth: root.side; implicitHeight: root.side
            radius: 18
            color: Theme.alpha(root.accent, 0.35)
            JigsawPicture {
                objectName: "jigsawPreview"
                anchors.fill: parent
                anchors.margins: 4
                controller: root.puzzle
                piece: -1
                Accessible.role: Accessible.Graphic
                Accessible.name: "Puzzle preview"
            }
        }
        AppButton {
            id: scrambleButton
            objectName: "jigsawScramble"
            Layout.alignment: Qt.AlignHCenter
            text: "Scramble it!"
            iconName: "refresh"
            large: true
            accent: root.accent
            onClicked: controller.scramble()
            readonly property bool showing: controller.phase === "preview"
            onShowingChanged: if (showing) Qt.callLater(() => scrambleButton.forceActiveFocus(Qt.TabFocusReason))
        }
    }

    // The grid of slots, each showing the part of the picture its piece carries.
    Item {
        visible: root.inPlay
        width: parent ? parent.width : 0
        implicitHeight: board.height + 8

        Rectangle {
            id: board
            objectName: "jigsawBoard"
            readonly property int n: Math.max(1, controller.grid)
            readonly property real pad: 8
            readonly property real gap: n >= 6 ? 2 : 3
            readonly property real cell: (width - 2 * pad - gap * (n - 1)) / n
            anchors.horizontalCenter: parent.horizontalCenter
            width: root.side; height: root.side
            radius: 18
            color: Theme.tint(root.accent, Theme.dark ? 0.22 : 0.14)
            border.color: Theme.alpha(root.accent, 0.45)
            border.width: 2
            focus: controller.phase === "playing"
            activeFocusOnTab: controller.phase === "playing"
            Accessible.role: Accessible.Table
            Accessible.name: "Jigsaw puzzle " + n + " by " + n
            readonly property bool playing: controller.phase === "playing"
            onPlayingChanged: if (playing) Qt.callLater(() => board.forceActiveFocus())
            // Arrows move the focus ring; Enter or Space taps the ringed slot.
            Keys.onPressed: (event) => {
                const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right" }
                if (dirs[event.key] !== undefined) {
                    controller.moveFocus(dirs[event.key]); event.accepted = true
                } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                    controller.activateFocus(); event.accepted = true
                }
            }

            Repeater {
                model: controller.pieceCount
                delegate: AbstractButton {
                    id: slot
                    objectName: "jigsawSlot" + index
                    required property int index
                    readonly property int piece: controller.placement[index] !== undefined ? controller.placement[index] : index
                    readonly property bool locked: piece === index
                    readonly property bool chosen: controller.selected === index
                    readonly property bool ringed: board.activeFocus && controller.focusSlot === index
                    x: board.pad + (index % board.n) * (board.cell + board.gap)
                    y: board.pad + Math.floor(index / board.n) * (board.cell + board.gap)
                    width: board.cell; height: board.cell
                    enabled: controller.phase === "playing"
                    focusPolicy: Qt.NoFocus
                    hoverEnabled: true
                    Accessible.role: Accessible.Button
                    Accessible.name: locked ? "Correct piece" : "Piece slot " + (index + 1)
                    Accessible.onPressAction: controller.tap(index)
                    onClicked: { board.forceActiveFocus(); controller.tap(index) }

                    contentItem: Item {
                        JigsawPicture {
                            anchors.fill: parent
                            controller: root.puzzle
                            piece: slot.piece
                            scale: slot.chosen ? 0.92 : 1
                            Behavior on scale { NumberAnimation { duration: 90 } }
                        }
                        // A locked piece carries a small check in its corner while the puzzle is open.
                        Rectangle {
                            visible: slot.locked && controller.phase === "playing"
                            anchors.right: parent.right; anchors.bottom: parent.bottom
                            anchors.margins: Math.max(2, slot.width * 0.06)
                            width: Math.max(12, Math.min(22, slot.width * 0.24)); height: width
                            radius: width / 2
                            color: "#16a34a"
                            border.color: "white"; border.width: 1.5
                            Icon { anchors.centerIn: parent; name: "check"; size: parent.width * 0.66; color: "white" }
                        }
                    }
                    background: Rectangle {
                        color: "transparent"
                        radius: 3
                    }
                    // Selection, focus and hover marks over the piece.
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: -1
                        color: slot.chosen ? Theme.alpha(root.accent, 0.22) : slot.hovered && slot.enabled && !slot.locked ? Theme.alpha("white", 0.14) : "transparent"
                        border.width: slot.chosen || slot.ringed ? 3 : slot.locked && controller.phase === "playing" ? 1.5 : 0
                        border.color: slot.ringed ? Theme.primary : slot.chosen ? Theme.accentText(root.accent) : "#16a34a"
                        radius: 3
                    }
                }
            }
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: "Change size"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()
    }
}
