import QtQuick
import Quorvy

// A profile avatar; an unknown key shows the cat.
Picture {
    property string avatarKey: "cat"
    kind: "avatars"
    key: ProfileActions.avatarKeys().indexOf(avatarKey) >= 0 ? avatarKey : "cat"
    Accessible.role: Accessible.Graphic
    Accessible.name: avatarKey
}
