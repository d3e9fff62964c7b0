// Silhouette Guess through the real screen, offscreen: every item draws as one colour glyph
// and as a solid shadow, a solo round with hints by keyboard in every look, and a buzzer round.

#include "data/stats/StatsQueries.h"
#include "games/quiz/emoji-puzzle/emoji_font_check.h"
#include "games/quiz/silhouette-guess/EmojiShadow.h"
#include "games/quiz/silhouette-guess/SilhouetteGuessController.h"
#include "framework/quiz/QuizScreenTestSupport.h"
#include "games/words-math/choice-kit/choice_screen_test.h"

#include <QColor>
#include <QSet>
#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::choicetest;

namespace {

// The flag starts true and is cleared by the first wrong pixel, so a blank image passes it too.
// That is why the picture test also demands a minimum of covered area.
struct Coverage { double covered = 0; bool onlyShadowColour = true; };

// Opaque pixels in colour buckets of 32 levels per channel.
int colourBuckets(const QImage& img) {
    // Each channel falls into one of 8 levels, and the weights 64, 8 and 1 keep the combinations
    // apart. Red 255, green 128, blue 0 gives 7 * 64 + 4 * 8 + 0 = 480.
    QSet<int> buckets;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor px = img.pixelColor(x, y);
            // Faint edge pixels are skipped, since colours read back from premultiplied data are
            // coarse at low alpha and could add false buckets.
            if (px.alpha() > 200) buckets.insert((px.red() / 32) * 64 + (px.green() / 32) * 8 + px.blue() / 32);
        }
    return int(buckets.size());
}

Coverage measure(const QImage& img, QColor shadow) {
    Coverage c;
    int covered = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor px = img.pixelColor(x, y);
            // Nearly invisible pixels count as empty. Those with alpha from 8 to 200 count as
            // covered, but their colour is not judged.
            if (px.alpha() < 8) continue;
            ++covered;
            if (px.alpha() > 200) {
                // A difference of up to 2 per channel is allowed for rounding between
                // premultiplied and plain colour.
                if (std::abs(px.red() - shadow.red()) > 2 || std::abs(px.green() - shadow.green()) > 2 ||
                    std::abs(px.blue() - shadow.blue()) > 2)
                    c.onlyShadowColour = false;
            }
        }
    // The cast keeps this from being an integer division, which would give 0 for a partly covered
    // image.
    c.covered = double(covered) / (img.width() * img.height());
    return c;
}

QVariantList twoPlayers() {
    // The zero scores are only placeholders: the controller's players() overwrites them with the
    // round's values. An empty QVariant as profileId leaves both players without a profile.
    return {QVariantMap{{"profileId", QVariant()}, {"name", "Sam"}, {"avatarKey", "owl"}, {"score", 0}},
            QVariantMap{{"profileId", QVariant()}, {"name", "Ada"}, {"avatarKey", "fox"}, {"score", 0}}};
}

}  // namespace

TEST(SilhouettePictures, EveryItemIsOneColourGlyphWithASolidShadow) {
    AppWindow w("Maya");
    for (const auto& pack : silhouette::packs())
        for (const auto& item : pack.items) {
            // The length is passed explicitly so the conversion does not rely on a terminating
            // zero.
            const QString emoji = QString::fromUtf8(item.emoji.data(), qsizetype(item.emoji.size()));
            EXPECT_EQ(picturetest::emojiProblem(emoji).toStdString(), "") << item.name;
            const Coverage shadow = measure(EmojiShadow::render(emoji, 120, true, Qt::black), Qt::black);
            EXPECT_TRUE(shadow.onlyShadowColour) << item.name << ": the shadow shows colour";
            // At side 120 the image has 14400 pixels, so the glyph must cover more than 1152 of
            // them.
            EXPECT_GT(shadow.covered, 0.08) << item.name << ": the shadow is too small to read";
            // A light shadow colour proves that the fill follows the argument; with black alone a
            // fixed dark fill would pass as well.
            const Coverage grey = measure(EmojiShadow::render(emoji, 120, true, QColor("#d4d4dc")), QColor("#d4d4dc"));
            EXPECT_TRUE(grey.onlyShadowColour) << item.name;
            // Only the covered share of this result is used. The black passed to measure affects
            // just the flag, which is not checked for the colour picture.
            const Coverage colour = measure(EmojiShadow::render(emoji, 120, false, Qt::black), Qt::black);
            EXPECT_GE(colourBuckets(EmojiShadow::render(emoji, 120, false, Qt::black)), 4) << item.name << ": the reveal should be in colour";
            // The two shares may differ by 0.01, about 144 pixels. This compares areas, not the
            // positions of the pixels.
            EXPECT_NEAR(colour.covered, shadow.covered, 0.01) << item.name << ": the shadow is the glyph's own outline";
        }
}

TEST(SilhouetteScreen, SoloRoundWithHintsByKeyboardInEveryLook) {
    for (const quiztest::Look& look : quiztest::looks()) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = open<SilhouetteGuessController>(w, "silhouette-guess", 31);
        ASSERT_TRUE(c);
        // Short pauses let the round move on well within the 2000 ms limits of the waits below.
        c->setDelaysForTests(30, 30);
        EXPECT_EQ(c->startLabel(), "Light the shadows");
        c->setPack("tricky");
        shot(w, QString("silhouette-menu-") + look.tag);
        c->start();
        ASSERT_TRUE(w.settle());
        ASSERT_EQ(c->phase(), "playing");
        ASSERT_EQ(c->total(), 5);
        QTest::qWait(50);
        // Shadow 1: one hint (H), then right for 10.
        EXPECT_EQ(c->hintLabel(), "Reveal a hint (worth 10 pts after)");
        key(w, Qt::Key_H);
        EXPECT_EQ(c->shownHints().size(), 1);
        EXPECT_EQ(c->hintLabel(), "Reveal a hint (worth 5 pts after)");
        shot(w, QString("silhouette-play-") + look.tag, 300);
        if (qEnvironmentVariableIsSet("QUORVY_TEST_SHOTS")) c->setDelaysForTests(1500, 1500);  // time to look at the reveal
        ASSERT_TRUE(pressChoice(w, c->choices(), c->answer()));
        EXPECT_EQ(c->score(), 10);
        shot(w, QString("silhouette-reveal-") + look.tag, 700);
        // The pause already running keeps its old length, because the delay was read at the pick.
        // Only the next answers use 30 ms again.
        c->setDelaysForTests(30, 30);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->index() == 1; }, 2000));
        // Shadow 2: both hints, then the button is spent; right for 5.
        key(w, Qt::Key_H);
        key(w, Qt::Key_H);
        // The third press must be ignored: two hints are all there are, and the count below stays
        // at 2.
        key(w, Qt::Key_H);
        EXPECT_EQ(c->shownHints().size(), 2);
        EXPECT_EQ(c->hintLabel(), "No more hints");
        EXPECT_FALSE(c->canHint());
        shot(w, QString("silhouette-hints-") + look.tag, 300);
        ASSERT_TRUE(pressChoice(w, c->choices(), c->answer()));
        EXPECT_EQ(c->score(), 15);
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->index() == 2; }, 2000));
        // Shadow 3: wrong; shadows 4 and 5: straight away for 15 each.
        ASSERT_TRUE(pressChoice(w, c->choices(), wrongOf(c->choices(), c->answer())));
        // A wrong answer adds nothing and takes nothing away, so the score stays at 10 + 5.
        EXPECT_EQ(c->score(), 15);
        // No hint was used on this shadow, so it is the answer itself that closes the hints.
        EXPECT_FALSE(c->canHint());
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->index() == 3; }, 2000));
        for (int i = 3; i < 5; ++i) {
            ASSERT_TRUE(pressChoice(w, c->choices(), c->answer()));
            // After the fifth answer the index stays at 4 and the wait for 5 would time out, so
            // the phase ends the wait instead.
            ASSERT_TRUE(QTest::qWaitFor([&] { return c->index() == i + 1 || c->phase() == "over"; }, 2000));
        }
        ASSERT_EQ(c->phase(), "over");
        // The five shadows gave 10 + 5 + 0 + 15 + 15.
        EXPECT_EQ(c->score(), 45);
        EXPECT_EQ(c->roundEnd().outcome, "win");
        // 45 points are 180 quarter points, between the limits of 165 for two stars and 255 for
        // three.
        EXPECT_EQ(c->roundEnd().stars, 2);
        EXPECT_EQ(c->roundEnd().title, "Sharp eyes!");
        EXPECT_EQ(c->roundEnd().subtitle, "4 of 5 shadows named");
        shot(w, QString("silhouette-over-") + look.tag, 900);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("silhouette-guess", 5);
        // The query allows up to five plays, so a round recorded twice would show up here.
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "tricky");
        EXPECT_EQ(plays[0].toMap().value("score").toInt(), 45);
        c->toMenu();
        EXPECT_EQ(c->bestText(), "Best on this pack: 45 points");
        EXPECT_EQ(warnings(), "");
    }
}

TEST(SilhouetteScreen, ShadowIsDarkUntilAnsweredThenLightsUp) {
    AppWindow w("Maya", "light", {1280, 900});
    auto* c = open<SilhouetteGuessController>(w, "silhouette-guess", 3);
    ASSERT_TRUE(c);
    // The pause must outlast the 700 ms wait after the answer, or the next shadow would replace
    // the reveal before it is examined.
    c->setDelaysForTests(3000, 3000);
    c->start();
    ASSERT_TRUE(w.settle());
    QTest::qWait(100);
    auto* shadowItem = w.find("silhouetteShadow");
    auto* colourItem = w.find("silhouetteColour");
    ASSERT_TRUE(shadowItem && colourItem);
    EXPECT_DOUBLE_EQ(shadowItem->opacity(), 1);
    EXPECT_DOUBLE_EQ(colourItem->opacity(), 0);
    // The area is taken once in scene coordinates and used for both grabs, so before and after
    // compare the same part of the window.
    const QRectF r = shadowItem->mapRectToScene(QRectF(0, 0, shadowItem->width(), shadowItem->height()));
    const QImage before = w.window->grabWindow().copy(r.toRect());
    ASSERT_TRUE(pressChoice(w, c->choices(), c->answer()));
    // The checks below expect the end values of opacity and scale, so any transition needs time to
    // finish.
    QTest::qWait(700);
    EXPECT_DOUBLE_EQ(colourItem->opacity(), 1);
    EXPECT_NEAR(colourItem->parentItem()->scale(), 1.06, 1e-9);
    const QImage after = w.window->grabWindow().copy(r.toRect());
    // Every second pixel in both directions is sampled, about a quarter of the area. The
    // brightness limit leaves out near-black pixels, whose saturation can be high from tiny
    // channel differences.
    auto saturated = [](const QImage& img) {
        int n = 0;
        for (int y = 0; y < img.height(); y += 2)
            for (int x = 0; x < img.width(); x += 2) {
                const QColor px = img.pixelColor(x, y);
                n += px.hsvSaturationF() > 0.4 && px.valueF() > 0.3;
            }
        return n;
    };
    EXPECT_EQ(saturated(before), 0) << "nothing of the picture's colour shows before the answer";
    EXPECT_GT(saturated(after), 50);
    c->toMenu();
    // A pause left running would call next later and could move on the round that is started
    // below.
    EXPECT_EQ(c->pendingCount(), 0) << "Back drops the pause";
    // A new round starts on a fresh dark stage, even at the same shadow number.
    c->start();
    ASSERT_TRUE(w.settle());
    QTest::qWait(50);
    // The item is looked up again instead of reusing the earlier pointer, since a new questionKey
    // may have made the view build another one.
    colourItem = w.find("silhouetteColour");
    ASSERT_TRUE(colourItem);
    EXPECT_DOUBLE_EQ(colourItem->opacity(), 0) << "the new picture must not show through";
    EXPECT_DOUBLE_EQ(colourItem->parentItem()->scale(), 1);
    EXPECT_EQ(warnings(), "");
}

TEST(SilhouetteScreen, BuzzerRoundAlternatesAndRecordsTheWinner) {
    AppWindow w("Maya", "dark", {360, 640});
    auto* c = open<SilhouetteGuessController>(w, "silhouette-guess", 9);
    ASSERT_TRUE(c);
    c->setDelaysForTests(10, 10);
    c->setMode("multi");
    // The participant list is still empty here, and multi mode needs at least two players.
    EXPECT_EQ(c->startLabel(), "Add at least 2 players");
    EXPECT_FALSE(c->canStart());
    c->setParticipants(twoPlayers());
    c->setPack("objects");
    c->start();
    ASSERT_TRUE(w.settle());
    // Five shadows for each of two players.
    ASSERT_EQ(c->total(), 10);
    for (int i = 0; i < 10; ++i) {
        // Turns follow the index, so Sam has the even shadows and Ada the odd ones.
        EXPECT_EQ(c->activePlayer(), i % 2);
        QTest::qWait(20);
        if (i == 1) shot(w, "silhouette-multi-play-narrow-dark", 300);
        // Ada answers right at once; Sam takes a hint and misses twice.
        if (c->activePlayer() == 0) key(w, Qt::Key_H);
        // Sam misses shadows 0 and 2 and is right on 4, 6 and 8, each after one hint.
        const bool right = c->activePlayer() == 1 || i >= 4;
        ASSERT_TRUE(pressChoice(w, c->choices(), right ? c->answer() : wrongOf(c->choices(), c->answer())));
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->index() == i + 1 || c->phase() == "over"; }, 2000));
    }
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->winnerIndex(), 1);
    EXPECT_EQ(c->roundEnd().title, "Ada sees through shadows!");
    EXPECT_EQ(c->roundEnd().subtitle, "5 shadows each");
    // Sam's three right answers are worth 10 each after a hint. Ada's five are worth 15 each,
    // which gives her 75.
    EXPECT_EQ(c->players()[0].toMap().value("score").toInt(), 30);
    EXPECT_EQ(c->players()[1].toMap().value("score").toInt(), 75);
    shot(w, "silhouette-multi-over-narrow-dark", 900);
    StatsQueries results;
    const QVariantList plays = results.historyForGame("silhouette-guess", 5);
    // One pass-and-play round leaves a record for each of the two players.
    ASSERT_EQ(plays.size(), 2);
    for (const auto& p : plays) EXPECT_EQ(p.toMap().value("variant"), "objects-buzzer");
    EXPECT_EQ(warnings(), "");
}
