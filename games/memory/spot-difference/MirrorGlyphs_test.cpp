// Every glyph the scene games draw shows in colour, and the glyphs Spot the Difference may mirror: each pool glyph is drawn with the colour emoji
// font offscreen, cropped to its ink, mirrored and compared pixel by pixel. A glyph is
// mirrorable when its mirror image differs visibly; the kept list must match exactly.

#include "games/memory/hidden-object/hidden_object_rules.h"
#include "games/memory/kims-game/kims_game_rules.h"
#include "games/memory/picture-recall/picture_recall_rules.h"
#include "games/memory/spot-difference/spot_difference_rules.h"
#include "games/memory/whats-missing/whats_missing_rules.h"
#include "tests/support/app_window.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

using namespace quorvy;

namespace {

QImage render(const QString& glyph, QColor pen = Qt::black) {
    QImage img(160, 160, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    QFont f(QStringLiteral("Noto Color Emoji"));
    f.setPixelSize(96);
    p.setFont(f);
    p.setPen(pen);
    p.drawText(img.rect(), Qt::AlignCenter, glyph);
    p.end();
    // Crop to the ink so that a glyph off-centre in its box is mirrored about itself.
    int left = img.width(), right = -1, top = img.height(), bottom = -1;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qAlpha(img.pixel(x, y)) > 24) {
                left = std::min(left, x); right = std::max(right, x);
                top = std::min(top, y); bottom = std::max(bottom, y);
            }
    return right < 0 ? QImage() : img.copy(left, top, right - left + 1, bottom - top + 1);
}

// Share of ink pixels whose colour changes under the mirror.
double mirrorDifference(const QImage& img) {
    const QImage m = img.mirrored(true, false);
    int ink = 0, changed = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb a = img.pixel(x, y), b = m.pixel(x, y);
            if (qAlpha(a) < 24 && qAlpha(b) < 24) continue;
            ++ink;
            const int d = std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) + std::abs(qAlpha(a) - qAlpha(b));
            if (d > 120) ++changed;
        }
    return ink ? static_cast<double>(changed) / ink : 0;
}

}  // namespace

TEST(SpotDifferenceGlyphs, MirrorableListMatchesTheFont) {
    ASSERT_TRUE(QFontDatabase::families().contains("Noto Color Emoji")) << "fonts-noto-color-emoji is not installed";
    std::set<std::string> measured;
    std::string report;
    for (const std::string& g : spotdifference::glyphPool()) {
        const QImage img = render(QString::fromStdString(g));
        ASSERT_FALSE(img.isNull()) << g << " drew nothing";
        const double diff = mirrorDifference(img);
        report += g + " " + std::to_string(diff) + "\n";
        // Symmetric artwork changes at a few anti-aliased edges; a real mirror image changes far more.
        if (diff > 0.08) measured.insert(g);
    }
    std::string list;
    for (const std::string& g : measured) list += "\"" + g + "\", ";
    EXPECT_EQ(measured, spotdifference::mirrorableGlyphs()) << "measured: " << list << "\n" << report;
}

TEST(SceneGlyphs, EveryGlyphOfEveryPoolDrawsInColour) {
    std::vector<std::string> all = spotdifference::glyphPool();
    for (const auto& t : whatsmissing::themes()) all.insert(all.end(), t.items.begin(), t.items.end());
    for (const auto& k : picturerecall::kinds()) all.push_back(k.glyph);
    all.insert(all.end(), hiddenobject::glyphPool().begin(), hiddenobject::glyphPool().end());
    all.insert(all.end(), kimsgame::itemPool().begin(), kimsgame::itemPool().end());
    all.insert(all.end(), {"🫧", "⭐", "💨"});
    for (const std::string& g : all) {
        // Drawn with a pure green pen: a text-style fallback comes out all green, colour artwork does not.
        const QImage img = render(QString::fromStdString(g), QColor(0, 255, 0));
        ASSERT_FALSE(img.isNull()) << g << " drew nothing";
        int colourful = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) {
                const QColor p = img.pixelColor(x, y);
                if (p.alpha() > 100 && (p.red() > 60 || p.blue() > 60 || p.green() < 150)) ++colourful;
            }
        EXPECT_GT(colourful, 200) << g << " drew without colour (a text-style fallback)";
    }
}
