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
            // Where the play button belongs; the button itself floats (see below).
            Item { id: playSlot; width: parent.width; height: playButton.height }
            Row {
                visible: menu.bestText !== ""
                spacing: 8
                Icon { name: "trophy"; color: Theme.accentText(menu.accent); anchors.verticalCenter: parent.verticalCenter }
                Text { text: menu.bestText; color: Theme.text; font.weight: Font.DemiBold; anchors.verticalCenter: parent.verticalCenter }
            }
        }
    }
    // The scrolling area the menu sits in, so the play button can stay in reach.
    property Item scroller: null
    Component.onCompleted: {
        for (let p = parent; p; p = p.parent)
            if (p.objectName === "mainArea") { scroller = p; break }
    }
    // The bottom of what can be seen of the menu, in the menu's own coordinates.
    readonly property real visibleBottom: {
        if (!scroller || !scroller.contentItem) return Number.POSITIVE_INFINITY
        // Read so that the value follows scrolling, resizing and the menu's own growth.
        const scrolled = scroller.contentY + scroller.height + menu.height * 0 + panel.height * 0
        return scrolled - menu.mapToItem(scroller.contentItem, 0, 0).y
    }
    readonly property real slotY: panel.y + panelColumn.y + playSlot.y
    // Long option lists (sixteen time controls, eighteen categories) push the play button
    // below the fold: it then rests on a shelf at the bottom of the window.
    readonly property bool playStuck: visibleBottom - 14 < slotY + playButton.height
    Rectangle {
        id: shelf
        visible: menu.playStuck
        x: panel.x
        width: panel.width
        y: playButton.y - 14
        height: playButton.height + 28
        radius: 18
        color: Theme.surface
        border.color: Theme.alpha(menu.accent, 0.35)
        z: 2
    }
    AppButton {
        id: playButton
        objectName: "menuPlayButton"
        x: panel.x + 22
        width: panel.width - 44
        y: menu.playStuck ? Math.max(panel.y + 22, menu.visibleBottom - 14 - height) : menu.slotY
        z: 3
        large: true
        iconName: "play"
        text: menu.playLabel
        accent: menu.accent
        enabled: !menu.playDisabled
        onClicked: menu.play()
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
