import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The three piles of the three-pile trick, side by side. Pressing anywhere on a pile points
// at it; keys 1–3 (or Left, Down, Right) point at the first, second or third pile, and Tab
// with Enter or Space presses the ringed pile.
FocusScope {
    id: board
    property var piles: [[], [], []]
    property string prompt: ""
    property string hint: ""
    property bool dense: false
    property color accent: Theme.primary
    property bool active: visible
    signal choose(int pile)

    readonly property var ordinals: ["First", "Second", "Third"]
    width: parent ? parent.width : 0
    implicitHeight: column.implicitHeight
    height: implicitHeight
    Accessible.role: Accessible.Pane
    Accessible.name: prompt

    onActiveChanged: Qt.callLater(takeFocus)
    onVisibleChanged: Qt.callLater(takeFocus)
    function takeFocus() { if (board.active && board.visible && !board.activeFocus) pile0.forceActiveFocus() }

    Keys.onPressed: (event) => {
        let pile = -1
        if (event.key >= Qt.Key_1 && event.key <= Qt.Key_3) pile = event.key - Qt.Key_1
        else if (event.key === Qt.Key_Left) pile = 0
        else if (event.key === Qt.Key_Down) pile = 1
        else if (event.key === Qt.Key_Right) pile = 2
        if (pile < 0) return
        event.accepted = true
        board.choose(pile)
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 14

        Text {
            Layout.fillWidth: true
            text: board.prompt
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Theme.headingFont
            font.pixelSize: Viewport.smallScreen ? 21 : 26
            font.weight: Font.Bold
            color: Theme.text
            Accessible.role: Accessible.Heading
        }
        Text {
            Layout.fillWidth: true
            visible: board.hint !== ""
            text: board.hint
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            color: Theme.textMuted
        }

        Row {
            id: row
            Layout.alignment: Qt.AlignHCenter
            spacing: Viewport.smallScreen ? 8 : 16
            readonly property real pileWidth: Math.min(240, (column.width - 2 * spacing) / 3)

            Repeater {
                model: 3
                delegate: AbstractButton {
                    id: pileButton
                    required property int index
                    readonly property var pileItems: board.piles[index] || []
                    objectName: "pile" + index
                    width: row.pileWidth
                    height: pileColumn.implicitHeight + 24
                    hoverEnabled: true
                    focusPolicy: Qt.StrongFocus
                    Accessible.role: Accessible.Button
                    Accessible.name: board.ordinals[index] + " pile"
                    Accessible.description: pileItems.map(i => i.label).join(", ")
                    Accessible.onPressAction: board.choose(index)
                    onClicked: board.choose(index)
                    Component.onCompleted: if (index === 0) board.pile0 = pileButton
                    Keys.onReturnPressed: board.choose(index)
                    Keys.onEnterPressed: board.choose(index)

                    background: Rectangle {
                        radius: 20
                        color: pileButton.down ? Theme.tint(board.accent, Theme.dark ? 0.3 : 0.2)
                             : pileButton.hovered ? Theme.tint(board.accent, Theme.dark ? 0.22 : 0.12) : Theme.surface
                        border.width: 2
                        border.color: Theme.alpha(board.accent, pileButton.hovered ? 0.8 : 0.4)
                        Rectangle {
                            anchors.fill: parent
                            anchors.margins: -4
                            radius: 24
                            color: "transparent"
                            border.width: 3
                            border.color: Theme.accentText(board.accent)
                            visible: pileButton.visualFocus
                        }
                    }
                    contentItem: Item {}

                    Column {
                        id: pileColumn
                        x: 8; y: 12
                        width: parent.width - 16
                        spacing: board.dense ? 2 : 4
                        Text {
                            width: parent.width
                            text: board.ordinals[pileButton.index]
                            horizontalAlignment: Text.AlignHCenter
                            font.pixelSize: 13
                            font.weight: Font.Bold
                            color: Theme.accentText(board.accent)
                        }
                        Repeater {
                            model: pileButton.pileItems
                            delegate: TrickGlyph {
                                required property var modelData
                                width: pileColumn.width
                                height: board.dense ? (Viewport.smallScreen ? 26 : 32) : (Viewport.smallScreen ? 30 : 38)
                                glyphs: modelData.display
                                horizontalAlignment: Text.AlignHCenter
                                verticalAlignment: Text.AlignVCenter
                                elide: Text.ElideRight
                                font.pixelSize: Math.min(height * 0.72, visibleLength > 3 ? 15 : 30)
                                font.weight: Font.Bold
                                color: Theme.text
                                HoverHandler { id: tileHover }
                                ToolTip.visible: tileHover.hovered
                                ToolTip.text: modelData.label
                                ToolTip.delay: 400
                            }
                        }
                        Rectangle {
                            width: parent.width
                            height: 30
                            radius: 15
                            color: Theme.accentFill(board.accent)
                            Text {
                                anchors.centerIn: parent
                                width: parent.width - 8
                                text: "It's in here"
                                horizontalAlignment: Text.AlignHCenter
                                elide: Text.ElideRight
                                font.pixelSize: Viewport.smallScreen ? 12 : 14
                                font.weight: Font.Bold
                                color: Theme.onAccent(board.accent)
                            }
                        }
                    }
                }
            }
        }
    }
    property Item pile0: null
}
