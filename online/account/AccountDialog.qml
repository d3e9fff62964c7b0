import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The small dialog frame of the account dialogs: title, a scrolling body and a footer row
// with "Cancel" and the dialog's own action. Escape closes it.
Dialog {
    id: dialog
    default property alias body: bodyColumn.data
    property alias footerItems: footerRow.data
    property bool busy: false

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(460, (parent ? parent.width : 460) - 24)
    height: Math.min(implicitHeight, (parent ? parent.height : implicitHeight) - 24)
    modal: true
    focus: true
    closePolicy: busy ? Popup.NoAutoClose : Popup.CloseOnEscape
    padding: 22
    topPadding: 12
    Overlay.modal: Rectangle { color: Theme.alpha("#000000", 0.45) }

    background: Rectangle { radius: 22; color: Theme.surface; border.color: Theme.border }
    header: Text {
        text: dialog.title
        padding: 22
        bottomPadding: 0
        wrapMode: Text.Wrap
        font.family: Theme.headingFont; font.pixelSize: 26; font.weight: Font.Bold
        color: Theme.text
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    contentItem: Flickable {
        id: scroll
        objectName: dialog.objectName + "Body"
        implicitHeight: bodyColumn.implicitHeight
        contentWidth: width
        contentHeight: bodyColumn.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }
        ColumnLayout {
            id: bodyColumn
            width: scroll.width
            spacing: 10
        }
    }
    FocusScroller { flickable: scroll }
    footer: Item {
        implicitHeight: footerRow.implicitHeight + 22
        RowLayout {
            id: footerRow
            anchors { right: parent.right; rightMargin: 22; top: parent.top }
            spacing: 10
        }
    }
}
