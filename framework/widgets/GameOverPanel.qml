import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The end-of-round dialog: medal, title, stars, new best, stat rows and the way on.
// The owning controller plays the end sound (set `playSound` false when it already did).
Popup {
    id: panel
    property string outcome: "win"          // win, lose, draw or ended
    property string title: ""
    property string subtitle: ""
    property var stats: []                   // [{icon, label, value}]
    property int stars: -1                   // -1: no stars
    property bool isNewBest: false
    property bool canPlayAgain: true
    property bool canChangeSettings: false
    property string changeSettingsLabel: "Change level"
    property bool playSound: true
    property color accent: Theme.primary
    default property alias extra: extraContent.data
    signal playAgain()
    signal changeSettings()

    parent: Overlay.overlay
    anchors.centerIn: parent
    width: Math.min(440, (parent ? parent.width : 440) - 24)
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 26

    readonly property string shownTitle: title !== "" ? title
        : outcome === "win" ? "Awesome!" : outcome === "lose" ? "Nice try!" : outcome === "draw" ? "It's a draw!" : "Game ended"

    function sound() {
        if (!playSound || !opened) return
        if (outcome === "win") GameSounds.play("win")
        else if (outcome === "lose") GameSounds.play("lose")
        else if (outcome === "draw") GameSounds.play("success")
    }
    onOpened: sound()
    onOutcomeChanged: sound()

    Overlay.modal: Item {
        Rectangle { anchors.fill: parent; color: Theme.alpha("#000000", 0.45) }
        Confetti { anchors.fill: parent; visible: panel.outcome === "win" }
    }
    background: Rectangle { radius: 26; color: Theme.surface; border.color: Theme.border }
    contentItem: ColumnLayout {
        spacing: 12
        Accessible.role: Accessible.Dialog
        Accessible.name: "Game finished"

        Rectangle {
            Layout.alignment: Qt.AlignHCenter
            width: 86; height: 86; radius: 43
            color: Theme.alpha(panel.outcome === "win" ? "#f59e0b" : panel.accent, 0.18)
            border.width: 3
            border.color: panel.outcome === "win" ? "#f59e0b" : panel.accent
            Icon {
                anchors.centerIn: parent
                size: 42
                color: panel.outcome === "win" ? "#f59e0b" : panel.accent
                name: panel.outcome === "win" ? "trophy" : panel.outcome === "lose" ? "refresh" : panel.outcome === "draw" ? "users" : "flag"
            }
        }
        Text {
            Layout.fillWidth: true
            text: panel.shownTitle
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            font.family: Theme.headingFont; font.pixelSize: 34; font.weight: Font.Bold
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
            visible: panel.stars >= 0
            Layout.alignment: Qt.AlignHCenter
            spacing: 6
            Accessible.role: Accessible.StaticText
            Accessible.name: Math.max(0, panel.stars) + " of 3 stars"
            Repeater {
                model: 3
                delegate: Icon {
                    required property int index
                    name: "star"
                    size: index === 1 ? 42 : 34
                    anchors.verticalCenter: parent.verticalCenter
                    color: index + 1 <= panel.stars ? "#f59e0b" : Theme.border
                    opacity: 0
                    SequentialAnimation on opacity {
                        running: panel.opened
                        PauseAnimation { duration: 180 * (index + 1) }
                        NumberAnimation { to: 1; duration: 200 }
                    }
                }
            }
        }
        Row {
            visible: panel.isNewBest
            Layout.alignment: Qt.AlignHCenter
            spacing: 6
            Icon { name: "sparkles"; color: panel.accent; anchors.verticalCenter: parent.verticalCenter }
            Text { text: "New personal best!"; font.weight: Font.Bold; color: panel.accent; anchors.verticalCenter: parent.verticalCenter }
        }
        Repeater {
            model: panel.stats
            delegate: RowLayout {
                required property var modelData
                Layout.fillWidth: true
                spacing: 10
                Icon { name: modelData.icon; color: panel.accent }
                Text { text: modelData.label; color: Theme.textMuted; Layout.fillWidth: true }
                Text { text: modelData.value; font.weight: Font.Bold; color: Theme.text }
            }
        }
        ColumnLayout { id: extraContent; Layout.fillWidth: true }
        AppButton {
            visible: AppStore.authStatus === "guest"
            Layout.fillWidth: true
            variant: "ghost"
            text: Widgets.guestCallToAction(AppStore.guestRooms.length)
            onClicked: { panel.close(); Router.navigate("/signup") }
        }
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 8
            AppButton { visible: panel.canPlayAgain; Layout.fillWidth: true; text: "Play again"; iconName: "refresh"; accent: panel.accent; onClicked: { panel.close(); panel.playAgain() } }
            AppButton { visible: panel.canChangeSettings; Layout.fillWidth: true; variant: "secondary"; accent: panel.accent; text: panel.changeSettingsLabel; onClicked: { panel.close(); panel.changeSettings() } }
            AppButton { Layout.fillWidth: true; variant: "ghost"; text: "All games"; iconName: "gamepad"; onClicked: { panel.close(); Router.navigate("/") } }
        }
    }
}
