// The Qt wrappers of the quiz engines: real timers (short), no screen.

#include "framework/quiz/SoloQuizController.h"
#include "games/quiz/gk-quiz/GkQuizController.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace quorvy;

namespace {

// Supplies an endless run of questions whose right answer is "yes". The number in the prompt shows
// which question is on screen.
class CountingQuiz : public SoloQuizController {
public:
    int built = 0;

protected:
    quiz::QuizQuestion buildQuestion() override {
        ++built;
        return {"Q" + std::to_string(built), "", {"yes", "no"}, "yes"};
    }
    QString variantKey() const override { return QStringLiteral("easy"); }
};

// A pack source holding three questions for every request.
struct ThreeQuestionPack : quiz::QuizPackSource {
    void getQuestions(const quiz::PackRequest&, std::function<void(std::vector<quiz::QuizQuestion>)> done,
                      std::function<void(std::string)>) override {
        // The callback runs before getQuestions returns, so the pack is delivered without any
        // waiting.
        done({{"P1", "", {"a", "b"}, "a"}, {"P2", "", {"c", "d"}, "c"}, {"P3", "", {"e", "f"}, "e"}});
    }
};

}  // namespace

TEST(SoloQuizController, PlaysARoundWithTheRealPauses) {
    CountingQuiz quiz;
    quiz.startGame();
    EXPECT_EQ(quiz.phase(), "playing");
    EXPECT_EQ(quiz.prompt(), "Q1");
    quiz.handlePick("yes");
    EXPECT_TRUE(quiz.revealed());
    // qWaitFor keeps the event loop running, which the controller's timer needs in order to fire;
    // a plain sleep would block it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return quiz.questionNumber() == 2; }, 2000));
    EXPECT_FALSE(quiz.revealed());
    quiz.handlePick("no");
    quiz.backToMenu();
    // Gives a timer that is still pending the chance to fire. The checks below then show that
    // leaving for the menu kept the phase, the question number and the score unchanged.
    QTest::qWait(1400);
    EXPECT_EQ(quiz.phase(), "menu") << "the wrong answer's pause was dropped";
    EXPECT_EQ(quiz.questionNumber(), 2);
    EXPECT_EQ(quiz.correct(), 1);
}

TEST(TurnQuizController, APackReplacesTheBuiltInBankAndCyclesToTheRound) {
    GkQuizController quiz;
    quiz.setPackSource(std::make_shared<ThreeQuestionPack>());
    quiz.setPauseForTests(0);
    quiz.setRandom(seededRandom(1));
    quiz.startGame();
    ASSERT_EQ(quiz.phase(), "playing");
    QStringList prompts;
    for (int i = 0; i < 10; ++i) {
        prompts << quiz.prompt();
        quiz.handlePick(quiz.answer());
        // The second condition is needed for the last question, where the round ends instead of
        // moving to another index.
        ASSERT_TRUE(QTest::qWaitFor([&] { return quiz.index() != i || quiz.phase() == "over"; }, 1000));
    }
    EXPECT_EQ(quiz.phase(), "over");
    // Three questions have to fill ten turns, so positions 0 to 2 come back in the same order at 3
    // to 5 and again at 6 to 8.
    EXPECT_EQ(prompts.mid(0, 3), prompts.mid(3, 3));
    EXPECT_EQ(prompts.mid(0, 3), prompts.mid(6, 3));
    for (const QString& p : prompts) EXPECT_TRUE(p.startsWith('P')) << p.toStdString();
    EXPECT_EQ(quiz.overTitle(), "Quiz champion!");
    EXPECT_EQ(quiz.stars(), 3);
}

TEST(TurnQuizController, EveryBuiltInCategoryAndLevelFillsARound) {
    GkQuizController quiz;
    for (const QVariant& c : quiz.categoryOptions())
        for (const char* level : {"easy", "medium", "hard"}) {
            const QString key = c.toMap().value("id").toString();
            // Ten matches the number of turns in a round, so a smaller bank would have to repeat
            // questions.
            EXPECT_GE(GkQuizController::builtInCategory(key).questions(level).size(), 10u) << key.toStdString() << level;
        }
}
