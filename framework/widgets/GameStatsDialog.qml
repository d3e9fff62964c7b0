import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// One game's stats: the device leaderboard over all variants, and my recent plays.
Dialog {
    id: dialog
    property var game: ({})
    property bool loading: true
    property var board: []
    property var plays: []
    readonly property color accent: game.accent || Theme.primary
    readonly property color ink: Theme.accentText(accent)
    /// A row without a profile is a guest typed at set-up (no id: null or undefined).
    function isGuest(row) { return row.profileId === null || row.profileId === undefined }
    readonly property var myId: AppStore.activeProfile ? AppStore.activeProfile.id : null
    readonly property var myPlays: myId === null ? plays : plays.filter(p => p.profileId === myId)

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(560, (parent ? parent.width : 560) - 24)
    height: Math.min(620, (parent ? parent.height : 620) - 40)
    modal: true
    // The dialog takes the keyboard while open, so Escape closes it.
    focus: true
    title: (game.name || "") + " — Stats"
    padding: 18

    onAboutToShow: {
        loading = true
        const both = Results.gameStats(game.id || "")
        board = both.leaderboard
        plays = both.history
        loading = false
        tabs.currentIndex = 0
    }

    background: Rectangle { radius: 22; color: Theme.surface; border.color: Theme.border }
    header: RowLayout {
        spacing: 8
        Text {
            Layout.fillWidth: true
            Layout.margins: 18
            Layout.bottomMargin: 0
            text: dialog.title
            elide: Text.ElideRight
            font.family: Theme.headingFont; font.pixelSize: 24; font.weight: Font.Bold
            color: Theme.text
        }
        IconButton { Layout.rightMargin: 10; Layout.topMargin: 10; iconName: "close"; label: "Close"; onClicked: dialog.close() }
    }

    contentItem: ColumnLayout {
        spacing: 12
        TabBar {
            id: tabs
            Layout.fillWidth: true
            background: null
            Repeater {
                model: [{ label: "Leaderboard", icon: "trophy" }, { label: "My history", icon: "timer" }]
                delegate: TabButton {
                    required property var modelData
                    required property int index
                    id: tab
                    Accessible.name: modelData.label
                    contentItem: Row {
                        spacing: 6
                        Icon { name: modelData.icon; size: 16; color: tabs.currentIndex === index ? dialog.ink : Theme.textMuted; anchors.verticalCenter: parent.verticalCenter }
                        Text { text: modelData.label; font.weight: Font.Bold; color: tabs.currentIndex === index ? dialog.ink : Theme.textMuted; anchors.verticalCenter: parent.verticalCenter }
                    }
                    background: Item {
                        Rectangle { height: 3; width: parent.width; anchors.bottom: parent.bottom; color: tabs.currentIndex === index ? dialog.ink : "transparent" }
                        Rectangle {
                            anchors.fill: parent
                            radius: 8
                            color: "transparent"
                            border.width: 2
                            border.color: dialog.ink
                            visible: tab.visualFocus
                        }
                    }
                }
            }
        }
        Text { visible: dialog.loading; text: "Loading…"; color: Theme.textMuted }
        StackLayout {
            visible: !dialog.loading
            Layout.fillWidth: true
            Layout.fillHeight: true
            currentIndex: tabs.currentIndex

            ListView {
                clip: true
                model: dialog.board
                spacing: 6
                Column {
                    visible: dialog.board.length === 0
                    anchors.centerIn: parent
                    spacing: 8
                    Icon { name: "trophy"; size: 36; color: dialog.ink; anchors.horizontalCenter: parent.horizontalCenter }
                    Text { text: "No scores yet — be the first!"; color: Theme.textMuted }
                }
                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    readonly property bool mine: !dialog.isGuest(modelData) && modelData.profileId === dialog.myId
                    width: ListView.view.width
                    height: 52
                    radius: 14
                    color: mine ? Theme.alpha(dialog.accent, 0.16) : Theme.surfaceAlt
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 12; anchors.rightMargin: 14
                        spacing: 10
                        Item {
                            width: 28; height: 28
                            Icon { visible: index < 3; anchors.centerIn: parent; name: "crown"; color: ["#f59e0b", "#94a3b8", "#b45309"][Math.min(index, 2)] }
                            Text { visible: index >= 3; anchors.centerIn: parent; text: index + 1; font.weight: Font.Bold; color: Theme.textMuted }
                        }
                        Avatar { avatarKey: modelData.avatarKey; size: 32 }
                        Text { text: modelData.playerName; font.weight: Font.Bold; color: Theme.text; elide: Text.ElideRight; Layout.fillWidth: true }
                        Chip { objectName: "guestTag"; visible: dialog.isGuest(modelData); text: "guest"; tone: Theme.textMuted }
                        Chip { visible: mine; text: "you"; tone: dialog.accent }
                        Text { text: modelData.bestScore; font.family: Theme.headingFont; font.pixelSize: 20; font.weight: Font.Bold; color: dialog.ink }
                    }
                }
            }
            ListView {
                clip: true
                model: dialog.myPlays
                spacing: 6
                Text {
                    visible: dialog.myPlays.length === 0
                    anchors.centerIn: parent
                    text: "You haven't played this game yet."
                    color: Theme.textMuted
                }
                delegate: Rectangle {
                    required property var modelData
                    width: ListView.view.width
                    height: 48
                    radius: 14
                    color: Theme.surfaceAlt
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 14; anchors.rightMargin: 14
                        spacing: 10
                        Row {
                            Layout.preferredWidth: 96
                            spacing: 4
                            Icon { visible: modelData.isWinner || modelData.outcome === "win"; name: "crown"; size: 16; color: "#f59e0b"; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: Results.outcomeLabel(modelData.outcome); font.weight: Font.Bold; color: modelData.outcome === "win" ? Theme.accentText(Theme.success) : Theme.text; anchors.verticalCenter: parent.verticalCenter }
                        }
                        Text { text: Widgets.variantLabel(modelData.variant); color: Theme.textMuted; Layout.fillWidth: true; elide: Text.ElideRight }
                        Text { text: modelData.score; font.weight: Font.Bold; color: Theme.text }
                        Text { text: Results.relativeTime(modelData.playedAt); color: Theme.textMuted; font.pixelSize: 13 }
                    }
                }
            }
        }
    }
}
