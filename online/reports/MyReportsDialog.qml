import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// "My reports": the reports this account sent, newest first, each with its status.
// Opens with IssueDialogs.openMyReports(); every opening loads the list again.
Dialog {
    id: dialog
    objectName: "myReportsDialog"

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(560, (parent ? parent.width : 560) - 24)
    height: Math.min(implicitHeight, (parent ? parent.height : implicitHeight) - 24)
    modal: true
    focus: true
    visible: IssueDialogs.myReportsOpen
    closePolicy: Popup.CloseOnEscape
    title: "My reports"
    readonly property bool narrow: (parent ? parent.width : 560) < 480
    padding: narrow ? 16 : 22
    topPadding: 12

    onAboutToShow: controller.load()
    onOpened: closeButton.forceActiveFocus()
    onClosed: IssueDialogs.close()

    MyReportsController { id: controller }

    function badgeColour(status) {
        return status === "resolved" ? Theme.success
             : status === "triaged" ? Theme.info
             : status === "wontFix" ? Theme.textMuted
             : Theme.primary
    }

    Overlay.modal: Rectangle { color: Theme.alpha("#0b0914", Theme.dark ? 0.6 : 0.35) }
    background: Rectangle { radius: 22; color: Theme.surface; border.color: Theme.border }
    header: Text {
        text: dialog.title
        padding: dialog.narrow ? 16 : 22
        bottomPadding: 0
        elide: Text.ElideRight
        font.family: Theme.headingFont; font.pixelSize: 26; font.weight: Font.Bold
        color: Theme.text
    }

    contentItem: Flickable {
        id: scroller
        implicitHeight: list.implicitHeight
        contentWidth: width
        contentHeight: list.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: list
            width: scroller.width
            spacing: 10

            // Three placeholder rows while loading.
            Repeater {
                model: controller.loading ? 3 : 0
                delegate: Rectangle {
                    objectName: "reportPlaceholder"
                    Layout.fillWidth: true
                    implicitHeight: 64
                    radius: 14
                    color: Theme.surfaceAlt
                    Accessible.ignored: true
                    Column {
                        x: 14; y: 14
                        spacing: 10
                        Rectangle { width: Math.min(240, list.width * 0.55); height: 12; radius: 6; color: Theme.alpha(Theme.text, 0.1) }
                        Rectangle { width: Math.min(120, list.width * 0.3); height: 10; radius: 5; color: Theme.alpha(Theme.text, 0.07) }
                    }
                }
            }

            Rectangle {
                objectName: "reportsError"
                visible: !controller.loading && controller.errorText !== ""
                Layout.fillWidth: true
                implicitHeight: errorRow.implicitHeight + 20
                radius: 12
                color: Theme.tint(Theme.danger, Theme.dark ? 0.25 : 0.1)
                border.color: Theme.alpha(Theme.danger, 0.5)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: controller.errorText
                RowLayout {
                    id: errorRow
                    x: 12; y: 10
                    width: parent.width - 24
                    spacing: 10
                    Icon { name: "alert"; color: Theme.accentText(Theme.danger); Layout.alignment: Qt.AlignTop }
                    Text {
                        Layout.fillWidth: true
                        text: controller.errorText
                        wrapMode: Text.Wrap
                        color: Theme.text
                        font.pixelSize: 15
                    }
                }
            }

            Text {
                objectName: "reportsEmpty"
                visible: controller.empty
                Layout.fillWidth: true
                Layout.topMargin: 8
                Layout.bottomMargin: 8
                text: "You have not reported any issues yet."
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignHCenter
                color: Theme.textMuted
                font.pixelSize: 16
            }

            Repeater {
                model: controller.loading ? [] : controller.reports
                delegate: Rectangle {
                    id: row
                    required property var modelData
                    objectName: "reportRow"
                    Layout.fillWidth: true
                    implicitHeight: Math.max(rowText.implicitHeight, badge.implicitHeight) + 24
                    radius: 14
                    color: Theme.surfaceAlt
                    border.color: Theme.border
                    Accessible.role: Accessible.ListItem
                    Accessible.name: modelData.title + ", " + modelData.dateLine + ", " + modelData.statusLabel
                    RowLayout {
                        anchors { fill: parent; leftMargin: 14; rightMargin: 12; topMargin: 12; bottomMargin: 12 }
                        spacing: 10
                        ColumnLayout {
                            id: rowText
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                Layout.fillWidth: true
                                text: row.modelData.title
                                wrapMode: Text.Wrap
                                font.weight: Font.Bold
                                font.pixelSize: 16
                                color: Theme.text
                            }
                            Text {
                                Layout.fillWidth: true
                                text: row.modelData.dateLine
                                elide: Text.ElideRight
                                font.pixelSize: 14
                                color: Theme.textMuted
                            }
                        }
                        Rectangle {
                            id: badge
                            objectName: "statusBadge"
                            readonly property color tone: dialog.badgeColour(row.modelData.status)
                            Layout.alignment: Qt.AlignVCenter
                            implicitWidth: badgeText.implicitWidth + 20
                            implicitHeight: badgeText.implicitHeight + 8
                            radius: height / 2
                            color: Theme.tint(tone, Theme.dark ? 0.3 : 0.16)
                            border.color: Theme.alpha(tone, 0.55)
                            Text {
                                id: badgeText
                                anchors.centerIn: parent
                                text: row.modelData.statusLabel
                                font.pixelSize: 13
                                font.weight: Font.Bold
                                color: Theme.accentText(badge.tone)
                            }
                        }
                    }
                }
            }
        }
    }

    footer: Item {
        implicitHeight: closeButton.implicitHeight + 36
        AppButton {
            id: closeButton
            objectName: "reportsClose"
            anchors { right: parent.right; rightMargin: dialog.narrow ? 16 : 22; verticalCenter: parent.verticalCenter }
            variant: "secondary"
            text: "Close"
            onClicked: dialog.close()
        }
    }
}
