import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The frame of the sign-in screens: a backdrop with three soft circles and a centred panel
// with the brand, a card (title, subtitle, the form) and an optional footer line, then a
// way back to the games. Scrolls when the window is too short for the card.
Item {
    id: layout
    property string title
    property string subtitle
    property string footerText
    property string footerLink
    property string footerTarget
    default property alias form: formColumn.data

    Rectangle { anchors.fill: parent; color: Theme.background }
    Repeater {
        model: [
            { x: -0.12, y: -0.1, s: 0.55, c: "#a855f7" },
            { x: 0.72, y: 0.05, s: 0.42, c: "#ec4899" },
            { x: 0.3, y: 0.72, s: 0.5, c: "#0ea5e9" }
        ]
        delegate: Rectangle {
            required property var modelData
            readonly property real side: modelData.s * Math.max(layout.width, layout.height)
            x: modelData.x * layout.width
            y: modelData.y * layout.height
            width: side; height: side; radius: side / 2
            color: Theme.alpha(modelData.c, Theme.dark ? 0.13 : 0.11)
        }
    }

    Flickable {
        id: scroll
        objectName: "authScroll"
        anchors.fill: parent
        contentWidth: width
        contentHeight: Math.max(height, panel.implicitHeight + 48)
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar { policy: ScrollBar.AsNeeded }

        ColumnLayout {
            id: panel
            width: Math.min(460, scroll.width - 24)
            x: (scroll.width - width) / 2
            y: Math.max(24, (scroll.contentHeight - implicitHeight) / 2)
            spacing: 16

            AbstractButton {
                id: brand
                objectName: "authBrand"
                Layout.alignment: Qt.AlignHCenter
                Accessible.name: "Quorvy"
                Accessible.role: Accessible.Link
                onClicked: Router.navigate("/")
                contentItem: Row {
                    spacing: 10
                    Picture { kind: "favicon"; size: 40; anchors.verticalCenter: parent.verticalCenter; Accessible.name: "Quorvy" }
                    Text {
                        text: "Quorvy"
                        font.family: Theme.headingFont; font.pixelSize: 30; font.weight: Font.Bold
                        color: Theme.text
                        anchors.verticalCenter: parent.verticalCenter
                    }
                }
                background: Rectangle {
                    x: -6; y: -4; width: parent.width + 12; height: parent.height + 8
                    radius: 12; color: "transparent"
                    border.width: 2; border.color: Theme.primaryInk
                    visible: brand.visualFocus
                }
            }

            Rectangle {
                Layout.fillWidth: true
                implicitHeight: cardColumn.implicitHeight + 2 * cardColumn.padding
                radius: 22
                color: Theme.surface
                border.color: Theme.border
                ColumnLayout {
                    id: cardColumn
                    readonly property int padding: layout.width < 420 ? 20 : 28
                    x: padding; y: padding
                    width: parent.width - 2 * padding
                    spacing: 6
                    Text {
                        objectName: "authTitle"
                        Layout.fillWidth: true
                        text: layout.title
                        wrapMode: Text.Wrap
                        font.family: Theme.headingFont; font.pixelSize: layout.width < 420 ? 26 : 30; font.weight: Font.Bold
                        color: Theme.text
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        Layout.fillWidth: true
                        Layout.bottomMargin: 10
                        text: layout.subtitle
                        wrapMode: Text.Wrap
                        font.pixelSize: 15
                        color: Theme.textMuted
                    }
                    ColumnLayout {
                        id: formColumn
                        Layout.fillWidth: true
                        spacing: 10
                    }
                }
            }

            Row {
                Layout.alignment: Qt.AlignHCenter
                visible: layout.footerText !== ""
                spacing: 0
                Text { text: layout.footerText; color: Theme.textMuted; font.pixelSize: 15; anchors.verticalCenter: parent.verticalCenter }
                AuthLink { text: layout.footerLink; target: layout.footerTarget; anchors.verticalCenter: parent.verticalCenter }
            }
            AuthLink {
                objectName: "backToGames"
                Layout.alignment: Qt.AlignHCenter
                text: "Back to games"
                iconName: "arrow-left"
                muted: true
                target: "/"
            }
        }
    }
    FocusScroller { flickable: scroll }
}
