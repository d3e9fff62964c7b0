import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Number & Word Span: the menu, the items flashing one at a time, the entry (keypad or typed
// digits, word buttons or a typed word) and the end panel. State and timing live in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    NumberWordSpanController { id: controller; objectName: "numberWordSpanController"; session: session }

    readonly property bool inGame: controller.phase !== "menu"
    readonly property bool entering: controller.phase === "input"
    readonly property bool full: controller.entries.length >= controller.span

    hud: [
        HudPill { visible: root.inGame; iconName: "sparkles"; label: "Span"; value: controller.span; tone: "accent"; accent: root.accent },
        HudPill { visible: root.inGame; iconName: "trophy"; label: "Best"; value: controller.bestValue; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        bestText: controller.bestText
        howToPlay: ["Items flash on screen one at a time — memorize them all.",
                    "Then enter the sequence: same order for Forward, reverse for Backward.",
                    "Every success makes the next sequence one item longer.",
                    "One mistake ends the run — your span is the longest sequence you completed."]
        onPlay: controller.start()

        OptionGroup {
            label: "Remember"
            accent: root.accent
            options: controller.contentOptions
            selected: controller.content
            onChanged: (id) => controller.content = id
        }
        OptionGroup {
            label: "Recall order"
            accent: root.accent
            options: controller.orderOptions
            selected: controller.order
            onChanged: (id) => controller.order = id
        }
        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.difficultyOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
    }

    FocusScope {
        id: stage
        objectName: "spanStage"
        visible: root.inGame
        width: parent ? parent.width : 0
        height: stageColumn.implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Pane
        Accessible.name: "Span"
        // Where the keys go: a soft ring while the play area has the keyboard.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -6
            z: -1
            radius: 18
            color: "transparent"
            border.width: 2
            border.color: Theme.alpha(Theme.accentText(root.accent), 0.4)
            visible: parent.activeFocus
        }
        onVisibleChanged: if (visible) Qt.callLater(() => stage.forceActiveFocus())
        Keys.onPressed: (event) => {
            if (!root.entering || controller.words) return
            if (event.text.length === 1 && event.text >= "0" && event.text <= "9") {
                controller.enter(event.text)
                event.accepted = true
            } else if (event.key === Qt.Key_Backspace) {
                controller.undo()
                event.accepted = true
            }
        }

        ColumnLayout {
            id: stageColumn
            width: parent.width
            spacing: 14

            // Showing.
            ColumnLayout {
                visible: controller.phase === "showing" || controller.phase === "pause"
                Layout.fillWidth: true
                spacing: 12
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(420, root.width - 24)
                    Layout.preferredHeight: 180
                    radius: 24
                    color: Theme.surface
                    border.color: Theme.alpha(root.accent, 0.35)
                    Text {
                        anchors.centerIn: parent
                        text: controller.shownItem !== "" ? controller.shownItem : "…"
                        font.family: Theme.headingFont
                        font.pixelSize: controller.words ? 56 : 88
                        font.weight: Font.Bold
                        color: controller.shownItem !== "" ? Theme.accentText(root.accent) : Theme.textMuted
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                    }
                }
                Row {
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 8
                    Repeater {
                        model: controller.span
                        delegate: Rectangle {
                            required property int index
                            width: 14; height: 14; radius: 7
                            color: index < controller.shownCount ? Theme.accentText(root.accent) : "transparent"
                            border.width: 2
                            border.color: Theme.accentText(root.accent)
                        }
                    }
                }
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    text: "Memorize the sequence…"
                    color: Theme.textMuted
                    font.pixelSize: 17
                }
            }

            // Entering.
            ColumnLayout {
                visible: root.entering || controller.phase === "over"
                Layout.fillWidth: true
                spacing: 12
                Text {
                    Layout.fillWidth: true
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    text: controller.prompt
                    font.family: Theme.headingFont
                    font.pixelSize: 22
                    font.weight: Font.Bold
                    color: Theme.text
                }
                Flow {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: Math.min(560, root.width - 24)
                    spacing: 8
                    Repeater {
                        model: controller.span
                        delegate: Rectangle {
                            required property int index
                            readonly property bool filled: index < controller.entries.length
                            readonly property bool next: index === controller.entries.length && root.entering
                            width: controller.words ? 86 : 44
                            height: 44
                            radius: 12
                            color: filled ? Theme.tint(root.accent, Theme.dark ? 0.3 : 0.18) : Theme.surface
                            border.width: next ? 3 : 1
                            border.color: next ? Theme.accentText(root.accent) : Theme.border
                            Text {
                                anchors.centerIn: parent
                                text: parent.filled ? controller.entries[parent.index] : ""
                                font.family: Theme.headingFont
                                font.pixelSize: controller.words ? 17 : 22
                                font.weight: Font.Bold
                                color: Theme.text
                            }
                        }
                    }
                }
                GridLayout {
                    visible: !controller.words
                    Layout.alignment: Qt.AlignHCenter
                    columns: 3
                    rowSpacing: 8
                    columnSpacing: 8
                    Repeater {
                        model: ["1", "2", "3", "4", "5", "6", "7", "8", "9", "0"]
                        delegate: AppButton {
                            required property string modelData
                            required property int index
                            Layout.column: index === 9 ? 1 : index % 3
                            Layout.row: Math.floor(index / 3)
                            Layout.preferredWidth: 64
                            text: modelData
                            variant: "secondary"
                            accent: root.accent
                            enabled: root.entering && !root.full
                            Accessible.name: "Digit " + modelData
                            onClicked: controller.enter(modelData)
                        }
                    }
                }
                Flow {
                    visible: controller.words
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: Math.min(560, root.width - 24)
                    spacing: 8
                    Repeater {
                        model: controller.choices
                        delegate: AppButton {
                            required property string modelData
                            text: modelData
                            variant: "secondary"
                            accent: root.accent
                            enabled: root.entering && !root.full && controller.entries.indexOf(modelData) < 0
                            onClicked: controller.enter(modelData)
                        }
                    }
                }
                TextField {
                    id: wordField
                    objectName: "spanWordField"
                    visible: controller.words && root.entering
                    Layout.alignment: Qt.AlignHCenter
                    Layout.preferredWidth: Math.min(320, root.width - 24)
                    placeholderText: "Type a word and press Enter"
                    color: Theme.text
                    placeholderTextColor: Theme.textMuted
                    leftPadding: 14
                    rightPadding: 14
                    inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                    Accessible.name: "Type a word"
                    background: Rectangle {
                        radius: 12
                        color: Theme.surfaceAlt
                        border.width: wordField.activeFocus ? 2 : 1
                        border.color: wordField.activeFocus ? Theme.accentText(root.accent) : Theme.border
                    }
                    onVisibleChanged: if (visible) { text = ""; Qt.callLater(() => wordField.forceActiveFocus()) }
                    onAccepted: if (controller.enter(text)) text = ""
                }
                AppButton {
                    Layout.alignment: Qt.AlignHCenter
                    text: "Undo last entry"
                    iconName: "refresh"
                    variant: "ghost"
                    accent: root.accent
                    enabled: root.entering && controller.entries.length > 0
                    onClicked: controller.undo()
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
