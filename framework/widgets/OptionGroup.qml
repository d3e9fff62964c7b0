import QtQuick
import QtQuick.Controls
import Quorvy

// A labelled row of exclusive options. A disabled selection falls back to the first
// enabled option (reported through `changed`).
Column {
    id: group
    property string label
    property var options: []
    property var selected
    property color accent: Theme.primary
    signal changed(var id)

    spacing: 8
    width: parent ? parent.width : implicitWidth
    Accessible.role: Accessible.Grouping
    Accessible.name: label

    function settle() {
        const fallback = Widgets.optionFallback(options, selected)
        if (fallback !== undefined && fallback !== selected) group.changed(fallback)
    }
    // Settled on the next turn of the event loop: a game that answers `changed` by setting
    // `selected` or `options` would otherwise write to a binding that is still being evaluated.
    onOptionsChanged: Qt.callLater(settle)
    onSelectedChanged: Qt.callLater(settle)
    Component.onCompleted: Qt.callLater(settle)

    Text { text: group.label; font.weight: Font.Bold; font.pixelSize: 14; color: Theme.textMuted }
    Flow {
        width: parent.width
        spacing: 8
        Repeater {
            model: group.options
            delegate: AbstractButton {
                id: option
                required property var modelData
                readonly property bool chosen: !modelData.disabled && modelData.id === group.selected
                objectName: "option-" + modelData.id
                enabled: !modelData.disabled
                checkable: true
                checked: chosen
                hoverEnabled: true
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.label
                Accessible.checked: chosen
                Accessible.description: modelData.disabled ? (modelData.disabledHint || "") : (modelData.description || "")
                onClicked: group.changed(modelData.id)
                implicitHeight: Math.max(56, content.implicitHeight + 18)
                implicitWidth: Math.max(88, content.implicitWidth + 28)
                // An option that cannot be chosen yet is greyed as a whole (text too), sits on the
                // page colour rather than a card, and shows a lock, so it reads as unavailable.
                background: Rectangle {
                    radius: 14
                    color: !option.enabled ? "transparent" : option.chosen ? Theme.alpha(group.accent, 0.16) : option.hovered ? Theme.surfaceAlt : Theme.surface
                    border.width: option.chosen || option.visualFocus ? 2 : 1
                    border.color: option.chosen || option.visualFocus ? Theme.accentText(group.accent) : Theme.border
                    opacity: option.enabled ? 1 : 0.7
                }
                contentItem: Item {
                    opacity: option.enabled ? 1 : 0.75
                    implicitWidth: content.implicitWidth
                    implicitHeight: content.implicitHeight
                  Column {
                    id: content
                    anchors.centerIn: parent
                    spacing: 1
                    Row {
                        anchors.horizontalCenter: parent.horizontalCenter
                        spacing: 5
                        Icon {
                            visible: !option.enabled
                            name: "lock"
                            size: 14
                            color: Theme.textMuted
                            anchors.verticalCenter: parent.verticalCenter
                        }
                        Text {
                            text: option.modelData.label
                            font.weight: Font.Bold
                            color: option.chosen ? Theme.accentText(group.accent) : option.enabled ? Theme.text : Theme.textMuted
                        }
                    }
                    Text {
                        readonly property string hint: option.modelData.disabled ? (option.modelData.disabledHint || "") : (option.modelData.description || "")
                        text: hint
                        visible: hint !== ""
                        font.pixelSize: 12
                        color: Theme.textMuted
                        anchors.horizontalCenter: parent.horizontalCenter
                    }
                  }
                }
            }
        }
    }
}
