// The shared vector shape item: every outline parses, sits where its box says, and paints.

#include "framework/widgets/ShapeGlyph.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

using namespace quorvy;

// Bounds are written as x, y, width and height but compared edge by edge, so the triangle {5, 7,
// 38, 34} must end at 43 on the right and 41 at the bottom.
TEST(ShapeGlyph, OutlinesSpanTheirBoxes) {
    struct Case { const char* shape; QRectF bounds; };
    const Case cases[] = {
        {"circle", {6, 6, 36, 36}},     {"square", {9, 9, 30, 30}},  {"triangle", {5, 7, 38, 34}},
        {"star", {5, 4, 38, 36.1}},     {"diamond", {8, 4, 32, 40}}, {"hexagon", {4, 6, 40, 36}},
        {"pentagon", {5, 4, 38, 36}},   {"cross", {5, 5, 38, 38}},
    };
    for (const Case& c : cases) {
        const QRectF r = ShapeGlyph::parseOutline(ShapeGlyph::outlineOf(c.shape)).boundingRect();
        EXPECT_NEAR(r.left(), c.bounds.left(), 0.05) << c.shape;
        EXPECT_NEAR(r.top(), c.bounds.top(), 0.05) << c.shape;
        EXPECT_NEAR(r.right(), c.bounds.right(), 0.05) << c.shape;
        EXPECT_NEAR(r.bottom(), c.bounds.bottom(), 0.05) << c.shape;
    }
    // The free outlines: the heart about 6–42 across, the drop pointed at (24, 4).
    const QRectF heart = ShapeGlyph::parseOutline(ShapeGlyph::outlineOf("heart")).boundingRect();
    EXPECT_NEAR(heart.left(), 6, 0.5);
    EXPECT_NEAR(heart.right(), 42, 0.5);
    const QRectF drop = ShapeGlyph::parseOutline(ShapeGlyph::outlineOf("drop")).boundingRect();
    EXPECT_NEAR(drop.top(), 4, 0.05);
    EXPECT_NEAR(drop.center().x(), 24, 0.05);
}

TEST(ShapeGlyph, PaintsFilledShapesAndRefusesBadOutlines) {
    // A bad outline gives an empty path as a whole; the valid part before the error is not kept.
    EXPECT_TRUE(ShapeGlyph::parseOutline("M0 0 L10 0 L5").isEmpty()) << "an odd number of coordinates";
    EXPECT_TRUE(ShapeGlyph::parseOutline("10 10 L 5 5").isEmpty()) << "numbers before a command";
    EXPECT_TRUE(ShapeGlyph::outlineOf("unicorn").isEmpty());
    ASSERT_EQ(ShapeGlyph::shapeNames().size(), 10);
    QImage sheet(96 * 10, 96, QImage::Format_ARGB32_Premultiplied);  // all shapes side by side, for a person to look at
    sheet.fill(Qt::white);
    int column = 0;
    for (const QString& name : ShapeGlyph::shapeNames()) {
        ShapeGlyph glyph;
        glyph.setShape(name);
        glyph.setColor(QColor("#3b82f6"));
        glyph.setSize({96, 96});
        // Stops here for an unknown name, since the pixel checks would then say nothing about the
        // outline.
        ASSERT_TRUE(glyph.known()) << name.toStdString();
        QImage img(96, 96, QImage::Format_ARGB32_Premultiplied);
        img.fill(Qt::transparent);
        QPainter p(&img);
        glyph.paint(&p);
        // Painting ends before the pixels are read and the image is copied, as the painter would
        // otherwise stay active until the loop body closes.
        p.end();
        EXPECT_EQ(img.pixelColor(50, 50).name(), "#3b82f6") << name.toStdString() << " is filled in the middle";
        // The outlines measured above start at least 4 units in from the left, so a pixel this
        // near the corner must stay transparent.
        EXPECT_EQ(img.pixelColor(1, 1).alpha(), 0) << name.toStdString() << " leaves the corner clear";
        // The temporary painter ends with the statement, leaving the sheet free for the next
        // shape, 96 pixels further right.
        QPainter(&sheet).drawImage(96 * column++, 0, img);
    }
    if (qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) sheet.save(qEnvironmentVariable("QUORVY_TEST_SHOTS") + "/shape-glyphs.png");
    ShapeGlyph custom;
    custom.setShape("circle");
    // This square covers the full 48 by 48 box, while the circle starts 6 units in. Pixel (1, 1)
    // therefore shows which of the two was painted.
    custom.setPathData("M0 0 L48 0 L48 48 L0 48 Z");
    custom.setSize({48, 48});
    QImage img(48, 48, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    custom.paint(&p);
    p.end();
    EXPECT_GT(img.pixelColor(1, 1).alpha(), 0) << "an outline of its own wins over the shape name";
}
