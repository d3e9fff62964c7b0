pragma Singleton
import QtQuick
import Quorvy

// Colours, fonts and sizes of the product's look, switching with the theme.
QtObject {
    readonly property bool dark: AppStore.theme === "dark"

    // The fixed colours come from Colours (C++), where the contrast rules and their test live.
    readonly property var palette: Colours.palette(dark)
    readonly property color primary: palette.primary
    /// Solid purple areas (chosen chips and segments, primary buttons) and their hover shade.
    readonly property color primaryFill: accentFill(primary)
    readonly property color primaryHover: accentFillHover(primary)
    readonly property color primaryText: onAccent(primary)
    /// The product's purple as text or icon on the page and on surfaces.
    readonly property color primaryInk: accentText(primary)
    readonly property color background: palette.background
    readonly property color surface: palette.surface
    readonly property color surfaceAlt: palette.surfaceAlt
    readonly property color text: palette.text
    readonly property color textMuted: palette.textMuted
    readonly property color border: palette.border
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

    // Readable colours from a game's accent (see colour_contrast.h):
    /// the fill of solid accent areas: buttons, badges, number dots;
    function accentFill(accent) { return Colours.accentFill(accent, dark) }
    /// that fill on hover and press, still in the accent's own colour;
    function accentFillHover(accent) { return Colours.accentFillHover(accent, dark) }
    /// text and icons on accentFill / accentFillHover (white, or dark ink on light accents);
    function onAccent(accent) { return Colours.onAccent(accent, dark) }
    /// accent-coloured text and icons on the page, on surfaces and on accent tints.
    function accentText(accent) { return Colours.accentText(accent, dark) }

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
