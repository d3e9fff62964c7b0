#pragma once
// For the picture-quiz screen tests: whether an emoji draws as one glyph of the colour
// emoji font (a missing glyph, or a joined sequence the font cannot join, shapes to more
// glyphs or to glyph 0). The emoji presentation selector U+FE0F draws nothing (the font
// has no glyph for it, so it shapes as a zero-width fallback) and is left out of the count.

#include <QFont>
#include <QGlyphRun>
#include <QRawFont>
#include <QString>
#include <QTextLayout>

namespace quorvy::picturetest {

inline QString emojiProblem(const QString& emoji) {
    QFont font(QStringLiteral("Noto Color Emoji"));
    font.setPixelSize(48);
    QString text = emoji;
    text.remove(QChar(0xFE0F));
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    int glyphs = 0;
    for (const QGlyphRun& run : runs) {
        if (run.rawFont().familyName() != QLatin1String("Noto Color Emoji"))
            return QStringLiteral("drawn from %1").arg(run.rawFont().familyName());
        for (quint32 g : run.glyphIndexes()) {
            if (g == 0) return QStringLiteral("a glyph is missing");
            ++glyphs;
        }
    }
    if (glyphs != 1) return QStringLiteral("%1 glyphs instead of one").arg(glyphs);
    return {};
}

}  // namespace quorvy::picturetest
