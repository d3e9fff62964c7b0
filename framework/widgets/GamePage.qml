import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The frame of every game screen: back, emblem, name and tagline, the stats button,
// an optional heads-up strip and the content, tinted with the game's accent.
Item {
    id: page
    property var game: ({})
    property var backAction: null
    default property alias content: contentColumn.data
    property alias hud: hudRow.data
    readonly property color accent: game.accent || Theme.primary
    implicitHeight: column.implicitHeight + 48

    Rectangle {
        anchors.fill: parent
        color: Theme.alpha(page.accent, Theme.dark ? 0.06 : 0.04)
    }

    ColumnLayout {
        id: column
        x: Math.max(12, (parent.width - 1120) / 2)
        y: 18
        width: Math.min(1120, parent.width - 24)
        spacing: 16

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: bar.implicitHeight + 24
            radius: 22
            color: Theme.tint(page.accent, Theme.dark ? 0.18 : 0.1)
            border.color: Theme.alpha(page.accent, 0.3)
            ColumnLayout {
                id: bar
                x: 12; y: 12
                width: parent.width - 24
                spacing: 10
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 10
                    IconButton {
                        iconName: "arrow-left"
                        label: "Back"
                        onClicked: page.backAction ? page.backAction() : Router.navigate("/")
                    }
                    Picture { kind: "games"; key: page.game.id || ""; size: page.width > 480 ? 60 : 40; Accessible.ignored: true }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: -4
                        Text {
                            Layout.fillWidth: true
                            text: page.game.name || ""
                            // Long names ("Times Table Trainer") wrap onto a second line on
                            // narrow windows instead of being cut.
                            wrapMode: Text.WordWrap
                            maximumLineCount: 2
                            lineHeight: 0.9
                            elide: Text.ElideRight
                            font.family: Theme.headingFont; font.pixelSize: page.width > 480 ? 26 : 22; font.weight: Font.Bold
                            color: Theme.text
                            Accessible.role: Accessible.Heading
                        }
                        Text {
                            Layout.fillWidth: true
                            text: page.game.tagline || ""
                            elide: Text.ElideRight
                            font.pixelSize: 14
                            color: Theme.textMuted
                            visible: page.width > 420
                        }
                    }
                    IconButton {
                        id: statsButton
                        objectName: "statsButton"
                        iconName: "trophy"
                        label: "Leaderboard and history"
                        iconColor: Theme.accentText(page.accent)
                        onClicked: statsDialog.open()
                    }
                }
                Flow {
                    id: hudRow
                    Layout.fillWidth: true
                    spacing: 8
                    visible: children.length > 0
                }
            }
        }
        Column {
            id: contentColumn
            Layout.fillWidth: true
            Layout.preferredHeight: implicitHeight
            spacing: 16
        }
    }

    GameStatsDialog { id: statsDialog; game: page.game }
    FocusReturn { popup: statsDialog; fallback: statsButton }
}
