import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// 2048: the mode menu, the sliding board (keys and swipes) and the end panel. State lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    Game2048Controller { id: controller; objectName: "game2048Controller"; session: session }

    // The timed clock waits while the window is in the background.
    readonly property bool windowActive: Window.active
    onWindowActiveChanged: controller.setWindowActive(windowActive)

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "star"; label: "Score"; value: controller.score; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu" && controller.timed; iconName: "timer"; label: "Time"; value: controller.remainingText
                  tone: controller.timeLow ? "warn" : "default"; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Start sliding"
        bestText: controller.bestText
        howToPlay: ["Swipe or use arrow keys to slide all tiles at once.",
                    "Two tiles with the same number merge into their sum.",
                    "Reach the 2048 tile for a 3-star finish — then keep going!",
                    "Classic ends when no moves remain; Timed gives you 3 minutes."]
        onPlay: controller.start()

        OptionGroup {
            label: "Mode"
            accent: root.accent
            options: controller.modeOptions
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
    }

    Column {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 12

        Rectangle {
            id: banner
            objectName: "game2048Banner"
            visible: controller.reached && controller.phase === "playing"
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, bannerText.implicitWidth + 36)
            height: bannerText.implicitHeight + 16
            radius: height / 2
            color: Theme.alpha(root.accent, 0.18)
            border.color: Theme.alpha(root.accent, 0.5)
            Text {
                id: bannerText
                anchors.centerIn: parent
                width: Math.min(implicitWidth, banner.parent.width - 36)
                text: "🎉 2048 reached — keep going!"
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                font.family: Theme.headingFont
                font.pixelSize: 18
                font.weight: Font.Bold
                color: Theme.accentText(root.accent)
            }
        }

        // The board: as large as the window allows, keys and swipes move every tile.
        Rectangle {
            id: board
            objectName: "game2048Board"
            readonly property real gap: side > 360 ? 12 : 8
            readonly property real cell: (side - gap * 5) / 4
            readonly property real side: Math.max(220, Math.min(520, root.width - 24,
                                             (root.Window.height > 0 ? root.Window.height : 900) - 250))
            anchors.horizontalCenter: parent.horizontalCenter
            width: side; height: side
            radius: 18
            color: Theme.dark ? "#3b3442" : "#bbada0"
            border.width: activeFocus ? 3 : 0
            border.color: Theme.primary
            focus: controller.phase === "playing"
            activeFocusOnTab: true
            Accessible.role: Accessible.Table
            Accessible.name: "2048 board"
            Accessible.description: "Highest tile " + controller.highestTile
            readonly property bool playing: controller.phase === "playing"
            onPlayingChanged: if (playing) Qt.callLater(() => board.forceActiveFocus())
            Keys.onPressed: (event) => {
                const keys = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right",
                               [Qt.Key_W]: "up", [Qt.Key_S]: "down", [Qt.Key_A]: "left", [Qt.Key_D]: "right" }
                const d = keys[event.key]
                if (d !== undefined && !(event.modifiers & (Qt.ControlModifier | Qt.AltModifier | Qt.MetaModifier))) {
                    controller.slide(d)
                    event.accepted = true
                }
            }

            Repeater {
                model: 16
                Rectangle {
                    required property int index
                    x: board.gap + (index % 4) * (board.cell + board.gap)
                    y: board.gap + Math.floor(index / 4) * (board.cell + board.gap)
                    width: board.cell; height: board.cell
                    radius: Math.max(6, board.cell * 0.1)
                    color: Theme.dark ? "#4b4354" : "#cdc1b4"
                }
            }

            Repeater {
                model: controller.tiles
                delegate: Rectangle {
                    id: tile
                    required property int value
                    required property int cell
                    required property bool alive
                    required property bool fresh
                    required property int pops
                    required property string background
                    required property string ink
                    required property real numberScale
                    x: board.gap + (cell % 4) * (board.cell + board.gap)
                    y: board.gap + Math.floor(cell / 4) * (board.cell + board.gap)
                    z: alive ? 1 : 0
                    width: board.cell; height: board.cell
                    radius: Math.max(6, board.cell * 0.1)
                    color: background
                    opacity: alive ? 1 : 0
                    Behavior on x { NumberAnimation { duration: 110; easing.type: Easing.OutQuad } }
                    Behavior on y { NumberAnimation { duration: 110; easing.type: Easing.OutQuad } }
                    Behavior on opacity { NumberAnimation { duration: 110 } }
                    Accessible.role: Accessible.StaticText
                    Accessible.name: alive ? "Tile " + value : ""
                    Text {
                        anchors.centerIn: parent
                        text: tile.value
                        font.family: Theme.headingFont
                        font.weight: Font.Bold
                        font.pixelSize: Math.max(12, board.cell * 0.42 * tile.numberScale * (tile.value >= 10000 ? 0.85 : 1))
                        color: tile.ink
                    }
                    onPopsChanged: popAnimation.restart()
                    SequentialAnimation {
                        id: popAnimation
                        PauseAnimation { duration: 90 }
                        NumberAnimation { target: tile; property: "scale"; to: 1.12; duration: 70 }
                        NumberAnimation { target: tile; property: "scale"; to: 1; duration: 80 }
                    }
                    NumberAnimation { id: appear; target: tile; property: "scale"; from: 0.2; to: 1; duration: 140 }
                    Component.onCompleted: if (fresh) appear.start()
                }
            }

            // Swipes: the larger displacement decides, short ones do nothing.
            MouseArea {
                anchors.fill: parent
                enabled: controller.phase === "playing"
                preventStealing: true  // the page must not scroll away with the swipe
                property point from
                onPressed: (mouse) => { from = Qt.point(mouse.x, mouse.y); board.forceActiveFocus() }
                onReleased: (mouse) => controller.swipe(mouse.x - from.x, mouse.y - from.y)
            }
        }

    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: "Change mode"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()
    }
}
