#pragma once
// The turn quiz: a round built up front as a list of questions, played alone or passed
// round two to four players who answer one question each in turn.

#include "framework/quiz/quiz_host.h"
#include "framework/quiz/quiz_question.h"
#include "framework/quiz/solo_quiz_engine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace quorvy::quiz {

/// Builds `count` questions and hands them to `done`, now or later; throwing counts as a failure.
using QuestionBuilder = std::function<void(int count, std::function<void(std::vector<QuizQuestion>)> done)>;

enum class QuizMode { Solo, Multi };

/// A round of questionsPerPlayer × players questions, solo or pass-and-play.
class TurnQuizEngine {
public:
    static constexpr int kRightPauseMs = 600;
    static constexpr int kWrongPauseMs = 1300;
    static constexpr int kMaxPlayers = 4;

    TurnQuizEngine(QuizSession& session, PauseTimer& timer, int questionsPerPlayer = 10);
    ~TurnQuizEngine();

    void setVariant(std::string variant) { variant_ = std::move(variant); }
    void setBuilder(QuestionBuilder builder) { builder_ = std::move(builder); }
    void setOnChange(std::function<void()> onChange) { onChange_ = std::move(onChange); }

    Phase phase() const { return phase_; }
    QuizMode mode() const { return mode_; }
    void setMode(QuizMode mode);
    const std::vector<Participant>& participants() const { return participants_; }
    /// Replaces the player list (at most four are kept).
    void setParticipants(std::vector<Participant> participants);
    const QuizQuestion* question() const;
    int index() const { return index_; }
    int questionsPerPlayer() const { return questionsPerPlayer_; }
    int playerCount() const;
    int totalQuestions() const { return questionsPerPlayer_ * playerCount(); }
    int activePlayer() const;
    const std::optional<std::string>& picked() const { return picked_; }
    int correct() const { return correct_; }
    bool isNewBest() const { return isNewBest_; }
    std::optional<double> best() const { return session_.best(variant_); }
    std::optional<int> winnerIndex() const;
    bool isLoading() const { return isLoading_; }
    const std::string& variant() const { return variant_; }
    /// Start is possible when nothing loads and, in multi, at least two play.
    bool canStart() const;
    /// The end panel's outcome: solo win from half right, multi win or draw.
    std::string outcome() const;
    /// Stars of a finished solo round (none in multi).
    std::optional<int> stars() const;

    /// Builds the round's questions and starts when they arrive (a stale arrival is dropped).
    void startGame();
    /// The answering player's choice; ignored outside play or once picked.
    void handlePick(const std::string& choice);
    /// Back to the menu: the pause and any load under way are dropped.
    void backToMenu();

private:
    void receive(int startNumber, std::vector<QuizQuestion> list);
    void afterPause();
    void finish();
    void changed();

    QuizSession& session_;
    PauseTimer& timer_;
    QuestionBuilder builder_;
    std::function<void()> onChange_;
    std::string variant_;
    int questionsPerPlayer_;
    Phase phase_ = Phase::Menu;
    QuizMode mode_ = QuizMode::Solo;
    std::vector<Participant> participants_;
    std::vector<QuizQuestion> round_;
    int index_ = 0;
    std::optional<std::string> picked_;
    int correct_ = 0;
    bool isNewBest_ = false;
    bool isLoading_ = false;
    int startNumber_ = 0;
    // A question list may arrive after the engine is gone: the callback checks this first.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace quorvy::quiz
