// The contrast table: every catalogue accent in both themes, every derived colour against
// every background it is drawn on.

#include "app/core/colour_contrast.h"
#include "framework/catalogue/catalogue.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

using namespace quorvy;
using namespace quorvy::colour;

namespace {

// Hue in degrees from 0 up to 360, worked out from the channel that is largest. For #a855f7 (168,
// 85, 247) blue leads, so it is (168 - 85) / 162 + 4 = 4.51 sextants, or about 271 degrees. Greys
// have no hue and return 0, which also avoids dividing by a zero spread.
double hueOf(Rgb c) {
    const double r = c.r / 255.0, g = c.g / 255.0, b = c.b / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b}), d = mx - mn;
    if (d == 0) return 0;
    // fmod keeps the sign of its first argument, so a red with more blue than green comes out
    // negative: (255, 0, 51) gives -0.2, then -12 degrees, which the return line turns into 348.
    double h = mx == r ? std::fmod((g - b) / d, 6.0) : mx == g ? (b - r) / d + 2 : (r - g) / d + 4;
    h *= 60;
    return h < 0 ? h + 360 : h;
}

// The shorter way round the colour circle, at most 180: hues 350 and 10 differ by 340 as numbers
// but are only 20 degrees apart.
double hueDistance(Rgb a, Rgb b) {
    const double d = std::abs(hueOf(a) - hueOf(b));
    return std::min(d, 360 - d);
}

}  // namespace

TEST(ColourContrast, MatchesTheWcagFormula) {
    const Rgb white{255, 255, 255}, black{0, 0, 0};
    // (1.0 + 0.05) / (0.0 + 0.05) = 21 is the largest ratio the formula can give. Swapping the
    // arguments must not change it, because the lighter colour always goes on top.
    EXPECT_DOUBLE_EQ(contrast(white, black), 21.0);
    EXPECT_DOUBLE_EQ(contrast(black, white), 21.0);
    EXPECT_DOUBLE_EQ(contrast(white, white), 1.0);
    EXPECT_NEAR(contrast(*parseHex("#777777"), white), 4.48, 0.01);   // the well-known near miss
    EXPECT_NEAR(contrast(*parseHex("#767676"), white), 4.54, 0.01);
    // Pure red has no green or blue part, so its luminance is exactly the weight of the red
    // channel.
    EXPECT_NEAR(relativeLuminance(*parseHex("#ff0000")), 0.2126, 1e-4);

    struct Case { const char* text; bool ok; Rgb value; };
    // The leading # is optional, but exactly six hex digits must follow: five digits, eight digits
    // (with alpha), a letter beyond f and empty text are all rejected.
    for (const Case& c : {Case{"#a855f7", true, {168, 85, 247}}, Case{"A855F7", true, {168, 85, 247}}, Case{"#a855f", false, {}},
                          Case{"#a855f7ff", false, {}}, Case{"#g855f7", false, {}}, Case{"", false, {}}}) {
        const auto parsed = parseHex(c.text);
        // This has to be an ASSERT: the checks below dereference the optional.
        ASSERT_EQ(parsed.has_value(), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(*parsed, c.value) << c.text;
            EXPECT_EQ(parseHex(toHex(*parsed)), parsed);
        }
    }
}

TEST(ColourContrast, EveryAccentReadsInBothThemes) {
    // A set, so an accent shared by several games is checked and printed once.
    std::set<std::string> accents{"#a855f7", "#9333ea"};   // the product's own purple too
    for (const auto& g : gameCatalogue()) accents.insert(g.accent);
    // Without a lower limit an almost empty catalogue would let the loops below pass while
    // checking next to nothing.
    ASSERT_GE(accents.size(), 10u);
    int games = 0;
    // Counted per game and not per distinct colour, so the total can be compared with the
    // catalogue's size.
    for (const auto& g : gameCatalogue()) games += parseHex(g.accent).has_value() ? 1 : 0;
    EXPECT_EQ(games, static_cast<int>(gameCatalogue().size())) << "every catalogue accent is #rrggbb";

    const bool print = std::getenv("QUORVY_PRINT_CONTRAST") != nullptr;
    for (const std::string& hex : accents) {
        const Rgb accent = *parseHex(hex);
        for (bool dark : {false, true}) {
            const Palette& p = palette(dark);
            const char* theme = dark ? "dark" : "light";
            // One text colour serves both the resting and the hover fill, so it has to be readable
            // on each of them; it must not flip while the pointer is over a button.
            const Rgb fill = accentFill(accent, dark), hover = accentFillHover(accent, dark), on = onAccent(accent, dark);
            // The same ink is used on page, surface, field and tinted card, so the background
            // closest to it in luminance decides how far it has to move from the accent.
            const Rgb ink = accentText(accent, dark);
            const Rgb card = tint(accent, p.strongestTint, dark);
            // Chips and badges lay a further tint over a tinted card.
            const Rgb chip = tint(accent, 0.4, dark);
            struct Pair { const char* what; Rgb fg, bg; double needed; };
            const Pair pairs[] = {
                {"text on accent fill", on, fill, kTextContrast},
                {"text on accent fill (hover)", on, hover, kTextContrast},
                {"accent text on page", ink, p.background, kTextContrast},
                {"accent text on surface", ink, p.surface, kTextContrast},
                {"accent text on field", ink, p.surfaceAlt, kTextContrast},
                {"accent text on accent tint", ink, card, kTextContrast},
                {"text on accent tint", p.text, card, kTextContrast},
                {"muted text on accent tint", p.textMuted, card, kTextContrast},
                {"text on chip", p.text, chip, kTextContrast},
            };
            for (const Pair& pair : pairs) {
                const double ratio = contrast(pair.fg, pair.bg);
                // EXPECT and not ASSERT, so one run lists every failing pair across accents and
                // themes.
                EXPECT_GE(ratio, pair.needed) << hex << " " << theme << ": " << pair.what << " " << toHex(pair.fg) << " on "
                                              << toHex(pair.bg) << " is " << ratio << ":1";
                if (print)
                    std::printf("%s %-5s %-34s %s on %s %5.2f\n", hex.c_str(), theme, pair.what, toHex(pair.fg).c_str(),
                                toHex(pair.bg).c_str(), ratio);
            }
            // Shades stay in the game's own colour: same hue (grey accents have none to keep).
            const bool grey = std::max({accent.r, accent.g, accent.b}) - std::min({accent.r, accent.g, accent.b}) < 40;
            // A spread below 40 between the largest and smallest channel counts as grey: #475569
            // is (71, 85, 105), spread 34, and is skipped. With so small a spread, rounding a
            // channel by one step already turns the hue noticeably.
            if (!grey) {
                // The 12 degrees leave room for rounding to 8-bit channels. The distance is
                // circular, so a red accent whose shade crosses from 359 to 1 degree still passes.
                for (Rgb shade : {fill, hover, ink}) EXPECT_LT(hueDistance(shade, accent), 12.0) << hex << " " << theme << " " << toHex(shade);
            }
            // Light theme: accent text only ever darker; dark theme: only ever lighter.
            if (dark)
                EXPECT_GE(relativeLuminance(ink), relativeLuminance(accent)) << hex;
            else
                EXPECT_LE(relativeLuminance(ink), relativeLuminance(accent)) << hex;
        }
    }
}

TEST(ColourContrast, LightAccentsTakeDarkTextAndDarkAccentsStayAsTheyAre) {
    const Rgb white{255, 255, 255};
    struct Case { const char* accent; bool darkText; bool fillUnchanged; };
    for (const Case& c : {Case{"#facc15", true, true}, Case{"#22d3ee", true, true}, Case{"#f59e0b", true, true},
                          Case{"#6d28d9", false, true}, Case{"#475569", false, true}, Case{"#a855f7", false, false},
                          Case{"#ec4899", false, false}}) {
        const Rgb accent = *parseHex(c.accent);
        for (bool dark : {false, true}) {
            EXPECT_EQ(onAccent(accent, dark) != white, c.darkText) << c.accent;
            // The last two accents lie in between: white on #a855f7 reaches only about 3.96:1, so
            // the fill has to change to carry white text. White on #6d28d9 already has about 7.1:1
            // and the fill stays exactly as given.
            EXPECT_EQ(accentFill(accent, dark) == accent, c.fillUnchanged) << c.accent;
        }
    }
    // A dark accent is lightened for text on the dark page and kept on the light one.
    const Rgb violet = *parseHex("#6d28d9");
    // Exact equality: an accent that already reads on the light backgrounds must come back
    // untouched, not merely close.
    EXPECT_EQ(accentText(violet, false), violet);
    EXPECT_GT(relativeLuminance(accentText(violet, true)), relativeLuminance(violet));
}
