import QtQuick
import Quorvy

// A card of the room screen with a heading, an optional note at its right, and content below.
Rectangle {
    id: panel
    property string title
    property string note
    default property alias content: body.data
    property alias spacing: body.spacing
    implicitHeight: body.implicitHeight + heading.height + 44
    radius: Theme.radius + 4
    color: Theme.surface
    border.color: Theme.border

    Item {
        id: heading
        x: 18; y: 16
        width: parent.width - 36
        height: Math.max(titleText.implicitHeight, noteText.implicitHeight)
        Text {
            id: titleText
            text: panel.title
            width: parent.width - noteText.width - 8
            elide: Text.ElideRight
            font.family: Theme.headingFont; font.pixelSize: 20; font.weight: Font.Bold
            color: Theme.text
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            id: noteText
            anchors.right: parent.right
            anchors.verticalCenter: titleText.verticalCenter
            text: panel.note
            color: Theme.textMuted
            font.pixelSize: 14
            font.weight: Font.DemiBold
        }
    }
    Column {
        id: body
        x: 18
        y: heading.y + heading.height + 12
        width: parent.width - 36
        spacing: 10
    }
}
