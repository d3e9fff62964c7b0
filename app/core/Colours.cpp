/*
 * Adapts the plain colour functions to QML: each call turns its QVariant arguments into Rgb, lets
 * the colour namespace compute, and converts the result back to QColor. The class keeps no state
 * and makes no colour decisions beyond the fallback for unreadable input.
 */
#include "app/core/Colours.h"

#include "app/core/colour_contrast.h"

namespace quorvy {

namespace {

// Colours from QML arrive as color values or as "#rrggbb" text; anything unreadable is the
// product's purple. Transparency is ignored: these colours are drawn opaque.
colour::Rgb toRgb(const QVariant& v) {
    // QColor also reads names such as "red" and short hex. A null variant becomes empty text,
    // which is invalid and so takes the fallback.
    QColor c = v.metaType().id() == QMetaType::QColor ? v.value<QColor>() : QColor(v.toString());
    if (!c.isValid()) c = QColor(0xa8, 0x55, 0xf7);
    const QColor rgb = c.toRgb();
    return {rgb.red(), rgb.green(), rgb.blue()};
}

QColor toQColor(colour::Rgb c) { return QColor(c.r, c.g, c.b); }

}  // namespace

QVariantMap Colours::palette(bool dark) {
    const colour::Palette& p = colour::palette(dark);
    // QML looks these up by key, and a missing key gives undefined instead of an error, so a
    // renamed key must change there too.
    return {{"background", toQColor(p.background)}, {"surface", toQColor(p.surface)}, {"surfaceAlt", toQColor(p.surfaceAlt)},
            {"text", toQColor(p.text)},             {"textMuted", toQColor(p.textMuted)}, {"border", toQColor(p.border)},
            {"primary", toQColor(p.primary)},       {"darkInk", toQColor(p.darkInk)},    {"strongestTint", p.strongestTint}};
}

QColor Colours::accentFill(const QVariant& accent, bool dark) { return toQColor(colour::accentFill(toRgb(accent), dark)); }
QColor Colours::accentFillHover(const QVariant& accent, bool dark) {
    return toQColor(colour::accentFillHover(toRgb(accent), dark));
}
QColor Colours::onAccent(const QVariant& accent, bool dark) { return toQColor(colour::onAccent(toRgb(accent), dark)); }
QColor Colours::accentText(const QVariant& accent, bool dark) { return toQColor(colour::accentText(toRgb(accent), dark)); }
QColor Colours::tint(const QVariant& accent, double amount, bool dark) {
    return toQColor(colour::tint(toRgb(accent), amount, dark));
}
// Alpha is dropped first, so a half-transparent colour is measured as if opaque.
double Colours::contrast(const QVariant& a, const QVariant& b) { return colour::contrast(toRgb(a), toRgb(b)); }

}  // namespace quorvy
