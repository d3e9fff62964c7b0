/*
 * Runs one player's round as a small state machine: startGame shows the first question, handlePick
 * scores the choice and starts the pause, and afterPause moves on or ends the round. The session
 * and timer are held by reference, so both must outlive the engine.
 */
#include "framework/quiz/solo_quiz_engine.h"

namespace quorvy::quiz {

const char* phaseName(Phase phase) {
    switch (phase) {
        case Phase::Menu: return "menu";
        case Phase::Playing: return "playing";
        case Phase::Over: return "over";
    }
    return "menu";
}

SoloQuizEngine::SoloQuizEngine(QuizSession& session, PauseTimer& timer, std::function<QuizQuestion()> buildQuestion,
                               int roundLength)
    : session_(session), timer_(timer), buildQuestion_(std::move(buildQuestion)), roundLength_(roundLength) {}

// The pause callback captures this, so it must not stay pending once the engine is gone.
SoloQuizEngine::~SoloQuizEngine() { timer_.cancel(); }

std::string SoloQuizEngine::answer() const {
    if (!question_) return {};
    return answerOf_ ? answerOf_(*question_) : question_->answer;
}

void SoloQuizEngine::changed() {
    if (onChange_) onChange_();
}

void SoloQuizEngine::startGame() {
    timer_.cancel();
    question_ = buildQuestion_();
    questionNumber_ = 1;
    picked_.reset();
    correct_ = 0;
    isNewBest_ = false;
    session_.markStart(variant_);
    phase_ = Phase::Playing;
    session_.playSfx("pop");
    changed();
}

void SoloQuizEngine::handlePick(const std::string& choice) {
    // picked_ stays set through the pause, so a second tap can neither score again nor restart the
    // timer.
    if (phase_ != Phase::Playing || !question_ || picked_) return;
    picked_ = choice;
    const bool right = choice == answer();
    if (right) ++correct_;
    session_.playSfx(right ? "match" : "wrong");
    timer_.start(right ? kRightPauseMs : kWrongPauseMs, [this] { afterPause(); });
    changed();
}

void SoloQuizEngine::afterPause() {
    if (phase_ != Phase::Playing) return;
    // Numbering starts at 1, so a round of 10 ends in the pause after question 10. The question
    // and pick are kept then, leaving the last reveal readable.
    if (questionNumber_ >= roundLength_) {
        phase_ = Phase::Over;
        session_.playSfx(soloWon(correct_, roundLength_) ? "win" : "lose");
        const SoloRecord record = session_.submitResult(variant_, correct_ * kPointsPerAnswer);
        if (record.ok)
            isNewBest_ = record.isNewBest;
        else
            session_.logFailure("Failed to record quiz result", variant_);
    } else {
        ++questionNumber_;
        question_ = buildQuestion_();
        picked_.reset();
    }
    changed();
}

void SoloQuizEngine::backToMenu() {
    timer_.cancel();
    phase_ = Phase::Menu;
    changed();
}

}  // namespace quorvy::quiz
