/*
 * Drives a counter that goes up and a countdown that goes down, each from its own QTimer. Every
 * path that can bring the countdown to 0 while it runs, namely a tick, a start or a reset, ends in
 * checkExpiry, which puts off the report to the event loop. Flags there keep one arrival at 0 from
 * being reported twice, and only reset clears the one that remembers the report.
 */
#include "framework/widgets/GameClock.h"

#include "framework/session/session_rules.h"

#include <algorithm>

namespace quorvy {

TickCounter::TickCounter(QObject* parent) : QObject(parent) {
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] {
        ++count_;
        emit countChanged();
    });
}

void TickCounter::setRunning(bool running) {
    if (running_ == running) return;
    running_ = running;
    running ? timer_.start() : timer_.stop();
    emit runningChanged();
}

void TickCounter::setInterval(int ms) {
    if (ms <= 0 || ms == timer_.interval()) return;
    timer_.setInterval(ms);
    emit intervalChanged();
}

void TickCounter::reset() {
    if (count_ == 0) return;
    count_ = 0;
    emit countChanged();
}

Countdown::Countdown(QObject* parent) : QObject(parent) {
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (remaining_ > 0) {
            --remaining_;
            emit remainingChanged();
        }
        checkExpiry();
    });
}

void Countdown::setStartSeconds(int seconds) {
    seconds = std::max(0, seconds);
    if (seconds == start_) return;
    const bool untouched = remaining_ == start_;
    start_ = seconds;
    emit startSecondsChanged();
    // A new starting value shows at once only if the countdown is stopped and still at its old
    // start; a paused or running game keeps its remaining time.
    if (untouched && !running_) reset();
}

void Countdown::setRunning(bool running) {
    if (running_ == running) return;
    running_ = running;
    running ? timer_.start() : timer_.stop();
    emit runningChanged();
    checkExpiry();
}

QString Countdown::text() const { return QString::fromStdString(clockText(remaining_)); }

void Countdown::reset(int seconds) {
    remaining_ = std::max(0, seconds < 0 ? start_ : seconds);
    expiredAtZero_ = false;
    // A running countdown starts a full second afresh; after an expiry (which stopped
    // the timer) this is what sets it counting again.
    if (running_) timer_.start();
    emit remainingChanged();
    checkExpiry();
}

void Countdown::checkExpiry() {
    if (!running_ || remaining_ > 0 || expiredAtZero_ || expiryQueued_) return;
    expiryQueued_ = true;
    // The conditions are tested again when the call arrives, because a reset or stop may have come
    // in between. The flag and timer are settled before the action runs, so the action may call
    // reset to start a new countdown.
    QTimer::singleShot(0, this, [this] {
        expiryQueued_ = false;
        if (!running_ || remaining_ > 0 || expiredAtZero_) return;
        expiredAtZero_ = true;
        timer_.stop();
        if (action_) action_();
        emit expired();
    });
}

}  // namespace quorvy
