#pragma once
// The solo quiz: a round of a fixed number of questions, each built on demand by the
// game, with a short pause after every answer to show the reveal.

#include "framework/quiz/quiz_host.h"
#include "framework/quiz/quiz_question.h"

#include <functional>
#include <optional>
#include <string>

namespace quorvy::quiz {

enum class Phase { Menu, Playing, Over };

/// "menu", "playing" or "over".
const char* phaseName(Phase phase);

/// A round of `roundLength` generated questions for one player.
class SoloQuizEngine {
public:
    /// Answer pauses before the next question.
    static constexpr int kRightPauseMs = 550;
    static constexpr int kWrongPauseMs = 1300;

    /// `buildQuestion` makes a fresh question each time; `answerOf` defaults to the question's answer.
    SoloQuizEngine(QuizSession& session, PauseTimer& timer, std::function<QuizQuestion()> buildQuestion,
                   int roundLength = 10);
    ~SoloQuizEngine();

    void setVariant(std::string variant) { variant_ = std::move(variant); }
    void setAnswerOf(std::function<std::string(const QuizQuestion&)> answerOf) { answerOf_ = std::move(answerOf); }
    /// Called after every change of state (the screen refreshes from it).
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    Phase phase() const { return phase_; }
    const std::optional<QuizQuestion>& question() const { return question_; }
    int questionNumber() const { return questionNumber_; }
    int roundLength() const { return roundLength_; }
    const std::optional<std::string>& picked() const { return picked_; }
    int correct() const { return correct_; }
    bool isNewBest() const { return isNewBest_; }
    std::optional<double> best() const { return session_.best(variant_); }
    const std::string& variant() const { return variant_; }
    /// The correct option of the current question (empty without one).
    std::string answer() const;

    /// Begins a round with the first question.
    void startGame();
    /// The player's choice; ignored outside play, without a question or once picked.
    void handlePick(const std::string& choice);
    /// Back to the menu; the pending pause is dropped.
    void backToMenu();

private:
    void afterPause();
    void changed();

    QuizSession& session_;
    PauseTimer& timer_;
    std::function<QuizQuestion()> buildQuestion_;
    std::function<std::string(const QuizQuestion&)> answerOf_;
    std::function<void()> onChange_;
    std::string variant_;
    int roundLength_;
    Phase phase_ = Phase::Menu;
    std::optional<QuizQuestion> question_;
    int questionNumber_ = 0;
    std::optional<std::string> picked_;
    int correct_ = 0;
    bool isNewBest_ = false;
};

}  // namespace quorvy::quiz
