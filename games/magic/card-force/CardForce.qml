import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Card Force Trick: the deck menu (with the editor of the user's own 21 items), the spread to
// pick from, three cuts and the grand reveal. The performance lives in the controller.
GamePage {
    id: root
    readonly property bool performing: controller.phase === "think" || controller.phase === "pick"
    backAction: performing ? function() { controller.backToMenu() } : null

    GameSession { id: session; game: root.game }
    CardForceController { id: controller; objectName: "cardForceController"; session: session }

    hud: [
        HudPill {
            visible: controller.phase === "pick"
            iconName: "sparkles"; label: "Cut"; value: controller.round + "/" + controller.totalRounds
            tone: "accent"; accent: root.accent
        }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Fan the deck"
        playDisabled: !controller.canStart
        howToPlay: ["Pick a card, keep it in your mind — don't tell me!",
                    "Great for performing: hand the device to a friend for the picks.",
                    "Three times, tap the spread that holds your card.",
                    "Then watch your secret card rise from the deck."]
        onPlay: controller.start()
        OptionGroup {
            label: "Deck"
            accent: root.accent
            options: controller.deckOptions
            selected: controller.deck
            onChanged: (id) => controller.deck = id
        }

        // The user's own deck.
        Column {
            id: editor
            objectName: "customEditor"
            visible: controller.deck === "custom"
            width: parent ? parent.width : 0
            spacing: 10
            RowLayout {
                width: parent.width
                Text {
                    Layout.fillWidth: true
                    text: "Your 21 items"
                    font.family: Theme.headingFont; font.pixelSize: 19; font.weight: Font.Bold
                    color: Theme.text
                    Accessible.role: Accessible.Heading
                }
                AppButton {
                    objectName: "customReset"
                    text: "Reset"
                    iconName: "refresh"
                    variant: "secondary"
                    accent: root.accent
                    implicitHeight: 34
                    onClicked: controller.resetCustom()
                }
            }
            Flow {
                id: fields
                width: parent.width
                spacing: 8
                readonly property int columns: Math.max(2, Math.min(4, Math.floor((width + spacing) / (110 + spacing))))
                readonly property real fieldWidth: (width - (columns - 1) * spacing) / columns
                Repeater {
                    model: 21
                    delegate: TextField {
                        id: field
                        required property int index
                        objectName: "customItem" + (index + 1)
                        width: fields.fieldWidth
                        text: controller.customTexts[index] || ""
                        placeholderText: "Item " + (index + 1)
                        maximumLength: 12
                        leftPadding: 10
                        rightPadding: 10
                        color: Theme.text
                        placeholderTextColor: Theme.textMuted
                        selectByMouse: true
                        Accessible.name: "Custom item " + (index + 1)
                        onTextEdited: controller.setCustomText(index, text)
                        background: Rectangle {
                            radius: 10
                            color: Theme.surfaceAlt
                            border.width: field.activeFocus ? 2 : 1
                            border.color: field.activeFocus ? Theme.accentText(root.accent) : Theme.border
                        }
                    }
                }
            }
            Row {
                visible: controller.customProblem !== ""
                spacing: 6
                Icon { name: "sparkles"; color: Theme.accentText(root.accent); size: 16; anchors.verticalCenter: parent.verticalCenter }
                Text {
                    objectName: "customProblem"
                    text: controller.customProblem
                    font.weight: Font.Bold
                    color: Theme.accentText(root.accent)
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }
    }

    ThinkPanel {
        visible: controller.phase === "think"
        items: controller.items
        title: "Pick ONE card from the spread"
        subtitle: "Keep it in your mind. Don't say it, don't touch it — the deck will find it."
        readyLabel: "My card is chosen"
        accent: root.accent
        onReady: controller.beginPicks()
    }

    PileBoard {
        visible: controller.phase === "pick"
        piles: controller.piles
        prompt: ["Which spread holds your card?", "The deck is shuffling… find your card again!", "One final cut — where is your card now?"][Math.max(0, Math.min(2, controller.round - 1))]
        hint: "Tap the spread that contains your secret card."
        accent: root.accent
        onChoose: (pile) => controller.choosePile(pile)
    }

    MagicReveal {
        visible: controller.phase === "reveal"
        charging: controller.revealCharging
        display: controller.revealedItem.display || ""
        label: controller.revealedItem.label || ""
        lead: "The deck is whispering…"
        caption: "This is your card!"
        changeLabel: "Change deck"
        accent: root.accent
        onPerformAgain: controller.start()
        onChange: controller.backToMenu()
    }
}
