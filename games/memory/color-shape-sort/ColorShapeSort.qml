import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Color-Shape Sort: difficulty and mode, the 60-second sort rush (rule banner, the item with
// its time bar, two bins), the hand-over between two players and the end panel. State and
// time live in the controller; Left and Right send the item to a bin.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    ColorShapeSortController { id: controller; objectName: "colorShapeSortController"; session: session }

    readonly property bool multi: controller.mode === "multi"
    readonly property bool playing: controller.phase === "playing"
    readonly property bool small: root.width < 560
    readonly property var activeEntry: controller.players.length > controller.activePlayer ? controller.players[controller.activePlayer] : ({})

    hud: [
        Rectangle {
            visible: root.multi && controller.phase === "playing"
            implicitHeight: 38
            implicitWidth: chipRow.implicitWidth + 20
            radius: 19
            color: Theme.alpha(root.accent, 0.16)
            border.color: Theme.alpha(root.accent, 0.4)
            Accessible.role: Accessible.StaticText
            Accessible.name: (root.activeEntry.name || "") + " sorts"
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                Avatar { avatarKey: root.activeEntry.avatarKey || "cat"; size: 26; anchors.verticalCenter: parent.verticalCenter }
                Text { text: root.activeEntry.name || ""; font.weight: Font.Bold; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
            }
        },
        HudPill { visible: controller.phase === "playing" || controller.phase === "over"; iconName: "star"; label: "Score"; value: controller.score; tone: "accent"; accent: root.accent },
        HudPill { visible: controller.phase === "playing" || controller.phase === "over"; iconName: "sparkles"; label: "Streak"; value: controller.streak; tone: controller.streak >= 3 ? "accent" : "default"; accent: root.accent },
        HudPill { visible: controller.phase === "playing" || controller.phase === "over"; iconName: "timer"; label: "Time"; value: controller.remaining + "s"; tone: controller.remaining <= 10 ? "warn" : "default"; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["A colored shape appears — send it to the left or right bin.",
                    "The banner tells you the rule: match by COLOR or by SHAPE.",
                    "The rule keeps changing mid-game. Stay alert!",
                    "Answer before the bar empties. Streaks earn bonus points."]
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
            visible: root.multi
            maxPlayers: 2
            accent: root.accent
            players: controller.players
            onPlayersEdited: (players) => controller.players = players
        }
    }

    FocusScope {
        id: area
        objectName: "colorShapeSortPlay"
        visible: controller.phase === "playing" || controller.phase === "over"
        width: parent ? parent.width : 0
        implicitHeight: column.implicitHeight
        height: implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Pane
        Accessible.name: "Sorting board"
        property int ring: 0
        property bool keyboardUsed: false

        onVisibleChanged: if (visible) Qt.callLater(() => area.forceActiveFocus())
        Connections {
            target: controller
            function onPhaseChanged() { if (controller.phase === "playing") Qt.callLater(() => area.forceActiveFocus()) }
        }
        Keys.onPressed: (event) => {
            if (event.key === Qt.Key_Left) { area.ring = 0; controller.send(false) }
            else if (event.key === Qt.Key_Right) { area.ring = 1; controller.send(true) }
            else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) { area.keyboardUsed = true; controller.send(area.ring === 1) }
            else if (event.key === Qt.Key_Up || event.key === Qt.Key_Down) { area.keyboardUsed = true; area.ring = 1 - area.ring }
            else return
            event.accepted = true
        }

        ColumnLayout {
            id: column
            width: parent.width
            spacing: root.small ? 10 : 16

            Rectangle {
                objectName: "colorShapeSortRule"
                Layout.alignment: Qt.AlignHCenter
                implicitWidth: ruleLabel.implicitWidth + 36
                implicitHeight: ruleLabel.implicitHeight + 14
                radius: height / 2
                color: controller.justSwitched ? Theme.accentFill(root.accent) : Theme.alpha(root.accent, 0.12)
                border.color: Theme.alpha(root.accent, 0.5)
                border.width: controller.justSwitched ? 2 : 1
                Accessible.role: Accessible.StaticText
                Accessible.name: ruleLabel.text + (controller.justSwitched ? ", the rule just changed" : "")
                Text {
                    id: ruleLabel
                    anchors.centerIn: parent
                    text: controller.ruleText
                    font.family: Theme.headingFont
                    font.pixelSize: 20
                    font.weight: Font.Bold
                    color: controller.justSwitched ? Theme.onAccent(root.accent) : Theme.accentText(root.accent)
                }
            }

            Rectangle {
                id: card
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(340, column.width)
                implicitHeight: itemColumn.implicitHeight + (root.small ? 20 : 32)
                radius: 24
                color: Theme.surface
                border.width: controller.feedback === "" ? 1 : 3
                border.color: controller.feedback === "correct" ? Theme.success
                            : controller.feedback === "wrong" ? Theme.danger : Theme.alpha(root.accent, 0.35)
                ColumnLayout {
                    id: itemColumn
                    x: 16; y: root.small ? 10 : 16
                    width: parent.width - 32
                    spacing: root.small ? 6 : 10
                    ShapeGlyph {
                        objectName: "colorShapeSortItem"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.preferredWidth: root.small ? 84 : 140
                        Layout.preferredHeight: Layout.preferredWidth
                        pathData: controller.item.outline || ""
                        color: controller.item.color || "transparent"
                        strokeColor: Theme.alpha(Theme.text, 0.25)
                        strokeWidth: 1.5
                        Accessible.role: Accessible.Graphic
                        Accessible.name: controller.item.name || ""
                    }
                    Text {
                        Layout.alignment: Qt.AlignHCenter
                        text: controller.feedback === "correct" ? "Right bin!" : controller.feedback === "wrong" ? "Wrong bin" : (controller.item.name || "")
                        color: controller.feedback === "correct" ? Theme.accentText(Theme.success)
                             : controller.feedback === "wrong" ? Theme.accentText(Theme.danger) : Theme.textMuted
                        font.pixelSize: 15
                        font.weight: Font.DemiBold
                    }
                    // The item's time: empties over its seconds, hidden while feedback shows.
                    Rectangle {
                        objectName: "colorShapeSortBar"
                        Layout.fillWidth: true
                        implicitHeight: 10
                        radius: 5
                        color: Theme.alpha(root.accent, 0.15)
                        opacity: controller.feedback === "" && root.playing ? 1 : 0
                        Accessible.role: Accessible.ProgressBar
                        Accessible.name: "Time left for this item"
                        Rectangle {
                            width: parent.width * controller.barLeft
                            height: parent.height
                            radius: 5
                            color: controller.barLeft < 0.3 ? Theme.danger : Theme.accentFill(root.accent)
                        }
                    }
                }
            }

            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                Layout.preferredWidth: Math.min(520, column.width)
                Layout.maximumWidth: Math.min(520, column.width)
                spacing: root.small ? 10 : 14
                Repeater {
                    model: [controller.leftBin, controller.rightBin]
                    delegate: AbstractButton {
                        id: bin
                        required property var modelData
                        required property int index
                        readonly property bool isSent: controller.sentTo === (index === 0 ? "left" : "right")
                        readonly property bool ringed: area.keyboardUsed && area.activeFocus && area.ring === index && root.playing
                        objectName: index === 0 ? "colorShapeSortLeft" : "colorShapeSortRight"
                        Layout.fillWidth: true
                        Layout.preferredWidth: 1
                        implicitHeight: binColumn.implicitHeight + (root.small ? 18 : 28)
                        enabled: root.playing
                        focusPolicy: Qt.NoFocus
                        hoverEnabled: true
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.name || ""
                        onClicked: { area.forceActiveFocus(); area.ring = index; controller.send(index === 1) }

                        background: Rectangle {
                            radius: 20
                            color: bin.isSent ? Theme.alpha(controller.feedback === "correct" ? Theme.success : Theme.danger, 0.16)
                                 : bin.hovered && bin.enabled ? Theme.alpha(root.accent, 0.1) : Theme.surface
                            border.width: bin.isSent || bin.ringed ? 3 : 1
                            border.color: bin.isSent ? (controller.feedback === "correct" ? Theme.success : Theme.danger)
                                        : bin.ringed ? Theme.primary : Theme.border
                        }
                        contentItem: Item {
                            ColumnLayout {
                                id: binColumn
                                anchors.centerIn: parent
                                width: parent.width
                                spacing: 6
                                ShapeGlyph {
                                    Layout.alignment: Qt.AlignHCenter
                                    Layout.preferredWidth: root.small ? 52 : 64
                                    Layout.preferredHeight: Layout.preferredWidth
                                    pathData: bin.modelData.outline || ""
                                    color: bin.modelData.color || "transparent"
                                    strokeColor: Theme.alpha(Theme.text, 0.25)
                                    strokeWidth: 1.5
                                }
                                Text {
                                    Layout.alignment: Qt.AlignHCenter
                                    Layout.maximumWidth: parent.width
                                    text: (bin.index === 0 ? "← " : "") + (bin.modelData.colorName || "") + " " + (bin.modelData.shape || "") + (bin.index === 1 ? " →" : "")
                                    horizontalAlignment: Text.AlignHCenter
                                    wrapMode: Text.Wrap
                                    font.family: Theme.headingFont
                                    font.pixelSize: 16
                                    font.weight: Font.Bold
                                    color: Theme.text
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // Between the two sprints: the second player takes the device.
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
                    objectName: "colorShapeSortReady"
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
