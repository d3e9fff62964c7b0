import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Think of an item: every item of the trick in a grid (each tile pops in), and the ready
// button, which takes the keyboard focus when the panel shows.
FocusScope {
    id: panel
    property var items: []
    property string title: ""
    property string subtitle: ""
    property string readyLabel: ""
    property bool dense: false
    property color accent: Theme.primary
    signal ready()

    width: parent ? parent.width : 0
    implicitHeight: card.implicitHeight
    height: implicitHeight
    onVisibleChanged: if (visible) Qt.callLater(() => readyButton.forceActiveFocus(Qt.TabFocusReason))
    Component.onCompleted: if (visible) Qt.callLater(() => readyButton.forceActiveFocus(Qt.TabFocusReason))

    Rectangle {
        id: card
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(760, parent.width)
        implicitHeight: cardColumn.implicitHeight + 40
        radius: 24
        color: Theme.surface
        border.color: Theme.alpha(panel.accent, 0.35)

        ColumnLayout {
            id: cardColumn
            x: 16; y: 20
            width: parent.width - 32
            spacing: 14

            Text {
                Layout.fillWidth: true
                text: panel.title
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: Theme.headingFont
                font.pixelSize: Viewport.smallScreen ? 22 : 28
                font.weight: Font.Bold
                color: Theme.text
                Accessible.role: Accessible.Heading
            }
            Text {
                Layout.fillWidth: true
                text: panel.subtitle
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.textMuted
            }
            Flow {
                id: grid
                Layout.alignment: Qt.AlignHCenter
                readonly property real tile: panel.dense ? (Viewport.smallScreen ? 44 : 62) : (Viewport.smallScreen ? 50 : 72)
                readonly property int perRow: Math.max(1, Math.floor((cardColumn.width + spacing) / (tile + spacing)))
                Layout.preferredWidth: Math.min(panel.items.length, perRow) * (tile + spacing) - spacing
                spacing: panel.dense ? 6 : 8
                Accessible.role: Accessible.List
                Accessible.name: "Items to think of"
                Repeater {
                    model: panel.items
                    delegate: Rectangle {
                        id: tile
                        required property var modelData
                        required property int index
                        width: grid.tile
                        height: grid.tile
                        radius: 14
                        color: Theme.tint(panel.accent, Theme.dark ? 0.16 : 0.08)
                        border.color: Theme.alpha(panel.accent, 0.3)
                        Accessible.role: Accessible.StaticText
                        Accessible.name: modelData.label
                        TrickGlyph {
                            anchors.centerIn: parent
                            width: parent.width - 6
                            glyphs: tile.modelData.display
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            font.pixelSize: visibleLength > 3 ? Math.min(15, grid.tile * 0.3) : grid.tile * (visibleLength > 2 ? 0.36 : 0.48)
                            font.weight: Font.Bold
                            color: Theme.text
                        }
                        HoverHandler { id: hover }
                        ToolTip.visible: hover.hovered
                        ToolTip.text: modelData.label
                        ToolTip.delay: 400
                        scale: 0
                        Component.onCompleted: popIn.start()
                        NumberAnimation { id: popIn; target: tile; property: "scale"; from: 0.4; to: 1; duration: 300; easing.type: Easing.OutBack }
                    }
                }
            }
            AppButton {
                id: readyButton
                objectName: "thinkReady"
                Layout.alignment: Qt.AlignHCenter
                Layout.topMargin: 6
                Layout.maximumWidth: cardColumn.width
                large: true
                text: panel.readyLabel
                iconName: "sparkles"
                accent: panel.accent
                onClicked: panel.ready()
            }
        }
    }
}
