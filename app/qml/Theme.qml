pragma Singleton
import QtQuick
import Quorvy

// Colours, fonts and sizes of the product's look, switching with the theme.
QtObject {
    readonly property bool dark: AppStore.theme === "dark"

    readonly property color primary: dark ? "#9333ea" : "#a855f7"
    readonly property color primaryHover: dark ? "#a855f7" : "#9333ea"
    readonly property color primaryText: "#ffffff"
    readonly property color background: dark ? "#14121f" : "#f3f1fb"
    readonly property color surface: dark ? "#1d1a2c" : "#ffffff"
    readonly property color surfaceAlt: dark ? "#26223a" : "#f7f5fd"
    readonly property color text: dark ? "#efecf8" : "#1f1b2e"
    readonly property color textMuted: dark ? "#a7a1c2" : "#6a6585"
    readonly property color border: dark ? "#322c4a" : "#e7e2f5"
    readonly property color shadow: dark ? "#66000000" : "#1a4c1d95"
    readonly property color success: "#16a34a"
    readonly property color danger: "#dc2626"
    readonly property color warning: "#d97706"
    readonly property color info: "#2563eb"

    readonly property string bodyFont: "Nunito"
    readonly property string headingFont: "Baloo 2"
    readonly property int bodySize: 16
    readonly property int radius: 16
    readonly property int radiusSmall: 10

    // Mixes `color` into the surface: soft tints for cards and frames.
    function tint(color, amount) {
        const c = Qt.color(color)
        const s = Qt.color(surface)
        return Qt.rgba(s.r + (c.r - s.r) * amount, s.g + (c.g - s.g) * amount, s.b + (c.b - s.b) * amount, 1)
    }
    function alpha(color, a) {
        const c = Qt.color(color)
        return Qt.rgba(c.r, c.g, c.b, a)
    }
}
