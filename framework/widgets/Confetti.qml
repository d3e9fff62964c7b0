import QtQuick
import Quorvy

// Celebration overlay: pieces placed by a fixed pseudo-random function fall endlessly
// across the whole container. One clock drives every piece, and positions follow the
// container's current size, so pieces spread over the window however late it gets its
// size. The clock only runs while the overlay is visible and has a size.
Item {
    id: confetti
    property int pieces: 70
    readonly property var palette: ["#8b5cf6", "#f59e0b", "#3b82f6", "#10b981", "#ef4444", "#ec4899", "#14b8a6", "#facc15"]
    property real clock: 0   // milliseconds since the confetti started falling
    clip: true
    enabled: false
    Accessible.ignored: true

    NumberAnimation on clock {
        running: confetti.visible && confetti.width > 0 && confetti.height > 0
        from: 0; to: 3600000; duration: 3600000
        loops: Animation.Infinite
    }
    onVisibleChanged: if (!visible) clock = 0

    Repeater {
        model: confetti.pieces
        delegate: Rectangle {
            id: piece
            required property int index
            readonly property real size: 7 + Widgets.confettiRandom(index, 4) * 7
            readonly property real drift: -60 + Widgets.confettiRandom(index, 5) * 120
            readonly property real across: Widgets.confettiRandom(index, 1)
            readonly property real delay: Widgets.confettiRandom(index, 2) * 1600
            readonly property real fall: (2.4 + Widgets.confettiRandom(index, 3) * 2) * 1000
            readonly property real since: confetti.clock - delay
            // Progress through the current fall, 0..1; before its delay a piece waits above the top.
            readonly property real p: since < 0 ? -1 : (since % fall) / fall
            x: across * confetti.width + (p < 0 ? 0 : p * drift)
            y: p < 0 ? -20 : -30 + p * (confetti.height * 1.05 + 30)
            rotation: p < 0 ? 0 : p * 660
            opacity: p < 0 ? 1 : 1 - 0.3 * p
            width: size
            height: index % 3 === 0 ? size : size * 0.55
            radius: index % 3 === 0 ? size / 2 : 2
            color: confetti.palette[index % 8]
        }
    }
}
