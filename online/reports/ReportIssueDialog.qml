import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// "Report an issue": what kind, a summary and what happened; the device details go along
// by themselves. Opens with IssueDialogs.openReport(); every opening starts a fresh form.
Dialog {
    id: dialog
    objectName: "reportIssueDialog"

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(560, (parent ? parent.width : 560) - 24)
    height: Math.min(implicitHeight, (parent ? parent.height : implicitHeight) - 24)
    modal: true
    focus: true
    visible: IssueDialogs.reportOpen
    closePolicy: controller.busy ? Popup.NoAutoClose : Popup.CloseOnEscape
    title: "Report an issue"
    readonly property bool narrow: (parent ? parent.width : 560) < 480
    padding: narrow ? 16 : 22
    topPadding: 12

    onAboutToShow: {
        controller.reset()
        summaryField.text = ""
        descriptionField.text = ""
    }
    onOpened: firstChoice.forceActiveFocus()
    onClosed: IssueDialogs.close()

    ReportIssueController {
        id: controller
        // The overlay covers the window's whole content area.
        viewportWidth: dialog.parent ? dialog.parent.width : 0
        viewportHeight: dialog.parent ? dialog.parent.height : 0
        onSent: dialog.close()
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
        implicitHeight: fields.implicitHeight
        contentWidth: width
        contentHeight: fields.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: fields
            width: scroller.width
            spacing: 8

            // The error box when sending failed.
            Rectangle {
                objectName: "reportFormError"
                visible: controller.formError !== ""
                Layout.fillWidth: true
                implicitHeight: errorRow.implicitHeight + 20
                radius: 12
                color: Theme.tint(Theme.danger, Theme.dark ? 0.25 : 0.1)
                border.color: Theme.alpha(Theme.danger, 0.5)
                Accessible.role: Accessible.AlertMessage
                Accessible.name: controller.formError
                RowLayout {
                    id: errorRow
                    x: 12; y: 10
                    width: parent.width - 24
                    spacing: 10
                    Icon { name: "alert"; color: Theme.accentText(Theme.danger); Layout.alignment: Qt.AlignTop }
                    Text {
                        Layout.fillWidth: true
                        text: controller.formError
                        wrapMode: Text.Wrap
                        color: Theme.text
                        font.pixelSize: 15
                    }
                }
            }

            Text {
                Layout.fillWidth: true
                text: "Your device, screen size, and connection details are attached automatically — just tell us what went wrong."
                wrapMode: Text.Wrap
                color: Theme.textMuted
                font.pixelSize: 15
            }

            Text { text: "What kind of issue?"; font.weight: Font.Bold; color: Theme.text; Layout.topMargin: 6 }
            Flow {
                id: kinds
                Layout.fillWidth: true
                spacing: 6
                Accessible.role: Accessible.Grouping
                Accessible.name: "What kind of issue?"
                Repeater {
                    id: kindRepeater
                    model: controller.categories
                    delegate: AbstractButton {
                        id: kind
                        required property var modelData
                        required property int index
                        readonly property bool chosen: controller.category === modelData.id
                        objectName: "kind-" + modelData.id
                        text: modelData.label
                        hoverEnabled: true
                        focusPolicy: Qt.StrongFocus
                        implicitHeight: 38
                        implicitWidth: kindLabel.implicitWidth + 30
                        Accessible.role: Accessible.RadioButton
                        Accessible.name: modelData.label
                        Accessible.checked: chosen
                        Component.onCompleted: if (index === 0) dialog.firstChoiceItem = kind
                        onClicked: controller.category = modelData.id
                        Keys.onReturnPressed: controller.category = modelData.id
                        Keys.onEnterPressed: controller.category = modelData.id
                        // Arrows move the choice along the list, like any radio group.
                        function step(by) {
                            const list = controller.categories
                            const next = (index + by + list.length) % list.length
                            controller.category = list[next].id
                            const target = kindRepeater.itemAt(next)
                            if (target) target.forceActiveFocus(Qt.TabFocusReason)
                        }
                        Keys.onLeftPressed: step(-1)
                        Keys.onUpPressed: step(-1)
                        Keys.onRightPressed: step(1)
                        Keys.onDownPressed: step(1)
                        contentItem: Text {
                            id: kindLabel
                            text: kind.text
                            horizontalAlignment: Text.AlignHCenter
                            verticalAlignment: Text.AlignVCenter
                            font.weight: Font.Bold
                            font.pixelSize: 15
                            color: kind.chosen ? Theme.primaryText : Theme.text
                        }
                        background: Rectangle {
                            radius: height / 2
                            color: kind.chosen ? (kind.hovered ? Theme.primaryHover : Theme.primaryFill)
                                 : kind.hovered ? Theme.alpha(Theme.primary, 0.1) : Theme.surfaceAlt
                            border.width: kind.visualFocus ? 2 : 1
                            border.color: kind.visualFocus ? Theme.primaryInk : Theme.border
                            Rectangle {
                                anchors.fill: parent
                                anchors.margins: -4
                                radius: height / 2
                                color: "transparent"
                                border.width: 2
                                border.color: Theme.primaryInk
                                visible: kind.visualFocus
                            }
                        }
                    }
                }
            }

            Text { text: "Summary"; font.weight: Font.Bold; color: Theme.text; Layout.topMargin: 6 }
            TextField {
                id: summaryField
                objectName: "reportSummary"
                Layout.fillWidth: true
                placeholderText: "e.g. Chess board froze after my move"
                maximumLength: controller.summaryMax
                leftPadding: 14
                rightPadding: 14
                color: Theme.text
                placeholderTextColor: Theme.textMuted
                selectionColor: Theme.primary
                selectedTextColor: Theme.primaryText
                font.pixelSize: 16
                Accessible.name: "Summary"
                onTextEdited: controller.summary = text
                onAccepted: controller.submit()
                background: Rectangle {
                    implicitHeight: 44
                    radius: 12
                    color: Theme.surfaceAlt
                    border.width: summaryField.activeFocus || controller.summaryError !== "" ? 2 : 1
                    border.color: controller.summaryError !== "" ? Theme.accentText(Theme.danger)
                                : summaryField.activeFocus ? Theme.primaryInk : Theme.border
                }
            }
            Text {
                objectName: "reportSummaryError"
                visible: controller.summaryError !== ""
                text: controller.summaryError
                color: Theme.accentText(Theme.danger)
                font.pixelSize: 14
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }

            Text { text: "What happened?"; font.weight: Font.Bold; color: Theme.text; Layout.topMargin: 6 }
            ScrollView {
                id: descriptionScroll
                Layout.fillWidth: true
                // Five lines of text.
                Layout.preferredHeight: Math.ceil(descriptionMetrics.height * 5) + descriptionField.topPadding + descriptionField.bottomPadding
                TextArea {
                    id: descriptionField
                    objectName: "reportDescription"
                    placeholderText: "What did you do, and what did you expect to happen?"
                    wrapMode: TextEdit.Wrap
                    leftPadding: 14
                    rightPadding: 14
                    topPadding: 10
                    bottomPadding: 10
                    color: Theme.text
                    placeholderTextColor: Theme.textMuted
                    selectionColor: Theme.primary
                    selectedTextColor: Theme.primaryText
                    font.pixelSize: 16
                    Accessible.name: "What happened?"
                    // Tab moves on, like every other field; line breaks are typed with Enter.
                    KeyNavigation.priority: KeyNavigation.BeforeItem
                    KeyNavigation.tab: cancelButton
                    KeyNavigation.backtab: summaryField
                    // Enter starts a new line; Ctrl+Enter sends.
                    Keys.onPressed: (event) => {
                        if ((event.key === Qt.Key_Return || event.key === Qt.Key_Enter) && (event.modifiers & Qt.ControlModifier)) {
                            controller.submit()
                            event.accepted = true
                        }
                    }
                    onTextChanged: {
                        if (length > controller.descriptionMax) {
                            const cursor = cursorPosition
                            remove(controller.descriptionMax, length)
                            cursorPosition = Math.min(cursor, length)
                        }
                        controller.description = text
                    }
                    background: Rectangle {
                        radius: 12
                        color: Theme.surfaceAlt
                        border.width: descriptionField.activeFocus || controller.descriptionError !== "" ? 2 : 1
                        border.color: controller.descriptionError !== "" ? Theme.accentText(Theme.danger)
                                    : descriptionField.activeFocus ? Theme.primaryInk : Theme.border
                    }
                }
            }
            FontMetrics { id: descriptionMetrics; font: descriptionField.font }
            Text {
                objectName: "reportDescriptionError"
                visible: controller.descriptionError !== ""
                text: controller.descriptionError
                color: Theme.accentText(Theme.danger)
                font.pixelSize: 14
                Layout.fillWidth: true
                wrapMode: Text.Wrap
                Accessible.role: Accessible.AlertMessage
                Accessible.name: text
            }
        }
    }

    property Item firstChoiceItem: null
    readonly property Item firstChoice: firstChoiceItem ? firstChoiceItem : summaryField

    footer: Item {
        implicitHeight: buttons.implicitHeight + 36
        FocusScroller { flickable: scroller }
        RowLayout {
            id: buttons
            anchors { right: parent.right; rightMargin: dialog.narrow ? 16 : 22; verticalCenter: parent.verticalCenter }
            spacing: 10
            AppButton {
                id: cancelButton
                objectName: "reportCancel"
                variant: "secondary"
                text: "Cancel"
                enabled: !controller.busy
                onClicked: dialog.close()
            }
            AppButton {
                id: sendButton
                objectName: "reportSend"
                text: "Send report"
                iconName: controller.busy ? "" : "send"
                leftPadding: controller.busy ? 44 : 16
                onClicked: controller.submit()
                Accessible.description: controller.busy ? "Sending" : ""
                Icon {
                    id: spinner
                    visible: controller.busy
                    name: "refresh"
                    size: 18
                    color: sendButton.fg
                    x: 16
                    anchors.verticalCenter: parent.verticalCenter
                    RotationAnimator on rotation {
                        running: controller.busy && dialog.visible
                        from: 0; to: 360; duration: 900
                        loops: Animation.Infinite
                    }
                }
            }
        }
    }
}
