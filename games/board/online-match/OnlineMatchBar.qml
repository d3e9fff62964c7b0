import QtQuick
import QtQuick.Layouts
import Quorvy

// What an online board shows with the board: the match's status strip and, while the match
// runs and the viewer plays in it, the resign button (its wording and question from the
// controller: "Leave game" with more than two players). `showResign: false` lets a screen
// place the button elsewhere with `resignButton`.
ColumnLayout {
    id: bar
    property OnlineGameController online: null
    property bool showStatus: true
    property bool showResign: true
    readonly property bool canResign: online !== null && online.active && online.hasState && !online.hasGameOver && online.mySeat >= 0
    property int pendingQuestion: -1
    spacing: 8

    function askToResign() {
        if (!bar.canResign) return
        bar.pendingQuestion = ConfirmService.askQml(online.resignTitle, online.resignQuestion, online.resignConfirm, "Cancel", true)
    }

    OnlineStatusBar {
        visible: bar.showStatus
        Layout.fillWidth: true
        connectionState: bar.online ? bar.online.connectionState : "offline"
        connectionLabel: bar.online ? bar.online.connectionLabel : "Offline"
        resyncing: bar.online ? bar.online.resyncing : false
        errorText: bar.online ? bar.online.lastError : ""
    }

    AppButton {
        id: resign
        objectName: bar.showResign ? "onlineResign" : ""
        visible: bar.showResign && bar.canResign
        Layout.alignment: Qt.AlignHCenter
        text: bar.online ? bar.online.resignLabel : "Resign"
        iconName: "flag"
        variant: "secondary"
        accent: Theme.danger
        onClicked: bar.askToResign()
    }

    Connections {
        target: ConfirmService
        function onAnswered(id, yes) {
            if (id !== bar.pendingQuestion) return
            bar.pendingQuestion = -1
            if (yes && bar.online && !bar.online.resign())
                MessageService.warning("Still connecting to the room. Please try again in a moment.")
        }
    }
}
