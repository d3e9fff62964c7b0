import QtQuick
import QtQuick.Layouts
import Quorvy

// The match's status strip: a dot for the connection, its label, "resynced" while the shown
// state was just corrected, and the last move error (read out as an alert).
Item {
    id: bar
    property string connectionState: "offline"
    property string connectionLabel: "Offline"
    property bool resyncing: false
    property string errorText: ""

    readonly property color dotColor: connectionState === "live" ? Theme.success
        : connectionState === "connecting" || connectionState === "reconnecting" ? Theme.warning
        : connectionState === "evicted" || connectionState === "takenOver" ? Theme.danger
        : Theme.textMuted

    implicitWidth: flow.implicitWidth
    implicitHeight: flow.implicitHeight

    Flow {
        id: flow
        width: bar.width
        spacing: 8

        Rectangle {
            height: 30
            width: stateRow.implicitWidth + 20
            radius: 15
            color: Theme.surface
            border.color: Theme.border
            Accessible.role: Accessible.StaticText
            Accessible.name: bar.connectionLabel
            Row {
                id: stateRow
                anchors.centerIn: parent
                spacing: 7
                Rectangle {
                    width: 10; height: 10; radius: 5
                    color: bar.dotColor
                    anchors.verticalCenter: parent.verticalCenter
                }
                Text {
                    text: bar.connectionLabel
                    color: Theme.text
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    anchors.verticalCenter: parent.verticalCenter
                }
            }
        }

        Rectangle {
            visible: bar.resyncing
            height: 30
            width: resyncText.implicitWidth + 20
            radius: 15
            color: Theme.alpha(Theme.info, Theme.dark ? 0.28 : 0.14)
            border.color: Theme.alpha(Theme.info, 0.5)
            Accessible.role: Accessible.StaticText
            Accessible.name: resyncText.text
            Text {
                id: resyncText
                anchors.centerIn: parent
                text: "resynced"
                color: Theme.accentText(Theme.info)
                font.pixelSize: 13
                font.weight: Font.Bold
            }
        }

        Rectangle {
            visible: bar.errorText !== ""
            height: errorLabel.implicitHeight + 12
            width: Math.min(errorLabel.implicitWidth + 20, flow.width)
            radius: 15
            color: Theme.alpha(Theme.danger, Theme.dark ? 0.24 : 0.12)
            border.color: Theme.alpha(Theme.danger, 0.5)
            Accessible.role: Accessible.AlertMessage
            Accessible.name: bar.errorText
            Text {
                id: errorLabel
                anchors.centerIn: parent
                width: Math.min(implicitWidth, flow.width - 20)
                text: bar.errorText
                wrapMode: Text.Wrap
                color: Theme.accentText(Theme.danger)
                font.pixelSize: 13
                font.weight: Font.DemiBold
            }
        }
    }
}
