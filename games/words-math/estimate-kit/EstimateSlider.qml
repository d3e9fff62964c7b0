import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The estimate slider of the guessing games: "−", the slider, "+" and the lock-in button.
// The controller owns the value; this only forwards input. Keys on the slider: arrows move one
// step, Page Up / Page Down a tenth of the range, Home / End to the ends, Enter or Space on the
// slider locks the guess in.
FocusScope {
    id: kit
    property int from: 0
    property int to: 100
    property int stepSize: 1
    property int value: 0
    property int pageSteps: 10
    property string sliderName: "Your estimate"
    property string lowerName: "One less"
    property string higherName: "One more"
    property string lockLabel: "Lock it in"
    property color accent: Theme.primary
    property bool active: true
    signal moved(int value)
    signal nudged(int steps)
    signal locked()

    implicitWidth: column.implicitWidth
    implicitHeight: column.implicitHeight

    function focusSlider() { slider.forceActiveFocus() }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 14

        RowLayout {
            Layout.fillWidth: true
            Layout.maximumWidth: 560
            Layout.alignment: Qt.AlignHCenter
            spacing: 10
            AppButton {
                objectName: "estimateLower"
                text: "\u2212"
                variant: "secondary"
                accent: kit.accent
                enabled: kit.active && kit.value > kit.from
                Accessible.name: kit.lowerName
                implicitWidth: 48
                focusPolicy: Qt.TabFocus  // a click leaves the keys on the slider
                onClicked: kit.nudged(-1)
            }
            Slider {
                id: slider
                objectName: "estimateSlider"
                Layout.fillWidth: true
                from: kit.from
                to: kit.to
                stepSize: kit.stepSize
                snapMode: Slider.SnapAlways
                value: kit.value
                enabled: kit.active
                focus: true
                Accessible.name: kit.sliderName
                onMoved: kit.moved(Math.round(value))
                Keys.onPressed: (event) => {
                    if (!kit.active) return
                    let steps = 0
                    switch (event.key) {
                    case Qt.Key_Left: case Qt.Key_Down: steps = -1; break
                    case Qt.Key_Right: case Qt.Key_Up: steps = 1; break
                    case Qt.Key_PageDown: steps = -kit.pageSteps; break
                    case Qt.Key_PageUp: steps = kit.pageSteps; break
                    case Qt.Key_Home: kit.moved(kit.from); event.accepted = true; return
                    case Qt.Key_End: kit.moved(kit.to); event.accepted = true; return
                    case Qt.Key_Return: case Qt.Key_Enter: case Qt.Key_Space:
                        kit.locked(); event.accepted = true; return
                    default: return
                    }
                    kit.nudged(steps)
                    event.accepted = true
                }
                background: Rectangle {
                    x: slider.leftPadding
                    y: slider.topPadding + slider.availableHeight / 2 - height / 2
                    width: slider.availableWidth
                    height: 10
                    radius: 5
                    color: Theme.alpha(kit.accent, 0.18)
                    Rectangle {
                        width: slider.visualPosition * parent.width
                        height: parent.height
                        radius: 5
                        color: Theme.accentFill(kit.accent)
                    }
                }
                handle: Rectangle {
                    x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
                    y: slider.topPadding + slider.availableHeight / 2 - height / 2
                    width: 30; height: 30; radius: 15
                    color: Theme.surface
                    border.width: slider.activeFocus ? 4 : 3
                    border.color: slider.activeFocus ? Theme.accentText(kit.accent) : Theme.accentFill(kit.accent)
                    Rectangle {
                        anchors.centerIn: parent
                        visible: slider.activeFocus
                        width: parent.width + 10; height: width; radius: width / 2
                        color: "transparent"
                        border.width: 2
                        border.color: Theme.alpha(Theme.accentText(kit.accent), 0.55)
                    }
                }
            }
            AppButton {
                objectName: "estimateHigher"
                text: "+"
                variant: "secondary"
                accent: kit.accent
                enabled: kit.active && kit.value < kit.to
                Accessible.name: kit.higherName
                implicitWidth: 48
                focusPolicy: Qt.TabFocus
                onClicked: kit.nudged(1)
            }
        }
        AppButton {
            objectName: "estimateLock"
            Layout.alignment: Qt.AlignHCenter
            text: kit.lockLabel
            iconName: "check"
            accent: kit.accent
            large: true
            enabled: kit.active
            focusPolicy: Qt.TabFocus
            // The next party player starts on the slider again.
            onClicked: { kit.locked(); if (kit.active) slider.forceActiveFocus() }
        }
    }
}
