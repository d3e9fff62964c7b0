import QtQuick
import QtQuick.Layouts

// An embedded picture (game emblem, avatar, badge) drawn sharp at any size.
Image {
    id: root
    property string kind: "games"     // games, avatars or favicon
    property string key
    property int size: 64
    // Inside a layout the implicit size would win, and for an Image that is the (doubled) source size.
    Layout.preferredWidth: size
    Layout.preferredHeight: size
    width: size
    height: size
    // Game emblems get a deep tile in the dark theme.
    source: kind === "favicon" ? "image://svg/favicon"
          : key === "" ? ""
          : "image://svg/" + kind + "/" + key + (kind === "games" && Theme.dark ? "?tile=dark" : "")
    sourceSize: Qt.size(size * 2, size * 2)
    smooth: true
    asynchronous: false
}
