import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Minesweeper: the menu, the minefield and the end panel. All state lives in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    MinesweeperController {
        id: controller
        session: session
        viewWidth: Math.round(probe.width)
        windowHeight: root.Window.height
    }

    // The board's distance from the window's top decides how tall its cells may be.
    function measure() {
        if (controller.phase !== "menu") controller.boardTop = Math.round(boardFrame.mapToItem(null, 0, 0).y)
    }
    readonly property string phase: controller.phase
    onPhaseChanged: if (phase === "playing") Qt.callLater(() => { root.measure(); boardFrame.forceActiveFocus() })
    Connections {
        target: root.Window.window
        function onHeightChanged() { Qt.callLater(root.measure) }
    }

    hud: [
        HudPill { visible: controller.phase !== "menu"; iconName: "timer"; label: "Time"; value: controller.timeText; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "flag"; label: "Mines"; value: controller.minesLeft; tone: controller.minesLeft < 0 ? "warn" : "default"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu"; iconName: "brain"; label: "Cleared"; value: controller.clearedText; accent: root.accent }
    ]

    Item { id: probe; width: parent ? parent.width : 0; height: 0 }

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "New minefield"
        bestText: controller.bestText
        howToPlay: controller.howToPlay
        onPlay: controller.start()

        AppButton {
            visible: controller.hasSaved
            width: parent ? parent.width : 0
            variant: "secondary"
            accent: root.accent
            iconName: "play"
            text: "Continue saved minefield"
            onClicked: controller.continueSaved()
        }
        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.levelOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
    }

    Column {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 12

        // A field continued on a window narrower than itself scrolls sideways.
        Flickable {
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(parent.width, boardFrame.width)
            height: boardFrame.height
            contentWidth: boardFrame.width
            contentHeight: boardFrame.height
            flickableDirection: Flickable.HorizontalFlick
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentWidth > width
            clip: true
            MinesweeperBoard {
                id: boardFrame
                controller: controller
                accent: root.accent
                interactive: controller.phase === "playing"
                focus: controller.phase === "playing"
            }
        }
        Text {
            visible: controller.phase === "playing"
            anchors.horizontalCenter: parent.horizontalCenter
            text: controller.digHint
            color: Theme.textMuted; font.pixelSize: 14
        }
        Text {
            visible: controller.phase === "playing"
            anchors.horizontalCenter: parent.horizontalCenter
            text: controller.flagHint
            color: Theme.textMuted; font.pixelSize: 14
        }
        Text {
            visible: controller.phase === "playing"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Keys: arrows move, Space digs, F flags"
            color: Theme.textMuted
            font.pixelSize: 13
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: "Change difficulty"
        onPlayAgain: controller.playAgain()
        onChangeSettings: controller.toMenu()
    }
}
