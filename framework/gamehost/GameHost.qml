import QtQuick
import Quorvy

// Opens the game of /game/:gameId. Each game id gets a fresh screen (also when two
// games share a screen file); a game whose screen is not built yet opens the
// "coming soon" frame.
Item {
    id: host
    readonly property string gameId: Router.gameId
    readonly property var entry: Catalogue.find(gameId)
    implicitHeight: loader.item ? loader.item.implicitHeight : 0

    function open() {
        // Read the entry afresh: this runs on the id change, possibly before `entry` updates.
        const game = Catalogue.find(host.gameId)
        loader.source = ""
        if (game.id)
            loader.setSource(Catalogue.screenUrl(game.id), { game: game })
    }
    onGameIdChanged: open()
    Component.onCompleted: open()

    Loader {
        id: loader
        anchors.fill: parent
        asynchronous: true
    }
    LoadingScreen {
        anchors.fill: parent
        visible: loader.status === Loader.Loading
    }
}
