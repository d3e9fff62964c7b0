import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The Mind Reader: the pack menu, the think board, three pile picks and the grand reveal.
// The performance and its timings live in the controller.
GamePage {
    id: root
    readonly property bool performing: controller.phase === "think" || controller.phase === "pick"
    backAction: performing ? function() { controller.backToMenu() } : null

    GameSession { id: session; game: root.game }
    MindReaderController { id: controller; objectName: "mindReaderController"; session: session }

    hud: [
        HudPill {
            visible: controller.phase === "pick"
            iconName: "sparkles"; label: "Round"; value: controller.round + "/" + controller.totalRounds
            tone: "accent"; accent: root.accent
        }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Start the show"
        howToPlay: ["Perform this for a friend — or be the audience yourself.",
                    "Think of ONE item from the board. Keep it a total secret!",
                    "Three times, simply tap the pile that holds your item.",
                    "Then watch the Mind Reader pluck it straight from your brain."]
        onPlay: controller.start()
        OptionGroup {
            label: "Item pack"
            accent: root.accent
            options: controller.packOptions
            selected: controller.pack
            onChanged: (id) => controller.pack = id
        }
    }

    ThinkPanel {
        visible: controller.phase === "think"
        items: controller.items
        title: "Think of ONE item from this board"
        subtitle: "Memorize it. Don't say it, don't point at it — just hold it in your mind."
        readyLabel: "I have it in my mind"
        accent: root.accent
        onReady: controller.beginPicks()
    }

    PileBoard {
        visible: controller.phase === "pick"
        piles: controller.piles
        prompt: ["Where is your item hiding?", "Focus hard… which pile is it in now?", "One last look — find your item!"][Math.max(0, Math.min(2, controller.round - 1))]
        hint: "Tap the pile that contains your secret item."
        accent: root.accent
        onChoose: (pile) => controller.choosePile(pile)
    }

    MagicReveal {
        visible: controller.phase === "reveal"
        charging: controller.revealCharging
        display: controller.revealedItem.display || ""
        label: controller.revealedItem.label || ""
        lead: "Reading your mind…"
        caption: "That is the item you were thinking of!"
        changeLabel: "Change pack"
        accent: root.accent
        onPerformAgain: controller.start()
        onChange: controller.backToMenu()
    }
}
