import QtQuick
import QtQuick.Controls
import Quorvy

// An 8×8 chess board seen from white's side, or from black's when `flipped`. It only draws the state it is given (pieces as
// FEN letters, selection, targets, last move, checked king, keyboard focus) and forwards taps
// and keys; it knows no rules.
Rectangle {
    id: board
    property var pieces: []            // 64 FEN letters, "" for an empty square
    property int selected: -1
    property var targets: []
    property var captureTargets: []
    property var lastMove: []
    property var hintMove: []
    property int checkSquare: -1
    // Academy marks: stars to collect, picked squares, goal squares and tempting (forbidden) targets.
    property var stars: []
    property var picks: []
    property var goals: []
    property var tempting: []
    property int focusSquare: -1
    property bool interactive: true
    property bool showCoordinates: false
    property bool flipped: false
    property color accent: Theme.primary
    signal tapped(int square)        // the square's index (0 is a8), wherever it is drawn
    signal focusMoved(string direction)
    signal activated()

    readonly property real inset: showCoordinates ? 18 : 6
    readonly property real cell: (width - 2 * inset) / 8
    readonly property color lightSquare: Theme.dark ? "#5b5478" : "#f1ecff"
    readonly property color darkSquare: Theme.dark ? "#3a3452" : Theme.tint(accent, 0.45)
    readonly property var glyphs: ({ k: "♚", q: "♛", r: "♜", b: "♝", n: "♞", p: "♟" })

    function squareName(i) { return "abcdefgh"[i % 8] + (8 - Math.floor(i / 8)) }

    height: width
    radius: 14
    color: Theme.dark ? "#241f36" : Theme.tint(accent, 0.25)
    border.color: Theme.alpha(accent, 0.4)
    activeFocusOnTab: true
    Accessible.role: Accessible.Table
    Accessible.name: "Chess board"
    Keys.onPressed: (event) => {
        const dirs = { [Qt.Key_Up]: "up", [Qt.Key_Down]: "down", [Qt.Key_Left]: "left", [Qt.Key_Right]: "right" }
        if (dirs[event.key] !== undefined) { board.focusMoved(dirs[event.key]); event.accepted = true }
        else if (event.key === Qt.Key_Return || event.key === Qt.Key_Enter || event.key === Qt.Key_Space) { board.activated(); event.accepted = true }
    }

    Repeater {
        model: board.showCoordinates ? 8 : 0
        delegate: Item {
            required property int index
            Text {
                x: board.inset + (parent.index + 0.5) * board.cell - width / 2
                y: board.height - board.inset + 1
                text: "abcdefgh"[board.flipped ? 7 - parent.index : parent.index]
                font.pixelSize: 11; font.weight: Font.Bold; color: Theme.textMuted
            }
            Text {
                x: (board.inset - width) / 2
                y: board.inset + (parent.index + 0.5) * board.cell - height / 2
                text: board.flipped ? parent.index + 1 : 8 - parent.index
                font.pixelSize: 11; font.weight: Font.Bold; color: Theme.textMuted
            }
        }
    }

    Grid {
        x: board.inset; y: board.inset
        columns: 8
        Repeater {
            model: 64
            delegate: AbstractButton {
                id: square
                required property int index
                // The square drawn at this place: the board turns for black.
                readonly property int sq: board.flipped ? 63 - index : index
                readonly property string piece: board.pieces[sq] || ""
                readonly property bool whitePiece: piece !== "" && piece === piece.toUpperCase()
                readonly property bool lightShade: (Math.floor(sq / 8) + sq % 8) % 2 === 0
                readonly property bool target: board.targets.indexOf(sq) >= 0
                readonly property bool captureTarget: board.captureTargets.indexOf(sq) >= 0
                readonly property bool recent: board.lastMove.indexOf(sq) >= 0
                readonly property bool hinted: board.hintMove.indexOf(sq) >= 0
                readonly property bool star: piece === "" && board.stars.indexOf(sq) >= 0
                readonly property bool picked: board.picks.indexOf(sq) >= 0
                readonly property bool goal: board.goals.indexOf(sq) >= 0
                readonly property bool tempting: board.tempting.indexOf(sq) >= 0
                width: board.cell; height: board.cell
                enabled: board.interactive
                focusPolicy: Qt.NoFocus
                hoverEnabled: true
                Accessible.name: board.squareName(sq) + (piece === "" ? "" : whitePiece ? " white piece" : " black piece")
                                 + (star ? ", star" : "") + (picked ? ", picked" : "") + (goal ? ", goal" : "")
                onClicked: board.tapped(sq)
                background: Rectangle {
                    color: square.lightShade ? board.lightSquare : board.darkSquare
                    radius: square.sq === 0 || square.sq === 7 || square.sq === 56 || square.sq === 63 ? 6 : 0
                    Rectangle {
                        anchors.fill: parent
                        visible: square.recent
                        color: Theme.alpha("#facc15", Theme.dark ? 0.35 : 0.45)
                    }
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 2
                        visible: square.hinted
                        color: Theme.alpha(Theme.info, 0.3)
                        border.width: 3
                        border.color: Theme.info
                    }
                    // The selected square in a colour of its own (teal), with a ring, so it
                    // stands out on dark squares and in the dark theme alike.
                    Rectangle {
                        anchors.fill: parent
                        visible: board.selected === square.sq
                        color: Theme.alpha("#14b8a6", Theme.dark ? 0.6 : 0.5)
                        border.width: Math.max(3, square.width * 0.07)
                        border.color: Theme.dark ? "#99f6e4" : "#0f766e"
                    }
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 3
                        visible: square.goal
                        color: "transparent"
                        radius: 6
                        border.width: Math.max(3, square.width * 0.07)
                        border.color: Theme.accentText(board.accent)
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: square.picked
                        color: Theme.alpha(Theme.success, Theme.dark ? 0.45 : 0.35)
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: board.checkSquare === square.sq
                        gradient: Gradient {
                            GradientStop { position: 0; color: Theme.alpha(Theme.danger, 0.85) }
                            GradientStop { position: 1; color: Theme.alpha(Theme.danger, 0.35) }
                        }
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: square.hovered && square.enabled
                        color: Theme.alpha(board.accent, 0.15)
                    }
                    Rectangle {
                        anchors.fill: parent
                        visible: board.activeFocus && board.focusSquare === square.sq
                        color: "transparent"
                        border.width: 3
                        border.color: Theme.primary
                    }
                }
                contentItem: Item {
                    Text {
                        anchors.centerIn: parent
                        text: square.piece === "" ? "" : board.glyphs[square.piece.toLowerCase()]
                        font.family: "DejaVu Sans"
                        font.pixelSize: square.height * 0.74
                        color: square.whitePiece ? "#fffdf7" : "#1c1727"
                        style: Text.Outline
                        styleColor: square.whitePiece ? "#2a2238" : "#c9c2dc"
                    }
                    Text {
                        anchors.centerIn: parent
                        visible: square.star
                        text: "★"
                        font.family: "DejaVu Sans"
                        font.pixelSize: square.height * 0.6
                        color: "#f59e0b"
                        style: Text.Outline
                        styleColor: Theme.dark ? "#78350f" : "#92400e"
                    }
                    Text {
                        anchors.right: parent.right; anchors.top: parent.top; anchors.margins: 2
                        visible: square.picked
                        text: "✓"
                        font.pixelSize: square.height * 0.4; font.weight: Font.Bold
                        color: Theme.accentText(Theme.success)
                    }
                    Text {
                        // A target the piece may not take: marked so the reason can be asked for.
                        anchors.centerIn: parent
                        visible: square.tempting
                        text: "✕"
                        font.pixelSize: square.height * 0.45; font.weight: Font.Bold
                        color: Theme.accentText(Theme.danger)
                    }
                    Rectangle {
                        // A dot on a free target, a ring where the move captures.
                        anchors.centerIn: parent
                        visible: square.target
                        width: square.captureTarget ? parent.width * 0.9 : parent.width * 0.3
                        height: width
                        radius: width / 2
                        color: square.captureTarget ? "transparent" : Theme.alpha(board.accent, 0.7)
                        border.width: square.captureTarget ? Math.max(3, parent.width * 0.08) : 0
                        border.color: Theme.alpha(board.accent, 0.8)
                    }
                }
            }
        }
    }
}
