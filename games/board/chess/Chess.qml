import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Chess: the menu, the board with clocks and captured pieces, and the end-of-game panel.
// All state lives in the controller. Opened with a room and a session the screen plays that
// online match instead: no menu, the board and clocks turned for black, the match's status strip.
GamePage {
    id: root
    backAction: root.isOnline ? function() { onlineCtl.toMenu() }
                : root.academyPlaying ? function() { academyCtl.toMenu() }
                : controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    ChessController { id: controller; session: session }
    ChessAcademyController { id: academyCtl; session: session }
    OnlineGameController { id: online; gameId: "chess" }
    ChessOnlineController { id: onlineCtl; objectName: "chessOnline"; session: session; online: online }

    readonly property bool isOnline: online.active
    // What the board, clocks and captures draw: the online match, or the local game.
    readonly property var ctl: isOnline ? onlineCtl : controller
    // A match that could not be loaded shows its error in the status line instead of a board.
    readonly property bool loadFailed: isOnline && !online.hasState && online.loadError !== ""
    // Black's view: the board and the clock panels are turned.
    readonly property bool turned: isOnline && onlineCtl.flipped
    readonly property string topSide: turned ? "white" : "black"
    readonly property string bottomSide: turned ? "black" : "white"
    function sideGlyph(side) { return side === "white" ? "♔" : "♚" }
    function sideName(side) { return side === "white" ? root.ctl.whiteName : root.ctl.blackName }
    function sideTime(side) { return side === "white" ? root.ctl.whiteTime : root.ctl.blackTime }
    function sideLow(side) { return side === "white" ? root.ctl.whiteLow : root.ctl.blackLow }
    function sideCaptured(side) { return side === "white" ? root.ctl.capturedByWhite : root.ctl.capturedByBlack }
    readonly property bool learning: !isOnline && controller.mode === "learn"
    readonly property bool drill: !isOnline && controller.mode === "drill"
    readonly property bool academyPlaying: !isOnline && academyCtl.phase !== "menu"

    hud: [
        PlayersHud {
            visible: root.isOnline
            width: parent ? parent.width : 0
            players: onlineCtl.players
            activeIndex: onlineCtl.phase === "playing" ? (onlineCtl.toMove === "white" ? 0 : 1) : -1
            winnerIndex: onlineCtl.winnerIndex
            accent: root.accent
        },
        HudPill {
            visible: root.isOnline
            iconName: online.connectionState === "live" ? "wifi" : "wifi-off"
            label: "Room"
            value: online.resyncing ? "Resynced" : online.connectionLabel
            accent: root.accent
        },
        HudPill { visible: !root.isOnline && controller.phase !== "menu"; iconName: "star"; label: controller.whiteName + " ♔"; value: controller.p1; tone: controller.phase === "playing" && controller.toMove === "white" ? "accent" : "default"; accent: root.accent },
        HudPill { visible: !root.isOnline && controller.phase !== "menu"; iconName: "users"; label: controller.blackName + " ♚"; value: controller.p2; tone: controller.phase === "playing" && controller.toMove === "black" ? "accent" : "default"; accent: root.accent },
        HudPill { visible: root.academyPlaying; iconName: "sparkles"; label: academyCtl.levelLabel; value: academyCtl.levelName; accent: root.accent },
        HudPill { visible: root.academyPlaying; iconName: "star"; label: "Progress"; value: academyCtl.progressText; tone: "accent"; accent: root.accent }
    ]

    GameMenu {
        visible: !root.isOnline && controller.phase === "menu" && !root.academyPlaying
        accent: root.accent
        playLabel: root.drill ? academyCtl.startLabel : controller.startLabel
        playDisabled: !root.drill && !controller.canStart
        bestText: root.drill ? academyCtl.bestText : controller.bestText
        howToPlay: root.drill ? academyCtl.howToPlay
                   : root.learning
                   ? ["Play against the computer while Coach Olly reviews every move you make.",
                      "Made a mistake? The coach explains why and you can tap Undo to retry.",
                      "Stuck? Ask for a hint and the best move lights up on the board."]
                   : ["Tap one of your pieces to see every square it can move to.",
                      "Tap a highlighted square to move there — rings mark captures.",
                      "Trap the other king so it cannot escape: that is checkmate and wins the game!"]
        onPlay: root.drill ? academyCtl.start() : controller.start()

        Rectangle {
            visible: controller.hasSaved && !root.drill
            width: parent ? parent.width : 0
            implicitHeight: savedColumn.implicitHeight + 28
            radius: 16
            color: Theme.alpha(root.accent, 0.1)
            border.color: Theme.alpha(root.accent, 0.45)
            Accessible.role: Accessible.Grouping
            Accessible.name: "You have a game in progress"
            ColumnLayout {
                id: savedColumn
                anchors.fill: parent
                anchors.margins: 14
                spacing: 6
                Text { text: "You have a game in progress"; font.weight: Font.Bold; font.pixelSize: 16; color: Theme.text }
                Text { Layout.fillWidth: true; text: controller.savedDetail; wrapMode: Text.Wrap; font.pixelSize: 14; color: Theme.text }
                Text { Layout.fillWidth: true; text: "Starting a new game will discard it."; wrapMode: Text.Wrap; font.pixelSize: 13; color: Theme.textMuted }
                RowLayout {
                    spacing: 8
                    AppButton { text: "Resume"; iconName: "play"; accent: root.accent; onClicked: controller.resume() }
                    AppButton { text: "Discard"; variant: "secondary"; accent: root.accent; onClicked: controller.discard() }
                }
            }
        }

        OptionGroup {
            label: "Game mode"
            accent: root.accent
            options: [{ id: "ai", label: "vs Computer", description: "You play white" },
                      { id: "learn", label: "Learn with Coach", description: "The coach explains every move as you play" },
                      { id: "drill", label: "Coach Academy", description: "A puzzle journey from beginner to master" },
                      { id: "2p", label: "2 Players", description: "White vs black" }]
            selected: controller.mode
            onChanged: (id) => controller.mode = id
        }
        OptionGroup {
            visible: controller.mode === "ai" || controller.mode === "learn"
            label: "Computer level"
            accent: root.accent
            options: [{ id: "easy", label: "Easy", description: "thinks one move ahead" },
                      { id: "medium", label: "Medium", description: "thinks two moves ahead" },
                      { id: "hard", label: "Hard", description: "thinks three moves ahead" }]
            selected: controller.level
            onChanged: (id) => controller.level = id
        }
        Column {
            visible: controller.mode === "ai" || controller.mode === "2p"
            width: parent ? parent.width : 0
            spacing: 10
            Accessible.role: Accessible.Grouping
            Accessible.name: "Time control"
            Text { text: "Time control"; font.weight: Font.Bold; font.pixelSize: 14; color: Theme.textMuted }
            Repeater {
                model: controller.timeControlGroups
                delegate: Column {
                    id: tcGroup
                    required property var modelData
                    width: parent ? parent.width : 0
                    spacing: 6
                    Accessible.role: Accessible.Grouping
                    Accessible.name: modelData.groupName
                    Text { text: tcGroup.modelData.category; font.pixelSize: 13; color: Theme.textMuted }
                    Flow {
                        width: parent.width
                        spacing: 8
                        Repeater {
                            model: tcGroup.modelData.options
                            delegate: AbstractButton {
                                id: tcOption
                                required property var modelData
                                readonly property bool chosen: modelData.id === controller.timeControl
                                checkable: true
                                checked: chosen
                                hoverEnabled: true
                                Accessible.role: Accessible.RadioButton
                                Accessible.name: modelData.label
                                Accessible.checked: chosen
                                Accessible.description: modelData.description
                                onClicked: controller.timeControl = modelData.id
                                implicitHeight: tcContent.implicitHeight + 16
                                implicitWidth: Math.max(88, tcContent.implicitWidth + 24)
                                background: Rectangle {
                                    radius: 14
                                    color: tcOption.chosen ? Theme.alpha(root.accent, 0.16) : tcOption.hovered ? Theme.surfaceAlt : Theme.surface
                                    border.width: tcOption.chosen || tcOption.visualFocus ? 2 : 1
                                    border.color: tcOption.chosen || tcOption.visualFocus ? root.accent : Theme.border
                                }
                                contentItem: Column {
                                    id: tcContent
                                    spacing: 1
                                    Text {
                                        text: tcOption.modelData.label
                                        font.weight: Font.Bold
                                        color: tcOption.chosen ? root.accent : Theme.text
                                        anchors.horizontalCenter: parent.horizontalCenter
                                    }
                                    Text {
                                        text: tcOption.modelData.description
                                        font.pixelSize: 12
                                        color: Theme.textMuted
                                        anchors.horizontalCenter: parent.horizontalCenter
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
        Column {
            id: trackPicker
            visible: root.drill
            width: parent ? parent.width : 0
            spacing: 8
            Accessible.role: Accessible.Grouping
            Accessible.name: "Academy track"
            Text { text: "Where do you want to start?"; font.weight: Font.Bold; font.pixelSize: 14; color: Theme.textMuted }
            Repeater {
                model: academyCtl.tracks
                delegate: AcademyChoice {
                    required property var modelData
                    objectName: "academy-track-" + modelData.id
                    width: trackPicker.width
                    title: modelData.label
                    blurb: modelData.description
                    marker: modelData.id === "basics" ? "♙" : "♞"
                    chosen: modelData.id === academyCtl.track
                    onClicked: academyCtl.track = modelData.id
                }
            }
        }
        Column {
            id: journey
            visible: root.drill
            width: parent ? parent.width : 0
            spacing: 8
            Accessible.role: Accessible.Grouping
            Accessible.name: "Academy level"
            Text { text: "Academy journey"; font.weight: Font.Bold; font.pixelSize: 14; color: Theme.textMuted }
            Text {
                visible: academyCtl.freeBrowse
                width: parent.width
                text: "Pick any lesson — already know some rules? Jump straight to the one you want."
                wrapMode: Text.Wrap; font.pixelSize: 13; color: Theme.textMuted
            }
            Repeater {
                model: academyCtl.levels
                delegate: AcademyChoice {
                    required property var modelData
                    objectName: "academy-level-" + modelData.number
                    width: journey.width
                    title: modelData.name
                    blurb: modelData.blurb
                    marker: modelData.marker
                    cleared: modelData.cleared
                    enabled: !modelData.locked
                    chosen: modelData.number === academyCtl.level
                    Accessible.name: "Level " + modelData.number + ": " + modelData.name + (modelData.locked ? ", locked" : modelData.cleared ? ", cleared" : "")
                    onClicked: academyCtl.level = modelData.number
                }
            }
        }
        PlayersSetup {
            visible: controller.mode === "2p"
            maxPlayers: 2
            accent: root.accent
            players: controller.participants
            onPlayersEdited: (players) => controller.participants = players
        }
    }

    // One choice of the academy's pickers: a round marker, a name and a blurb that wraps.
    component AcademyChoice: AbstractButton {
        id: choice
        property string title
        property string blurb
        property string marker
        property bool chosen: false
        property bool cleared: false
        checkable: true
        checked: chosen
        hoverEnabled: true
        Accessible.role: Accessible.RadioButton
        Accessible.name: title
        Accessible.checked: chosen
        Accessible.description: blurb
        implicitHeight: Math.max(52, choiceRow.implicitHeight + 14)
        background: Rectangle {
            radius: 14
            color: !choice.enabled ? "transparent" : choice.chosen ? Theme.alpha(root.accent, 0.16) : choice.hovered ? Theme.surfaceAlt : Theme.surface
            border.width: choice.chosen || choice.visualFocus ? 2 : 1
            border.color: choice.chosen || choice.visualFocus ? Theme.accentText(root.accent) : Theme.border
            opacity: choice.enabled ? 1 : 0.7
        }
        contentItem: RowLayout {
            id: choiceRow
            spacing: 10
            opacity: choice.enabled ? 1 : 0.75
            Rectangle {
                Layout.leftMargin: 8
                implicitWidth: 34; implicitHeight: 34; radius: 17
                color: choice.cleared ? Theme.alpha(Theme.success, 0.18) : Theme.alpha(root.accent, choice.enabled ? 0.16 : 0.06)
                Text {
                    anchors.centerIn: parent
                    text: choice.marker
                    font.family: Theme.headingFont; font.pixelSize: 16; font.weight: Font.Bold
                    color: choice.cleared ? Theme.accentText(Theme.success) : choice.enabled ? Theme.accentText(root.accent) : Theme.textMuted
                }
            }
            ColumnLayout {
                Layout.fillWidth: true
                Layout.rightMargin: 8
                spacing: 0
                Text {
                    Layout.fillWidth: true
                    text: choice.title
                    wrapMode: Text.Wrap
                    font.weight: Font.Bold; font.pixelSize: 15
                    color: choice.chosen ? Theme.accentText(root.accent) : choice.enabled ? Theme.text : Theme.textMuted
                }
                Text {
                    Layout.fillWidth: true
                    text: choice.blurb
                    wrapMode: Text.Wrap
                    font.pixelSize: 13
                    color: Theme.textMuted
                }
            }
        }
    }

    component ClockPanel: Rectangle {
        id: panel
        property string glyph
        property string name
        property string time
        property bool active: false
        property bool low: false
        Layout.fillWidth: true
        implicitHeight: 48
        radius: 12
        color: low ? Theme.alpha(Theme.danger, 0.16) : active ? Theme.alpha(root.accent, 0.18) : Theme.surface
        border.width: active ? 2 : 1
        border.color: low ? Theme.danger : active ? root.accent : Theme.border
        Accessible.role: Accessible.StaticText
        Accessible.name: name + " " + time
        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12; anchors.rightMargin: 12
            spacing: 8
            Text { text: panel.glyph; font.family: "DejaVu Sans"; font.pixelSize: 24; color: Theme.text }
            Text { Layout.fillWidth: true; text: panel.name; elide: Text.ElideRight; font.pixelSize: 15; font.weight: Font.Bold; color: Theme.text }
            Text {
                text: panel.time
                font.family: Theme.headingFont; font.pixelSize: 22; font.weight: Font.Bold
                color: panel.low ? Theme.danger : Theme.text
            }
        }
    }

    component CapturedLine: Text {
        property string name
        property string pieces
        Layout.alignment: Qt.AlignHCenter
        text: name + " captured " + pieces
        font.pixelSize: 15
        color: Theme.textMuted
    }

    // Narrow windows stack clocks, board and coach in one column; wide windows put the
    // clocks, captures and coach beside the board so the whole game fits on screen.
    GridLayout {
        id: playArea
        readonly property bool wide: root.width >= 960
        readonly property real boardSize: wide ? Math.max(320, Math.min(520, (root.Window.height > 0 ? root.Window.height : 900) - (root.isOnline ? 480 : 330)))
                                               : Math.min(480, root.width - 32)
        visible: root.isOnline || root.ctl.phase !== "menu"
        width: parent ? parent.width : 0
        columns: wide ? 2 : 1
        columnSpacing: 20
        rowSpacing: 10

        Text {
            Layout.columnSpan: playArea.columns
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width - 32
            text: root.ctl.status
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
            font.family: Theme.headingFont; font.pixelSize: 24; font.weight: Font.Bold
            color: Theme.text
        }

        ColumnLayout {
            Layout.alignment: playArea.wide ? (Qt.AlignRight | Qt.AlignTop) : Qt.AlignHCenter
            Layout.preferredWidth: chessBoard.width
            Layout.maximumWidth: chessBoard.width
            spacing: 8

            OnlineMatchBar {
                visible: root.isOnline
                online: online
                showResign: false
                Layout.fillWidth: true
            }
            ClockPanel {
                visible: root.ctl.timed && !playArea.wide
                glyph: root.sideGlyph(root.topSide); name: root.sideName(root.topSide); time: root.sideTime(root.topSide)
                active: root.ctl.activeClock === root.topSide; low: root.sideLow(root.topSide)
            }
            CapturedLine { visible: !playArea.wide; name: root.sideName(root.topSide); pieces: root.sideCaptured(root.topSide) }

            ChessBoard {
                id: chessBoard
                visible: !root.loadFailed
                objectName: "chessBoard"
                Layout.alignment: Qt.AlignHCenter
                width: playArea.boardSize
                accent: root.accent
                flipped: root.turned
                pieces: root.ctl.board
                selected: root.ctl.selected
                targets: root.ctl.targets
                captureTargets: root.ctl.captureTargets
                lastMove: root.ctl.lastMove
                hintMove: root.ctl.hintMove
                checkSquare: root.ctl.checkSquare
                focusSquare: root.ctl.focusSquare
                showCoordinates: root.learning
                interactive: root.ctl.phase === "playing" && !root.ctl.thinking
                focus: root.ctl.phase === "playing"
                // Keys go to the board whenever a game starts: an online game opened from its room
                // (the room's button that had the focus is gone), a rematch, a new local game.
                readonly property bool playing: root.ctl.phase === "playing"
                onPlayingChanged: if (playing) Qt.callLater(() => chessBoard.forceActiveFocus())
                Component.onCompleted: if (playing) Qt.callLater(() => chessBoard.forceActiveFocus())
                onTapped: (square) => root.ctl.tap(square)
                onFocusMoved: (direction) => root.ctl.moveFocus(direction)
                onActivated: root.ctl.activateFocus()
            }

            CapturedLine { visible: !playArea.wide; name: root.sideName(root.bottomSide); pieces: root.sideCaptured(root.bottomSide) }
            ClockPanel {
                visible: root.ctl.timed && !playArea.wide
                glyph: root.sideGlyph(root.bottomSide); name: root.sideName(root.bottomSide); time: root.sideTime(root.bottomSide)
                active: root.ctl.activeClock === root.bottomSide; low: root.sideLow(root.bottomSide)
            }
            OnlineMatchBar {
                visible: root.isOnline
                online: online
                showStatus: false
                Layout.fillWidth: true
            }
        }

        ColumnLayout {
            Layout.alignment: playArea.wide ? (Qt.AlignLeft | Qt.AlignTop) : Qt.AlignHCenter
            Layout.preferredWidth: playArea.wide ? 340 : chessBoard.width
            Layout.maximumWidth: playArea.wide ? 340 : chessBoard.width
            spacing: 8

            ClockPanel {
                visible: root.ctl.timed && playArea.wide
                glyph: root.sideGlyph(root.topSide); name: root.sideName(root.topSide); time: root.sideTime(root.topSide)
                active: root.ctl.activeClock === root.topSide; low: root.sideLow(root.topSide)
            }
            CapturedLine { visible: playArea.wide; name: root.sideName(root.topSide); pieces: root.sideCaptured(root.topSide) }
            CapturedLine { visible: playArea.wide; name: root.sideName(root.bottomSide); pieces: root.sideCaptured(root.bottomSide) }
            ClockPanel {
                visible: root.ctl.timed && playArea.wide
                glyph: root.sideGlyph(root.bottomSide); name: root.sideName(root.bottomSide); time: root.sideTime(root.bottomSide)
                active: root.ctl.activeClock === root.bottomSide; low: root.sideLow(root.bottomSide)
            }
            Rectangle {
                id: coachPanel
                property bool open: true
                visible: root.learning
                Layout.fillWidth: true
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
                    AbstractButton {
                        Layout.fillWidth: true
                        Accessible.name: "Coach Olly"
                        Accessible.description: controller.coachHeader
                        onClicked: coachPanel.open = !coachPanel.open
                        contentItem: RowLayout {
                            spacing: 8
                            Text { text: "🦉"; font.pixelSize: 26 }
                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 0
                                Text { text: "Coach Olly"; font.weight: Font.Bold; font.pixelSize: 15; color: Theme.text }
                                Text { Layout.fillWidth: true; text: controller.coachHeader; elide: Text.ElideRight; font.pixelSize: 13; color: Theme.textMuted }
                            }
                        }
                        background: Item {}
                    }
                    RowLayout {
                        visible: coachPanel.open
                        spacing: 8
                        AppButton { text: "💡 Hint"; variant: "secondary"; accent: root.accent; enabled: controller.canHint; onClicked: controller.hint() }
                        AppButton { text: "↩️ Undo"; variant: "secondary"; accent: root.accent; enabled: controller.canUndo; onClicked: controller.takeBack() }
                    }
                    Text {
                        visible: coachPanel.open && controller.coachMessages.length === 0
                        Layout.fillWidth: true
                        text: "Make a move and I will tell you what I think!"
                        wrapMode: Text.Wrap; font.pixelSize: 14; color: Theme.textMuted
                    }
                    Repeater {
                        model: coachPanel.open ? controller.coachMessages : []
                        delegate: Rectangle {
                            id: note
                            required property var modelData
                            readonly property color toneColor: modelData.tone === "praise" ? Theme.success : modelData.tone === "warn" ? Theme.warning
                                                             : modelData.tone === "danger" ? Theme.danger : modelData.tone === "hint" ? Theme.info : root.accent
                            Layout.fillWidth: true
                            implicitHeight: noteColumn.implicitHeight + 16
                            radius: 12
                            color: Theme.alpha(toneColor, 0.1)
                            border.color: Theme.alpha(toneColor, 0.45)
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
            AppButton {
                visible: controller.canSave
                Layout.alignment: Qt.AlignHCenter
                text: "Save & exit"
                variant: "secondary"
                accent: root.accent
                onClicked: controller.saveAndExit()
            }
        }
    }

    ChessAcademy {
        visible: root.academyPlaying
        width: parent ? parent.width : 0
        academy: academyCtl
        accent: root.accent
    }

    GameOverPanel {
        objectName: "overPanel"
        controller: root.ctl
        accent: root.accent
        canPlayAgain: !root.isOnline || onlineCtl.canRematch
        canChangeSettings: true
        changeSettingsLabel: root.isOnline ? "Back to room" : "Change setup"
        onPlayAgain: root.ctl.playAgain()
        onChangeSettings: root.ctl.toMenu()
    }
}
