/*
 * Delivers queued mail on one background thread, so callers of enqueue don't wait for a send. The
 * run loop picks the message due first, sends it with the mutex released, and puts it back with a
 * later due time if it fails. The mutex guards the queue and the flags, and changed_ wakes the
 * loop for new mail or shutdown. Shutdown sets draining_, joins the thread, and only then marks
 * the outbox stopped.
 */
#include "server/mail/outbox.h"

#include "server/core/logger.h"

#include <algorithm>

namespace quorvy::server {

namespace {

// Expects at least one attempt: failures 1 to 4 wait 5, 30, 120 and 600 seconds, and later ones
// stay at 600.
std::chrono::seconds retryPause(int attempts)
{
    static constexpr int pauses[] = {5, 30, 120, 600};
    return std::chrono::seconds(pauses[std::min(attempts - 1, 3)]);
}

}  // namespace

// The thread starts inside the initializer list and uses the other members at once, so thread_
// must stay the last member declared.
Outbox::Outbox(std::unique_ptr<MailSender> sender, int maxAttempts)
    : sender_(std::move(sender)), maxAttempts_(maxAttempts), thread_([this] { run(); })
{
}

Outbox::~Outbox()
{
    // With a zero deadline only a send already running is waited for; mail still queued is dropped
    // with a warning.
    shutdown(std::chrono::milliseconds(0));
}

void Outbox::enqueue(MailMessage message)
{
    {
        std::lock_guard lock(mutex_);
        if (stopped_) {
            logWarn("Mail dropped: the outbox has stopped");
            return;
        }
        queue_.push_back(Item{std::move(message), 0, std::chrono::steady_clock::now()});
    }
    changed_.notify_all();
}

std::size_t Outbox::pending() const
{
    std::lock_guard lock(mutex_);
    // The message being sent is out of the queue, so it is added here.
    return queue_.size() + (inFlight_ ? 1 : 0);
}

void Outbox::shutdown(std::chrono::milliseconds deadline)
{
    {
        std::lock_guard lock(mutex_);
        if (stopped_) return;
        draining_ = true;
        drainDeadline_ = std::chrono::steady_clock::now() + deadline;
    }
    changed_.notify_all();
    // Joins without holding the mutex, since run needs it to finish. A send in progress is not
    // interrupted, so this can last past the deadline.
    if (thread_.joinable()) thread_.join();
    std::lock_guard lock(mutex_);
    stopped_ = true;
    if (!queue_.empty()) logWarn("Mail left undelivered at shutdown: " + std::to_string(queue_.size()) + " message(s)");
    queue_.clear();
}

void Outbox::run()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        const auto now = std::chrono::steady_clock::now();
        if (draining_ && (queue_.empty() || now >= drainDeadline_)) return;
        if (queue_.empty()) {
            // Waiting releases the mutex, and the loop checks everything again after a wake-up, so
            // a spurious one does no harm.
            changed_.wait(lock);
            continue;
        }
        auto next = std::min_element(queue_.begin(), queue_.end(),
                                     [](const Item& a, const Item& b) { return a.dueAt < b.dueAt; });
        // While draining for shutdown every message gets one last attempt at once.
        if (!draining_ && next->dueAt > now) {
            changed_.wait_until(lock, next->dueAt);
            continue;
        }
        // Moved out before unlocking, because enqueue may change the deque during the send and
        // invalidate the iterator.
        Item item = std::move(*next);
        queue_.erase(next);
        inFlight_ = true;
        // Read before the send: a message already under way when shutdown begins can be queued
        // again after a failure and get one more try.
        const bool lastChance = draining_;
        lock.unlock();
        bool delivered = false;
        try {
            sender_->send(item.message);
            delivered = true;
        } catch (const std::exception& e) {
            logWarn(std::string("Mail delivery failed: ") + e.what());
        }
        lock.lock();
        inFlight_ = false;
        if (delivered) {
            logInfo("Mail delivered: " + item.message.subject);
            continue;
        }
        ++item.attempts;
        if (item.attempts >= maxAttempts_ || lastChance) {
            logError("Mail given up after " + std::to_string(item.attempts) + " attempts: " + item.message.subject);
            continue;
        }
        // The pause counts from the end of the failed attempt, so a slow send doesn't shorten it.
        item.dueAt = std::chrono::steady_clock::now() + retryPause(item.attempts);
        queue_.push_back(std::move(item));
    }
}

}  // namespace quorvy::server
