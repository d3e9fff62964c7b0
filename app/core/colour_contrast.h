#pragma once
// Readable colours from a game's accent. Every game has one accent colour; text, icons
// and fills drawn with it are derived here so that they keep a 4.5:1 contrast (WCAG 2
// relative luminance) against what they sit on, in the light and the dark theme.
// Plain C++: the Qt facade (Colours) and the contrast table test share it.

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quorvy::colour {

/// An opaque sRGB colour, channels 0–255.
struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};

/// "#rrggbb" (or "rrggbb"); nothing for anything else.
std::optional<Rgb> parseHex(std::string_view text);
std::string toHex(Rgb c);

/// WCAG 2 relative luminance, 0 (black) to 1 (white).
double relativeLuminance(Rgb c);
/// WCAG 2 contrast ratio, 1 to 21, the same either way round.
double contrast(Rgb a, Rgb b);
/// `a` moved towards `b` by `t` (0: a, 1: b), rounded to whole channels.
Rgb mix(Rgb a, Rgb b, double t);

/// Contrast every text must reach; large headings and icons need only kLargeContrast.
constexpr double kTextContrast = 4.5;
constexpr double kLargeContrast = 3.0;

/// The fixed colours of one theme.
struct Palette {
    Rgb background;    ///< the page behind everything
    Rgb surface;       ///< cards, panels, dialogs
    Rgb surfaceAlt;    ///< fields and rows inside a surface
    Rgb text;
    Rgb textMuted;     ///< secondary text; readable on every surface and accent tint
    Rgb border;
    Rgb primary;       ///< the product's own accent
    Rgb darkInk;       ///< text on light fills (yellow, cyan, lime…)
    /// The strongest accent tint drawn under text (cards on hover, chosen options, frames).
    double strongestTint;
};
const Palette& palette(bool dark);

/// The surface tinted with `accent` by `amount` (0–1): what cards and frames draw.
Rgb tint(Rgb accent, double amount, bool dark);

/// Fill for solid accent areas (buttons, badges, the play dot): the accent itself when
/// white or dark text reads on it, else a darker shade of it.
Rgb accentFill(Rgb accent, bool dark);
/// The fill on hover or press: a shade further from the text, so the text stays readable.
Rgb accentFillHover(Rgb accent, bool dark);
/// Text and icon colour on accentFill and accentFillHover: white or the dark ink.
Rgb onAccent(Rgb accent, bool dark);
/// Accent-coloured text on the page, surfaces and accent tints: darker shades of the
/// accent in the light theme, lighter ones in the dark theme, where needed.
Rgb accentText(Rgb accent, bool dark);

}  // namespace quorvy::colour
