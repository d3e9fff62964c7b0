#pragma once
// The base of the timing games' controllers (sequence, span, melody, moles, reaction,
// rhythm). On top of GameController it gives them one clock and one timer source:
//  - monoNow(): a monotonic high-resolution clock in milliseconds; presses are judged on
//    it at the moment they are delivered;
//  - later()/atTime(): steps on that clock, woken by a single precise timer; a step's
//    "later" counts from the step's own due time, so a late wake never drifts a schedule;
//  - playTones(): phrases of tones placed on the audio output's own sample clock;
//  - a frame-loop flag the view binds its per-frame animation to.
// stopTimed() drops all of it together (Back, leave, restart and destruction call it).
// Tests switch to a fake clock and advance() it, replaying a round exactly.

#include "framework/session/GameController.h"
#include "games/memory/timing-kit/timeline.h"

#include <QStringList>
#include <QTimer>
#include <vector>

namespace quorvy {

class TimedGameController : public GameController {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("the base of the timing games' controllers")
    Q_PROPERTY(bool frameLoop READ frameLoop NOTIFY frameLoopChanged)

public:
    struct Tone {
        double atMs = 0;  ///< on monoNow()'s clock
        double frequency = 440;
        double durationMs = 300;
        QString waveform = QStringLiteral("sine");
        double volume = 0.3;
    };

    explicit TimedGameController(QObject* parent = nullptr);
    ~TimedGameController() override;

    /// Milliseconds on the monotonic clock (or the fake one).
    double monoNow() const;
    bool frameLoop() const { return frameLoop_; }
    /// Called by the view once per displayed frame while frameLoop is on.
    Q_INVOKABLE void frame();

    /// For tests: from now on the clock only moves through advance(), starting at `startMs`.
    void useFakeClock(double startMs = 0);
    /// Moves the fake clock on by `ms`, running every step at its own time (and a frame
    /// every 16 ms while the frame loop is on).
    void advance(double ms);
    /// Steps waiting on the timeline.
    int timedCount() const { return static_cast<int>(timeline_.size()); }
    /// Every tone scheduled since the last clearLogs(), and every sound effect played.
    const std::vector<Tone>& toneLog() const { return toneLog_; }
    const QStringList& soundLog() const { return soundLog_; }
    void clearLogs() { toneLog_.clear(); soundLog_.clear(); }
    /// Whether a scheduled phrase may still be sounding or waiting.
    bool tonesPending() const { return !toneHandles_.empty(); }

signals:
    void frameLoopChanged();

protected:
    /// Runs `action` `delayMs` after now (after the running step's due time inside a step).
    timing::Timeline::Id later(double delayMs, std::function<void()> action);
    timing::Timeline::Id atTime(double atMs, std::function<void()> action);
    bool dropTimed(timing::Timeline::Id id) { return timeline_.cancel(id); }
    /// The time steps count from: the running step's due time, else now.
    double stepTime() const;
    /// Drops every step, every scheduled tone still waiting and the frame loop.
    void stopTimed();
    /// Places a phrase of tones on the audio clock; each tone's time is on monoNow()'s clock.
    void playTones(const std::vector<Tone>& tones);
    void playTone(const Tone& tone) { playTones({tone}); }
    /// A sound effect (logged for tests).
    void sfx(const QString& name);
    void setFrameLoop(bool on);
    /// One display frame while the loop is on.
    virtual void onFrame() {}

    /// Back to the menu / ready for a new round, with the timed steps dropped too.
    void timedMenu() { stopTimed(); enterMenu(); }
    void timedReset() { stopTimed(); resetRound(); }
    /// Ends the round through the base (one end sound, the beat, the panel) with every
    /// timed step, tone and the frame loop stopped first.
    void finishTimed(RoundEnd end);
    /// The participants of a pass-and-play game with their avatars filled in.
    static QVariantMap playerEntry(const QVariantList& players, int index);

private:
    void rearm();
    void wake();

    timing::Timeline timeline_;
    QTimer wake_;
    bool fake_ = false;
    double fakeNow_ = 0;
    std::optional<double> running_;
    bool frameLoop_ = false;
    std::vector<std::uint64_t> toneHandles_;
    std::vector<Tone> toneLog_;
    QStringList soundLog_;
};

}  // namespace quorvy
