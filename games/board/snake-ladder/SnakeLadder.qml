import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Quorvy

// Snake & Ladder: the menu, the 10 × 10 board with its ladders and snakes, the racing tokens,
// the die and the end panel. All state and every pause live in the controller.
GamePage {
    id: root
    backAction: controller.phase === "menu" ? null : function() { controller.toMenu() }

    GameSession { id: session; game: root.game }
    SnakeLadderController { id: controller; session: session }

    hud: [
        PlayersHud {
            visible: controller.phase !== "menu"
            width: parent ? parent.width : 0
            players: controller.players
            activeIndex: controller.current
            winnerIndex: controller.winner
            accent: root.accent
        }
    ]

    GameMenu {
        visible: controller.phase === "menu"
        accent: root.accent
        playLabel: controller.startLabel
        playDisabled: !controller.canStart
        howToPlay: ["Roll the dice and race your token from 1 to 100.",
                    "Land on a ladder foot to climb up — land on a snake head to slide down!",
                    "Rolling a 6 gives an extra turn. You must land on 100 exactly.",
                    "Snakes and ladders move every game — no two boards are the same!"]
        onPlay: controller.start()

        PlayersSetup {
            maxPlayers: 4
            accent: root.accent
            players: controller.participants
            onPlayersEdited: (players) => controller.participants = players
        }
    }

    ColumnLayout {
        visible: controller.phase !== "menu"
        width: parent ? parent.width : 0
        spacing: 12

        Text {
            Layout.alignment: Qt.AlignHCenter
            Layout.maximumWidth: root.width - 40
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: controller.message
            font.family: Theme.headingFont; font.pixelSize: root.width < 500 ? 19 : 23; font.weight: Font.Bold
            color: Theme.text
        }

        Rectangle {
            id: board
            objectName: "snakeLadderBoard"
            Layout.alignment: Qt.AlignHCenter
            readonly property real side: Math.floor(Math.min(500, root.width - 40) / 10) * 10
            readonly property real k: side / 100
            width: side + 8; height: width
            radius: 12
            color: Theme.surface
            border.color: Theme.alpha(root.accent, 0.5)
            border.width: 2
            focus: controller.phase === "playing"
            activeFocusOnTab: true
            // Keys go to the board whenever a round starts (also after the end panel had focus).
            readonly property bool playing: controller.phase === "playing"
            onPlayingChanged: if (playing) Qt.callLater(() => board.forceActiveFocus())
            Accessible.role: Accessible.Table
            Accessible.name: "Snake and ladder board"
            Keys.onPressed: (event) => {
                if (event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter) { controller.roll(); event.accepted = true }
            }

            Item {
                id: squares
                x: 4; y: 4
                width: board.side; height: width

                Repeater {
                    model: 100
                    delegate: Rectangle {
                        required property int index
                        readonly property int square: index + 1
                        readonly property int t: index
                        readonly property int fromBottom: Math.floor(t / 10)
                        readonly property int column: fromBottom % 2 === 0 ? t % 10 : 9 - t % 10
                        x: column * board.side / 10
                        y: (9 - fromBottom) * board.side / 10
                        width: board.side / 10; height: width
                        color: (fromBottom + column) % 2 === 0 ? Theme.tint(root.accent, Theme.dark ? 0.32 : 0.22) : Theme.tint(root.accent, Theme.dark ? 0.12 : 0.06)
                        Text {
                            x: 3; y: 1
                            text: parent.square === 100 ? "100 🏁" : parent.square
                            font.pixelSize: Math.max(9, board.side / 42)
                            font.weight: Font.DemiBold
                            color: Theme.textMuted
                        }
                    }
                }

                Canvas {
                    id: links
                    anchors.fill: parent
                    property bool dark: Theme.dark
                    property int active: controller.activeLink
                    onDarkChanged: requestPaint()
                    onActiveChanged: requestPaint()
                    onWidthChanged: requestPaint()
                    Connections {
                        target: controller
                        function onBoardChanged() { links.requestPaint() }
                    }
                    Accessible.ignored: true
                    onPaint: {
                        const ctx = getContext("2d")
                        ctx.reset()
                        const k = width / 100
                        ctx.lineCap = "round"
                        ctx.lineJoin = "round"
                        const wood = dark ? "#f59e0b" : "#92400e"
                        controller.ladders.forEach(function(l, i) {
                            const active = controller.activeLink === i
                            function line(s, w, colour) {
                                ctx.strokeStyle = colour
                                ctx.lineWidth = w
                                ctx.beginPath(); ctx.moveTo(s[0] * k, s[1] * k); ctx.lineTo(s[2] * k, s[3] * k); ctx.stroke()
                            }
                            if (active) { line(l.left, 3.2 * k, "rgba(250,204,21,0.55)"); line(l.right, 3.2 * k, "rgba(250,204,21,0.55)") }
                            l.rungs.forEach(function(r) { line(r, 0.75 * k, wood) })
                            line(l.left, 0.95 * k, wood)
                            line(l.right, 0.95 * k, wood)
                        })
                        controller.snakes.forEach(function(s, i) {
                            const active = controller.activeLink === 100 + i
                            function stroke(points, w, colour) {
                                ctx.strokeStyle = colour
                                ctx.lineWidth = w
                                ctx.beginPath()
                                ctx.moveTo(points[0] * k, points[1] * k)
                                for (let p = 2; p < points.length; p += 2) ctx.lineTo(points[p] * k, points[p + 1] * k)
                                ctx.stroke()
                            }
                            if (active) s.chunks.forEach(function(c, j) { stroke(c, (s.widths[j] + 2.2) * k, "rgba(250,204,21,0.55)") })
                            s.chunks.forEach(function(c, j) { stroke(c, s.widths[j] * k, s.colour) })
                            s.chunks.forEach(function(c, j) { stroke(c, s.widths[j] * 0.32 * k, s.accent) })
                            // Tongue, head and eyes.
                            const t = s.tongue
                            ctx.strokeStyle = "#e11d48"
                            ctx.lineWidth = 0.4 * k
                            ctx.beginPath()
                            ctx.moveTo(t[0] * k, t[1] * k); ctx.lineTo(t[2] * k, t[3] * k)
                            ctx.moveTo(t[2] * k, t[3] * k); ctx.lineTo(t[4] * k, t[5] * k)
                            ctx.moveTo(t[2] * k, t[3] * k); ctx.lineTo(t[6] * k, t[7] * k)
                            ctx.stroke()
                            ctx.fillStyle = s.colour
                            ctx.beginPath(); ctx.arc(s.head[0] * k, s.head[1] * k, s.radius * k, 0, 2 * Math.PI); ctx.fill()
                            for (let e = 0; e < 4; e += 2) {
                                ctx.fillStyle = "#ffffff"
                                ctx.beginPath(); ctx.arc(s.eyes[e] * k, s.eyes[e + 1] * k, 0.75 * k, 0, 2 * Math.PI); ctx.fill()
                                ctx.fillStyle = "#111827"
                                ctx.beginPath(); ctx.arc(s.eyes[e] * k, s.eyes[e + 1] * k, 0.38 * k, 0, 2 * Math.PI); ctx.fill()
                            }
                        })
                    }
                }

                Repeater {
                    model: controller.tokens.length
                    delegate: Rectangle {
                        required property int index
                        readonly property var t: controller.tokens[index] || ({})
                        readonly property real d: Math.max(12, 4.4 * board.k)
                        x: t.x * board.k - d / 2
                        y: t.y * board.k - d / 2
                        z: index === controller.current ? 3 : 2
                        width: d; height: d; radius: d / 2
                        color: t.colour || "#888888"
                        border.width: index === controller.current && controller.phase === "playing" ? 3 : 2
                        border.color: index === controller.current && controller.phase === "playing" ? Theme.text : "#ffffff"
                        Accessible.role: Accessible.StaticText
                        Accessible.name: (t.name || "") + " token"
                        Behavior on x { NumberAnimation { duration: 110; easing.type: Easing.OutQuad } }
                        Behavior on y { NumberAnimation { duration: 110; easing.type: Easing.OutQuad } }
                    }
                }
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 14
            Rectangle {
                width: 20; height: 20; radius: 10
                color: controller.currentColour
                border.color: Theme.alpha("#000000", 0.25)
                Accessible.ignored: true
            }
            Text {
                text: controller.dieFace
                font.pixelSize: 46
                color: Theme.text
                Accessible.role: Accessible.StaticText
                Accessible.name: controller.dieName
            }
            AppButton {
                text: controller.rollLabel
                accent: root.accent
                large: true
                enabled: controller.canRoll
                focusPolicy: Qt.NoFocus
                onClicked: controller.roll()
            }
        }
        Text {
            Layout.alignment: Qt.AlignHCenter
            visible: controller.phase === "playing"
            text: "Space or Enter rolls · board " + controller.boardNumber + " of 4"
            font.pixelSize: 13
            color: Theme.textMuted
        }
    }

    GameOverPanel {
        controller: controller
        accent: root.accent
        canChangeSettings: true
        changeSettingsLabel: "Change players"
        onPlayAgain: controller.playAgain()
        onChangeSettings: controller.toMenu()
        PlayersHud {
            Layout.fillWidth: true
            players: controller.players
            activeIndex: -1
            winnerIndex: controller.winner
            accent: root.accent
        }
    }
}
