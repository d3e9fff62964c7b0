import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// The academy's play area: the puzzle's title and goal, the board with its marks and the
// coach panel with hints and the reset. All state lives in the academy controller.
GridLayout {
    id: area
    property var academy
    property color accent: Theme.primary
    readonly property bool wide: width >= 900
    readonly property real boardSize: wide ? Math.max(320, Math.min(520, (Window.height > 0 ? Window.height : 900) - 300))
                                           : Math.min(480, width - 8)
    readonly property bool boardActive: academy.phase === "playing" && !academy.loading
    // A new puzzle hands the keyboard to the board, so arrows and Enter play at once.
    onBoardActiveChanged: if (boardActive && visible) academyBoard.forceActiveFocus()
    columns: wide ? 2 : 1
    columnSpacing: 20
    rowSpacing: 10

    Text {
        Layout.columnSpan: area.columns
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: area.width
        text: academy.loading ? "Loading challenge…" : academy.puzzleTitle
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.family: Theme.headingFont; font.pixelSize: 24; font.weight: Font.Bold
        color: Theme.text
        Accessible.role: Accessible.Heading
    }
    Text {
        Layout.columnSpan: area.columns
        Layout.alignment: Qt.AlignHCenter
        Layout.maximumWidth: Math.min(area.width, 760)
        visible: !academy.loading && academy.goal !== ""
        text: academy.goal
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 16
        color: Theme.textMuted
    }

    Item {
        Layout.alignment: area.wide ? (Qt.AlignRight | Qt.AlignTop) : Qt.AlignHCenter
        Layout.preferredWidth: area.boardSize
        Layout.preferredHeight: area.boardSize
        ChessBoard {
            id: academyBoard
            objectName: "academyBoard"
            width: area.boardSize
            accent: area.accent
            pieces: area.academy.board
            selected: area.academy.selected
            targets: area.academy.targets
            captureTargets: area.academy.captureTargets
            lastMove: area.academy.lastMove
            hintMove: area.academy.hintMarks
            checkSquare: area.academy.checkSquare
            focusSquare: area.academy.focusSquare
            stars: area.academy.stars
            picks: area.academy.picks
            goals: area.academy.goals
            tempting: area.academy.tempting
            showCoordinates: true
            interactive: area.boardActive && !area.academy.inputBlocked
            focus: area.boardActive
            opacity: area.academy.loading ? 0.45 : 1
            onTapped: (square) => area.academy.tap(square)
            onFocusMoved: (direction) => area.academy.moveFocus(direction)
            onActivated: area.academy.activateFocus()
        }
        Rectangle {
            anchors.centerIn: parent
            visible: area.academy.loading
            width: loadingText.implicitWidth + 36
            height: loadingText.implicitHeight + 22
            radius: 16
            color: Theme.surface
            border.color: Theme.alpha(area.accent, 0.45)
            Text {
                id: loadingText
                anchors.centerIn: parent
                text: "Loading challenge…"
                font.pixelSize: 16; font.weight: Font.Bold
                color: Theme.text
            }
        }
    }

    Rectangle {
        id: coachPanel
        Layout.alignment: area.wide ? (Qt.AlignLeft | Qt.AlignTop) : Qt.AlignHCenter
        Layout.preferredWidth: area.wide ? 340 : area.boardSize
        Layout.maximumWidth: area.wide ? 340 : area.boardSize
        implicitHeight: coachColumn.implicitHeight + 20
        radius: 16
        color: Theme.surface
        border.color: Theme.border
        Accessible.role: Accessible.Grouping
        Accessible.name: "Chess coach"
        ColumnLayout {
            id: coachColumn
            anchors.fill: parent
            anchors.margins: 10
            spacing: 8
            RowLayout {
                spacing: 8
                Text { text: "🦉"; font.pixelSize: 26; Accessible.ignored: true }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 0
                    Text { text: "Coach Olly"; font.weight: Font.Bold; font.pixelSize: 15; color: Theme.text }
                    Text { Layout.fillWidth: true; text: area.academy.coachHeader; elide: Text.ElideRight; font.pixelSize: 13; color: Theme.textMuted }
                }
            }
            Flow {
                Layout.fillWidth: true
                spacing: 8
                AppButton {
                    objectName: "academyHint"
                    text: "💡 Hint"; variant: "secondary"; accent: area.accent
                    enabled: area.academy.canHint
                    onClicked: area.academy.hint()
                }
                AppButton {
                    objectName: "academyReset"
                    text: "↺ Reset"; variant: "secondary"; accent: area.accent
                    enabled: area.academy.canHint
                    onClicked: area.academy.resetPuzzle()
                }
            }
            Repeater {
                model: area.academy.coachMessages
                delegate: Rectangle {
                    id: note
                    required property var modelData
                    readonly property color toneColor: modelData.tone === "praise" ? Theme.success : modelData.tone === "warn" ? Theme.warning
                                                     : modelData.tone === "danger" ? Theme.danger : modelData.tone === "hint" ? Theme.info : area.accent
                    Layout.fillWidth: true
                    implicitHeight: noteColumn.implicitHeight + 16
                    radius: 12
                    color: Theme.alpha(toneColor, 0.1)
                    border.color: Theme.alpha(toneColor, 0.45)
                    Accessible.role: Accessible.StaticText
                    Accessible.name: modelData.title + ". " + modelData.body
                    ColumnLayout {
                        id: noteColumn
                        anchors.fill: parent
                        anchors.margins: 8
                        spacing: 2
                        Text { Layout.fillWidth: true; text: note.modelData.icon + " " + note.modelData.title; wrapMode: Text.Wrap; font.weight: Font.Bold; font.pixelSize: 14; color: Theme.text }
                        Text { Layout.fillWidth: true; text: note.modelData.body; wrapMode: Text.Wrap; font.pixelSize: 13; color: Theme.text }
                    }
                }
            }
        }
    }
}
