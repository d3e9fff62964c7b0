// The Knowledge Quiz through the real screen, offscreen: a solo round played by
// keyboard and a three-player round, with the results in the local store.

#include "app/store/AppStore.h"
#include "data/stats/StatsQueries.h"
#include "framework/quiz/QuizScreenTestSupport.h"
#include "games/quiz/gk-quiz/GkQuizController.h"

#include <gtest/gtest.h>
#include <set>

using namespace quorvy;
using namespace quorvy::quiztest;

// Plays a solo round with two planned mistakes in every look, then follows the result into the
// stored history and back to the menu's best line.
TEST(GkQuizScreen, SoloRoundByKeyboardIsScoredAndRecorded) {
    for (const Look& look : looks()) {
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openQuiz<GkQuizController>(w, "gk-quiz");
        ASSERT_TRUE(c);
        EXPECT_EQ(c->phase(), "menu");
        EXPECT_EQ(c->categoryOptions().size(), 18);
        EXPECT_EQ(c->startLabel(), "Start quiz");
        // No play has been recorded yet, so the best line is empty; the same text must appear
        // filled after the round.
        EXPECT_EQ(c->bestText(), "");
        c->setCategory("history");
        c->setDifficulty("hard");
        EXPECT_EQ(c->variant(), "history-hard");
        shot(w, QStringLiteral("gk-menu-") + look.tag);

        c->startGame();
        ASSERT_EQ(c->phase(), "playing");
        EXPECT_EQ(c->totalQuestions(), 10);
        std::set<QString> prompts;
        for (int i = 0; i < 10; ++i) {
            ASSERT_EQ(c->choices().size(), 4);
            prompts.insert(c->prompt());
            if (i == 0) shot(w, QStringLiteral("gk-question-") + look.tag);
            // Keeps the reveal on screen long enough for the picture below. It has to be set
            // before the answer, and is shortened again before waiting for the next question.
            if (i == 2) c->setPauseForTests(1500);  // time to look at the reveal
            // Questions 2 and 5 are answered wrongly, the other eight correctly, which leads to
            // two stars and the 8 of 10 below.
            ASSERT_TRUE(answerByKeyboard(w, c, i != 2 && i != 5)) << "question " << i;
            if (i == 2) shot(w, QStringLiteral("gk-reveal-") + look.tag, 400);
            c->setPauseForTests(10);
            ASSERT_TRUE(waitNext(c, i));
        }
        // The set drops repeated prompts, so ten entries mean that no question came up twice.
        EXPECT_EQ(prompts.size(), 10u) << "a solo round draws ten different entries";
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->correct(), 8);
        EXPECT_EQ(c->stars(), 2);
        EXPECT_EQ(c->outcome(), "win");
        EXPECT_EQ(c->overTitle(), "Well answered!");
        EXPECT_EQ(c->overSubtitle(), "8 of 10 correct");
        // The first stored result for this choice counts as a new best.
        EXPECT_TRUE(c->isNewBest());
        shot(w, QStringLiteral("gk-over-") + look.tag, 900);

        StatsQueries results;
        const QVariantList plays = results.historyForGame("gk-quiz", 10);
        ASSERT_EQ(plays.size(), 1);
        EXPECT_EQ(plays[0].toMap().value("variant"), "history-hard");
        // Eight correct answers at 10 points each.
        EXPECT_EQ(plays[0].toMap().value("score").toInt(), 80);
        c->backToMenu();
        EXPECT_EQ(c->bestText(), "Best here: 80 points");
        // The stored best belongs to "history-hard", so switching only the difficulty must clear
        // the line.
        c->setDifficulty("easy");
        EXPECT_EQ(c->bestText(), "") << "the best line follows the category and difficulty";
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}

// Plays 30 questions with a fixed pattern of right and wrong picks, so that the three players end
// on different, known scores.
TEST(GkQuizScreen, ThreePlayersTakeTurnsAndTheTopScorerWins) {
    for (const Look& look : looks()) {
        const QString tag = look.tag;
        AppWindow w("Maya", look.theme, look.size);
        auto* c = openQuiz<GkQuizController>(w, "gk-quiz", 8);
        ASSERT_TRUE(c);
        c->setMode("multi");
        // Multiplayer can't start without participants; the start label tells the player why.
        EXPECT_FALSE(c->canStart());
        EXPECT_EQ(c->startLabel(), "Add players to start");
        // Maya plays with the id of the active profile while Sam and Ada have none, so the round
        // mixes a profile with guests, and all three must still be recorded.
        const QVariantMap maya = w.context->appStore()->activeProfile().toMap();
        c->setParticipants({QVariantMap{{"profileId", maya.value("id")}, {"name", "Maya"}, {"avatarKey", "cat"}, {"score", 0}},
                            QVariantMap{{"profileId", QVariant()}, {"name", "Sam"}, {"avatarKey", "owl"}, {"score", 0}},
                            QVariantMap{{"profileId", QVariant()}, {"name", "Ada"}, {"avatarKey", "panda"}, {"score", 0}}});
        ASSERT_TRUE(c->canStart());
        shot(w, QStringLiteral("gk-multi-menu-") + tag);
        c->startGame();
        EXPECT_EQ(c->totalQuestions(), 30);
        for (int i = 0; i < 30; ++i) {
            const int player = c->activePlayer();
            // Turns rotate with every question, so player 0 has questions 0, 3, 6 and so on, ten
            // in all.
            EXPECT_EQ(player, i % 3);
            EXPECT_EQ(c->activeParticipant().value("name"), (QStringList{"Maya", "Sam", "Ada"}).at(player));
            if (i == 4) shot(w, QStringLiteral("gk-multi-question-") + tag);
            // Sam is always right and scores 100. Maya is right only on questions 0, 3 and 6, for
            // 30 points, and Ada never. A wrong pick is the choice after the answer, wrapping
            // round: an answer at index 3 gives index 0.
            c->handlePick(player == 1 || (player == 0 && i < 9) ? c->answer() : c->choices().at((c->choices().indexOf(c->answer()) + 1) % 4));
            ASSERT_TRUE(waitNext(c, i));
        }
        ASSERT_EQ(c->phase(), "over");
        EXPECT_EQ(c->winnerIndex(), 1);
        EXPECT_EQ(c->overTitle(), "Sam wins!");
        EXPECT_EQ(c->overSubtitle(), "Great teamwork, quiz stars!");
        // Stars apply to solo rounds; -1 stands for none here.
        EXPECT_EQ(c->stars(), -1);
        shot(w, QStringLiteral("gk-multi-over-") + tag, 900);

        StatsQueries results;
        const QVariantList plays = results.historyForGame("gk-quiz", 10);
        ASSERT_EQ(plays.size(), 3);
        QStringList rows;
        for (const auto& p : plays)
            rows << p.toMap().value("playerName").toString() + ":" + p.toMap().value("outcome").toString() + ":" +
                        p.toMap().value("score").toString();
        // Sorting makes the comparison independent of the order in which the history returns the
        // three rows.
        rows.sort();
        EXPECT_EQ(rows, (QStringList{"Ada:lose:0", "Maya:lose:30", "Sam:win:100"}));
        EXPECT_EQ(QmlWarningMonitor::warnings().join("\n").toStdString(), "");
    }
}
