import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Bingo: speed and players, the caller's ball with the earlier calls, the board of called
// numbers and one card per player. On a card the arrows move the ring and Enter or Space
// daubs; Tab goes to the next card. State and the caller's timer live in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    BingoController { id: controller; objectName: "bingoController"; session: session }

    readonly property bool playing: controller.phase === "playing"

    hud: [
        Repeater {
            model: controller.playerCount
            delegate: HudPill {
                required property int index
                readonly property var modelData: controller.pills[index] || ({})
                iconName: index === 0 ? "star" : "users"
                label: modelData.name || ""
                value: "" + (modelData.value || 0)
                tone: modelData.winner === true ? "accent" : "default"
                accent: root.accent
            }
        }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        howToPlay: ["Every player gets their own card. The caller announces a new number every few seconds.",
                    "Spot a called number on your card and tap it fast — tapping numbers that were not called does nothing!",
                    "Mark five in a row, column or diagonal (the star is free) and shout BINGO to win!"]
        onPlay: controller.start()
        OptionGroup {
            label: "Caller speed"
            accent: root.accent
            options: controller.speedOptions
            selected: controller.speed
            onChanged: (id) => controller.speed = id
        }
        PlayersSetup {
            maxPlayers: 4
            accent: root.accent
            players: controller.participants
            onPlayersEdited: (players) => controller.participants = players
        }
    }

    ColumnLayout {
        id: play
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 14

        Flow {
            Layout.fillWidth: true
            spacing: 14

            // The caller: the current ball and the calls before it.
            Rectangle {
                id: caller
                objectName: "bingoCaller"
                width: Math.min(play.width, 400)
                height: callerRow.implicitHeight + 28
                radius: 22
                color: Theme.surface
                border.color: Theme.alpha(root.accent, 0.35)
                Accessible.role: Accessible.StaticText
                Accessible.name: controller.callCount > 0 ? "Called " + controller.ballLetter + " " + controller.ballNumber : "Waiting for the first number"
                RowLayout {
                    id: callerRow
                    x: 14; y: 14
                    width: parent.width - 28
                    spacing: 14
                    Rectangle {
                        id: ball
                        Layout.preferredWidth: 84; Layout.preferredHeight: 84
                        radius: 42
                        gradient: Gradient {
                            GradientStop { position: 0; color: Qt.lighter(root.accent, 1.45) }
                            GradientStop { position: 1; color: root.accent }
                        }
                        Rectangle {
                            anchors.centerIn: parent
                            width: 60; height: 60; radius: 30
                            color: "#ffffff"
                            Column {
                                anchors.centerIn: parent
                                spacing: -6
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    visible: controller.ballLetter !== ""
                                    text: controller.ballLetter
                                    font.pixelSize: 14; font.weight: Font.Bold
                                    color: "#4c1d95"
                                }
                                Text {
                                    anchors.horizontalCenter: parent.horizontalCenter
                                    text: controller.ballNumber
                                    font.family: Theme.headingFont; font.pixelSize: 28; font.weight: Font.Bold
                                    color: "#1f1235"
                                }
                            }
                        }
                        SequentialAnimation {
                            id: ballPop
                            NumberAnimation { target: ball; property: "scale"; from: 0.7; to: 1.08; duration: 180; easing.type: Easing.OutQuad }
                            NumberAnimation { target: ball; property: "scale"; to: 1; duration: 120 }
                        }
                        Connections {
                            target: controller
                            property int lastCount: 0
                            function onChanged() {
                                if (controller.callCount > 0 && controller.callCount !== lastCount) ballPop.restart()
                                lastCount = controller.callCount
                            }
                        }
                    }
                    ColumnLayout {
                        Layout.fillWidth: true
                        spacing: 4
                        Text {
                            objectName: "bingoCount"
                            text: controller.callCount + " / 75 called"
                            font.family: Theme.headingFont; font.pixelSize: 22; font.weight: Font.Bold
                            color: Theme.text
                        }
                        Text {
                            objectName: "bingoEarlier"
                            Layout.fillWidth: true
                            visible: text !== ""
                            text: controller.earlierText
                            wrapMode: Text.Wrap
                            color: Theme.textMuted
                        }
                    }
                }
            }

            // Every number, lit once called.
            Rectangle {
                id: boardBox
                objectName: "calledBoard"
                readonly property int pad: play.width < 480 ? 8 : 12
                readonly property int gap: play.width < 480 ? 1 : 2
                readonly property real cell: Math.max(17, Math.min(28, Math.floor((Math.min(play.width, 640) - 2 * pad - 15 * gap - 2) / 16)))
                width: boardColumn.implicitWidth + 2 * pad
                height: boardColumn.implicitHeight + 2 * pad
                radius: 18
                color: Theme.surface
                border.color: Theme.alpha(root.accent, 0.25)
                Accessible.role: Accessible.Table
                Accessible.name: "Called numbers"
                Column {
                    id: boardColumn
                    x: boardBox.pad; y: boardBox.pad
                    spacing: boardBox.gap
                    Repeater {
                        model: ["B", "I", "N", "G", "O"]
                        delegate: Row {
                            id: boardRow
                            required property string modelData
                            required property int index
                            spacing: boardBox.gap
                            Text {
                                width: boardBox.cell; height: boardBox.cell
                                text: boardRow.modelData
                                horizontalAlignment: Text.AlignHCenter; verticalAlignment: Text.AlignVCenter
                                font.family: Theme.headingFont; font.pixelSize: boardBox.cell * 0.62; font.weight: Font.Bold
                                color: Theme.accentText(root.accent)
                            }
                            Repeater {
                                model: 15
                                delegate: Rectangle {
                                    required property int index
                                    readonly property int number: boardRow.index * 15 + index + 1
                                    readonly property bool called: controller.calledBoard[number - 1] === true
                                    width: boardBox.cell; height: boardBox.cell
                                    radius: width / 2
                                    color: called ? Theme.accentFill(root.accent) : "transparent"
                                    Text {
                                        anchors.centerIn: parent
                                        text: parent.number
                                        font.pixelSize: Math.round(boardBox.cell * (boardBox.cell < 22 ? 0.56 : 0.46))
                                        font.weight: parent.called ? Font.Bold : Font.DemiBold
                                        color: parent.called ? Theme.onAccent(root.accent) : Theme.textMuted
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }

        // One card per player, side by side as far as the window allows.
        Flow {
            id: cardsFlow
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: perRow * cardWidth + (perRow - 1) * spacing
            spacing: 14
            readonly property real room: play.width
            readonly property int count: Math.max(1, controller.playerCount)
            readonly property int perRow: Math.max(1, Math.min(count, Math.floor((room + spacing) / (230 + spacing))))
            readonly property real cardWidth: Math.min(340, (room - (perRow - 1) * spacing) / perRow)

            Repeater {
                id: cardRepeater
                model: controller.playerCount
                delegate: FocusScope {
                    id: cardScope
                    required property int index
                    readonly property var modelData: controller.cards[index] || ({ name: "", cells: [] })
                    property int cursor: 12
                    objectName: "bingoCard" + index
                    width: cardsFlow.cardWidth
                    height: cardBox.height
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Table
                    Accessible.name: modelData.name + "'s card"
                    Keys.onPressed: (event) => {
                        let r = Math.floor(cursor / 5), c = cursor % 5
                        if (event.key === Qt.Key_Left) c = Math.max(0, c - 1)
                        else if (event.key === Qt.Key_Right) c = Math.min(4, c + 1)
                        else if (event.key === Qt.Key_Up) r = Math.max(0, r - 1)
                        else if (event.key === Qt.Key_Down) r = Math.min(4, r + 1)
                        else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
                            controller.tap(index, cursor); event.accepted = true; return
                        } else return
                        cursor = r * 5 + c
                        event.accepted = true
                    }

                    Rectangle {
                        id: cardBox
                        width: parent.width
                        height: cardColumn.implicitHeight + 24
                        radius: 20
                        color: Theme.surface
                        border.width: cardScope.activeFocus ? 3 : (controller.winnerIndex === cardScope.index ? 3 : 1)
                        border.color: cardScope.activeFocus || controller.winnerIndex === cardScope.index ? Theme.accentText(root.accent) : Theme.alpha(root.accent, 0.35)

                        Column {
                            id: cardColumn
                            x: 12; y: 12
                            width: parent.width - 24
                            spacing: 6
                            readonly property real cell: (width - 4 * 4) / 5
                            Text {
                                width: parent.width
                                text: cardScope.modelData.name || ""
                                elide: Text.ElideRight
                                horizontalAlignment: Text.AlignHCenter
                                font.family: Theme.headingFont; font.pixelSize: 19; font.weight: Font.Bold
                                color: Theme.text
                            }
                            Row {
                                spacing: 4
                                Repeater {
                                    model: ["B", "I", "N", "G", "O"]
                                    delegate: Text {
                                        required property string modelData
                                        width: cardColumn.cell
                                        text: modelData
                                        horizontalAlignment: Text.AlignHCenter
                                        font.family: Theme.headingFont; font.pixelSize: 20; font.weight: Font.Bold
                                        color: Theme.accentText(root.accent)
                                    }
                                }
                            }
                            Grid {
                                columns: 5
                                spacing: 4
                                Repeater {
                                    model: 25
                                    delegate: AbstractButton {
                                        id: cellButton
                                        required property int index
                                        readonly property var modelData: cardScope.modelData.cells[index] || ({})
                                        readonly property bool ringed: cardScope.activeFocus && cardScope.cursor === index
                                        width: cardColumn.cell; height: Math.min(cardColumn.cell, 52)
                                        enabled: root.playing
                                        focusPolicy: Qt.NoFocus
                                        hoverEnabled: true
                                        Accessible.role: Accessible.Button
                                        Accessible.name: modelData.name || ""
                                        Accessible.onPressAction: controller.tap(cardScope.index, index)
                                        onClicked: { cardScope.cursor = index; controller.tap(cardScope.index, index) }
                                        transform: Translate { id: shift }
                                        readonly property bool shaking: modelData.shaking === true
                                        onShakingChanged: if (shaking) shake.restart()
                                        SequentialAnimation {
                                            id: shake
                                            NumberAnimation { target: shift; property: "x"; to: -6; duration: 55 }
                                            NumberAnimation { target: shift; property: "x"; to: 6; duration: 90 }
                                            NumberAnimation { target: shift; property: "x"; to: -5; duration: 90 }
                                            NumberAnimation { target: shift; property: "x"; to: 4; duration: 90 }
                                            NumberAnimation { target: shift; property: "x"; to: 0; duration: 70 }
                                        }
                                        background: Rectangle {
                                            radius: 10
                                            color: cellButton.modelData.winning ? "#f59e0b"
                                                 : cellButton.modelData.marked ? Theme.accentFill(root.accent)
                                                 : cellButton.modelData.shaking ? Theme.alpha(Theme.danger, 0.18)
                                                 : cellButton.hovered && cellButton.enabled ? Theme.tint(root.accent, Theme.dark ? 0.24 : 0.14)
                                                 : Theme.tint(root.accent, Theme.dark ? 0.1 : 0.05)
                                            border.width: cellButton.ringed ? 3 : 1
                                            border.color: cellButton.ringed ? Theme.accentText(root.accent)
                                                        : cellButton.modelData.shaking ? Theme.danger : Theme.alpha(root.accent, 0.3)
                                        }
                                        contentItem: Text {
                                            text: cellButton.modelData.text || ""
                                            horizontalAlignment: Text.AlignHCenter
                                            verticalAlignment: Text.AlignVCenter
                                            font.family: Theme.headingFont
                                            font.pixelSize: Math.min(22, cardColumn.cell * 0.42)
                                            font.weight: Font.Bold
                                            color: cellButton.modelData.winning ? "#1f1235"
                                                 : cellButton.modelData.marked ? Theme.onAccent(root.accent)
                                                 : cellButton.modelData.shaking ? Theme.accentText(Theme.danger) : Theme.text
                                        }
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        // A new game puts the keyboard on the first card.
        Connections {
            target: controller
            function onPhaseChanged() {
                if (controller.phase === "playing") Qt.callLater(() => { const first = cardRepeater.itemAt(0); if (first) { first.cursor = 12; first.forceActiveFocus() } })
            }
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: "Change setup"
        onPlayAgain: controller.start()
        onChangeSettings: controller.toMenu()
    }
}
