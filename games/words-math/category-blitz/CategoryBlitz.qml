import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Category Blitz: difficulty and mode, the letter with one typed answer per category against the
// countdown, the hand-over between party players and the end panel with every answer. State
// lives in the controller; answers reach the screen only once everyone has handed in.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    CategoryBlitzController { id: controller; objectName: "blitzController"; session: session }

    readonly property bool party: controller.mode === "multi"
    readonly property bool playing: controller.phase === "playing"
    readonly property color ink: Theme.accentText(root.accent)

    hud: [
        Rectangle {
            visible: root.party && root.playing
            implicitHeight: 38
            implicitWidth: chipRow.implicitWidth + 20
            radius: 19
            color: Theme.alpha(root.accent, 0.16)
            border.color: Theme.alpha(root.accent, 0.4)
            Accessible.role: Accessible.StaticText
            Accessible.name: (controller.activeEntry.name || "") + " is answering"
            Row {
                id: chipRow
                anchors.centerIn: parent
                spacing: 6
                Avatar { avatarKey: controller.activeEntry.avatarKey || "cat"; size: 26; anchors.verticalCenter: parent.verticalCenter }
                Text { text: controller.activeEntry.name || ""; font.weight: Font.Bold; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
            }
        },
        HudPill { visible: root.playing; iconName: "pencil"; label: "Letter"; value: controller.letter; tone: "accent"; accent: root.accent },
        HudPill { visible: root.playing; iconName: "timer"; label: "Time"; value: controller.remaining + "s"; tone: controller.remaining <= 15 ? "warn" : "default"; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        bestText: controller.bestText
        howToPlay: ["One letter, several categories, one ticking clock.",
                    "Type an answer starting with the letter for each category.",
                    "Valid answers earn 10 points.",
                    "In party mode an answer nobody else wrote earns +5 extra!"]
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
            visible: root.party
            maxPlayers: 4
            accent: root.accent
            players: controller.players
            onPlayersEdited: (players) => controller.players = players
        }
    }

    FocusScope {
        id: board
        visible: root.playing || controller.phase === "over"
        width: parent ? parent.width : 0
        implicitHeight: card.implicitHeight
        height: implicitHeight
        onVisibleChanged: if (visible && root.playing) Qt.callLater(() => board.focusField(0))
        Connections {
            target: controller
            function onEntriesReset() { if (root.playing) Qt.callLater(() => board.focusField(0)) }
        }
        function focusField(i) {
            const f = fields.itemAt(i)
            if (f) f.field.forceActiveFocus()
        }

        Rectangle {
            id: card
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(560, parent.width)
            implicitHeight: cardColumn.implicitHeight + 40
            radius: 24
            color: Theme.surface
            border.color: Theme.alpha(root.accent, 0.35)

            ColumnLayout {
                id: cardColumn
                x: 20; y: 20
                width: parent.width - 40
                spacing: 12

                Text {
                    Layout.fillWidth: true
                    text: "Everything must start with"
                    horizontalAlignment: Text.AlignHCenter
                    color: Theme.textMuted
                    font.pixelSize: 16
                }
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    width: 84; height: 84; radius: 24
                    color: Theme.accentFill(root.accent)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Letter " + controller.letter
                    Text {
                        objectName: "blitzLetter"
                        anchors.centerIn: parent
                        text: controller.letter
                        font.family: Theme.headingFont
                        font.pixelSize: 54
                        font.weight: Font.Bold
                        color: Theme.onAccent(root.accent)
                    }
                }
                Repeater {
                    id: fields
                    model: controller.categoryLabels
                    delegate: ColumnLayout {
                        id: entry
                        required property string modelData
                        required property int index
                        property alias field: input
                        Layout.fillWidth: true
                        spacing: 4
                        Text {
                            text: entry.modelData
                            font.weight: Font.Bold
                            color: Theme.text
                        }
                        TextField {
                            id: input
                            objectName: "blitzEntry" + entry.index
                            Layout.fillWidth: true
                            text: controller.entries[entry.index] || ""
                            enabled: root.playing
                            placeholderText: controller.letter + "…"
                            maximumLength: 24
                            leftPadding: 14
                            rightPadding: 14
                            topPadding: 10
                            bottomPadding: 10
                            font.pixelSize: 17
                            inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                            color: Theme.text
                            placeholderTextColor: Theme.textMuted
                            Accessible.name: entry.modelData
                            background: Rectangle {
                                radius: 12
                                color: Theme.surfaceAlt
                                border.width: input.activeFocus ? 2 : 1
                                border.color: input.activeFocus ? root.ink : Theme.border
                            }
                            onTextEdited: controller.setEntry(entry.index, text)
                            // Enter goes on to the next category, and from the last to "Done!".
                            onAccepted: {
                                if (entry.index + 1 < fields.count) board.focusField(entry.index + 1)
                                else doneButton.forceActiveFocus()
                            }
                        }
                    }
                }
                AppButton {
                    id: doneButton
                    objectName: "blitzDone"
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 6
                    visible: root.playing
                    text: "Done!"
                    iconName: "check"
                    accent: root.accent
                    large: true
                    onClicked: controller.done()
                }
            }
        }
    }

    // Between party turns: the next player takes the device; nothing typed before is on screen.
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
                    avatarKey: controller.activeEntry.avatarKey || "cat"
                    size: 72
                }
                Text {
                    Layout.fillWidth: true
                    text: controller.handoffTitle
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.family: Theme.headingFont
                    font.pixelSize: 26
                    font.weight: Font.Bold
                    color: Theme.text
                }
                Text {
                    Layout.fillWidth: true
                    text: "Same letter, same categories — answers stay secret until the end."
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.textMuted
                    font.pixelSize: 17
                }
                AppButton {
                    id: readyButton
                    objectName: "blitzReady"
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
        canChangeSettings: root.party
        changeSettingsLabel: "Change setup"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()

        PlayersHud {
            visible: root.party
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: parent ? parent.width : 380
            players: controller.scoredPlayers
            activeIndex: -1
            winnerIndex: controller.winnerIndex
            accent: root.accent
        }
        Repeater {
            model: controller.results
            delegate: ColumnLayout {
                id: row
                required property var modelData
                Layout.fillWidth: true
                spacing: 4
                Text {
                    Layout.fillWidth: true
                    text: row.modelData.label
                    font.weight: Font.Bold
                    color: Theme.textMuted
                    font.pixelSize: 13
                    elide: Text.ElideRight
                }
                Flow {
                    Layout.fillWidth: true
                    spacing: 6
                    Repeater {
                        model: row.modelData.answers
                        delegate: Rectangle {
                            id: chip
                            required property var modelData
                            height: 32
                            width: Math.min(chipText.implicitWidth + 40, row.width)
                            radius: 16
                            color: chip.modelData.valid ? Theme.alpha(Theme.success, 0.14) : Theme.alpha(Theme.danger, 0.1)
                            border.color: chip.modelData.valid ? Theme.success : Theme.alpha(Theme.danger, 0.5)
                            Accessible.role: Accessible.StaticText
                            Accessible.name: chip.modelData.text + (chip.modelData.valid ? ", valid" : ", not valid") + (chip.modelData.unique ? ", unique" : "")
                            Row {
                                anchors.centerIn: parent
                                spacing: 4
                                Icon {
                                    name: chip.modelData.valid ? "check" : "close"
                                    size: 14
                                    color: chip.modelData.valid ? Theme.accentText(Theme.success) : Theme.accentText(Theme.danger)
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                Text {
                                    id: chipText
                                    text: chip.modelData.text
                                    width: Math.min(implicitWidth, row.width - 60)
                                    elide: Text.ElideRight
                                    color: Theme.text
                                    font.pixelSize: 14
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                                Icon {
                                    visible: chip.modelData.unique
                                    name: "sparkles"
                                    size: 14
                                    color: Theme.accentText("#f59e0b")
                                    anchors.verticalCenter: parent.verticalCenter
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
