#pragma once
// The clock of a 60-second sprint of timed items, read off one millisecond clock so that a
// fake clock replays it exactly. Stroop Challenge and Color-Shape Sort share it; Odd One Out
// uses its whole-second countdown. No Qt here: the screen passes `now` in.
//
// Fairness: time only moves in advance(now), and an answer first moves time on to the
// moment it was given. An answer that arrives after its item's bar ran out (or after the
// next item was already due) finds another item on the clock and counts for nothing.

#include <cstdint>
#include <vector>

namespace quorvy::sprint {

using Ms = std::int64_t;

inline constexpr int kSprintSeconds = 60;

/// Points for a right answer given the streak including it: 10, 10, 12, 14, … up to 30.
int streakPoints(int streakAfter);

/// Whole seconds counted down, one per 1000 ms from the start; a cut keeps the tick phase.
struct Countdown {
    int remaining = 0;
    Ms nextTickAt = 0;

    void start(int seconds, Ms now) {
        remaining = seconds;
        nextTickAt = now + 1000;
    }
    bool running() const { return remaining > 0; }
    /// One second gone (call when `nextTickAt` has come).
    void tick() {
        if (remaining > 0) --remaining;
        nextTickAt += 1000;
    }
    /// A penalty: `seconds` off, but never down to 0 (the next tick still ends the run).
    void cut(int seconds) {
        remaining = remaining - seconds < 1 ? 1 : remaining - seconds;
    }
};

enum class Feedback { None, Correct, Wrong };

/// What time did, in the order it happened.
enum class Event {
    Tick,      ///< a second of the countdown went
    TimedOut,  ///< the item's bar ran out: a miss, and the next item is on at once
    NextItem,  ///< the feedback of an answer ended and the next item is on
    TimeUp,    ///< the countdown reached 0: the sprint is over
};

struct Pacing {
    int itemMs = 3000;        ///< each item's own time
    int rightPauseMs = 160;   ///< feedback after a right answer
    int wrongPauseMs = 320;   ///< feedback after a wrong answer
};

class ItemSprint {
public:
    void start(const Pacing& pacing, Ms now, int seconds = kSprintSeconds);
    /// Moves time on to `now` and says what happened; nothing once the sprint is over.
    std::vector<Event> advance(Ms now);
    /// True while an item waits for its answer.
    bool awaitingAnswer() const { return started_ && !over_ && feedback_ == Feedback::None; }
    /// Scores an answer to the item on screen at `now`. Call advance(now) first and only
    /// when awaitingAnswer() holds for the same item; returns the points earned.
    int answer(bool right, Ms now);

    bool over() const { return over_; }
    bool started() const { return started_; }
    Feedback feedback() const { return feedback_; }
    /// Changes with every new item, so an answer can tell whether its item is still on.
    int itemSerial() const { return serial_; }
    /// The share of the item's time left at `now` (1 → 0); 0 while feedback shows.
    double barLeft(Ms now) const;
    Ms itemShownAt() const { return shownAt_; }
    int itemMs() const { return pacing_.itemMs; }
    int remaining() const { return countdown_.remaining; }

    int score = 0;
    int streak = 0;
    int correct = 0;
    int missed = 0;

private:
    void nextItem(Ms at);

    Pacing pacing_;
    Countdown countdown_;
    bool started_ = false;
    bool over_ = false;
    Feedback feedback_ = Feedback::None;
    Ms shownAt_ = 0;
    Ms feedbackUntil_ = 0;
    int serial_ = 0;
};

}  // namespace quorvy::sprint
