#pragma once
// The outbox: handlers queue mail and return at once; one thread delivers it
// and retries with growing pauses. Mail carries one-time codes, so it is kept
// only in memory and never written to the database; a crash loses only
// unsent codes, which the user can ask for again. Shutdown delivers what is
// queued before the process ends.

#include "server/mail/mail.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace quorvy::server {

/// Queues mail and delivers it in the background.
class Outbox {
public:
    explicit Outbox(std::unique_ptr<MailSender> sender, int maxAttempts = 5);
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    /// Queues one message for delivery.
    void enqueue(MailMessage message);
    /// Number of messages not yet delivered or given up.
    std::size_t pending() const;
    /// Delivers what is queued (retrying until the deadline), then stops the thread.
    void shutdown(std::chrono::milliseconds deadline);
    /// Where mail goes.
    std::string describe() const { return sender_->describe(); }

private:
    struct Item {
        MailMessage message;
        int attempts = 0;
        std::chrono::steady_clock::time_point dueAt;
    };
    void run();

    std::unique_ptr<MailSender> sender_;
    int maxAttempts_;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Item> queue_;
    bool inFlight_ = false;
    bool draining_ = false;
    bool stopped_ = false;
    std::chrono::steady_clock::time_point drainDeadline_{};
    std::thread thread_;
};

}  // namespace quorvy::server
