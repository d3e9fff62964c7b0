import QtQuick
import Quorvy

// History and leaderboards of the active profile. Results are not recorded yet, so the
// screen shows its empty state.
Item {
    implicitHeight: 420
    Column {
        x: Math.max(16, (parent.width - 1000) / 2)
        y: 28
        width: Math.min(1000, parent.width - 32)
        spacing: 12
        Row {
            spacing: 12
            IconButton { iconName: "arrow-left"; label: "Back"; onClicked: Router.back() || Router.navigate("/") }
            Text {
                text: "History & Leaderboard"
                font.family: Theme.headingFont; font.pixelSize: 34; font.weight: Font.Bold
                color: Theme.text
                anchors.verticalCenter: parent.verticalCenter
            }
        }
        Rectangle {
            width: parent.width
            height: 180
            radius: 22
            color: Theme.surface
            border.color: Theme.border
            Column {
                anchors.centerIn: parent
                spacing: 10
                Icon { name: "trophy"; size: 40; color: Theme.primary; anchors.horizontalCenter: parent.horizontalCenter }
                Text {
                    text: "No games played yet"
                    font.family: Theme.headingFont; font.pixelSize: 22; font.weight: Font.Bold
                    color: Theme.text
                    anchors.horizontalCenter: parent.horizontalCenter
                }
            }
        }
    }
}
