#pragma once
// What the quiz engines need from the screen around them: one pause timer, the game
// session (timing, sounds, results) and the diagnostic log. The screen passes Qt-backed
// versions; tests pass a manual timer and a recording session, so no test waits.

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace quorvy::quiz {

/// A single-shot timer; starting it again replaces the pending callback.
class PauseTimer {
public:
    virtual ~PauseTimer() = default;
    /// Runs `done` once after `ms` milliseconds unless cancelled first.
    virtual void start(int ms, std::function<void()> done) = 0;
    /// Drops the pending callback, if any.
    virtual void cancel() = 0;
};

/// One player of a multi-player round.
struct Participant {
    std::optional<long long> profileId;  // none for a guest typed by name
    std::string name;
    std::string avatarKey;
    int score = 0;

    bool operator==(const Participant&) const = default;
};

/// What a solo round's record gave back.
struct SoloRecord {
    bool ok = true;
    bool isNewBest = false;
};

/// The game session as the engines use it, plus the log.
class QuizSession {
public:
    virtual ~QuizSession() = default;
    /// Begins timing a round under `variant`.
    virtual void markStart(const std::string& variant) = 0;
    /// Plays a named sound effect.
    virtual void playSfx(const std::string& name) = 0;
    /// Records a one-player round.
    virtual SoloRecord submitResult(const std::string& variant, int score) = 0;
    /// Records a pass-and-play round; false when it failed.
    virtual bool submitSession(const std::string& variant, const std::vector<Participant>& participants,
                               std::optional<int> winnerIndex, long long timeMs) = 0;
    /// Milliseconds since the last markStart.
    virtual long long sessionTimeMs() const = 0;
    /// The stored best of a variant, if any.
    virtual std::optional<double> best(const std::string& variant) const = 0;
    /// Writes a failure with its fixed context text to the diagnostic log.
    virtual void logFailure(const std::string& context, const std::string& detail) = 0;
};

}  // namespace quorvy::quiz
