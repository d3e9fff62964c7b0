import QtQuick
import QtQuick.Layouts
import Quorvy

// A question card over the answer grid, taking the keyboard while a question waits:
// 1–4 pick a choice, the arrows move the focus ring, Enter and Space pick the ringed one.
// The owner fills the card (default content) and answers `pick`.
FocusScope {
    id: area
    property var choices: []
    property string picked: ""
    property string answer: ""
    property bool revealed: false
    property string size: "md"
    property color accent: Theme.primary
    property bool active: visible
    // Changes with every question, so the card pops in again and the ring goes home.
    property var questionKey: 0
    property bool keyboardUsed: false
    property int focusIndex: 0
    default property alias card: cardColumn.data
    signal pick(string choice)

    width: parent ? parent.width : 0
    implicitHeight: column.implicitHeight
    height: implicitHeight
    activeFocusOnTab: true
    Accessible.role: Accessible.Pane
    Accessible.name: "Question"

    onQuestionKeyChanged: { focusIndex = 0; popIn.restart(); Qt.callLater(takeFocus) }
    onActiveChanged: Qt.callLater(takeFocus)
    onVisibleChanged: Qt.callLater(takeFocus)
    function takeFocus() { if (area.active && area.visible && !area.activeFocus) area.forceActiveFocus() }

    Keys.onPressed: (event) => {
        const n = area.choices.length
        if (event.key >= Qt.Key_1 && event.key <= Qt.Key_4) {
            const i = event.key - Qt.Key_1
            if (i < n && !area.revealed) { area.focusIndex = i; area.pick(area.choices[i]) }
        } else if (event.key === Qt.Key_Left || event.key === Qt.Key_Right || event.key === Qt.Key_Up || event.key === Qt.Key_Down) {
            area.keyboardUsed = true
            const step = event.key === Qt.Key_Left ? -1 : event.key === Qt.Key_Right ? 1 : event.key === Qt.Key_Up ? -2 : 2
            const next = area.focusIndex + step
            if (next >= 0 && next < n) area.focusIndex = next
        } else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) {
            area.keyboardUsed = true
            if (!area.revealed && area.focusIndex < n) area.pick(area.choices[area.focusIndex])
        } else {
            return
        }
        event.accepted = true
    }

    ColumnLayout {
        id: column
        width: parent.width
        spacing: 18

        Rectangle {
            id: cardBox
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: Math.min(560, column.width)
            implicitHeight: cardColumn.implicitHeight + 40
            radius: 24
            color: Theme.surface
            border.color: Theme.alpha(area.accent, 0.35)
            Column {
                id: cardColumn
                x: 20; y: 20
                width: parent.width - 40
                spacing: 10
            }
            ParallelAnimation {
                id: popIn
                NumberAnimation { target: cardBox; property: "scale"; from: 0.9; to: 1; duration: 200; easing.type: Easing.OutBack }
                NumberAnimation { target: cardBox; property: "opacity"; from: 0; to: 1; duration: 200 }
            }
        }

        ChoiceGrid {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: false
            Layout.preferredWidth: Math.min(520, column.width)
            choices: area.choices
            picked: area.picked
            answer: area.answer
            revealed: area.revealed
            size: area.size
            focusIndex: area.keyboardUsed && area.activeFocus && !area.revealed ? area.focusIndex : -1
            accent: area.accent
            onPick: (choice) => { area.forceActiveFocus(); area.pick(choice) }
        }
    }
}
