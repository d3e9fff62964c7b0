import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// History & Leaderboard: summary of the active profile's progress, its recent rounds,
// and the device leaderboards per game and mode.
Item {
    id: page
    implicitHeight: column.implicitHeight + 56
    StatsController { id: controller }
    readonly property var myId: AppStore.activeProfile ? AppStore.activeProfile.id : null

    Column {
        id: column
        x: Math.max(16, (parent.width - 1000) / 2)
        y: 24
        width: Math.min(1000, parent.width - 32)
        spacing: 18

        Row {
            id: titleRow
            width: parent.width
            spacing: 12
            IconButton { id: backButton; iconName: "arrow-left"; label: "Back to games"; onClicked: Router.navigate("/") }
            Column {
                objectName: "statsTitle"
                width: titleRow.width - backButton.width - titleRow.spacing
                anchors.verticalCenter: parent.verticalCenter
                // On a phone-sized window the title wraps instead of running off the edge.
                Text {
                    width: parent.width
                    text: "History & Leaderboard"
                    wrapMode: Text.WordWrap
                    lineHeight: 0.85
                    font.family: Theme.headingFont; font.pixelSize: Viewport.narrow ? 26 : 34; font.weight: Font.Bold
                    color: Theme.text
                }
                Text { width: parent.width; text: controller.subtitle; color: Theme.textMuted; wrapMode: Text.Wrap }
            }
        }

        Grid {
            width: parent.width
            columns: Viewport.smallScreen ? 2 : 4
            spacing: 12
            Repeater {
                model: [{ label: "Games played", value: controller.gamesPlayed, icon: "gamepad" },
                        { label: "Different games", value: controller.differentGames, icon: "sparkles" },
                        { label: "Cleared on hard+", value: controller.cleared, icon: "crown" },
                        { label: "New to try", value: controller.newToTry, icon: "star" }]
                delegate: Rectangle {
                    required property var modelData
                    width: (parent.width - (parent.columns - 1) * 12) / parent.columns
                    height: 96
                    radius: 20
                    color: Theme.surface
                    border.color: Theme.border
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.label + ": " + modelData.value
                    Icon { name: modelData.icon; color: Theme.primaryInk; x: 16; y: 16 }
                    Text { x: 16; y: 40; text: modelData.value; font.family: Theme.headingFont; font.pixelSize: 30; font.weight: Font.Bold; color: Theme.text }
                    Text {
                        x: 48; y: 17
                        width: parent.width - 56
                        text: modelData.label
                        elide: Text.ElideRight
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 11
                        color: Theme.textMuted; font.pixelSize: 14; font.weight: Font.DemiBold
                    }
                }
            }
        }

        TabBar {
            id: tabs
            width: parent.width
            background: null
            Repeater {
                model: ["Recent history", "Leaderboards"]
                delegate: TabButton {
                    required property string modelData
                    required property int index
                    id: tab
                    objectName: index === 1 ? "leaderboardsTab" : "historyTab"
                    width: implicitWidth
                    Accessible.name: modelData
                    contentItem: Text { text: modelData; font.weight: Font.Bold; color: tabs.currentIndex === index ? Theme.primaryInk : Theme.textMuted; padding: 6 }
                    background: Item {
                        Rectangle { height: 3; width: parent.width; anchors.bottom: parent.bottom; color: tabs.currentIndex === index ? Theme.primaryInk : "transparent" }
                        Rectangle { anchors.fill: parent; radius: 8; color: "transparent"; border.width: 2; border.color: Theme.primaryInk; visible: tab.visualFocus }
                    }
                }
            }
        }

        // Recent history
        Column {
            visible: tabs.currentIndex === 0
            width: parent.width
            spacing: 8
            Text { visible: !controller.historyLoaded; text: "Loading history…"; color: Theme.textMuted }
            Column {
                visible: controller.historyLoaded && controller.history.length === 0
                width: parent.width
                spacing: 8
                topPadding: 24
                Icon { name: "sparkles"; size: 36; color: Theme.primaryInk; anchors.horizontalCenter: parent.horizontalCenter }
                Text {
                    width: parent.width
                    text: "No games played yet. Pick a game and your history will show up here!"
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.Wrap
                    color: Theme.textMuted
                }
            }
            Repeater {
                model: controller.history
                delegate: Rectangle {
                    required property var modelData
                    width: parent.width
                    height: 62
                    radius: 16
                    color: Theme.surface
                    border.color: Theme.border
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 10; anchors.rightMargin: 14
                        spacing: 12
                        Rectangle {
                            width: 44; height: 44; radius: 12
                            color: Theme.alpha(modelData.accent, 0.18)
                            Picture { anchors.centerIn: parent; kind: "games"; key: modelData.known ? modelData.gameId : ""; size: 34 }
                        }
                        Column {
                            Layout.fillWidth: true
                            Row {
                                spacing: 6
                                Text { text: modelData.gameName; font.weight: Font.Bold; color: Theme.text }
                                Chip { visible: modelData.online; text: "online"; tone: Theme.info }
                            }
                            // On a narrow window the time moves under the game's name, so it is never lost.
                            Text {
                                width: parent.width
                                elide: Text.ElideRight
                                text: modelData.variantLabel
                                      + (Viewport.smallScreen ? (modelData.variantLabel ? " · " : "") + Results.relativeTime(modelData.playedAt) : "")
                                color: Theme.textMuted; font.pixelSize: 13
                            }
                        }
                        Row {
                            spacing: 4
                            // A win against the computer earned its crown as a table winner does.
                            Icon { visible: modelData.isWinner || modelData.outcome === "win"; name: "crown"; size: 16; color: "#f59e0b"; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: Results.outcomeLabel(modelData.outcome, true); font.weight: Font.Bold; color: modelData.outcome === "win" ? Theme.accentText(Theme.success) : Theme.text; anchors.verticalCenter: parent.verticalCenter }
                        }
                        Text { text: modelData.score; font.family: Theme.headingFont; font.pixelSize: 20; font.weight: Font.Bold; color: Theme.primaryInk; Layout.preferredWidth: 56; horizontalAlignment: Text.AlignRight }
                        Text { visible: !Viewport.smallScreen; text: Results.relativeTime(modelData.playedAt); color: Theme.textMuted; font.pixelSize: 13; Layout.preferredWidth: 110; horizontalAlignment: Text.AlignRight }
                    }
                }
            }
        }

        // Where the leaderboard comes from: this device or one of the user's rooms.
        Flow {
            objectName: "leaderboardSources"
            visible: tabs.currentIndex === 1 && controller.rooms.length > 0
            width: parent.width
            spacing: 6
            Accessible.role: Accessible.PageTabList
            Accessible.name: "Leaderboard source"
            Repeater {
                model: [{ id: "", name: "This device", emoji: "" }].concat(controller.rooms)
                delegate: FilterChip {
                    required property var modelData
                    objectName: "leaderboardSource-" + (modelData.id || "device")
                    text: (modelData.emoji ? modelData.emoji + " " : "") + modelData.name
                    chosen: controller.source === modelData.id
                    onClicked: controller.source = modelData.id
                }
            }
        }

        // A room's leaderboard for one online game
        Column {
            objectName: "roomLeaderboard"
            visible: tabs.currentIndex === 1 && controller.source !== ""
            width: parent.width
            spacing: 12
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: controller.roomGames
                    delegate: FilterChip {
                        required property var modelData
                        objectName: "roomGame-" + modelData.id
                        text: modelData.name
                        chosen: controller.roomGame === modelData.id
                        onClicked: controller.roomGame = modelData.id
                    }
                }
            }
            Text { visible: controller.roomBoardLoading; text: "Loading room leaderboard…"; color: Theme.textMuted }
            Text {
                visible: !controller.roomBoardLoading && controller.roomBoard.length === 0
                width: parent.width
                text: "No online games played in this room yet."
                wrapMode: Text.Wrap
                color: Theme.textMuted
            }
            Repeater {
                model: controller.roomBoard
                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    width: parent.width
                    height: 60
                    radius: 16
                    color: modelData.mine ? Theme.alpha(Theme.primary, 0.16) : index < 3 ? Theme.alpha("#f59e0b", 0.1) : Theme.surface
                    border.color: Theme.border
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 14; anchors.rightMargin: 16
                        spacing: 12
                        Item {
                            width: 28; height: 28
                            Icon { visible: index < 3; anchors.centerIn: parent; name: "crown"; color: ["#f59e0b", "#94a3b8", "#b45309"][Math.min(index, 2)] }
                            Text { visible: index >= 3; anchors.centerIn: parent; text: modelData.rank; font.weight: Font.Bold; color: Theme.textMuted }
                        }
                        Avatar { avatarKey: modelData.avatarKey; size: 36 }
                        Column {
                            Layout.fillWidth: true
                            Row {
                                spacing: 6
                                Text { text: modelData.displayName; font.weight: Font.Bold; color: Theme.text }
                                Chip { visible: modelData.mine; text: "you"; tone: Theme.primary }
                            }
                            Text { text: Widgets.playsAndWins(modelData.plays, modelData.wins); color: Theme.textMuted; font.pixelSize: 13 }
                        }
                        Text { text: modelData.winRate; font.family: Theme.headingFont; font.pixelSize: 22; font.weight: Font.Bold; color: Theme.primaryInk }
                    }
                }
            }
        }

        // Leaderboards of this device
        Column {
            visible: tabs.currentIndex === 1 && controller.source === ""
            width: parent.width
            spacing: 12
            Text { visible: !controller.boardsLoaded; text: "Loading leaderboards…"; color: Theme.textMuted }
            Column {
                visible: controller.boardsLoaded && controller.boardGames.length === 0
                width: parent.width
                spacing: 8
                topPadding: 24
                Icon { name: "trophy"; size: 36; color: Theme.primaryInk; anchors.horizontalCenter: parent.horizontalCenter }
                Text { width: parent.width; text: "No scores yet. Play a game to start the leaderboard!"; horizontalAlignment: Text.AlignHCenter; wrapMode: Text.Wrap; color: Theme.textMuted }
            }
            Flow {
                width: parent.width
                spacing: 8
                Repeater {
                    model: controller.boardGames
                    delegate: AbstractButton {
                        id: gameChoice
                        required property var modelData
                        readonly property bool chosen: controller.selectedGame === modelData.id
                        checkable: true
                        checked: chosen
                        implicitHeight: 44
                        implicitWidth: gr.implicitWidth + 20
                        Accessible.name: modelData.name
                        onClicked: controller.selectedGame = modelData.id
                        background: Rectangle {
                            radius: 22
                            color: gameChoice.chosen ? Theme.alpha(gameChoice.modelData.accent, 0.22) : Theme.surface
                            border.width: gameChoice.chosen || gameChoice.visualFocus ? 2 : 1
                            border.color: gameChoice.chosen || gameChoice.visualFocus ? Theme.accentText(gameChoice.modelData.accent) : Theme.border
                        }
                        contentItem: Row {
                            id: gr
                            spacing: 8
                            Picture { kind: "games"; key: gameChoice.modelData.id; size: 28; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: gameChoice.modelData.name; font.weight: Font.Bold; color: Theme.text; anchors.verticalCenter: parent.verticalCenter }
                        }
                    }
                }
            }
            Flow {
                visible: controller.variants.length > 1
                width: parent.width
                spacing: 6
                Repeater {
                    model: [""].concat(controller.variants)
                    delegate: FilterChip {
                        required property string modelData
                        text: modelData === "" ? "All modes" : Widgets.variantLabel(modelData)
                        chosen: controller.selectedVariant === modelData
                        onClicked: controller.selectedVariant = modelData
                    }
                }
            }
            Text {
                visible: controller.boardGames.length > 0 && controller.leaderboard.length === 0
                text: "No scores for this mode yet."
                color: Theme.textMuted
            }
            Repeater {
                model: controller.leaderboard
                delegate: Rectangle {
                    required property var modelData
                    required property int index
                    readonly property bool mine: modelData.profileId != null && modelData.profileId === page.myId
                    width: parent.width
                    height: 60
                    radius: 16
                    color: mine ? Theme.alpha(Theme.primary, 0.16) : index < 3 ? Theme.alpha("#f59e0b", 0.1) : Theme.surface
                    border.color: Theme.border
                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 14; anchors.rightMargin: 16
                        spacing: 12
                        Item {
                            width: 28; height: 28
                            Icon { visible: index < 3; anchors.centerIn: parent; name: "crown"; color: ["#f59e0b", "#94a3b8", "#b45309"][Math.min(index, 2)] }
                            Text { visible: index >= 3; anchors.centerIn: parent; text: index + 1; font.weight: Font.Bold; color: Theme.textMuted }
                        }
                        Avatar { avatarKey: modelData.avatarKey; size: 36 }
                        Column {
                            Layout.fillWidth: true
                            Row {
                                spacing: 6
                                Text { text: modelData.playerName; font.weight: Font.Bold; color: Theme.text }
                                Chip { objectName: "guestTag"; visible: modelData.profileId == null; text: "guest"; tone: Theme.textMuted }
                                Chip { visible: mine; text: "you"; tone: Theme.primary }
                            }
                            Text { text: Widgets.playsAndWins(modelData.plays, modelData.wins); color: Theme.textMuted; font.pixelSize: 13 }
                        }
                        Text { text: modelData.bestScore; font.family: Theme.headingFont; font.pixelSize: 22; font.weight: Font.Bold; color: Theme.primaryInk }
                    }
                }
            }
        }
    }
}
