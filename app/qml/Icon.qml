import QtQuick
import Quorvy

// One of the named single-colour icons, drawn in the current text colour.
Item {
    id: root
    property string name
    property color color: Theme.text
    property int size: 20
    readonly property bool known: name !== "" && Icons.has(name)

    implicitWidth: size
    implicitHeight: size
    Accessible.ignored: true

    Image {
        anchors.fill: parent
        visible: root.known
        source: root.known ? Icons.source(root.name, root.color) : ""
        sourceSize: Qt.size(Math.ceil(root.width * 2), Math.ceil(root.height * 2))
        smooth: true
    }
}
