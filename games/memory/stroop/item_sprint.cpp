/*
 * Replays a sprint as a series of due moments: countdown ticks, item time-outs and feedback ends.
 * advance() handles them in time order up to now, so one late call gives the same result as many
 * small ones. answer() doesn't move time itself, so the caller must advance first.
 */
#include "games/memory/stroop/item_sprint.h"

#include <algorithm>

namespace quorvy::sprint {

// A streak of 5 gives 10 + 2 × 3 = 16; from 12 on the bonus stays at 20.
int streakPoints(int streakAfter) { return 10 + std::min(20, 2 * std::max(0, streakAfter - 2)); }

void ItemSprint::start(const Pacing& pacing, Ms now, int seconds) {
    pacing_ = pacing;
    countdown_.start(seconds, now);
    started_ = true;
    over_ = seconds <= 0;
    feedback_ = Feedback::None;
    score = streak = correct = missed = 0;
    serial_ = 0;
    nextItem(now);
}

std::vector<Event> ItemSprint::advance(Ms now) {
    std::vector<Event> events;
    while (started_ && !over_) {
        const Ms tickAt = countdown_.nextTickAt;
        // The item's next moment is the end of its bar while it waits for an answer, or the end of
        // the pause while feedback shows.
        const Ms itemAt = feedback_ == Feedback::None ? shownAt_ + pacing_.itemMs : feedbackUntil_;
        const Ms at = std::min(tickAt, itemAt);
        if (at > now) break;
        if (tickAt <= itemAt) {
            // On a tie the second goes first: an item whose bar ends with the sprint is not a miss.
            countdown_.tick();
            events.push_back(Event::Tick);
            if (!countdown_.running()) {
                over_ = true;
                feedback_ = Feedback::None;
                events.push_back(Event::TimeUp);
            }
        } else if (feedback_ == Feedback::None) {
            streak = 0;
            ++missed;
            events.push_back(Event::TimedOut);
            // The next item starts when the last one ended, not at now, so late calls add no time.
            // With 3000 ms items started at 0, a call at 7000 counts two misses and leaves the
            // third item 2000 ms.
            nextItem(itemAt);
        } else {
            feedback_ = Feedback::None;
            events.push_back(Event::NextItem);
            nextItem(itemAt);
        }
    }
    return events;
}

int ItemSprint::answer(bool right, Ms now) {
    if (!awaitingAnswer()) return 0;
    int points = 0;
    if (right) {
        ++streak;
        ++correct;
        points = streakPoints(streak);
        score += points;
        feedback_ = Feedback::Correct;
        feedbackUntil_ = now + pacing_.rightPauseMs;
    } else {
        streak = 0;
        ++missed;
        feedback_ = Feedback::Wrong;
        feedbackUntil_ = now + pacing_.wrongPauseMs;
    }
    return points;
}

double ItemSprint::barLeft(Ms now) const {
    if (!awaitingAnswer() || pacing_.itemMs <= 0) return 0;
    // With 2200 ms per item, 1100 ms after it appeared the share is 0.5.
    const double left = 1.0 - static_cast<double>(now - shownAt_) / pacing_.itemMs;
    return std::clamp(left, 0.0, 1.0);
}

void ItemSprint::nextItem(Ms at) {
    ++serial_;
    shownAt_ = at;
}

}  // namespace quorvy::sprint
