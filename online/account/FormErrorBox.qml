import QtQuick
import QtQuick.Layouts
import Quorvy

// The error box above a form's fields: the server's words, announced as an alert.
Rectangle {
    id: box
    property string message
    objectName: "formError"
    visible: message !== ""
    Layout.fillWidth: true
    implicitHeight: row.implicitHeight + 20
    radius: 12
    color: Theme.alpha(Theme.danger, Theme.dark ? 0.18 : 0.09)
    border.color: Theme.alpha(Theme.danger, 0.45)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: message
    Row {
        id: row
        x: 12; y: 10
        width: parent.width - 24
        spacing: 10
        Icon { name: "alert"; color: Theme.accentText(Theme.danger); size: 20 }
        Text {
            width: parent.width - 30
            text: box.message
            wrapMode: Text.Wrap
            font.pixelSize: 15
            color: Theme.accentText(Theme.danger)
        }
    }
}
