import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The large, full-width button of an account form (primary unless told), with a spinner while busy.
AppButton {
    id: submit
    property bool busy: false
    large: true
    Layout.fillWidth: true
    enabled: !busy
    contentItem: Item {
        implicitHeight: label.implicitHeight
        implicitWidth: content.implicitWidth
        Row {
            id: content
            anchors.centerIn: parent
            spacing: 10
            BusyIndicator {
                objectName: "submitSpinner"
                visible: submit.busy
                running: submit.busy
                implicitWidth: 22; implicitHeight: 22
                anchors.verticalCenter: parent.verticalCenter
            }
            Icon {
                name: submit.iconName
                visible: submit.iconName !== "" && !submit.busy
                color: submit.fg
                size: 20
                anchors.verticalCenter: parent.verticalCenter
            }
            Text {
                id: label
                text: submit.text
                font: submit.font
                color: submit.fg
                anchors.verticalCenter: parent.verticalCenter
            }
        }
    }
}
