/*
 * Derives fills, text colours and tints from an accent by measuring contrast and shading in
 * one-percent steps until the limit is met. onAccent picks white or dark ink for an accent, and
 * accentFill and accentFillHover follow that choice, so all three must be given the same unshaded
 * accent. accentText works instead against the theme's own backgrounds. The only shared data are
 * constants, among them the two palettes.
 */
#include "app/core/colour_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace quorvy::colour {

namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
// A little above the limits, so 8-bit rounding on the way to the screen cannot tip a pair under them.
constexpr double kMargin = 0.1;

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Undoes the sRGB curve, since luminance has to be summed from linear light.
double channel(int v) {
    const double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The least contrast of `c` against any of `backgrounds`.
template <std::size_t N>
double worstContrast(Rgb c, const std::array<Rgb, N>& backgrounds) {
    // 21 is the highest possible ratio, white on black: 1.05 / 0.05.
    double worst = 21;
    for (const Rgb& b : backgrounds) worst = std::min(worst, contrast(c, b));
    return worst;
}

// The smallest step from `from` towards `to` that reaches `needed` against every background.
template <std::size_t N>
Rgb shadeUntil(Rgb from, Rgb to, const std::array<Rgb, N>& backgrounds, double needed) {
    if (worstContrast(from, backgrounds) >= needed) return from;
    for (int step = 1; step <= 100; ++step) {
        const Rgb c = mix(from, to, step / 100.0);
        if (worstContrast(c, backgrounds) >= needed) return c;
    }
    // Step 100 is already `to`, so this is reached only when even `to` falls short of `needed`.
    return to;
}

}  // namespace

std::optional<Rgb> parseHex(std::string_view text) {
    if (!text.empty() && text.front() == '#') text.remove_prefix(1);
    // Short forms such as "#fff" are refused.
    if (text.size() != 6) return std::nullopt;
    int v[6];
    for (int i = 0; i < 6; ++i)
        if ((v[i] = hexDigit(text[static_cast<std::size_t>(i)])) < 0) return std::nullopt;
    return Rgb{v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]};
}

std::string toHex(Rgb c) {
    // Holds '#', six digits and the terminator, which is enough only for channels 0–255.
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02x%02x%02x", c.r, c.g, c.b);
    return buf;
}

double relativeLuminance(Rgb c) { return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b); }

double contrast(Rgb a, Rgb b) {
    const double la = relativeLuminance(a), lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rgb mix(Rgb a, Rgb b, double t) {
    auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

const Palette& palette(bool dark) {
    static const Palette light{{0xf3, 0xf1, 0xfb}, kWhite, {0xf7, 0xf5, 0xfd}, {0x1f, 0x1b, 0x2e}, {0x64, 0x5f, 0x7e},
                               {0xe7, 0xe2, 0xf5}, {0xa8, 0x55, 0xf7}, {0x1f, 0x1b, 0x2e}, 0.16};
    static const Palette night{{0x14, 0x12, 0x1f}, {0x1d, 0x1a, 0x2c}, {0x26, 0x22, 0x3a}, {0xef, 0xec, 0xf8}, {0xb8, 0xb2, 0xce},
                               {0x32, 0x2c, 0x4a}, {0x93, 0x33, 0xea}, {0x1f, 0x1b, 0x2e}, 0.24};
    return dark ? night : light;
}

Rgb tint(Rgb accent, double amount, bool dark) { return mix(palette(dark).surface, accent, std::clamp(amount, 0.0, 1.0)); }

Rgb onAccent(Rgb accent, bool dark) {
    const Palette& p = palette(dark);
    // Pure yellow gives white about 1.07 and the ink about 15.6, so it takes the ink.
    const double white = contrast(kWhite, accent), ink = contrast(p.darkInk, accent);
    if (white >= kTextContrast + kMargin) return kWhite;
    // Light accents (yellow, cyan, lime, orange) keep their colour and take dark text; the
    // others are darkened under white text.
    if (ink >= kTextContrast + kMargin && ink >= white * 1.5) return p.darkInk;
    // Purple #a855f7 ends here: white reaches about 3.96 and the ink 4.23, both under 4.6. White
    // is therefore a choice that accentFill must make readable by darkening the fill.
    return kWhite;
}

Rgb accentFill(Rgb accent, bool dark) {
    if (onAccent(accent, dark) != kWhite) return accent;
    // An accent on which white already reads comes back unchanged.
    return shadeUntil(accent, kBlack, std::array{kWhite}, kTextContrast + kMargin);
}

Rgb accentFillHover(Rgb accent, bool dark) {
    const Rgb fill = accentFill(accent, dark);
    // Asks about the original accent, not the fill, and moves away from the text colour: darker
    // under white, lighter under the ink.
    return onAccent(accent, dark) == kWhite ? mix(fill, kBlack, 0.14) : mix(fill, kWhite, 0.2);
}

Rgb accentText(Rgb accent, bool dark) {
    const Palette& p = palette(dark);
    // The strongest tint is included because it lies closest to the accent itself, which makes it
    // the hardest tint to read on.
    const std::array backgrounds{p.background, p.surface, p.surfaceAlt, tint(accent, p.strongestTint, dark)};
    return shadeUntil(accent, dark ? kWhite : kBlack, backgrounds, kTextContrast + kMargin);
}

}  // namespace quorvy::colour
