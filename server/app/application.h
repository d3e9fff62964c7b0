#pragma once
// The server without its sockets: builds storage, mail, limits, Google checks
// and every route from the settings, and answers request records. The HTTP
// server and the tests both drive this same object.

#include "server/auth/account_services.h"
#include "server/core/config.h"
#include "server/http/http_types.h"
#include "server/http/realtime.h"
#include "server/rooms/room_events.h"

#include <chrono>
#include <memory>
#include <optional>

namespace quorvy::server {

class MatchTimers;

/// Replacements for tests (each left empty means: built from the settings).
struct ApplicationParts {
    const Clock* clock = nullptr;
    std::optional<PasswordCost> passwordCost;
    std::unique_ptr<MailSender> mailSender;
    std::shared_ptr<KeySet> googleKeys;
    std::unique_ptr<RoomDirectory> rooms;
    /// Where the room endpoints report what changed (the realtime hub; none: NoRoomEvents).
    std::shared_ptr<RoomEvents> roomEvents;
    /// The match timers (challenge expiry, chess flags); none: a thread on the clock.
    MatchTimers* matchTimers = nullptr;
};

/// The whole server behind one handle() call.
class Application {
public:
    explicit Application(Config config, ApplicationParts parts = {});
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    /// Answers one request; never throws.
    HttpResponse handle(const HttpRequest& request) const;
    /// The realtime channel's handler.
    RealtimeHandler& realtime();
    /// Deletes expired tokens and codes.
    void runMaintenance();
    /// Delivers queued mail (up to the deadline) and closes the database.
    void shutdown(std::chrono::milliseconds mailDeadline);

    const Config& config() const { return config_; }
    /// Where mail goes, for the start-up lines.
    std::string mailDescription() const;
    RateLimiter& rateLimiter();
    /// Work queued to run after answering (forgot-password and resend mails).
    WorkerPool& backgroundTasks();
    /// True for requests that hash or check a password: they belong on the hashing lane.
    static bool usesPasswordHashing(const HttpRequest& request);
    Outbox& outbox();

private:
    struct Parts;
    Config config_;
    std::unique_ptr<Parts> parts_;
};

}  // namespace quorvy::server
