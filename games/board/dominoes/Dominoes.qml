import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Dominoes: the menu, the line with its two open ends, the hand (or the hand-over that hides it)
// and the end panel. The controller owns every rule and pause; the view draws and forwards input.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    DominoesController { id: controller; session: session }

    readonly property color tileFace: Theme.dark ? "#f5f0e6" : "#fffdf7"
    readonly property color tileInk: "#1f2937"

    hud: [
        HudPill { visible: controller.phase !== "menu" && controller.players.length > 0; iconName: "star"; label: visible ? controller.players[0].name : ""; value: visible ? controller.players[0].tiles : ""; tone: visible && controller.players[0].current ? "accent" : "default"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu" && controller.players.length > 1; iconName: "users"; label: visible ? controller.players[1].name : ""; value: visible ? controller.players[1].tiles : ""; tone: visible && controller.players[1].current ? "accent" : "default"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu" && controller.players.length > 2; iconName: "users"; label: visible ? controller.players[2].name : ""; value: visible ? controller.players[2].tiles : ""; tone: visible && controller.players[2].current ? "accent" : "default"; accent: root.accent },
        HudPill { visible: controller.phase !== "menu" && controller.players.length > 3; iconName: "users"; label: visible ? controller.players[3].name : ""; value: visible ? controller.players[3].tiles : ""; tone: visible && controller.players[3].current ? "accent" : "default"; accent: root.accent }
    ]

    // One domino drawn as two pip halves.
    component Domino: Rectangle {
        id: domino
        property int a: 0
        property int b: 0
        property real unit: 26
        property bool vertical: false
        width: vertical ? unit : unit * 2
        height: vertical ? unit * 2 : unit
        radius: unit * 0.18
        color: root.tileFace
        border.color: Theme.alpha("#000000", 0.35)
        border.width: 1
        PipGrid { x: domino.unit * 0.1; y: domino.unit * 0.1; width: domino.unit * 0.8; height: width; value: domino.a; pipColour: root.tileInk }
        Rectangle {
            color: Theme.alpha("#000000", 0.3)
            x: domino.vertical ? domino.unit * 0.1 : domino.unit - 0.5
            y: domino.vertical ? domino.unit - 0.5 : domino.unit * 0.1
            width: domino.vertical ? domino.unit * 0.8 : 1
            height: domino.vertical ? 1 : domino.unit * 0.8
        }
        PipGrid {
            x: domino.vertical ? domino.unit * 0.1 : domino.unit * 1.1
            y: domino.vertical ? domino.unit * 1.1 : domino.unit * 0.1
            width: domino.unit * 0.8; height: width; value: domino.b; pipColour: root.tileInk
        }
    }

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["Take turns adding a tile to either end of the line — the numbers must match.",
                    "No matching tile? Draw from the boneyard until you can play (or pass when it is empty).",
                    "First player to use every tile wins! If nobody can move, the lowest pip total wins."]
        onPlay: controller.start()

        OptionGroup {
            label: "Opponent"
            accent: root.accent
            options: [{ id: "ai", label: "vs Computer", description: "Head-to-head with 7 tiles each" },
                      { id: "multi", label: "2-4 Players", description: "Pass-and-play with friends" }]
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        OptionGroup {
            visible: controller.mode === "ai"
            label: "Computer level"
            accent: root.accent
            options: [{ id: "easy", label: "Easy", description: "plays any matching tile" },
                      { id: "medium", label: "Medium", description: "dumps heavy tiles first" },
                      { id: "hard", label: "Hard", description: "plays doubles and guards its options" }]
            selected: controller.level
            onChanged: (id) => controller.level = id
        }
        PlayersSetup {
            visible: controller.mode === "multi"
            maxPlayers: 4
            accent: root.accent
            players: controller.participants
            onPlayersEdited: (players) => controller.participants = players
        }
    }

    ColumnLayout {
        id: play
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 12

        Text {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: controller.status
            font.family: Theme.headingFont; font.pixelSize: 22; font.weight: Font.Bold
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

        // The line wraps over as many rows as it needs; its two open ends are the first and last tile.
        Rectangle {
            Layout.fillWidth: true
            Layout.preferredHeight: Math.max(lineFlow.implicitHeight, 34) + 28
            radius: Theme.radius
            color: Theme.accentFill(root.accent)
            border.color: Theme.alpha(Theme.accentText(root.accent), 0.5)
            border.width: 2
            Accessible.role: Accessible.List
            Accessible.name: "Domino line"
            Text {
                anchors.centerIn: parent
                visible: controller.line.length === 0
                width: parent.width - 24
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Play the first tile to start the line"
                color: Theme.onAccent(root.accent)
                font.pixelSize: 15
            }
            Flow {
                id: lineFlow
                x: 14; y: 14
                width: parent.width - 28
                spacing: 3
                Repeater {
                    model: controller.line
                    delegate: Domino {
                        required property var modelData
                        a: modelData.a; b: modelData.b
                        unit: root.width < 600 ? 16 : root.width < 1000 ? 22 : 28
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.name
                    }
                }
            }
        }

        // The hand, or the hand-over that hides it until the next player is ready.
        Item {
            Layout.fillWidth: true
            Layout.preferredHeight: controller.handVisible ? handBox.implicitHeight : handoff.implicitHeight

            ColumnLayout {
                id: handBox
                visible: controller.handVisible
                width: parent.width
                spacing: 10

                Flow {
                    id: handFlow
                    objectName: "dominoHand"
                    Layout.fillWidth: true
                    spacing: 8
                    focus: controller.phase === "playing" && controller.handVisible
                    activeFocusOnTab: true
                    Accessible.role: Accessible.List
                    Accessible.name: "Your tiles"
                    readonly property bool ready: controller.phase === "playing" && controller.handVisible
                    onReadyChanged: if (ready) Qt.callLater(() => handFlow.forceActiveFocus())
                    Keys.onPressed: (event) => {
                        const k = event.key
                        if (controller.choicePrompt !== "") {
                            if (k === Qt.Key_L || k === Qt.Key_Left) { controller.chooseEnd("left"); event.accepted = true }
                            else if (k === Qt.Key_R || k === Qt.Key_Right) { controller.chooseEnd("right"); event.accepted = true }
                            else if (k === Qt.Key_Escape) { controller.chooseEnd(""); event.accepted = true }
                            return
                        }
                        if (k === Qt.Key_Left || k === Qt.Key_Up) { controller.moveFocus("left"); event.accepted = true }
                        else if (k === Qt.Key_Right || k === Qt.Key_Down) { controller.moveFocus("right"); event.accepted = true }
                        else if (k === Qt.Key_L) { controller.playOn(controller.focusTile, "left"); event.accepted = true }
                        else if (k === Qt.Key_R) { controller.playOn(controller.focusTile, "right"); event.accepted = true }
                        else if (k === Qt.Key_Return || k === Qt.Key_Enter || k === Qt.Key_Space) { controller.tapTile(controller.focusTile); event.accepted = true }
                        else if (k === Qt.Key_D) { controller.draw(); event.accepted = true }
                        else if (k === Qt.Key_P) { controller.pass(); event.accepted = true }
                    }
                    Repeater {
                        model: controller.hand
                        delegate: AbstractButton {
                            id: tileButton
                            required property var modelData
                            required property int index
                            width: face.width + 8; height: face.height + 8
                            focusPolicy: Qt.NoFocus
                            hoverEnabled: true
                            Accessible.role: Accessible.Button
                            Accessible.name: modelData.name
                            opacity: modelData.playable ? 1 : 0.45
                            onClicked: { handFlow.forceActiveFocus(); controller.tapTile(index) }
                            background: Rectangle {
                                radius: 10
                                color: tileButton.modelData.playable ? Theme.alpha(Theme.accentText(root.accent), tileButton.hovered ? 0.28 : 0.16) : "transparent"
                                border.width: tileButton.modelData.focused && handFlow.activeFocus ? 3 : 0
                                border.color: Theme.dark ? "#ffffff" : Theme.text
                            }
                            contentItem: Item {
                                Domino {
                                    id: face
                                    x: 4; y: 4
                                    vertical: true
                                    unit: root.width < 600 ? 26 : root.width < 1000 ? 34 : 42
                                    a: tileButton.modelData.a; b: tileButton.modelData.b
                                }
                            }
                        }
                    }
                }

                // The end choice for a tile that fits both ends.
                RowLayout {
                    visible: controller.choicePrompt !== ""
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 8
                    Text { text: controller.choicePrompt; color: Theme.text; font.pixelSize: 16; font.weight: Font.DemiBold }
                    AppButton { text: "Left end"; accent: root.accent; onClicked: controller.chooseEnd("left") }
                    AppButton { text: "Right end"; accent: root.accent; onClicked: controller.chooseEnd("right") }
                }

                Flow {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 10
                    AppButton {
                        visible: controller.canDraw
                        text: "Draw a tile (" + controller.boneyard + " left)"
                        accent: root.accent
                        onClicked: controller.draw()
                    }
                    AppButton {
                        visible: controller.canPass
                        text: "Pass turn"
                        accent: root.accent
                        variant: "secondary"
                        onClicked: controller.pass()
                    }
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    visible: controller.phase === "playing"
                    text: "← → choose a tile, L or R plays it to that end, Enter plays it, D draws"
                    font.pixelSize: 13
                    color: Theme.textMuted
                }
            }

            Rectangle {
                id: handoff
                visible: !controller.handVisible && controller.phase === "playing"
                implicitHeight: handoffColumn.implicitHeight + 40
                width: Math.min(parent.width, 460)
                anchors.horizontalCenter: parent.horizontalCenter
                radius: Theme.radius
                color: Theme.surface
                border.color: Theme.border
                ColumnLayout {
                    id: handoffColumn
                    anchors.centerIn: parent
                    width: parent.width - 40
                    spacing: 14
                    Text {
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: "Pass the device to " + controller.handoffName
                        font.family: Theme.headingFont; font.pixelSize: 22; font.weight: Font.Bold
                        color: Theme.text
                    }
                    AppButton {
                        id: readyButton
                        objectName: "dominoReady"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: handoffColumn.width
                        text: "I am " + controller.handoffName + " — show my tiles"
                        accent: root.accent
                        onClicked: controller.ready()
                        readonly property bool shown: handoff.visible
                        onShownChanged: if (shown) Qt.callLater(() => readyButton.forceActiveFocus())
                    }
                }
            }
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
