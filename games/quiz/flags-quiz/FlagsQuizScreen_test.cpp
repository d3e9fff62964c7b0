// Flags & Capitals through the real screen, offscreen: the flag check, a solo round
// by keyboard with flags drawn in colour, a three-player round, and a device that
// cannot draw flags.

#include "app/store/AppStore.h"
#include "data/stats/StatsQueries.h"
#include "framework/quiz/QuizScreenTestSupport.h"
#include "games/quiz/flags-quiz/FlagsQuizController.h"

#include <QColor>
#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::quiztest;

namespace {

// Share of strongly coloured pixels where the flag is drawn (a letter pair is grey text).
double colouredShare(AppWindow& w) {
    QQuickItem* flag = w.find("quizDisplay");
    // -1 lies below any real share, so a missing or hidden flag fails the caller's greater-than
    // check.
    if (!flag || !flag->isVisible()) return -1;
    const QImage img = w.window->grabWindow();
    // The grabbed image counts device pixels while items are laid out in logical ones, so
    // positions are scaled: at a ratio of 2, an edge at 100 is read at pixel 200.
    const qreal dpr = img.devicePixelRatio();
    const QRectF r = flag->mapRectToScene(QRectF(0, 0, flag->width(), flag->height()));
    int coloured = 0, all = 0;
    // Steps of two in both directions sample about a quarter of the pixels, enough for a share.
    for (int y = int(r.top() * dpr); y < int(r.bottom() * dpr); y += 2)
        for (int x = int(r.left() * dpr); x < int(r.right() * dpr); x += 2) {
            // Points outside the image are left out of the total too, so a partly cut-off flag
            // does not lower the share.
            if (!img.rect().contains(x, y)) continue;
            ++all;
            const QColor c = img.pixelColor(x, y);
            // The saturation bound drops white and grey, and the brightness bound drops near-black
            // pixels, whose saturation can be high without any visible colour.
            if (c.hsvSaturationF() > 0.45 && c.valueF() > 0.25) ++coloured;
        }
    // Zero when nothing was sampled, which avoids dividing by zero.
    return all ? double(coloured) / all : 0;
}

}  // namespace

TEST(FlagsQuizScreen, FlagsAreMeasuredAsOneGlyphAndDrawnInColour) {
    AppWindow w("Maya", "light", {1280, 900});
    // Recorded before the assertion, so the widths are in the test report even when the check
    // fails.
    const auto [flag, letter] = FlagsQuizController::measuredFlagWidths();
    RecordProperty("flagWidth", QString::number(flag).toStdString());
    RecordProperty("letterWidth", QString::number(letter).toStdString());
    ASSERT_TRUE(FlagsQuizController::measureFlagsDrawable())
        << "US flag " << flag << " px, one letter " << letter << " px: is fonts-noto-color-emoji installed?";
    auto* c = openQuiz<FlagsQuizController>(w, "flags-quiz");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->quizType(), "mixed");
    // Mixed rounds may open with a capital question, which has no flag to look at; this makes the
    // first question a flag.
    c->setQuizType("flags");
    c->setRegion("europe");
    EXPECT_EQ(c->variant(), "europe-flags");
    c->startGame();
    ASSERT_EQ(c->phase(), "playing");
    ASSERT_FALSE(c->display().isEmpty());
    // Runs the event loop for a moment so the question can be painted before the window is
    // grabbed.
    QTest::qWait(400);
    // Five percent is a low bar on purpose of leaving room for the empty space around the emoji
    // inside its item.
    EXPECT_GT(colouredShare(w), 0.05) << "the flag should draw as a coloured picture, not letters";
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(FlagsQuizScreen, SoloRoundByKeyboardInEveryLook) {
    for (const Look& look : looks()) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openQuiz<FlagsQuizController>(w, "flags-quiz", 21);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->regionOptions().size(), 4);
        shot(w, QStringLiteral("flags-menu-") + look.tag);
        c->setRegion("americas");
        c->startGame();
        ASSERT_EQ(c->phase(), "playing");
        bool flagShot = false, capitalShot = false;
        for (int i = 0; i < 10; ++i) {
            // A flag question carries its emoji in display and a capital question leaves it empty;
            // the prompt must agree with that.
            const bool flagQuestion = !c->display().isEmpty();
            EXPECT_EQ(c->prompt().startsWith("Which country does this flag") , flagQuestion);
            // The comma joins both actions under the one if, so the picture is taken at the first
            // flag question and not again.
            if (flagQuestion && !flagShot) flagShot = true, shot(w, QStringLiteral("flags-flag-") + look.tag);
            if (!flagQuestion && !capitalShot) capitalShot = true, shot(w, QStringLiteral("flags-capital-") + look.tag);
            if (i == 7) c->setPauseForTests(1500);  // time to look at the reveal
            // Question 7, the eighth, is the one answered wrong, which leaves the nine right
            // checked at the end.
            ASSERT_TRUE(answerByKeyboard(w, c, i != 7)) << "question " << i;
            if (i == 7) {
                // A wrong pick: the pick says "Not quite" with a cross, the answer carries the
                // tick, and the round's bar stands at eight of ten.
                ASSERT_TRUE(c->revealed());
                int shown = 0;
                // Adds one for each visible verdict. Hidden ones share the object name, so
                // visibility has to be part of the test.
                for (QQuickItem* item : w.allItems()) shown += item->objectName() == "choiceVerdict" && item->isVisible();
                EXPECT_EQ(shown, 2);
                QQuickItem* progress = w.find("roundProgress");
                ASSERT_TRUE(progress);
                EXPECT_EQ(progress->property("answered").toInt(), 8);
                EXPECT_EQ(progress->property("total").toInt(), 10);
                shot(w, QStringLiteral("flags-reveal-") + look.tag, 400);
            }
            c->setPauseForTests(10);
            ASSERT_TRUE(waitNext(c, i));
        }
        // Depends on the round drawing both kinds; ten questions of one kind would fail here
        // although the controller works.
        EXPECT_TRUE(flagShot && capitalShot) << "mixed asks both kinds";
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->correct(), 9);
        // One miss costs a star but still leaves a title for a good round.
        EXPECT_EQ(c->stars(), 2);
        EXPECT_EQ(c->overTitle(), "Great geography!");
        EXPECT_EQ(c->overSubtitle(), "9 of 10 correct");
        shot(w, QStringLiteral("flags-over-") + look.tag, 900);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("flags-quiz", 5);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "americas-mixed");
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

TEST(FlagsQuizScreen, ThreePlayersTieAndNobodyWins) {
    AppWindow w("Maya", "dark", {1280, 900});
    auto* c = openQuiz<FlagsQuizController>(w, "flags-quiz", 5);
    ASSERT_TRUE(c);
    c->setMode("multi");
    c->setParticipants({QVariantMap{{"profileId", QVariant()}, {"name", "Sam"}, {"avatarKey", "owl"}, {"score", 0}},
                        QVariantMap{{"profileId", QVariant()}, {"name", "Ada"}, {"avatarKey", "fox"}, {"score", 0}},
                        QVariantMap{{"profileId", QVariant()}, {"name", "Lee"}, {"avatarKey", "panda"}, {"score", 0}}});
    c->startGame();
    EXPECT_EQ(c->totalQuestions(), 30);
    for (int i = 0; i < 30; ++i) {
        // Turns go round in order, so each of the three players gets ten of the 30 questions.
        EXPECT_EQ(c->activePlayer(), i % 3);
        // Players 0 and 1 answer everything right and player 2 everything wrong, so two share the
        // top score.
        ASSERT_TRUE(answerByKeyboard(w, c, c->activePlayer() != 2));
        ASSERT_TRUE(waitNext(c, i));
    }
    ASSERT_EQ(c->phase(), "over");
    EXPECT_EQ(c->winnerIndex(), -1);
    EXPECT_EQ(c->outcome(), "draw");
    EXPECT_EQ(c->overTitle(), "It's a tie!");
    EXPECT_EQ(c->overSubtitle(), "The world is yours, explorers!");
    shot(w, "flags-multi-over-wide-dark", 900);
    StatsQueries results;
    const QVariantList plays = results.historyForGame("flags-quiz", 5);
    ASSERT_EQ(plays.size(), 3);
    // A tie at the top is stored as a draw for everybody, including player 2, who had no right
    // answer.
    for (const auto& p : plays) EXPECT_EQ(p.toMap().value("outcome"), "draw");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(FlagsQuizScreen, ADeviceWithoutFlagsAsksOnlyCapitals) {
    AppWindow w("Maya");
    auto* c = openQuiz<FlagsQuizController>(w, "flags-quiz");
    ASSERT_TRUE(c);
    // The choice was still "mixed", which needs flags, so the controller has to move it to
    // "capitals" by itself.
    c->setFlagsDrawableForTests(false);
    EXPECT_EQ(c->quizType(), "capitals");
    int disabled = 0;
    for (const QVariant& o : c->typeOptions()) {
        const QVariantMap m = o.toMap();
        if (m.value("disabled").toBool()) {
            ++disabled;
            EXPECT_EQ(m.value("disabledHint"), "This device cannot draw flag emoji");
        }
    }
    // "flags" and "mixed" both need flag drawing, which leaves "capitals" as the one type open.
    EXPECT_EQ(disabled, 2);
    // Asking for a type that needs flags must not bring it back.
    c->setQuizType("mixed");
    EXPECT_EQ(c->quizType(), "capitals");
    shot(w, "flags-menu-noflags");
    c->setMode("multi");
    // These entries leave out profileId and score, so the round must also run with just a name and
    // an avatar.
    c->setParticipants({QVariantMap{{"name", "Sam"}, {"avatarKey", "owl"}}, QVariantMap{{"name", "Ada"}, {"avatarKey", "fox"}},
                        QVariantMap{{"name", "Lee"}, {"avatarKey", "cat"}}, QVariantMap{{"name", "Kim"}, {"avatarKey", "dog"}}});
    c->startGame();
    // Four players with ten questions each.
    EXPECT_EQ(c->totalQuestions(), 40);
    for (int i = 0; i < 40; ++i) {
        EXPECT_TRUE(c->display().isEmpty());
        // Hands the right answer straight to the controller, so this round does not go through the
        // keyboard.
        c->handlePick(c->answer());
        ASSERT_TRUE(waitNext(c, i));
    }
    EXPECT_EQ(c->phase(), "over");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
