import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Birthday Mystery: the mode menu, the think board, one magic card at a time with yes and no
// (keys 1 or Y, 2 or N), the foggy crystal ball and the grand reveal.
GamePage {
    id: root
    readonly property bool performing: controller.phase === "think" || controller.phase === "cards" || controller.phase === "confused"
    backAction: performing ? function() { controller.toMenu() } : null

    GameSession { id: session; game: root.game }
    BirthdayMysteryController { id: controller; objectName: "birthdayController"; session: session }

    hud: [
        HudPill {
            visible: controller.phase === "cards"
            iconName: "sparkles"; label: "Card"; value: (controller.cardIndex + 1) + "/" + controller.cardCount
            tone: "accent"; accent: root.accent
        }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Start the mystery"
        howToPlay: ["Think of your birthday month — or go big and use the exact day.",
                    "A few magic cards appear, one at a time.",
                    "Just answer honestly: is your month (or day) on the card?",
                    "That's all it takes — your birthday appears like magic!"]
        onPlay: controller.start()
        OptionGroup {
            label: "What should I read?"
            accent: root.accent
            options: controller.modeOptions
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
    }

    ThinkPanel {
        visible: controller.phase === "think"
        items: controller.thinkItems
        dense: controller.mode === "day"
        title: controller.mode === "day" ? "Think of your birthday DAY" : "Think of your birthday MONTH"
        subtitle: "Hold it in your mind. Don't say it out loud — the cards will find it."
        readyLabel: "I'm thinking of it"
        accent: root.accent
        onReady: controller.ready()
    }

    // One magic card.
    FocusScope {
        id: cardScope
        objectName: "magicCard"
        visible: controller.phase === "cards"
        width: parent ? parent.width : 0
        implicitHeight: card.implicitHeight
        height: implicitHeight
        onVisibleChanged: if (visible) Qt.callLater(() => yesButton.forceActiveFocus(Qt.TabFocusReason))
        Keys.onPressed: (event) => {
            const t = event.text.toLowerCase()
            if (event.key === Qt.Key_1 || t === "y") controller.answer(true)
            else if (event.key === Qt.Key_2 || t === "n") controller.answer(false)
            else return
            event.accepted = true
        }

        Rectangle {
            id: card
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(620, parent.width)
            implicitHeight: cardColumn.implicitHeight + 40
            radius: 24
            color: Theme.surface
            border.color: Theme.alpha(root.accent, 0.4)
            border.width: 2

            ColumnLayout {
                id: cardColumn
                x: 18; y: 20
                width: parent.width - 36
                spacing: 14
                Text {
                    Layout.fillWidth: true
                    text: controller.prompt
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.family: Theme.headingFont
                    font.pixelSize: Viewport.smallScreen ? 21 : 26
                    font.weight: Font.Bold
                    color: Theme.text
                    Accessible.role: Accessible.Heading
                }
                Text {
                    Layout.fillWidth: true
                    text: "Look carefully through every one before you answer."
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.textMuted
                }
                Flow {
                    id: numbers
                    Layout.alignment: Qt.AlignHCenter
                    readonly property real tile: controller.mode === "day" ? (Viewport.smallScreen ? 48 : 58) : (Viewport.smallScreen ? 62 : 78)
                    readonly property int perRow: Math.max(1, Math.min(controller.mode === "day" ? 8 : 6, Math.floor((cardColumn.width + spacing) / (tile + spacing))))
                    Layout.preferredWidth: Math.min(controller.cardNumbers.length, perRow) * (tile + spacing) - spacing
                    spacing: 8
                    Accessible.role: Accessible.List
                    Accessible.name: "Magic card " + (controller.cardIndex + 1) + ": " + controller.cardNumbers.join(", ")
                    Repeater {
                        model: controller.cardNumbers
                        delegate: Rectangle {
                            required property string modelData
                            width: numbers.tile; height: numbers.tile * 0.78
                            radius: 12
                            color: Theme.tint(root.accent, Theme.dark ? 0.2 : 0.1)
                            border.color: Theme.alpha(root.accent, 0.35)
                            Text {
                                anchors.centerIn: parent
                                text: parent.modelData
                                font.family: Theme.headingFont
                                font.pixelSize: Viewport.smallScreen ? 20 : 24
                                font.weight: Font.Bold
                                color: Theme.text
                            }
                        }
                    }
                }
                Flow {
                    Layout.alignment: Qt.AlignHCenter
                    Layout.maximumWidth: cardColumn.width
                    Layout.preferredWidth: Math.min(cardColumn.width, yesButton.implicitWidth + noButton.implicitWidth + spacing)
                    spacing: 12
                    AppButton {
                        id: yesButton
                        objectName: "answerYes"
                        text: "Yes, it's here!"
                        iconName: "check"
                        large: true
                        accent: root.accent
                        KeyNavigation.right: noButton
                        onClicked: controller.answer(true)
                    }
                    AppButton {
                        id: noButton
                        objectName: "answerNo"
                        text: "No, not here"
                        iconName: "close"
                        large: true
                        variant: "secondary"
                        accent: root.accent
                        KeyNavigation.left: yesButton
                        onClicked: controller.answer(false)
                    }
                }
            }
        }
    }

    // The answers pointed to no birthday.
    FocusScope {
        visible: controller.phase === "confused"
        width: parent ? parent.width : 0
        implicitHeight: foggy.implicitHeight
        height: implicitHeight
        onVisibleChanged: if (visible) Qt.callLater(() => tryAgain.forceActiveFocus(Qt.TabFocusReason))
        Rectangle {
            id: foggy
            anchors.horizontalCenter: parent.horizontalCenter
            width: Math.min(520, parent.width)
            implicitHeight: foggyColumn.implicitHeight + 48
            radius: 24
            color: Theme.surface
            border.color: Theme.alpha(root.accent, 0.4)
            ColumnLayout {
                id: foggyColumn
                x: 22; y: 24
                width: parent.width - 44
                spacing: 14
                Rectangle {
                    Layout.alignment: Qt.AlignHCenter
                    width: 96; height: 96; radius: 48
                    gradient: Gradient {
                        GradientStop { position: 0; color: Qt.lighter(root.accent, 1.5) }
                        GradientStop { position: 1; color: root.accent }
                    }
                    Icon { anchors.centerIn: parent; name: "sparkles"; color: "#ffffff"; size: 42 }
                }
                Text {
                    Layout.fillWidth: true
                    text: "The crystal ball got foggy!"
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    font.family: Theme.headingFont; font.pixelSize: 26; font.weight: Font.Bold
                    color: Theme.text
                    Accessible.role: Accessible.Heading
                }
                Text {
                    Layout.fillWidth: true
                    text: "Those answers don't point to any birthday. Peek extra carefully at each card and let's try once more."
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.textMuted
                }
                AppButton {
                    id: tryAgain
                    objectName: "tryAgain"
                    Layout.alignment: Qt.AlignHCenter
                    text: "Try again"
                    iconName: "refresh"
                    large: true
                    accent: root.accent
                    onClicked: controller.start()
                }
            }
        }
    }

    MagicReveal {
        visible: controller.phase === "reveal"
        charging: controller.revealCharging
        display: controller.revealed.display || ""
        label: controller.revealed.label || ""
        caption: controller.revealed.caption || ""
        lead: "Reading your birthday…"
        changeLabel: "Change mode"
        accent: root.accent
        onPerformAgain: controller.start()
        onChange: controller.toMenu()
    }
}
