import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The grand reveal: a full-window dialog over a dark, blurred backdrop. While `charging` the
// orb glows and pulses over the lead text; then the reveal card shows the item with confetti.
// The controller times the show (and its sounds); Escape closes the dialog like the change
// button, which drops whatever of the show is still to come.
Popup {
    id: reveal
    property bool charging: true
    property string display: ""
    property string label: ""
    property string lead: ""
    property string caption: "That is what you were thinking of!"
    property string changeLabel: "Change pack"
    property color accent: Theme.primary
    signal performAgain()
    signal change()

    parent: Overlay.overlay
    x: 0; y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    padding: 16

    onOpened: Qt.callLater(takeFocus)
    onChargingChanged: Qt.callLater(takeFocus)
    function takeFocus() {
        if (!reveal.opened) return
        if (reveal.charging) content.forceActiveFocus()
        else performButton.forceActiveFocus(Qt.TabFocusReason)
    }

    Overlay.modal: Item {
        // The page behind, drawn tiny and stretched back up: a cheap blur.
        Rectangle { anchors.fill: parent; color: Theme.background }
        ShaderEffectSource {
            anchors.fill: parent
            sourceItem: ApplicationWindow.contentItem
            textureSize: Qt.size(Math.max(1, Math.round(width / 12)), Math.max(1, Math.round(height / 12)))
            smooth: true
            hideSource: false
        }
        Rectangle { anchors.fill: parent; color: Theme.alpha("#0b0618", 0.72) }
        Confetti { anchors.fill: parent; visible: reveal.opened && !reveal.charging }
    }
    background: Item {}

    contentItem: FocusScope {
        id: content
        Accessible.role: Accessible.Dialog
        Accessible.name: "The grand reveal"
        Keys.onEscapePressed: (event) => { event.accepted = true; reveal.change() }

        // Charging: the glowing orb and the lead text.
        Column {
            anchors.centerIn: parent
            width: Math.min(parent.width, 520)
            spacing: 22
            visible: reveal.charging

            Item {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 150; height: 150
                Rectangle {
                    id: glow
                    anchors.centerIn: parent
                    width: 150; height: 150; radius: 75
                    color: Theme.alpha(reveal.accent, 0.35)
                }
                Rectangle {
                    id: orb
                    anchors.centerIn: parent
                    width: 104; height: 104; radius: 52
                    gradient: Gradient {
                        GradientStop { position: 0; color: Qt.lighter(reveal.accent, 1.6) }
                        GradientStop { position: 1; color: reveal.accent }
                    }
                    border.width: 2
                    border.color: Theme.alpha("#ffffff", 0.6)
                    Icon { id: orbIcon; anchors.centerIn: parent; name: "sparkles"; color: "#ffffff"; size: 46 }
                }
                SequentialAnimation {
                    running: reveal.visible && reveal.charging
                    loops: Animation.Infinite
                    ParallelAnimation {
                        NumberAnimation { target: glow; property: "scale"; from: 0.85; to: 1.15; duration: 480; easing.type: Easing.InOutSine }
                        NumberAnimation { target: orbIcon; property: "scale"; from: 0.9; to: 1.2; duration: 480; easing.type: Easing.InOutSine }
                    }
                    ParallelAnimation {
                        NumberAnimation { target: glow; property: "scale"; from: 1.15; to: 0.85; duration: 480; easing.type: Easing.InOutSine }
                        NumberAnimation { target: orbIcon; property: "scale"; from: 1.2; to: 0.9; duration: 480; easing.type: Easing.InOutSine }
                    }
                }
            }
            Text {
                width: parent.width
                text: reveal.lead
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                font.family: Theme.headingFont
                font.pixelSize: 28
                font.weight: Font.Bold
                color: "#ffffff"
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
        }

        // The reveal card.
        Flickable {
            anchors.centerIn: parent
            width: Math.min(parent.width, 460)
            height: Math.min(parent.height, card.implicitHeight)
            contentWidth: width
            contentHeight: card.implicitHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            visible: !reveal.charging
            Rectangle {
                id: card
                width: parent.width
                implicitHeight: cardColumn.implicitHeight + 48
                radius: 28
                color: Theme.surface
                border.color: Theme.alpha(reveal.accent, 0.5)
                border.width: 2
                scale: reveal.charging ? 0.7 : 1
                Behavior on scale { NumberAnimation { duration: 380; easing.type: Easing.OutBack } }

                ColumnLayout {
                    id: cardColumn
                    x: 22; y: 24
                    width: parent.width - 44
                    spacing: 12

                    Rectangle {
                        Layout.alignment: Qt.AlignHCenter
                        implicitWidth: badgeRow.implicitWidth + 24
                        implicitHeight: 32
                        radius: 16
                        color: Theme.tint(reveal.accent, Theme.dark ? 0.28 : 0.16)
                        Row {
                            id: badgeRow
                            anchors.centerIn: parent
                            spacing: 6
                            Icon { name: "sparkles"; color: Theme.accentText(reveal.accent); size: 16; anchors.verticalCenter: parent.verticalCenter }
                            Text { text: "Mind read"; font.weight: Font.Bold; font.pixelSize: 14; color: Theme.accentText(reveal.accent); anchors.verticalCenter: parent.verticalCenter }
                        }
                    }
                    TrickGlyph {
                        objectName: "revealDisplay"
                        Layout.fillWidth: true
                        glyphs: reveal.display
                        textFont: Theme.headingFont
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.pixelSize: visibleLength > 5 ? 56 : 96
                        font.weight: Font.Bold
                        color: Theme.text
                        Accessible.ignored: false
                        Accessible.role: Accessible.StaticText
                        Accessible.name: reveal.label
                    }
                    Text {
                        Layout.fillWidth: true
                        text: reveal.label
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        font.family: Theme.headingFont
                        font.pixelSize: 30
                        font.weight: Font.Bold
                        color: Theme.accentText(reveal.accent)
                    }
                    Text {
                        Layout.fillWidth: true
                        text: reveal.caption
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.Wrap
                        color: Theme.textMuted
                    }
                    AppButton {
                        id: performButton
                        objectName: "performAgain"
                        Layout.alignment: Qt.AlignHCenter
                        Layout.topMargin: 6
                        large: true
                        text: "Perform again"
                        iconName: "refresh"
                        accent: reveal.accent
                        KeyNavigation.down: changeButton
                        onClicked: reveal.performAgain()
                    }
                    RowLayout {
                        Layout.alignment: Qt.AlignHCenter
                        Layout.maximumWidth: cardColumn.width
                        spacing: 10
                        AppButton {
                            id: changeButton
                            text: reveal.changeLabel
                            variant: "secondary"
                            accent: reveal.accent
                            KeyNavigation.up: performButton
                            KeyNavigation.right: allGames
                            onClicked: reveal.change()
                        }
                        AppButton {
                            id: allGames
                            text: "All games"
                            iconName: "home"
                            variant: "ghost"
                            accent: reveal.accent
                            KeyNavigation.up: performButton
                            KeyNavigation.left: changeButton
                            onClicked: Router.navigate("/")
                        }
                    }
                }
            }
        }
    }
}
