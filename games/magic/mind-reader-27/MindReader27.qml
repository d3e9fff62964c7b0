import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Mind Reader 27: the pack menu, the dense think board, three pile picks, the final check and the grand reveal.
// The performance and its timings live in the controller.
GamePage {
    id: root
    readonly property bool performing: controller.phase === "think" || controller.phase === "pick" || controller.phase === "confirm"
    backAction: performing ? function() { controller.backToMenu() } : null

    GameSession { id: session; game: root.game }
    MindReader27Controller { id: controller; objectName: "mindReader27Controller"; session: session }

    hud: [
        HudPill {
            visible: controller.phase === "pick" || controller.phase === "confirm"
            iconName: "sparkles"; label: "Round"; value: controller.round + "/" + controller.totalRounds
            tone: "accent"; accent: root.accent
        }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: "Start the show"
        howToPlay: ["The big-league version: 27 items instead of 21.",
                    "Think of ONE item from the board and keep it secret.",
                    "Four times, tap the pile that holds your item.",
                    "Impossible? Watch your thought appear on screen."]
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
        title: "Think of ONE item from these 27"
        dense: true
        subtitle: "Memorize it. Don't say it, don't point at it — just hold it in your mind."
        readyLabel: "I have it in my mind"
        accent: root.accent
        onReady: controller.beginPicks()
    }

    PileBoard {
        visible: controller.phase === "pick" || controller.phase === "confirm"
        piles: controller.piles
        prompt: controller.phase === "confirm" ? "Final check — where is it right now?"
              : ["Where is your item hiding?", "Concentrate… which pile is it in now?", "Almost there — find your item again!"][Math.max(0, Math.min(2, controller.round - 1))]
        dense: true
        hint: "Tap the pile that contains your secret item."
        accent: root.accent
        onChoose: (pile) => controller.choosePile(pile)
    }

    MagicReveal {
        visible: controller.phase === "reveal"
        charging: controller.revealCharging
        display: controller.revealedItem.display || ""
        label: controller.revealedItem.label || ""
        lead: "Scanning 27 possibilities…"
        caption: "That is the item you were thinking of!"
        changeLabel: "Change pack"
        accent: root.accent
        onPerformAgain: controller.start()
        onChange: controller.backToMenu()
    }
}
