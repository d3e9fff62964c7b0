import QtQuick
import QtQuick.Controls
import Quorvy

// Draws the toasts of MessageService, stacked top centre in arrival order.
Item {
    id: host
    Column {
        id: stack
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 16
        spacing: 10
        width: Math.min(420, host.width - 32)

        Repeater {
            model: MessageService
            delegate: FocusScope {
                id: toast
                required property int toastId
                required property string type
                required property string title
                required property string message
                required property int timeout
                required property int remaining
                required property bool paused
                required property bool leaving
                readonly property color tone: type === "success" ? Theme.success : type === "error" ? Theme.danger
                                            : type === "warning" ? Theme.warning : Theme.info
                width: stack.width
                height: card.height
                opacity: leaving ? 0 : 1
                Behavior on opacity { NumberAnimation { duration: 300 } }
                transform: Translate { y: toast.leaving ? -12 : 0; Behavior on y { NumberAnimation { duration: 300 } } }

                Accessible.role: toast.type === "error" ? Accessible.AlertMessage : Accessible.StaticText
                Accessible.name: toast.title + ". " + toast.message
                Keys.onEscapePressed: MessageService.dismiss(toast.toastId)
                onActiveFocusChanged: activeFocus ? MessageService.pause(toastId) : (hover.hovered ? null : MessageService.resume(toastId))

                Rectangle {
                    id: card
                    width: parent.width
                    height: body.implicitHeight + 28
                    radius: 14
                    color: Theme.tint(toast.tone, Theme.dark ? 0.22 : 0.1)
                    border.color: Theme.alpha(toast.tone, 0.35)
                    border.width: 1

                    HoverHandler {
                        id: hover
                        onHoveredChanged: hovered ? MessageService.pause(toast.toastId)
                                                  : (toast.activeFocus ? null : MessageService.resume(toast.toastId))
                    }
                    TapHandler { onTapped: toast.forceActiveFocus() }

                    Row {
                        id: body
                        x: 14; y: 12
                        width: parent.width - 28
                        spacing: 12
                        Icon {
                            name: toast.type === "success" ? "check" : toast.type === "info" ? "sparkles" : "alert"
                            color: toast.tone
                            size: 22
                        }
                        Column {
                            width: parent.width - 34
                            spacing: 2
                            Text {
                                text: toast.title
                                width: parent.width
                                font.family: Theme.headingFont; font.pixelSize: 17; font.weight: Font.Bold
                                color: Theme.text
                            }
                            Text {
                                text: toast.message
                                width: parent.width
                                wrapMode: Text.Wrap
                                font.family: Theme.bodyFont; font.pixelSize: 15
                                color: Theme.text
                            }
                        }
                    }
                    // The countdown bar runs down over the toast's time and stops while paused.
                    Rectangle {
                        id: bar
                        anchors.bottom: parent.bottom
                        anchors.left: parent.left
                        anchors.bottomMargin: 4
                        anchors.leftMargin: 12
                        height: 3
                        radius: 2
                        color: toast.tone
                        property real full: card.width - 24
                        width: full * Math.max(0, toast.remaining) / toast.timeout
                        NumberAnimation on width {
                            id: run
                            running: !toast.paused && !toast.leaving
                            to: 0
                            duration: Math.max(0, toast.remaining)
                        }
                    }
                }
            }
        }
    }
}
