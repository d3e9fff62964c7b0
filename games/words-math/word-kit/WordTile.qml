import QtQuick
import QtQuick.Controls
import Quorvy

// One letter tile: tappable, with a visible focus ring; `tone` "" / "correct" / "wrong" /
// "match" (a letter already in place) tints it, `used` greys it out.
AbstractButton {
    id: tile
    property string letter: ""
    property bool used: false
    property string tone: ""
    property color accent: Theme.primary
    property real side: 54
    width: side; height: side
    hoverEnabled: true
    focusPolicy: Qt.StrongFocus
    Accessible.role: Accessible.Button
    Accessible.name: "Letter " + letter.toUpperCase() + (used ? ", used" : "")
    Keys.onReturnPressed: if (enabled) clicked()
    Keys.onEnterPressed: if (enabled) clicked()

    readonly property color toneColour: tone === "correct" || tone === "match" ? Theme.success : tone === "wrong" ? Theme.danger : accent
    background: Rectangle {
        radius: tile.side * 0.22
        color: tile.tone !== "" ? Theme.alpha(tile.toneColour, 0.2)
             : tile.used ? Theme.surfaceAlt
             : tile.down ? Theme.alpha(tile.accent, 0.3)
             : tile.hovered && tile.enabled ? Theme.alpha(tile.accent, 0.16) : Theme.surface
        border.width: tile.activeFocus ? 3 : tile.tone !== "" ? 2 : 1
        border.color: tile.activeFocus ? Theme.accentText(tile.accent) : tile.tone !== "" ? tile.toneColour : Theme.alpha(tile.accent, 0.45)
    }
    contentItem: Text {
        text: tile.letter.toUpperCase()
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        font.family: Theme.headingFont
        font.pixelSize: tile.side * 0.5
        font.weight: Font.Bold
        color: tile.tone !== "" ? Theme.accentText(tile.toneColour) : Theme.text
        opacity: tile.used ? 0.35 : 1
    }
}
