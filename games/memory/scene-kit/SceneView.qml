import QtQuick
import Quorvy

// A picture of scattered emoji: each item centred on (x, y) px, drawn at its size, tilted
// and mirrored; later items lie on top. It only draws: a press reports its point, and the
// controller's hit test decides which item (if any) it meant.
Item {
    id: scene
    property var items: []          // [{glyph, x, y, size, rotation, mirrored, ring, shown, name}]
    property int focusIndex: -1     // keyboard focus ring
    property int popInterval: 0     // ms between items popping in (0: all at once)
    property bool interactive: false
    property color ringColor: Theme.success
    signal tapped(real x, real y)

    clip: true

    Repeater {
        model: scene.items
        delegate: Item {
            id: cell
            required property var modelData
            required property int index
            readonly property real box: modelData.size * 1.18
            x: modelData.x - box / 2
            y: modelData.y - box / 2
            width: box
            height: box
            rotation: modelData.rotation || 0
            visible: modelData.shown !== false
            Accessible.role: scene.interactive ? Accessible.Button : Accessible.Graphic
            Accessible.name: modelData.name || modelData.glyph

            Text {
                id: glyph
                anchors.centerIn: parent
                text: cell.modelData.glyph
                font.family: "Noto Color Emoji"
                font.pixelSize: cell.modelData.size
                transform: Scale { origin.x: glyph.width / 2; origin.y: glyph.height / 2; xScale: cell.modelData.mirrored ? -1 : 1 }
                opacity: scene.popInterval > 0 ? 0 : 1
                scale: scene.popInterval > 0 ? 0.4 : 1
                Component.onCompleted: if (scene.popInterval > 0) pop.start()
                SequentialAnimation {
                    id: pop
                    PauseAnimation { duration: cell.index * scene.popInterval }
                    ParallelAnimation {
                        NumberAnimation { target: glyph; property: "opacity"; to: 1; duration: 180 }
                        NumberAnimation { target: glyph; property: "scale"; to: 1; duration: 220; easing.type: Easing.OutBack }
                    }
                }
            }
            // A found item's ring.
            Rectangle {
                anchors.centerIn: parent
                width: Math.max(30, cell.box * 1.05)
                height: width
                radius: width / 2
                visible: (cell.modelData.ring || "") !== ""
                color: "transparent"
                border.width: 3
                border.color: cell.modelData.ring || "transparent"
            }
            // Keyboard focus ring.
            Rectangle {
                anchors.centerIn: parent
                width: Math.max(30, cell.box * 1.15)
                height: width
                radius: 8
                visible: scene.focusIndex === cell.index
                color: Theme.alpha(Theme.primary, 0.12)
                border.width: 3
                border.color: Theme.primary
            }
        }
    }

    MouseArea {
        anchors.fill: parent
        enabled: scene.interactive
        cursorShape: scene.interactive ? Qt.PointingHandCursor : Qt.ArrowCursor
        onPressed: (mouse) => scene.tapped(mouse.x, mouse.y)
    }
}
