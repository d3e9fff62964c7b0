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
                   : notBuilt
    Component { id: shell; Shell {} }
    Component { id: welcome; Welcome {} }
    Component { id: profiles; Profiles {} }
    Component { id: notBuilt; ComingSoon {} }
}
