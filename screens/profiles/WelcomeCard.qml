import QtQuick
import QtQuick.Layouts
import Quorvy

// A card of the welcome screen: a title, a text, ticked points and its buttons.
Rectangle {
    id: card
    property string title
    property string text
    property var points: []
    default property alias actions: actionColumn.data

    readonly property int pad: Viewport.narrow ? 18 : 24
    implicitHeight: body.implicitHeight + 2 * pad
    radius: 24
    color: Theme.surface
    border.color: Theme.border

    ColumnLayout {
        id: body
        x: card.pad; y: card.pad
        width: parent.width - 2 * card.pad
        spacing: Viewport.narrow ? 8 : 12
        Text {
            text: card.title
            font.family: Theme.headingFont; font.pixelSize: Viewport.narrow ? 24 : 28; font.weight: Font.Bold
            color: Theme.text
        }
        Text {
            Layout.fillWidth: true
            text: card.text
            wrapMode: Text.Wrap
            color: Theme.textMuted
        }
        Repeater {
            model: card.points
            delegate: RowLayout {
                required property string modelData
                Layout.fillWidth: true
                spacing: 10
                Rectangle {
                    width: 24; height: 24; radius: 12
                    color: Theme.alpha(Theme.success, 0.15)
                    Icon { anchors.centerIn: parent; name: "check"; size: 15; color: Theme.success }
                }
                Text { text: modelData; color: Theme.text; Layout.fillWidth: true; wrapMode: Text.Wrap }
            }
        }
        ColumnLayout {
            id: actionColumn
            Layout.fillWidth: true
            Layout.topMargin: 8
            spacing: 10
        }
    }
}
