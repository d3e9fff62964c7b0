import QtQuick
import QtQuick.Controls
import Quorvy

// One game on the home screen, tinted with its accent; opens the game. The arrow keys ask
// the home screen to move the focus to a neighbouring card (`arrowKey`).
AbstractButton {
    id: card
    required property int index
    property string gameId
    property string name
    property string tagline
    property string categoryLabel
    property int maxPlayers: 1
    property string accent: "#a855f7"
    property string status: "unplayed"
    readonly property color ink: Theme.accentText(accent)
    signal arrowKey(int key)
    readonly property var badge: status === "cleared" ? { icon: "crown", label: "Cleared" }
                               : status === "played" ? { icon: "check", label: "Played" }
                               : { icon: "sparkles", label: "New" }

    objectName: "gameCard-" + gameId
    implicitHeight: 218
    hoverEnabled: true
    Keys.onPressed: (event) => {
        if (event.modifiers !== Qt.NoModifier) return
        if ([Qt.Key_Left, Qt.Key_Right, Qt.Key_Up, Qt.Key_Down].indexOf(event.key) < 0) return
        card.arrowKey(event.key)
        event.accepted = true
    }
    Accessible.name: name
    Accessible.description: tagline
    onClicked: Router.navigate("/game/" + gameId)

    /// Fades and slides in after a pause by its place; false shows it at once.
    property bool animateEntrance: true
    opacity: animateEntrance ? 0 : 1
    transform: Translate { id: shift; y: card.animateEntrance ? 14 : 0 }
    Component.onCompleted: if (animateEntrance) entrance.start()
    SequentialAnimation {
        id: entrance
        PauseAnimation { duration: Math.min(400, 45 * card.index) }
        ParallelAnimation {
            NumberAnimation { target: card; property: "opacity"; to: 1; duration: 260 }
            NumberAnimation { target: shift; property: "y"; to: 0; duration: 260; easing.type: Easing.OutCubic }
        }
    }

    background: Rectangle {
        radius: 20
        color: Theme.tint(card.accent, card.hovered ? (Theme.dark ? 0.24 : 0.16) : (Theme.dark ? 0.16 : 0.09))
        border.width: card.visualFocus ? 3 : 1
        border.color: card.visualFocus ? card.ink : Theme.alpha(card.accent, card.hovered ? 0.55 : 0.28)
        Behavior on color { ColorAnimation { duration: 150 } }
    }
    contentItem: Item {
        Row {
            x: 16; y: 16
            spacing: 6
            Rectangle {
                height: 26; radius: 13
                width: badgeRow.implicitWidth + 18
                color: Theme.alpha(card.accent, 0.16)
                Row {
                    id: badgeRow
                    anchors.centerIn: parent
                    spacing: 4
                    Icon { name: card.badge.icon; size: 14; color: card.ink; anchors.verticalCenter: parent.verticalCenter }
                    Text { text: card.badge.label; font.pixelSize: 13; font.weight: Font.Bold; color: card.ink; anchors.verticalCenter: parent.verticalCenter }
                }
            }
        }
        Picture {
            kind: "games"; key: card.gameId; size: 64
            // Drawn on a worker thread: 67 emblems would otherwise hold back the first frame.
            asynchronous: true
            x: parent.width - 80; y: 14
            Accessible.ignored: true
        }
        Column {
            x: 16; y: 88
            width: parent.width - 32
            spacing: 2
            Text {
                text: card.name
                width: parent.width
                elide: Text.ElideRight
                font.family: Theme.headingFont; font.pixelSize: 21; font.weight: Font.Bold
                color: Theme.text
            }
            Text {
                text: card.tagline
                width: parent.width
                height: 42
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                maximumLineCount: 2
                font.pixelSize: 14
                color: Theme.textMuted
            }
        }
        Row {
            x: 16
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 16
            spacing: 6
            Chip { text: card.categoryLabel; tone: card.accent }
            Chip { text: "Up to " + card.maxPlayers; iconName: "users"; tone: card.accent; visible: card.maxPlayers > 1 }
        }
        Rectangle {
            width: 36; height: 36; radius: 18
            anchors.right: parent.right; anchors.bottom: parent.bottom
            anchors.margins: 14
            color: card.hovered ? Theme.accentFillHover(card.accent) : Theme.accentFill(card.accent)
            Icon { anchors.centerIn: parent; name: "play"; size: 16; color: Theme.onAccent(card.accent) }
        }
    }
}
