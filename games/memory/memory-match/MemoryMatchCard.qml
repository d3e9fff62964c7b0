import QtQuick
import QtQuick.Controls
import Quorvy

// One Memory Match card: a patterned back, and a face with an emoji, a numeral or a
// vector shape. Turning is a squeeze across the vertical axis (about 450 ms).
AbstractButton {
    id: card
    required property int index
    required property string faceText
    required property string shape
    required property string shapeColor
    required property bool numeric
    required property bool faceUp
    required property bool matched
    required property string matchColor
    required property string accessibleName
    property color accent: Theme.primary
    property bool focused: false

    focusPolicy: Qt.NoFocus
    hoverEnabled: true
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName

    // 0 face down, 1 face up; the face shows from the half-way point on.
    property real turn: faceUp ? 1 : 0
    Behavior on turn { NumberAnimation { duration: 450; easing.type: Easing.InOutQuad } }
    readonly property bool showingFace: turn >= 0.5
    transform: Scale {
        origin.x: card.width / 2
        origin.y: card.height / 2
        xScale: Math.max(0.02, Math.abs(Math.cos(card.turn * Math.PI)))
        yScale: 1 + 0.06 * Math.sin(card.turn * Math.PI)
    }

    background: Item {
        // Back.
        Rectangle {
            anchors.fill: parent
            visible: !card.showingFace
            radius: Math.max(6, card.width * 0.14)
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.lighter(card.accent, card.hovered ? 1.25 : 1.12) }
                GradientStop { position: 1; color: Qt.darker(card.accent, 1.15) }
            }
            Rectangle {
                anchors.fill: parent
                anchors.margins: Math.max(3, card.width * 0.08)
                radius: Math.max(4, card.width * 0.1)
                color: "transparent"
                border.width: Math.max(1, card.width * 0.03)
                border.color: Theme.alpha("#ffffff", 0.45)
            }
            Icon {
                anchors.centerIn: parent
                name: "sparkles"
                size: Math.max(10, card.width * 0.34)
                color: "#ffffff"
                opacity: 0.85
            }
        }
        // Face.
        Rectangle {
            anchors.fill: parent
            visible: card.showingFace
            radius: Math.max(6, card.width * 0.14)
            color: card.matched ? Theme.tint(card.matchColor, 0.12) : Theme.surface
            border.width: card.matched ? Math.max(2, card.width * 0.05) : 1
            border.color: card.matched ? card.matchColor : Theme.alpha(card.accent, 0.45)
        }
        // Keyboard focus ring, drawn outside the card.
        Rectangle {
            anchors.fill: parent
            anchors.margins: -4
            visible: card.focused
            radius: Math.max(8, card.width * 0.14) + 4
            color: "transparent"
            border.width: 3
            border.color: Theme.primary
        }
    }
    contentItem: Item {
        visible: card.showingFace
        ShapeGlyph {
            visible: card.shape !== ""
            anchors.centerIn: parent
            width: parent.width * 0.7
            height: width
            shape: card.shape
            color: card.shapeColor
        }
        Text {
            visible: card.shape === ""
            anchors.centerIn: parent
            text: card.faceText
            font.family: card.numeric ? Theme.headingFont : "Noto Color Emoji"
            font.pixelSize: card.numeric ? card.height * 0.5 : card.height * 0.5
            font.weight: card.numeric ? Font.ExtraBold : Font.Normal
            color: card.numeric ? card.accent : Theme.text
        }
    }
}
