import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Melody Memory: the menu, the piano (keys on press, number keys or A S D F G H J K), the
// note dots, the replay button and the end panel. State and timing live in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    MelodyMemoryController { id: controller; objectName: "melodyMemoryController"; session: session }

    readonly property bool inGame: controller.phase !== "menu"
    readonly property string letters: "asdfghjk"

    hud: [
        HudPill { visible: root.inGame; iconName: "star"; label: "Score"; value: controller.score; tone: "accent"; accent: root.accent },
        HudPill { visible: root.inGame; iconName: "sparkles"; label: "Notes"; value: controller.tuneLength; accent: root.accent },
        HudPill { visible: root.inGame; iconName: "alert"; label: "Hearts"; value: controller.heartsText; tone: controller.hearts <= 1 ? "warn" : "default"; accent: root.accent }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Start the concert"
        bestText: controller.bestText
        howToPlay: ["Listen closely — the piano plays a little tune.",
                    "Then echo it back: tap the keys in the same order.",
                    "Each round the tune grows by one note.",
                    "Three wrong notes and the concert is over!"]
        onPlay: controller.start()

        OptionGroup {
            label: "Difficulty"
            accent: root.accent
            options: controller.difficultyOptions
            selected: controller.difficulty
            onChanged: (id) => controller.difficulty = id
        }
    }

    FocusScope {
        id: board
        objectName: "melodyBoard"
        visible: root.inGame
        width: parent ? parent.width : 0
        height: column.implicitHeight
        activeFocusOnTab: true
        Accessible.role: Accessible.Pane
        Accessible.name: "Piano"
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
        readonly property bool live: controller.phase === "listen" || controller.phase === "echo"
        onLiveChanged: if (live) Qt.callLater(() => board.forceActiveFocus())
        Keys.onPressed: (event) => {
            if (event.isAutoRepeat) return
            let n = event.key - Qt.Key_1
            if (n < 0 || n > 8) n = root.letters.indexOf(event.text.toLowerCase())
            if (n >= 0 && n < controller.keyList.length && event.text !== "") {
                controller.tap(n)
                event.accepted = true
            } else if (event.key === Qt.Key_R) {
                controller.replay()
                event.accepted = true
            }
        }

        ColumnLayout {
            id: column
            width: parent.width
            spacing: 16

            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: controller.phase === "echo" ? "Your turn — echo the tune!" : "🎵 Listen to the tune…"
                font.family: Theme.headingFont
                font.pixelSize: 22
                font.weight: Font.Bold
                color: Theme.text
            }
            Row {
                Layout.alignment: Qt.AlignHCenter
                spacing: 8
                Repeater {
                    model: controller.tuneLength
                    delegate: Rectangle {
                        required property int index
                        width: 14; height: 14; radius: 7
                        color: controller.phase === "echo" && index < controller.echoed ? Theme.accentText(root.accent) : "transparent"
                        border.width: 2
                        border.color: Theme.accentText(root.accent)
                    }
                }
            }
            Row {
                id: piano
                Layout.alignment: Qt.AlignHCenter
                spacing: 6
                readonly property real keyWidth: Math.min(72, (Math.min(root.width - 24, 640) - (controller.keyList.length - 1) * 6) / controller.keyList.length)
                Repeater {
                    model: controller.keyList.length
                    delegate: Rectangle {
                        id: pianoKey
                        // A count model keeps the delegates (and a press in progress) across updates.
                        readonly property var modelData: controller.keyList[index] || ({})
                        required property int index
                        readonly property bool lit: controller.litKey === index
                        readonly property bool open: controller.phase === "echo"
                        width: piano.keyWidth
                        height: Math.min(200, piano.keyWidth * 2.8)
                        radius: 12
                        color: lit ? modelData.colour : Theme.tint(modelData.colour, Theme.dark ? 0.28 : 0.22)
                        border.width: lit ? 4 : 2
                        border.color: modelData.colour
                        opacity: open || lit ? 1 : 0.7
                        Accessible.role: Accessible.Button
                        Accessible.name: modelData.name
                        Accessible.onPressAction: controller.tap(index)
                        Column {
                            anchors.bottom: parent.bottom
                            anchors.bottomMargin: 10
                            anchors.horizontalCenter: parent.horizontalCenter
                            spacing: 2
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: pianoKey.modelData.label
                                font.family: Theme.headingFont
                                font.pixelSize: 20
                                font.weight: Font.Bold
                                color: pianoKey.lit ? Theme.onAccent(pianoKey.modelData.colour) : Theme.text
                            }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: pianoKey.modelData.number + " · " + pianoKey.modelData.letter
                                font.pixelSize: 11
                                color: pianoKey.lit ? Theme.onAccent(pianoKey.modelData.colour) : Theme.textMuted
                            }
                        }
                        MouseArea {
                            anchors.fill: parent
                            enabled: pianoKey.open
                            onPressed: controller.tap(pianoKey.index)
                        }
                    }
                }
            }
            AppButton {
                objectName: "melodyReplay"
                Layout.alignment: Qt.AlignHCenter
                text: "Hear it again (" + controller.replaysLeft + ")"
                iconName: "refresh"
                variant: "secondary"
                accent: root.accent
                enabled: controller.phase === "echo" && controller.replaysLeft > 0
                onClicked: controller.replay()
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
