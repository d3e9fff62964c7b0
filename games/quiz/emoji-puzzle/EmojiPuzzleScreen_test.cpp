// Emoji Puzzle through the real screen, offscreen: every puzzle's emoji draw from the colour
// emoji font, a perfect solo round by keyboard in every look, and a tied two-player round.

#include "data/stats/StatsQueries.h"
#include "framework/quiz/QuizScreenTestSupport.h"
#include "games/quiz/emoji-puzzle/EmojiPuzzleController.h"
#include "games/quiz/emoji-puzzle/emoji_font_check.h"
#include "games/quiz/emoji-puzzle/emoji_puzzle_data.h"

#include <QFontDatabase>
#include <gtest/gtest.h>

using namespace quorvy;
using namespace quorvy::quiztest;

TEST(EmojiPuzzleContentDrawing, EveryEmojiIsOneGlyphOfTheColourFont) {
    AppWindow w("Maya");
    // Stops here when the font is absent, since otherwise each emoji below would fail on its own
    // with the name of some substitute font.
    ASSERT_TRUE(QFontDatabase::families().contains("Noto Color Emoji")) << "fonts-noto-color-emoji is not installed";
    int checked = 0;
    for (const auto& pack : emojipuzzle::packs())
        for (const auto& puzzle : pack.puzzles) {
            const QString all = QString::fromUtf8(puzzle.emojis.data(), qsizetype(puzzle.emojis.size()));
            // The data puts one space between emoji, so each part is a single emoji, joined
            // sequences included.
            for (const QString& emoji : all.split(u' ')) {
                EXPECT_EQ(picturetest::emojiProblem(emoji).toStdString(), "")
                    << puzzle.answer << ": " << emoji.toStdString();
                ++checked;
            }
        }
    // Keeps the loops from passing on empty packs; the three packs hold 101 emoji counted with
    // repeats.
    EXPECT_GT(checked, 90);
    // The check itself: a letter is not an emoji glyph, a broken join is two glyphs.
    EXPECT_NE(picturetest::emojiProblem("A"), "");
    // Man and rocket side by side without the joiner must be reported, while the next line has
    // U+200D between them and must shape to one glyph.
    EXPECT_NE(picturetest::emojiProblem(QString::fromUtf8("👨🚀")), "");
    EXPECT_EQ(picturetest::emojiProblem(QString::fromUtf8("👨‍🚀")), "");
}

TEST(EmojiPuzzleScreen, PerfectSoloRoundByKeyboardInEveryLook) {
    for (const Look& look : looks()) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openQuiz<EmojiPuzzleController>(w, "emoji-puzzle", 17);
        ASSERT_TRUE(c);
        EXPECT_EQ(c->startLabel(), "Start decoding");
        EXPECT_EQ(c->counterLabel(), "Puzzle");
        // Set before startGame, because the round and its stored variant are expected to be those
        // of the "hard" pack.
        c->setPack("hard");
        shot(w, QStringLiteral("emoji-menu-") + look.tag);
        c->startGame();
        // Starting may not reach "playing" at once, so the phase is polled for up to two seconds.
        ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "playing"; }, 2000));
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(c->prompt(), "What do these emojis say?");
            EXPECT_FALSE(c->display().isEmpty());
            if (i == 0) shot(w, QStringLiteral("emoji-play-") + look.tag);
            // The longer pause has to be set before the answer, so the reveal is still on screen
            // when its picture is taken; it drops to 10 again afterwards to keep the round quick.
            if (i == 2) c->setPauseForTests(1500);
            ASSERT_TRUE(answerByKeyboard(w, c, true)) << "question " << i;
            if (i == 2) shot(w, QStringLiteral("emoji-reveal-") + look.tag, 400);
            c->setPauseForTests(10);
            // Waits for the quiz to leave question i; without it the next answer could land on a
            // question that is already revealed.
            ASSERT_TRUE(waitNext(c, i));
        }
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->stars(), 3);
        EXPECT_EQ(c->outcome(), "win");
        EXPECT_EQ(c->overTitle(), "Emoji genius!");
        EXPECT_EQ(c->overSubtitle(), "10 of 10 puzzles decoded");
        shot(w, QStringLiteral("emoji-over-") + look.tag, 900);
        StatsQueries results;
        const QVariantList plays = results.historyForGame("emoji-puzzle", 5);
        // One play is expected on every pass of the look loop, so this relies on each AppWindow
        // starting with an empty history.
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "hard");
        // Comparing joined text with an empty string makes a failure print the warnings
        // themselves.
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

TEST(EmojiPuzzleScreen, SoloRoundWithFourRightIsLost) {
    AppWindow w("Maya", "light", {360, 640});
    auto* c = openQuiz<EmojiPuzzleController>(w, "emoji-puzzle", 2);
    ASSERT_TRUE(c);
    c->startGame();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "playing"; }, 2000));
    for (int i = 0; i < 10; ++i) {
        // Questions 0 to 3 are answered right and 4 to 9 wrong, which gives the 4 of 10 checked
        // below.
        ASSERT_TRUE(answerByKeyboard(w, c, i < 4));
        ASSERT_TRUE(waitNext(c, i));
    }
    EXPECT_EQ(c->outcome(), "lose");
    EXPECT_EQ(c->stars(), 0);
    EXPECT_EQ(c->overTitle(), "Emoji riddles are hard!");
    EXPECT_EQ(c->overSubtitle(), "4 of 10 puzzles decoded");
    StatsQueries results;
    // No pack was set in this test, so the stored variant is the controller's default.
    EXPECT_EQ(results.historyForGame("emoji-puzzle", 5).at(0).toMap().value("variant"), "easy");
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}

TEST(EmojiPuzzleScreen, TwoPlayersTiedIsADraw) {
    AppWindow w("Maya", "dark", {1280, 900});
    auto* c = openQuiz<EmojiPuzzleController>(w, "emoji-puzzle", 6);
    ASSERT_TRUE(c);
    c->setMode("multi");
    c->setParticipants({QVariantMap{{"profileId", QVariant()}, {"name", "Sam"}, {"avatarKey", "owl"}, {"score", 0}},
                        QVariantMap{{"profileId", QVariant()}, {"name", "Ada"}, {"avatarKey", "fox"}, {"score", 0}}});
    c->setPack("medium");
    c->startGame();
    ASSERT_TRUE(QTest::qWaitFor([&] { return c->phase() == "playing"; }, 2000));
    // Ten questions for each of the two players.
    ASSERT_EQ(c->totalQuestions(), 20);
    for (int i = 0; i < 20; ++i) {
        // With turns alternating, each group of four gives both players one right and then one
        // wrong answer. Over 20 questions that is five right each, hence the tie.
        ASSERT_TRUE(answerByKeyboard(w, c, i % 4 < 2));
        ASSERT_TRUE(waitNext(c, i));
    }
    // A tie has no winning player, which the controller reports as -1.
    EXPECT_EQ(c->winnerIndex(), -1);
    EXPECT_EQ(c->outcome(), "draw");
    EXPECT_EQ(c->overTitle(), "It's a tie!");
    EXPECT_EQ(c->overSubtitle(), "Emoji masters, every one!");
    shot(w, "emoji-multi-over-wide-dark", 900);
    StatsQueries results;
    const QVariantList plays = results.historyForGame("emoji-puzzle", 5);
    // The round is stored once per participant, and both rows must carry the pack and the draw.
    ASSERT_EQ(plays.size(), 2);
    for (const auto& p : plays) {
        EXPECT_EQ(p.toMap().value("variant"), "medium");
        EXPECT_EQ(p.toMap().value("outcome"), "draw");
    }
    EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
}
