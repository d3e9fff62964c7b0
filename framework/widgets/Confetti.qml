import QtQuick
import Quorvy

// Celebration overlay: pieces placed by a fixed pseudo-random function fall endlessly.
Item {
    id: confetti
    property int pieces: 70
    readonly property var palette: ["#8b5cf6", "#f59e0b", "#3b82f6", "#10b981", "#ef4444", "#ec4899", "#14b8a6", "#facc15"]
    clip: true
    enabled: false
    Accessible.ignored: true

    Repeater {
        model: confetti.pieces
        delegate: Rectangle {
            id: piece
            required property int index
            readonly property real size: 7 + Widgets.confettiRandom(index, 4) * 7
            readonly property real drift: -60 + Widgets.confettiRandom(index, 5) * 120
            readonly property real startX: Widgets.confettiRandom(index, 1) * confetti.width
            readonly property int fall: (2.4 + Widgets.confettiRandom(index, 3) * 2) * 1000
            x: startX
            y: -20
            width: size
            height: index % 3 === 0 ? size : size * 0.55
            radius: index % 3 === 0 ? size / 2 : 2
            color: confetti.palette[index % 8]
            SequentialAnimation {
                running: true
                PauseAnimation { duration: Widgets.confettiRandom(piece.index, 2) * 1600 }
                ParallelAnimation {
                    loops: Animation.Infinite
                    NumberAnimation { target: piece; property: "y"; from: -30; to: confetti.height * 1.05; duration: piece.fall }
                    NumberAnimation { target: piece; property: "x"; from: piece.startX; to: piece.startX + piece.drift; duration: piece.fall }
                    NumberAnimation { target: piece; property: "rotation"; from: 0; to: 660; duration: piece.fall }
                    NumberAnimation { target: piece; property: "opacity"; from: 1; to: 0.7; duration: piece.fall }
                }
            }
        }
    }
}
