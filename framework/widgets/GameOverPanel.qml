import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import QtQuick.Shapes
import Quorvy

// The end-of-round dialog: medal, title, stars, new best, stat rows and the way on.
// Given a game controller it reads the round's record from it, opens after the
// controller's short beat on the final board, and can be hidden to look at the board
// ("See the board", Escape) and brought back. The controller plays the end sound;
// set `playSound` only for a panel driven without one.
Popup {
    id: panel
    property GameController controller: null
    readonly property var record: controller ? controller.roundEnd : ({})
    property string outcome: controller ? record.outcome : "win"   // win, lose, draw or ended
    property string title: controller ? record.title : ""
    property string subtitle: controller ? record.subtitle : ""
    property var stats: controller ? record.stats : []                 // [{icon, label, value}]
    property int stars: controller ? record.stars : -1                 // -1: no stars
    property bool isNewBest: controller ? record.isNewBest : false
    property bool canPlayAgain: true
    property bool canChangeSettings: false
    property bool canSeeBoard: controller !== null
    property string changeSettingsLabel: "Change level"
    property bool playSound: false
    property color accent: Theme.primary
    default property alias extra: extraContent.data
    signal playAgain()
    signal changeSettings()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, (parent ? parent.width : 440) - 24)
    height: Math.min(implicitHeight, (parent ? parent.height : 900) - 24)
    visible: controller ? controller.panelOpen : false
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 26
    topPadding: 22
    bottomPadding: 22

    readonly property string shownTitle: title !== "" ? title
        : outcome === "win" ? "Awesome!" : outcome === "lose" ? "Nice try!" : outcome === "draw" ? "It's a draw!" : "Game ended"
    // Accent-coloured text and icons on the card.
    readonly property color accentInk: Theme.accentText(accent)
    readonly property color medalColor: outcome === "win" ? "#f59e0b" : accent

    function sound() {
        if (!playSound || !opened) return
        if (outcome === "win") GameSounds.play("win")
        else if (outcome === "lose") GameSounds.play("lose")
        else if (outcome === "draw") GameSounds.play("success")
    }
    // A five-pointed star filling a square of `side`.
    function starPoints(side) {
        const pts = []
        const c = side / 2, outer = side / 2 - 1.5, inner = outer * 0.45
        for (let i = 0; i <= 10; ++i) {
            const r = i % 2 === 0 ? outer : inner
            const a = -Math.PI / 2 + i * Math.PI / 5
            pts.push(Qt.point(c + r * Math.cos(a), c + 1 + r * Math.sin(a)))
        }
        return pts
    }
    function seeBoard() { if (panel.controller) panel.controller.hidePanel() }
    // Enter takes the way on the panel offers first: play again, else the settings button (an
    // online match's "Back to room"), and only then all games.
    onOpened: {
        sound()
        Qt.callLater(() => (playAgainButton.visible ? playAgainButton : changeSettingsButton.visible ? changeSettingsButton : allGamesButton).forceActiveFocus())
    }
    onOutcomeChanged: sound()

    Overlay.modal: Item {
        Rectangle { anchors.fill: parent; color: Theme.alpha("#000000", 0.45) }
        Confetti { anchors.fill: parent; visible: panel.opened && panel.outcome === "win" }
    }
    background: Rectangle { radius: 26; color: Theme.surface; border.color: Theme.border }
    contentItem: Flickable {
        id: scroller
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        implicitHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        Keys.onEscapePressed: (event) => { if (panel.canSeeBoard) { panel.seeBoard(); event.accepted = true } }

        ColumnLayout {
            id: column
            width: scroller.width
            spacing: 12
            Accessible.role: Accessible.Dialog
            Accessible.name: "Game finished"

            Rectangle {
                Layout.alignment: Qt.AlignHCenter
                width: 86; height: 86; radius: 43
                color: Theme.alpha(panel.medalColor, 0.18)
                border.width: 3
                border.color: panel.medalColor
                Icon {
                    anchors.centerIn: parent
                    size: 42
                    color: panel.medalColor
                    name: panel.outcome === "win" ? "trophy" : panel.outcome === "lose" ? "refresh" : panel.outcome === "draw" ? "users" : "flag"
                }
            }
            Text {
                Layout.fillWidth: true
                text: panel.shownTitle
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: Theme.headingFont; font.pixelSize: 34; font.weight: Font.Bold
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 24
                color: Theme.text
            }
            Text {
                Layout.fillWidth: true
                visible: panel.subtitle !== ""
                text: panel.subtitle
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                color: Theme.textMuted
            }
            Row {
                objectName: "endStars"
                visible: panel.stars >= 0
                Layout.alignment: Qt.AlignHCenter
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: Math.max(0, panel.stars) + " of 3 stars"
                Repeater {
                    model: 3
                    delegate: Item {
                        id: star
                        required property int index
                        readonly property bool earned: index + 1 <= panel.stars
                        readonly property real side: index === 1 ? 42 : 34
                        width: side; height: side
                        anchors.verticalCenter: parent ? parent.verticalCenter : undefined
                        scale: 0
                        // Earned stars pop in one after another; empty ones settle in quietly.
                        SequentialAnimation {
                            running: panel.opened
                            PauseAnimation { duration: 180 * (star.index + 1) }
                            NumberAnimation { target: star; property: "scale"; from: star.earned ? 0.2 : 0.7; to: star.earned ? 1.25 : 1; duration: star.earned ? 200 : 160; easing.type: Easing.OutQuad }
                            NumberAnimation { target: star; property: "scale"; to: 1; duration: star.earned ? 140 : 0; easing.type: Easing.InOutQuad }
                        }
                        Connections {
                            target: panel
                            function onOpenedChanged() { if (!panel.opened) star.scale = 0 }
                        }
                        Shape {
                            anchors.fill: parent
                            ShapePath {
                                strokeWidth: star.earned ? 1.5 : 2.5
                                strokeColor: star.earned ? "#d97706" : (Theme.dark ? "#8d86a8" : "#9a94b4")
                                fillColor: star.earned ? "#f59e0b" : "transparent"
                                joinStyle: ShapePath.RoundJoin
                                PathPolyline { path: panel.starPoints(star.side) }
                            }
                        }
                    }
                }
            }
            Row {
                visible: panel.isNewBest
                Layout.alignment: Qt.AlignHCenter
                spacing: 6
                Icon { name: "sparkles"; color: panel.accentInk; anchors.verticalCenter: parent.verticalCenter }
                Text { text: "New personal best!"; font.weight: Font.Bold; color: panel.accentInk; anchors.verticalCenter: parent.verticalCenter }
            }
            Repeater {
                model: panel.stats
                delegate: RowLayout {
                    required property var modelData
                    Layout.fillWidth: true
                    spacing: 10
                    Icon { name: modelData.icon; color: panel.accentInk }
                    Text { text: modelData.label; color: Theme.textMuted; Layout.fillWidth: true }
                    Text { text: modelData.value; font.weight: Font.Bold; color: Theme.text }
                }
            }
            ColumnLayout { id: extraContent; Layout.fillWidth: true }
            AppButton {
                id: guestButton
                objectName: "guestCallToAction"
                visible: AppStore.authStatus === "guest"
                Layout.fillWidth: true
                variant: "ghost"
                text: Widgets.guestCallToAction(AppStore.guestRooms.length)
                // A sentence, not a one-word label: it wraps inside the card instead of running off it.
                implicitHeight: Math.max(42, guestLabel.implicitHeight + 16)
                contentItem: Text {
                    id: guestLabel
                    text: guestButton.text
                    font: guestButton.font
                    color: guestButton.fg
                    wrapMode: Text.Wrap
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: { panel.close(); Router.navigate("/signup") }
            }
            ColumnLayout {
                Layout.fillWidth: true
                spacing: 8
                AppButton {
                    id: playAgainButton
                    objectName: "playAgainButton"
                    visible: panel.canPlayAgain
                    Layout.fillWidth: true
                    text: "Play again"; iconName: "refresh"; accent: panel.accent
                    onClicked: { panel.close(); panel.playAgain() }
                }
                AppButton {
                    id: changeSettingsButton
                    objectName: "changeSettingsButton"
                    visible: panel.canChangeSettings
                    Layout.fillWidth: true
                    variant: "secondary"; accent: panel.accent
                    text: panel.changeSettingsLabel
                    onClicked: { panel.close(); panel.changeSettings() }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 8
                    AppButton {
                        objectName: "seeBoardButton"
                        visible: panel.canSeeBoard
                        Layout.fillWidth: true
                        variant: "ghost"; text: "See the board"; iconName: "search"
                        onClicked: panel.seeBoard()
                    }
                    AppButton {
                        id: allGamesButton
                        Layout.fillWidth: true
                        variant: "ghost"; text: "All games"; iconName: "gamepad"
                        onClicked: { panel.close(); Router.navigate("/") }
                    }
                }
            }
        }
    }

    // While the panel is hidden to look at the board, one button brings it back.
    Popup {
        id: showAgain
        parent: Overlay.overlay
        visible: panel.controller !== null && panel.controller.panelHidden
        modal: false
        closePolicy: Popup.NoAutoClose
        x: ((parent ? parent.width : 0) - width) / 2
        y: (parent ? parent.height : 0) - height - 20
        padding: 0
        background: Item {}
        onOpened: Qt.callLater(() => showButton.forceActiveFocus())
        contentItem: AppButton {
            id: showButton
            objectName: "showResultsButton"
            text: "Show results"; iconName: "trophy"; accent: panel.accent
            onClicked: panel.controller.showPanel()
            Keys.onEscapePressed: panel.controller.showPanel()
        }
    }
}
