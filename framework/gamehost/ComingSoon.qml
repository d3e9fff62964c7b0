import QtQuick
import QtQuick.Layouts
import Quorvy

// The frame a game opens in while its own screen is still being built: its emblem,
// name and tagline in its colours, and an honest note that it is not playable yet.
Item {
    id: frame
    property var game: ({})
    readonly property color accent: game.accent || Theme.primary
    implicitHeight: column.implicitHeight + 56

    ColumnLayout {
        id: column
        x: Math.max(16, (parent.width - 880) / 2)
        y: 24
        width: Math.min(880, parent.width - 32)
        spacing: 18

        RowLayout {
            spacing: 14
            Layout.fillWidth: true
            IconButton { iconName: "arrow-left"; label: frame.game.id ? "Back to games" : "Back"; onClicked: Router.navigate("/") }
            Picture { kind: "games"; key: frame.game.id || ""; size: 56; visible: !!frame.game.id }
            ColumnLayout {
                spacing: 0
                Layout.fillWidth: true
                Text {
                    text: frame.game.name || "Coming soon"
                    Layout.fillWidth: true
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    lineHeight: 0.9
                    elide: Text.ElideRight
                    font.family: Theme.headingFont; font.pixelSize: frame.width > 480 ? 32 : 24; font.weight: Font.Bold
                    color: Theme.text
                }
                Text {
                    text: frame.game.tagline || ""
                    visible: text !== ""
                    Layout.fillWidth: true
                    wrapMode: Text.Wrap
                    color: Theme.textMuted
                }
            }
        }

        Rectangle {
            Layout.fillWidth: true
            implicitHeight: inner.implicitHeight + 64
            radius: 28
            color: Theme.tint(frame.accent, Theme.dark ? 0.16 : 0.08)
            border.color: Theme.alpha(frame.accent, 0.35)

            ColumnLayout {
                id: inner
                anchors.centerIn: parent
                width: parent.width - 48
                spacing: 12
                Picture {
                    kind: "games"; key: frame.game.id || ""; size: 128
                    visible: !!frame.game.id
                    Layout.alignment: Qt.AlignHCenter
                }
                Text {
                    text: "Coming soon"
                    Layout.alignment: Qt.AlignHCenter
                    font.family: Theme.headingFont; font.pixelSize: 30; font.weight: Font.Bold
                    color: Theme.accentText(frame.accent)
                }
                Text {
                    text: frame.game.id ? "This game is still being built. Try another game for now — it will be ready to play in a later update."
                                        : "This screen is still being built. It will be ready in a later update."
                    Layout.fillWidth: true
                    Layout.maximumWidth: 520
                    Layout.alignment: Qt.AlignHCenter
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.text
                }
                AppButton {
                    text: "Back to games"
                    iconName: "gamepad"
                    accent: frame.accent
                    Layout.alignment: Qt.AlignHCenter
                    Layout.topMargin: 6
                    onClicked: Router.navigate("/")
                }
            }
        }
    }
}
