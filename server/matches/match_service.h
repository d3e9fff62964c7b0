#pragma once
// Challenges and live matches of rooms: the REST endpoints under /rooms/{roomId}/challenges and
// /rooms/{roomId}/sessions, the realtime actions of a match, the `challenges` and `activeSessions`
// parts of `roomState`, and the server's own timers (challenge expiry, chess flags).
//
// The server is authoritative: every move is read and checked by the shared rule set
// (online/rules) before it is stored and sent; every state that leaves the server goes through the
// rule set's redactFor (gameOver included). Stored states are the full ones (Ludo's seed, Memory
// Match's deck).
//
// Records (JSON, as the client sees them):
//   challenge: {challengeId, roomId, gameId, variant, fromMemberId, targetMemberId|null,
//               requiredPlayers, acceptedMemberIds[], status, createdAt, expiresAt (ISO),
//               sessionId|null}
//              status: "open" → "accepted" (seats filled, sessionId set), or closed: "declined",
//              "cancelled", "expired".
//   session:   {sessionId, roomId, gameId, variant, playerOrder[], phase, stateVersion,
//               currentPlayerId|null, challengeId|null, rematchOf|null, rematchSessionId|null,
//               resignedPlayerId|null, createdAt, updatedAt (ISO)}
//              phase: "active" while played, then "complete" (finished by the rules, a resignation
//              or a flag) or "abandoned" (a player resigned before any move was made).
//
// Realtime actions (payload fields; every one checks that the session belongs to the socket's
// room — else `error {code: "SESSION_NOT_FOUND"}` — and, except joinSession / leaveSession /
// requestResync, that the sender is in `playerOrder` — else `error {code: "NOT_A_PLAYER"}`;
// a move by a non-player is a `moveRejected` instead):
//   joinSession {sessionId}            → `stateUpdate` of the current state to the sender
//   leaveSession {sessionId}           → nothing (room messages reach every member anyway)
//   startSession {sessionId}           → as joinSession (sessions start when the seats fill)
//   requestResync {sessionId}          → as joinSession; {scope: "room"} → `roomState`
//   move {sessionId, move, expectedVersion}
//        → to the room: `stateUpdate`, then `turnChanged` when the player to move changed, then
//          `gameOver` when the move ended the game; or to the sender only: `moveRejected`.
//   resign {sessionId}                 → `gameOver` (two players, or the last opponents left), or
//                                        `stateUpdate` (a player leaves a game of three or more)
//   rematch {sessionId}                → once per finished session: a new session of the same game,
//                                        variant and players, seats turned by one; `sessionStarted`
//   claimTimeout {sessionId}           → a hint only: the server looks at its own clock
//
// Server messages (all carry the room's `seq`):
//   challengeCreated {challenge}, challengeUpdated {challenge},
//   challengeCancelled {challengeId}, challengeExpired {challengeId}
//   sessionStarted {session, state, serverNow}
//   stateUpdate {sessionId, state, stateVersion, currentPlayerId, serverNow}
//   turnChanged {sessionId, currentPlayerId}
//   moveRejected {sessionId, reason, state, stateVersion, currentPlayerId, serverNow}
//   gameOver {sessionId, state, stateVersion, winnerPlayerId, isDraw, scores, resignedPlayerId,
//             serverNow}
// `serverNow` is the server's time (ms since the epoch) when the message was made, so clients
// correct the skew of their chess clocks.
//
// Order and races: one lock per room covers each change from its transaction to the delivery of
// its messages, so a room hears its match messages in commit order (`challengeUpdated` before
// `sessionStarted`, versions in order). Across server processes the stores compare and set:
// a move updates its session `WHERE id = ? AND state_version = ?`, an acceptance its challenge
// `WHERE id = ? AND status = 'open' AND accepted_member_ids = ?`; a lost race is a stale version
// or a 409. Nothing leaves the process before the transaction that made it has committed.
//
// Threads: REST handlers, realtime actions and timers run on different threads; everything here is
// safe to call from any of them.

#include "server/core/clock.h"
#include "server/http/router.h"
#include "server/rooms/room_events.h"
#include "server/storage/database.h"

#include <nlohmann/json.hpp>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace quorvy::server {

class RealtimeHub;

/// Runs work at a time of the server's clock. The work checks for itself whether it is still due
/// (a timer is never cancelled: a move that came first simply makes it find nothing to do).
class MatchTimers {
public:
    virtual ~MatchTimers() = default;
    /// Runs `work` once, as soon as the clock reads `dueMs` or later.
    virtual void at(std::int64_t dueMs, std::function<void()> work) = 0;
};

/// Timers on a thread of their own, waiting on the real time between checks of the clock.
class ThreadMatchTimers final : public MatchTimers {
public:
    explicit ThreadMatchTimers(const Clock& clock);
    ~ThreadMatchTimers() override;
    void at(std::int64_t dueMs, std::function<void()> work) override;
    /// Stops the thread; work not yet due is dropped.
    void stop();

private:
    void run();
    const Clock& clock_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::multimap<std::int64_t, std::function<void()>> due_;
    bool stopping_ = false;
    std::thread thread_;
};

/// Timers that run only when told (tests move a ManualClock, then call runDue).
class ManualMatchTimers final : public MatchTimers {
public:
    explicit ManualMatchTimers(const Clock& clock) : clock_(clock) {}
    void at(std::int64_t dueMs, std::function<void()> work) override;
    /// Runs every timer that is due by the clock; returns how many ran.
    int runDue();
    /// Timers still waiting.
    std::size_t pending() const;

private:
    const Clock& clock_;
    mutable std::mutex mutex_;
    std::multimap<std::int64_t, std::function<void()>> due_;
};

/// Limits of challenges and matches.
struct MatchSettings {
    std::int64_t challengeLifetimeMs = 10LL * 60 * 1000;  ///< an unanswered challenge expires
    int maxOpenChallengesPerMember = 5;                    ///< open challenges one member may post
    int listLimit = 50;                                    ///< challenges and sessions per answer
};

/// Sends match messages to a room's sockets; the realtime hub in the server, a recorder in tests.
class MatchChannel {
public:
    virtual ~MatchChannel() = default;
    virtual void broadcast(const std::string& roomId, const std::string& action, const nlohmann::json& payload) = 0;
    virtual void sendToMember(const std::string& roomId, const std::string& memberId, const std::string& action,
                              const nlohmann::json& payload) = 0;
};

/// Challenges and sessions of every room.
class MatchService {
public:
    MatchService(Database& db, const Clock& clock, MatchTimers& timers, MatchChannel& channel,
                 MatchSettings settings = {});
    ~MatchService();
    MatchService(const MatchService&) = delete;
    MatchService& operator=(const MatchService&) = delete;

    /// Registers the REST routes (membership is checked with the room endpoints' rules).
    void addRoutes(Router& router);
    /// Registers the realtime actions and the `roomState` parts on the hub.
    void attach(RealtimeHub& hub);

    /// The `challenges` of roomState: open and accepted challenges not yet expired, newest first.
    nlohmann::json liveChallenges(Connection& c, const std::string& roomId);
    /// The `activeSessions` of roomState: sessions still being played, newest first.
    nlohmann::json activeSessions(Connection& c, const std::string& roomId);

    /// Arms the timers of what is pending in storage (challenge expiries, running chess clocks);
    /// called once at start-up, so a restart keeps them.
    void rearm();

    /// A member is no longer in the room (left, removed, blocked, account gone): they leave every
    /// game they are playing there (as a resignation), their open challenges are cancelled, and
    /// their acceptances of others' open challenges are withdrawn. Call after the removal committed;
    /// the results of the games it ends name them as the removal says they were.
    void memberGone(const std::string& roomId, const MemberRemoval& removal);

    /// An action that was refused as a whole: the `error` {code, action, message} for its sender.
    struct ActionError {
        std::string code;
        std::string message;  ///< empty: nothing to show
    };
    /// One realtime action of a member of the room (the hub calls this through its table).
    std::optional<ActionError> handleAction(const std::string& roomId, const std::string& memberId,
                                            const std::string& action, const nlohmann::json& payload);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

/// Room events for the hub that also tell the matches when a member is gone from a room.
class MatchAwareRoomEvents final : public RoomEvents {
public:
    explicit MatchAwareRoomEvents(std::shared_ptr<RoomEvents> inner) : inner_(std::move(inner)) {}
    /// Set once the match service exists (events before that only reach the inner target).
    void setMatches(MatchService* matches) { matches_ = matches; }

    void memberJoined(const std::string& roomId, const nlohmann::json& member) override { inner_->memberJoined(roomId, member); }
    void memberUpdated(const std::string& roomId, const nlohmann::json& member) override { inner_->memberUpdated(roomId, member); }
    void memberRemoved(const std::string& roomId, const MemberRemoval& removal) override;
    void roomUpdated(const std::string& roomId, const nlohmann::json& room) override { inner_->roomUpdated(roomId, room); }
    void roomDeleted(const std::string& roomId, const std::vector<std::string>& memberIds) override
    {
        inner_->roomDeleted(roomId, memberIds);
    }
    std::set<std::string> onlineMemberIds(const std::string& roomId) override { return inner_->onlineMemberIds(roomId); }

private:
    std::shared_ptr<RoomEvents> inner_;
    std::atomic<MatchService*> matches_{nullptr};
};

/// Adapts the realtime hub to MatchChannel.
std::unique_ptr<MatchChannel> hubChannel(RealtimeHub& hub);

}  // namespace quorvy::server
