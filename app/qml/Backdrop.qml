import QtQuick
import QtQuick.Shapes
import Quorvy

// The page background: the base colour with soft radial tints.
Rectangle {
    color: Theme.background
    Repeater {
        model: [
            { x: 0.08, y: 0.0, r: 0.55, c: "#a855f7", a: Theme.dark ? 0.16 : 0.14 },
            { x: 0.95, y: 0.15, r: 0.5, c: "#ec4899", a: Theme.dark ? 0.10 : 0.09 },
            { x: 0.6, y: 1.0, r: 0.6, c: "#0ea5e9", a: Theme.dark ? 0.10 : 0.08 }
        ]
        delegate: Shape {
            id: shape
            required property var modelData
            anchors.fill: parent
            ShapePath {
                strokeWidth: -1
                fillGradient: RadialGradient {
                    centerX: shape.modelData.x * shape.width
                    centerY: shape.modelData.y * shape.height
                    focalX: centerX
                    focalY: centerY
                    centerRadius: shape.modelData.r * Math.max(shape.width, shape.height)
                    GradientStop { position: 0; color: Theme.alpha(shape.modelData.c, shape.modelData.a) }
                    GradientStop { position: 1; color: Theme.alpha(shape.modelData.c, 0) }
                }
                startX: 0; startY: 0
                PathLine { x: shape.width; y: 0 }
                PathLine { x: shape.width; y: shape.height }
                PathLine { x: 0; y: shape.height }
                PathLine { x: 0; y: 0 }
            }
        }
    }
    // Grain over the tints, so their soft gradients show no bands.
    Image {
        anchors.fill: parent
        source: "image://svg/noise"
        sourceSize: Qt.size(128, 128)
        fillMode: Image.Tile
        smooth: false
        asynchronous: true  // never holds up the first frame
        Accessible.ignored: true
    }
}
