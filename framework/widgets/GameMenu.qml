import QtQuick
import QtQuick.Controls
import Quorvy

// The pre-game panel: options, the play button and the best line, beside "How to play".
Item {
    id: menu
    property var howToPlay: []
    property bool playDisabled: false
    property string playLabel: "Start game"
    property string bestText: ""
    property color accent: Theme.primary
    default property alias options: optionColumn.data
    signal play()

    // Side by side (1.4 : 1) on wide windows, the help box below on narrow ones.
    readonly property int gap: 18
    width: parent ? parent.width : 600
    implicitHeight: Viewport.stacked ? panel.height + gap + help.height : Math.max(panel.height, help.height)

    Rectangle {
        id: panel
        width: Viewport.stacked ? menu.width : (menu.width - menu.gap) * 1.4 / 2.4
        height: panelColumn.implicitHeight + 44
        radius: 24
        color: Theme.surface
        border.color: Theme.alpha(menu.accent, 0.3)
        Column {
            id: panelColumn
            x: 22; y: 22
            width: parent.width - 44
            spacing: 18
            Column { id: optionColumn; width: parent.width; spacing: 16 }
            AppButton {
                width: parent.width
                large: true
                iconName: "play"
                text: menu.playLabel
                accent: menu.accent
                enabled: !menu.playDisabled
                onClicked: menu.play()
            }
            Row {
                visible: menu.bestText !== ""
                spacing: 8
                Icon { name: "trophy"; color: Theme.accentText(menu.accent); anchors.verticalCenter: parent.verticalCenter }
                Text { text: menu.bestText; color: Theme.text; font.weight: Font.DemiBold; anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }
    Rectangle {
        id: help
        x: Viewport.stacked ? 0 : panel.width + menu.gap
        y: Viewport.stacked ? panel.height + menu.gap : 0
        width: Viewport.stacked ? menu.width : menu.width - panel.width - menu.gap
        height: helpColumn.implicitHeight + 40
        radius: 24
        color: Theme.tint(menu.accent, Theme.dark ? 0.14 : 0.07)
        border.color: Theme.alpha(menu.accent, 0.25)
        Column {
            id: helpColumn
            x: 20; y: 20
            width: parent.width - 40
            spacing: 10
            Row {
                spacing: 8
                Icon { name: "sparkles"; color: Theme.accentText(menu.accent); anchors.verticalCenter: parent.verticalCenter }
                Text { text: "How to play"; font.family: Theme.headingFont; font.pixelSize: 22; font.weight: Font.Bold; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
            }
            Repeater {
                model: menu.howToPlay
                delegate: Item {
                    id: line
                    required property string modelData
                    required property int index
                    width: helpColumn.width
                    height: Math.max(24, lineText.implicitHeight)
                    opacity: 0
                    scale: 0.96
                    Rectangle {
                        width: 24; height: 24; radius: 12
                        color: Theme.accentFill(menu.accent)
                        Text { anchors.centerIn: parent; text: line.index + 1; color: Theme.onAccent(menu.accent); font.pixelSize: 13; font.weight: Font.Bold }
                    }
                    Text { id: lineText; x: 34; width: parent.width - 34; text: line.modelData; wrapMode: Text.Wrap; color: Theme.text }
                    SequentialAnimation {
                        running: true
                        PauseAnimation { duration: 90 * line.index }
                        ParallelAnimation {
                            NumberAnimation { target: line; property: "opacity"; to: 1; duration: 400 }
                            NumberAnimation { target: line; property: "scale"; to: 1; duration: 400; easing.type: Easing.OutBack }
                        }
                    }
                }
            }
        }
    }
}
