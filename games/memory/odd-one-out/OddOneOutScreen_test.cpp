// The Odd One Out screen offscreen on a fake clock, played with the arrows and Enter: a right
// pick, a wrong pick with its penalty, taps during feedback, the end panel and the recorded
// result; and, over many seeds, that the odd tile as drawn always differs visibly.
#include "framework/widgets/ShapeGlyph.h"
#include "games/memory/odd-one-out/OddOneOutController.h"
#include "games/words-math/choice-kit/choice_screen_test.h"

#include <QImage>
#include <QPainter>

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {
constexpr Look kAllLooks[] = {{"light", {1280, 900}, "wide-light"}, {"dark", {1280, 900}, "wide-dark"},
                              {"light", {360, 640}, "small-light"}, {"dark", {360, 640}, "small-dark"}};

// Walks the ring from its tile to `target` with the arrow keys.
void walkTo(AppWindow& w, OddOneOutController* c, int target) {
    const int n = c->columns();
    while (c->focusTile() / n < target / n) key(w, Qt::Key_Down);
    while (c->focusTile() / n > target / n) key(w, Qt::Key_Up);
    while (c->focusTile() % n < target % n) key(w, Qt::Key_Right);
    while (c->focusTile() % n > target % n) key(w, Qt::Key_Left);
}

// A tile drawn as the screen draws it: the shape at 72 % of a 96-pixel tile.
QImage drawTile(const oddoneout::Tile& t) {
    ShapeGlyph glyph;
    glyph.setShape(QString::fromStdString(t.shape));
    glyph.setColor(QColor::fromHslF(t.hue / 360.0, t.saturation / 100.0, t.lightness / 100.0));
    glyph.setAngle(t.rotation);
    glyph.setShapeScale(0.72 * t.scale);
    glyph.setSize({96, 96});
    QImage img(96, 96, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    glyph.paint(&p);
    return img;
}

// How two drawn tiles differ, as a player would see it.
struct Difference {
    int outline = 0;  ///< pixels covered by one shape only, in bands at least 3 pixels across
    int colour = 0;   ///< pixels inside both shapes whose colour clearly differs
    bool visible() const { return outline >= 48 || colour >= 150; }
};

Difference compare(const QImage& a, const QImage& b) {
    auto onlyOne = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= a.width() || y >= a.height()) return false;
        return (qAlpha(a.pixel(x, y)) > 127) != (qAlpha(b.pixel(x, y)) > 127);
    };
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            // A rim a pixel or two wide (anti-aliasing, a nearly symmetric turn) does not count.
            if (onlyOne(x, y) && ((onlyOne(x - 1, y) && onlyOne(x + 1, y)) || (onlyOne(x, y - 1) && onlyOne(x, y + 1)))) ++d.outline;
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAlpha(p) == 255 && qAlpha(q) == 255 &&
                std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))}) >= 15)
                ++d.colour;
        }
    return d;
}
}  // namespace

TEST(OddOneOutScreen, TheOddTileAlwaysDiffersVisiblyAsDrawn) {
    // The measure itself: a turned circle and a hexagon turned by a sixth do not show, the
    // smallest changes the levels make do.
    oddoneout::Tile circle{"circle", 200, 70, 50, 1, 0}, other = circle;
    other.rotation = 38;
    EXPECT_FALSE(compare(drawTile(circle), drawTile(other)).visible());
    oddoneout::Tile hex{"hexagon", 200, 70, 50, 1, 10};
    other = hex;
    other.rotation = 70;
    EXPECT_FALSE(compare(drawTile(hex), drawTile(other)).visible()) << compare(drawTile(hex), drawTile(other)).outline;
    other.rotation = 34;
    EXPECT_TRUE(compare(drawTile(hex), drawTile(other)).visible());
    other = circle;
    other.lightness = 42;
    EXPECT_TRUE(compare(drawTile(circle), drawTile(other)).visible());
    // Every generated puzzle's odd tile differs visibly from the base as drawn.
    Difference least{96 * 96, 96 * 96};
    for (const auto& level : oddoneout::levels()) {
        const Random random = seededRandom(77);
        for (int n = 0; n < 1500; ++n) {
            const oddoneout::Puzzle p = oddoneout::makePuzzle(level, random);
            const auto& base = p.tiles[p.odd == 0 ? 1 : 0];
            const Difference d = compare(drawTile(base), drawTile(p.tiles[static_cast<std::size_t>(p.odd)]));
            if (p.variation == oddoneout::Variation::Color) least.colour = std::min(least.colour, d.colour);
            else least.outline = std::min(least.outline, d.outline);
            ASSERT_TRUE(d.visible()) << level.id << " puzzle " << n << ": " << oddoneout::variationName(p.variation) << " of a "
                                     << base.shape << " (outline " << d.outline << ", colour " << d.colour << ")";
        }
    }
    std::cout << "least drawn difference: outline " << least.outline << " px, colour " << least.colour << " px\n";
}

TEST(OddOneOutScreen, RaceByKeyboardOnAFakeClock) {
    for (const Look& look : kAllLooks) {
        auto fake = std::make_shared<qint64>(2'000'000);
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<OddOneOutController>(w, "odd-one-out", 8);
        ASSERT_TRUE(c);
        c->setClock([fake] { return *fake; });
        c->setEndBeatMs(0);
        c->setDifficulty("medium");
        shot(w, QString("odd-one-out-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        ASSERT_EQ(c->tiles().size(), 16);
        EXPECT_EQ(c->tiles()[5].toMap().value("name"), "Tile 6");
        auto* board = w.find("oddOneOutBoard");
        ASSERT_TRUE(board);
        ASSERT_TRUE(QTest::qWaitFor([&] { return board->hasActiveFocus(); }, 2000));
        shot(w, QString("odd-one-out-play-") + look.tag, 100);

        // Two right picks by keyboard, each bringing a new grid 260 ms later.
        for (int i = 0; i < 2; ++i) {
            const int before = c->puzzleNumber();
            walkTo(w, c, c->run().puzzle().odd);
            *fake += 400;
            key(w, Qt::Key_Return);
            EXPECT_EQ(c->solved(), i + 1);
            EXPECT_EQ(c->tiles()[c->run().puzzle().odd].toMap().value("mark"), "right");
            key(w, Qt::Key_Space);  // ignored during the feedback
            EXPECT_EQ(c->solved(), i + 1);
            *fake += 260;
            ASSERT_TRUE(QTest::qWaitFor([&] { return c->puzzleNumber() == before + 1; }, 2000)) << "the pulse brings the next grid";
        }
        // A wrong pick: 3 seconds off the clock and the tile marked for 350 ms.
        const int odd = c->run().puzzle().odd;
        walkTo(w, c, odd == 0 ? 1 : 0);
        key(w, Qt::Key_Return);
        EXPECT_EQ(c->wrongTaps(), 1);
        EXPECT_EQ(c->remaining(), 60 - 1 - 3);
        shot(w, QString("odd-one-out-wrong-") + look.tag, 100);
        walkTo(w, c, odd);
        key(w, Qt::Key_Return);
        EXPECT_EQ(c->solved(), 2) << "a tap while the wrong tile shows is ignored";
        *fake += 350;
        c->pulse();
        EXPECT_EQ(c->tiles()[odd].toMap().value("mark"), "");
        // Time up: the last grid stays.
        *fake += 60'000;
        c->pulse();
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->tiles().size(), 16);
        const RoundEnd& end = c->roundEnd();
        EXPECT_EQ(end.outcome, "lose");
        EXPECT_EQ(end.title, "Keep training!");
        EXPECT_EQ(end.subtitle, "You found 2 odd ones in 60 seconds");
        EXPECT_EQ(end.stars, 0);
        ASSERT_GE(end.stats.size(), 2);
        EXPECT_EQ(end.stats[1].toMap().value("label"), "Wrong taps");
        EXPECT_EQ(end.stats[1].toMap().value("value"), QString::fromUtf8("1 (\u22123s)"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->panelOpen(); }, 2000));
        EXPECT_EQ(c->pendingCount(), 0) << "the pulse stops with the round";
        shot(w, QString("odd-one-out-over-") + look.tag, 1200);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("odd-one-out", 5);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "medium");
        EXPECT_EQ(warnings(), "");
    }
}

TEST(OddOneOutScreen, ShapeGlyphTurnsAndSizesAboutTheBoxCentre) {
    auto paint = [](qreal angle, qreal scale) {
        ShapeGlyph glyph;
        glyph.setShape("square");
        glyph.setColor(QColor("#000000"));
        glyph.setAngle(angle);
        glyph.setShapeScale(scale);
        glyph.setSize({96, 96});
        QImage img(96, 96, QImage::Format_ARGB32);
        img.fill(Qt::transparent);
        QPainter p(&img);
        glyph.paint(&p);
        p.end();
        return img;
    };
    auto filled = [](const QImage& img, int x, int y) { return qAlpha(img.pixel(x, y)) > 200; };
    const QImage plain = paint(0, 1), turned = paint(45, 1), small = paint(0, 0.5), both = paint(45, 0.5);
    EXPECT_TRUE(filled(plain, 22, 22)) << "the square runs 9 to 39 in box units (18 to 78 px)";
    EXPECT_FALSE(filled(turned, 22, 22)) << "turned by 45° its corner leaves the top left";
    EXPECT_TRUE(filled(turned, 48, 10)) << "and points up from the centre";
    EXPECT_FALSE(filled(small, 30, 30)) << "half size keeps 33 to 63 px";
    EXPECT_TRUE(filled(small, 35, 35));
    EXPECT_TRUE(filled(both, 48, 31));
    EXPECT_FALSE(filled(both, 48, 24));
    const QPointF centre = ShapeGlyph::placement(30, 1.4).map(QPointF(24, 24));
    EXPECT_NEAR(centre.x(), 24, 1e-9);
    EXPECT_NEAR(centre.y(), 24, 1e-9);
}

TEST(OddOneOutScreen, FiveSolvedWinsAndBackDropsThePulse) {
    auto fake = std::make_shared<qint64>(1'000'000);
    AppWindow w("Maya", "light", {360, 640});
    auto* c = open<OddOneOutController>(w, "odd-one-out", 3);
    ASSERT_TRUE(c);
    c->setClock([fake] { return *fake; });
    c->setEndBeatMs(0);
    c->setDifficulty("hard");
    c->start();
    ASSERT_TRUE(w.settle());
    EXPECT_EQ(c->tiles().size(), 25);
    shot(w, "odd-one-out-hard-small-light", 200);
    for (int i = 0; i < 5; ++i) {
        *fake += 300;
        c->tap(c->run().puzzle().odd);
        *fake += 260;
        c->pulse();
    }
    *fake += 60'000;
    c->pulse();
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->roundEnd().outcome, "win");
    EXPECT_EQ(c->roundEnd().title, "Well spotted!");
    EXPECT_EQ(c->roundEnd().stars, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->bestText() == "Best on Hard: 5 solved"; }, 2000)) << c->bestText().toStdString();
    c->start();
    c->toMenu();
    EXPECT_EQ(c->pendingCount(), 0);
    EXPECT_EQ(warnings(), "");
}
