/*
 * Runs a round over a question list fetched up front, for one player or several taking turns.
 * startGame asks the builder for questions, receive opens play when they arrive, and handlePick
 * and afterPause step through index_ until finish records the result. Whose turn it is follows
 * from index_ and the player count, so no separate turn counter has to be kept in step. Late lists
 * are turned away by the start number and the shared alive flag.
 */
#include "framework/quiz/turn_quiz_engine.h"

#include <algorithm>
#include <exception>

namespace quorvy::quiz {

TurnQuizEngine::TurnQuizEngine(QuizSession& session, PauseTimer& timer, int questionsPerPlayer)
    : session_(session), timer_(timer), questionsPerPlayer_(questionsPerPlayer) {}

TurnQuizEngine::~TurnQuizEngine() {
    *alive_ = false;
    // The alive flag covers only question lists; the pause callback captures a bare this and has
    // to be cancelled.
    timer_.cancel();
}

void TurnQuizEngine::changed() {
    if (onChange_) onChange_();
}

void TurnQuizEngine::setMode(QuizMode mode) {
    if (mode == mode_ || phase_ == Phase::Playing) return;
    mode_ = mode;
    changed();
}

void TurnQuizEngine::setParticipants(std::vector<Participant> participants) {
    if (phase_ == Phase::Playing) return;  // seats are fixed while a round runs
    if (participants.size() > static_cast<std::size_t>(kMaxPlayers)) participants.resize(kMaxPlayers);
    participants_ = std::move(participants);
    changed();
}

const QuizQuestion* TurnQuizEngine::question() const {
    // Only the menu hides the question, so the last one can still be read once the round is over.
    if (phase_ == Phase::Menu || index_ < 0 || index_ >= static_cast<int>(round_.size())) return nullptr;
    return &round_[static_cast<std::size_t>(index_)];
}

int TurnQuizEngine::playerCount() const {
    return mode_ == QuizMode::Multi ? static_cast<int>(participants_.size()) : 1;
}

int TurnQuizEngine::activePlayer() const {
    const int n = playerCount();
    // With 3 players, index 4 gives 4 % 3 = 1, the second seat. Checking n first avoids a division
    // by zero when the list is empty.
    return mode_ == QuizMode::Multi && n > 0 ? index_ % n : 0;
}

std::optional<int> TurnQuizEngine::winnerIndex() const {
    if (mode_ != QuizMode::Multi || participants_.empty()) return std::nullopt;
    const auto top = std::max_element(participants_.begin(), participants_.end(),
                                      [](const Participant& a, const Participant& b) { return a.score < b.score; });
    // max_element returns the first of equal scores, so a tie shows only by counting: 30, 50, 50
    // has two holders and no winner, while 30, 50, 40 gives index 1.
    const auto holders = std::count_if(participants_.begin(), participants_.end(),
                                       [&](const Participant& p) { return p.score == top->score; });
    if (holders != 1) return std::nullopt;
    return static_cast<int>(top - participants_.begin());
}

bool TurnQuizEngine::canStart() const {
    return !isLoading_ && (mode_ == QuizMode::Solo || participants_.size() >= 2);
}

std::string TurnQuizEngine::outcome() const {
    if (mode_ == QuizMode::Solo) return soloWon(correct_, questionsPerPlayer_) ? "win" : "lose";
    return winnerIndex() ? "win" : "draw";
}

std::optional<int> TurnQuizEngine::stars() const {
    if (mode_ != QuizMode::Solo) return std::nullopt;
    return soloStars(correct_, questionsPerPlayer_);
}

void TurnQuizEngine::startGame() {
    if (!builder_ || !canStart()) return;
    timer_.cancel();
    const int number = ++startNumber_;
    // Set before the builder runs, because the builder may call done at once and receive refuses a
    // list when nothing is loading.
    isLoading_ = true;
    changed();
    std::weak_ptr<bool> alive = alive_;
    auto done = [this, alive, number](std::vector<QuizQuestion> list) {
        // The flag is checked before this is touched; after destruction the weak pointer no longer
        // locks and the list is dropped.
        if (auto a = alive.lock(); a && *a) receive(number, std::move(list));
    };
    try {
        builder_(totalQuestions(), done);
    } catch (const std::exception& e) {
        session_.logFailure("Failed to build quiz questions", e.what());
        // An empty list ends the loading state without starting play. If the builder had already
        // delivered before throwing, receive ignores this call.
        receive(number, {});
    } catch (...) {
        session_.logFailure("Failed to build quiz questions", "unknown error");
        receive(number, {});
    }
}

void TurnQuizEngine::receive(int startNumber, std::vector<QuizQuestion> list) {
    // The loading check also rejects a second delivery for the same start, which would otherwise
    // reset a running round.
    if (startNumber != startNumber_ || !isLoading_) return;  // the player went back or started again
    isLoading_ = false;
    if (list.empty()) {
        changed();
        return;
    }
    round_ = std::move(list);
    index_ = 0;
    picked_.reset();
    correct_ = 0;
    isNewBest_ = false;
    if (mode_ == QuizMode::Multi)
        for (auto& p : participants_) p.score = 0;
    session_.markStart(variant_);
    phase_ = Phase::Playing;
    session_.playSfx("pop");
    changed();
}

void TurnQuizEngine::handlePick(const std::string& choice) {
    const QuizQuestion* q = question();
    if (phase_ != Phase::Playing || picked_ || !q) return;
    picked_ = choice;
    const bool right = choice == q->answer;
    if (right) {
        ++correct_;
        if (mode_ == QuizMode::Multi && !participants_.empty())
            participants_[static_cast<std::size_t>(activePlayer())].score += kPointsPerAnswer;
    }
    session_.playSfx(right ? "match" : "wrong");
    timer_.start(right ? kRightPauseMs : kWrongPauseMs, [this] { afterPause(); });
    changed();
}

void TurnQuizEngine::afterPause() {
    if (phase_ != Phase::Playing) return;
    // The shorter of plan and list decides: with 10 wanted but 7 delivered, the round ends after
    // index 6, since 6 + 1 >= 7.
    if (index_ + 1 >= std::min(totalQuestions(), static_cast<int>(round_.size()))) {
        finish();
    } else {
        ++index_;
        picked_.reset();
    }
    changed();
}

void TurnQuizEngine::finish() {
    phase_ = Phase::Over;
    // One end sound: the one the end panel's outcome calls for (the panel itself stays quiet).
    const std::string end = outcome();
    // The outcomes "win" and "lose" double as sound names; only a draw needs mapping.
    session_.playSfx(end == "draw" ? "success" : end);
    if (mode_ == QuizMode::Solo) {
        const SoloRecord record = session_.submitResult(variant_, correct_ * kPointsPerAnswer);
        if (record.ok)
            isNewBest_ = record.isNewBest;
        else
            session_.logFailure("Failed to record quiz result", variant_);
    } else if (!session_.submitSession(variant_, participants_, winnerIndex(), session_.sessionTimeMs())) {
        session_.logFailure("Failed to record quiz session", variant_);
    }
}

void TurnQuizEngine::backToMenu() {
    timer_.cancel();
    // Raising the number makes a list still on its way fail the match in receive, even if a new
    // start is loading by then.
    ++startNumber_;
    isLoading_ = false;
    phase_ = Phase::Menu;
    changed();
}

}  // namespace quorvy::quiz
