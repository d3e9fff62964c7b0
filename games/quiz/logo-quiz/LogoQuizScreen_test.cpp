// Logo & Brand Quiz through the real screen, offscreen: every drawing renders as a picture,
// a solo round by keyboard in every look, and a two-player round.

#include "data/stats/StatsQueries.h"
#include "framework/quiz/QuizScreenTestSupport.h"
#include "games/quiz/logo-quiz/LogoGlyph.h"
#include "games/quiz/logo-quiz/LogoQuizController.h"
#include "games/quiz/logo-quiz/logo_quiz_data.h"

#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::quiztest;

// Renders each document at 120 px, a scale of 1.25 from the 96-unit view box, and judges the
// pixels, so a drawing that parses but paints too little also fails.
TEST(LogoQuizPictures, EveryMarkRendersInsideItsTileWithSeveralColours) {
    for (const auto& logo : logoquiz::logos()) {
        const QString id = QString::fromUtf8(logo.id.data(), qsizetype(logo.id.size()));
        ASSERT_TRUE(LogoGlyph::drawable(id)) << logo.id;
        QSvgRenderer renderer(QByteArray::fromStdString(logoquiz::svgDocument(logo.id)));
        EXPECT_EQ(renderer.viewBoxF(), QRectF(0, 0, 96, 96));
        QImage img(120, 120, QImage::Format_ARGB32);
        // A new QImage has undefined pixels; without the fill the checks for clear corners would
        // read leftovers.
        img.fill(Qt::transparent);
        QPainter p(&img);
        renderer.render(&p, QRectF(0, 0, 120, 120));
        p.end();
        // The tile's rounded corners stay clear, its middle is painted.
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << logo.id;
        EXPECT_EQ(qAlpha(img.pixel(119, 119)), 0) << logo.id;
        EXPECT_EQ(qAlpha(img.pixel(60, 60)), 255) << logo.id;
        // The tile and the mark: at least two opaque colours that each cover a visible share.
        QHash<QRgb, int> counts;
        // The mask keeps the upper four bits of each channel, so near shades count together:
        // #ffc72c becomes #f0c020. Partly transparent edge pixels are left out.
        for (int y = 0; y < 120; ++y)
            for (int x = 0; x < 120; ++x)
                if (qAlpha(img.pixel(x, y)) == 255) ++counts[img.pixel(x, y) & 0xFFF0F0F0];
        int large = 0;
        // A colour is large above 120 * 120 / 40 = 360 pixels; the comparison adds 0 or 1.
        // as_const keeps the loop from detaching the hash.
        for (int n : std::as_const(counts)) large += n > 120 * 120 / 40;
        EXPECT_GE(large, 2) << logo.id;
    }
}

// Loads a known mark first, so the test shows that an unknown id replaces a valid picture, not
// just that a new glyph starts without one.
TEST(LogoQuizPictures, AnUnknownIdDrawsNothing) {
    LogoGlyph glyph;
    glyph.setLogoId(QStringLiteral("youtube"));
    EXPECT_TRUE(glyph.known());
    glyph.setLogoId(QStringLiteral("not-a-brand"));
    EXPECT_FALSE(glyph.known());
    EXPECT_FALSE(LogoGlyph::drawable(QStringLiteral("not-a-brand")));
}

// Plays a whole round in each look. Question 4, counted from 0, is answered wrong on purpose,
// which fixes the end: 9 correct, 9 * 10 = 90 points, 2 stars and the second solo title.
TEST(LogoQuizScreen, SoloRoundByKeyboardInEveryLook) {
    for (const Look& look : looks()) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openQuiz<LogoQuizController>(w, "logo-quiz", 12);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->packOptions().size(), 3);
        EXPECT_EQ(c->startLabel(), "Start guessing");
        EXPECT_EQ(c->counterLabel(), "Logo");
        c->setPack("medium");
        EXPECT_EQ(c->variant(), "medium");
        shot(w, QStringLiteral("logo-menu-") + look.tag);
        c->startGame();
        ASSERT_EQ(c->phase(), "playing") << "built-in marks start at once";
        EXPECT_EQ(c->prompt(), "Which brand is this?");
        QSet<QString> shown;
        for (int i = 0; i < 10; ++i) {
            shown.insert(c->display());
            // Lets the event loop run so that the QML scene catches up with the question before
            // its glyph is looked up.
            QTest::qWait(30);
            auto* glyph = qobject_cast<LogoGlyph*>(w.find("quizDisplay"));
            ASSERT_TRUE(glyph);
            EXPECT_TRUE(glyph->known());
            EXPECT_EQ(glyph->logoId(), c->display());
            if (i == 0) shot(w, QStringLiteral("logo-play-") + look.tag);
            // The longer pause keeps the answer on screen while the reveal picture is taken; it is
            // cut back to 10 below.
            if (i == 4) c->setPauseForTests(1500);
            ASSERT_TRUE(answerByKeyboard(w, c, i != 4)) << "question " << i;
            if (i == 4) shot(w, QStringLiteral("logo-reveal-") + look.tag, 400);
            c->setPauseForTests(10);
            ASSERT_TRUE(waitNext(c, i));
        }
        EXPECT_EQ(shown.size(), 10);
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->correct(), 9);
        EXPECT_EQ(c->stars(), 2);
        EXPECT_EQ(c->overTitle(), "Sharp eyes!");
        EXPECT_EQ(c->overSubtitle(), "9 of 10 logos named");
        shot(w, QStringLiteral("logo-over-") + look.tag, 900);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("logo-quiz", 5);
        // Each look must find exactly one play, so results of earlier looks must not carry over
        // into a new AppWindow.
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "medium");
        EXPECT_EQ(plays[0].toMap().value("score").toInt(), 90);
        c->backToMenu();
        // The best text may change a moment after the return to the menu, so it is polled for up
        // to two seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->bestText() == "Best on Medium: 90 points"; }, 2000)) << c->bestText().toStdString();
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

TEST(LogoQuizScreen, TwoPlayersTakeTurnsAndTheBetterOneWins) {
    AppWindow w("Maya", "dark", {360, 640});
    auto* c = openQuiz<LogoQuizController>(w, "logo-quiz", 4);
    ASSERT_TRUE(c);
    c->setMode("multi");
    EXPECT_EQ(c->startLabel(), "Add players to start");
    c->setParticipants({QVariantMap{{"profileId", QVariant()}, {"name", "Sam"}, {"avatarKey", "owl"}, {"score", 0}},
                        QVariantMap{{"profileId", QVariant()}, {"name", "Ada"}, {"avatarKey", "fox"}, {"score", 0}}});
    c->setPack("hard");
    c->startGame();
    ASSERT_EQ(c->totalQuestions(), 20);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(c->activePlayer(), i % 2);
        if (i == 1) shot(w, "logo-multi-play-narrow-dark");
        // Player 1 has the odd questions and gets all ten right; player 0 has the even ones and is
        // right only at 0, 2 and 4. That makes 10 to 3, so Ada at index 1 wins.
        ASSERT_TRUE(answerByKeyboard(w, c, c->activePlayer() == 1 || i < 6));
        ASSERT_TRUE(waitNext(c, i));
    }
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->winnerIndex(), 1);
    EXPECT_EQ(c->overTitle(), "Ada wins!");
    EXPECT_EQ(c->overSubtitle(), "Logo legends, all of you!");
    shot(w, "logo-multi-over-narrow-dark", 900);
    StatsQueries results;
    const QVariantList plays = results.historyForGame("logo-quiz", 5);
    // One play is stored for each player, both under the same pack.
    ASSERT_EQ(plays.size(), 2);
    for (const auto& p : plays) EXPECT_EQ(p.toMap().value("variant"), "hard");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
