import QtQuick
import QtQuick.Controls
import Quorvy

// The yes/no pop-over screens use for confirmations (ConfirmService asks, this draws).
Popup {
    id: popup
    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(400, (parent ? parent.width : 400) - 32)
    modal: true
    focus: true
    visible: ConfirmService.open
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onClosed: if (ConfirmService.open) ConfirmService.answer(false)
    padding: 22
    background: Rectangle { radius: Theme.radius; color: Theme.surface; border.color: Theme.border }
    contentItem: Column {
        spacing: 14
        Text {
            text: ConfirmService.title
            width: parent.width
            wrapMode: Text.Wrap
            font.family: Theme.headingFont; font.pixelSize: 22; font.weight: Font.Bold
            color: Theme.text
        }
        Text {
            text: ConfirmService.message
            width: parent.width
            wrapMode: Text.Wrap
            visible: text !== ""
            color: Theme.textMuted
            font.pixelSize: 15
        }
        Row {
            spacing: 10
            anchors.right: parent.right
            AppButton { variant: "ghost"; text: ConfirmService.cancelLabel; onClicked: ConfirmService.answer(false) }
            AppButton {
                variant: ConfirmService.dangerous ? "danger" : "primary"
                text: ConfirmService.confirmLabel
                onClicked: ConfirmService.answer(true)
            }
        }
    }
}
