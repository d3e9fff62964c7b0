import QtQuick
import Quorvy

// Shows the screen of the current route. A path that matches no route shows nothing.
Loader {
    id: view
    objectName: "routeView"
    readonly property string route: Router.routeName
    sourceComponent: route === "" ? null
                   : Router.inShell ? shell
                   : route === "welcome" ? welcome
                   : route === "profiles" ? profiles
                   : route === "join" ? join
                   : notBuilt
    Component { id: shell; Shell {} }
    Component { id: welcome; Welcome {} }
    // The chooser keeps the header (and its way home) once someone is playing.
    Component {
        id: profiles
        Item {
            Header {
                id: profilesHeader
                visible: AppStore.hasActiveProfile
                anchors { left: parent.left; right: parent.right; top: parent.top }
                height: visible ? implicitHeight : 0
                z: 2
            }
            Profiles { anchors { left: parent.left; right: parent.right; top: profilesHeader.bottom; bottom: parent.bottom } }
        }
    }
    Component { id: join; JoinRoom {} }
    Component { id: notBuilt; ComingSoon {} }
}
