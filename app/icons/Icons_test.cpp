/*
 * Checks the icon list and the SVG image provider by drawing real pictures and reading their
 * pixels. The provider answers an unknown id with a transparent picture instead of an error, so
 * the tests tell success from failure by whether a pixel was painted. Colours, dark tiles and
 * grain are judged with tolerances, while the grain is also compared bit for bit between two
 * calls.
 */
#include "app/icons/IconSet.h"
#include "app/icons/SvgImageProvider.h"
#include "framework/catalogue/catalogue.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace quorvy;

namespace {
// Global because qInstallMessageHandler takes a plain function pointer, which cannot carry a
// reference to a local list.
QStringList g_log;
void capture(QtMsgType, const QMessageLogContext&, const QString& msg) { g_log << msg; }

bool hasInk(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) return true;
    return false;
}
}  // namespace

TEST(Icons, FortyTwoNamedIconsEachWithItsPicture) {
    IconSet icons;
    ASSERT_EQ(icons.names().size(), 42);
    for (const QString& name : icons.names())
        EXPECT_TRUE(QFile::exists(":/assets/icons/" + name + ".svg")) << name.toStdString();

    g_log.clear();
    // The earlier handler is put back before the log is checked, so messages from later tests are
    // not swallowed.
    auto previous = qInstallMessageHandler(capture);
    EXPECT_FALSE(icons.has("unicorn"));
    EXPECT_EQ(icons.source("unicorn", "#000000"), "");
    qInstallMessageHandler(previous);
    EXPECT_TRUE(g_log.contains("Icon not found: unicorn"));
}

TEST(Icons, PicturesDrawInTheirColourAndUnknownOnesDrawNothing) {
    SvgImageProvider provider;
    QSize size;
    // %23 is an encoded #. The provider decodes the query value to #ff0000 and puts it in place of
    // currentColor in the SVG text.
    const QImage check = provider.requestImage("icons/check?color=%23ff0000", &size, QSize(40, 40));
    EXPECT_EQ(size, QSize(40, 40));
    ASSERT_TRUE(hasInk(check));
    // Only fully opaque pixels count, since antialiased edges are partly transparent. One clearly
    // red pixel is enough, and the flag ends both loops.
    bool red = false;
    for (int y = 0; y < 40 && !red; ++y)
        for (int x = 0; x < 40 && !red; ++x)
            red = qAlpha(check.pixel(x, y)) == 255 && qRed(check.pixel(x, y)) > 200 && qGreen(check.pixel(x, y)) < 60;
    EXPECT_TRUE(red) << "currentColor takes the asked colour";

    for (const auto& g : gameCatalogue())
        EXPECT_TRUE(hasInk(provider.requestImage(QString::fromStdString("games/" + g.id), &size, QSize(32, 32)))) << g.id;
    // The first id has a valid form but no file; the next two are refused because the name holds a
    // slash or a dot; the last has no known kind.
    for (const char* unknown : {"games/not-a-game", "avatars/../icons/check", "icons/../../etc/passwd", "nothing"})
        EXPECT_FALSE(hasInk(provider.requestImage(unknown, &size, QSize(16, 16)))) << unknown;
    EXPECT_TRUE(hasInk(provider.requestImage("favicon", &size, QSize(16, 16))));
    for (const char* avatar : {"bunny", "cat", "dog", "fox", "lion", "owl", "panda", "robot"})
        EXPECT_TRUE(hasInk(provider.requestImage(QString("avatars/") + avatar, &size, QSize(16, 16)))) << avatar;
}

TEST(Icons, EmblemTilesTurnDeepInTheDarkTheme) {
    SvgImageProvider provider;
    QSize size;
    for (const auto& g : gameCatalogue()) {
        const QString id = QString::fromStdString("games/" + g.id);
        const QImage light = provider.requestImage(id, &size, QSize(64, 64));
        // The dark variant rewrites the gradient stops to lightness 0.44 and 0.38, both under the
        // 0.5 limit checked below.
        const QImage dark = provider.requestImage(id + "?tile=dark", &size, QSize(64, 64));
        // Just inside the tile's top-left corner, where no emblem drawing reaches.
        const QColor lightTile = light.pixelColor(8, 8), darkTile = dark.pixelColor(8, 8);
        EXPECT_GT(lightTile.lightnessF(), 0.7) << g.id << " has a light tile";
        EXPECT_LT(darkTile.lightnessF(), 0.5) << g.id << " has a deep tile in the dark theme";
        EXPECT_NEAR(darkTile.alphaF(), 1.0, 0.01) << g.id;
    }
}

TEST(Icons, TheBackgroundGrainIsFaintAndTheSameEveryTime) {
    SvgImageProvider provider;
    QSize size;
    const QImage a = provider.requestImage("noise", &size, QSize(128, 128));
    EXPECT_EQ(size, QSize(128, 128));
    EXPECT_EQ(a, provider.requestImage("noise", &size, QSize(128, 128)));
    int light = 0, dark = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // pixel() returns the stored premultiplied value: white at alpha 3 is (3, 3, 3).
            // Unless that is undone, light specks would be counted as dark.
            const QRgb p = qUnpremultiply(a.pixel(x, y));
            // The generator picks alpha 3, 4 or 5, so the limits 2 and 6 leave one step on either
            // side.
            EXPECT_LE(qAlpha(p), 6) << "at most a couple of colour steps";
            EXPECT_GE(qAlpha(p), 2);
            (qRed(p) > 128 ? light : dark) += 1;
        }
    // Of 16384 pixels the two counts may differ by at most 1638.
    EXPECT_NEAR(light, dark, 128 * 128 / 10) << "as many light specks as dark ones";
}
