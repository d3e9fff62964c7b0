#pragma once
// The Qt side of the quiz engines' needs: a QTimer-backed pause timer and the game
// session seen through the engines' small session interface.

#include "framework/quiz/quiz_host.h"

#include <QPointer>
#include <QTimer>
#include <QVariantList>

namespace quorvy {

class GameSession;

/// A single-shot QTimer behind the engines' pause timer.
class QtPauseTimer final : public quiz::PauseTimer {
public:
    QtPauseTimer();
    void start(int ms, std::function<void()> done) override;
    void cancel() override;
    /// For tests: every pause lasts `ms` instead (negative: the real lengths).
    void setFixedDelayForTests(int ms) { fixedMs_ = ms; }

private:
    QTimer timer_;
    int fixedMs_ = -1;
    std::function<void()> done_;
};

/// The engines' session interface over a GameSession (which may be absent: nothing is recorded).
class GameSessionBridge final : public quiz::QuizSession {
public:
    void setSession(GameSession* session) { session_ = session; }
    void markStart(const std::string& variant) override;
    void playSfx(const std::string& name) override;
    quiz::SoloRecord submitResult(const std::string& variant, int score) override;
    bool submitSession(const std::string& variant, const std::vector<quiz::Participant>& participants,
                       std::optional<int> winnerIndex, long long timeMs) override;
    long long sessionTimeMs() const override;
    std::optional<double> best(const std::string& variant) const override;
    void logFailure(const std::string& context, const std::string& detail) override;

private:
    QPointer<GameSession> session_;
};

/// Player entries as QML sees them ({profileId, name, avatarKey, score}) and back.
QVariantList participantsToVariant(const std::vector<quiz::Participant>& players);
std::vector<quiz::Participant> participantsFromVariant(const QVariantList& players);

}  // namespace quorvy
